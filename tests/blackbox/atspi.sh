#!/usr/bin/env bash
# The program as a screen reader meets it: started on a session with the
# accessibility bus, read and driven over AT-SPI by atspi_check.py.
set -euo pipefail

program=$1
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
pid=""
cleanup() {
  # Only the run started here is ended.
  [ -z "$pid" ] || kill -KILL "$pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
export XDG_CONFIG_HOME=$work/config XDG_RUNTIME_DIR=$work/run
mkdir -p "$XDG_CONFIG_HOME" && mkdir -m 700 -p "$XDG_RUNTIME_DIR"

"$program" &
pid=$!
/usr/bin/python3 "$here/atspi_check.py"
