#!/usr/bin/env bash
# The Reports menu of the real program in a real terminal (a private tmux
# server, 80 x 25), on a fresh season with two bets of week 2 in BETS96P.DAT:
#   - "View..." / "Bets" shows the week's rows under the headings; Enter on
#     the ungraded bet asks "Delete Bet? (Y/N)", Y deletes it in the file and
#     blanks its row; Esc closes the report;
#   - "Print..." / "Bets" prints to the --printer file: the title, the
#     headings, the graded bet, the line ends and the form feed;
#   - a printer in a directory that does not exist: "Printer Is Not Ready..."
#     (blinking); Esc gives up and the program carries on;
#   - a printer command that takes 4 s: the "Printing Bets Report..." window
#     shows the whole time, then "Report Printed ...".
# Usage: tmux_reports_test.sh LINEMAKER
set -u
prog=${1:?usage: tmux_reports_test.sh LINEMAKER}
tmux_prefix=lm-reports
. "$(dirname "$0")/../support/tmux_session.sh"

file_exists() { [ -e "$1" ]; }

start() {
  local name=$1
  shift
  local cmd="'$prog'"
  local a
  for a in "$@"; do cmd+=" '$a'"; done
  T kill-session -t lm >/dev/null 2>&1
  T new-session -d -s lm -x 80 -y 25 \
    "$cmd 2>'$work/$name.stderr'; echo \$? >'$work/$name.status'; exec sleep 300"
}

# le16 V...: the values as 16-bit little-endian words, as printf escapes.
le16() {
  local v u
  for v in "$@"; do
    u=$((v & 0xFFFF))
    printf '\\x%02x\\x%02x' $((u & 0xFF)) $((u >> 8))
  done
}

season=$work/season
if ! "$prog" init "$season" >"$work/init.out" 2>&1; then
  cat "$work/init.out"
  echo "FAIL: linemaker init"
  exit 1
fi
# week, betType, result, team1, team1Score, team2, team2Score, team1Home, line, amount, vig
#   Carolina (5, at home) -3.5 against Detroit (10), $110, won 24 to 17;
#   the over 41.5 of the same game, $100, not graded yet.
printf '%b' "$(le16 2 -1 -1 5 24 10 17 -1 -35 110 100)$(le16 2 2 0 5 0 10 0 1 415 100 100)" >"$season/BETS96P.DAT"

# ---- Viewing and deleting ----
start run --data "$season" --today 1996-09-04 --printer "$work/out.prn"
check "the greeting" 10 pane_shows "Press Any Key To Continue"
T send-keys -t lm x
check "the menu bar" 5 pane_shows "F10=Quit"
T send-keys -t lm Right Right Right
check "the Reports menu" 5 pane_shows "Print..."
T send-keys -t lm Enter
check "the report list" 5 pane_shows "YTD Bets"
T send-keys -t lm Enter
check "the bets report of the week" 5 pane_shows "Bets For Weekend Of 09/08/96"
check "the headings" 2 pane_shows "Amount  Team Bet      Spread  Other Team    U/O  Spread  W/L/T"
check "the team bet, home team in capitals, won" 2 pane_shows '$110  CAROLINA        -3.5  Detroit                      W'
check "the over bet" 2 pane_shows '$100  CAROLINA         vs.  Detroit        O    +41.5'
T send-keys -t lm Down
sleep 0.2
T send-keys -t lm Enter
check "Enter on the ungraded bet asks" 5 pane_shows "Delete Bet? (Y/N)"
T send-keys -t lm y
check "the deletion is confirmed" 5 pane_shows "Bet Deleted..."
check "the row is blank" 5 pane_lacks "+41.5"
check "the dialog closes" 5 pane_lacks "Bet Deleted..."
bet_type=$(od -An -td2 -j 24 -N 2 "$season/BETS96P.DAT" | tr -d ' ')
if [ "$bet_type" = 0 ]; then pass "the bet is deleted in BETS96P.DAT"; else fail "betType of record 2 is '$bet_type'"; fi
size=$(stat -c %s "$season/BETS96P.DAT")
if [ "$size" = 44 ]; then pass "the record keeps its place"; else fail "BETS96P.DAT is $size bytes"; fi
T send-keys -t lm Escape
check "Esc closes the report" 5 pane_lacks "Bets For Weekend Of"

# ---- Printing to a file ----
T send-keys -t lm Down
sleep 0.2
T send-keys -t lm Enter
check "the report list again" 5 pane_shows "YTD Bets"
T send-keys -t lm Enter
check "the report is printed" 5 pane_shows "Report Printed ...  Press Any Key To Continue"
T send-keys -t lm x
check "a key closes the printing window" 5 pane_lacks "Report Printed"
out=$work/out.prn
if [ -s "$out" ] && [ "$(tail -c 1 "$out" | od -An -tx1 | tr -d ' ')" = 0c ]; then
  pass "the printout ends with a form feed"
else
  fail "the printout's end: $(tail -c 8 "$out" 2>/dev/null | od -An -c)"
fi
if grep -qF '        $110  CAROLINA        -3.5  Detroit                      W' "$out" &&
  grep -qF "$(printf '%30sLinemaker\r' '')" "$out" && ! grep -qF '+41.5' "$out"; then
  pass "the printout holds the title and the bet left"
else
  fail "the printout:"
  cat -A "$out"
fi
# Last line used 6 (one row): 8 line ends, each a carriage return and line feed.
crlf=$(grep -c $'\r$' "$out")
if [ "$crlf" = 8 ]; then pass "8 line ends"; else fail "$crlf line ends"; fi
T send-keys -t lm F10
check "F10" 5 pane_shows "Exit Program? (Y/N)"
T send-keys -t lm y
check "the program ends" 10 file_exists "$work/run.status"
status=$(cat "$work/run.status" 2>/dev/null)
if [ "$status" = 0 ]; then pass "exit status 0"; else fail "exit status '$status'"; cat "$work/run.stderr"; fi

# ---- A printer that is not there ----
start missing --data "$season" --today 1996-09-04 --printer "$work/no-such-directory/LPT1.PRN"
check "the greeting" 10 pane_shows "Press Any Key To Continue"
T send-keys -t lm x
sleep 0.2
T send-keys -t lm Right Right Right Down
sleep 0.2
T send-keys -t lm Enter
check "the report list" 5 pane_shows "YTD Bets"
T send-keys -t lm Enter
check "the printer is not ready" 5 pane_shows "Printer Is Not Ready..."
if T capture-pane -p -e -t lm | grep "Printer Is Not Ready" | grep -qE $'(\e\\[|;)5(;|m)'; then
  pass "the message blinks"
else
  fail "the message does not blink: $(T capture-pane -p -e -t lm | grep 'Printer Is Not Ready' | od -c | head -5)"
fi
T send-keys -t lm Escape
check "Esc gives up" 5 pane_lacks "Printer Is Not Ready..."
if pane_shows "Report Printed"; then fail "a report that was not printed shows as printed"; else pass "nothing shows as printed"; fi
if [ -e "$work/missing.status" ]; then fail "the program ended"; else pass "the program carries on"; fi
T send-keys -t lm F10
check "F10" 5 pane_shows "Exit Program? (Y/N)"
T send-keys -t lm y
check "the program ends" 10 file_exists "$work/missing.status"

# ---- A slow printer command ----
# The command takes 4 s before it reads the report: all that time the
# printing window is on the terminal, at rows 13..15, columns 16..64, with
# its text at row 14, column 18.
start slow --data "$season" --today 1996-09-04 --printer "|sleep 4; cat >'$work/slow.prn'"
check "the greeting" 10 pane_shows "Press Any Key To Continue"
T send-keys -t lm x
sleep 0.2
T send-keys -t lm Right Right Right Down
sleep 0.2
T send-keys -t lm Enter
check "the report list" 5 pane_shows "YTD Bets"
T send-keys -t lm Enter
# (Substrings count characters: the shading is three bytes a character.)
printing_window() {
  local rows
  mapfile -t rows < <(pane_text)
  [ "${rows[13]:17:23}" = "Printing Bets Report..." ] && [ "${rows[12]:15:1}" = "╔" ] && [ "${rows[14]:63:1}" = "╝" ]
}
check "the printing window while the printer takes its time" 2 printing_window
if [ -e "$work/slow.prn" ]; then fail "the printer command had already finished"; else pass "the printer is still busy"; fi
sleep 1
if printing_window; then pass "the window stays"; else fail "the window went away"; fi
check "the report is printed" 10 pane_shows "Report Printed ...  Press Any Key To Continue"
if [ "$(tail -c 1 "$work/slow.prn" 2>/dev/null | od -An -tx1 | tr -d ' ')" = 0c ]; then
  pass "the slow printer got the whole report"
else
  fail "the slow printer's output: $(od -c "$work/slow.prn" 2>&1 | tail -3)"
fi
T send-keys -t lm x
check "a key closes the printing window" 5 pane_lacks "Report Printed"
T send-keys -t lm F10
check "F10" 5 pane_shows "Exit Program? (Y/N)"
T send-keys -t lm y
check "the program ends" 10 file_exists "$work/slow.status"

if [ "$failures" -gt 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "all checks passed"
