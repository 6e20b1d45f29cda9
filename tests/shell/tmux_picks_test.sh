#!/usr/bin/env bash
# "Picks..." in a real terminal (a private tmux server, 80 x 25) on the real
# 1996 season imported from the sample data with results through week 4:
#   - the week's list of games, the game window, the spread, the totals
#     line and the vig typed in, the ratings table, the play line and the
#     totals line on the screen;
#   - a bet placed and found in BETS96P.DAT, the pick in PICKS96P.DAT;
#   - the list again with the game's new spread, Esc, F10 and Y;
#   - the bytes sent to the terminal for the game window's first draw and
#     for one move in the list are printed (not checked).
# Usage: tmux_picks_test.sh LINEMAKER SAMPLE_DATA_DIR
set -u
prog=${1:?usage: tmux_picks_test.sh LINEMAKER SAMPLE_DATA_DIR}
data=${2:?usage: tmux_picks_test.sh LINEMAKER SAMPLE_DATA_DIR}
tmux_prefix=lm-picks
. "$(dirname "$0")/../support/tmux_session.sh"

# Row N with one byte per screen cell (the frame and shadow characters made
# plain), from column C on.
row_from() { pane_text | sed -n "$1p" | sed 's/[║░]/|/g' | cut -c"$2"-; }
file_exists() { [ -e "$1" ]; }
bytes_out() { stat -c %s "$work/out.bytes" 2>/dev/null || echo 0; }
settled() {  # no output for a moment
  local a b
  a=$(bytes_out)
  sleep 0.3
  b=$(bytes_out)
  [ "$a" = "$b" ]
}

season=$work/season
if ! "$prog" import "$data/games-1995-1996.csv" --teams "$data/teams-1996.csv" --into "$season" \
  --results-through 4 >"$work/import.out" 2>&1; then
  cat "$work/import.out"
  echo "FAIL: linemaker import"
  exit 1
fi

T new-session -d -s lm -x 80 -y 25 \
  "'$prog' --data '$season' --today 1996-09-24 2>'$work/run.stderr'; echo \$? >'$work/run.status'; exec sleep 300"
T pipe-pane -o -t lm "cat >>'$work/out.bytes'"
check "the greeting" 10 pane_shows "Press Any Key To Continue"
T send-keys -t lm x
check "the menu bar" 5 row_shows 1 "F1=Help  Data  Analysis"
T send-keys -t lm M-a
check "the Analysis menu" 5 pane_shows "Picks..."
T send-keys -t lm Enter
check "the week's games, visitor vs. HOME" 5 row_shows 4 "Atlanta       vs. SAN FRANCISCO   NL"
check "thirteen games listed" 2 row_shows 16 "St. Louis     vs. ARIZONA         NL"

wait_for 2 settled
before=$(bytes_out)
T send-keys -t lm Down
check "Down moves the highlight" 2 settled
echo "bytes for one move in the list: $(($(bytes_out) - before))"
T send-keys -t lm Up
wait_for 2 settled

before=$(bytes_out)
T send-keys -t lm Enter
check "the game window" 5 row_shows 7 "Gm Date:  09/29/96                    Week #:  5"
check "the spread is asked" 2 row_shows 23 "Enter The Spread For SAN FRANCISCO:"
wait_for 2 settled
echo "bytes for the game window's first draw: $(($(bytes_out) - before))"

T send-keys -t lm - 3 . Enter
check "the totals line is asked" 5 row_shows 23 "Enter The Under/Over (Totals) Line:"
T send-keys -t lm 4 1 . Enter
check "the vig is asked" 5 row_shows 23 "Enter Vigorish:"
T send-keys -t lm 1 0 Enter
check "the confirmation" 5 row_shows 23 "Information Correct?  (Y/N)"
check "the spread" 2 row_shows 8 "Spread:  SAN FRANCISCO  -3.5"
check "the vig" 2 row_shows 8 "Vig:  10%  (Manual Vig)"
T send-keys -t lm y
check "the ratings table" 5 row_shows 13 "Team           Pts/Yd     Sum/Avg       #GMS       Net TO"
check "the visitor's row" 2 row_shows 15 "Atlanta"
check "the home team's row in capitals" 2 row_shows 16 "SAN FRANCISCO"
check "the play line" 2 row_shows 18 "Play:  "
row_from 18 11 | grep -qE '^.{39}PSR: [?]{3}' && pass "PSR: in its column" || fail "PSR: in its column"
check "the totals line" 2 row_shows 20 "U/O:"
row_from 20 11 | grep -qE '^.{39}HFA:  3' && pass "HFA: in its column" || fail "HFA: in its column"
check "the bet question" 2 row_shows 23 "Place A Bet?  (Y/N)"
if row_shows 18 "Play:  None"; then play=none; elif row_shows 18 "Play:  SAN FRANCISCO"; then play=home; else play=visitor; fi
echo "the game window as shown:"
pane_text | sed -n 4,24p | sed 's/^/    | /'

T send-keys -t lm y
check "the bet type" 5 row_shows 23 "Enter Bet Type:  1=Team  2=Under  3=Over"
T send-keys -t lm 2
check "the amount" 5 row_shows 23 "Enter Amount Bet On Under  41.5:  \$"
T send-keys -t lm 1 1 0 Enter
check "the summary" 5 row_shows 10 "\$ 110   Under  41.5"
T send-keys -t lm y
check "BTW kept current" 5 row_shows 9 "BTW:  \$ 110"
check "another bet" 2 row_shows 23 "Another Bet?  (Y/N)"
T send-keys -t lm n
check "the list with the new spread" 5 row_shows 4 "Atlanta       vs. SAN FRANCISCO   -3.5"

size=$(stat -c %s "$season/BETS96P.DAT" 2>/dev/null || echo none)
if [ "$size" = 22 ]; then pass "one bet in BETS96P.DAT"; else fail "BETS96P.DAT size $size"; fi
bet=$(od -An -td2 -w22 "$season/BETS96P.DAT" | tr -s ' ')
if [ "$bet" = " 5 1 0 26 0 2 0 1 415 110 100" ]; then pass "the bet's fields"; else fail "the bet:$bet"; fi
# The pick: week, side, picked team, other team, line, then 0 (San Francisco
# is team 26, Atlanta team 2).
pick=$(od -An -td2 -w20 "$season/PICKS96P.DAT" | tr -s ' ' | cut -d' ' -f1-7)
case $play in
  none) want="" ;;
  home) want=" 5 -1 26 2 -35 0" ;;
  visitor) want=" 5 0 2 26 35 0" ;;
esac
if [ "$pick" = "$want" ]; then pass "the pick in PICKS96P.DAT ($play)"; else fail "the pick:$pick (play $play)"; fi

T send-keys -t lm Escape
check "Esc leaves Picks" 5 pane_lacks "vs. SAN FRANCISCO"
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
