#!/usr/bin/python3
"""Writes the test font family "Tarnel Upright" (tests/palvane/data): a plain face named "Book", a
"Bold" face and no italic one, every printable ASCII character a box, proportional. Needs python3-fonttools; run it only to
change the fonts, the tests use the files it wrote."""
import os
import sys

from fontTools.fontBuilder import FontBuilder
from fontTools.pens.ttGlyphPen import TTGlyphPen
from fontTools.ttLib.tables.O_S_2f_2 import Panose

FAMILY = "Tarnel Upright"


def box(stroke):
    pen = TTGlyphPen(None)
    for x0, y0, x1, y1 in ((50, 0, 550, stroke), (50, 700 - stroke, 550, 700),
                           (50, 0, 50 + stroke, 700), (550 - stroke, 0, 550, 700)):
        pen.moveTo((x0, y0))
        pen.lineTo((x0, y1))
        pen.lineTo((x1, y1))
        pen.lineTo((x1, y0))
        pen.closePath()
    return pen.glyph()


def write(path, style, weight, stroke):
    panose = Panose()
    for field in ("bFamilyType", "bSerifStyle", "bWeight", "bProportion", "bContrast", "bStrokeVariation",
                  "bArmStyle", "bLetterForm", "bMidline", "bXHeight"):
        setattr(panose, field, 0)
    names = [".notdef", "space", "box"]
    fb = FontBuilder(1000, isTTF=True)
    fb.setupGlyphOrder(names)
    fb.setupCharacterMap({c: ("space" if c == 0x20 else "box") for c in range(0x20, 0x7f)})
    empty = TTGlyphPen(None).glyph()
    fb.setupGlyf({n: (empty if n == "space" else box(stroke)) for n in names})
    fb.setupHorizontalMetrics({n: (300 if n == "space" else 600, 0 if n == "space" else 50) for n in names})
    fb.setupHorizontalHeader(ascent=800, descent=-200)
    fb.setupNameTable({"familyName": FAMILY, "styleName": style,
                       "uniqueFontIdentifier": FAMILY + " " + style,
                       "fullName": FAMILY + " " + style,
                       "psName": FAMILY.replace(" ", "") + "-" + style})
    fb.setupOS2(usWeightClass=weight, fsSelection=0x20 if weight >= 600 else 0x40,
                ulUnicodeRange1=1, ulCodePageRange1=1, panose=panose,
                sTypoAscender=800, sTypoDescender=-200, usWinAscent=800, usWinDescent=200)
    fb.setupPost()
    fb.updateHead(macStyle=1 if weight >= 600 else 0)
    fb.save(path)


out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "tests", "palvane", "data")
write(os.path.join(out, "tarnel-upright-book.ttf"), "Book", 400, 60)
write(os.path.join(out, "tarnel-upright-bold.ttf"), "Bold", 700, 140)
