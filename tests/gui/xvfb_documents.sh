#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Documents in the real orvalin under Xvfb: open a Windows-1251 file through
# the open dialog with the keyboard, F9, save the result with Ctrl+S through
# the save dialog, and compare the saved bytes with orvalin-cli on the same
# file; then the same for a UTF-8 file, whose result is saved to
# a file of its own, in UTF-8.
# Usage: xvfb_documents.sh ORVALIN_BINARY ORVALIN_CLI RULES SCREENSHOT_PNG
set -euo pipefail
BINARY=$1
CLI=$2
RULES=$3
SHOT=$4
source "$(dirname "$0")/xvfb_common.sh"
require_tools Xvfb xauth mcookie xdotool import
prepare_work_folder "$BINARY"
cp "$RULES" "$WORK/translit.trs"
# "Привет, мир!" / "Ёлка и ёж — «щука»." / "" / "Съешь же ещё" in Windows-1251, CR LF
printf '\xCF\xF0\xE8\xE2\xE5\xF2, \xEC\xE8\xF0!\r\n\xA8\xEB\xEA\xE0 \xE8 \xB8\xE6 \x97 \xAB\xF9\xF3\xEA\xE0\xBB.\r\n\r\n\xD1\xFA\xE5\xF8\xFC \xE6\xE5 \xE5\xF9\xB8' \
  > "$WORK/letter.txt"
# UTF-8 with LF line ends and characters Windows-1251 lacks.
printf 'Жёлтый «ü»\nЧай 😀\n' > "$WORK/utf8.txt"
# The method the window selects first: the first section of the rule file.
METHOD=$("$CLI" -r "$WORK/translit.trs" -l | head -n1 | cut -f1)
echo "$METHOD" > "$WORK/method"
"$CLI" -e windows-1251 -r "$WORK/translit.trs" -m "$METHOD" "$WORK/letter.txt" > "$WORK/expected1.txt"
# The UTF-8 file's LF line ends are kept in the result.
"$CLI" -e utf-8 -r "$WORK/translit.trs" -m "$METHOD" "$WORK/utf8.txt" > "$WORK/expected2.txt"

run_session "$SHOT" <<'INSIDE'
set -u
source "$XVFB_COMMON"
SHOT=$2
FAIL_SCREENSHOT=$SHOT
FAIL_LISTS_WINDOWS=1
start_orvalin "$1"
find_main_window WID
focus_window "$WID"

press_for_dialog ctrl+o "Ctrl+O showed no open dialog"
type_into_dialog "$PWD/letter.txt" 'titled "^Orvalin: letter.txt$"'
wait_for '[[ $(visible_windows) -eq 1 ]]' "the open dialog stayed open"
focus_window "$WID"
xdotool key F9
# Keys during the run go nowhere: Ctrl+S is pressed again until it shows.
press_for_dialog ctrl+s "Ctrl+S showed no save dialog"
# A name without an extension gets .txt.
type_into_dialog "$PWD/result" '[[ -f result.txt ]]'
wait_for '[[ $(visible_windows) -eq 1 ]]' "the save dialog stayed open"
cmp result.txt expected1.txt || fail "the saved result differs from orvalin-cli's"

# UTF-8: no question (the source is unedited); a new source, so the result
# goes through the dialog again, offered the source's name with the method's.
press_for_dialog ctrl+o "the second Ctrl+O showed no open dialog"
type_into_dialog "$PWD/utf8.txt" 'titled "^Orvalin: utf8.txt$"'
wait_for '[[ $(visible_windows) -eq 1 ]]' "the open dialog stayed open"
focus_window "$WID"
xdotool key F9
settled_shot root "$SHOT"
press_for_dialog ctrl+s "the second Ctrl+S showed no save dialog"
METHOD=$(cat method)
type_into_dialog "" "[[ -f utf8.$METHOD.txt ]]"
wait_for "cmp -s utf8.$METHOD.txt expected2.txt" "the UTF-8 result differs from orvalin-cli's: $(od -c "utf8.$METHOD.txt" | head -5)"
cmp -s result.txt expected1.txt || fail "the first result's file changed"
wait_for '[[ $(visible_windows) -eq 1 ]]' "the save dialog stayed open"

focus_window "$WID"
xdotool key --clearmodifiers ctrl+q
expect_clean_exit "the program did not end after Ctrl+Q"
echo "opened Windows-1251 and UTF-8 files, F9, saved both results as orvalin-cli gives them, exit code 0"
INSIDE
