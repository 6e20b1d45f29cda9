#!/usr/bin/env bash
# Builds and runs every test twice: a normal build (warnings are errors) and
# an AddressSanitizer + UndefinedBehaviorSanitizer build; between them the
# clang-tidy checks run over the normal build when clang-tidy is installed.
# Then, when clang
# with libFuzzer is installed, the fuzz targets each run for a bounded time
# ($LM_FUZZ_SECONDS, 10 by default) from a corpus seeded with the shipped
# season and the sample data.
#
# The output shows what fails, not the passing tests (the whole ctest output
# is in BUILD_DIR/ctest.log), and ends with a summary: each suite's tests
# passed, failed and skipped (with the reason), the static checks, the fuzz
# time and the duration.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/prereqs.sh
lm_check_prereqs tests

# In CI (CI=true) the static checks and the fuzzers are part of the test:
# clang-tidy and clang are installed when missing (as root), and a missing
# one, or a failed install, fails the test command instead of skipping.
if [ "${CI:-}" = true ]; then
  need=()
  command -v clang-tidy >/dev/null 2>&1 || need+=(clang-tidy)
  { command -v clang >/dev/null 2>&1 && command -v clang++ >/dev/null 2>&1; } || need+=(clang)
  if [ ${#need[@]} -gt 0 ] && [ "$(id -u)" = 0 ] && command -v apt-get >/dev/null 2>&1; then
    lm_apt_install "${need[@]}" || { echo "linemaker: CI=true: could not install ${need[*]}" >&2; exit 1; }
  fi
  for tool in clang-tidy clang clang++; do
    command -v "$tool" >/dev/null 2>&1 || { echo "linemaker: CI=true: $tool is missing (Debian packages clang-tidy, clang)" >&2; exit 1; }
  done
fi

jobs=${LM_JOBS:-$(nproc 2>/dev/null || echo 2)}
summary=()
print_summary() {
  local status=$?
  echo
  echo "== summary"
  local line
  for line in "${summary[@]}"; do printf '%s\n' "$line"; done
  printf 'duration: %d min %02d s%s\n' $((SECONDS / 60)) $((SECONDS % 60)) \
    "$([ "$status" = 0 ] && echo ", all passed" || echo ", FAILED (status $status)")"
}
trap print_summary EXIT

# ctest's output without the lines of passing tests (a count every 100
# instead), the dot padding of long test names squeezed and long lines cut.
lm_filter_ctest() {
  awk '
    /^ *[0-9]+\/[0-9]+ Test +#[0-9]+: .* Passed/ { if (++passed % 100 == 0) printf "  %d tests passed ...\n", passed; fflush(); next }
    /^ +Start +[0-9]+: / { next }
    {
      gsub(/ ?\.\.\.\.+ ?/, " ... ")
      if (length($0) > 200) $0 = substr($0, 1, 200) " [cut]"
      print; fflush()
    }'
}

# The summary line of a suite from ctest's JUnit file: tests passed, failed
# (named) and skipped, each skipped test with the reason its output gives.
lm_junit_summary() {
  awk -v suite="$1" -v seconds="$2" '
    function attr(n) { return match($0, n "=\"[^\"]*\"") ? substr($0, RSTART + length(n) + 2, RLENGTH - length(n) - 3) : "" }
    function text(s) { gsub(/&lt;/, "<", s); gsub(/&gt;/, ">", s); gsub(/&quot;/, "\"", s); gsub(/&apos;/, "'\''", s); gsub(/&amp;/, "\\&", s); return s }
    /<testcase / {
      total++; name = attr("name"); status = attr("status"); reason = ""; after = 0
      if (status == "run") passed++
      else if (status == "fail") { failed++; failedNames = failedNames " " name }
      else skipping = name
    }
    skipping != "" && reason == "" {
      line = text($0); sub(/.*<system-out>/, "", line)
      if (match(line, /SKIP: .*/)) reason = substr(line, RSTART + 6)
      else if (line ~ /: skipping$/) { reason = line; sub(/: skipping$/, "", reason) }
      else if (after && line !~ /^\[/) reason = line
      after = line ~ /Skipped$/
    }
    /<\/testcase>/ {
      if (skipping != "") { skipped++; reasons = reasons "\n  skipped " skipping ": " (reason == "" ? "(no reason given)" : reason) }
      skipping = ""
    }
    END {
      printf "%s: %d tests, %d passed, %d failed, %d skipped (%d s with its build)%s%s\n", suite, total, passed, failed, skipped, seconds,
        failed ? "\n  failed:" failedNames : "", reasons
    }' "$3"
}

run_suite() {
  local dir=$1 started=$SECONDS status
  shift
  echo "== $dir: configure and build"
  lm_build "$dir" all -DLM_TESTS=ON -DLM_WERROR=ON "$@"
  echo "== $dir: tests"
  rm -f "$dir/ctest-junit.xml"
  set +e
  (cd "$dir" && ctest --output-on-failure -j "$jobs" --timeout 300 --output-junit ctest-junit.xml) 2>&1 |
    tee "$dir/ctest.log" | lm_filter_ctest
  status=${PIPESTATUS[0]}
  set -e
  if [ -f "$dir/ctest-junit.xml" ]; then
    summary+=("$(lm_junit_summary "$dir" $((SECONDS - started)) "$dir/ctest-junit.xml")")
  else
    summary+=("$dir: ctest wrote no results (status $status; its output is in $dir/ctest.log)")
  fi
  return "$status"
}

# The normal build also builds the benchmarks (not run here), so that a
# change that breaks them fails at once.
run_suite build -DCMAKE_EXPORT_COMPILE_COMMANDS=ON -DLM_BENCH=ON
# The static checks of .clang-tidy over the normal build's sources, when
# clang-tidy is installed.
if command -v clang-tidy >/dev/null 2>&1; then
  echo "== clang-tidy"
  started=$SECONDS
  if JOBS=$jobs scripts/tidy.sh build 2>&1 | tee build/tidy.log | cut -c1-400; then
    summary+=("clang-tidy: $(tail -1 build/tidy.log | sed 's/^tidy: //') ($((SECONDS - started)) s)")
  else
    summary+=("clang-tidy: FAILED (the findings are above and in build/tidy.log)")
    exit 1
  fi
else
  echo "== clang-tidy not installed: static checks skipped"
  summary+=("clang-tidy: skipped, not installed (Debian package clang-tidy)")
fi
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  run_suite build-sanitize -DLM_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug

if command -v clang++ >/dev/null 2>&1 && command -v clang >/dev/null 2>&1; then
  echo "== build-fuzz: configure and build (clang, libFuzzer)"
  if lm_build build-fuzz all -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DLM_FUZZ=ON -DLM_TESTS=OFF \
    -DLM_WERROR=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo; then
    echo "== build-fuzz: fuzzing, ${LM_FUZZ_SECONDS:-10} s a target"
    started=$SECONDS
    set +e
    fuzz/run_fuzz.sh build-fuzz "${LM_FUZZ_SECONDS:-10}" | tee build-fuzz/fuzz.log
    status=${PIPESTATUS[0]}
    set -e
    targets=$(grep -c '^fuzz_' build-fuzz/fuzz.log || true)
    clean=$(grep -c ', no finding$' build-fuzz/fuzz.log || true)
    summary+=("fuzzing: $targets targets, ${LM_FUZZ_SECONDS:-10} s each ($((SECONDS - started)) s), $clean without a finding")
    [ "$status" = 0 ] || exit 1
  else
    summary+=("fuzzing: the fuzz build failed (build-fuzz/build.log)")
    exit 1
  fi
else
  echo "== fuzzing skipped: clang is not installed (Debian package clang)"
  summary+=("fuzzing: skipped, clang is not installed (Debian package clang)")
fi
