#!/usr/bin/env bash
# Measures what other full-screen programs send to the terminal, for the
# figures beside the program's own (a private tmux server, 80 x 25): the
# bytes tmux receives from the pane for one line scrolled at the bottom of
# a text and for a full redraw (Ctrl+L), under TERM=tmux-256color and
# TERM=xterm-256color. Each peer is measured where it is installed: a pager
# (less), an editor (nano, vim), a menu dialog program's text box (dialog),
# a process viewer (htop, redraw only).
# Usage: bench/measure_peers.sh
set -euo pipefail
cd "$(dirname "$0")/.."
export LC_ALL=C.UTF-8
command -v tmux >/dev/null 2>&1 || { echo "measure_peers: tmux is needed" >&2; exit 1; }

work=$(mktemp -d)
sock="lm-measure-peers-$$"
T() { tmux -L "$sock" -f "$work/tmux.conf" "$@"; }
trap 'T kill-server >/dev/null 2>&1; rm -rf "$work"' EXIT
printf '%s\n' 'set -g status off' 'set -g default-terminal "tmux-256color"' 'set -g escape-time 0' >"$work/tmux.conf"
# A text of 200 lines of 69 characters, as the report viewer's.
text=$work/text.txt
for ((i = 1; i <= 200; i++)); do printf '%5d  %-13s %6s  %-13s %4s %7s %6s %12s\n' $i "Team $((i % 30))" "-3.5" \
  "TEAM $((30 - i % 30))" "O" "+41.5" "W" "line $i"; done >"$text"

# bytes KEY...: what tmux receives from the pane for the keys.
bytes() {
  : >"$work/pipe"
  T pipe-pane -t m -o "cat >>'$work/pipe'"
  sleep 0.3
  T send-keys -t m "$@"
  sleep 0.6
  T pipe-pane -t m
  sleep 0.1
  wc -c <"$work/pipe"
}

# peer NAME PRE-KEYS COMMAND...: starts the command, sends the keys that
# bring the text's last visible line to the bottom, then measures.
peer() {
  local name=$1 pre=$2 term=$3
  shift 3
  command -v "$1" >/dev/null 2>&1 || { echo "$name: not installed"; return 0; }
  T kill-session -t m >/dev/null 2>&1 || true
  T new-session -d -s m -x 80 -y 25 "env TERM=$term $*"
  sleep 1
  # shellcheck disable=SC2086
  [ -n "$pre" ] && T send-keys -t m $pre && sleep 0.5
  local one=-
  if [ "$name" != htop ]; then
    bytes Down >/dev/null
    one=$(bytes Down)
  fi
  local redraw
  redraw=$(bytes C-l)
  printf '%-8s %-15s one line scrolled %5s bytes, full redraw %5s bytes\n' "$name" "$term" "$one" "$redraw"
  T kill-session -t m >/dev/null 2>&1 || true
}

downs=$(printf 'Down %.0s' $(seq 1 24))
for term in tmux-256color xterm-256color; do
  peer less "" "$term" less "$text"
  peer nano "$downs" "$term" nano --ignorercfiles "$text"
  peer vim "$downs" "$term" vim -u NONE -N "$text"
  peer dialog "" "$term" dialog --textbox "$text" 25 80
  peer htop "" "$term" htop
done
