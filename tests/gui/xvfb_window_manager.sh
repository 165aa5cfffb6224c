#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The real orvalin under Xvfb with a window manager (openbox), which gives
# the windows frames: `orvalin FILE` opens the file (a missing one shows
# the error box); the main window's frame is centred on the screen and the
# About window's frame over it; a link hovered when the About window is
# closed from the keyboard, or pressed and dragged off, is plain again;
# keys typed during a Start run go nowhere.
# Usage: xvfb_window_manager.sh ORVALIN_BINARY SCREENSHOT_PNG
set -euo pipefail
BINARY=$1
SHOT=$2
source "$(dirname "$0")/xvfb_common.sh"
require_tools Xvfb xauth mcookie xdotool xwininfo xprop import compare openbox
prepare_work_folder "$BINARY"
# Windows-1251: "[Latin]", "Name=Латиница", "max=1", "а=a".
printf '[Latin]\r\nName=\xcb\xe0\xf2\xe8\xed\xe8\xf6\xe0\r\nmax=1\r\n\xe0=a\r\n' > "$WORK/translit.trs"
printf '\xe0\xe0\r\n' > "$WORK/letter.txt"
printf 'Чай ü\n' > "$WORK/utf8.txt"
# Long enough for a run of a noticeable time: 40000 lines of "а".
LC_ALL=C awk 'BEGIN { s = sprintf("%60s", ""); gsub(/ /, "\340", s);
  for (i = 0; i < 40000; i++) printf "%s\r\n", s }' > "$WORK/long.txt"

# The program starts once openbox manages windows: a window shown before
# would be placed without its frame.
run_own_display "$SHOT" <<'INSIDE'
set -u
source "$XVFB_COMMON"
FAIL_SCREENSHOT=$2
cd "$1"
# start_with ARGS...: starts ./orvalin ARGS; sets PID.
start_with() { ./orvalin "$@" > orvalin.log 2>&1 & PID=$!; }
# frame_centre ID: prints "X Y", the centre of the window's frame; nothing
# while the window manager has not framed it yet.
frame_centre() {
  local x y w h l r t b
  x=$(xwininfo -id "$1" | sed -n 's/.*Absolute upper-left X: *//p')
  y=$(xwininfo -id "$1" | sed -n 's/.*Absolute upper-left Y: *//p')
  w=$(xwininfo -id "$1" | sed -n 's/.*Width: *//p')
  h=$(xwininfo -id "$1" | sed -n 's/.*Height: *//p')
  # Nothing until the window manager has set the extents.
  IFS=', ' read -r l r t b <<<"$(xprop -id "$1" _NET_FRAME_EXTENTS | sed -n 's/.*= //p')"
  if (( ${t:-0} > 0 )); then
    echo "$(( x - l + (l + w + r) / 2 )) $(( y - t + (t + h + b) / 2 ))"
  fi
}
# centred_at ID X Y: waits up to 30 s for the frame of window ID to be
# centred at X,Y (the window manager frames and places a window a moment
# after it is shown, later on a busy machine); prints the centre last seen.
centred_at() {
  local c=""
  for _ in $(seq 1 300); do
    c=$(frame_centre "$1")
    # shellcheck disable=SC2086 # "X Y" is two arguments
    [[ -n "$c" ]] && near $c "$2" "$3" && { echo "$c"; return 0; }
    sleep 0.1
  done
  echo "${c:-no frame}"
  return 1
}
near() { (( ($1 - $3) * ($1 - $3) + ($2 - $4) * ($2 - $4) <= 4 )); }
other_window() { # a visible window of the program other than $1
  local w
  for _ in $(seq 1 300); do
    for w in $(xdotool search --onlyvisible --pid "$PID" 2>/dev/null); do
      [[ "$w" != "$1" ]] && { echo "$w"; return 0; }
    done
    sleep 0.1
  done
  return 1
}

# orvalin FILE: the caption names it; the frame is centred on the screen.
start_with letter.txt
MAIN=$(timeout 60 xdotool search --sync --onlyvisible --name '^Orvalin: letter.txt$' | head -n1) \
  || fail "orvalin letter.txt showed no window titled 'Orvalin: letter.txt'"
C=$(centred_at "$MAIN" 512 384) || fail "the main window's frame is centred at $C, not 512 384"
read -r CX CY <<<"$C"
echo "main frame centred at $CX,$CY"

# The About window's frame over the main window's.
focus_window "$MAIN" "the main window"
xdotool key --clearmodifiers F1
ABOUT=$(other_window "$MAIN") || fail "F1 did not open the About window"
A=$(centred_at "$ABOUT" "$CX" "$CY") || fail "the About frame is centred at $A, not over $CX $CY"
read -r AX AY <<<"$A"
echo "About frame centred at $AX,$AY"

# The mail link: plain, hovered, then the window closed from the keyboard
# while hovered and shown again with the pointer elsewhere.
hover_link
# Alt+F4 closes the window that has the focus: the About window's, or the
# program would end here.
# shellcheck disable=SC2016 # holds_within evaluates it each time
holds_within 20 '[[ $(xdotool getwindowfocus 2>/dev/null) == "$ABOUT" ]] || { xdotool windowactivate "$ABOUT" 2>/dev/null; false; }' \
  || fail "the About window did not take the focus"
xdotool key --clearmodifiers alt+F4
wait_for '[[ -z $(window_titled "^О программе$") ]]' "Alt+F4 did not close the About window"
xdotool mousemove 5 5
focus_window "$MAIN" "the main window"
xdotool key --clearmodifiers F1
ABOUT=$(other_window "$MAIN") || fail "F1 did not open the About window again"
plain_again again.png "the link is still underlined after the window was shown again"

# Pressed on the link, dragged off and released: plain again.
xdotool mousemove --window "$ABOUT" 60 198
# Hovered before it is pressed.
for _ in $(seq 1 50); do link_row pressed.png; same plain.png pressed.png || break; sleep 0.3; done
xdotool mousedown 1
xdotool mousemove --window "$ABOUT" 200 150
sleep 0.2
xdotool mouseup 1
plain_again dragged.png "the link is still underlined after a press was dragged off it"
xdotool mousemove --window "$ABOUT" 301 251 click 1
wait_for '[[ -z $(window_titled "^О программе$") ]]' "the close button did not close the About window"

# Keys during a run go nowhere: the source stays unedited, so Ctrl+Q asks
# nothing; nor does Ctrl+N typed during the run clear it.
close_with_ctrl_q "$MAIN" "the main window"

start_with long.txt
MAIN=$(timeout 60 xdotool search --sync --onlyvisible --name '^Orvalin: long.txt$' | head -n1) \
  || fail "orvalin long.txt showed no window"
focus_window "$MAIN" "the main window"
xdotool key F9
sleep 0.03
xdotool type --delay 0 ZZZ
xdotool key ctrl+n
# Ctrl+Q during the run goes nowhere as well, so it is pressed until the
# program ends; a question shown instead means the keys edited the source.
for _ in $(seq 1 20); do
  kill -0 "$PID" 2>/dev/null || break
  [[ $(visible_windows) -ge 2 ]] && fail "keys typed during the run edited the source (Ctrl+Q asked)"
  xdotool windowfocus "$MAIN" 2>/dev/null
  xdotool key --clearmodifiers ctrl+q
  holds_within 3 '! kill -0 $PID 2>/dev/null || [[ $(visible_windows) -ge 2 ]]'
done
kill -0 "$PID" 2>/dev/null && fail "the program did not end after Ctrl+Q"
wait "$PID" || fail "exit code $?"
echo "keys typed during the run went nowhere"

# A UTF-8 file, and a missing one: its error in the error box.
start_with utf8.txt
MAIN=$(timeout 60 xdotool search --sync --onlyvisible --name '^Orvalin: utf8.txt$' | head -n1) \
  || fail "orvalin utf8.txt showed no window titled 'Orvalin: utf8.txt'"
close_with_ctrl_q "$MAIN" "the main window"
start_with missing.txt
wait_for '[[ $(visible_windows) -ge 2 ]]' "orvalin missing.txt showed no error box"
MAIN=$(window_titled '^Orvalin$')
[[ -n "$MAIN" ]] || fail "after a missing file the caption is not Orvalin"
BOX=$(other_window "$MAIN") || fail "the error box went away"
# Enter goes to the box only once it has the focus.
# shellcheck disable=SC2016 # holds_within evaluates it each time
holds_within 20 '[[ $(xdotool getwindowfocus 2>/dev/null) == "$BOX" ]] || { xdotool windowactivate "$BOX" 2>/dev/null; false; }' \
  || fail "the error box did not take the focus"
xdotool key --clearmodifiers Return
wait_for '[[ $(visible_windows) -eq 1 ]]' "Enter did not close the error box"
import -window root "$2" 2>/dev/null
close_with_ctrl_q "$MAIN" "the main window"
echo "orvalin FILE: opened, UTF-8, missing file reported; frames centred; links plain again"
INSIDE
