#!/usr/bin/env bash
# Builds the game (release) and runs it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release --target potion_shop
exec ./build/release/app/potion_shop "$@"
