"""The pack's fonts: Debian's Noto faces (fonts-noto-core, fonts-noto-cjk), each subset to the characters the
game draws, so the pack stays small and carries every glyph a label needs without the system's fonts.

The face the game asks for by name ("BD Cartoon Shout") is the Latin, Greek and Cyrillic one; the others
stand behind it, each for the scripts it is listed with, in the order of the table. Subsetting keeps every
layout feature, so shaping (joining, conjuncts, marks) works on the subset as on the full face.
"""

import os
import shutil
import string

from fontTools import subset
from fontTools.ttLib import TTFont

from qvpack import strings

NOTO = "/usr/share/fonts/truetype/noto/"
NOTO_CJK = "/usr/share/fonts/opentype/noto/"
LICENCES = [("/usr/share/doc/fonts-noto-core/copyright", "fonts-noto-core.copyright"),
            ("/usr/share/doc/fonts-noto-cjk/copyright", "fonts-noto-cjk.copyright")]

REQUESTED = "BD Cartoon Shout"

# One face a row: the pack's file, the Debian face it is cut from (index: the face in a collection) and the
# ISO 15924 scripts it stands for.
FACES = [
    {"file": REQUESTED + ".ttf", "source": NOTO + "NotoSans-Bold.ttf", "index": 0,
     "scripts": ["Latn", "Grek", "Cyrl"]},
    {"file": "NotoSansArabic-Bold.ttf", "source": NOTO + "NotoSansArabic-Bold.ttf", "index": 0, "scripts": ["Arab"]},
    {"file": "NotoSansHebrew-Bold.ttf", "source": NOTO + "NotoSansHebrew-Bold.ttf", "index": 0, "scripts": ["Hebr"]},
    {"file": "NotoSansDevanagari-Bold.ttf", "source": NOTO + "NotoSansDevanagari-Bold.ttf", "index": 0,
     "scripts": ["Deva"]},
    {"file": "NotoSansBengali-Bold.ttf", "source": NOTO + "NotoSansBengali-Bold.ttf", "index": 0, "scripts": ["Beng"]},
    {"file": "NotoSansGurmukhi-Bold.ttf", "source": NOTO + "NotoSansGurmukhi-Bold.ttf", "index": 0,
     "scripts": ["Guru"]},
    {"file": "NotoSansKannada-Bold.ttf", "source": NOTO + "NotoSansKannada-Bold.ttf", "index": 0, "scripts": ["Knda"]},
    {"file": "NotoSansTamil-Bold.ttf", "source": NOTO + "NotoSansTamil-Bold.ttf", "index": 0, "scripts": ["Taml"]},
    {"file": "NotoSansTelugu-Bold.ttf", "source": NOTO + "NotoSansTelugu-Bold.ttf", "index": 0, "scripts": ["Telu"]},
    {"file": "NotoSansThai-Bold.ttf", "source": NOTO + "NotoSansThai-Bold.ttf", "index": 0, "scripts": ["Thai"]},
    {"file": "NotoSansGeorgian-Bold.ttf", "source": NOTO + "NotoSansGeorgian-Bold.ttf", "index": 0,
     "scripts": ["Geor"]},
    # The collection's Simplified Chinese face, which also draws kana and hangul.
    {"file": "NotoSansCJKsc-Bold.otf", "source": NOTO_CJK + "NotoSansCJK-Bold.ttc", "index": 2,
     "scripts": ["Hani", "Hira", "Kana", "Hang"]},
]

# Besides the string table, the game draws digits (the hint countdown) and file names (the demo's
# captions); U+FFFD stands for malformed text.
EXTRA_TEXT = string.printable.strip() + " \u00a0\u200c\u200d\ufffd"


def characters():
    """Every code point a label of the game may draw, sorted."""
    chars = set(EXTRA_TEXT)
    for texts in strings.TEXTS.values():
        for text in texts.values():
            chars.update(text)
    return sorted(ord(c) for c in chars)


def _options():
    options = subset.Options()
    options.layout_features = ["*"]
    options.name_IDs = [0, 1, 2, 3, 4, 5, 6, 13, 14]
    options.hinting = False
    options.glyph_names = False
    options.notdef_outline = True
    options.recalc_timestamp = False
    return options


def write_face(face, path, unicodes):
    font = TTFont(face["source"], fontNumber=face["index"], recalcTimestamp=False, lazy=False)
    subsetter = subset.Subsetter(_options())
    subsetter.populate(unicodes=unicodes)
    subsetter.subset(font)
    font.save(path, reorderTables=True)


def missing():
    return [face["source"] for face in FACES if not os.path.exists(face["source"])]


def write(out):
    """Writes every face of the table and the fonts' licences into `out`."""
    unicodes = characters()
    for face in FACES:
        write_face(face, os.path.join(out, face["file"]), unicodes)
    for source, name in LICENCES:
        shutil.copyfile(source, os.path.join(out, name))


def manifest_entries():
    """The pack manifest's "fallbackFonts": the faces in the order a missing glyph is looked for."""
    return [{"file": face["file"], "scripts": face["scripts"]} for face in FACES]
