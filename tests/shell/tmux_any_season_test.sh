#!/usr/bin/env bash
# Seasons of other shapes in a real terminal (a private tmux server, 80 x 25),
# on the real seasons imported from the sample data:
#   - 2023 through week 8, in week 9: the status line's year, Kansas City's
#     17-game schedule (17 rows from the row under the heading, the window's
#     last row the 17th game), the American West's turnovers (the eight
#     divisions listed, four teams), and Picks with the week's 14 games;
#   - 2023 in week 19: Picks lists the six wild-card games by their captions;
#   - 2022 (a game cancelled): Buffalo's schedule has 16 games and an empty row.
# Usage: tmux_any_season_test.sh LINEMAKER SAMPLE_DATA_DIR
set -u
prog=${1:?usage: tmux_any_season_test.sh LINEMAKER SAMPLE_DATA_DIR}
data=${2:?usage: tmux_any_season_test.sh LINEMAKER SAMPLE_DATA_DIR}
tmux_prefix=lm-any
. "$(dirname "$0")/../support/tmux_session.sh"

games=$data/games-2002-2023.csv
teams=$data/teams-2002-2023.csv
import() {  # DIR ARGS...: a season imported, or the test ends
  local dir=$1
  shift
  if ! "$prog" import "$games" --teams "$teams" --into "$dir" "$@" >"$work/import.out" 2>&1; then
    cat "$work/import.out"
    echo "FAIL: linemaker import $*"
    exit 1
  fi
}
import "$work/s2023" --results-through 8
import "$work/s2022" --season 2022 --results-through 18

# start DIR WEEK: the program in a new session lm, past its greeting.
start() {
  T kill-session -t lm >/dev/null 2>&1
  rm -f "$work/run.status"
  T new-session -d -s lm -x 80 -y 25 \
    "'$prog' --data '$1' --week $2 2>'$work/run.stderr'; echo \$? >'$work/run.status'; exec sleep 300"
  check "the greeting ($1, week $2)" 10 pane_shows "Press Any Key To Continue"
  T send-keys -t lm x
  check "the menu bar" 5 row_shows 1 "F1=Help  Data  Analysis"
}
file_exists() { [ -e "$1" ]; }
quit() {
  T send-keys -t lm F10
  check "the exit question" 5 pane_shows "Exit Program? (Y/N)"
  T send-keys -t lm y
  check "the program ends" 10 file_exists "$work/run.status"
  [ "$(cat "$work/run.status" 2>/dev/null)" = 0 ] && pass "exit status 0" || fail "exit status"
}
# team_schedule N: Data, Team Schedules..., this season, the Nth team of the list.
team_schedule() {
  T send-keys -t lm M-d
  check "the Data menu" 5 pane_shows "Team Schedules..."
  T send-keys -t lm Home Down Down Enter
  check "the seasons" 5 pane_shows " Schedules ║"
  T send-keys -t lm Enter
  check "the team list" 5 pane_shows "Arizona"
  local i
  for ((i = 1; i < $1; i++)); do T send-keys -t lm Down; done
  T send-keys -t lm Enter
}

start "$work/s2023" 9
check "the status line names the season" 2 row_shows 25 "2023 Season"
team_schedule 16
check "Kansas City's 2023 schedule" 5 row_shows 3 "2023 Schedule For Kansas City"
check "the heading" 2 row_shows 6 "Date    Opponent      PF   PA   Spread   ATS"
check "week 1 right under the heading" 2 row_shows 7 "09/10  Detroit         20   21      -4      L"
check "week 9, no result or line yet" 2 row_shows 15 "11/05  Miami            0    0      NL"
check "the 17th game on the window's last row" 2 row_shows 23 "01/07  L.A. CHARGERS    0    0      NL"
check "the frame below it" 2 row_shows 24 "╚═══"
echo "Kansas City's schedule as shown:"
pane_text | sed -n 3,24p | sed 's/^/    | /'
T send-keys -t lm Escape Escape Escape
check "back to the menu bar" 5 pane_lacks "Schedule For"

T send-keys -t lm M-d
check "the Data menu again" 5 pane_shows "Turnovers..."
T send-keys -t lm Home Down Down Down Enter
check "the eight divisions" 5 pane_shows "National West"
check "American South listed" 2 pane_shows "American South"
T send-keys -t lm Down Down Down Enter
check "the American West table" 5 pane_shows "American West Conference"
for row in "Denver          12  12     0    8     1.5      1.5" "Kansas City     16  12    -4    8     2.0      1.5" \
  "L.A. Chargers    6  12    +6    7     0.9      1.7" "Las Vegas       16   8    -8    8     2.0      1.0"; do
  check "turnovers: ${row%% *}" 2 pane_shows "$row"
done
rows=$(pane_text | grep -cE '║  [A-Z][A-Za-z. ]{13} +[0-9]+ +[0-9]+ ')
[ "$rows" = 4 ] && pass "four teams in the division" || fail "$rows team rows in the division"
echo "the American West turnovers as shown:"
pane_text | sed -n 8,18p | sed 's/^/    | /'
T send-keys -t lm Escape Escape Escape
check "the turnovers closed" 5 pane_lacks "American West Conference"

T send-keys -t lm M-a
check "the Analysis menu" 5 pane_shows "Picks..."
T send-keys -t lm Enter
check "week 9's first game" 5 row_shows 4 "Arizona       vs. CLEVELAND       NL"
check "week 9's 14th game" 2 row_shows 17 "Washington    vs. NEW ENGLAND     NL"
echo "Picks in week 9 of 2023 as shown:"
pane_text | sed -n 3,18p | sed 's/^/    | /'
T send-keys -t lm Escape
quit

start "$work/s2023" 19
T send-keys -t lm M-a
check "the Analysis menu" 5 pane_shows "Picks..."
T send-keys -t lm Enter
row=4
for caption in "American Wild Card 1" "American Wild Card 2" "American Wild Card 3" "National Wild Card 1" \
  "National Wild Card 2" "National Wild Card 3"; do
  check "row $row: $caption" 5 row_shows $row "║ $caption "
  row=$((row + 1))
done
check "six games, then the frame" 2 row_shows 10 "╚═══"
echo "the wild-card week as shown:"
pane_text | sed -n 3,10p | sed 's/^/    | /'
T send-keys -t lm Escape
quit

start "$work/s2022" 18
check "the status line names 2022" 2 row_shows 25 "2022 Season"
team_schedule 4
check "Buffalo's 2022 schedule" 5 row_shows 3 "2022 Schedule For Buffalo"
check "its 16th game" 2 row_shows 22 "01/08  New England     35   23      -8    W"
row_blank() { pane_text | sed -n 23p | grep -qE '║ +║'; }
check "no 17th game" 2 row_blank
T send-keys -t lm Escape Escape Escape
check "back to the menu bar" 5 pane_lacks "Schedule For"
quit

if [ "$failures" -gt 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "all checks passed"
