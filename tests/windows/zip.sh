#!/usr/bin/env bash
# The portable zip alone: unpacked into an empty folder, with nothing of the
# build on Wine's search path, Morvik.exe starts, shows the card and quits
# on Esc.
#   zip.sh Morvik-<version>-win64.zip     (under scripts/with-wine)
set -euo pipefail
zip=$1
wine=${MORVIK_WINE:?run under scripts/with-wine}
work=$(mktemp -d)
pid=""
cleanup() { [ -z "$pid" ] || kill -KILL "$pid" 2>/dev/null || true; rm -rf "$work"; }
trap cleanup EXIT
fail() { echo "FAIL: $*"; exit 1; }
[ -f "$zip" ] || fail "$zip is missing (cmake --build build-windows --target zip)"
(cd "$work" && cmake -E tar xf "$zip")
exe=$(find "$work" -name Morvik.exe)
[ -n "$exe" ] || fail "no Morvik.exe in the zip"
WINEPATH="" "$wine" "$exe" >"$work/program.log" 2>&1 &
pid=$!
for _ in $(seq 300); do
  xdotool search --onlyvisible --name '^Morvik$' >/dev/null 2>&1 && break
  kill -0 "$pid" 2>/dev/null || { cat "$work/program.log"; fail "Morvik.exe from the zip ended at once"; }
  sleep 0.1
done
window=$(xdotool search --onlyvisible --name '^Morvik$' | head -1)
[ -n "$window" ] || { cat "$work/program.log"; fail "no window from the zip's Morvik.exe"; }
eval "$(xdotool getwindowgeometry --shell "$window")"
xdotool mousemove $((X + 130)) $((Y + 20)) key Escape
for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$pid" 2>/dev/null && fail "Esc did not quit"
wait "$pid" || fail "Morvik.exe from the zip did not end normally"
pid=""
echo "windows zip: 1 passed, 0 failed"
