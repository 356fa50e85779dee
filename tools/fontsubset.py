#!/usr/bin/python3
"""Cuts the card's faces out of the system's DejaVu fonts into assets/fonts/.

usage: fontsubset.py <DejaVu font folder> <output folder>

The card shows a few hundred characters at most, but a full face is several
hundred kilobytes that the program would map and partly copy. The subsets
keep the outlines, metrics, hinting and kerning of these characters
unchanged, so the card looks exactly as with the full faces; anything else
(a pasted Greek letter, say) is drawn by the system's fallback fonts.

The license of the DejaVu fonts allows changed copies only under a name
without "Bitstream" or "Vera": the subsets are named "Morvik Sans" and
"Morvik Mono".
"""

import sys
from pathlib import Path

from fontTools import subset
from fontTools.ttLib import TTFont

# Basic Latin and Latin-1 (German, the other Western European languages and
# their signs), the Latin Extended letters of Windows-1252, the general
# punctuation (dashes, quotes, ellipsis, per mille), the euro and trade mark
# signs, and the replacement character. The Latin ligatures (ff, fi, ...) are
# named too, though the text never holds them: the shaper puts them in, and
# FreeType's hinter treats a glyph without a character of its own as no
# script's, drawing it blurred.
UNICODES = (
    list(range(0x20, 0x7F))
    + list(range(0xA0, 0x100))
    + [0x152, 0x153, 0x160, 0x161, 0x178, 0x17D, 0x17E, 0x192, 0x2C6, 0x2DC]
    + list(range(0x2010, 0x2028))
    + list(range(0x2030, 0x203B))
    + list(range(0xFB00, 0xFB07))
    + [0x20AC, 0x2122, 0xFFFD]
)

# source file, family, style, output file
FACES = [
    ("DejaVuSans.ttf", "Morvik Sans", "Book", "morvik-sans.ttf"),
    ("DejaVuSans-Bold.ttf", "Morvik Sans", "Bold", "morvik-sans-bold.ttf"),
    ("DejaVuSansMono.ttf", "Morvik Mono", "Book", "morvik-mono.ttf"),
]


def rename(font, family, style):
    full = family if style == "Book" else f"{family} {style}"
    for record in font["name"].names:
        if record.nameID in (1, 16):  # family, typographic family
            record.string = family
        elif record.nameID in (3, 4):  # unique id, full name
            record.string = full
        elif record.nameID == 6:  # PostScript name
            record.string = full.replace(" ", "")


def main(argv):
    if len(argv) != 3:
        sys.exit(__doc__.strip().splitlines()[2])
    source, target = Path(argv[1]), Path(argv[2])
    target.mkdir(parents=True, exist_ok=True)
    options = subset.Options()
    options.name_IDs = ["*"]  # the copyright and license notices stay in the face
    options.name_languages = ["*"]
    options.notdef_outline = True
    for file, family, style, out in FACES:
        # No new time stamp: the same system fonts give the same bytes.
        font = TTFont(source / file, recalcTimestamp=False)
        subsetter = subset.Subsetter(options)
        subsetter.populate(unicodes=UNICODES)
        subsetter.subset(font)
        rename(font, family, style)
        font.save(target / out, reorderTables=True)
        print(f"{out}: {(target / out).stat().st_size} bytes")


if __name__ == "__main__":
    main(sys.argv)
