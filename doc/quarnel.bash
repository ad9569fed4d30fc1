# bash completion for quarnel: keywords in the case being typed, file names
# after ROM, OUT, APPEND, CDL, SYMBOLS and HINTS, nothing after the number keywords.
_quarnel() {
  local cur=${COMP_WORDS[COMP_CWORD]}
  local previous=""
  [ "$COMP_CWORD" -gt 0 ] && previous=${COMP_WORDS[COMP_CWORD - 1]}
  case "${previous^^}" in
    ROM | OUT | APPEND | CDL | SYMBOLS | HINTS)
      compopt -o filenames 2> /dev/null
      mapfile -t COMPREPLY < <(compgen -f -- "$cur")
      return
      ;;
    ORG | START | FINISH | ENTRY | WINDOW | FRAMES)
      COMPREPLY=()
      return
      ;;
  esac
  local keywords="ROM OUT APPEND R6502 R3000A R6502X R65C02 DATA LABEL COMMENT ADDRESS ORG START FINISH CA65 64TASS ACME DASM XA PRG TRACE ENTRY WINDOW FRAMES NES CDL SYMBOLS HINTS EXPORT HTML ABOUT"
  [[ $cur == [a-z]* ]] && keywords=${keywords,,}
  [ "$COMP_CWORD" -eq 1 ] && [[ $cur == -* ]] && keywords="--help --version"
  mapfile -t COMPREPLY < <(compgen -W "$keywords" -- "$cur")
}
complete -F _quarnel quarnel
