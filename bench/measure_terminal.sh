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
#   - SaveRect plus RestoreRect of the whole screen (Google Benchmark).
# Usage: bench/measure_terminal.sh [BUILD_DIR]   (default build-bench)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-bench}
case "$build" in /*) ;; *) build=$PWD/$build ;; esac
export LC_ALL=C.UTF-8

command -v tmux >/dev/null 2>&1 || { echo "measure_terminal: tmux is needed" >&2; exit 1; }
cmake -S . -B "$build" -DLM_BENCH=ON -DLM_TESTS=OFF >/dev/null
cmake --build "$build" -j "$(nproc 2>/dev/null || echo 2)" --target terminal_measure linemaker_bench >/dev/null
measure=$build/bench/terminal_measure

work=$(mktemp -d)
sock="lm-measure-$$"
T() { tmux -L "$sock" -f "$work/tmux.conf" "$@"; }
trap 'T kill-server >/dev/null 2>&1; rm -rf "$work"' EXIT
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

echo "== SaveRect + RestoreRect of the whole screen"
"$build/bench/linemaker_bench" --benchmark_filter=SaveRestore
