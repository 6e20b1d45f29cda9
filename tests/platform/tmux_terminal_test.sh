#!/usr/bin/env bash
# Drives the terminal probe in a real terminal (a private tmux server, 80 x 25)
# and checks what the terminal shows and what the probe receives:
#   - frame glyphs, colours, shadow and blink as the terminal renders them;
#   - the request on a window that is too small, wrapped to its width, and the redraw
#     when it is large enough again;
#   - F1, an arrow key, Alt+S, Esc and a mouse click arriving as PC codes;
#   - the terminal given back (normal screen, cursor on, mouse reporting off,
#     the same tty settings) after a normal end, SIGTERM and a crash signal;
#   - the last screen left visible when the program asks for it, on the
#     rows it was drawn on;
#   - no wake-ups while waiting for a key, Ctrl+L repainting the screen;
#   - SIGQUIT ending the program like SIGTERM; SIGTERM and SIGHUP while the
#     command interpreter runs ending the interpreter too.
# Usage: tmux_terminal_test.sh PROBE
set -u
probe=${1:?usage: tmux_terminal_test.sh PROBE}
tmux_prefix=lm-probe
. "$(dirname "$0")/../support/tmux_session.sh"

# The command interpreter the probe starts on the key d: it notes the tty
# settings it was given and ends with status 5.
printf '%s\n' '#!/bin/sh' 'stty -g >"$RUN/stty.shell"' 'echo "in the command interpreter"' 'exit 5' >"$work/fake_shell"
chmod +x "$work/fake_shell"

log_has() { grep -qxF -- "$1" "$log" 2>/dev/null; }
file_exists() { [ -s "$1" ]; }
pane_text() { T capture-pane -p -t probe; }
pane_shows() { pane_text | grep -qF -- "$1"; }
pane_flag() { T display-message -p -t probe "#{$1}"; }
frame_top="    ╔$(printf '═%.0s' $(seq 34))╗"
# Voluntary context switches of a process: each wake-up from a wait is one.
switches() { awk '/^voluntary_ctxt_switches/ {print $2}' "/proc/$1/status"; }

# start NAME [VAR=VALUE...]: starts the probe in a fresh session, with the
# given environment; the wrapper records the tty settings before and after,
# and the probe's exit status.
start() {
  run=$work/$1
  local env="${*:2}"
  mkdir -p "$run"
  log=$run/events.log
  T kill-session -t probe >/dev/null 2>&1
  T new-session -d -s probe -x 80 -y 25 \
    "stty -g >'$run/stty.before'; SHELL='$work/fake_shell' RUN='$run' $env '$probe' '$log' 2>'$run/stderr'; echo \$? >'$run/status'; stty -g >'$run/stty.after'; exec sleep 300"
  if ! wait_for 10 grep -qs '^ready ' "$log"; then
    fail "$1: the probe did not start"
    cat "$run/stderr" "$log" 2>/dev/null
    return 1
  fi
  ready=$(grep '^ready ' "$log")
  pid=$(echo "$ready" | cut -d' ' -f2)
  wait_for 5 pane_shows "Terminal probe"
}

# sgr_before ROW TEXT: the SGR parameters in force just before the first TEXT
# on the row, from the escape sequences tmux writes out (all of the run of
# sequences directly in front of TEXT, ';'-separated).
sgr_before() {
  local line prefix params=""
  line=$(T capture-pane -p -e -t probe | sed -n "$1p")
  [[ $line == *"$2"* ]] || return 1
  prefix=${line%%"$2"*}
  local re=$'^(.*)\e\\[([0-9;]*)m$'
  while [[ $prefix =~ $re ]]; do
    params="${BASH_REMATCH[2]};$params"
    prefix=${BASH_REMATCH[1]}
  done
  echo ";$params"
}

# sgr_after_last ROW TEXT: the SGR parameters written right after the last TEXT.
sgr_after_last() {
  local line rest params=""
  line=$(T capture-pane -p -e -t probe | sed -n "$1p")
  [[ $line == *"$2"* ]] || return 1
  rest=${line##*"$2"}
  local re=$'^\e\\[([0-9;]*)m(.*)$'
  while [[ $rest =~ $re ]]; do
    params="$params;${BASH_REMATCH[1]}"
    rest=${BASH_REMATCH[2]}
  done
  echo "$params;"
}

has_params() {
  local got=$1
  shift
  local p
  for p in "$@"; do
    [[ "$got;" == *";$p;"* ]] || return 1
  done
}

check_restored() {
  local what=$1
  [ "$(pane_flag alternate_on)" = 0 ] && pass "$what: normal screen back" || fail "$what: still on the alternate screen"
  [ "$(pane_flag cursor_flag)" = 1 ] && pass "$what: cursor shown" || fail "$what: cursor still hidden"
  local m
  m="$(pane_flag mouse_any_flag)$(pane_flag mouse_button_flag)$(pane_flag mouse_standard_flag)$(pane_flag mouse_sgr_flag)"
  [ "$m" = 0000 ] && pass "$what: mouse reporting off" || fail "$what: mouse reporting still on ($m)"
  if wait_for 5 file_exists "$run/stty.after" && cmp -s "$run/stty.before" "$run/stty.after"; then
    pass "$what: tty settings as before"
  else
    fail "$what: tty settings differ: $(cat "$run/stty.before" 2>/dev/null) / $(cat "$run/stty.after" 2>/dev/null)"
  fi
}

# ---- 1. The screen as the terminal shows it ----
if start normal; then
  [[ $ready == *" adapter 7 mouse 1" ]] && pass "colour terminal with a mouse: adapter 7" || fail "reported '$ready'"
  row3=$(pane_text | sed -n 3p)
  [ "$row3" = "$frame_top" ] && pass "frame top row" || fail "frame top row is '$row3'"
  row4=$(pane_text | sed -n 4p)
  [[ $row4 == "    ║ Terminal probe"*"║" ]] && pass "frame side and text" || fail "row 4 is '$row4'"
  row12=$(pane_text | sed -n 12p)
  [ "$row12" = "    ╚$(printf '═%.0s' $(seq 34))╝" ] && pass "frame bottom row" || fail "frame bottom row is '$row12'"
  pane_text | sed -n 8p | grep -qF "♦ ↑ ↓ √ ∞ ░▒▓" && pass "arrow, diamond, check, infinity, shade glyphs" ||
    fail "row 8 is '$(pane_text | sed -n 8p)'"

  # Attribute 0x1F: bright white (97) on blue (44).
  p=$(sgr_before 3 "╔") && has_params "$p" 97 44 && pass "frame colours (SGR$p)" || fail "frame colours: SGR '$p'"
  # Attribute 0x4E: yellow (93) on red (41).
  p=$(sgr_before 6 " ALERT ") && has_params "$p" 93 41 && pass "alert colours (SGR$p)" || fail "alert colours: SGR '$p'"
  # Shadow attribute 8: dark grey (90) on black (40) right of the frame.
  p=$(sgr_after_last 4 "║") && has_params "$p" 90 40 && pass "shadow colours (SGR$p)" || fail "shadow colours: SGR '$p'"
  # Attribute 0x9F: blink (5).
  p=$(sgr_before 10 "blink") && has_params "$p" 5 && pass "blink (SGR$p)" || fail "blink: SGR '$p'"

  # Waiting for a key with nothing else asked for sleeps until a key comes.
  sleep 0.3
  w0=$(switches "$pid")
  sleep 3
  w1=$(switches "$pid")
  [ $((w1 - w0)) -le 3 ] && pass "idle: $((w1 - w0)) wake-ups in 3 s" || fail "idle: $((w1 - w0)) wake-ups in 3 s"

  # Ctrl+L repaints what another program wrote over the screen.
  printf '\033[3;1HSCRIBBLE' >"$(pane_flag pane_tty)"
  wait_for 5 pane_shows SCRIBBLE || fail "the scribble did not reach the pane"
  T send-keys -t probe C-l
  wait_for 5 eval '[ "$(pane_text | sed -n 3p)" = "$frame_top" ]' && pass "Ctrl+L repaints the screen" ||
    fail "after Ctrl+L row 3 is '$(pane_text | sed -n 3p)'"

  # ---- 2. Too small, then large enough again ----
  T resize-window -t probe -x 60 -y 20
  wait_for 5 pane_shows "needs a window of at least 80 x 25" && pass "small window: request shown" ||
    fail "small window: pane shows '$(pane_text | head -3)'"
  T resize-window -t probe -x 30 -y 20
  wait_for 5 eval '[ "$(pane_text | sed -n 3p)" = "enlarge it" ]' && pass "narrower: the request wrapped to the width" ||
    fail "narrower: pane shows '$(pane_text | head -4)'"
  T resize-window -t probe -x 80 -y 25
  wait_for 5 pane_shows "Terminal probe" && pass "large enough: screen redrawn" || fail "no redraw after enlarging"
  row3=$(pane_text | sed -n 3p)
  [ "$row3" = "$frame_top" ] && pass "frame intact after redraw" || fail "frame after redraw: '$row3'"

  # ---- 3. Keys and mouse ----
  check_key() {  # tmux key, expected log line
    T send-keys -t probe "$1"
    wait_for 5 log_has "$2" && pass "$1 arrives as '$2'" || fail "$1: expected '$2', log: $(tail -3 "$log" | tr '\n' '|')"
  }
  check_key F1 "key ext 59 alt=0"
  check_key Down "key ext 80 alt=0"
  check_key M-s "key ext 31 alt=1"
  check_key Escape "key chr 27 alt=0"
  # The command interpreter gets the terminal in its normal state and the
  # screen comes back after it.
  T send-keys -t probe d
  wait_for 5 log_has "shell 5" && pass "command interpreter ran, status 5" ||
    fail "command interpreter: $(tail -2 "$log" | tr '\n' '|')"
  cmp -s "$run/stty.before" "$run/stty.shell" && pass "command interpreter had the normal tty settings" ||
    fail "tty settings in the command interpreter: $(cat "$run/stty.shell" 2>/dev/null)"
  wait_for 5 pane_shows "Terminal probe" && [ "$(pane_flag alternate_on)" = 1 ] &&
    [ "$(pane_flag mouse_sgr_flag)" = 1 ] && pass "screen and mouse reporting back after the interpreter" ||
    fail "after the interpreter: pane shows '$(pane_text | head -4)'"

  # A left click on row 5, column 10, as an xterm SGR mouse report.
  T send-keys -t probe -H 1b 5b 3c 30 3b 31 30 3b 35 4d
  wait_for 5 log_has "mouse buttons 1 row 5 col 10 presses 1" && pass "left press at row 5, column 10" ||
    fail "mouse press: $(tail -2 "$log" | tr '\n' '|')"
  T send-keys -t probe -l $'\e[<0;10;5m'
  wait_for 5 log_has "mouse buttons 0 row 5 col 10 presses 0" && pass "left release at row 5, column 10" ||
    fail "mouse release: $(tail -2 "$log" | tr '\n' '|')"
  check_key q "key chr 113 alt=0"
  wait_for 5 log_has "end" || fail "the probe did not end on q"
  wait_for 5 file_exists "$run/status"
  [ "$(cat "$run/status" 2>/dev/null)" = 0 ] && pass "normal end: status 0" ||
    fail "normal end: status '$(cat "$run/status" 2>/dev/null)', stderr: $(cat "$run/stderr")"
  check_restored "normal end"
fi

# ---- 4. Ending with the last screen left on the terminal ----
if start leave; then
  T send-keys -t probe l
  wait_for 5 file_exists "$run/status"
  [ "$(cat "$run/status" 2>/dev/null)" = 0 ] && pass "leave screen: status 0" || fail "leave screen: status '$(cat "$run/status")'"
  check_restored "leave screen"
  pane_shows "║ Terminal probe" && pane_shows "╚═══" && pass "leave screen: the last screen stays visible" ||
    fail "leave screen: pane shows '$(pane_text | head -12)'"
  [ "$(pane_text | sed -n 3p)" = "$frame_top" ] && pass "leave screen: not scrolled, the frame still on row 3" ||
    fail "leave screen: row 3 is '$(pane_text | sed -n 3p)'"
fi

# ---- 5. A terminal without colours or mouse ----
if start mono TERM=vt100; then
  [[ $ready == *" adapter 1 mouse 0" ]] && pass "vt100: monochrome adapter 1, no mouse" || fail "vt100: reported '$ready'"
  pane_text | sed -n 3p | grep -qF "╔═══" && pass "vt100: frame glyphs" || fail "vt100: row 3 is '$(pane_text | sed -n 3p)'"
  # Attribute 0x70 is reverse video (7) on a monochrome display.
  p=$(sgr_before 25 "press q to end") && has_params "$p" 7 && pass "vt100: reverse video (SGR$p)" ||
    fail "vt100: SGR '$p' for attribute 0x70"
  T send-keys -t probe q
  wait_for 5 file_exists "$run/status"
  check_restored "vt100"
fi

# ---- 6. Ended by SIGTERM ----
if start sigterm; then
  [ "$(pane_flag alternate_on)" = 1 ] || fail "sigterm: the probe is not on the alternate screen"
  [ "$(pane_flag mouse_sgr_flag)" = 1 ] || fail "sigterm: mouse reporting was not switched on"
  kill -TERM "$pid"
  wait_for 5 file_exists "$run/status"
  [ "$(cat "$run/status" 2>/dev/null)" = 143 ] && pass "SIGTERM: status 143" ||
    fail "SIGTERM: status '$(cat "$run/status" 2>/dev/null)'"
  check_restored "SIGTERM"
fi

# ---- 6a. Ended by SIGQUIT ----
if start sigquit; then
  kill -QUIT "$pid"
  wait_for 5 file_exists "$run/status"
  [ "$(cat "$run/status" 2>/dev/null)" = 131 ] && pass "SIGQUIT: status 131" ||
    fail "SIGQUIT: status '$(cat "$run/status" 2>/dev/null)'"
  check_restored "SIGQUIT"
fi

# ---- 6b. SIGTERM or SIGHUP while an interactive shell runs ----
# An interactive bash takes the terminal's foreground for itself and ignores
# SIGTERM. (Its standard error must be the terminal for it to be interactive.)
printf '%s\n' 'PS1="inner$ "' 'echo $$ >"$RUN/shell.pid"' >"$work/bashrc"
printf '%s\n' '#!/bin/sh' "exec /bin/bash --rcfile '$work/bashrc' -i 2>/dev/tty" >"$work/bash_shell"
chmod +x "$work/bash_shell"
for sig in TERM HUP; do
  if start "dos$sig" SHELL="$work/bash_shell"; then
    T send-keys -t probe d
    if wait_for 10 file_exists "$run/shell.pid"; then
      spid=$(cat "$run/shell.pid")
      sleep 0.3
      kill -"$sig" "$pid"
      wait_for 10 file_exists "$run/status"
      expected=$((128 + $(kill -l "$sig")))
      [ "$(cat "$run/status" 2>/dev/null)" = "$expected" ] && pass "SIG$sig in DOS Access: status $expected" ||
        fail "SIG$sig in DOS Access: status '$(cat "$run/status" 2>/dev/null)'"
      wait_for 3 eval '! kill -0 "$spid" 2>/dev/null' && pass "SIG$sig in DOS Access: the shell ended too" ||
        { fail "SIG$sig in DOS Access: the shell $spid is still running"; kill -KILL "$spid" 2>/dev/null; }
      check_restored "SIG$sig in DOS Access"
    else
      fail "SIG$sig in DOS Access: the shell did not start"
    fi
  fi
done

# ---- 7. A crash signal ----
if start crash; then
  kill -SEGV "$pid"
  wait_for 10 file_exists "$run/status"
  status=$(cat "$run/status" 2>/dev/null)
  [ -n "$status" ] && [ "$status" -ne 0 ] && pass "SIGSEGV: ended with status $status" ||
    fail "SIGSEGV: status '$status'"
  check_restored "SIGSEGV"
fi

if [ "$failures" -gt 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "all terminal checks passed"
