#!/usr/bin/env bash
# A play session recorded and played back headless. xdotool plays it in the window under
# --record: it watches the rewarded video that unlocks slot 3 to its end and closes it, starts
# car 3 from the main menu, types a skin address into the paint shop's field and applies it,
# holds W to walk the character out of the shop to car 3 (waiting on the forecourt), boards it
# and holds W to drive it. The script written at the end must then hold
# the clicks, the typing, the walking and the driving, and `run --script` must play it to the
# end with every recorded expectation holding; without the click that boards the car, it must
# fail.
#
# The character starts in the paint shop, 1 m inside the door, and car 3 stands on the forecourt
# in front of it (a copy of City with both moved), so that a few seconds of each do it.
#
# Usage: window_record.sh RODOVIA PYTHON SOURCE_DIR [PRELOAD]
# PRELOAD goes into LD_PRELOAD of the player, as for window_input.sh.
set -euo pipefail
rodovia=$1 python=$2 source=$3 preload=${4:-}

work=$(mktemp -d)
test_name=window_record
# shellcheck source=window_lib.sh
. "$(dirname "$0")/window_lib.sh"

mkdir -p "$work/scenes" "$work/data" "$work/cache" "$work/replay-data" "$work/replay-cache"
ln -s "$source/assets" "$work/assets"
"$python" - "$source/scenes/City.json" "$work/scenes/City.json" <<'PY'
import json, sys
city = json.load(open(sys.argv[1], encoding="utf-8"))
named = {o["name"]: o for o in city["objects"]}
named["Character"]["position"] = [-48, 0, -21]
lot = named["PlayerCars"]
car = next(c for c in lot["children"] if c["name"] == "Car3")
# On the forecourt at (-48, -16), facing +Z like the cars in the lot.
car["position"] = [-48 - lot["position"][0], car["position"][1], -16 - lot["position"][2]]
json.dump(city, open(sys.argv[2], "w", encoding="utf-8"), ensure_ascii=False)
PY
# The ad network answers at once and its video lasts a second.
"$python" - "$source/config/ads.json" "$work/ads.json" <<'PY'
import json, sys
ads = json.load(open(sys.argv[1], encoding="utf-8"))
ads["network"].update({"latencyMs": 0, "fill": 1.0, "showFailure": 0.0})
ads["screens"]["videoMs"] = 1000
json.dump(ads, open(sys.argv[2], "w", encoding="utf-8"), ensure_ascii=False)
PY

start_xvfb

LSAN="suppressions=$source/tests/window/window_input.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
(cd "$work" && SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy LD_PRELOAD="$preload" LSAN_OPTIONS="$LSAN" \
  exec "$rodovia" play --scene City --scenes scenes --ui-rects rects.json --record session.scn \
  --ads-config ads.json --network lan --data-dir data --cache-dir cache >out.txt 2>err.txt) &
player_pid=$!

click MainMenu/Controls/AdLocks/Lock3/Watch
click Ad/Close  # once the video has played to its end
within "slot 3 unlocked" hidden MainMenu/Controls/AdLocks/Lock3/Watch

click MainMenu/Controls/ChooseCar3
click MainMenu/Controls/StartCar3
click PaintShop/Controls/SkinField
address="http://127.0.0.1:9/pele-$$.png"  # nothing listens on port 9: the download fails
xdotool type --delay 30 "$address"
xdotool key Return
click PaintShop/Controls/SkinButton
xdotool keydown w
within "the board button of car 3" shown PlayerCars/Car3/BoardButton
xdotool keyup w
click PlayerCars/Car3/BoardButton
within "the car's leave button" shown PlayerCars/Car3/DriveControls/LeaveButton
xdotool keydown w
sleep 1.5
xdotool keyup w
sleep 0.5
xdotool key Escape
wait_for_player

script="$work/session.scn"
[ -s "$script" ] || fail "no recorded script"
for line in "load City" "click MainMenu/Controls/AdLocks/Lock3/Watch" "ads rewarded earn desbloqueio 1" \
  "ads rewarded close" "click MainMenu/Controls/ChooseCar3" "click MainMenu/Controls/StartCar3" \
  "type PaintShop/Controls/SkinField \"$address\"" "click PaintShop/Controls/SkinButton" \
  "click PlayerCars/Car3/BoardButton" "expect scene City" "expect near PlayerCars/Car3 "; do
  grep -qF "$line" "$script" || fail "the recording lacks \"$line\"; it holds: $(head -c 4000 "$script")"
done
grep -qE '^walk -?[0-9.e-]+ -?[0-9.e-]+ [0-9.e-]+$' "$script" || fail "the recording holds no walk"
grep -qE '^drive 1 0 [0-9.e-]+$' "$script" || fail "the recording holds no drive at full throttle"

replay() {  # the script named, headless; its exit status
  local status=0
  (cd "$work" && LSAN_OPTIONS="$LSAN" "$rodovia" run --script "$1" --scenes scenes --network lan \
    --ads-config ads.json --data-dir replay-data --cache-dir replay-cache \
    >replay-out.txt 2>replay-err.txt) || status=$?
  return "$status"
}
status=0
replay session.scn || status=$?
[ "$status" -eq 0 ] || { cat "$work/replay-err.txt" >&2; fail "the recording played back with $status"; }

# Without the click that boards the car, its drive has no car and the car stands where it was.
rm -rf "$work/replay-data" "$work/replay-cache" && mkdir "$work/replay-data" "$work/replay-cache"
grep -vF "click PlayerCars/Car3/BoardButton" "$script" >"$work/mutated.scn"
status=0
replay mutated.scn || status=$?
[ "$status" -eq 1 ] || fail "the recording without boarding played back with $status, not 1"
echo "window_record: $(wc -l <"$script") lines recorded and played back"
