#!/usr/bin/env bash
# The pictures in docs/ (the README's, and the AppStream screenshots) against
# what the program draws now: scripts/screenshots takes them afresh on a
# private X server, and each must equal its docs picture pixel for pixel.
# The AppStream file must name exactly these pictures at their real sizes.
# Then the same once more with no system fonts but those of the packages
# the .deb depends on: the card must need no other face to draw as shown.
# A differing picture is left in the test's folder as screenshot-<name>.png
# with a map of the differing pixels (screenshot-<name>-diff.png).
# Arguments: the program, the repository's top folder.
set -euo pipefail
program=$1
source_dir=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0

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

# compare_with_docs <folder> <how it was drawn>
compare_with_docs() {
  local shot name docs differing
  for shot in "$1"/*.png; do
    name=$(basename "$shot" .png)
    docs=$source_dir/docs/$name.png
    if [ ! -f "$docs" ]; then
      echo "FAIL: docs/ has no $name.png"
      failed=1
      continue
    fi
    differing=$(compare -metric AE "$docs" "$shot" "$work/diff.png" 2>&1 || true)
    if [ "$differing" != 0 ]; then
      echo "FAIL: docs/$name.png differs in $differing pixels from what the program draws $2"
      cp "$shot" "./screenshot-$name.png"
      cp "$work/diff.png" "./screenshot-$name-diff.png" 2>/dev/null || true
      failed=1
    fi
  done
}

"$source_dir/scripts/screenshots" "$program" "$work/all"
compare_with_docs "$work/all" "(make screenshots draws it anew)"

# The font files of the packages among the .deb's Depends.
depends=$(sed -n 's/^set(CPACK_DEBIAN_PACKAGE_DEPENDS "\(.*\)")$/\1/p' "$source_dir/packaging/CMakeLists.txt")
accepted=""
for package in $(tr ',' '\n' <<<"$depends" | sed 's/(.*//; s/|.*//; s/ //g'); do
  for face in $(dpkg -L "$package" | grep -E '\.(ttf|otf|ttc|pfb)$' || true); do
    accepted+="<glob>$face</glob>"
  done
done
if [ -z "$accepted" ]; then
  echo "FAIL: the package depends on no font package: $depends"
  exit 1
fi
cat >"$work/fonts.conf" <<END
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig>
  <include>/etc/fonts/fonts.conf</include>
  <selectfont>
    <acceptfont>$accepted</acceptfont>
    <rejectfont><glob>/*</glob></rejectfont>
  </selectfont>
</fontconfig>
END
# The system faces the program can find then are those and no others.
stray=$(FONTCONFIG_FILE=$work/fonts.conf fc-list : file | sed 's/: *$//' |
  while read -r face; do grep -qF "<glob>$face</glob>" <<<"$accepted" || echo "$face"; done)
if [ -n "$stray" ]; then
  echo "FAIL: fontconfig still offers faces beside the package's: $stray"
  exit 1
fi
FONTCONFIG_FILE=$work/fonts.conf "$source_dir/scripts/screenshots" "$program" "$work/depends"
compare_with_docs "$work/depends" "with only the fonts of the package's dependencies"

[ "$failed" -eq 0 ] || exit 1
echo "screenshots: 1 passed, 0 failed"
