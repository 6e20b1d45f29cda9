#!/usr/bin/env bash
# Builds linemaker when needed and starts it on the user's season directory
# ($LINEMAKER_HOME, by default ~/linemaker). The first time the directory is
# made from the real 1996 season of data/ with its results through week 5;
# an existing directory is never touched. Without --week or --today the
# program starts in the first week without results (--week next), whose
# games Picks rates at once. Further arguments go to the program, e.g.
# scripts/run.sh --week 9
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/prereqs.sh
lm_check_prereqs
lm_build build linemaker
season=${LINEMAKER_HOME:-$HOME/linemaker}
made=""
if [ ! -e "$season" ]; then
  build/linemaker import data/games-1995-1996.csv --teams data/teams-1996.csv --into "$season" \
    --results-through 5 >/dev/null
  made="linemaker: your season directory is $season (the real 1996 season from data/, results through week 5; it is kept for the next run)"
  echo "$made"
  # The line stays readable for a moment before the full screen takes over.
  [ -t 1 ] && sleep 2
fi
week=(--week next)
for a in "$@"; do
  case $a in --week | --week=* | --today | --today=*) week=() ;; esac
done
status=0
build/linemaker --data "$season" "${week[@]}" "$@" || status=$?
if [ -n "$made" ]; then echo "$made"; fi
exit "$status"
