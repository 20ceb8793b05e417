#!/usr/bin/env bash
# The file picker's dialog and the browser, driven from outside with xdotool on an X server of
# the test's own, in one free-play session of City whose home folder is the test's:
# - the settings' web-page button starts the browser (a stand-in xdg-open first on PATH that
#   writes down its arguments) with the game's address as its one argument;
# - the music player's open button shows the dialog on the home folder; cancel closes it and
#   its canvas goes with it (the open button is reachable again, not covered by the canvas);
# - a path typed into the dialog's field opens the song folder, which lists the song and the
#   notes but not the excluded archive; choosing the song and pressing load loads it (the game's
#   log line and the radio's clip in the summary);
# - a folder chosen instead of a song is refused; the canvas the game keeps then neither takes
#   the game's clicks (the settings open) nor hides the world (the window's pixels);
# - a folder without read permission opens as a line saying it cannot be read, with nothing to
#   choose, and the player goes on and ends normally (as root, the player runs without the
#   capabilities that pass over permissions, so the folder is as unreadable to it as to anyone).
#
# Usage: window_picker.sh RODOVIA PYTHON SOURCE_DIR [PRELOAD]
set -euo pipefail
rodovia=$1 python=$2 source=$3 preload=${4:-}

work=$(mktemp -d)
test_name=window_picker
# shellcheck source=window_lib.sh
. "$(dirname "$0")/window_lib.sh"

mkdir -p "$work/scenes" "$work/data" "$work/cache" "$work/bin" "$work/home/music/locked"
ln -s "$source/assets" "$work/assets"
ln -s "$source/scenes/City.json" "$work/scenes/City.json"
cp "$source/assets/audio/tone.mp3" "$work/home/music/tone.mp3"
echo "not a song" >"$work/home/music/notes.txt"
echo "excluded" >"$work/home/music/songs.zip"
echo "unseen" >"$work/home/music/locked/inside.mp3"
chmod 000 "$work/home/music/locked"
# Each argument, NUL-terminated, so that one argument with spaces and two arguments differ.
cat >"$work/bin/xdg-open" <<EOF
#!/bin/sh
printf '%s\\0' "\$@" > "$work/opened.tmp" && mv "$work/opened.tmp" "$work/opened"
EOF
chmod +x "$work/bin/xdg-open"

start_xvfb

unprivileged=()
[ "$(id -u)" -eq 0 ] && unprivileged=(setpriv --bounding-set=-dac_override,-dac_read_search)
LSAN="suppressions=$source/tests/window/window_input.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
(cd "$work" && HOME="$work/home" PATH="$work/bin:$PATH" SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy \
  LD_PRELOAD="$preload" LSAN_OPTIONS="$LSAN" \
  exec "${unprivileged[@]}" "$rodovia" play --scene City --scenes scenes --ui-rects rects.json \
  --summary --quality 0 --screenshot last.png --data-dir data --cache-dir cache >out.txt 2>err.txt) &
player_pid=$!

# Enter held for a moment, as a finger presses it.
enter() { xdotool keydown Return; sleep 0.2; xdotool keyup Return; }
type_path() {
  click FilePicker/Path
  xdotool type --delay 20 "$1"
  enter
}
opened() { [ -s "$work/opened" ]; }
loaded() { grep -q "Audio clip carregado com sucesso!" "$work/out.txt"; }
refused() { grep -q "Arquivo de áudio não encontrado: $work/home/music" "$work/out.txt"; }

# The browser, from the settings of a started game.
click MainMenu/Controls/StartCar1
click Character/Controls/SettingsButton
click Settings/Menu/WebPage
within "the browser started" opened
"$python" - "$work/opened" <<'PY' || fail "the browser was not given the one address: $(tr '\0' '|' <"$work/opened")"
import sys
sys.exit(0 if open(sys.argv[1], "rb").read() == b"https://example.org/rodovia\0" else 1)
PY
click Settings/Menu/Close

# The dialog opens on the home folder; cancel closes it, and the canvas behind it goes too.
click MusicPlayer/Panel/Open
within "the home folder in the dialog" shown FilePicker/Entry/music
shown "FilePicker/Place/Pasta pessoal" || fail "the home folder is not among the places"
click FilePicker/Cancel
within "the dialog closed" hidden FilePicker/Cancel
click MusicPlayer/Panel/Open
within "the dialog again, over no canvas left from before" shown FilePicker/Cancel

# Escape in the dialog's path field leaves the field, not the game.
click FilePicker/Path
xdotool type --delay 20 "nowhere"
xdotool keydown Escape; sleep 0.2; xdotool keyup Escape
sleep 1
kill -0 "$player_pid" 2>/dev/null || fail "Escape in the path field closed the game"
shown FilePicker/Cancel || fail "Escape in the path field closed the dialog"

# The song folder, typed; the song chosen and loaded.
type_path "$work/home/music"
within "the song folder's listing" shown FilePicker/Entry/tone.mp3
shown FilePicker/Entry/notes.txt || fail "the all-files filter leaves out the notes"
shown FilePicker/Entry/locked || fail "the unreadable folder is not listed"
! shown FilePicker/Entry/songs.zip || fail "an excluded extension is listed"
click FilePicker/Entry/tone.mp3
click FilePicker/Load
within "the song loaded" loaded
within "the dialog closed after the load" hidden FilePicker/Cancel

# A folder chosen is no song: the game refuses it and keeps the canvas of that opening, which
# neither takes the game's clicks nor hides the world once the dialog has closed.
click MusicPlayer/Panel/Open
within "the dialog for the third time" shown FilePicker/Cancel
type_path "$work/home"
within "the home folder's listing" shown FilePicker/Entry/music
click FilePicker/Entry/music
click FilePicker/Load
within "the folder refused" refused
within "the dialog closed after the refusal" hidden FilePicker/Cancel
sleep 1  # a few frames of the game as it stands after the refusal
import -window root "$work/refused.png"
"$python" - "$work/refused.png" <<'PY' || fail "the world is hidden after the refused folder"
import subprocess, sys
raw = subprocess.run(["convert", sys.argv[1], "-depth", "8", "rgb:-"], check=True,
                     capture_output=True).stdout
# The canvas's dark veil left nothing brighter than about 40 in any channel; the city's sky,
# streets and buildings are brighter than that in most of the window.
pixels = len(raw) // 3
bright = sum(1 for k in range(0, len(raw), 3 * 7) if max(raw[k:k + 3]) > 80)
share = bright / (pixels / 7)
print(f"bright share after the refusal: {share:.2f}")
sys.exit(0 if share >= 0.4 else 1)
PY
click Character/Controls/SettingsButton
within "the settings, opened with a click after the refusal" shown Settings/Menu/Close
click Settings/Menu/Close
within "the settings closed" hidden Settings/Menu/Close

# The unreadable folder: a line says so, and nothing is there to choose.
click MusicPlayer/Panel/Open
within "the dialog for the fourth time" shown FilePicker/Cancel
type_path "$work/home/music/locked"
within "the unreadable folder shown" hidden FilePicker/Entry/tone.mp3
shown FilePicker/Entry/inside.mp3 && fail "the unreadable folder's contents were listed"
sleep 0.5  # a few frames more of the dialog as it stands, for the screenshot
xdotool key Escape
wait_for_player

grep -q "MusicPlayer/Radio: a clip of 1.0 s, not playing" "$work/out.txt" ||
  fail "the radio does not hold the song"
grep -q "cannot open" "$work/out.txt" && fail "the browser's address was refused"
# The line that says the folder cannot be read is the dialog's only salmon-coloured text; the
# world behind lies dimmed under the dialog.
"$python" - "$work/last.png" <<'PY' || fail "no line says that the folder cannot be read"
import struct, sys, zlib
data = open(sys.argv[1], "rb").read()
pos, chunks, width, height = 8, b"", 0, 0
while pos < len(data):
    size, kind = struct.unpack(">I4s", data[pos:pos + 8])
    body = data[pos + 8:pos + 8 + size]
    if kind == b"IHDR":
        width, height, depth, colour = struct.unpack(">IIBB", body[:10])
        assert depth == 8 and colour in (2, 6), "8-bit RGB or RGBA expected"
        channels = 3 if colour == 2 else 4
    elif kind == b"IDAT":
        chunks += body
    pos += 12 + size
raw = zlib.decompress(chunks)
stride = width * channels
rows, previous, at = [], bytearray(stride), 0
for _ in range(height):
    kind, line = raw[at], bytearray(raw[at + 1:at + 1 + stride])
    at += 1 + stride
    for i in range(stride):
        left = line[i - channels] if i >= channels else 0
        up, corner = previous[i], previous[i - channels] if i >= channels else 0
        if kind == 1: line[i] = (line[i] + left) & 255
        elif kind == 2: line[i] = (line[i] + up) & 255
        elif kind == 3: line[i] = (line[i] + (left + up) // 2) & 255
        elif kind == 4:
            p = left + up - corner
            pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
            line[i] = (line[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 255
    rows.append(line)
    previous = line
salmon = sum(1 for row in rows for x in range(0, stride, channels)
             if row[x] >= 220 and 110 <= row[x + 1] <= 170 and 80 <= row[x + 2] <= 150)
print("salmon pixels:", salmon)
sys.exit(0 if salmon >= 30 else 1)
PY
echo "window_picker: the browser opened the game's page; the dialog cancelled, loaded the song and showed the unreadable folder"
