#!/usr/bin/env bash
# Frame pacing and idle cost of the real game under Xvfb. Starts the game from a prepared save, plays it
# with mouse drags (shop, meadow, a fight), and prints the intervals between presented frames during
# play (the game writes them to POTION_FRAME_LOG): how many exceed 20 ms, and p50, p95, p99. Then it
# unmaps the window and prints the game's CPU use over 10 s while nothing can be seen.
#
#   scripts/frame_pacing.sh [WIDTHxHEIGHT [PLAY_SECONDS]]     (default 540x960, 12 s)
#
# APP and SAVE name the game and the e2e_save tool (default: the release build; build both first:
# cmake --build --preset release --target potion_shop e2e_save). KEEP=1 keeps the logs (play.log: the
# intervals of play) and prints where.
set -uo pipefail
cd "$(dirname "$0")/.."
size=${1:-540x960} play=${2:-12}
w=${size%x*} h=${size#*x}
app=${APP:-build/release/app/potion_shop}
save=${SAVE:-build/release/tests/e2e_save}
[ -x "$app" ] || { echo "frame_pacing: no game at $app"; exit 1; }
[ -x "$save" ] || { echo "frame_pacing: no e2e_save at $save"; exit 1; }
out=$(mktemp -d)
log="$out/frames.log"

Xvfb -displayfd 3 -screen 0 "$((w + 16))x$((h + 16))x24" -nolisten tcp 3>"$out/display" >"$out/xvfb.log" 2>&1 &
xvfb=$!
app_pid=""
cleanup() {
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null
  kill "$xvfb" 2>/dev/null
  wait 2>/dev/null
  [ -n "${KEEP:-}" ] && echo "kept $out" || rm -rf "$out"
}
trap cleanup EXIT
for _ in $(seq 100); do [ -s "$out/display" ] && break; sleep 0.1; done
[ -s "$out/display" ] || { echo "frame_pacing: Xvfb did not start"; exit 1; }
export DISPLAY=":$(head -n 1 "$out/display")" XDG_DATA_HOME="$out/data" SDL_AUDIODRIVER=dummy
mkdir -p "$XDG_DATA_HOME"
"$save" prepare >"$out/save.log" 2>&1 || { echo "frame_pacing: could not prepare the save"; exit 1; }

POTION_FRAME_LOG="$log" "$app" >"$out/app.log" 2>&1 &
app_pid=$!
wid=$(timeout 30 xdotool search --sync --name "Potion Shop" 2>/dev/null | head -n 1)
[ -n "$wid" ] || { echo "frame_pacing: no game window"; exit 1; }
[ "$size" = 540x960 ] || xdotool windowsize "$wid" "$w" "$h"
for _ in $(seq 300); do grep -q "Ready to play" "$out/app.log" && break; sleep 0.1; done
grep -q "Ready to play" "$out/app.log" || { echo "frame_pacing: the game never became playable"; exit 1; }
sleep 1

calc() { awk "BEGIN { print $* }"; }
lines() { wc -l <"$log"; }
# Drags as in the end-to-end run: press near the lower middle, hold the pointer off by (dx, dy).
cx=$((w / 2)) cy=$((h * 11 / 20)) k=$(calc "$w / 540")
stick() { xdotool mousemove --window "$wid" "$(calc "int($cx + $1 * $k)")" "$(calc "int($cy + $2 * $k)")"; sleep "$3"; }
first=$(lines)
start=$(date +%s.%N)
xdotool mousemove --window "$wid" "$cx" "$cy" mousedown 1
stick 70 -8 0.75; stick -64 -28 0.65; stick 0 -70 1.6
step=0
while [ "$(calc "$(date +%s.%N) - $start < $play")" = 1 ]; do
  stick "$(calc "int(70 * cos($step * 0.785398))")" "$(calc "int(-70 * sin($step * 0.785398))")" 0.25
  step=$((step + 1))
done
xdotool mouseup 1
sleep 1.1  # the log is written once a second
last=$(lines)

[ -n "${KEEP:-}" ] && sed -n "$((first + 1)),${last}p" "$log" >"$out/play.log"
sed -n "$((first + 1)),${last}p" "$log" | sort -n | awk -v size="$size" '
  { v[NR] = $1; if ($1 > 20) over++ }
  function q(p) { i = int(p * NR + 0.999); if (i < 1) i = 1; return v[i] }
  END { printf "%s: %d intervals, %d over 20 ms, p50 %.2f ms, p95 %.2f ms, p99 %.2f ms, max %.2f ms\n",
        size, NR, over, q(0.5), q(0.95), q(0.99), v[NR] }'

# Hidden: CPU time (user + system, in clock ticks) over 10 s with the window unmapped.
ticks() { awk '{ print $14 + $15 }' "/proc/$app_pid/stat"; }
xdotool windowunmap "$wid"
sleep 1
t0=$(ticks) s0=$(date +%s.%N) l0=$(lines)
sleep 10
t1=$(ticks) s1=$(date +%s.%N)
hidden_lines=$(($(lines) - l0))
xdotool windowmap "$wid"
printf '%s hidden: %.1f %% of one core over 10 s, %d frames presented\n' "$size" \
  "$(calc "100 * ($t1 - $t0) / $(getconf CLK_TCK) / ($s1 - $s0)")" "$hidden_lines"
