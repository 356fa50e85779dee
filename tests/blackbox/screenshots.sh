#!/usr/bin/env bash
# The pictures in docs/ (the README's, and the AppStream screenshots) against
# what the program draws now: scripts/screenshots takes them afresh on a
# private X server, and each must equal its docs picture pixel for pixel.
# The AppStream file must name exactly these pictures at their real sizes.
# A differing picture is left in the test's folder as screenshot-<name>.png
# with a map of the differing pixels (screenshot-<name>-diff.png).
# Arguments: the program, the repository's top folder.
set -euo pipefail
program=$1
source_dir=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0

"$source_dir/scripts/screenshots" "$program" "$work"

# name width height of every screenshot of the AppStream file.
listed=$(sed -n 's|.*<image[^>]* width="\([0-9]*\)" height="\([0-9]*\)">@MORVIK_SCREENSHOT_URL@/\([^<]*\)\.png</image>.*|\3 \1 \2|p' \
  "$source_dir"/packaging/*.metainfo.xml.in | sort)
pictures=$(cd "$source_dir/docs" && for f in *.png; do identify -format '%t %w %h\n' "$f"; done | sort)
if [ "$listed" != "$pictures" ]; then
  echo "FAIL: the AppStream screenshots (name width height):"
  echo "$listed"
  echo "differ from the pictures in docs/:"
  echo "$pictures"
  failed=1
fi

for shot in "$work"/*.png; do
  name=$(basename "$shot" .png)
  docs=$source_dir/docs/$name.png
  if [ ! -f "$docs" ]; then
    echo "FAIL: docs/ has no $name.png"
    failed=1
    continue
  fi
  differing=$(compare -metric AE "$docs" "$shot" "$work/$name-diff.png" 2>&1 || true)
  if [ "$differing" != 0 ]; then
    echo "FAIL: docs/$name.png differs from what the program draws in $differing pixels" \
      "(make screenshots draws it anew)"
    cp "$shot" "./screenshot-$name.png"
    cp "$work/$name-diff.png" "./screenshot-$name-diff.png" 2>/dev/null || true
    failed=1
  fi
done
[ "$failed" -eq 0 ] || exit 1
echo "screenshots: 1 passed, 0 failed"
