#!/usr/bin/env bash
# Starts the real orvalin under Xvfb in a fresh folder with a small rule
# file, finds its window by the title, takes a screenshot, closes it with
# Ctrl+Q and checks that the program ends with exit code 0.
# Usage: xvfb_main.sh ORVALIN_BINARY SCREENSHOT_PNG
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
# The rule file is read beside the executable, so the binary is copied.
cp "$BINARY" "$WORK/orvalin"
# Windows-1251: "[Latin]", "Name=Латиница", "max=1", "а=a", "б=b".
printf '[Latin]\r\nName=\xcb\xe0\xf2\xe8\xed\xe8\xf6\xe0\r\nmax=1\r\n\xe0=a\r\n\xe1=b\r\n' > "$WORK/translit.trs"

cat > "$WORK/inside.sh" <<'INSIDE'
set -u
cd "$1"
./orvalin > orvalin.log 2>&1 &
PID=$!
fail() { echo "FAIL: $*"; cat orvalin.log; kill "$PID" 2>/dev/null; exit 1; }
WID=$(timeout 20 xdotool search --sync --onlyvisible --name '^Orvalin$' | head -n1) \
  || fail "no window titled Orvalin appeared"
[[ -n "$WID" ]] || fail "no window titled Orvalin appeared"
GEOMETRY=$(xdotool getwindowgeometry "$WID" | sed -n 's/.*Geometry: //p')
echo "window $WID, client area $GEOMETRY"
[[ "$GEOMETRY" == "442x416" ]] || fail "client area is $GEOMETRY, expected 442x416"
sleep 1 # let the first paint finish
import -window root "$2" || fail "screenshot failed"
xdotool windowfocus --sync "$WID" || fail "cannot focus the window"
xdotool key --clearmodifiers ctrl+q
for _ in $(seq 1 100); do
  kill -0 "$PID" 2>/dev/null || break
  sleep 0.1
done
kill -0 "$PID" 2>/dev/null && fail "Ctrl+Q did not close the window"
wait "$PID"
CODE=$?
[[ $CODE -eq 0 ]] || fail "exit code $CODE"
echo "closed by Ctrl+Q, exit code 0"
INSIDE

xvfb-run -a -s "-screen 0 1024x768x24" bash "$WORK/inside.sh" "$WORK" "$SHOT"
echo "screenshot: $SHOT"
