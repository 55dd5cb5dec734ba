#!/usr/bin/python3
"""Writes the small pictures the image-loader tests decode. Run from this folder; the
outputs are committed so the tests need no imaging tool. Pixel values are chosen so each
conversion rule shows: premultiplication, 24-bit rows whose length is not a multiple of
four, a palette picture, a grey picture, and a picture wider than 1024."""
from PIL import Image

rgba = Image.new("RGBA", (2, 2))
rgba.putdata([(255, 255, 255, 128), (200, 100, 50, 0), (10, 20, 30, 255), (255, 0, 0, 64)])
rgba.save("rgba_2x2.png")

# Width 3: a row is 9 bytes, which SDL pads to 12 in the decoded surface.
rgb = Image.new("RGB", (3, 2))
rgb.putdata([(1, 2, 3), (4, 5, 6), (7, 8, 9), (250, 240, 230), (128, 64, 32), (0, 255, 0)])
rgb.save("rgb_3x2.png")

pal = Image.new("P", (4, 4))
pal.putpalette([255, 0, 0, 0, 255, 0] + [0, 0, 0] * 254)
pal.putdata([0, 1] * 8)
pal.save("palette_4x4.png")

grey = Image.new("L", (4, 4), 77)
grey.save("grey_4x4.png")

wide = Image.new("RGBA", (2048, 512), (0, 0, 255, 255))
wide.putpixel((2047, 511), (255, 0, 0, 255))
wide.save("wide_2048x512.png", optimize=True)

# Plain colours survive JPEG compression within a few levels.
jpeg = Image.new("RGB", (16, 8), (200, 40, 40))
jpeg.save("red_16x8.jpg", quality=95)
