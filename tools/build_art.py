#!/usr/bin/python3
"""Rasterise Saltmarrow's hand-drawn SVG pictures into the PNG files the game embeds.

Every named picture has one SVG, assets/art/src/<Name>.svg, whose root is exactly
as large as the picture (width, height and viewBox "0 0 W H"), so it rasterises
1:1. This script

  * renders each SVG with rsvg-convert at its own size,
  * writes the eleven single images to assets/images/<Name>.png,
  * packs the atlas sub-images at their fixed rectangles into
    assets/images/<AtlasName>.png (everything outside the rectangles, including
    the one-pixel gaps, stays fully transparent),
  * writes assets/art/contact_sheet.png, every picture with its name.

All PNGs are 8-bit RGBA, not interlaced. The sizes and atlas rectangles come
from assets/pictures.txt, the same table the game's build embeds the pictures
from; a picture of the wrong size would be stretched or cut in the game, so any
mismatch stops the build.

Usage:
  build_art.py                      full build; every SVG the table names must exist
  build_art.py --allow-missing      build what exists, missing pictures left transparent
  build_art.py --preview NAME...    render only these pictures to /tmp/art_preview/
  build_art.py NAME...              same as --preview NAME...
  build_art.py --check              validate the SVG sizes only, write nothing

Needs rsvg-convert (librsvg2-bin), fontconfig, Pillow (python3-pil) and the fonts the
lettering uses: fonts-kaushanscript, fonts-averia-serif-gwf, fonts-dancingscript.
"""

import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

from PIL import Image, ImageDraw, ImageFont

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SRC_DIR = os.path.join(ROOT, "assets", "art", "src")
OUT_DIR = os.path.join(ROOT, "assets", "images")
CONTACT_SHEET = os.path.join(ROOT, "assets", "art", "contact_sheet.png")
PREVIEW_DIR = "/tmp/art_preview"

PICTURE_TABLE = os.path.join(ROOT, "assets", "pictures.txt")


def read_picture_table(path=PICTURE_TABLE):
    """The game's picture table (its header says how a row reads), the one the build embeds from.

    Returns (single images: name -> (width, height),
             atlases: name -> ((width, height), [(sub-image, x, y, width, height), ...])),
    each in the table's order."""
    singles, atlases = {}, {}
    atlas = None
    with open(path, encoding="utf-8") as table:
        for number, line in enumerate(table, 1):
            fields = line.split()
            if not fields or fields[0].startswith("#"):
                continue
            kind, name, numbers = fields[0], fields[1] if len(fields) > 1 else "", fields[2:]
            wanted = {"image": 2, "atlas": 2, "sub": 4}.get(kind)
            if wanted is None or len(numbers) != wanted or not all(n.isdigit() for n in numbers):
                raise ArtError(f"{os.path.relpath(path, ROOT)} line {number}: cannot read the row: {line.strip()}")
            values = tuple(int(n) for n in numbers)
            if kind == "image":
                singles[name], atlas = values, None
            elif kind == "atlas":
                atlases[name], atlas = (values, []), name
            elif atlas is None:
                raise ArtError(f"{os.path.relpath(path, ROOT)} line {number}: a sub row follows its atlas")
            else:
                atlases[atlas][1].append((name,) + values)
    return singles, atlases


# Lettering is kept as <text> in the SVGs so it stays editable; rsvg-convert finds the
# fonts through fontconfig. A font that is not installed would silently fall back to
# another face, so every family an SVG names must be installed, or the build stops.
FONT_PACKAGES = {
    "Kaushan Script": "fonts-kaushanscript",
    "Averia Serif GWF": "fonts-averia-serif-gwf",
    "Dancing Script": "fonts-dancingscript",
    "DejaVu Sans": "fonts-dejavu-core",
    "DejaVu Serif": "fonts-dejavu-core",
}


class ArtError(Exception):
    pass


# Single images and atlases, from the table.
SINGLE_IMAGES, ATLASES = read_picture_table()


def picture_sizes():
    """All 60 picture names -> (width, height), single images first, then atlases in table order."""
    sizes = dict(SINGLE_IMAGES)
    for atlas, (_, entries) in ATLASES.items():
        for name, _x, _y, w, h in entries:
            if name in sizes:
                raise ArtError(f"picture name {name} appears twice in the tables")
            sizes[name] = (w, h)
    return sizes


def check_tables():
    """Guards against a typo in the tables: rectangles must lie inside their atlas and never overlap."""
    for atlas, ((aw, ah), entries) in ATLASES.items():
        if aw & (aw - 1) or ah & (ah - 1):
            raise ArtError(f"{atlas}: sides {aw}x{ah} are not powers of two")
        for i, (name, x, y, w, h) in enumerate(entries):
            if x < 0 or y < 0 or x + w > aw or y + h > ah:
                raise ArtError(f"{atlas}: {name} lies outside the atlas")
            for other, ox, oy, ow, oh in entries[i + 1:]:
                if x < ox + ow and ox < x + w and y < oy + oh and oy < y + h:
                    raise ArtError(f"{atlas}: {name} overlaps {other}")


def svg_path(name):
    return os.path.join(SRC_DIR, name + ".svg")


def parse_length(text, what, path):
    if text is None:
        raise ArtError(f"{path}: root has no {what}")
    m = re.fullmatch(r"\s*([0-9]+(?:\.[0-9]*)?)\s*(px)?\s*", text)
    if not m:
        raise ArtError(f"{path}: root {what}=\"{text}\" is not a plain pixel length")
    return float(m.group(1))


def check_svg_size(name, expected):
    """Reads the SVG root and insists on width, height and viewBox matching the picture's size."""
    path = svg_path(name)
    try:
        root = ET.parse(path).getroot()
    except ET.ParseError as e:
        raise ArtError(f"{path}: not well-formed XML: {e}")
    if not root.tag.endswith("svg"):
        raise ArtError(f"{path}: root element is <{root.tag}>, not <svg>")
    w = parse_length(root.get("width"), "width", path)
    h = parse_length(root.get("height"), "height", path)
    vb = root.get("viewBox")
    if vb is None:
        raise ArtError(f"{path}: root has no viewBox")
    try:
        vbn = [float(v) for v in re.split(r"[\s,]+", vb.strip())]
    except ValueError:
        raise ArtError(f"{path}: viewBox \"{vb}\" is not four numbers")
    ew, eh = expected
    if (w, h) != (ew, eh) or vbn != [0, 0, ew, eh]:
        raise ArtError(f"{path}: size is width={root.get('width')} height={root.get('height')} "
                       f"viewBox=\"{vb}\", expected {ew}x{eh} with viewBox \"0 0 {ew} {eh}\"")


_installed_families = None


def installed_families():
    global _installed_families
    if _installed_families is None:
        _installed_families = set()
        try:
            out = subprocess.run(["fc-list", ":", "family"], capture_output=True, text=True).stdout
        except FileNotFoundError:
            out = ""
        for line in out.splitlines():
            for fam in line.split(","):
                _installed_families.add(fam.strip().lower())
    return _installed_families


def check_fonts(name):
    """Every font family named in the SVG must be installed, so the build never falls back silently."""
    with open(svg_path(name), encoding="utf-8") as f:
        text = f.read()
    families = set()
    # Attribute form font-family="..." and style form font-family: ...; alike.
    for m in re.finditer(r"font-family\s*(?:=\s*(?:\"([^\"]*)\"|'([^']*)')|:\s*([^;\"}]*))", text):
        value = next(g for g in m.groups() if g is not None)
        for fam in value.split(","):
            fam = fam.strip().strip("'\"").strip()
            if fam:
                families.add(fam)
    for fam in sorted(families):
        if fam.lower() not in installed_families():
            pkg = FONT_PACKAGES.get(fam)
            hint = f" (apt-get install {pkg})" if pkg else ""
            raise ArtError(f"{svg_path(name)}: font family \"{fam}\" is not installed{hint}")


def rasterise(name, expected, tmpdir):
    """Renders one SVG 1:1 and returns it as an RGBA image of exactly the expected size."""
    check_svg_size(name, expected)
    check_fonts(name)
    out = os.path.join(tmpdir, name + ".png")
    w, h = expected
    cmd = ["rsvg-convert", "--format", "png", "--width", str(w), "--height", str(h),
           "--output", out, svg_path(name)]
    r = subprocess.run(cmd, capture_output=True, text=True)
    if r.returncode != 0:
        raise ArtError(f"rsvg-convert failed on {svg_path(name)}: {r.stderr.strip()}")
    # rsvg-convert prints unresolved references and similar problems as warnings only.
    if r.stderr.strip():
        print(f"warning: {name}: {r.stderr.strip()}", file=sys.stderr)
    img = Image.open(out)
    img.load()
    img = img.convert("RGBA")
    if img.size != expected:
        raise ArtError(f"{name}: rendered as {img.size[0]}x{img.size[1]}, expected {w}x{h}")
    return img


def clear_invisible(img):
    """Zeroes the colour of fully transparent pixels: it keeps the files smaller and stops
    stray colour from bleeding in through texture filtering."""
    r, g, b, a = img.split()
    mask = a.point(lambda v: 255 if v == 0 else 0)
    black = Image.new("L", img.size, 0)
    r.paste(black, mask=mask)
    g.paste(black, mask=mask)
    b.paste(black, mask=mask)
    return Image.merge("RGBA", (r, g, b, a))


def edge_touches(img):
    """True when the outermost ring of pixels is not fully transparent."""
    a = img.getchannel("A")
    w, h = img.size
    for box in ((0, 0, w, 1), (0, h - 1, w, h), (0, 0, 1, h), (w - 1, 0, w, h)):
        if a.crop(box).getextrema()[1] > 0:
            return True
    return False


def save_png(img, path):
    img = img.convert("RGBA")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    # Pillow writes 8 bits per channel and never interlaces; optimize only tunes zlib.
    img.save(path, format="PNG", optimize=True)


def render_all(names, sizes, allow_missing, tmpdir):
    """Rasterises the given names; missing SVGs are an error unless allow_missing."""
    missing = [n for n in names if not os.path.isfile(svg_path(n))]
    if missing and not allow_missing:
        raise ArtError("missing SVG for " + ", ".join(missing) +
                       " (use --allow-missing to build without them)")
    images = {}
    errors = []
    for n in names:
        if n in missing:
            continue
        try:
            images[n] = clear_invisible(rasterise(n, sizes[n], tmpdir))
        except ArtError as e:
            errors.append(str(e))
    if errors:
        raise ArtError("\n".join(errors))
    return images, missing


def load_label_font(size):
    for path in ("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                 "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"):
        if os.path.isfile(path):
            return ImageFont.truetype(path, size)
    return ImageFont.load_default()


def checker(size, cell=8, c1=(150, 156, 168, 255), c2=(120, 126, 140, 255)):
    """A grey checkerboard, light enough for dark ink and dark enough for white foam."""
    w, h = size
    img = Image.new("RGBA", size, c1)
    d = ImageDraw.Draw(img)
    for y in range(0, h, cell):
        for x in range((y // cell) % 2 * cell, w, cell * 2):
            d.rectangle((x, y, x + cell - 1, y + cell - 1), fill=c2)
    return img


def make_contact_sheet(images, sizes, missing, path):
    cols, cell_w, thumb_h, label_h, pad = 8, 240, 190, 34, 6
    names = list(sizes)
    rows = (len(names) + cols - 1) // cols
    sheet = Image.new("RGBA", (cols * cell_w, rows * (thumb_h + label_h)), (40, 44, 56, 255))
    draw = ImageDraw.Draw(sheet)
    font = load_label_font(13)
    small = load_label_font(11)
    for i, name in enumerate(names):
        cx = (i % cols) * cell_w
        cy = (i // cols) * (thumb_h + label_h)
        w, h = sizes[name]
        scale = min((cell_w - 2 * pad) / w, (thumb_h - 2 * pad) / h, 1.0)
        tw, th = max(1, round(w * scale)), max(1, round(h * scale))
        tx = cx + (cell_w - tw) // 2
        ty = cy + pad + (thumb_h - 2 * pad - th) // 2
        sheet.paste(checker((tw, th)), (tx, ty))
        if name in images:
            thumb = images[name].resize((tw, th), Image.LANCZOS) if scale < 1 else images[name]
            sheet.alpha_composite(thumb, (tx, ty))
        else:
            draw.line((tx, ty, tx + tw, ty + th), fill=(220, 60, 60, 255), width=3)
            draw.line((tx, ty + th, tx + tw, ty), fill=(220, 60, 60, 255), width=3)
        colour = (235, 235, 240, 255) if name in images else (240, 90, 90, 255)
        draw.text((cx + pad, cy + thumb_h), name, font=font, fill=colour)
        note = f"{w}x{h}" + ("  MISSING" if name in missing else "")
        draw.text((cx + pad, cy + thumb_h + 16), note, font=small, fill=(170, 175, 190, 255))
    save_png(sheet, path)


def build(allow_missing):
    sizes = picture_sizes()
    with tempfile.TemporaryDirectory(prefix="build_art_") as tmpdir:
        images, missing = render_all(list(sizes), sizes, allow_missing, tmpdir)
    if missing:
        print("warning: left transparent, no SVG yet: " + ", ".join(missing), file=sys.stderr)

    written = []
    for name, size in SINGLE_IMAGES.items():
        img = images.get(name, Image.new("RGBA", size, (0, 0, 0, 0)))
        out = os.path.join(OUT_DIR, name + ".png")
        save_png(img, out)
        written.append(out)

    for atlas, ((aw, ah), entries) in ATLASES.items():
        sheet = Image.new("RGBA", (aw, ah), (0, 0, 0, 0))
        for name, x, y, w, h in entries:
            if name not in images:
                continue
            if edge_touches(images[name]):
                print(f"warning: {name} draws on its outermost pixel row/column; "
                      f"filtering may pick up its neighbour in {atlas}", file=sys.stderr)
            sheet.paste(images[name], (x, y))
        out = os.path.join(OUT_DIR, atlas + ".png")
        save_png(sheet, out)
        written.append(out)

    make_contact_sheet(images, sizes, missing, CONTACT_SHEET)
    written.append(CONTACT_SHEET)
    for path in written:
        print(f"{os.path.getsize(path):>8} bytes  {os.path.relpath(path, ROOT)}")
    if missing:
        print(f"{len(missing)} of {len(sizes)} pictures missing", file=sys.stderr)


def preview(names):
    sizes = picture_sizes()
    unknown = [n for n in names if n not in sizes]
    if unknown:
        raise ArtError("unknown picture name(s): " + ", ".join(unknown) +
                       "\nknown: " + ", ".join(sizes))
    os.makedirs(PREVIEW_DIR, exist_ok=True)
    with tempfile.TemporaryDirectory(prefix="build_art_") as tmpdir:
        images, _ = render_all(names, sizes, False, tmpdir)
    for name in names:
        img = images[name]
        out = os.path.join(PREVIEW_DIR, name + ".png")
        save_png(img, out)
        # The same picture over the night sky, as the player mostly sees it.
        night = Image.new("RGBA", img.size, (16, 26, 51, 255))
        night.alpha_composite(img)
        save_png(night, os.path.join(PREVIEW_DIR, name + ".night.png"))
        board = checker(img.size, cell=16)
        board.alpha_composite(img)
        save_png(board, os.path.join(PREVIEW_DIR, name + ".checker.png"))
        print(f"{out} (+ .night.png, .checker.png)")


def check_only():
    sizes = picture_sizes()
    problems, missing = [], []
    for name, size in sizes.items():
        if not os.path.isfile(svg_path(name)):
            missing.append(name)
            continue
        try:
            check_svg_size(name, size)
        except ArtError as e:
            problems.append(str(e))
    for p in problems:
        print("error: " + p, file=sys.stderr)
    if missing:
        print("missing: " + ", ".join(missing), file=sys.stderr)
    print(f"{len(sizes) - len(missing) - len(problems)} of {len(sizes)} SVGs present and correctly sized")
    return 1 if problems or missing else 0


def main(argv):
    ap = argparse.ArgumentParser(description="Build Saltmarrow's PNG pictures from their SVG sources.")
    ap.add_argument("--allow-missing", action="store_true",
                    help="build with missing SVGs left transparent instead of failing")
    ap.add_argument("--preview", nargs="+", metavar="NAME",
                    help=f"render only these pictures to {PREVIEW_DIR}/NAME.png")
    ap.add_argument("--check", action="store_true", help="only validate the SVG sizes")
    ap.add_argument("names", nargs="*", metavar="NAME", help="same as --preview NAME...")
    args = ap.parse_args(argv)

    if shutil.which("rsvg-convert") is None and not args.check:
        print("error: rsvg-convert not found (apt-get install librsvg2-bin)", file=sys.stderr)
        return 2
    try:
        check_tables()
        if args.check:
            return check_only()
        names = (args.preview or []) + args.names
        if names:
            preview(names)
        else:
            build(args.allow_missing)
    except ArtError as e:
        print("error: " + str(e), file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
