# SPDX-License-Identifier: MIT
# Bash completion for pdxdecl, installed as
# share/bash-completion/completions/pdxdecl.
#
#   pdxdecl [DEFINITION[.pdf] [DECLARATIONS[.ptd]]]
#   pdxdecl --help | -h | --version
#
# The first name completes to definition files (.pdf in any letter case) and
# directories, the second to declaration files (.ptd) and directories; an
# option is offered only as the first word, the only place the tool takes one.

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
  local i names=0
  for ((i = 1; i < COMP_CWORD; i++)); do
    case ${COMP_WORDS[i]} in
      --help | -h | --version) return 0 ;;  # the tool takes nothing after it
      *) names=$((names + 1)) ;;
    esac
  done
  if ((names == 0)) && [[ $cur == -* ]]; then
    mapfile -t COMPREPLY < <(compgen -W '--help -h --version' -- "$cur")
    return 0
  fi
  # Directories get their slash, and names are quoted, as for any file.
  compopt -o filenames 2>/dev/null || true
  case $names in
    0) _pdxdecl_names "$cur" pdf ;;
    1) _pdxdecl_names "$cur" ptd ;;
  esac
  return 0
}

complete -F _pdxdecl pdxdecl
