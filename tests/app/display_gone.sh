#!/usr/bin/env bash
# Starts the real program on a private X server and ends that server under it, as a logout
# or a closed remote session does: at the intro window, at the plot window, and while the
# program downloads an update. Each time the program must end by itself, without a signal
# and within bounds; it must destroy no Qt object from an exit handler (the preloaded exit
# watch says so); a sanitized build must report nothing; and the download must leave nothing
# behind on the desktop. A download ended by SIGKILL must leave nothing behind either.
# Usage: display_gone.sh <KORVA executable> <KORVA reading its home page from KORVA_WEBSOURCE>
#                        <loopback home page server> <exit watch library>
set -u
program=$1 program_on_loopback=$2 home_page=$3 exit_watch=$4
here=$(dirname "$0")

# shellcheck source=/dev/null
source "$here/../support/private_display.sh"
# shellcheck source=/dev/null
source "$here/../support/program_windows.sh"
# A sanitizer build reports what the desktop's own libraries keep until exit; not ours.
export LSAN_OPTIONS="suppressions=$here/../support/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
# AddressSanitizer wants its runtime first among the libraries, and the exit watch comes
# before it.
export ASAN_OPTIONS="verify_asan_link_order=0${ASAN_OPTIONS:+:$ASAN_OPTIONS}"

# The steps that bring the program where its display is to go away; each starts at the
# intro window ($intro) and fails with a message when the program does not get there.
at_intro() { :; }

at_plot_window() {
  xdotool windowfocus --sync "$intro" key Return
  window "AB NMR spectrum" >/dev/null || { echo "the plot window did not open"; return 1; }
}

# File, Check for updates, then Download: the home page publishes a newer version, and the
# program is downloading once the server has seen it read part of the package.
downloading() {
  xdotool windowfocus --sync "$intro" key Return
  local plot update line
  plot=$(window "AB NMR spectrum") || { echo "the plot window did not open"; return 1; }
  xdotool windowfocus --sync "$plot" mousemove --window "$plot" 20 8 click 1
  eventually menu_shown "$intro" || { echo "the File menu did not open"; return 1; }
  xdotool key Down Down Down Return
  update=$(window Update) || { echo "the update window did not open"; return 1; }
  xdotool windowfocus --sync "$update" key Return
  # The server has sent its port; the next line comes when the program is downloading.
  if ! read -r -t 60 -u "$server_output" line || [ "$line" != downloading ]; then
    echo "the download did not start"; return 1
  fi
}

failures=0
run() {
  local name=$1 executable=$2 steps=$3 ending=${4:-display}
  private_display 150
  local home output
  home=$(mktemp -d)
  output=$(mktemp)
  mkdir "$home/Desktop"
  # The desktop folder is $HOME/Desktop here, whatever the machine's own settings say.
  HOME=$home XDG_CONFIG_HOME=$home/.config \
    timeout 90 env LD_PRELOAD="$exit_watch" "$executable" >"$output" 2>&1 &
  local pid=$!  # a run that hangs ends after 90 s
  local intro problem
  if intro=$(window KORVA); then
    problem=$($steps)  # a step that fails says why
  else
    problem="the intro window did not open"
  fi
  local ended="the display went away"
  if [ "$ending" = kill ]; then
    pkill -KILL -P $pid  # the program, which timeout runs
    ended="the program was killed"
  fi
  kill "$private_display_server"
  wait "$private_display_server"
  wait $pid 2>/dev/null  # the shell's own word on a killed job is not the program's
  local code=$?
  if [ -n "$problem" ]; then
    problem="$problem; then $ended"
  fi
  if [ "$code" = 124 ]; then
    problem="${problem:+$problem; }still running after 90 s"
  elif [ "$ending" = kill ]; then
    [ "$code" = 137 ] || problem="${problem:+$problem; }not ended by SIGKILL but with $code"
  elif [ "$code" -gt 128 ]; then
    problem="${problem:+$problem; }ended by signal $((code - 128))"
  fi
  if grep -qE "ERROR: ([A-Za-z]+Sanitizer|exit watch)|runtime error:" "$output"; then
    problem="${problem:+$problem; }it reported:"$'\n'$(cat "$output")
  fi
  local left
  left=$(ls -A "$home/Desktop")
  if [ -n "$left" ]; then
    problem="${problem:+$problem; }left on the desktop: $left"
  fi
  if [ -n "$problem" ]; then
    echo "FAIL $name (exit code $code): $problem"; failures=$((failures + 1))
  else
    echo "ok   $name (exit code $code)"
  fi
  rm -rf "$home" "$output"
}

run "At the intro window" "$program" at_intro
run "At the plot window" "$program" at_plot_window

# The home page on loopback, which prints its port once it listens. It ends when the program
# closes its connection, or here: one for each download.
download() {
  exec {server_output}< <(exec "$home_page")
  local server=$!
  if read -r -t 30 -u "$server_output" port; then
    KORVA_WEBSOURCE=http://127.0.0.1:$port/classes/programs/ \
      run "$1" "$program_on_loopback" downloading "$2"
  else
    echo "FAIL the home page server did not start"; failures=$((failures + 1))
  fi
  kill $server 2>/dev/null
  wait $server 2>/dev/null
  exec {server_output}<&-
}
download "While downloading" display
download "Killed while downloading" kill

exit $failures
