#!/usr/bin/env bash
# The program in a real xterm, in its default configuration (Alt+key as the
# key plus 128, a UTF-8 locale), on a virtual X server (Xvfb), its keys sent
# as X events (xdotool, XTEST) and its screen read with xterm's own print
# screen (bound to F12, which the program does not use) into a file:
#   - Alt+A opens the Analysis menu, Enter "Picks...", the week's games;
#   - one game: the spread, the totals line and the vig typed in, the ratings
#     and a bet of $110 on the under, found in BETS96P.DAT;
#   - F10 and Y end the program with status 0;
#   - the terminal's Alt given back as it was (C3 A1 for Alt+A) after that
#     end and after a second run ended by SIGTERM;
#   - a third run under TERM=vt220, whose description says nothing of the
#     Meta key: Alt+A, sent as C3 A1, opens the Analysis menu all the same;
#   - a window larger than 80 x 25: what lies beyond the program's screen is
#     black (a pixel of a screenshot, xwd), the screen still at the top left.
# With LM_XTERM_SHOTS=DIR the screenshots are kept there as PNG. Skipped
# (77) without Xvfb, xterm, xdotool, xwd or netpbm, which scripts/prereqs.sh
# installs as root.
# Usage: xterm_picks_test.sh LINEMAKER SAMPLE_DATA_DIR
set -u
prog=${1:?usage: xterm_picks_test.sh LINEMAKER SAMPLE_DATA_DIR}
data=${2:?usage: xterm_picks_test.sh LINEMAKER SAMPLE_DATA_DIR}
export LC_ALL=C.UTF-8
unset XTERM_LOCALE XAPPLRESDIR XENVIRONMENT

for tool in Xvfb xterm xdotool xwd xwdtopnm; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "SKIP: $tool is not installed (Debian packages xvfb, xterm, xdotool, x11-apps, netpbm; scripts/prereqs.sh installs them as root)"
    exit 77
  fi
done

work=$(mktemp -d)
failures=0
xvfb_pid=""
xterm_pid=""
watchdog_pid=""
cleanup() {
  [ -n "$watchdog_pid" ] && kill "$watchdog_pid" 2>/dev/null
  [ -n "$xterm_pid" ] && kill "$xterm_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  [ -n "$xterm_pid" ] && wait "$xterm_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && wait "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 2' INT TERM HUP

fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}
pass() { echo "ok: $*"; }
# wait_for SECONDS COMMAND...: polls every 100 ms until COMMAND succeeds.
wait_for() {
  local limit=$(($1 * 10)) i
  shift
  for ((i = 0; i < limit; i++)); do
    "$@" && return 0
    sleep 0.1
  done
  return 1
}
file_has() { [ -s "$1" ]; }

# ---- The X server and the terminal ----
# Xvfb picks a free display itself and writes its number to fd 3.
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
if ! wait_for 10 file_has "$work/display"; then
  echo "FAIL: Xvfb did not start"
  cat "$work/xvfb.log"
  exit 1
fi
export DISPLAY=":$(head -1 "$work/display")"

season=$work/season
if ! "$prog" import "$data/games-1995-1996.csv" --teams "$data/teams-1996.csv" --into "$season" \
  --results-through 4 >"$work/import.out" 2>&1; then
  cat "$work/import.out"
  echo "FAIL: linemaker import"
  exit 1
fi

# Three runs, each followed by the bytes of the next key typed at the
# terminal; the third under another description.
cat >"$work/run.sh" <<EOF
#!/bin/sh
for run in 1 2 3; do
  [ \$run = 3 ] && export TERM=vt220
  sh -c 'echo \$\$ >"$work/run\$1.pid"; exec "$prog" --data "$season" --today 1996-09-24 2>>"$work/run.stderr"' sh \$run
  echo \$? >"$work/run\$run.status"
  stty raw -echo
  dd bs=1 count=2 2>/dev/null | od -An -tx1 | tr -d ' \\n' >"$work/keys\$run.part"
  mv "$work/keys\$run.part" "$work/keys\$run"
  stty sane
done
EOF
chmod +x "$work/run.sh"
# No resource of the user's: the terminal's defaults, plus F12 printing the
# screen as plain text into the file the checks read.
xterm -geometry 80x25+0+0 -name lmxterm \
  -xrm 'lmxterm.vt100.translations: #override <Key>F12: print()' \
  -xrm "lmxterm*printerCommand: cat >'$work/print.part' && mv '$work/print.part' '$work/print.txt'" \
  -xrm 'lmxterm*printAttributes: 0' \
  -e "$work/run.sh" 2>"$work/xterm.log" &
xterm_pid=$!
# Should this script be killed outright (a time-out), the terminal and the
# server go too.
(
  while kill -0 $$ 2>/dev/null; do sleep 1; done
  kill "$xterm_pid" "$xvfb_pid" 2>/dev/null
  sleep 1
  rm -rf "$work"
) </dev/null >/dev/null 2>&1 &
watchdog_pid=$!

find_window() {
  window=$(xdotool search --pid "$xterm_pid" 2>/dev/null | head -1)
  [ -n "$window" ]
}
if ! wait_for 10 find_window; then
  echo "FAIL: no xterm window"
  cat "$work/xterm.log"
  exit 1
fi
timeout 5 xdotool windowfocus --sync "$window" >/dev/null 2>&1 || xdotool windowfocus "$window"

# keys KEY...: the keys as X events, to the window that has the focus.
keys() { timeout 10 xdotool key --delay 40 "$@"; }

# The terminal's screen as text, printed anew by xterm on each call.
screen_text() {
  rm -f "$work/print.txt"
  keys F12
  wait_for 8 file_has "$work/print.txt" && cat "$work/print.txt"
}
# row_shows ROW TEXT: row ROW (any row for "-") shows TEXT.
row_shows() {
  if [ "$1" = - ]; then screen_text | grep -qF -- "$2"; else screen_text | sed -n "$1p" | grep -qF -- "$2"; fi
}
# check NAME SECONDS ROW TEXT: passes when row ROW shows TEXT within SECONDS (an upper
# bound, generous for a loaded machine: a pass costs only the time the screen takes).
check() {
  if wait_for "$2" row_shows "$3" "$4"; then
    pass "$1"
  else
    fail "$1 (row $3 should show '$4')"
    screen_text | sed 's/^/    | /'
  fi
}

# shot NAME: a screenshot of the window; the file's name (PPM).
shot() {
  timeout 10 xwd -silent -id "$window" -out "$work/$1.xwd" 2>/dev/null || return 1
  xwdtopnm "$work/$1.xwd" >"$work/$1.ppm" 2>/dev/null || return 1
  if [ -n "${LM_XTERM_SHOTS:-}" ]; then
    mkdir -p "$LM_XTERM_SHOTS"
    pnmtopng "$work/$1.ppm" >"$LM_XTERM_SHOTS/$1.png" 2>/dev/null
  fi
  echo "$work/$1.ppm"
}

# ---- The program ----
check "the greeting" 15 - "Press Any Key To Continue"
keys x
check "the menu bar" 15 1 "F1=Help  Data  Analysis"
keys alt+a
check "Alt+A opens the Analysis menu" 15 3 "│ Picks... │"
shot analysis-menu >/dev/null
keys Return
check "the week's games" 15 4 "Atlanta       vs. SAN FRANCISCO   NL"
keys Return
check "the game window" 15 7 "Gm Date:  09/29/96                    Week #:  5"
check "the spread is asked" 15 23 "Enter The Spread For SAN FRANCISCO:"
keys minus 3 period Return
check "the totals line is asked" 15 23 "Enter The Under/Over (Totals) Line:"
keys 4 1 period Return
check "the vig is asked" 15 23 "Enter Vigorish:"
keys 1 0 Return
check "the confirmation" 15 23 "Information Correct?  (Y/N)"
check "the spread shown" 15 8 "Spread:  SAN FRANCISCO  -3.5"
keys y
check "the ratings table" 15 13 "Team           Pts/Yd     Sum/Avg       #GMS       Net TO"
check "the bet question" 15 23 "Place A Bet?  (Y/N)"
shot game-window >/dev/null
keys y
check "the bet type" 15 23 "Enter Bet Type:  1=Team  2=Under  3=Over"
keys 2
check "the amount" 15 23 "Enter Amount Bet On Under  41.5:"
keys 1 1 0 Return
check "the summary" 15 10 "\$ 110   Under  41.5"
keys y
check "another bet" 15 23 "Another Bet?  (Y/N)"
keys n
check "the list with the new spread" 15 4 "Atlanta       vs. SAN FRANCISCO   -3.5"

bet=$(od -An -td2 -w22 "$season/BETS96P.DAT" 2>/dev/null | tr -s ' ')
if [ "$bet" = " 5 1 0 26 0 2 0 1 415 110 100" ]; then pass "the bet in BETS96P.DAT"; else fail "the bet:'$bet'"; fi
keys Escape

# ---- A larger window: the rest of it black ----
# cell_size: the window's cell width and height in pixels, for COLS x ROWS.
cell_size() {
  local geometry
  geometry=$(xdotool getwindowgeometry "$window" | awk '/Geometry/ {print $2}')
  cw=$((${geometry%x*} / $1))
  ch=$((${geometry#*x} / $2))
}
# pixel PPM ROW COL: the colour in the middle of that cell, as "R G B".
pixel() {
  pamcut -left $((($3 - 1) * cw + cw / 2)) -top $((($2 - 1) * ch + ch / 2)) -width 1 -height 1 "$1" 2>/dev/null |
    pnmtoplainpnm 2>/dev/null | tail -n +4 | tr -s ' \n' ' ' | sed 's/^ //; s/ $//'
}
cell_size 80 25
xdotool windowsize "$window" $((cw * 100 + 4)) $((ch * 30 + 4))
check "the screen at the top left of a larger window" 15 1 "F1=Help  Data  Analysis"
sleep 0.5
if big=$(shot larger-window); then
  desk=$(pixel "$big" 10 40)
  right=$(pixel "$big" 10 90)
  below=$(pixel "$big" 28 40)
  if [ "$right" = "0 0 0" ] && [ "$below" = "0 0 0" ] && [ "$desk" != "0 0 0" ]; then
    pass "black beyond the program's screen"
  else
    fail "beyond the program's screen: right '$right', below '$below' (black wanted; the desk '$desk')"
  fi
else
  fail "no screenshot of the larger window"
fi

keys F10
check "the exit question" 15 - "Exit Program? (Y/N)"
keys y
# after_run N WANT_STATUS: run N ended with that status, and Alt+A typed
# afterwards reaches the shell as xterm's default sends it.
after_run() {
  if ! wait_for 10 file_has "$work/run$1.status"; then
    fail "run $1 did not end"
    return
  fi
  local status
  status=$(cat "$work/run$1.status")
  if [ "$status" = "$2" ]; then pass "run $1: exit status $2"; else fail "run $1: exit status $status, not $2"; fi
  sleep 0.3
  keys alt+a
  if wait_for 5 file_has "$work/keys$1" && [ "$(cat "$work/keys$1")" = c3a1 ]; then
    pass "run $1: the terminal's Alt given back (C3 A1)"
  else
    fail "run $1: Alt+A afterwards sends '$(cat "$work/keys$1" 2>/dev/null)', not c3a1"
  fi
}
after_run 1 0
check "the second run" 15 - "Press Any Key To Continue"
kill -TERM "$(cat "$work/run2.pid")"
after_run 2 143
check "the third run, under TERM=vt220" 15 - "Press Any Key To Continue"
keys x
check "its menu bar" 15 1 "F1=Help  Data  Analysis"
keys alt+a
check "Alt+A as C3 A1 opens the Analysis menu" 15 3 "│ Picks... │"
keys Escape F10
check "its exit question" 15 - "Exit Program? (Y/N)"
keys y
after_run 3 0
[ -s "$work/run.stderr" ] && sed 's/^/    stderr: /' "$work/run.stderr"

if [ "$failures" -gt 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "all checks passed"
