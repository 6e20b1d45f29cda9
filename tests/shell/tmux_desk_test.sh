#!/usr/bin/env bash
# The desk accessories of the Misc menu in a real terminal (a private tmux
# server, 80 x 25), on a fresh season directory with --today 2026-12-22:
#   - the calendar opens on December 2026 with the 22nd highlighted, pages by
#     month and year, Enter goes back to today, Esc closes it;
#   - the calculator: 12 + 5 = on the tape, "(A)nother Calc", 10 / 0 = with
#     the infinity sign, the overflow marks, the entry field with its cursor
#     (position and visibility) in overwrite and insert mode, Esc closes it;
#   - the settings chosen on the way survive a restart.
# Usage: tmux_desk_test.sh LINEMAKER
set -u
prog=${1:?usage: tmux_desk_test.sh LINEMAKER}
tmux_prefix=lm-desk
. "$(dirname "$0")/../support/tmux_session.sh"

# row_escapes ROW TEXT: row ROW with its colour changes holds TEXT.
row_escapes() { T capture-pane -p -e -t lm | sed -n "$1p" | grep -qF -- "$2"; }
cursor_is() { [ "$(T display -p -t lm '#{cursor_x},#{cursor_y},#{cursor_flag}')" = "$1" ]; }
file_exists() { [ -e "$1" ]; }
tape_clear() { ! row_shows 6 ".00" && ! row_shows 8 ".00" && ! row_shows 8 "∞" && ! row_shows 8 "%%"; }

keys() { T send-keys -t lm "$@"; sleep 0.15; }

season=$work/season
if ! "$prog" init "$season" >"$work/init.out" 2>&1; then
  cat "$work/init.out"
  echo "FAIL: linemaker init"
  exit 1
fi

run() {
  T kill-session -t lm >/dev/null 2>&1
  T new-session -d -s lm -x 80 -y 25 \
    "'$prog' --data '$season' --today 2026-12-22 2>'$work/run.stderr'; echo \$? >'$work/run.status'; exec sleep 300"
  check "the greeting window" 10 pane_shows "Press Any Key To Continue"
  keys x
  check "the menu bar" 5 row_shows 1 "F1=Help  Data  Analysis  Reports  Settings  Misc  F10=Quit"
}

run
# ---- Calendar ----
keys Left Left Down Enter
check "the calendar opens on the month of the date seen" 5 row_shows 5 "December   2026"
check "the weekday row" 2 row_shows 7 "Su Mo Tu We Th Fr Sa"
check "December 2026 starts on a Tuesday" 2 row_shows 9 "║        1  2  3  4  5 ║"
check "today's day is highlighted" 2 row_escapes 12 "m22"$'\e'
keys Up
check "Up: the next month, into the next year" 5 row_shows 5 "January    2027"
if row_escapes 12 "m22"$'\e'; then fail "no day highlighted outside today's month"; else pass "no day highlighted outside today's month"; fi
keys Left
check "Left: the same month a year earlier" 5 row_shows 5 "January    2026"
keys Down
check "Down: the previous month" 5 row_shows 5 "December   2025"
keys Enter
check "Enter: back to today's month" 5 row_shows 5 "December   2026"
keys Escape
check "Esc closes the calendar" 5 pane_lacks "Su Mo Tu We Th Fr Sa"

# ---- Calculator ----
keys Up Enter
check "the calculator window and its title" 5 row_shows 4 "╡ Calculator ╞"
check "the field's cursor on the first tape row" 2 cursor_is "20,5,1"
keys 1 2 + 5 =
check "12 + 5 = on the tape" 5 row_shows 8 "=         17.00"
check "the operator row" 2 row_shows 7 "+          5.00"
check "(A)nother Calc on the border" 2 row_shows 21 "╡ (A)nother Calc ╞"
sleep 0.3
keys a
check "another calculation starts on an empty tape" 5 tape_clear
keys 1 0 / 0 =
check "10 / 0 = shows the infinity sign" 5 row_shows 8 "=             ∞"
sleep 0.3
keys a
check "another calculation" 5 tape_clear
keys 9 9 9 9 9 9 9 9 '*' 9 9 9 9 9 9 9 9 =
check "99999999 * 99999999 = shows the overflow marks" 5 row_shows 8 "=%%%%%%%%%%%%%%"
sleep 0.3
keys a
check "another calculation" 5 tape_clear
keys 1 2
check "overwrite mode: the cursor after the digits" 5 cursor_is "22,5,1"
keys IC Home 9
check "insert mode: a digit typed at the start pushes the rest right" 5 row_shows 6 "912"
check "the cursor moved on with it" 2 cursor_is "21,5,1"
keys IC Home 7
check "overwrite mode again" 5 row_shows 6 "712"
keys Escape
check "Esc closes the calculator" 5 pane_lacks "Calculator ╞"

# ---- Settings kept for the next run ----
keys M-s
check "Alt+S opens Settings" 5 pane_shows "Previous Games Used..."
keys Down Down Down Enter Home Down Down Enter
check "the Settings menu still open after Previous Games Used" 5 pane_shows "Current Settings"
keys End Enter
check "Current Settings shows the games used" 5 pane_shows "Previous Games Used... 6"
keys x
keys F10
check "F10 asks the exit question" 5 pane_shows "Exit Program? (Y/N)"
keys y
check "Y ends the program" 10 file_exists "$work/run.status"
status=$(cat "$work/run.status" 2>/dev/null)
if [ "$status" = 0 ]; then pass "exit status 0"; else fail "exit status '$status'"; cat "$work/run.stderr"; fi
rm -f "$work/run.status"
run
keys M-s
keys End Enter
check "the next run shows the games used kept in CONFIG.DAT" 5 pane_shows "Previous Games Used... 6"
keys x F10
keys y
check "the second run ends" 10 file_exists "$work/run.status"

if [ "$failures" -gt 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "all checks passed"
