# Shared by the tests that drive the player from outside with xdotool, on an X server of their
# own (Xvfb, no window manager: the window sits at 0,0). Sourced after setting `work` (a scratch
# folder), `python` and `test_name`; `player_pid` is the player's once started.

xvfb_pid="" player_pid=""
cleanup() {
  [ -n "$player_pid" ] && kill "$player_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "$test_name: $*" >&2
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
  "$python" - "$work/rects.json" "$1" <<'PY'
import json, sys
x, y, w, h = json.load(open(sys.argv[1]))[sys.argv[2]]
print(x + w // 2, y + h // 2)
PY
}
shown() { grep -q "\"$1\"" "$work/rects.json" 2>/dev/null; }
hidden() { [ -s "$work/rects.json" ] && ! grep -q "\"$1\"" "$work/rects.json"; }
click() {
  within "$1 on the screen" shown "$1"
  # shellcheck disable=SC2046
  xdotool mousemove $(middle "$1") click 1
}

# Starts the X server, which picks a free display and writes its number on descriptor 3, and
# exports DISPLAY once it answers.
start_xvfb() {
  Xvfb -displayfd 3 -screen 0 1280x720x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.txt" &
  xvfb_pid=$!
  for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
  [ -s "$work/display" ] || { cat "$work/xvfb.txt" >&2; echo "$test_name: Xvfb did not start" >&2; exit 1; }
  export DISPLAY=":$(head -n 1 "$work/display")"
  for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
  xdpyinfo >/dev/null 2>&1 || { echo "$test_name: $DISPLAY does not answer" >&2; exit 1; }
}

# Waits for the player to end by itself (after Escape) and fails unless it exited with 0.
wait_for_player() {
  for _ in $(seq 600); do kill -0 "$player_pid" 2>/dev/null || break; sleep 0.1; done
  local status=0
  wait "$player_pid" || status=$?
  player_pid=""
  [ "$status" -eq 0 ] || fail "the player exited with $status"
}

# The player's folders in $work, with a copy of City (scenes/, beside the project's assets) whose
# character starts at (X, 0, Z). Needs `source` set too.
city_with_start_at() {
  mkdir -p "$work/scenes" "$work/data" "$work/cache" "$work/replay-data" "$work/replay-cache"
  ln -s "$source/assets" "$work/assets"
  "$python" - "$source/scenes/City.json" "$work/scenes/City.json" "$1" "$2" <<'PY'
import json, sys
city = json.load(open(sys.argv[1], encoding="utf-8"))
character = next(o for o in city["objects"] if o["name"] == "Character")
character["position"] = [float(sys.argv[3]), 0, float(sys.argv[4])]
json.dump(city, open(sys.argv[2], "w", encoding="utf-8"), ensure_ascii=False)
PY
}
