# Sourced by scripts that drive the real program's windows with xdotool on a private display.

# Runs "$@" until it succeeds, or fails after 30 s, far more than a loaded machine running
# the sanitized build needs. xdotool fails now and then while windows come and go (a
# window destroyed while it searches); then it is simply asked again.
eventually() {
  for _ in $(seq 300); do "$@" && return 0; sleep 0.1; done
  return 1
}
visible() {  # prints the id of a visible window with this exact title, if there is one
  local id
  id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1)
  [ -n "$id" ] && echo "$id"
}
window() { eventually visible "$1"; }
menu_shown() {  # whether a menu is open: a window of the program's named "KORVA", not $1
  local w
  for w in $(xdotool search --onlyvisible --class '^KORVA$' 2>/dev/null); do
    [ "$w" != "$1" ] && [ "$(xdotool getwindowname "$w" 2>/dev/null)" = KORVA ] && return 0
  done
  return 1
}
