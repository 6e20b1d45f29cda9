#!/usr/bin/env bash
# Every key script of tests/sessions run through the whole program on the
# scripted console (session_recorder), its record (the bytes a terminal was
# sent, the printer, the speaker, the wake-ups, the files left) compared
# byte for byte with the script's .out file, which an earlier build made.
# A script's header names its season and the program's options:
#   # season: 1996 | 2023      (imported from the sample data)
#   # options: --today 1996-09-24 --week 5
# Usage: session_bytes_test.sh RECORDER LINEMAKER SAMPLE_DATA_DIR SESSIONS_DIR [--record]
#   --record writes the .out files instead of comparing (for a change whose
#   new bytes are meant; the commit says why).
set -u
recorder=${1:?usage: session_bytes_test.sh RECORDER LINEMAKER SAMPLE_DATA_DIR SESSIONS_DIR [--record]}
prog=${2:?}
data=${3:?}
sessions=${4:?}
record=${5:-}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

import() {  # NAME ARGS...
  local name=$1
  shift
  if ! "$prog" import "$@" --into "$work/$name" >"$work/$name.import" 2>&1; then
    cat "$work/$name.import"
    echo "FAIL: linemaker import $*"
    exit 1
  fi
}
import 1996 "$data/games-1995-1996.csv" --teams "$data/teams-1996.csv" --results-through 4
import 2023 "$data/games-2002-2023.csv" --teams "$data/teams-2002-2023.csv" --results-through 8

fail=0
count=0
for keys in "$sessions"/*.keys; do
  name=$(basename "$keys" .keys)
  season=$(sed -n 's/^# season: *//p' "$keys" | head -1)
  options=$(sed -n 's/^# options: *//p' "$keys" | head -1)
  [ -d "$work/$season" ] || { echo "FAIL: $name: no season '$season'"; fail=1; continue; }
  rm -rf "$work/run"
  cp -r "$work/$season" "$work/run"
  # shellcheck disable=SC2086
  if ! "$recorder" --keys "$keys" --data "$work/run" $options >"$work/$name.out" 2>"$work/$name.err"; then
    cat "$work/$name.err"
    echo "FAIL: $name: the recorder failed"
    fail=1
    continue
  fi
  count=$((count + 1))
  if [ "$record" = "--record" ]; then
    cp "$work/$name.out" "$sessions/$name.out"
  elif ! cmp -s "$work/$name.out" "$sessions/$name.out"; then
    echo "FAIL: $name: the record differs from $name.out:"
    diff "$sessions/$name.out" "$work/$name.out" | head -40
    fail=1
  fi
done
[ "$count" -gt 0 ] || { echo "FAIL: no key scripts in $sessions"; exit 1; }
if [ "$fail" = 0 ]; then
  if [ "$record" = "--record" ]; then echo "recorded: $count key scripts"; else echo "ok: $count key scripts, every record the same"; fi
fi
exit "$fail"
