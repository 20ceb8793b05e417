#!/usr/bin/env bash
# Real input from outside the player, on an X server of the test's own (Xvfb, no window manager:
# the window sits at 0,0): xdotool clicks the main menu's choice and start buttons where
# --ui-rects says they are, clicks the paint shop's skin field, types a web address into it and
# presses its apply button, then holds W until the character has walked out of the shop. The
# player's own output must then show the address typed (the failed download's error line names
# it), the car started and the character further along the view's forward (+Z) than it began.
#
# The character starts in the paint shop (a copy of City with its start moved from the square
# to the shop, 1 m inside the door), so that a few steps take it out.
#
# Usage: window_input.sh RODOVIA PYTHON SOURCE_DIR [PRELOAD]
# PRELOAD goes into LD_PRELOAD of the player (AddressSanitizer's runtime and the software GL
# driver, so that the driver is never unloaded and its memory never reported as a leak).
set -euo pipefail
rodovia=$1 python=$2 source=$3 preload=${4:-}

work=$(mktemp -d)
xvfb_pid="" player_pid=""
cleanup() {
  [ -n "$player_pid" ] && kill "$player_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "window_input: $*" >&2
  for f in out err; do
    [ -s "$work/$f.txt" ] && { echo "--- player std$f (last lines):" >&2; grep -v '^\[info\] [0-9.]*$' "$work/$f.txt" | tail -n 30 >&2; }
  done
  exit 1
}

# Waits up to 60 s (a sanitizer build under a software renderer is slow) for a condition.
within() {
  local what=$1
  shift
  for _ in $(seq 600); do
    "$@" && return 0
    kill -0 "$player_pid" 2>/dev/null || fail "the player ended while waiting for $what"
    sleep 0.1
  done
  fail "no $what after 60 s"
}

# The middle of a clickable element, from the rectangles the player keeps in rects.json.
middle() {
  "$python" - "$work/rects.json" "$1" <<'EOF'
import json, sys
x, y, w, h = json.load(open(sys.argv[1]))[sys.argv[2]]
print(x + w // 2, y + h // 2)
EOF
}
shown() { grep -q "\"$1\"" "$work/rects.json" 2>/dev/null; }
hidden() { [ -s "$work/rects.json" ] && ! grep -q "\"$1\"" "$work/rects.json"; }
click() {
  within "$1 on the screen" shown "$1"
  # shellcheck disable=SC2046
  xdotool mousemove $(middle "$1") click 1
}

mkdir -p "$work/scenes" "$work/data" "$work/cache"
ln -s "$source/assets" "$work/assets"
"$python" - "$source/scenes/City.json" "$work/scenes/City.json" <<'EOF'
import json, sys
city = json.load(open(sys.argv[1], encoding="utf-8"))
character = next(o for o in city["objects"] if o["name"] == "Character")
character["position"] = [-48, 0, -21]
json.dump(city, open(sys.argv[2], "w", encoding="utf-8"), ensure_ascii=False)
EOF

# The X server picks a free display and writes its number on descriptor 3.
Xvfb -displayfd 3 -screen 0 1280x720x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.txt" &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { cat "$work/xvfb.txt" >&2; echo "window_input: Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(head -n 1 "$work/display")"
for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
xdpyinfo >/dev/null 2>&1 || { echo "window_input: $DISPLAY does not answer" >&2; exit 1; }

(cd "$work" && SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy LD_PRELOAD="$preload" \
  LSAN_OPTIONS="suppressions=$source/tests/desktop/window_input.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}" \
  exec "$rodovia" play --scene City --scenes scenes --ui-rects rects.json --summary \
  --network lan --data-dir data --cache-dir cache >out.txt 2>err.txt) &
player_pid=$!

click MainMenu/Controls/ChooseCar3
click MainMenu/Controls/StartCar3
click PaintShop/Controls/SkinField
address="http://127.0.0.1:9/pele-$$.png"  # nothing listens on port 9: the download fails
xdotool type --delay 30 "$address"
xdotool key Return  # done typing: W walks again
click PaintShop/Controls/SkinButton
within "error line for $address" grep -q "Erro ao carregar a textura de $address" "$work/out.txt"

# Out of the shop: its buttons go once the character leaves the shop's zone.
xdotool keydown w
within "walk out of the paint shop" hidden PaintShop/Controls/SkinField
xdotool keyup w

xdotool key Escape
for _ in $(seq 600); do kill -0 "$player_pid" 2>/dev/null || break; sleep 0.1; done
status=0
wait "$player_pid" || status=$?
player_pid=""
[ "$status" -eq 0 ] || fail "the player exited with $status"

grep -q "cars owned: car 3; in the world: car 3" "$work/out.txt" || fail "car 3 did not start"
position=$(grep -o "Character at ([^)]*), in the world" "$work/out.txt") ||
  fail "the summary says nothing of the character in the world"
"$python" - "$position" <<'EOF' || fail "the character did not walk forwards: $position"
import re, sys
x, y, z = map(float, re.search(r"\(([^)]*)\)", sys.argv[1]).group(1).split(", "))
# From (-48, 0, -21), the view looking along +Z: W walks towards +Z, out of the door at z -20.
sys.exit(0 if z > -19.0 and abs(x + 48) < 1.0 else 1)
EOF
echo "window_input: clicked, typed and walked: $position"
