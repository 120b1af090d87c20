#!/usr/bin/env bash
# Writes a seed corpus for fuzz_settings_loader: one input per real settings file, its index in name
# order as the first byte, then the file's text.
set -euo pipefail
out=${1:?usage: settings_seeds.sh OUT_DIR}
here=$(cd "$(dirname "$0")/.." && pwd)
mkdir -p "$out"
i=0
while IFS= read -r file; do
  { printf "\\$(printf '%03o' "$i")"; cat "$file"; } > "$out/$(basename "$file" .json)"
  i=$((i + 1))
done < <(LC_ALL=C ls "$here"/assets/settings/*.json)
