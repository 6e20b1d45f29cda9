#!/usr/bin/env bash
# Builds linemaker when needed and starts it on the user's season directory
# ($LINEMAKER_HOME, by default ~/linemaker). The directory is made from the
# shipped season the first time; an existing directory is never touched.
# Further arguments go to the program, e.g. scripts/run.sh --week 6
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/prereqs.sh
lm_check_prereqs
lm_build build linemaker
season=${LINEMAKER_HOME:-$HOME/linemaker}
made=""
if [ ! -e "$season" ]; then
  build/linemaker init "$season"
  made="linemaker: your season directory is $season (made from the shipped season; it is kept for the next run)"
  echo "$made"
  # The line stays readable for a moment before the full screen takes over.
  [ -t 1 ] && sleep 2
fi
status=0
build/linemaker --data "$season" "$@" || status=$?
if [ -n "$made" ]; then echo "$made"; fi
exit "$status"
