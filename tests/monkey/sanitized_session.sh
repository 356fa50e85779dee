#!/usr/bin/env bash
# The program built with the sanitizers, from start to quit on the current X
# display: the card turns, a set is typed and judged, the generator composes,
# Esc clears and Esc quits. The run must end normally and the sanitizers must
# have nothing to say (their options come from the caller's environment).
set -euo pipefail

program=$1
work=$(mktemp -d)
pid=
cleanup() {
  if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then kill -KILL "$pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT
export XDG_CONFIG_HOME=$work/config XDG_RUNTIME_DIR=$work/run
mkdir -p "$XDG_CONFIG_HOME" && mkdir -m 700 -p "$XDG_RUNTIME_DIR"

fail() {
  echo "FAIL: $*"
  echo "--- the program's error output:"
  cat "$work/stderr"
  exit 1
}

"$program" 2>"$work/stderr" &
pid=$!

# Both the process and the name must match (--all): either alone could
# find another program's window.
window=
for _ in $(seq 200); do
  window=$(xdotool search --all --onlyvisible --pid "$pid" --name '^Morvik$' 2>/dev/null | head -1) && [ -n "$window" ] && break
  kill -0 "$pid" 2>/dev/null || fail "the program ended before its window showed"
  sleep 0.1
done
[ -n "$window" ] || fail "no window appeared"

# Keys go to the window under the pointer on a bare X server. The pauses give
# the instrumented program time to catch up.
xdotool mousemove --window "$window" 200 40 click 1
sleep 0.5
xdotool type --delay 40 't22000129364081252010315'
xdotool key Return
xdotool type --delay 40 '4'
sleep 0.3
xdotool key F12 key alt+g
sleep 0.5
xdotool type --delay 40 'l01x00t47'
xdotool key alt+z
sleep 0.5
xdotool key alt+g
sleep 0.3
xdotool key Escape
sleep 0.5
xdotool key Escape

for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$pid" 2>/dev/null && fail "the second Esc did not quit"
rc=0
wait "$pid" || rc=$?
pid=
[ "$rc" -eq 0 ] || fail "the program ended with $rc"
if grep -E -q 'ERROR: (Address|Leak)Sanitizer|runtime error:|WARNING: .*Sanitizer' "$work/stderr"; then
  fail "the sanitizers reported a finding"
fi
echo "sanitized session: ended normally, no sanitizer findings"
