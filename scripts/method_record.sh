#!/usr/bin/env bash
# Writes the README's section "How good is the method?" from the program's
# own backtest of the 2003-2023 seasons of data/: each setting's pooled
# sides and totals, the naive rules and the projection errors, between the
# README's two markers. Run it after a change to the ratings or the plays:
#   scripts/method_record.sh [BUILD_DIR]   (default build; the program must be built)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
program="$build/linemaker"
[ -x "$program" ] || { echo "method_record: build the program first ($program is missing)" >&2; exit 1; }
out=$("$program" backtest data/games-2002-2023.csv --teams data/teams-2002-2023.csv --games 4-11 --seasons 2003-2023)

table=$(printf '%s\n' "$out" | awk '
  /^Backtest of / { head = $0 }
  /^Games used [0-9]+: side plays/ { split($3, a, ":"); games = a[1]; kind = "side" }
  /^Games used [0-9]+: totals plays/ { kind = "totals" }
  /^Pooled / {
    rec = $2; rate = $3 " " $4; units = $5
    if (kind == "side") { s[games] = rec " | " rate " | " units; order[++n] = games }
    else t[games] = rec " | " rate " | " units
  }
  /^The naive rules/ { naive = 1; next }
  naive && /^always / {
    name = $1 " " $2; rows = rows "| " name " | " $3 " | " $4 " " $5 " | " $6 " |\n"
  }
  naive && /^$/ { naive = 0 }
  /^Games used   Games/ { errors = 1; next }
  errors && /^ +[0-9]+ / {
    erows = erows "| " $1 " | " $2 " | " $3 " | " $4 " | " $5 " | " $6 " | " $7 " | " $8 " |\n"
  }
  errors && /^$/ { errors = 0 }
  END {
    print "`" head "`"
    print ""
    print "| games used | sides W-L-P | win rate (95 % interval) | units | totals W-L-P | win rate (95 % interval) | units |"
    print "|---|---|---|---|---|---|---|"
    for (i = 1; i <= n; ++i) print "| " order[i] " | " s[order[i]] " | " t[order[i]] " |"
    print ""
    print "The naive rules on the same games:"
    print ""
    print "| rule | W-L-P | win rate (95 % interval) | units |"
    print "|---|---|---|---|"
    printf "%s", rows
    print ""
    print "How close the projections come (mean absolute error in points, against the real home margin and total):"
    print ""
    print "| games used | games | margin by Pts/Yd | by Sum/Avg | by the closing spread | total: games | projected | closing line |"
    print "|---|---|---|---|---|---|---|---|"
    printf "%s", erows
  }')

begin='<!-- method-record: begin (written by scripts/method_record.sh) -->'
end='<!-- method-record: end -->'
grep -qF "$begin" README.md || { echo "method_record: README.md has no marker '$begin'" >&2; exit 1; }
tmp=$(mktemp)
awk -v begin="$begin" -v end="$end" -v table="$table" '
  $0 == begin { print; print table; skip = 1; next }
  $0 == end { skip = 0 }
  !skip { print }' README.md > "$tmp"
mv "$tmp" README.md
echo "method_record: README.md's record of 2003-2023 written"
