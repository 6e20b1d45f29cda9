#!/usr/bin/env bash
# The newcomer's set-up: a missing prerequisite stops the scripts with the
# exact sudo line (for a user who is not root), `cmake --install` puts the
# program (stripped), its manual page, its completion and the sample data
# under the prefix, and the
# first run of scripts/run.sh opens a week whose games Picks rates.
# Usage: setup_scripts_test.sh SOURCE_DIR BUILD_DIR
set -u
src=${1:?usage: setup_scripts_test.sh SOURCE_DIR BUILD_DIR}
build=${2:?usage: setup_scripts_test.sh SOURCE_DIR BUILD_DIR}
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
pass() { echo "ok: $*"; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# No cmake, make or g++ on the PATH, and not root.
out=$(cd "$src" && PATH=/nonexistent /bin/bash -c 'id() { echo 1000; }; . scripts/prereqs.sh; lm_check_prereqs tests' 2>&1)
status=$?
if [ "$status" = 1 ]; then pass "a missing prerequisite stops with status 1"; else fail "status $status"; fi
if printf '%s\n' "$out" | grep -qE '^  sudo apt-get install cmake make g\+\+( |$)'; then
  pass "the exact sudo line: $(printf '%s\n' "$out" | grep '^  sudo')"
else
  fail "no sudo line in: $out"
fi
if printf '%s\n' "$out" | grep -q ' tmux'; then pass "tmux is named for the tests"; else fail "tmux not named: $out"; fi

# The install: the program, its manual page and its completion.
if cmake --install "$build" --prefix "$work/prefix" >"$work/install.log" 2>&1; then
  pass "cmake --install"
else
  fail "cmake --install: $(cat "$work/install.log")"
fi
files=$(cd "$work/prefix" 2>/dev/null && find . -type f -o -type l | sort)
want=$(printf '%s\n' ./bin/linemaker ./share/bash-completion/completions/linemaker ./share/linemaker/data/README.md \
  ./share/linemaker/data/games-1995-1996.csv ./share/linemaker/data/games-2002-2023.csv ./share/linemaker/data/teams-1996.csv ./share/linemaker/data/teams-2002-2023.csv ./share/man/man1/linemaker.1.gz)
if [ "$files" = "$want" ]; then pass "installed: $(echo $files)"; else fail "installed: $files"; fi
# Stripped: no symbol table left.
if command -v readelf >/dev/null 2>&1; then
  if readelf -S "$work/prefix/bin/linemaker" | grep -q '\.symtab'; then
    fail "the installed program keeps its symbol table ($(stat -c %s "$work/prefix/bin/linemaker") bytes)"
  else
    pass "the installed program is stripped ($(stat -c %s "$work/prefix/bin/linemaker") bytes)"
  fi
fi
# The sample seasons by name, from the installed copy.
out=$("$work/prefix/bin/linemaker" import --sample 1996 --into "$work/sample" 2>&1 | head -1)
if [ "$out" = "Season imported into $work/sample from $work/prefix/share/linemaker/data/games-1995-1996.csv" ]; then
  pass "import --sample 1996 from the installed data"
else
  fail "import --sample 1996: $out"
fi
if "$work/prefix/bin/linemaker" backtest --sample 1995-1996 --weeks 1 2>&1 | grep -q '^Backtest of the 1996 season'; then
  pass "backtest --sample 1995-1996"
else
  fail "backtest --sample 1995-1996"
fi
if "$work/prefix/bin/linemaker" init "$work/season" >/dev/null 2>&1 &&
  "$work/prefix/bin/linemaker" check --data "$work/season" >/dev/null 2>&1; then
  pass "the installed program makes a sound season"
else
  fail "the installed program"
fi

# The first run of scripts/run.sh, in a copy of the tree whose build is this
# one: the season directory is made from the real 1996 season with results
# through week 5 (the line naming it says so, before and after), and the
# program starts in week 6, whose games it rates; a later run leaves the
# directory alone and a --week given is kept.
mkdir -p "$work/tree"
cp -r "$src/scripts" "$src/data" "$work/tree/"
ln -s "$(cd "$build" && pwd)" "$work/tree/build"
printf 'x\nAlt+A\nEnter\nsnap\n' >"$work/picks.keys"
home=$work/home/linemaker
out=$(LINEMAKER_HOME=$home "$work/tree/scripts/run.sh" --keys "$work/picks.keys" 2>"$work/run.err")
status=$?
line="linemaker: your season directory is $home (the real 1996 season from data/, results through week 5; it is kept for the next run)"
if [ "$status" = 0 ]; then pass "the first run"; else fail "the first run: status $status: $(cat "$work/run.err")"; fi
if [ "$(printf '%s\n' "$out" | head -1)" = "$line" ] && [ "$(printf '%s\n' "$out" | tail -1)" = "$line" ]; then
  pass "the line naming the directory, before and after"
else
  fail "no line naming the directory in: $(printf '%s\n' "$out" | head -2)"
fi
# Week 6's games as rate lists them, and each is rated.
week6=$("$build/linemaker" rate --data "$home" --week 6 --all 2>&1)
first=$(printf '%s\n' "$week6" | head -1 | sed -n 's/.* visitorName=\([^ ]*\).*/\1/p' | tr _ ' ')
if [ -n "$first" ] && printf '%s\n' "$out" | grep -qE "║ $first +vs\. "; then
  pass "Picks lists week 6's games ($first first)"
else
  fail "Picks does not list week 6's games (first visitor '$first'): $(printf '%s\n' "$out" | sed -n 3,8p)"
fi
if [ "$(printf '%s\n' "$week6" | grep -c 'homePtsYd=')" = "$(printf '%s\n' "$week6" | wc -l)" ]; then
  pass "every game of week 6 is rated"
else
  fail "week 6 has games without ratings: $week6"
fi
out=$(LINEMAKER_HOME=$home "$work/tree/scripts/run.sh" --week 1 --keys "$work/picks.keys" 2>/dev/null)
week1=$("$build/linemaker" rate --data "$home" --week 1 --all 2>&1 | head -1 | sed -n 's/.* visitorName=\([^ ]*\).*/\1/p' | tr _ ' ')
if ! printf '%s\n' "$out" | grep -q "your season directory" && printf '%s\n' "$out" | grep -qE "║ $week1 +vs\. "; then
  pass "a later run keeps the directory and the --week given"
else
  fail "the later run: $(printf '%s\n' "$out" | head -8)"
fi

[ "$failures" -eq 0 ] || { echo "$failures check(s) failed"; exit 1; }
echo "all checks passed"
