#!/usr/bin/env bash
# The README's and the Makefile's advice for a machine without a display
# (an xvfb-run line) must work while display :99, the one xvfb-run takes
# unless told to look for a free one, is in use by another X server. Each
# line is run as written, with an X client that only asks the server about
# itself standing in for the program.
# Arguments: the repository's top folder.
set -euo pipefail
source_dir=$1
xvfb=""
trap '[ -z "$xvfb" ] || kill "$xvfb" 2>/dev/null || true' EXIT

lines=$(grep -ho "xvfb-run [^\`\"]*ui/morvik" "$source_dir/README.md" "$source_dir/Makefile")
if [ "$(wc -l <<<"$lines")" -lt 2 ]; then
  echo "FAIL: expected an xvfb-run line in both the README and the Makefile, found: $lines"
  exit 1
fi

# :99 taken, by a server of this test's own if no other has it.
if [ ! -e /tmp/.X99-lock ]; then
  Xvfb :99 -nolisten tcp >/dev/null 2>&1 &
  xvfb=$!
  for _ in $(seq 100); do [ -e /tmp/.X99-lock ] && break; sleep 0.1; done
fi
[ -e /tmp/.X99-lock ] || { echo "FAIL: could not take display :99"; exit 1; }

failed=0
while read -r line; do
  command=$(sed 's|[^ ]*ui/morvik$|xdpyinfo|' <<<"$line")
  if ! out=$(timeout 60 sh -c "$command" 2>&1); then
    echo "FAIL: '$line' fails while :99 is in use:"
    echo "$out" | tail -5
    failed=1
  fi
done <<<"$lines"
[ "$failed" -eq 0 ] || exit 1
echo "readme xvfb-run: 1 passed, 0 failed"
