#!/usr/bin/env bash
# Weekly data entry in a real terminal (a private tmux server, 80 x 25) on a
# real season imported with results through week 4:
#   - Data Entry..., Arizona, its week list opening on week 5, the entry
#     window with the clock ticking at row 24, column 70;
#   - idle in the entry screen for 10 s: the CPU the program used and the
#     bytes the terminal received (only the clock's changed cells);
#   - the eight figures typed, Y, the window and the clock gone, the record
#     written into Arizona's copy of the game.
# Usage: tmux_data_entry_test.sh LINEMAKER SAMPLE_DATA_DIR
set -u
prog=${1:?usage: tmux_data_entry_test.sh LINEMAKER SAMPLE_DATA_DIR}
data=${2:?usage: tmux_data_entry_test.sh LINEMAKER SAMPLE_DATA_DIR}
tmux_prefix=lm-data-entry
. "$(dirname "$0")/../support/tmux_session.sh"

row_text() { pane_text | sed -n "$1p"; }
clock_text() { row_text 24 | cut -c70-80; }
clock_shows_time() { clock_text | grep -qE '^(0[1-9]|1[0-2]):[0-5][0-9]:[0-5][0-9] [ap]m$'; }
clock_blank() { [ -z "$(clock_text | tr -d ' ')" ]; }

season=$work/season
if ! "$prog" import "$data/games-1995-1996.csv" --teams "$data/teams-1996.csv" --into "$season" \
  --results-through 4 >"$work/import.out" 2>&1; then
  cat "$work/import.out"
  echo "FAIL: linemaker import"
  exit 1
fi

T new-session -d -s lm -x 80 -y 25 \
  "'$prog' --data '$season' --today 1996-09-30 2>'$work/stderr'; echo \$? >'$work/status'; exec sleep 300"
check "the greeting" 10 pane_shows "Press Any Key To Continue"
T send-keys -t lm x
check "the menu bar" 5 pane_shows "F10=Quit"
T send-keys -t lm M-d
check "the Data menu" 5 pane_shows "Missing Data..."
T send-keys -t lm Enter
check "the team list" 5 pane_shows "Arizona"
T send-keys -t lm Enter
check "the week list" 5 pane_shows "17"
T send-keys -t lm Enter
check "the entry window for week 5" 5 pane_shows "Week # 5  Data For:  Arizona"
check "the first prompt" 2 pane_shows "Yards Rushing Offense [0] ?"
check "the clock at row 24, column 70" 3 clock_shows_time
first=$(clock_text)
sleep 2.2
second=$(clock_text)
if [ "$first" != "$second" ] && clock_shows_time; then
  pass "the clock ticks ($first, then $second)"
else
  fail "the clock stood at '$first' / '$second'"
fi

# ---- Idle with the clock shown ----
pid=$(T display-message -p -t lm '#{pane_pid}')
prog_pid=$(pgrep -P "$pid" -x linemaker | head -1)
[ -n "$prog_pid" ] || prog_pid=$pid
T pipe-pane -t lm -o "cat >> '$work/idle.bytes'"
sleep 0.5
: >"$work/idle.bytes"
hz=$(getconf CLK_TCK)
t0=$(awk '{print $14 + $15}' "/proc/$prog_pid/stat")
s0=$(date +%s.%N)
sleep 10
t1=$(awk '{print $14 + $15}' "/proc/$prog_pid/stat")
s1=$(date +%s.%N)
bytes=$(wc -c <"$work/idle.bytes")
T pipe-pane -t lm
cpu=$(awk -v a="$t0" -v b="$t1" -v hz="$hz" -v s0="$s0" -v s1="$s1" 'BEGIN { printf "%.3f", 100 * (b - a) / hz / (s1 - s0) }')
rate=$(awk -v n="$bytes" -v s0="$s0" -v s1="$s1" 'BEGIN { printf "%.1f", n / (s1 - s0) }')
echo "idle in the entry screen: cpu_percent $cpu, terminal_bytes_per_second $rate ($bytes bytes)"
if awk -v c="$cpu" 'BEGIN { exit !(c < 1.0) }'; then pass "idle CPU $cpu %"; else fail "idle CPU $cpu %"; fi
if awk -v r="$rate" 'BEGIN { exit !(r > 0 && r < 100) }'; then
  pass "only the clock's cells reach the terminal ($rate bytes/s)"
else
  fail "$rate bytes/s reached the terminal while idle"
fi

# ---- The figures, saved ----
for v in 120 230 90 180 24 17 1 3; do
  T send-keys -t lm "$v" Enter
  sleep 0.1
done
check "the confirmation" 5 pane_shows "Data Correct? (Y/N)"
T send-keys -t lm y
check "the entry window closes" 5 pane_lacks "Data For:"
check "the clock's cells are blanked" 3 clock_blank
sleep 1.2
if clock_blank; then pass "the clock stays off"; else fail "the clock runs on: $(clock_text)"; fi
# Arizona (team 1) slot 4 is record 16 - 3 + 4 = 17: bytes 384..407.
record=$(od -An -td2 -j 384 -N 24 "$season/SCHED96P.DAT" | tr -s ' \n' ' ' | sed 's/^ //; s/ $//')
case "$record" in
  "5 28 17 90 180 3 1 24 120 230 1 "*) pass "Arizona's copy holds the figures: $record" ;;
  *) fail "Arizona's copy: $record" ;;
esac

T send-keys -t lm F10
check "F10 asks the exit question" 5 pane_shows "Exit Program? (Y/N)"
T send-keys -t lm y
check "the program ends" 10 test -e "$work/status"
status=$(cat "$work/status" 2>/dev/null)
if [ "$status" = 0 ]; then pass "exit status 0"; else fail "exit status '$status': $(cat "$work/stderr")"; fi

if [ "$failures" -gt 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "all checks passed"
