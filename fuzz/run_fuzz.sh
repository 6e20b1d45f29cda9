#!/usr/bin/env bash
# Runs every fuzz target of a fuzz build for a bounded time, each from a
# corpus seeded with the shipped season, the sample data and the key scripts
# in fuzz/seeds. A crash, a sanitizer report, a hang (an input running over
# 10 s) or a leak fails the run; the input is kept in DIR/fuzz/findings.
# Usage: fuzz/run_fuzz.sh BUILD_DIR SECONDS
set -uo pipefail
build=${1:?usage: run_fuzz.sh BUILD_DIR SECONDS}
seconds=${2:-10}
findings=$build/fuzz/findings
mkdir -p "$findings"
failed=0
for target in season_files config help import keys journal; do
  bin=$build/fuzz/fuzz_$target
  if [ ! -x "$bin" ]; then
    echo "fuzz_$target: not built"
    failed=1
    continue
  fi
  corpus=$build/fuzz/corpus/$target
  mkdir -p "$corpus"
  LM_FUZZ_WRITE_SEEDS=$corpus "$bin" >/dev/null 2>&1
  log=$build/fuzz/fuzz_$target.log
  if ASAN_OPTIONS=detect_leaks=1 "$bin" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=20000 \
    -print_final_stats=1 -artifact_prefix="$findings/$target-" "$corpus" >"$log" 2>&1; then
    runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$')
    echo "fuzz_$target: ${runs:-?} inputs, no finding"
  else
    echo "fuzz_$target: FINDING (see $log and $findings):"
    grep -E 'ERROR|SUMMARY|Test unit written' "$log" | head -10
    failed=1
  fi
done
exit $failed
