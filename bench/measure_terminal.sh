#!/usr/bin/env bash
# Measures the terminal console in a real terminal (a private tmux server,
# 80 x 25) and the screen save/restore benchmark:
#   - CPU used and wake-ups of a program waiting for a key for 10 s (its own
#     count and /proc/PID/stat and /proc/PID/status, sampled from outside),
#     without and with the on-screen clock running;
#   - bytes sent to the terminal for the first screen, for moving a list's
#     highlight bar by one row and for a full redraw (the program's count of
#     bytes written, and the bytes tmux received from the pane), under
#     TERM=tmux-256color and TERM=xterm-256color (with TMUX unset, so that
#     the bytes are those an xterm is sent);
#   - the program on a season with 100 varied bets: bytes sent for Ctrl+L,
#     the bets report viewer opened, three lines scrolled and closed, the
#     Picks game window opened, the first and second digit typed in its
#     number field, the window closed, one Down in the Settings menu; under
#     TERM=xterm-256color on a terminal of its own (a pseudo-terminal read
#     by bench/pty_bytes.py, no tmux between: what a user's xterm is sent)
#     and under TERM=tmux-256color in tmux (what tmux received);
#   - SaveRect plus RestoreRect of the whole screen (Google Benchmark).
# Usage: bench/measure_terminal.sh [BUILD_DIR]   (default build-bench)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-bench}
case "$build" in /*) ;; *) build=$PWD/$build ;; esac
export LC_ALL=C.UTF-8

command -v tmux >/dev/null 2>&1 || { echo "measure_terminal: tmux is needed" >&2; exit 1; }
cmake -S . -B "$build" -DLM_BENCH=ON -DLM_TESTS=OFF >/dev/null
cmake --build "$build" -j "$(nproc 2>/dev/null || echo 2)" --target terminal_measure linemaker_bench linemaker >/dev/null
measure=$build/bench/terminal_measure

work=$(mktemp -d)
sock="lm-measure-$$"
T() { tmux -L "$sock" -f "$work/tmux.conf" "$@"; }
trap 'T kill-server >/dev/null 2>&1 || true; rm -rf "$work"' EXIT
printf '%s\n' 'set -g status off' 'set -g default-terminal "tmux-256color"' >"$work/tmux.conf"

wait_for_file() {  # FILE SECONDS: waits until FILE holds "done"
  local i
  for ((i = 0; i < $2 * 20; i++)); do
    grep -qs '^done' "$1" && return 0
    sleep 0.05
  done
  echo "measure_terminal: no result in $1" >&2
  cat "$1" >&2 2>/dev/null || true
  return 1
}

# run NAME ARGS...: runs the measuring program in a fresh pane whose output
# tmux also copies to NAME.pane; the program starts once the copy is on.
run() {
  local name=$1
  shift
  T kill-session -t m >/dev/null 2>&1 || true
  T new-session -d -s m -x 80 -y 25 \
    "while [ ! -e '$work/$name.go' ]; do sleep 0.05; done; exec env -u TMUX TERM=${measure_term:-tmux-256color} '$measure' '$work/$name.txt' $*"
  T pipe-pane -t m -o "cat >> '$work/$name.pane'"
  touch "$work/$name.go"
}

cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }

for measure_term in tmux-256color xterm-256color; do
  echo "== bytes sent to the terminal, TERM=$measure_term"
  run "bytes-$measure_term" bytes
  wait_for_file "$work/bytes-$measure_term.txt" 20
  sed '/^done/d' "$work/bytes-$measure_term.txt"
  sleep 0.3
  echo "bytes_tmux_received_whole_run $(wc -c <"$work/bytes-$measure_term.pane")"
done
measure_term=tmux-256color

switches() { awk '/^voluntary_ctxt_switches/ {print $2}' "/proc/$1/status"; }

for mode in idle clock; do
  echo "== $mode: CPU and wake-ups while waiting for a key (10 s)"
  run "$mode" "$mode" 10
  sleep 0.5
  pid=$(T display-message -p -t m '#{pane_pid}')
  hz=$(getconf CLK_TCK)
  t0=$(cpu_ticks "$pid")
  w0=$(switches "$pid")
  s0=$(date +%s.%N)
  sleep 8
  t1=$(cpu_ticks "$pid")
  w1=$(switches "$pid")
  s1=$(date +%s.%N)
  wait_for_file "$work/$mode.txt" 20
  sed '/^done/d' "$work/$mode.txt"
  awk -v a="$t0" -v b="$t1" -v hz="$hz" -v s0="$s0" -v s1="$s1" -v w0="$w0" -v w1="$w1" -v m="$mode" \
    'BEGIN { printf "%s_cpu_percent_from_proc_stat %.3f, wake-ups %.2f a second (over %.1f s, %d ticks of 1/%d s, %d context switches)\n", m, 100 * (b - a) / hz / (s1 - s0), (w1 - w0) / (s1 - s0), s1 - s0, b - a, hz, w1 - w0 }'
done

# ---- The program, step by step ----
le16() {
  local v u
  for v in "$@"; do
    u=$((v & 0xFFFF))
    printf '\\x%02x\\x%02x' $((u & 0xFF)) $((u >> 8))
  done
}
"$build/linemaker" init "$work/season" >/dev/null
for ((i = 0; i < 100; i++)); do
  printf '%b' "$(le16 2 $((i % 3 == 2 ? 2 : -1)) $((i % 4 == 0 ? -1 : 0)) $((1 + i % 30)) 0 $((30 - i % 29)) 0 \
    $((i % 2 ? -1 : 0)) $((-105 + 7 * i)) $((20 + 13 * i)) 100)"
done >"$work/season/BETS96P.DAT"
# Each step: its name ("-": not reported), the keys as tmux names, the keys
# as bytes.
steps=(
  "-|x|x"
  "ctrl_l_repaint|C-l|\\x0c"
  "-|Right Right Right Enter|\\e[C\\e[C\\e[C\\r"
  "viewer_open|Enter|\\r"
  "-|Down Down Down Down Down Down Down Down|\\e[B\\e[B\\e[B\\e[B\\e[B\\e[B\\e[B\\e[B"
  "viewer_one_line_scrolled|Down|\\e[B"
  "viewer_one_line_scrolled|Down|\\e[B"
  "viewer_one_line_scrolled|Down|\\e[B"
  "viewer_close|Escape|\\e"
  "-|Escape Escape|\\e\\e"
  "-|M-a|\\ea"
  "-|Enter|\\r"
  "game_window_open|Enter|\\r"
  "number_field_first_digit|3|3"
  "number_field_second_digit|5|5"
  "game_window_close|Escape|\\e"
  "-|Escape|\\e"
  "-|M-s|\\es"
  "menu_one_down|Down|\\e[B"
)
report() {  # the per-step counts as "name a b c" lines, steps of one name together
  awk '{ if (!($1 in v)) order[++n] = $1; v[$1] = v[$1] " " $2 } END { for (i = 1; i <= n; i++) print order[i] v[order[i]] }'
}
program=("$build/linemaker" --data "$work/season" --today 1996-09-04)

echo "== the program, TERM=xterm-256color on a terminal of its own (no tmux)"
for step in "${steps[@]}"; do
  IFS='|' read -r name _ bytes <<<"$step"
  printf '%s\t%s\n' "$name" "$bytes"
done >"$work/steps.txt"
env -u TMUX TERM=xterm-256color python3 bench/pty_bytes.py 25 80 "$work/steps.txt" -- "${program[@]}" | report

echo "== the program, TERM=tmux-256color under tmux"
pane_bytes() { stat -c %s "$work/step.pane" 2>/dev/null || echo 0; }
T kill-session -t m >/dev/null 2>&1 || true
T set -g escape-time 0 2>/dev/null || true
T new-session -d -s m -x 80 -y 25 "env TERM=tmux-256color ${program[*]}"
sleep 1.5
for step in "${steps[@]}"; do
  IFS='|' read -r name keys _ <<<"$step"
  : >"$work/step.pane"
  T pipe-pane -t m -o "cat >>'$work/step.pane'"
  sleep 0.2
  # shellcheck disable=SC2086
  T send-keys -t m $keys
  last=-1
  for ((k = 0; k < 50; k++)); do
    sleep 0.3
    now=$(pane_bytes)
    [ "$now" = "$last" ] && break
    last=$now
  done
  T pipe-pane -t m
  [ "$name" = - ] || echo "$name $(pane_bytes)"
done | report
T kill-session -t m >/dev/null 2>&1 || true

echo "== SaveRect + RestoreRect of the whole screen"
"$build/bench/linemaker_bench" --benchmark_filter=SaveRestore
