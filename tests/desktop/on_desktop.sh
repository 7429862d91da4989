#!/usr/bin/env bash
# Runs a command on a private desktop as students have them: an X server with a screen of
# the given size, a window manager, the given scale and Qt's platform theme for the given
# desktop theme. The command learns the theme from KORVA_THEME.
# Usage: on_desktop.sh <width>x<height> <scale> <theme> <command...>
#   theme: qt (Qt's own), gtk3 and gtk3-dark (GTK's Adwaita, light or dark), gnome (Qt's
#   built-in GNOME theme)
set -u
size=$1 scale=$2 theme=$3
shift 3

# shellcheck source=/dev/null
source "$(dirname "$0")/../support/private_display.sh"
private_display 120 "${size}x24"
export LSAN_OPTIONS="suppressions=$(dirname "$0")/../support/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"

# The window manager ends with the X server. The program starts once the window manager
# runs its startup command, just before it handles its first event: it names itself on the
# root window long before that, and a window mapped in between can wait unmanaged until
# some other event wakes it. A window manager that ends first failed.
started="$XDG_RUNTIME_DIR/window-manager-started"
openbox --sm-disable --startup "touch '$started'" >/dev/null 2>&1 &
window_manager=$!
until [ -e "$started" ]; do
  kill -0 $window_manager 2>/dev/null || { echo "the window manager did not start"; exit 1; }
  sleep 0.1
done

export QT_QPA_PLATFORM=xcb KORVA_THEME=$theme
unset QT_QPA_PLATFORMTHEME GTK_THEME QT_SCALE_FACTOR
case $theme in
  qt) ;;
  gtk3) export QT_QPA_PLATFORMTHEME=gtk3 GTK_THEME=Adwaita ;;
  gtk3-dark) export QT_QPA_PLATFORMTHEME=gtk3 GTK_THEME=Adwaita:dark ;;
  gnome) export QT_QPA_PLATFORMTHEME=gnome ;;
  *) echo "no such theme: $theme"; exit 1 ;;
esac
if [ "$scale" != 1 ]; then export QT_SCALE_FACTOR=$scale; fi
"$@"
