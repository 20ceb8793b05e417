#!/usr/bin/env bash
# Walking and looking with real X input, as a newcomer plays: xdotool starts the game from the
# main menu, then holds W, D and A in turn, drags the mouse to turn the view a quarter to the
# right, holds W again, drags it back and holds S until the character has walked backwards into
# the paint shop's front wall. Escape then ends the session.
#
# The recording of the session (--record) holds each key's walk as the world direction it gave
# and for how long it was held: W walks away from the camera (+Z at the start), S towards it, D
# to its right (-X) and A to its left, and after the drag W walks the view's new way (-X). The
# summary's final place must be where those walks at the walking speed lead (the last one stopped
# by the wall), and the last frame (--screenshot) must still show the character: its shirt, a
# colour nothing else in City wears, fills part of the middle of the picture although the camera
# stood behind the wall. Played back headless, the recording ends where the session did.
#
# The character starts on the paint shop's forecourt, 6 m in front of its wall (a copy of City
# with its start moved).
#
# Usage: window_walk.sh RODOVIA PYTHON SOURCE_DIR [PRELOAD]
# PRELOAD goes into LD_PRELOAD of the player, as for window_input.sh.
set -euo pipefail
rodovia=$1 python=$2 source=$3 preload=${4:-}

work=$(mktemp -d)
test_name=window_walk
# shellcheck source=window_lib.sh
. "$(dirname "$0")/window_lib.sh"

city_with_start_at -42 -14  # the wall's face is at z -20, from x -44 to -40

start_xvfb

(cd "$work" && SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy LD_PRELOAD="$preload" \
  LSAN_OPTIONS="suppressions=$source/tests/window/window_input.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}" \
  exec "$rodovia" play --scene City --scenes scenes --ui-rects rects.json --summary \
  --record session.scn --screenshot last.png --data-dir data --cache-dir cache \
  >out.txt 2>err.txt) &
player_pid=$!

# A drag over the main menu, on none of its buttons, turns nothing: only the walking camera turns,
# and the recording must play back.
within "the main menu" shown MainMenu/Controls/ChooseCar1
free=$("$python" - "$work/rects.json" <<'PY'
import json, sys
rects = json.load(open(sys.argv[1])).values()
print(next("{} {}".format(x, y) for y in range(700, 300, -20) for x in range(1260, 300, -20)
           if not any(rx <= x <= rx + w and ry <= y <= ry + h for rx, ry, w, h in rects)))
PY
)
# shellcheck disable=SC2086
xdotool mousemove $free mousedown 1 mousemove_relative -- -200 0 sleep 0.2 mouseup 1
click MainMenu/Controls/StartCar1
within "the walking screen" hidden MainMenu/Controls/StartCar1
sleep 1

hold() { xdotool keydown "$1"; sleep "$2"; xdotool keyup "$1"; sleep 0.3; }
# A drag across half the screen's height (360 of its 720 pixels) turns the view 90 degrees.
drag() {
  local x=640
  xdotool mousemove "$x" 400 mousedown 1
  for _ in 1 2 3 4 5 6; do
    x=$((x + $1 / 6))
    xdotool mousemove "$x" 400
    sleep 0.05
  done
  xdotool mouseup 1
  sleep 0.3
}
hold w 1
hold d 0.5
hold a 1
drag 360
hold w 0.5
drag -360
hold s 3

xdotool key Escape
wait_for_player

"$python" - "$work/session.scn" "$work/out.txt" "$work/last.png" "$source/tests/web" <<'PY' ||
import math, re, sys
sys.path.insert(0, sys.argv[4])
from png import load_png

lines = open(sys.argv[1], encoding="utf-8").read().splitlines()
walks = [tuple(map(float, l.split()[1:])) for l in lines if l.startswith("walk ")]
looks = [tuple(map(float, l.split()[1:])) for l in lines if l.startswith("look ")]
problems = []
# (key, the direction it must give, how long it was held)
wanted = [("W", (0, 1), 1), ("D", (-1, 0), 0.5), ("A", (1, 0), 1),
          ("W after the drag", (-1, 0), 0.5), ("S", (0, -1), 3)]
# Frames that started or ended a hold a little early or late split nothing off; a walk held
# through several frame times is several lines in a row: merge those of one direction.
merged = []
for x, z, seconds in walks:
    if merged and abs(merged[-1][0] - x) < 1e-3 and abs(merged[-1][1] - z) < 1e-3:
        merged[-1][2] += seconds
    else:
        merged.append([x, z, seconds])
if len(merged) != len(wanted):
    problems.append("walks recorded: {} (wanted {})".format(merged, len(wanted)))
else:
    for (key, (wx, wz), held), (x, z, seconds) in zip(wanted, merged):
        if math.hypot(x - wx, z - wz) > 0.02:
            problems.append("{} walked towards ({}, {}), not ({}, {})".format(key, x, z, wx, wz))
        # Game time, which a loaded machine's long frames (each counted at most 0.1 s) shorten:
        # only a walk that hardly happened is wrong.
        if not 0.25 * held <= seconds <= held + 0.3:
            problems.append("{} walked {} s for a hold of {} s".format(key, seconds, held))
turned = sum(dx for dx, _ in looks)
if not looks or abs(sum(abs(dx) for dx, _ in looks) - 180) > 20 or abs(turned) > 5:
    problems.append("the drags turned the view {} (right and back: 90 each way)".format(looks))

# Where those walks lead at 4 m/s from (-42, -14), the wall stopping the last at its face less
# the character's radius.
x, z = -42.0, -14.0
for wx, wz, seconds in merged:
    x += 4 * wx * seconds
    z += 4 * wz * seconds
z = max(z, -20 + 0.35)
summary = re.search(r"Character at \(([^)]*)\), in the world", open(sys.argv[2]).read())
if not summary:
    problems.append("the summary says nothing of the character in the world")
else:
    fx, _, fz = map(float, summary.group(1).split(", "))
    if math.hypot(fx - x, fz - z) > 0.3:
        problems.append("the character ended at ({}, {}), its walks lead to ({:.2f}, {:.2f})"
                        .format(fx, fz, x, z))

# The shirt's teal (0.15, 0.55, 0.6 lit by the sun and the sky) in the middle third.
image = load_png(sys.argv[3])
shirt = 0
for py in range(image.height // 3, 2 * image.height // 3, 2):
    for px in range(image.width // 3, 2 * image.width // 3, 2):
        r, g, b, _ = image.pixel(px, py)
        if g > r + 40 and b > r + 40 and abs(g - b) < 40:
            shirt += 1
if shirt < 400:
    problems.append("the last frame shows {} pixels of the shirt: the character is hidden".format(shirt))
print("\n".join(problems) if problems else
      "walked {}; turned {}; shirt pixels {}".format(merged, looks[:2], shirt))
sys.exit(1 if problems else 0)
PY
  fail "walking and looking"
(cd "$work" && "$rodovia" run --scenes scenes --script session.scn --data-dir replay-data \
  --cache-dir replay-cache >replay.txt 2>&1) ||
  fail "the recording did not play back: $(grep -v '^\[info\]' "$work/replay.txt" | tail -n 5)"
echo "window_walk: walked, looked and stayed in sight"
