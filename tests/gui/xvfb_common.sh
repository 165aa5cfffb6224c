# SPDX-License-Identifier: MIT
# shellcheck shell=bash
# Shared parts of the real-window checks, sourced twice: by each check
# (tool check, work folder, the Xvfb session) and by the script the check
# runs inside Xvfb (the program, its main window, failing, closing).

# Absolute, so the session script finds it from its own folder too.
XVFB_COMMON="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/xvfb_common.sh"
export XVFB_COMMON

# --- In the check ---

# require_tools TOOL...: skips the check (exit 77) when a tool is missing.
require_tools() {
  local tool
  for tool in "$@"; do
    if ! command -v "$tool" >/dev/null; then
      echo "SKIP: $tool is not installed (scripts/deps.sh --test installs it)"
      exit 77
    fi
  done
}

# prepare_work_folder BINARY: sets WORK to a fresh folder, removed on exit,
# holding a copy of BINARY as "orvalin". The rule file is read beside the
# executable, so the binary is copied; the check writes translit.trs.
prepare_work_folder() {
  WORK=$(mktemp -d)
  trap 'rm -rf "$WORK"' EXIT
  cp "$1" "$WORK/orvalin"
  # The user's own rules of whoever runs the check stay out of it.
  export XDG_CONFIG_HOME="$WORK/config"
}

# start_own_server: starts Xvfb on a display that the server picks itself
# (-displayfd, so checks run at the same time by other builds never take
# the same number), open only to the check's own cookie; sets DISPLAY,
# XAUTHORITY and SERVER (its process) once it answers. SCREEN sets the
# screen (1024x768x24).
start_own_server() {
  local cookie
  cookie=$(mcookie)
  export XAUTHORITY="$WORK/Xauthority"
  # The server loads every cookie in the file, whatever display it names.
  xauth -q -f "$XAUTHORITY" add :0 . "$cookie" 2>/dev/null
  Xvfb -displayfd 3 -auth "$XAUTHORITY" -nolisten tcp -screen 0 "${SCREEN:-1024x768x24}" \
    3>"$WORK/display" >"$WORK/xvfb.log" 2>&1 &
  SERVER=$!
  for _ in $(seq 1 200); do [[ -s "$WORK/display" ]] && break; sleep 0.05; done
  if [[ ! -s "$WORK/display" ]]; then
    cat "$WORK/xvfb.log"
    kill "$SERVER" 2>/dev/null
    echo "FAIL: Xvfb did not start"
    return 1
  fi
  DISPLAY=":$(tr -d '\n' < "$WORK/display")"
  export DISPLAY
  xauth -q -f "$XAUTHORITY" add "$DISPLAY" . "$cookie"
}

# run_session SHOT: runs the session script read from standard input on a
# display of its own (start_own_server), with the work folder as $1 and
# SHOT as $2; its exit code is the session's.
run_session() {
  cat > "$WORK/inside.sh"
  local code=0
  start_own_server || return 1
  bash "$WORK/inside.sh" "$WORK" "$1" || code=$?
  kill "$SERVER" 2>/dev/null
  wait "$SERVER" 2>/dev/null
  echo "screenshot: $1"
  return "$code"
}

# --- In the session ---

# start_orvalin FOLDER: starts ./orvalin there, its output in orvalin.log;
# sets PID.
start_orvalin() {
  cd "$1" || exit 1
  ./orvalin > orvalin.log 2>&1 &
  PID=$!
}

# fail TEXT: reports, ends the program and the session. Set FAIL_SCREENSHOT
# to a file to save the screen first, FAIL_LISTS_WINDOWS=1 to print the
# titles of the program's windows.
fail() {
  echo "FAIL: $*"
  if [[ -n "${FAIL_SCREENSHOT:-}" ]]; then
    import -window root "$FAIL_SCREENSHOT" 2>/dev/null
  fi
  cat orvalin.log
  if [[ -n "${FAIL_LISTS_WINDOWS:-}" ]]; then
    local w
    for w in $(xdotool search --onlyvisible --pid "$PID"); do xdotool getwindowname "$w"; done
  fi
  kill "$PID" 2>/dev/null
  exit 1
}

# wait_for TEST TEXT: polls TEST for up to 30 s (a loaded machine draws a
# window late), fails with TEXT.
wait_for() { for _ in $(seq 1 300); do eval "$1" && return 0; sleep 0.1; done; fail "$2"; }

# holds_within SECONDS TEST: whether TEST holds within SECONDS.
holds_within() {
  for _ in $(seq 1 $(( $1 * 10 ))); do eval "$2" && return 0; sleep 0.1; done
  return 1
}

# press_for_dialog KEY TEXT: presses KEY in the main window $WID until a
# second window of the program shows (up to about 40 s), failing with TEXT.
# A key that comes while the window is busy goes nowhere, so it is pressed
# again, but only while no other window of the program is visible: a dialog
# on its way blocks the main window from the moment it is shown, so a second
# press never opens a second one.
press_for_dialog() {
  for _ in 1 2 3 4; do
    [[ $(visible_windows) -ge 2 ]] && return 0
    xdotool windowfocus --sync "$WID" 2>/dev/null
    xdotool key --clearmodifiers "$1"
    # shellcheck disable=SC2016 # holds_within evaluates it each time
    holds_within 10 '[[ $(visible_windows) -ge 2 ]]' && return 0
  done
  fail "$2"
}

# focus_dialog [NAME]: gives the focus to the dialog shown over the main
# window and sets DIALOG to its id, failing when it goes away or does not
# take the focus; NAME ("the dialog") names it in the failure.
focus_dialog() {
  local name=${1:-the dialog}
  DIALOG=$(second_window) || fail "$name went away"
  # shellcheck disable=SC2016 # holds_within evaluates it each time
  holds_within 10 '[[ $(xdotool getwindowfocus 2>/dev/null) == "$DIALOG" ]] || { xdotool windowfocus "$DIALOG" 2>/dev/null; false; }' \
    || fail "$name did not take the focus"
  sleep 0.5
}

# type_into_dialog NAME TEST: types NAME over the name in the dialog that
# has the focus and presses Enter until TEST holds (Enter may first close
# the completion list). An empty NAME takes the name offered. Enter is
# pressed again only while the dialog is still shown and has the focus, so
# that it never reaches the main window.
type_into_dialog() {
  wait_for '[[ $(visible_windows) -ge 2 ]]' "no dialog appeared"
  focus_dialog
  if [[ -n $1 ]]; then
    xdotool key --clearmodifiers ctrl+a
    xdotool type --delay 20 "$1"
  fi
  for _ in 1 2 3 4 5; do
    [[ $(xdotool getwindowfocus 2>/dev/null) == "$DIALOG" ]] || break
    xdotool key --clearmodifiers Return
    holds_within 4 "$2" && return 0
  done
  wait_for "$2" "the dialog did not take $1"
}

# window_titled PATTERN: the id of the first visible window whose title
# matches PATTERN (nothing when none); titled PATTERN: whether there is one.
window_titled() { xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n1; }
titled() { [[ -n $(window_titled "$1") ]]; }

# visible_windows: how many windows of the program are visible.
visible_windows() { xdotool search --onlyvisible --pid "$PID" 2>/dev/null | wc -l; }

# find_main_window VAR: waits up to 60 s for the window titled "Orvalin"
# and stores its id in VAR.
find_main_window() {
  local id
  id=$(timeout 60 xdotool search --sync --onlyvisible --name '^Orvalin$' | head -n1) \
    || fail "no window titled Orvalin appeared"
  [[ -n "$id" ]] || fail "no window titled Orvalin appeared"
  printf -v "$1" '%s' "$id"
}

# focus_window ID [NAME]: NAME ("the window") names it in the failure.
focus_window() {
  xdotool windowfocus --sync "$1" || fail "cannot focus ${2:-the window}"
}

# expect_clean_exit TEXT: waits for the program to end (failing with TEXT)
# and checks its exit code is 0.
expect_clean_exit() {
  # shellcheck disable=SC2016 # wait_for evaluates it each time
  wait_for '! kill -0 $PID 2>/dev/null' "$1"
  local code=0
  wait "$PID" || code=$?
  [[ $code -eq 0 ]] || fail "exit code $code"
}

# close_with_ctrl_q ID [NAME]: focuses the main window, presses Ctrl+Q and
# expects the program to end with exit code 0.
close_with_ctrl_q() {
  local name=${2:-the window}
  focus_window "$1" "$name"
  xdotool key --clearmodifiers ctrl+q
  expect_clean_exit "Ctrl+Q did not close $name"
  echo "closed by Ctrl+Q, exit code 0"
}

# The About window $ABOUT's mail link row as a picture, and whether two
# pictures are the same.
link_row() { import -window "$ABOUT" -crop 200x16+40+190 +repage "$1"; }
same() { compare -metric AE "$1" "$2" null: >/dev/null 2>&1; }
# settled_link_row FILE: the link row once two pictures in a row agree.
settled_link_row() {
  link_row "$1.before.png"
  for _ in $(seq 1 50); do
    sleep 0.2
    link_row "$1"
    same "$1.before.png" "$1" && return 0
    cp "$1" "$1.before.png"
  done
}
# plain_again FILE TEXT: polls (up to 15 s) until the link row, kept in
# FILE, looks as plain.png; fails with TEXT.
plain_again() {
  for _ in $(seq 1 50); do sleep 0.3; link_row "$1"; same plain.png "$1" && return 0; done
  fail "$2"
}

# Hovers the mail link: plain.png is its look before, hover.png once the
# look has changed (awaited up to 15 s).
hover_link() {
  xdotool mousemove --window "$ABOUT" 200 150
  settled_link_row plain.png
  xdotool mousemove --window "$ABOUT" 60 198
  for _ in $(seq 1 50); do sleep 0.3; link_row hover.png; same plain.png hover.png || break; done
  same plain.png hover.png && fail "hovering the link does not change its look"
  return 0
}

# --- A display of the check's own, with a window manager ---

# run_own_display SHOT: as run_session, with openbox managing the windows;
# the session starts once the window manager answers.
run_own_display() {
  cat > "$WORK/inside.sh"
  local wm code=0
  start_own_server || return 1
  openbox >"$WORK/openbox.log" 2>&1 &
  wm=$!
  # openbox announces itself on the root window once it manages windows
  # (awaited up to 60 s: a window shown before would go unframed); one
  # that ended first is started again.
  for _ in $(seq 1 1200); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    if ! kill -0 "$wm" 2>/dev/null; then
      openbox >>"$WORK/openbox.log" 2>&1 &
      wm=$!
    fi
    sleep 0.05
  done
  if ! xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; then
    cat "$WORK/openbox.log"
    kill "$wm" "$SERVER" 2>/dev/null
    echo "FAIL: openbox did not start"
    return 1
  fi
  bash "$WORK/inside.sh" "$WORK" "$1" || code=$?
  kill "$wm" "$SERVER" 2>/dev/null
  wait "$wm" "$SERVER" 2>/dev/null
  echo "screenshot: $1"
  return "$code"
}

# require_atspi: skips the check when Python's AT-SPI client is missing;
# sets PYTHON to the Python that has it (Debian's own).
require_atspi() {
  PYTHON=/usr/bin/python3
  if ! "$PYTHON" -c 'import pyatspi' 2>/dev/null; then
    echo "SKIP: python3-pyatspi is not installed (scripts/deps.sh --test installs it)"
    exit 77
  fi
  export PYTHON
}

# on_own_bus "$@": first in a session script, runs it again inside a D-Bus
# session of its own, which starts the accessibility bus when asked.
on_own_bus() {
  [[ -n ${OWN_SESSION_BUS:-} ]] && return 0
  OWN_SESSION_BUS=1 exec dbus-run-session -- bash "$0" "$@"
}

# switch_accessibility_on: what a screen reader does, so that programs
# started afterwards show themselves over AT-SPI.
switch_accessibility_on() {
  dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
    org.freedesktop.DBus.Properties.Set string:org.a11y.Status string:IsEnabled \
    variant:boolean:true >/dev/null || fail "cannot switch accessibility on"
}

# second_window: the visible window of the program other than $WID.
second_window() {
  local w
  for w in $(xdotool search --onlyvisible --pid "$PID" 2>/dev/null); do
    [[ "$w" != "$WID" ]] && { echo "$w"; return 0; }
  done
  return 1
}

# settled_shot ID FILE: a screenshot of window ID (or root) once two in a
# row agree, that is, once it is drawn.
settled_shot() {
  import -window "$1" "$2.before.png"
  for _ in $(seq 1 50); do
    sleep 0.2
    import -window "$1" "$2"
    same "$2.before.png" "$2" && return 0
    cp "$2" "$2.before.png"
  done
}
