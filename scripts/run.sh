#!/usr/bin/env bash
# Builds linemaker when needed and starts it on the user's season directory
# ($LINEMAKER_HOME, by default ~/linemaker). The directory is made from the
# shipped season the first time; an existing directory is never touched.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/prereqs.sh
lm_check_prereqs
jobs=$(nproc 2>/dev/null || echo 2)
if [ ! -f build/CMakeCache.txt ]; then
  cmake -S . -B build >/dev/null
fi
cmake --build build -j "$jobs" --target linemaker >/dev/null
season=${LINEMAKER_HOME:-$HOME/linemaker}
if [ ! -e "$season" ]; then
  build/linemaker init "$season"
fi
exec build/linemaker --data "$season" "$@"
