#!/usr/bin/env bash
# Driving with the mouse on the on-screen pedals, with real X input on an X server of the test's
# own (Xvfb, no window manager: the window sits at 0,0): the main menu's start button starts
# car 1 (the menu's choice before any other, which no lock cover hides), its board button takes the character in, and the accelerator pedal, held down with
# the mouse where --ui-rects says it is, drives the car forwards. While it is driven, the speed
# readout is drawn above the pedals (read from the screen's pixels); let go, braked with Space
# and left with the leave button, the car has the character at its door, the summary's position:
# metres further along the car's forward (+Z) than where it started.
#
# The character starts at car 1's door (a copy of City with its start moved there), so that the
# board button shows at once.
#
# Usage: window_drive.sh RODOVIA PYTHON SOURCE_DIR [PRELOAD]
# PRELOAD goes into LD_PRELOAD of the player (AddressSanitizer's runtime and the software GL
# driver, so that the driver is never unloaded and its memory never reported as a leak).
set -euo pipefail
rodovia=$1 python=$2 source=$3 preload=${4:-}

work=$(mktemp -d)
test_name=window_drive
# shellcheck source=window_lib.sh
. "$(dirname "$0")/window_lib.sh"

# Car 1, started, stands at (20, 0.76, -15) facing +Z, its door on its left at x 18.5.
city_with_start_at 18.5 -15

start_xvfb

(cd "$work" && SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy LD_PRELOAD="$preload" \
  LSAN_OPTIONS="suppressions=$source/tests/window/window_input.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}" \
  exec "$rodovia" play --scene City --scenes scenes --ui-rects rects.json --summary \
  --network none --data-dir data --cache-dir cache >out.txt 2>err.txt) &
player_pid=$!

click MainMenu/Controls/StartCar1
click PlayerCars/Car1/BoardButton
within "the pedals on the screen" shown Drive/Accelerator

# The readout's rect at 1280 x 720 (ui/SpeedReadout.h: 260 x 76 reference pixels, 40 from the
# right edge and 262 from the bottom).
readout_drawn() {
  import -window root "$work/driving.png" && "$python" - "$work/driving.png" 980 382 260 76 <<'EOF_PY'
import subprocess, sys
# Whether the readout is drawn in the rect [x, y, w, h] of the picture: its backing (black at
# half opacity) darkens the world just inside its edges against the world just outside them,
# and its white text stands in its middle.
png, x, y, w, h = sys.argv[1], *map(int, sys.argv[2:6])
m = 10
raw = subprocess.run(["convert", png, "-crop", f"{w + 2 * m}x{h + 2 * m}+{x - m}+{y - m}",
                      "+repage", "-depth", "8", "rgb:-"], check=True, capture_output=True).stdout
row = w + 2 * m
def pixel(i, j):  # from the rect's top-left corner
    k = 3 * ((j + m) * row + (i + m))
    return raw[k:k + 3]
def brightness(points):
    return sum(sum(pixel(i, j)) / 3 for i, j in points) / len(points)
corner = 16  # past the backing's rounded corners
inside, outside = [], []
for j in range(corner, h - corner):
    for d in range(2, 5):
        inside += [(d, j), (w - 1 - d, j)]
        outside += [(-3 - d, j), (w + 2 + d, j)]
for i in range(corner, w - corner):
    for d in range(2, 5):
        inside += [(i, d), (i, h - 1 - d)]
        outside += [(i, -3 - d), (i, h + 2 + d)]
ratio = brightness(inside) / max(brightness(outside), 1.0)
text = sum(1 for j in range(h // 5, h - h // 5) for i in range(w // 8, w - w // 8)
           if min(pixel(i, j)) >= 235)
sys.exit(0 if ratio < 0.7 and text >= 200 else 1)
EOF_PY
}
# A picture taken and read takes a while: a few tries, not the long wait of `within`.
drawn=""
for _ in $(seq 20); do
  readout_drawn && { drawn=yes; break; }
  kill -0 "$player_pid" 2>/dev/null || fail "the player ended while waiting for the speed readout"
  sleep 0.5
done
[ -n "$drawn" ] || fail "no speed readout drawn above the pedals"

# The accelerator held down with the mouse for three seconds, then let go.
# shellcheck disable=SC2046
xdotool mousemove $(middle Drive/Accelerator) mousedown 1
sleep 3
xdotool mouseup 1
readout_drawn || fail "no speed readout while the car rolls"
xdotool key space
sleep 1
click PlayerCars/Car1/DriveControls/LeaveButton
within "the character back on foot" shown Character/Controls/SettingsButton

xdotool key Escape
wait_for_player

position=$(grep -o "Character at ([^)]*), in the world" "$work/out.txt") ||
  fail "the summary says nothing of the character in the world"
"$python" - "$position" <<'EOF_PY' || fail "the car did not drive forwards: $position"
import re, sys
x, y, z = map(float, re.search(r"\(([^)]*)\)", sys.argv[1]).group(1).split(", "))
# Out at the door of a car that left z -15 along +Z: well up the lot, still in its lane.
sys.exit(0 if z > -10.0 and abs(x - 18.5) < 2.0 else 1)
EOF_PY
echo "window_drive: drove with the mouse on the accelerator, the readout shown: $position"
