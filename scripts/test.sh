#!/usr/bin/env bash
# Builds and runs every test twice: a normal build (warnings are errors) and
# an AddressSanitizer + UndefinedBehaviorSanitizer build; between them the
# clang-tidy checks run over the normal build when clang-tidy is installed.
# Then, when clang
# with libFuzzer is installed, the fuzz targets each run for a bounded time
# ($LM_FUZZ_SECONDS, 10 by default) from a corpus seeded with the shipped
# season and the sample data.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/prereqs.sh
lm_check_prereqs tests

jobs=${LM_JOBS:-$(nproc 2>/dev/null || echo 2)}
run_suite() {
  local dir=$1
  shift
  echo "== $dir: configure and build"
  lm_build "$dir" all -DLM_TESTS=ON -DLM_WERROR=ON "$@"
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

if command -v clang++ >/dev/null 2>&1 && command -v clang >/dev/null 2>&1; then
  echo "== build-fuzz: configure and build (clang, libFuzzer)"
  if lm_build build-fuzz all -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DLM_FUZZ=ON -DLM_TESTS=OFF \
    -DLM_WERROR=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo; then
    echo "== build-fuzz: fuzzing, ${LM_FUZZ_SECONDS:-10} s a target"
    fuzz/run_fuzz.sh build-fuzz "${LM_FUZZ_SECONDS:-10}"
  else
    exit 1
  fi
else
  echo "== fuzzing skipped: clang is not installed (Debian package clang)"
fi
