#!/usr/bin/env bash
# Plays the real game under Xvfb with the mouse, from a save prepared a few steps into play: waits out the
# splash, drags the player to the shelf, waits for a buyer to pay, walks into the meadow and fights, and
# closes the window. Keeps a screenshot of each (splash, shop, sale, fight), checks that they differ and are
# not flat, and reports the peak resident memory and how long after its designed minimum the splash let
# the player act.
set -uo pipefail
app=$1 save=$2 wm_close=$3 out=$4
title=${E2E_WINDOW_TITLE:-Potion Shop}
convert=/usr/bin/convert compare=/usr/bin/compare import=/usr/bin/import
# The splash's designed minimum: fade in, least time shown, fade out.
splash_minimum=1.85
mkdir -p "$out"
rm -f "$out"/*.png "$out"/*.log "$out/display" "$out/report.txt"
data="$out/data"
rm -rf "$data" && mkdir -p "$data"

fail() { echo "e2e: $*"; [ -f "$out/app.log" ] && tail -n 20 "$out/app.log"; exit 1; }
now() { date +%s.%N; }
calc() { awk "BEGIN { print $* }"; }
since() { calc "$(now) - $1"; }
# 1 when the awk condition holds, else 0.
holds() { awk "BEGIN { print ($*) ? 1 : 0 }"; }

Xvfb -displayfd 3 -screen 0 720x1280x24 -nolisten tcp 3>"$out/display" >"$out/xvfb.log" 2>&1 &
xvfb=$!
app_pid=""
cleanup() {
  [ -n "$app_pid" ] && kill -9 "$app_pid" 2>/dev/null
  [ -n "${watcher:-}" ] && kill "$watcher" 2>/dev/null
  kill "$xvfb" 2>/dev/null
  wait 2>/dev/null
}
trap cleanup EXIT
for _ in $(seq 100); do [ -s "$out/display" ] && break; sleep 0.1; done
[ -s "$out/display" ] || fail "Xvfb did not start"
export DISPLAY=":$(head -n 1 "$out/display")"
export XDG_DATA_HOME="$data" SDL_AUDIODRIVER=dummy

money() { "$save" money 2>/dev/null | cut -d' ' -f1; }
XDG_DATA_HOME="$data" "$save" prepare >"$out/save.log" 2>&1 || fail "could not prepare the save: $(cat "$out/save.log")"
[ "$(money)" = 0 ] || fail "the prepared save does not read back"

# System libraries keep allocations to exit; leak checks of our own code run in the unit tests.
start=$(now)
ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" "$app" >"$out/app.log" 2>&1 &
app_pid=$!
# The game logs the first frame the player can act in; the time it shows up is the start-up figure.
( while ! grep -q "Ready to play" "$out/app.log" 2>/dev/null; do sleep 0.005; done; now >"$out/ready_at" ) &
watcher=$!
wid=$(timeout 30 xdotool search --sync --name "$title" 2>/dev/null | head -n 1)
[ -n "$wid" ] || fail "no window titled '$title' appeared"

shot() { "$import" -window "$wid" "$1" 2>>"$out/import.log"; }
# The mean colour of a picture as "r g b" in 0..255.
mean() { "$convert" "$1" -resize '1x1!' -format '%[fx:int(255*r)] %[fx:int(255*g)] %[fx:int(255*b)]' info:; }
# The largest difference of one channel between two "r g b" triples.
apart() { awk -v a="$1" -v b="$2" 'BEGIN { split(a, x); split(b, y); m = 0;
  for (i = 1; i <= 3; i++) { d = x[i] - y[i]; if (d < 0) d = -d; if (d > m) m = d } print m }'; }

# Shots as fast as they come until the picture settles on the level: the splash is a dark violet screen,
# the level is not, and the first shot that looks like the settled level is the shop's.
n=0 splash_kept="" level_seen=""
declare -a times means
while [ "$(holds "$(since "$start") < 30")" = 1 ]; do
  f="$out/poll_$n.png"
  shot "$f" || { sleep 0.05; continue; }
  times[n]=$(since "$start")
  means[n]=$(mean "$f")
  echo "${times[n]} ${means[n]}" >>"$out/poll.log"
  # Kept as the splash: a shot with the logo at full strength (the brightest dark-violet one).
  if [ -z "$level_seen" ]; then
    read -r r g b <<<"${means[n]}"
    if [ "$b" -gt "$g" ] && [ "$r" -lt 90 ] &&
       { [ -z "$splash_kept" ] || [ "$((r + g + b))" -ge "$splash_sum" ]; }; then
      splash_kept=$n splash_sum=$((r + g + b))
    fi
    [ "$g" -gt "$b" ] && level_seen=$n
  fi
  n=$((n + 1))
  if [ -n "$level_seen" ] && [ "$(holds "${times[n-1]} - ${times[level_seen]} > 1.2")" = 1 ]; then break; fi
done
[ -n "$splash_kept" ] || fail "no shot showed the splash"
[ -n "$level_seen" ] || fail "the level did not appear within 30 s"
cp "$out/poll_$splash_kept.png" "$out/1_splash.png"
settled=${means[n-1]}
playable=""
for ((i = level_seen; i < n; i++)); do
  if [ "$(apart "${means[i]}" "$settled")" -le 3 ]; then playable=$i; break; fi
done
[ -n "$playable" ] || fail "the level never settled"
[ "$playable" -gt 0 ] || fail "the first shot already showed the level"
cp "$out/poll_$playable.png" "$out/2_shop.png"
rm -f "$out"/poll_*.png

# Mouse drags in window coordinates: press at a point of the lower half, move by (dx, dy) pixels (screen
# y down), hold for some seconds, release. A move of 70 pixels is full speed: 4.5 world units a second.
cx=270 cy=528
press() { xdotool mousemove --window "$wid" $cx $cy mousedown 1; }
stick() { xdotool mousemove --window "$wid" $((cx + $1)) $((cy + $2)); sleep "$3"; }
release() { xdotool mouseup 1; }
# A move of the player by (wx, wy) world units at full speed, straight.
walk() {
  local len t dx dy
  len=$(calc "sqrt($1 * $1 + $2 * $2)")
  t=$(calc "$len / 4.5")
  dx=$(calc "int(70 * $1 / $len + ($1 < 0 ? -0.5 : 0.5))")
  dy=$(calc "int(-70 * $2 / $len + ($2 > 0 ? -0.5 : 0.5))")
  stick "$dx" "$dy" "$t"
}

# From the spawn point to the strip above the purple shelf, where the potions go onto it.
press; walk 3.2 0.35; release
sleep 1

# A buyer takes a potion, walks to the counter and pays: the save's money changes.
money_before=$(money)
sale=""
for _ in $(seq 120); do
  m=$(money)
  if [ -n "$m" ] && [ "$m" -gt "${money_before:-0}" ]; then sale=$m; break; fi
  sleep 0.5
done
[ -n "$sale" ] || fail "no buyer paid within a minute"
sleep 0.3  # the money display pops
shot "$out/3_sale.png" || fail "screenshot failed"

# Up past the orange tent, through the doorway into the meadow, and round among the slimes.
press; walk -2.6 1.15; walk 0 7; stick 0 -70 0.3
for step in $(seq 0 15); do
  stick "$(calc "int(70 * cos($step * 0.785398))")" "$(calc "int(-70 * sin($step * 0.785398))")" 0.25
done
shot "$out/4_fight.png" || fail "screenshot failed"
release

peak_kb=$(awk '/VmHWM/ { print $2 }' "/proc/$app_pid/status")
"$wm_close" "$wid" || fail "close request failed"
for _ in $(seq 100); do kill -0 "$app_pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$app_pid" 2>/dev/null && fail "the game did not exit after the close request"
wait "$app_pid"
rc=$?
app_pid=""
[ "$rc" -eq 0 ] || fail "exit code $rc"

# Each picture has something in it, and each differs from the one before.
shots=("$out/1_splash.png" "$out/2_shop.png" "$out/3_sale.png" "$out/4_fight.png")
for s in "${shots[@]}"; do
  sd=$("$convert" "$s" -format '%[fx:standard_deviation]' info:)
  [ "$(holds "$sd > 0.03")" = 1 ] || fail "$(basename "$s") is nearly one flat colour (deviation $sd)"
done
for i in 1 2 3; do
  d=$("$compare" -metric RMSE "${shots[i-1]}" "${shots[i]}" null: 2>&1 | sed 's/.*(\(.*\)).*/\1/')
  [ "$(holds "$d > 0.01")" = 1 ] || fail "$(basename "${shots[i]}") hardly differs from the shot before ($d)"
done
# The sale shows in the money panel at the top left.
"$convert" "$out/2_shop.png" -crop 180x60+0+0 +repage "$out/money_before.png"
"$convert" "$out/3_sale.png" -crop 180x60+0+0 +repage "$out/money_after.png"
d=$("$compare" -metric RMSE "$out/money_before.png" "$out/money_after.png" null: 2>&1 | sed 's/.*(\(.*\)).*/\1/')
[ "$(holds "$d > 0.01")" = 1 ] || fail "the money display did not change with the sale ($d)"

[ -s "$out/ready_at" ] || fail "the game never logged that it was ready to play"
first_playable=$(calc "$(cat "$out/ready_at") - $start")
late=$(calc "$first_playable - $splash_minimum")
{
  printf 'e2e: first playable frame %.2f s after start, %.2f s over the splash minimum\n' "$first_playable" "$late"
  printf 'e2e: peak resident memory %.1f MB\n' "$(calc "$peak_kb / 1024")"
  printf 'e2e: a buyer paid, money %s; shots in %s\n' "$sale" "$out"
} | tee "$out/report.txt"
exit 0
