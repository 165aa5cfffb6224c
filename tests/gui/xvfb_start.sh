#!/usr/bin/env bash
# Start in the real orvalin under Xvfb, end to end: type a text, F9, save
# the result with Ctrl+S through the save dialog, then Ctrl+Q answered Yes
# saves the edited source through the dialog and the program ends with 0.
# Usage: xvfb_start.sh ORVALIN_BINARY SCREENSHOT_PNG
set -euo pipefail
BINARY=$1
SHOT=$2
SKIP=77

for tool in xvfb-run xdotool import; do
  if ! command -v "$tool" >/dev/null; then
    echo "SKIP: $tool is not installed (scripts/deps.sh --test installs it)"
    exit $SKIP
  fi
done

WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
cp "$BINARY" "$WORK/orvalin"
printf '[Plain]\r\nName=Plain\r\nmax=2\r\nab=X\r\nc=Y\r\n' > "$WORK/translit.trs"

cat > "$WORK/inside.sh" <<'INSIDE'
set -u
cd "$1"
./orvalin > orvalin.log 2>&1 &
PID=$!
fail() { echo "FAIL: $*"; import -window root "$2" 2>/dev/null; cat orvalin.log; kill "$PID" 2>/dev/null; exit 1; }
# wait_for TEST TEXT: polls TEST for up to 10 s.
wait_for() { for _ in $(seq 1 100); do eval "$1" && return 0; sleep 0.1; done; fail "$2"; }
# windows: how many windows of the program are visible.
windows() { xdotool search --onlyvisible --pid "$PID" 2>/dev/null | wc -l; }
WID=$(timeout 20 xdotool search --sync --onlyvisible --name '^Orvalin$' | head -n1) \
  || fail "no window titled Orvalin appeared"
xdotool windowfocus --sync "$WID" || fail "cannot focus the window"
sleep 0.5
# The focus starts in the source box.
xdotool type --delay 20 'abc abc'
xdotool key F9
sleep 0.5
import -window root "$2" || fail "screenshot failed"
# The result has no file yet: Ctrl+S asks for one.
xdotool key ctrl+s
wait_for '[[ $(windows) -ge 2 ]]' "Ctrl+S showed no save dialog"
sleep 0.5
xdotool type --delay 20 "$PWD/result.txt"
xdotool key Return
wait_for '[[ -f result.txt ]]' "Ctrl+S did not save the result"
[[ "$(cat result.txt)" == "XY XY" ]] || fail "result.txt holds '$(cat result.txt)', expected 'XY XY'"
# The source was edited: closing asks, Yes saves it through the dialog.
xdotool windowfocus --sync "$WID"
wait_for '[[ $(windows) -eq 1 ]]' "the save dialog stayed open"
xdotool key ctrl+q
wait_for '[[ $(windows) -ge 2 ]]' "Ctrl+Q did not ask about the edited source"
sleep 0.5
xdotool key Return
wait_for '[[ $(windows) -ge 2 ]] && ! xdotool search --onlyvisible --name "Сохранить изменения" >/dev/null' "no save dialog after Yes"
sleep 0.5
xdotool type --delay 20 "$PWD/source.txt"
xdotool key Return
wait_for '! kill -0 $PID 2>/dev/null' "the program did not end after Ctrl+Q"
wait "$PID"
CODE=$?
[[ $CODE -eq 0 ]] || fail "exit code $CODE"
[[ "$(cat source.txt 2>/dev/null)" == "abc abc" ]] || fail "source.txt holds '$(cat source.txt 2>/dev/null)'"
echo "typed, F9, saved XY XY, closed with the source saved, exit code 0"
INSIDE

xvfb-run -a -s "-screen 0 1024x768x24" bash "$WORK/inside.sh" "$WORK" "$SHOT"
echo "screenshot: $SHOT"
