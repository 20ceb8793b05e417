#!/usr/bin/env bash
# The ads as a player meets them in the window, clicked with xdotool on an X server of the
# test's own, the house ad network running by itself on a configuration of the test's (no
# latency; ads the network would close by itself close at once, so that a network that did is
# caught). Three runs of City:
#
# 1. A rewarded video watched to its end. Slot 1's button shows the video; a click on the main
#    menu's start button under it does nothing; at the video's end (1.5 s) the reward lifts
#    slot 1's cover (its button leaves --ui-rects) and the close button comes; the game hears the
#    close; the start button, clicked again, starts car 1 now.
# 2. A video skipped. Slot 2's video (a minute long) is skipped at once: the game hears it
#    closed and slot 2 stays locked.
# 3. Every show failing. Slot 3's button writes the game's line for a failed show with the
#    configured message, and no video comes up.
#
# Usage: window_ads.sh RODOVIA PYTHON SOURCE_DIR [PRELOAD]
# PRELOAD goes into LD_PRELOAD of the player, as for window_input.sh.
set -euo pipefail
rodovia=$1 python=$2 source=$3 preload=${4:-}

work=$(mktemp -d)
test_name=window_ads
# shellcheck source=window_lib.sh
. "$(dirname "$0")/window_lib.sh"

ln -s "$source/assets" "$work/assets"
ln -s "$source/scenes" "$work/scenes"

# config NAME VIDEO_MS SHOW_FAILURE: the game's ad configuration with the test's network.
config() {
  "$python" - "$source/config/ads.json" "$work/$1.json" "$2" "$3" <<'PY'
import json, sys
ads = json.load(open(sys.argv[1], encoding="utf-8"))
ads["network"].update({"latencyMs": 0, "fill": 1.0, "showMs": 0, "showFailure": float(sys.argv[4]),
                       "showFailureMessage": "Sem vídeo agora"})
ads.setdefault("screens", {})["videoMs"] = int(sys.argv[3])
json.dump(ads, open(sys.argv[2], "w", encoding="utf-8"), ensure_ascii=False)
PY
}

# Starts the player on City with the configuration NAME and waits for its rewarded video to load.
start() {
  rm -rf "$work/rects.json" "$work/out.txt" "$work/err.txt" "$work/data" "$work/cache"
  mkdir -p "$work/data" "$work/cache"
  local lsan="suppressions=$source/tests/window/window_input.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
  (cd "$work" && SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy LD_PRELOAD="$preload" LSAN_OPTIONS="$lsan" \
    exec "$rodovia" play --scene City --scenes scenes --ui-rects rects.json --summary \
    --quality 0 --network none --data-dir data --cache-dir cache --ads-config "$1.json" \
    >out.txt 2>err.txt) &
  player_pid=$!
  within "the rewarded video loaded" said "HandleRewardedAdLoaded event received"
}
said() { grep -qF "$1" "$work/out.txt"; }
# Escape, then the summary's line on the slots unlocked.
finish() {
  xdotool key Escape
  wait_for_player
  said "car slots unlocked by a rewarded ad: $1" ||
    fail "the summary does not say the slots unlocked are $1"
}

config watched 1500 0
config skipped 60000 0
config failing 1500 1
start_xvfb

start watched
click MainMenu/Controls/AdLocks/Lock1/Watch
within "the video's skip button" shown Ad/Skip
click MainMenu/Controls/StartCar1  # under the video: nothing
within "the video's close button" shown Ad/Close
within "slot 1's cover lifted" hidden MainMenu/Controls/AdLocks/Lock1/Watch
click Ad/Close
within "the close heard by the game" said "HandleRewardedAdClosed event received"
within "the video gone" hidden Ad/Close
shown MainMenu/Controls/StartCar1 || fail "the click under the video started a car"
click MainMenu/Controls/StartCar1
within "car 1 started" hidden MainMenu/Controls/StartCar1
finish 1
grep -q "cars owned: car 1; in the world: car 1" "$work/out.txt" || fail "car 1 did not start"

start skipped
click MainMenu/Controls/AdLocks/Lock2/Watch
click Ad/Skip
within "the skip heard by the game" said "HandleRewardedAdClosed event received"
within "the video gone" hidden Ad/Skip
shown MainMenu/Controls/AdLocks/Lock2/Watch || fail "slot 2 was unlocked by a video skipped"
finish none

start failing
click MainMenu/Controls/AdLocks/Lock3/Watch
within "the failed show" said \
  "HandleRewardedAdFailedToShow event received with message: Sem vídeo agora"
shown MainMenu/Controls/AdLocks/Lock3/Watch || fail "slot 3 was unlocked by a video that failed to show"
hidden Ad/Skip || fail "a video came up though its show failed"
said "HandleRewardedAdOpening event received" && fail "a video that failed to show opened"
finish none

echo "window_ads: a video watched unlocks its slot, one skipped or failing does not"
