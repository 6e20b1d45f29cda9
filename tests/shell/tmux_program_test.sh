#!/usr/bin/env bash
# Runs the real program in a real terminal (a private tmux server, 80 x 25) on
# a fresh season directory:
#   - the greeting, a key, the Settings menu, F1 on "Previous Games Used..."
#     showing its help, Esc;
#   - F10 answered N keeps the program running, F10 answered Y ends it with
#     CONFIG.DAT written (10 bytes) and the exit status 0;
#   - a season directory without STATS95P.DAT: the refusal stays readable on
#     the terminal, is repeated on standard error, and the status is not 0;
#   - a headless run with --keys prints its snapshots and leaves CONFIG.DAT
#     unwritten.
# Usage: tmux_program_test.sh LINEMAKER
set -u
prog=${1:?usage: tmux_program_test.sh LINEMAKER}
tmux_prefix=lm-program
. "$(dirname "$0")/../support/tmux_session.sh"

file_exists() { [ -e "$1" ]; }

# check NAME SECONDS COMMAND...: passes when COMMAND succeeds within the time.

# start NAME ARGS...: runs linemaker ARGS in a fresh session; its status goes
# to $work/NAME.status and its standard error to $work/NAME.stderr.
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

season=$work/season
if ! "$prog" init "$season" >"$work/init.out" 2>&1; then
  cat "$work/init.out"
  echo "FAIL: linemaker init"
  exit 1
fi

# ---- A normal run ----
start run --data "$season" --today 1996-09-10
check "the greeting window" 10 pane_shows "We Hope You Enjoy Using Linemaker!"
check "the greeting asks for a key" 2 pane_shows "Press Any Key To Continue"
T send-keys -t lm x
check "a key closes the greeting" 5 pane_lacks "We Hope You Enjoy Using Linemaker!"
check "the menu bar on row 1" 5 row_shows 1 "F1=Help  Data  Analysis  Reports  Settings  Misc  F10=Quit"
T send-keys -t lm M-s
check "Alt+S opens Settings" 5 pane_shows "Previous Games Used..."
T send-keys -t lm Down Down Down
sleep 0.2
T send-keys -t lm F1
check "F1 on Previous Games Used... shows its help" 5 pane_shows "How many of each team's most recent games"
T send-keys -t lm Escape
check "Esc closes the help" 5 pane_lacks "How many of each team's most recent games"
check "the Settings menu is still open" 2 pane_shows "Current Settings"
T send-keys -t lm F10
check "F10 asks the exit question" 5 pane_shows "Exit Program? (Y/N)"
T send-keys -t lm n
check "N closes the question" 5 pane_lacks "Exit Program? (Y/N)"
sleep 0.3
if [ -e "$work/run.status" ]; then fail "the program ended after N"; else pass "the program runs on after N"; fi
T send-keys -t lm F10
check "F10 asks again" 5 pane_shows "Exit Program? (Y/N)"
T send-keys -t lm y
check "Y ends the program" 10 file_exists "$work/run.status"
status=$(cat "$work/run.status" 2>/dev/null)
if [ "$status" = 0 ]; then pass "exit status 0"; else fail "exit status '$status'"; cat "$work/run.stderr"; fi
size=$(stat -c %s "$season/CONFIG.DAT" 2>/dev/null || echo none)
if [ "$size" = 10 ]; then pass "CONFIG.DAT is 10 bytes"; else fail "CONFIG.DAT size $size"; fi
expected=$(printf '\003\000\144\000\000\000\013\000\000\000' | od -An -tx1)
actual=$(od -An -tx1 "$season/CONFIG.DAT" 2>/dev/null)
if [ "$expected" = "$actual" ]; then pass "CONFIG.DAT holds the settings"; else fail "CONFIG.DAT holds$actual"; fi

# ---- A refusal ----
refused=$work/refused
"$prog" init "$refused" >/dev/null 2>&1
rm -f "$refused/STATS95P.DAT"
start refused --data "$refused" --today 1996-09-10
check "the refusal ends the program" 10 file_exists "$work/refused.status"
status=$(cat "$work/refused.status" 2>/dev/null)
if [ -n "$status" ] && [ "$status" != 0 ]; then pass "refusal status $status"; else fail "refusal status '$status'"; fi
check "the refusal stays on the terminal" 5 pane_shows "ERROR:  File < STATS95P.DAT > Is Not Found On Disk!"
if grep -qF "ERROR:  File < STATS95P.DAT > Is Not Found On Disk!" "$work/refused.stderr"; then
  pass "the refusal on standard error"
else
  fail "the refusal on standard error: $(cat "$work/refused.stderr")"
fi
if [ -e "$refused/CONFIG.DAT" ]; then fail "the refusal created CONFIG.DAT"; else pass "nothing written after the refusal"; fi

# ---- A headless run ----
headless=$work/headless
"$prog" init "$headless" >/dev/null 2>&1
printf '%s\n' snap x Right snap F10 >"$work/keys"
if "$prog" --data "$headless" --today 1996-09-10 --keys "$work/keys" >"$work/keys.out" 2>"$work/keys.err"; then
  pass "the headless run ends with status 0"
else
  fail "the headless run: $(cat "$work/keys.err")"
fi
snaps=$(grep -c '^-\{80\}$' "$work/keys.out")
if [ "$snaps" = 2 ]; then pass "two snapshots"; else fail "$snaps snapshots"; fi
if grep -qF "We Hope You Enjoy Using Linemaker!" "$work/keys.out" && grep -qF "Data Entry..." "$work/keys.out"; then
  pass "the snapshots show the greeting and the Data menu"
else
  fail "the snapshots:"
  cat "$work/keys.out"
fi
size=$(stat -c %s "$headless/CONFIG.DAT" 2>/dev/null || echo none)
if [ "$size" = 0 ]; then pass "CONFIG.DAT not written by a run that did not exit"; else fail "CONFIG.DAT size $size"; fi

if [ "$failures" -gt 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "all checks passed"
