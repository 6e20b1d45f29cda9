#!/usr/bin/env bash
# The Debian package: `cpack -G DEB` from the build makes one holding the
# program, its manual page, its bash completion and the sample data, with
# the shared libraries it needs as dependencies (from dpkg-shlibdeps), and
# the program it holds runs, finding the sample seasons in the package. The
# package is only extracted into a temporary directory, never installed. Exit 77 (skipped) without cpack, dpkg-deb or
# dpkg-shlibdeps (Debian package dpkg-dev).
# Usage: debian_package_test.sh BUILD_DIR
set -u
build=${1:?usage: debian_package_test.sh BUILD_DIR}
for tool in cpack:cmake dpkg-deb:dpkg dpkg-shlibdeps:dpkg-dev; do
  command -v "${tool%%:*}" >/dev/null 2>&1 ||
    { echo "SKIP: ${tool%%:*} is not installed (Debian package ${tool#*:})"; exit 77; }
done
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
pass() { echo "ok: $*"; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

if (cd "$build" && cpack -G DEB -B "$work/out") >"$work/cpack.log" 2>&1; then
  pass "cpack -G DEB"
else
  fail "cpack -G DEB: $(tail -20 "$work/cpack.log")"
fi
deb=$(ls "$work"/out/*.deb 2>/dev/null | head -1)
[ -n "$deb" ] || { echo "FAIL: no package made"; exit 1; }

files=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { print $NF }' | sort)
want=$(printf '%s\n' ./usr/bin/linemaker ./usr/share/bash-completion/completions/linemaker \
  ./usr/share/linemaker/data/README.md ./usr/share/linemaker/data/games-1995-1996.csv ./usr/share/linemaker/data/games-2002-2023.csv \
  ./usr/share/linemaker/data/teams-1996.csv ./usr/share/linemaker/data/teams-2002-2023.csv ./usr/share/man/man1/linemaker.1.gz)
if [ "$files" = "$want" ]; then
  pass "it holds the program, the manual page, the completion and the sample data"
else
  fail "it holds: $files"
fi

depends=$(dpkg-deb -f "$deb" Depends)
# The C++ runtime, and the terminal library: the program uses the terminfo
# part of ncurses, which Debian ships as libtinfo6 (libncursesw6 holds the rest).
if [[ $depends == *libstdc++6* ]] && [[ $depends =~ libtinfo6|libncursesw6 ]] && [[ $depends == *libc6* ]]; then
  pass "Depends: $depends"
else
  fail "Depends: '$depends'"
fi
for field in Package Version Architecture Maintainer Description; do
  [ -n "$(dpkg-deb -f "$deb" "$field")" ] || fail "no $field field"
done

dpkg-deb -x "$deb" "$work/root" || fail "dpkg-deb -x"
version=$("$work/root/usr/bin/linemaker" --version 2>&1)
if [ "$version" = "Linemaker 8.0" ]; then pass "the packaged program runs: $version"; else fail "--version: $version"; fi
# The sample seasons by name, from the package's own copy.
program=$work/root/usr/bin/linemaker
out=$("$program" import --sample 1996 --into "$work/season" --results-through 5 2>&1 | head -1)
if [ "$out" = "Season imported into $work/season from $work/root/usr/share/linemaker/data/games-1995-1996.csv" ] &&
  "$program" check --data "$work/season" >/dev/null 2>&1; then
  pass "import --sample 1996 from the package's data"
else
  fail "import --sample 1996: $out"
fi
out=$("$program" backtest --sample 1995-1996 2>&1)
if [ "$(printf '%s\n' "$out" | head -1)" = "Backtest of the 1996 season (last season 1995), weeks 1-17: 240 games" ]; then
  pass "backtest --sample 1995-1996"
else
  fail "backtest --sample 1995-1996: $(printf '%s\n' "$out" | head -3)"
fi
if gzip -dc "$work/root/usr/share/man/man1/linemaker.1.gz" | grep -q '^\.TH LINEMAKER 1'; then
  pass "the packaged manual page"
else
  fail "the packaged manual page"
fi

[ "$failures" -eq 0 ] || { echo "$failures check(s) failed"; exit 1; }
echo "all checks passed"
