#!/usr/bin/env bash
# The bash completion (doc/linemaker.bash) run in bash for a few prefixes:
# commands, options, option values, the team names of `rate` read from the
# season directory given with --data, and file and directory arguments.
# Usage: completion_test.sh SOURCE_DIR PROGRAM
set -u
src=${1:?usage: completion_test.sh SOURCE_DIR PROGRAM}
program=${2:?usage: completion_test.sh SOURCE_DIR PROGRAM}
failures=0
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$program" init "$work/season" >/dev/null || { echo "FAIL: linemaker init"; exit 1; }
touch "$work/games-1996.csv" "$work/gamma.txt"

# completions WORD...: the completions of the last word (sorted, one line);
# anything on standard error is a failure.
completions() {
  bash --norc --noprofile -c '
    . "$1"; shift
    COMP_WORDS=("$@"); COMP_CWORD=$(($# - 1)); COMP_LINE="$*"; COMP_POINT=${#COMP_LINE}
    _linemaker linemaker "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
    printf "%s\n" "${COMPREPLY[@]}" | LC_ALL=C sort | paste -sd " " -' _ "$src/doc/linemaker.bash" "$@" 2>"$work/err"
  if [ -s "$work/err" ]; then
    echo "FAIL: standard error: $(cat "$work/err")"
    failures=$((failures + 1))
  fi
}

# expect "WORDS" "COMPLETIONS": the words are split at blanks ("''" is an
# empty last word).
expect() {
  local -a words
  read -r -a words <<<"$1"
  [ "${words[-1]}" = "''" ] && words[-1]=""
  local got
  completions linemaker "${words[@]}" >"$work/out"
  got=$(cat "$work/out")
  if [ "$got" = "$2" ]; then
    echo "ok: linemaker $1 -> $got"
  else
    echo "FAIL: linemaker $1: expected '$2', got '$got'"
    failures=$((failures + 1))
  fi
}

# The commands as `linemaker --help` lists them, and each command's options
# as its own --help lists them.
help=$("$program" --help)
commands=$(printf '%s\n' "$help" | sed -n 's/^  \([a-z][a-z]*\)  .*/\1/p' | LC_ALL=C sort | paste -sd ' ' -)
expect "''" "$commands"
for c in $commands; do
  want=$("$program" "$c" --help | grep -oE -- '--[a-z][a-z-]*[a-z]' | LC_ALL=C sort -u | paste -sd ' ' -)
  expect "$c x --" "$want"
done
expect "ba" "backtest"
expect "--d" "--data"
expect "--week ''" "1 10 11 12 13 14 15 16 17 18 19 2 20 21 3 4 5 6 7 8 9 next"
expect "--week n" "next"
expect "card --week ''" "1 10 11 12 13 14 15 16 17 18 19 2 20 21 3 4 5 6 7 8 9 next"
expect "rate --week n" "next"
expect "import --sample 19" "1996"
expect "import --sample 202" "2020 2021 2022 2023"
expect "backtest --sample 1" "1995-1996 1996"
expect "rate --l" "--last-year"
expect "rate --g" "--games"
expect "rate --games 1" "10 11"
expect "backtest x.csv --last-year ''" "auto off on"
expect "rate --last-year o" "off on"
expect "import x.csv --r" "--results-through"
expect "check --" "--data --help --repair"
expect "rate --data $work/season ari" "Arizona"
expect "rate --data $work/season NEW" 'New England New Orleans'
expect "rate --data=$work/season --week 6 n.y" "N.Y. Giants N.Y. Jets"
expect "rate --data $work/season Arizona at" "Atlanta"
# A word typed with its blank quoted, as bash gives it.
expect_words() {
  local want=$1 got
  shift
  completions linemaker "$@" >"$work/out"
  got=$(cat "$work/out")
  if [ "$got" = "$want" ]; then
    echo "ok: linemaker $* -> $got"
  else
    echo "FAIL: linemaker $*: expected '$want', got '$got'"
    failures=$((failures + 1))
  fi
}
expect_words 'New England' rate --data "$work/season" 'New\ E'
expect_words 'New Orleans' rate --data "$work/season" '"new o'
expect "rate --data $work/nowhere ari" ""
expect "import $work/ga" "$work/games-1996.csv $work/gamma.txt"
expect "backtest $work/games-1996.csv --teams $work/gam" "$work/games-1996.csv $work/gamma.txt"
expect "--data $work/se" "$work/season"
expect "init $work/" "$work/season"

[ "$failures" -eq 0 ] || { echo "$failures check(s) failed"; exit 1; }
echo "all checks passed"
