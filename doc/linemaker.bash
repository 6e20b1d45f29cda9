# bash completion for linemaker: its commands, their options, the values
# of the options that take a few, the team names of `rate` (read from the
# season directory's teams file, TEAMSyyP.DAT) and file and directory arguments.

# The options of the program run without a command (/B and /M are left to
# be typed). Then the commands, one line a command: what its other
# arguments are (dir, file, team or - for none), then its options, as its
# --help lists them.
_linemaker_run_options="--data --today --week --printer --keys --help --version"
declare -gA _linemaker_commands=(
  [init]="dir --help"
  [import]="file --teams --sample --into --season --results-through --force --help"
  [rate]="team --data --today --week --games --last-year --spread --total --all --help"
  [backtest]="file --teams --data --sample --games --weeks --seasons --min-edge --last-year --vig --by-week --by-edge --csv --plot --help"
  [card]="- --data --week --min-edge --csv --help"
  [bets]="- --data --csv --plot --help"
  [check]="- --data --repair --help"
  [update]="file --data --help"
)

# The team names of the season in $1 (trailing blanks removed), one a line:
# its teams file TEAMSyyP.DAT holds 78 bytes of divisions, then 13 bytes a
# team's name (and, in a season of today's shape, 4 bytes a team's code).
_linemaker_teams() {
  local file name size teams
  for file in "$1"/TEAMS[0-9][0-9]P.DAT; do break; done
  [ -f "$file" ] || return 0
  size=$(wc -c <"$file" 2>/dev/null) || return 0
  if [ $(((size - 78) % 13)) -eq 0 ]; then teams=$(((size - 78) / 13)); else teams=$(((size - 78) / 17)); fi
  [ "$teams" -gt 0 ] && [ "$teams" -le 32 ] || return 0
  head -c $((78 + 13 * teams)) -- "$file" 2>/dev/null | tail -c $((13 * teams)) | LC_ALL=C tr -c '[:print:]' ' ' | fold -w 13 |
    while IFS= read -r name; do
      name=${name%"${name##*[! ]}"}
      [ -n "$name" ] && printf '%s\n' "$name"
    done
}

_linemaker() {
  local cur=${COMP_WORDS[COMP_CWORD]} prev=""
  [ "$COMP_CWORD" -gt 0 ] && prev=${COMP_WORDS[COMP_CWORD - 1]}
  local command=""
  local arguments="" options=$_linemaker_run_options
  if [ "$COMP_CWORD" -gt 1 ] && [ -n "${_linemaker_commands[${COMP_WORDS[1]}]+set}" ]; then
    command=${COMP_WORDS[1]}
    read -r arguments options <<<"${_linemaker_commands[$command]}"
  fi
  COMPREPLY=()

  # The value of an option.
  case $prev in
    --data | --into)
      compopt -o filenames 2>/dev/null
      mapfile -t COMPREPLY < <(compgen -d -- "$cur")
      return 0
      ;;
    --teams | --csv | --plot | --keys | --printer)
      compopt -o filenames 2>/dev/null
      mapfile -t COMPREPLY < <(compgen -f -- "$cur")
      return 0
      ;;
    --week)
      # A week number, or next: the first week without results.
      local weeks
      weeks=$(seq -s ' ' 1 21)
      weeks="next $weeks"
      mapfile -t COMPREPLY < <(compgen -W "$weeks" -- "$cur")
      return 0
      ;;
    --sample)
      local seasons="1996 $(seq -s ' ' 2002 2023)"
      [ "$command" = backtest ] && seasons="$seasons 1995-1996"
      mapfile -t COMPREPLY < <(compgen -W "$seasons" -- "$cur")
      return 0
      ;;
    --games)
      mapfile -t COMPREPLY < <(compgen -W "$(seq -s ' ' 4 11)" -- "$cur")
      return 0
      ;;
    --results-through)
      mapfile -t COMPREPLY < <(compgen -W "$(seq -s ' ' 0 17)" -- "$cur")
      return 0
      ;;
    --last-year)
      local values="on off"
      [ "$command" = backtest ] && values="auto on off"
      mapfile -t COMPREPLY < <(compgen -W "$values" -- "$cur")
      return 0
      ;;
    --today | --weeks | --vig | --spread | --total)
      return 0
      ;;
  esac

  if [ "$COMP_CWORD" -eq 1 ] && [[ $cur != -* ]]; then
    mapfile -t COMPREPLY < <(compgen -W "${!_linemaker_commands[*]}" -- "$cur")
    return 0
  fi
  if [[ $cur == -* ]]; then
    mapfile -t COMPREPLY < <(compgen -W "$options" -- "$cur")
    return 0
  fi

  case $arguments in
    dir)
      compopt -o filenames 2>/dev/null
      mapfile -t COMPREPLY < <(compgen -d -- "$cur")
      ;;
    file)
      compopt -o filenames 2>/dev/null
      mapfile -t COMPREPLY < <(compgen -f -- "$cur")
      ;;
    team)
      # The teams by name, from the season directory given with --data.
      local dir=. i name
      for ((i = 2; i < COMP_CWORD; i++)); do
        case ${COMP_WORDS[i]} in
          --data) dir=${COMP_WORDS[i + 1]} ;;
          --data=*) dir=${COMP_WORDS[i]#--data=} ;;
        esac
      done
      [[ $dir == "~/"* ]] && dir=$HOME/${dir#"~/"}
      # The word as typed so far, its quoting taken away (New\ E, "New E).
      local typed=${cur#[\"\']}
      typed=${typed//\\/}
      # As file names are: readline quotes the blanks of the one it inserts.
      compopt -o filenames 2>/dev/null
      while IFS= read -r name; do
        [[ ${name,,} == "${typed,,}"* ]] && COMPREPLY+=("$name")
      done < <(_linemaker_teams "$dir")
      ;;
  esac
  return 0
}
complete -F _linemaker linemaker
