#!/usr/bin/env bash
# The card forced onto native Wayland (QT_QPA_PLATFORM=wayland) under a
# headless Weston: it says once that it can neither place itself nor stay on
# top there, and a quit leaves the place the user stored as it was, where
# it used to write a place it could not know.
set -euo pipefail

program=$1
for tool in weston timeout; do
  command -v "$tool" >/dev/null || { echo "FAIL: $tool is missing (scripts/deps test installs it)"; exit 1; }
done
work=$(mktemp -d)
compositor=""
card=""
cleanup() {
  [ -z "$card" ] || kill -KILL "$card" 2>/dev/null || true
  [ -z "$compositor" ] || kill -KILL "$compositor" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; exit 1; }

export XDG_RUNTIME_DIR=$work/run XDG_CONFIG_HOME=$work/config
mkdir -p "$XDG_CONFIG_HOME" && mkdir -m 700 -p "$XDG_RUNTIME_DIR"
weston --backend=headless-backend.so --socket=morvik-test --idle-time=0 >"$work/weston.log" 2>&1 &
compositor=$!
for _ in $(seq 100); do
  [ -S "$XDG_RUNTIME_DIR/morvik-test" ] && break
  sleep 0.1
done
[ -S "$XDG_RUNTIME_DIR/morvik-test" ] || { cat "$work/weston.log"; fail "Weston did not come up"; }

conf=$XDG_CONFIG_HOME/Tervan-Software.conf
printf '[MorvikG]\nWinLeft=210\nWinTop=150\nGenEn=1\n' >"$conf"
env -u DISPLAY WAYLAND_DISPLAY=morvik-test QT_QPA_PLATFORM=wayland "$program" 2>"$work/stderr" &
card=$!
# No tool here sees a Wayland window; the card is up once it has spoken.
for _ in $(seq 100); do
  grep -q "native Wayland" "$work/stderr" && break
  kill -0 "$card" 2>/dev/null || { cat "$work/stderr"; fail "the card ended on its own"; }
  sleep 0.1
done
sleep 1
kill -TERM "$card"
wait "$card" || { cat "$work/stderr"; fail "the card did not end normally"; }
card=""

[ "$(grep -c "native Wayland" "$work/stderr")" = 1 ] || { cat "$work/stderr"; fail "the Wayland line was not said once"; }
grep -qx 'WinLeft=210' "$conf" && grep -qx 'WinTop=150' "$conf" ||
  fail "the stored place was overwritten: $(tr '\n' ' ' <"$conf")"
grep -qx 'Gen=0' "$conf" || fail "the generator state was not saved: $(tr '\n' ' ' <"$conf")"
echo "blackbox wayland: 1 passed, 0 failed"
