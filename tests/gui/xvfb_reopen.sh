#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Reopening in another encoding in the real orvalin under Xvfb: a KOI8-R
# file opens as KOI8-R (the caption says so), Ctrl+Shift+O and the
# encoding dialog driven from the keyboard read it again as Windows-1251,
# and F9 and Ctrl+S then give what orvalin-cli gives on that reading.
# Usage: xvfb_reopen.sh ORVALIN_BINARY ORVALIN_CLI RULES SCREENSHOT_PNG
set -euo pipefail
BINARY=$1
CLI=$2
RULES=$3
SHOT=$4
source "$(dirname "$0")/xvfb_common.sh"
require_tools Xvfb xauth mcookie xdotool import iconv
prepare_work_folder "$BINARY"
cp "$RULES" "$WORK/translit.trs"
# Enough Russian prose to be told apart as KOI8-R.
printf '%s\n' "Съешь же ещё этих мягких французских булок, да выпей чаю." \
  "Широкая электрификация южных губерний даст мощный толчок подъёму сельского хозяйства." \
  "В чащах юга жил бы цитрус? Да, но фальшивый экземпляр!" \
  "Любя, съешь щипцы, - вздохнёт мэр, - кайф жгуч." \
  "Эх, чужак, общий съём цен шляп (юфть) - вдрызг!" | iconv -f UTF-8 -t KOI8-R > "$WORK/koi.txt"
METHOD=$("$CLI" -r "$WORK/translit.trs" -l | head -n1 | cut -f1)
echo "$METHOD" > "$WORK/method"
# The same bytes read as Windows-1251, and the result of each reading.
# A Windows-1251 document keeps CR LF line ends.
"$CLI" -e windows-1251 -r "$WORK/translit.trs" -m "$METHOD" "$WORK/koi.txt" | sed 's/$/\r/' > "$WORK/as1251.txt"
"$CLI" -e koi8-r -r "$WORK/translit.trs" -m "$METHOD" "$WORK/koi.txt" > "$WORK/askoi.txt"
sed 's/\r$//' "$WORK/as1251.txt" | cmp -s - "$WORK/askoi.txt" && { echo "FAIL: the two readings give the same result"; exit 1; }

run_session "$SHOT" <<'INSIDE'
set -u
source "$XVFB_COMMON"
SHOT=$2
FAIL_SCREENSHOT=$SHOT
FAIL_LISTS_WINDOWS=1
cd "$1" || exit 1
./orvalin koi.txt > orvalin.log 2>&1 &
PID=$!
WID=$(timeout 60 xdotool search --sync --onlyvisible --name '^Orvalin: koi.txt \(KOI8-R\)$' | head -n1) \
  || fail "orvalin koi.txt showed no window titled 'Orvalin: koi.txt (KOI8-R)'"
focus_window "$WID"

# The dialog offers the current encoding; the one above it is Windows-1251.
press_for_dialog ctrl+shift+o "Ctrl+Shift+O showed no encoding dialog"
focus_dialog "the encoding dialog"
xdotool key --clearmodifiers Up
xdotool key --clearmodifiers Return
wait_for 'titled "^Orvalin: koi.txt$"' "the caption did not drop (KOI8-R) after the reopen"
wait_for '[[ $(visible_windows) -eq 1 ]]' "the encoding dialog stayed open"

focus_window "$WID"
xdotool key F9
settled_shot root "$SHOT"
press_for_dialog ctrl+s "Ctrl+S showed no save dialog"
type_into_dialog "$PWD/result" '[[ -f result.txt ]]'
wait_for 'cmp -s result.txt as1251.txt' "the result is not that of the Windows-1251 reading: $(od -c result.txt | head -3)"
wait_for '[[ $(visible_windows) -eq 1 ]]' "the save dialog stayed open"

focus_window "$WID"
xdotool key --clearmodifiers ctrl+q
expect_clean_exit "the program did not end after Ctrl+Q"
echo "KOI8-R file opened as KOI8-R, reopened as Windows-1251, its result as orvalin-cli gives it, exit code 0"
INSIDE
