#!/usr/bin/env bash
# Starts the game under Xvfb, waits for its window, takes a screenshot, asks the window to close and
# checks that the process ended cleanly.
set -uo pipefail
app=$1 wm_close=$2 out=$3
title=${SMOKE_WINDOW_TITLE:-Potion Shop}
mkdir -p "$out"
rm -f "$out/smoke.png"
# Xvfb picks a free display itself and writes its number once it accepts connections, so parallel
# runs never meet on one display.
rm -f "$out/display"
Xvfb -displayfd 3 -screen 0 720x1280x24 -nolisten tcp 3>"$out/display" >"$out/xvfb.log" 2>&1 &
xvfb=$!
app_pid=""
cleanup() {
  [ -n "$app_pid" ] && kill -9 "$app_pid" 2>/dev/null
  kill "$xvfb" 2>/dev/null
  wait 2>/dev/null
}
trap cleanup EXIT
for _ in $(seq 100); do [ -s "$out/display" ] && break; sleep 0.1; done
[ -s "$out/display" ] || { echo "smoke: Xvfb did not start"; cat "$out/xvfb.log"; exit 1; }
export DISPLAY=":$(head -n 1 "$out/display")"

# System libraries (D-Bus, the GL driver) keep allocations to exit; leak checks of our own code
# run in the unit tests.
ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" XDG_DATA_HOME="$out/data" SDL_AUDIODRIVER=dummy "$app" >"$out/app.log" 2>&1 &
app_pid=$!
wid=$(timeout 30 xdotool search --sync --name "$title" 2>/dev/null | head -n 1)
[ -n "$wid" ] || { echo "smoke: no window titled '$title' appeared"; cat "$out/app.log"; exit 1; }
sleep 2  # let a few frames draw
/usr/bin/import -window "$wid" "$out/smoke.png" || { echo "smoke: screenshot failed"; exit 1; }
"$wm_close" "$wid" || { echo "smoke: close request failed"; exit 1; }
for _ in $(seq 100); do kill -0 "$app_pid" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$app_pid" 2>/dev/null; then
  echo "smoke: the game did not exit after the close request"; exit 1
fi
wait "$app_pid"; rc=$?
app_pid=""
[ "$rc" -eq 0 ] || { echo "smoke: exit code $rc"; cat "$out/app.log"; exit 1; }
[ -s "$out/smoke.png" ] || { echo "smoke: empty screenshot"; exit 1; }
echo "smoke: window opened, screenshot at $out/smoke.png, clean exit"
