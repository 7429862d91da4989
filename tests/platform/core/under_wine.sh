#!/usr/bin/env bash
# Runs a Windows test program under Wine, in a prefix of its own that is made on first use,
# then ends that prefix's server so that nothing is left running.
# Usage: under_wine.sh WINE WINESERVER PREFIX PROGRAM [ARGUMENTS...]
set -uo pipefail
wine=$1
wineserver=$2
export WINEPREFIX=$3
shift 3
# Quiet, and without the browser and .NET installers a new prefix would offer.
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
mkdir -p "$WINEPREFIX"
"$wine" "$@"
status=$?
"$wineserver" -k 2>/dev/null
exit "$status"
