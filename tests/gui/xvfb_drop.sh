#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Drag and drop into the real orvalin from another program, through the X
# server's drag and drop (XDND), under Xvfb with a window manager. xdotool
# only moves the pointer, so the drag comes from orvalin-drag-source (a
# small Qt program of the test tree offering text/uri-list or text/plain),
# pressed and moved by xdotool: one file dropped on the source box opens
# there (the caption names it, and a letter typed and saved silently lands
# in that file before its bytes); of two files dropped on the result box the
# first opens and the window says so; dropped text is inserted as text (it
# is what the save dialog then writes).
# Usage: xvfb_drop.sh ORVALIN_BINARY DRAG_SOURCE_BINARY SCREENSHOT_PNG
set -euo pipefail
BINARY=$1
DRAG_SOURCE=$(realpath "$2")
export DRAG_SOURCE
SHOT=$3
source "$(dirname "$0")/xvfb_common.sh"
require_tools Xvfb xauth mcookie openbox xdotool xprop import compare
prepare_work_folder "$BINARY"
printf '[Plain]\r\nName=Plain\r\nmax=1\r\na=b\r\n' > "$WORK/translit.trs"
printf 'Привет, мир!\n' > "$WORK/письмо.txt"
printf 'first\r\n' > "$WORK/first.txt"
printf 'second\r\n' > "$WORK/second.txt"

run_own_display "$SHOT" <<'INSIDE'
set -u
source "$XVFB_COMMON"
FAIL_SCREENSHOT=$2
cd "$1"
# drag BOX_X BOX_Y ARGS...: starts the drag source with ARGS, presses it and
# moves the pointer in steps to BOX_X,BOX_Y of the main window, releases
# there, and waits for the source's verdict (drag.txt); the source runs on
# (the target reads the data from it) until end_drag.
drag() {
  local x=$1 y=$2 step
  shift 2
  : > drag.txt
  "$DRAG_SOURCE" "$@" > drag.txt 2>drag.log &
  SOURCE=$!
  local id
  id=$(timeout 20 xdotool search --sync --onlyvisible --name '^drag source$' | head -n1) \
    || fail "the drag source showed no window"
  [[ -n "$id" ]] || fail "the drag source showed no window: $(cat drag.log)"
  xdotool windowmove --sync "$id" 20 20 || fail "cannot move the drag source"
  wait_for '[[ $(xdotool getwindowgeometry $id | sed -n "s/.*Position: \([0-9]*\),.*/\1/p") -lt 100 ]]' \
    "the drag source did not move"
  xdotool mousemove --sync --window "$id" 100 50
  xdotool mousedown 1
  # The drag starts on the press; the pointer then crosses to the box.
  sleep 0.3
  for step in 1 2 3 4 5 6 7 8; do
    xdotool mousemove --window "$WID" $(( x * step / 8 )) $(( y * step / 8 ))
    sleep 0.1
  done
  xdotool mousemove --window "$WID" "$x" "$y"
  sleep 0.5
  xdotool mouseup 1
  wait_for '[[ -s drag.txt ]]' "the drag did not end"
}
end_drag() { kill "$SOURCE" 2>/dev/null; wait "$SOURCE" 2>/dev/null || true; }
# The boxes' middles in the window at 96 dpi.
SOURCE_BOX=(221 128)
RESULT_BOX=(221 303)

# One file on the source box: it opens there.
start_orvalin .
find_main_window WID
drag "${SOURCE_BOX[@]}" "$PWD/письмо.txt"
[[ $(cat drag.txt) == copied ]] || fail "the drop of a file was not taken: $(cat drag.txt drag.log)"
wait_for '[[ -n $(window_titled "^Orvalin: письмо.txt$") ]]' "the dropped file did not open"
end_drag
focus_window "$WID"
xdotool key --clearmodifiers ctrl+Home
xdotool type --delay 20 'X'
xdotool key --clearmodifiers ctrl+shift+s
wait_for '[[ $(cat письмо.txt) == "XПривет, мир!" ]]' "the box did not hold the dropped file: $(cat письмо.txt)"
echo "one file dropped on the source box: opened, and saved back with the letter typed"
# The source was saved but stays edited: Yes saves it again as it is.
xdotool key --clearmodifiers ctrl+q
wait_for '[[ $(visible_windows) -ge 2 ]]' "Ctrl+Q did not ask about the edited source"
sleep 0.3
xdotool key --clearmodifiers Return
expect_clean_exit "the program did not end"

# Two files on the result box: the first opens, and the window says so.
start_orvalin .
find_main_window WID
drag "${RESULT_BOX[@]}" "$PWD/first.txt" "$PWD/second.txt"
[[ $(cat drag.txt) == copied ]] || fail "the drop of two files was not taken: $(cat drag.txt drag.log)"
wait_for '[[ $(visible_windows) -ge 2 ]]' "dropping two files said nothing"
wait_for '[[ -n $(window_titled "^Orvalin: first.txt$") ]]' "the first of two dropped files did not open"
end_drag
import -window root "$2"
xdotool key --clearmodifiers Return
wait_for '[[ $(visible_windows) -eq 1 ]]' "the message about two files did not close"
echo "two files dropped on the result box: the first opened, the window said so"
close_with_ctrl_q "$WID"

# Text on the source box: inserted as text, so that the question and the
# save dialog write it.
start_orvalin .
find_main_window WID
import -window "$WID" empty.png
drag "${SOURCE_BOX[@]}" --text 'dropped text'
[[ $(cat drag.txt) == copied ]] || fail "the drop of text was not taken: $(cat drag.txt drag.log)"
# The text is read from the source after the drop, then drawn.
wait_for 'import -window $WID text.png && ! same empty.png text.png' "the dropped text did not appear"
end_drag
[[ -z $(window_titled '^Orvalin: ') ]] || fail "dropped text opened a file"
focus_window "$WID"
xdotool key --clearmodifiers ctrl+q
wait_for '[[ $(visible_windows) -ge 2 ]]' "after dropped text, Ctrl+Q did not ask about the edited source"
QUESTION=$(second_window)
sleep 0.3
xdotool key --clearmodifiers Return
# The save dialog is the window after the question.
wait_for '! xdotool search --onlyvisible --pid $PID | grep -qx "$QUESTION"' "Enter did not answer the question"
type_into_dialog "$PWD/text.txt" '[[ -f text.txt ]]'
expect_clean_exit "the program did not end after the save"
[[ $(cat text.txt) == 'dropped text' ]] || fail "the source box held '$(cat text.txt)', not the dropped text"
echo "text dropped on the source box: inserted as text"
INSIDE
