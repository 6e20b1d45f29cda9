#!/usr/bin/env bash
# The season survives the program's death and its signals, on the real
# program and the real 1996 season:
#   - SIGKILL at bounded random moments of a Data Entry save (results and
#     grading): the next opener finds the season wholly before or after;
#   - SIGTERM, SIGHUP, SIGINT, SIGQUIT in the middle of the Picks save (at
#     its journal's sync, with strace): the save completes, then the normal
#     exit (status 128 + the signal, CONFIG.DAT written); a second signal
#     there ends the program at once after the save;
#   - init killed at each of its writes: no directory, or a whole one;
#   - a file-size limit: the save is refused with a message, no SIGXFSZ death;
#   - a season file that cannot be read at start-up: refused as damaged;
#   - the terminal closed during DOS Access: the program leaves through its
#     normal exit instead of running on with the season locked (tmux).
# Usage: save_kill_test.sh LINEMAKER SAMPLE_DATA_DIR
set -u
prog=${1:?usage: save_kill_test.sh LINEMAKER SAMPLE_DATA_DIR}
data=${2:?usage: save_kill_test.sh LINEMAKER SAMPLE_DATA_DIR}
work=$(mktemp -d)
failures=0
# A sanitizer build's leak check cannot run under ptrace (strace).
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
cleanup() {
  [ -n "${sock:-}" ] && tmux -L "$sock" kill-server >/dev/null 2>&1
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}
pass() { echo "ok: $*"; }

# keys FILE KEY...: a key script, one key a line.
keys() {
  local f=$1
  shift
  printf '%s\n' "$@" >"$f"
}
# The season's record files, as one text to compare.
state() { for f in SCHED96P.DAT BETS96P.DAT PICKS96P.DAT; do [ -f "$1/$f" ] && od -An -tx1 -v "$1/$f" || echo "no $f"; done; }

base=$work/base
"$prog" import "$data/games-1995-1996.csv" --teams "$data/teams-1996.csv" --into "$base" --results-through 5 \
  >/dev/null || { echo "FAIL: import"; exit 1; }
rate=(x Alt+A Enter Enter - 3 . 5 Enter 4 1 Enter 1 0 Enter y)
keys "$work/bets.keys" "${rate[@]}" y 1 1 1 0 0 Enter y y 2 5 0 Enter y
"$prog" --data "$base" --week 6 --keys "$work/bets.keys" >/dev/null
rm -f "$base/CONFIG.DAT"
keys "$work/detroit.keys" x Alt+D Enter Down Down Down Down Down Down Down Down Down Enter Enter \
  1 2 0 Enter 2 0 0 Enter 9 0 Enter 1 8 0 Enter 2 4 Enter 2 0 Enter 1 Enter 2 Enter y Esc F10 y
before=$(state "$base")
cp -r "$base" "$work/clean"
"$prog" --data "$work/clean" --week 6 --keys "$work/detroit.keys" >/dev/null
after=$(state "$work/clean")
[ "$before" != "$after" ] || fail "Data Entry changes nothing"

# ---- SIGKILL at random moments ----
start=$(date +%s%N)
"$prog" --data "$work/clean" --week 6 --keys "$work/detroit.keys" >/dev/null
span=$((($(date +%s%N) - start) / 1000))  # microseconds of one run
half=0 sawBefore=0 sawAfter=0
for i in $(seq 1 30); do
  rm -rf "$work/run" && cp -r "$base" "$work/run"
  "$prog" --data "$work/run" --week 6 --keys "$work/detroit.keys" >/dev/null 2>&1 &
  pid=$!
  sleep "$(printf '0.%06d' $((RANDOM * 32768 % (span + 1))))"
  kill -KILL "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  "$prog" check --repair --data "$work/run" >/dev/null 2>&1
  now=$(state "$work/run")
  if [ "$now" = "$before" ]; then
    sawBefore=$((sawBefore + 1))
  elif [ "$now" = "$after" ]; then
    sawAfter=$((sawAfter + 1))
  else
    half=$((half + 1))
  fi
done
if [ "$half" = 0 ]; then
  pass "30 random kills of a Data Entry save: $sawBefore before, $sawAfter after, none half done"
else
  fail "$half of 30 random kills left a half-done save"
fi

if command -v strace >/dev/null 2>&1; then
  # ---- The ending signals in the middle of a save ----
  keys "$work/picks.keys" "${rate[@]}" n Esc Esc F10 y
  rm -rf "$work/p0" && cp -r "$work/base" "$work/p0" && rm -f "$work/p0/BETS96P.DAT" "$work/p0/PICKS96P.DAT"
  cp -r "$work/p0" "$work/p1"
  "$prog" --data "$work/p1" --week 6 --keys "$work/picks.keys" >/dev/null
  picked=$(state "$work/p1")
  for sig in TERM HUP INT QUIT; do
    rm -rf "$work/run" && cp -r "$work/p0" "$work/run"
    strace -f -qq -o /dev/null -e inject=fdatasync:signal=$sig:when=1 \
      "$prog" --data "$work/run" --week 6 --keys "$work/picks.keys" >/dev/null 2>&1
    status=$?
    want=$((128 + $(kill -l "$sig")))
    if [ "$status" = "$want" ] && [ "$(state "$work/run")" = "$picked" ] && [ ! -e "$work/run/LMK.JNL" ] &&
      [ "$(stat -c %s "$work/run/CONFIG.DAT" 2>/dev/null)" = 10 ]; then
      pass "SIG$sig during the Picks save: the save whole, then the normal exit (status $status, CONFIG.DAT written)"
    else
      fail "SIG$sig during the Picks save: status $status (want $want), season $([ "$(state "$work/run")" = "$picked" ] && echo saved || echo NOT saved), CONFIG.DAT $(stat -c %s "$work/run/CONFIG.DAT" 2>/dev/null || echo missing)"
    fi
  done
  rm -rf "$work/run" && cp -r "$work/p0" "$work/run"
  # fsync 1 is the directory's, for the CONFIG.DAT that start-up makes; 2 is
  # the directory's after the journal was made, right after its fdatasync.
  strace -f -qq -o /dev/null -e inject=fdatasync:signal=TERM:when=1 -e inject=fsync:signal=HUP:when=2 \
    "$prog" --data "$work/run" --week 6 --keys "$work/picks.keys" >/dev/null 2>&1
  status=$?
  # CONFIG.DAT stays as start-up made it (empty): the settings were not written.
  if [ "$(state "$work/run")" = "$picked" ] && [ "$(stat -c %s "$work/run/CONFIG.DAT")" = 0 ] && [ "$status" -gt 128 ]; then
    pass "a second signal during the save ends the program at once after it (status $status)"
  else
    fail "two signals during the save: status $status, CONFIG.DAT $(stat -c %s "$work/run/CONFIG.DAT") bytes"
  fi

  # ---- init killed at each of its writes ----
  n=0 bad=0
  while :; do
    n=$((n + 1))
    rm -rf "$work/new" "$work"/.new.new-*
    { (strace -f -qq -o /dev/null -e inject=write:signal=KILL:when=$n "$prog" init "$work/new" >/dev/null 2>&1); } 2>/dev/null
    if [ $? = 0 ]; then break; fi
    if [ -e "$work/new" ] && ! "$prog" check --data "$work/new" >/dev/null 2>&1; then
      bad=$((bad + 1))
    elif ! "$prog" init "$work/new" >/dev/null 2>&1 && [ ! -e "$work/new/SCHED96P.DAT" ]; then
      bad=$((bad + 1))
    fi
    [ "$n" -lt 200 ] || break
  done
  if [ "$bad" = 0 ] && [ "$n" -gt 3 ]; then
    pass "init killed at each of its $((n - 1)) writes: no directory or a whole one, and init again works"
  else
    fail "init killed: $bad of $((n - 1)) left a half-made directory"
  fi

  # ---- A season file that cannot be read at start-up ----
  rm -rf "$work/run" && cp -r "$base" "$work/run"
  keys "$work/x.keys" x
  strace -f -qq -o /dev/null -P "$work/run/TEAMS96P.DAT" -e inject=read,pread64:error=EIO \
    "$prog" --data "$work/run" --week 6 --keys "$work/x.keys" >"$work/out" 2>"$work/err"
  status=$?
  if [ "$status" = 1 ] && grep -q "File < TEAMS96P.DAT > Cannot Be Read" "$work/err" &&
    grep -q "cannot read TEAMS96P.DAT: Input/output error" "$work/err"; then
    pass "an unreadable TEAMS96P.DAT is refused as unreadable, the reason on standard error"
  else
    fail "an unreadable TEAMS96P.DAT: status $status, $(cat "$work/err")"
  fi
else
  echo "strace is not installed: the signal, init and read-error parts are skipped"
fi

# ---- A file-size limit ----
rm -rf "$work/run" && cp -r "$work/base" "$work/run"
keys "$work/bet.keys" "${rate[@]}" snap
# (The screens go through a pipe: a file would take no byte either.)
(ulimit -f 0 && exec "$prog" --data "$work/run" --week 6 --keys "$work/bet.keys") 2>&1 | cat >"$work/out"
status=${PIPESTATUS[0]}
if [ "$status" != $((128 + 25)) ] && grep -q "Not Saved! Cannot write LMK.JNL: File too large" "$work/out" &&
  [ "$(state "$work/run")" = "$(state "$work/base")" ]; then
  pass "a file-size limit: the save refused with its reason (status $status), nothing written"
else
  fail "a file-size limit: status $status"
fi

# ---- The terminal closed during DOS Access ----
if command -v tmux >/dev/null 2>&1; then
  sock=lm-savekill-$$
  rm -rf "$work/run" && cp -r "$base" "$work/run"
  printf '%s\n' 'set -g status off' 'set -g escape-time 0' >"$work/tmux.conf"
  tmux -L "$sock" -f "$work/tmux.conf" new-session -d -s k -x 80 -y 25 \
    "SHELL=/bin/sh sh -c 'echo \$\$ >\"$work/k.pid\"; exec \"$prog\" --data \"$work/run\" --week 6'; sleep 30"
  shows() { tmux -L "$sock" capture-pane -p -t k 2>/dev/null | grep -qF "$1"; }
  waitfor() {
    local i
    for i in $(seq 1 100); do
      "$@" && return 0
      sleep 0.05
    done
    return 1
  }
  waitfor shows "Press Any Key" && tmux -L "$sock" send-keys -t k x
  waitfor shows "F10=Quit" && tmux -L "$sock" send-keys -t k M-m
  waitfor shows "DOS Access" && tmux -L "$sock" send-keys -t k Down Down Enter
  if waitfor shows "Type exit to return to Linemaker..."; then
    sleep 0.3
    tmux -L "$sock" kill-server >/dev/null 2>&1
    sock=
    ended=no
    left=$(cat "$work/k.pid" 2>/dev/null)
    for i in $(seq 1 200); do
      if [ -n "$left" ] && ! kill -0 "$left" 2>/dev/null; then
        ended=yes
        break
      fi
      sleep 0.05
    done
    [ "$(stat -c %s "$work/run/CONFIG.DAT" 2>/dev/null)" = 10 ] || ended="no (CONFIG.DAT not written)"
    keys "$work/x.keys" x
    "$prog" --data "$work/run" --week 6 --keys "$work/x.keys" >"$work/out" 2>&1
    if [ "$ended" = yes ] && ! grep -q "In Use By PID" "$work/out"; then
      pass "the terminal closed during DOS Access: the program ended through its exit, the season free"
    else
      fail "the terminal closed during DOS Access: ended $ended $(grep -ao 'In Use By PID [0-9]*' "$work/out")"
      [ -n "$left" ] && kill -KILL "$left" 2>/dev/null
    fi
  else
    fail "DOS Access did not start"
  fi
fi

[ "$failures" = 0 ] || exit 1
