#!/usr/bin/env bash
# The newcomer's set-up: a missing prerequisite stops the scripts with the
# exact sudo line (for a user who is not root), and `cmake --install` puts
# the program, and only the program, under the prefix, ready to run.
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
  pass "the exact sudo line: $(printf '%s\n' "$out" | grep sudo)"
else
  fail "no sudo line in: $out"
fi
if printf '%s\n' "$out" | grep -q ' tmux'; then pass "tmux is named for the tests"; else fail "tmux not named: $out"; fi

# The install: bin/linemaker and nothing else.
if cmake --install "$build" --prefix "$work/prefix" >"$work/install.log" 2>&1; then
  pass "cmake --install"
else
  fail "cmake --install: $(cat "$work/install.log")"
fi
files=$(cd "$work/prefix" 2>/dev/null && find . -type f -o -type l | sort)
if [ "$files" = "./bin/linemaker" ]; then pass "only bin/linemaker is installed"; else fail "installed: $files"; fi
if "$work/prefix/bin/linemaker" init "$work/season" >/dev/null 2>&1 &&
  "$work/prefix/bin/linemaker" check --data "$work/season" >/dev/null 2>&1; then
  pass "the installed program makes a sound season"
else
  fail "the installed program"
fi

[ "$failures" -eq 0 ] || { echo "$failures check(s) failed"; exit 1; }
echo "all checks passed"
