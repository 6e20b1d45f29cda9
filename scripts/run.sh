#!/usr/bin/env bash
# Builds linemaker when needed and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/prereqs.sh
lm_check_prereqs
jobs=$(nproc 2>/dev/null || echo 2)
if [ ! -f build/CMakeCache.txt ]; then
  cmake -S . -B build >/dev/null
fi
cmake --build build -j "$jobs" >/dev/null
exec build/linemaker "$@"
