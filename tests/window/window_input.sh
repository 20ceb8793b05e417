#!/usr/bin/env bash
# Real input from outside the player, on an X server of the test's own (Xvfb, no window manager:
# the window sits at 0,0): xdotool clicks the main menu's start button (car 1, chosen before
# any other) where --ui-rects says it is, clicks the paint shop's skin field and types into it, presses its
# apply button, then holds W until the character has walked out of the shop. The failed
# download's error line names what the field holds: "a b" as typed, spaces kept; still "a b"
# after Escape left the field (the game going on, and the keys typed after it not the field's);
# then, after Ctrl+A, a web address typed in place of it. The player's own output must then show
# the car started and the character further along the view's forward (+Z) than it began, and
# Escape outside the field close the window with status 0.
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
test_name=window_input
# shellcheck source=window_lib.sh
. "$(dirname "$0")/window_lib.sh"

city_with_start_at -48 -21

start_xvfb

(cd "$work" && SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy LD_PRELOAD="$preload" \
  LSAN_OPTIONS="suppressions=$source/tests/window/window_input.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}" \
  exec "$rodovia" play --scene City --scenes scenes --ui-rects rects.json --summary \
  --network lan --data-dir data --cache-dir cache >out.txt 2>err.txt) &
player_pid=$!

# How many times the skin's download failed for exactly TEXT: the error line quotes the field.
failures_for() { grep -cF "Erro ao carregar a textura de $1: " "$work/out.txt" || true; }
failed_for() { [ "$(failures_for "$1")" -ge "$2" ]; }

click MainMenu/Controls/StartCar1

# A space typed between letters reaches the field.
click PaintShop/Controls/SkinField
xdotool type --delay 30 "a b"
click PaintShop/Controls/SkinButton
within "error line for \"a b\"" failed_for "a b" 1

# Escape in the field leaves it, text kept, and the game goes on: what is typed next is not the
# field's, and the apply button still answers with the same text.
click PaintShop/Controls/SkinField
xdotool key Escape
xdotool type --delay 30 "zz"
click PaintShop/Controls/SkinButton
within "a second error line for \"a b\" after Escape" failed_for "a b" 2
[ "$(failures_for "a bzz")" -eq 0 ] || fail "typing after Escape still went into the field"

# Ctrl+A chooses the field's text: the address typed takes its place.
click PaintShop/Controls/SkinField
xdotool key ctrl+a
address="http://127.0.0.1:9/pele-$$.png"  # nothing listens on port 9: the download fails
xdotool type --delay 30 "$address"
xdotool key Return  # done typing: W walks again
click PaintShop/Controls/SkinButton
within "error line for $address" failed_for "$address" 1

# Out of the shop: its buttons go once the character leaves the shop's zone.
xdotool keydown w
within "walk out of the paint shop" hidden PaintShop/Controls/SkinField
xdotool keyup w

xdotool key Escape
wait_for_player

grep -q "cars owned: car 1; in the world: car 1" "$work/out.txt" || fail "car 1 did not start"
position=$(grep -o "Character at ([^)]*), in the world" "$work/out.txt") ||
  fail "the summary says nothing of the character in the world"
"$python" - "$position" <<'EOF' || fail "the character did not walk forwards: $position"
import re, sys
x, y, z = map(float, re.search(r"\(([^)]*)\)", sys.argv[1]).group(1).split(", "))
# From (-48, 0, -21), the view looking along +Z: W walks towards +Z, out of the door at z -20.
sys.exit(0 if z > -19.0 and abs(x + 48) < 1.0 else 1)
EOF
echo "window_input: clicked, typed \"a b\", left the field, replaced its text and walked: $position"
