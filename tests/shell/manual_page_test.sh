#!/usr/bin/env bash
# The manual page (doc/linemaker.1) against `linemaker --help` and every
# `linemaker COMMAND --help`: the same commands and the same options. With "lint", the page is checked with
# man-db's `man --warnings` (or mandoc's lint) and must give no warning;
# exit 77 (skipped) when neither is installed.
# Usage: manual_page_test.sh SOURCE_DIR PROGRAM [lint]
set -u
src=${1:?usage: manual_page_test.sh SOURCE_DIR PROGRAM [lint]}
program=${2:?usage: manual_page_test.sh SOURCE_DIR PROGRAM [lint]}
page=$src/doc/linemaker.1
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
pass() { echo "ok: $*"; }

if [ "${3:-}" = lint ]; then
  if command -v man >/dev/null 2>&1; then
    checker="man --warnings -l"
    warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 MANPAGER=cat PAGER=cat man --warnings -l "$page" 2>&1 >/dev/null)
  elif command -v mandoc >/dev/null 2>&1; then
    checker="mandoc -T lint"
    warnings=$(mandoc -T lint -W warning "$page" 2>&1)
  else
    echo "SKIP: neither man (Debian package man-db) nor mandoc is installed"
    exit 77
  fi
  if [ -z "$warnings" ]; then pass "$checker: no warning"; else fail "$checker: $warnings"; fi
  [ "$failures" -eq 0 ] || exit 1
  exit 0
fi

help=$("$program" --help) || fail "linemaker --help"
# Options: every --name in the help and in the page (where "-" is "\-").
help_options=$(printf '%s\n' "$help" | grep -oE -- '--[a-z][a-z-]*[a-z]' | sort -u)
page_options=$(grep -oE '\\-\\-[a-z]([a-z]|\\-)*[a-z]' "$page" | sed 's/\\-/-/g' | sort -u)
if [ "$help_options" = "$page_options" ]; then
  pass "the same $(printf '%s\n' "$help_options" | wc -l) options"
else
  fail "options differ (< --help, > the manual page):"
  diff <(printf '%s\n' "$help_options") <(printf '%s\n' "$page_options")
fi
# Commands: the "  name   what it does" lines of the help; a ".SS name" the page.
help_commands=$(printf '%s\n' "$help" | sed -n 's/^  \([a-z][a-z]*\)  .*/\1/p' | sort)
page_commands=$(sed -n 's/^\.SS \([a-z][a-z]*\)$/\1/p' "$page" | sort)
if [ -n "$help_commands" ] && [ "$help_commands" = "$page_commands" ]; then
  pass "the same commands: $(printf '%s ' $help_commands)"
else
  fail "commands differ: --help has '$(printf '%s ' $help_commands)', the page '$(printf '%s ' $page_commands)'"
fi
# Each command's section in the page describes the options its own --help
# lists, and no others; its usage line names them all.
for c in $help_commands; do
  own=$("$program" "$c" --help) || fail "linemaker $c --help: exit status $?"
  want=$(printf '%s\n' "$own" | grep -oE -- '--[a-z][a-z-]*[a-z]' | grep -vx -- --help | sort -u)
  usage=$(printf '%s\n' "$help" | awk -v c="$c" 'NF == 0 { on = 0 } $1 == "usage:" { $1 = "" } $1 == "linemaker" { on = $2 == c } on')
  in_usage=$(printf '%s\n' "$usage" | grep -oE -- '--[a-z][a-z-]*[a-z]' | sort -u)
  section=$(awk -v c="$c" '/^\.S[SH] / { on = $0 == ".SS " c } on' "$page")
  got=$(printf '%s\n' "$section" | grep -oE '\\-\\-[a-z]([a-z]|\\-)*[a-z]' | sed 's/\\-/-/g' | sort -u)
  if [ "$want" = "$got" ] && [ "$want" = "$in_usage" ]; then
    pass "$c: the page describes the options of its --help: $(printf '%s ' $want)"
  else
    fail "$c: --help lists '$(printf '%s ' $want)', its usage '$(printf '%s ' $in_usage)', the page '$(printf '%s ' $got)'"
  fi
  first=$(printf '%s\n' "$own" | head -1)
  [[ $first == "usage: linemaker $c"* ]] || fail "$c: its --help begins '$first'"
done

[ "$failures" -eq 0 ] || { echo "$failures check(s) failed"; exit 1; }
echo "all checks passed"
