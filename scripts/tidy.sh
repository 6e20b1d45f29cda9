#!/usr/bin/env bash
# Runs clang-tidy (checks in .clang-tidy) over the program's and the tests'
# sources in the compile database of a build, in parallel. Usage:
#   scripts/tidy.sh BUILD_DIR
# Exit 0 when no check reports anything, 1 otherwise. A source on which
# clang-tidy itself crashes fails the run too, with where it was parsing, so
# that no source goes unchecked (rewrite the construct it names).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
db=$build/compile_commands.json
[ -f "$db" ] || { echo "tidy: no $db (configure with -DCMAKE_EXPORT_COMPILE_COMMANDS=ON)" >&2; exit 2; }
jobs=${JOBS:-$(nproc 2>/dev/null || echo 2)}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

# The sources of the tree (not the files generated into the build).
sed -n 's/^ *"file": "\(.*\)",\{0,1\}$/\1/p' "$db" | grep -E "^$PWD/(src|tests|tools)/" | sort -u > "$out/files"

tidy_one() {
  local file=$1 build=$2 out=$3 log rc
  log=$out/$(echo "$file" | tr '/' '_').log
  set +e
  { clang-tidy -p "$build" --quiet "$file" > "$log" 2>&1; } 2>/dev/null
  rc=$?
  set -e
  if [ "$rc" -ge 128 ]; then
    echo "tidy: clang-tidy crashed on $file, at:" >&2
    grep -E '^[0-9]+\.\s' "$log" | grep -v 'Program arguments' | head -6 >&2
    touch "$out/failed"
  elif [ "$rc" -ne 0 ] || grep -q ': warning: \|: error: ' "$log"; then
    cat "$log"
    touch "$out/failed"
  fi
  return 0
}
export -f tidy_one
xargs -a "$out/files" -P "$jobs" -I{} bash -c 'tidy_one "$@"' _ {} "$build" "$out"
n=$(wc -l < "$out/files")
if [ -e "$out/failed" ]; then
  echo "tidy: findings in the sources above" >&2
  exit 1
fi
echo "tidy: $n sources clean"
