#!/usr/bin/env bash
# The program in a real terminal (a private tmux server, 80 x 25):
#   - DOS Access says "Type exit to return to Linemaker...", runs the shell,
#     and the shell's transcript is gone from the terminal after the program
#     ends, while what the user had on the terminal before is kept;
#   - a second program on the same season refuses with the box naming the
#     season and the process, and standard error names the directory;
#   - a damaged season file is refused at start-up with its reason on
#     standard error; an empty directory gets the hint how to make a season.
# Usage: tmux_hardening_test.sh LINEMAKER
set -u
prog=${1:?usage: tmux_hardening_test.sh LINEMAKER}
tmux_prefix=lm-hardening
. "$(dirname "$0")/../support/tmux_session.sh"

pane_text() { T capture-pane -p -t "$1"; }
pane_shows() { pane_text "$1" | grep -qF -- "$2"; }
pane_lacks() { ! pane_shows "$1" "$2"; }
file_exists() { [ -e "$1" ]; }

check() {
  local name=$1 secs=$2 session=$3
  shift 3
  if wait_for "$secs" "$@"; then
    pass "$name"
  else
    fail "$name"
    pane_text "$session" | sed 's/^/    | /'
  fi
}

# start SESSION NAME ARGS...: a shell in a fresh session that prints a line of
# its own, then runs linemaker ARGS; the status goes to $work/NAME.status, the
# standard error to $work/NAME.stderr.
start() {
  local session=$1 name=$2
  shift 2
  local cmd="'$prog'"
  local a
  for a in "$@"; do cmd+=" '$a'"; done
  T kill-session -t "$session" >/dev/null 2>&1
  T new-session -d -s "$session" -x 80 -y 25 \
    "echo BEFORE-THE-PROGRAM; SHELL=/bin/sh $cmd 2>'$work/$name.stderr'; echo \$? >'$work/$name.status'; exec sleep 300"
}

season=$work/season
"$prog" init "$season" >/dev/null 2>&1 || { echo "FAIL: linemaker init"; exit 1; }

# ---- DOS Access ----
start one run --data "$season" --today 1996-09-10
check "the greeting" 10 one pane_shows one "We Hope You Enjoy Using Linemaker!"
T send-keys -t one x
check "the menu bar" 5 one pane_shows one "F10=Quit"
T send-keys -t one M-m
check "the Misc menu" 5 one pane_shows one "DOS Access"
T send-keys -t one Down Down Enter
check "DOS Access asks for exit in lower case" 5 one pane_shows one "Type exit to return to Linemaker..."
T send-keys -t one 'echo SHELL-$((6*7))' Enter
check "the shell runs" 5 one pane_shows one "SHELL-42"

# ---- A second program on the same season, while the first is in DOS Access ----
start two second --data "$season" --today 1996-09-10
check "the second program ends" 10 two file_exists "$work/second.status"
status=$(cat "$work/second.status" 2>/dev/null)
if [ "$status" = 1 ]; then pass "the second program's status is 1"; else fail "the second program's status '$status'"; fi
check "the box names the season and the process" 5 two pane_shows two "ERROR:  Season < season > In Use By PID "
if grep -qF "is in use by process" "$work/second.stderr" && grep -qF "$(cd "$season" && pwd -P)" "$work/second.stderr"; then
  pass "standard error names the directory and the process"
else
  fail "standard error: $(cat "$work/second.stderr")"
fi
T capture-pane -p -t two | sed -n '16,18p' >"$work/box"
echo "    the second program's box:"
sed 's/^/    | /' "$work/box"

T send-keys -t one exit Enter
check "exit returns to the program" 5 one pane_lacks one "Type exit to return to Linemaker..."
check "the menu bar is back" 5 one pane_shows one "F10=Quit"
T send-keys -t one F10
check "the exit question" 5 one pane_shows one "Exit Program? (Y/N)"
T send-keys -t one y
check "the program ends" 10 one file_exists "$work/run.status"
sleep 0.3
if pane_lacks one "SHELL-42" && pane_lacks one "Type exit to return"; then
  pass "the shell's transcript is gone from the terminal"
else
  fail "the shell's transcript is still on the terminal"
  pane_text one | sed 's/^/    | /'
fi

# ---- No DOS Access: the user's own screen is left alone ----
start three plain --data "$season" --today 1996-09-10
check "the greeting again" 10 three pane_shows three "We Hope You Enjoy Using Linemaker!"
T send-keys -t three x
check "the menu bar again" 5 three pane_shows three "F10=Quit"
T send-keys -t three F10
check "the exit question again" 5 three pane_shows three "Exit Program? (Y/N)"
T send-keys -t three y
check "the program ends again" 10 three file_exists "$work/plain.status"
sleep 0.3
if pane_shows three "BEFORE-THE-PROGRAM"; then pass "the user's screen is kept"; else fail "the user's screen was cleared"; fi

# ---- A damaged schedule ----
damaged=$work/damaged
"$prog" init "$damaged" >/dev/null 2>&1
head -c 1000 "$damaged/SCHED96P.DAT" >"$work/short" && mv "$work/short" "$damaged/SCHED96P.DAT"
start four damaged --data "$damaged" --today 1996-09-10
check "the damaged file ends the program" 10 four file_exists "$work/damaged.status"
check "the damage box" 5 four pane_shows four "ERROR:  File < SCHED96P.DAT > Is Damaged ..."
if grep -qF "SCHED96P.DAT is 1000 bytes long; its layout (515 records of 24 bytes) needs 12360" "$work/damaged.stderr"; then
  pass "standard error gives the reason"
else
  fail "standard error: $(cat "$work/damaged.stderr")"
fi

# ---- An empty directory ----
mkdir "$work/empty"
start five empty --data "$work/empty" --today 1996-09-10
check "the empty directory ends the program" 10 five file_exists "$work/empty.status"
check "the missing file box" 5 five pane_shows five "ERROR:  File < SCHED96P.DAT > Is Not Found On Disk!"
if grep -qF "linemaker init DIR" "$work/empty.stderr"; then
  pass "standard error says how to make a season"
else
  fail "standard error: $(cat "$work/empty.stderr")"
fi
echo "    standard error of the empty directory:"
sed 's/^/    | /' "$work/empty.stderr"

if [ "$failures" -gt 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "all checks passed"
