# SPDX-License-Identifier: MIT
# Bash completion for pdxdecl, installed as
# share/bash-completion/completions/pdxdecl.
#
#   pdxdecl [-q] [--strict] [--paradox] [--tables DIR] [--]
#           [DEFINITION[.pdf] [DECLARATIONS[.ptd]]]
#   pdxdecl --check [--tables DIR] [--] DEFINITION[.pdf]...
#   pdxdecl --describe [--] TABLE.DB...
#   pdxdecl --help | -h | --version
#
# The first name completes to definition files (.pdf in any letter case) and
# directories, the second to declaration files (.ptd) and directories; after
# --check every name completes to definition files, after --describe to table
# files (.db) and directories, and the word after --tables to directories. A word
# that begins with "-" completes to an option until "--" ends them; nothing
# follows --help, -h or --version, which the tool answers at once.

# The files under the word being completed whose extension is EXT in any
# letter case, and the directories.
_pdxdecl_names() {
  local cur=$1 ext=$2 name
  local -a found
  mapfile -t found < <(compgen -f -- "$cur")
  for name in "${found[@]}"; do
    if [[ -d $name || ${name,,} == *."$ext" ]]; then
      COMPREPLY+=("$name")
    fi
  done
}

_pdxdecl() {
  local cur=${COMP_WORDS[COMP_CWORD]}
  COMPREPLY=()
  local i word names=0 options=1 check=0 describe=0 takes=0
  for ((i = 1; i < COMP_CWORD; i++)); do
    word=${COMP_WORDS[i]}
    if ((options)) && [[ $word == -- ]]; then
      options=0
    elif ((options)) && [[ $word == --h* || $word == --v* || ($word != --* && $word == -*h*) ]]; then
      return 0  # an answer: the tool reads nothing after it
    elif ((takes)); then
      takes=0  # the directory of --tables
    elif ((options)) && [[ $word == --c* ]]; then
      check=1
    elif ((options)) && [[ $word == --d* ]]; then
      describe=1
    elif ((options)) && [[ $word == --t* && $word != *=* ]]; then
      takes=1
    elif ((options)) && [[ $word == -?* ]]; then
      :  # -q, --quiet, --strict, --paradox
    else
      names=$((names + 1))
    fi
  done
  if ((options)) && [[ $cur == -* ]]; then
    mapfile -t COMPREPLY < <(compgen -W '-q --quiet --strict --paradox --tables --check --describe --help -h --version --' -- "$cur")
    return 0
  fi
  # Directories get their slash, and names are quoted, as for any file.
  compopt -o filenames 2>/dev/null || true
  if ((takes)); then
    mapfile -t COMPREPLY < <(compgen -d -- "$cur")
    return 0
  fi
  if ((check)); then
    _pdxdecl_names "$cur" pdf
    return 0
  fi
  if ((describe)); then
    _pdxdecl_names "$cur" db
    return 0
  fi
  case $names in
    0) _pdxdecl_names "$cur" pdf ;;
    1) _pdxdecl_names "$cur" ptd ;;
  esac
  return 0
}

complete -F _pdxdecl pdxdecl
