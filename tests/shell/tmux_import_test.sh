#!/usr/bin/env bash
# "Import Data..." in a real terminal (a private tmux server, 80 x 25) on
# the real 1996 season imported from the sample data with results through
# week 7:
#   - week 8 cut from data/games-1995-1996.csv under its header (as grep
#     cuts it) into IMPORT.CSV in the season directory;
#   - Data > "Import Data...": the framed window with IMPORT.CSV in its
#     field and the cursor after it; F1 gives help topic 150;
#   - Enter imports: the summary in the window, a key closes it;
#   - the week's results and lines in SCHED96P.DAT, a pick per game with a
#     play in PICKS96P.DAT, IMPORT.CSV kept (Delete Import File is off);
#   - the same window again with a file that is not there: the fault with
#     nothing written; Esc, F10 and Y.
# Usage: tmux_import_test.sh LINEMAKER SAMPLE_DATA_DIR
set -u
prog=${1:?usage: tmux_import_test.sh LINEMAKER SAMPLE_DATA_DIR}
data=${2:?usage: tmux_import_test.sh LINEMAKER SAMPLE_DATA_DIR}
tmux_prefix=lm-import
. "$(dirname "$0")/../support/tmux_session.sh"

file_exists() { [ -e "$1" ]; }
cursor_at() { [ "$(T display-message -p -t lm '#{cursor_y},#{cursor_x}')" = "$1" ]; }

season=$work/season
if ! "$prog" import "$data/games-1995-1996.csv" --teams "$data/teams-1996.csv" --into "$season" \
  --results-through 7 >"$work/import.out" 2>&1; then
  cat "$work/import.out"
  echo "FAIL: linemaker import"
  exit 1
fi
{
  head -1 "$data/games-1995-1996.csv"
  grep '^1996,8,' "$data/games-1995-1996.csv"
} >"$season/IMPORT.CSV"
cp "$season/SCHED96P.DAT" "$work/sched.before"

T new-session -d -s lm -x 80 -y 25 \
  "'$prog' --data '$season' --week 8 2>'$work/run.stderr'; echo \$? >'$work/run.status'; exec sleep 300"
check "the greeting" 10 pane_shows "Press Any Key To Continue"
T send-keys -t lm x
check "the menu bar" 5 row_shows 1 "F1=Help  Data  Analysis"
T send-keys -t lm M-d
check "the Data menu" 5 pane_shows "Import Data..."
T send-keys -t lm End Enter
check "the window asks for the file" 5 row_shows 8 "The File Of Games"
check "IMPORT.CSV in the field" 2 row_shows 9 "[IMPORT.CSV"
check "the cursor after the name" 2 cursor_at "8,21"
check "Enter imports, Esc closes" 2 pane_shows "Enter Imports The File, Esc Closes"
T send-keys -t lm F1
check "F1: help topic 150" 5 pane_shows "Import Data..."
check "the help's text" 2 pane_shows "IMPORT.CSV"
T send-keys -t lm Escape
check "back in the window" 5 row_shows 9 "[IMPORT.CSV"
T send-keys -t lm Enter
check "the summary" 10 pane_shows "IMPORT.CSV Imported:"
check "13 results" 2 pane_shows "13 games with results stored"
check "13 lines" 2 pane_shows "13 lines stored"
check "the key to close" 2 pane_shows "< Press Any Key >"
echo "the window as shown:"
pane_text | sed -n 6,19p | sed 's/^/    | /'
T send-keys -t lm x
check "the window closed" 5 pane_lacks "IMPORT.CSV Imported:"

if cmp -s "$season/SCHED96P.DAT" "$work/sched.before"; then fail "SCHED96P.DAT unchanged"; else pass "SCHED96P.DAT written"; fi
# Week 8 of Seattle (27) at Kansas City (15): the closing line -9 in both
# copies, and the results 7 to 34 (fields: week, visitor, points, rushing,
# passing, turnovers, home, points, rushing, passing, turnovers, spread).
games=$(od -An -td2 -w24 -v "$season/SCHED96P.DAT" | tr -s ' ' | grep -c '^ 8 27 .* 15 .* -90$')
if [ "$games" = 2 ]; then pass "both copies of Seattle at Kansas City"; else fail "copies found: $games"; fi
picks=$(($(stat -c %s "$season/PICKS96P.DAT") / 20))
if [ "$picks" -ge 1 ] && [ "$picks" -le 13 ]; then pass "$picks picks in PICKS96P.DAT"; else fail "$picks picks"; fi
if [ -e "$season/IMPORT.CSV" ]; then pass "IMPORT.CSV kept"; else fail "IMPORT.CSV deleted"; fi

# A file that is not there: the fault, two tones, nothing written.
cp "$season/SCHED96P.DAT" "$work/sched.after"
T send-keys -t lm Enter
check "the window again" 5 row_shows 9 "[IMPORT.CSV"
T send-keys -t lm BSpace BSpace BSpace X Enter
check "the fault" 5 pane_shows "Not Imported, Nothing Was Written:"
check "the reason" 2 pane_shows "Cannot read IMPORT.X: No such file or directory"
T send-keys -t lm x
check "closed again" 5 pane_lacks "Not Imported"
if cmp -s "$season/SCHED96P.DAT" "$work/sched.after"; then pass "nothing written"; else fail "SCHED96P.DAT changed"; fi

T send-keys -t lm F10
check "the exit question" 5 pane_shows "Exit Program? (Y/N)"
T send-keys -t lm y
check "the program ends" 10 file_exists "$work/run.status"
status=$(cat "$work/run.status" 2>/dev/null)
if [ "$status" = 0 ]; then pass "exit status 0"; else fail "exit status '$status'"; cat "$work/run.stderr"; fi

if [ "$failures" -gt 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "all checks passed"
