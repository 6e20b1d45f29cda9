#!/usr/bin/env bash
# Builds and runs every test twice: a normal build (warnings are errors) and
# an AddressSanitizer + UndefinedBehaviorSanitizer build; between them the
# clang-tidy checks run over the normal build when clang-tidy is installed.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/prereqs.sh
lm_check_prereqs tests

jobs=$(nproc 2>/dev/null || echo 2)
run_suite() {
  local dir=$1; shift
  echo "== $dir: configure and build"
  cmake -S . -B "$dir" -DLM_TESTS=ON -DLM_WERROR=ON "$@" >/dev/null
  cmake --build "$dir" -j "$jobs" >/dev/null
  echo "== $dir: tests"
  (cd "$dir" && ctest --output-on-failure -j "$jobs" --timeout 300)
}

run_suite build -DCMAKE_EXPORT_COMPILE_COMMANDS=ON
# The static checks of .clang-tidy over the normal build's sources, when
# clang-tidy is installed.
if command -v clang-tidy >/dev/null 2>&1; then
  echo "== clang-tidy"
  JOBS=$jobs scripts/tidy.sh build
else
  echo "== clang-tidy not installed: static checks skipped"
fi
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  run_suite build-sanitize -DLM_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug
