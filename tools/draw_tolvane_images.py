#!/usr/bin/env python3
"""Draws the pictures of the archive viewer as PNG files: toolbar buttons
(16x16), list-row icons (12x12), window icons (32x32) and the eight wait
cursors (32x32). Run it to rewrite resources/tolvane32/images/; the PNG
files are checked in, so the build needs no Python. (The program decodes
them at every start; PNG decodes many times faster than XPM.)

    tools/draw_tolvane_images.py [output folder]
"""
import math
import os
import struct
import sys
import zlib

PALETTE = {
    '.': 'None', 'k': '#000000', 'w': '#FFFFFF', 'g': '#808080', 'l': '#C0C0C0',
    'y': '#FFD040', 'o': '#C08000', 'b': '#2040C0', 'c': '#80C0FF', 'r': '#C02020',
    'n': '#806040', 'G': '#208040', 'd': '#404040', 'e': '#E0E0E0',
}


class Canvas:
    def __init__(self, w, h):
        self.w, self.h = w, h
        self.px = [['.'] * w for _ in range(h)]

    def dot(self, x, y, c):
        x, y = int(round(x)), int(round(y))
        if 0 <= x < self.w and 0 <= y < self.h:
            self.px[y][x] = c

    def fill(self, x0, y0, x1, y1, c):
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                self.dot(x, y, c)

    def box(self, x0, y0, x1, y1, edge, inside=None):
        if inside:
            self.fill(x0, y0, x1, y1, inside)
        self.line(x0, y0, x1, y0, edge)
        self.line(x0, y1, x1, y1, edge)
        self.line(x0, y0, x0, y1, edge)
        self.line(x1, y0, x1, y1, edge)

    def line(self, x0, y0, x1, y1, c):
        n = max(abs(x1 - x0), abs(y1 - y0), 1)
        for i in range(n + 1):
            self.dot(x0 + (x1 - x0) * i / n, y0 + (y1 - y0) * i / n, c)

    def disc(self, cx, cy, r, c):
        for y in range(self.h):
            for x in range(self.w):
                if (x - cx) ** 2 + (y - cy) ** 2 <= r * r:
                    self.dot(x, y, c)

    def ring(self, cx, cy, r, c):
        for i in range(360):
            a = math.radians(i)
            self.dot(cx + r * math.cos(a), cy + r * math.sin(a), c)

    def polygon(self, points, c):
        for y in range(self.h):
            for x in range(self.w):
                if inside(points, x + 0.5, y + 0.5):
                    self.dot(x, y, c)

    def png(self):
        def chunk(kind, data):
            body = kind + data
            return struct.pack('>I', len(data)) + body + struct.pack('>I', zlib.crc32(body))

        def rgba(ch):
            colour = PALETTE[ch]
            if colour == 'None':
                return b'\0\0\0\0'
            return bytes.fromhex(colour[1:]) + b'\xff'

        rows = b''.join(b'\0' + b''.join(rgba(ch) for ch in row) for row in self.px)
        header = struct.pack('>IIBBBBB', self.w, self.h, 8, 6, 0, 0, 0)
        return (b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', header) +
                chunk(b'IDAT', zlib.compress(rows, 9)) + chunk(b'IEND', b''))



def inside(points, x, y):
    result = False
    j = len(points) - 1
    for i in range(len(points)):
        xi, yi = points[i]
        xj, yj = points[j]
        if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
            result = not result
        j = i
    return result


def page(c, x0, y0, x1, y1, fold=3, lines=True):
    c.polygon([(x0, y0), (x1 - fold + 1, y0), (x1 + 1, y0 + fold), (x1 + 1, y1 + 1), (x0, y1 + 1)], 'w')
    c.line(x0, y0, x1 - fold, y0, 'k')
    c.line(x0, y0, x0, y1, 'k')
    c.line(x0, y1, x1, y1, 'k')
    c.line(x1, y0 + fold, x1, y1, 'k')
    c.line(x1 - fold, y0, x1, y0 + fold, 'k')
    c.line(x1 - fold, y0, x1 - fold, y0 + fold, 'k')
    c.line(x1 - fold, y0 + fold, x1, y0 + fold, 'k')
    if lines:
        for y in range(y0 + fold + 2, y1 - 1, 2):
            c.line(x0 + 2, y, x1 - 2, y, 'g')


def magnifier(c, cx, cy, r, handle):
    c.disc(cx, cy, r, 'c')
    c.ring(cx, cy, r, 'k')
    for i in range(handle):
        c.fill(int(cx + r * 0.7) + i, int(cy + r * 0.7) + i, int(cx + r * 0.7) + i + 1,
               int(cy + r * 0.7) + i + 1, 'n')


def new_page():
    c = Canvas(16, 16)
    page(c, 3, 1, 12, 14, fold=4, lines=False)
    return c


def open_folder():
    c = Canvas(16, 16)
    c.polygon([(1, 3), (6, 3), (7, 5), (13, 5), (13, 14), (1, 14)], 'o')
    c.box(1, 5, 13, 14, 'k')
    c.line(1, 3, 6, 3, 'k'); c.line(1, 3, 1, 5, 'k'); c.line(6, 3, 7, 5, 'k')
    c.polygon([(4, 8), (16, 8), (13, 15), (1, 15)], 'y')
    c.line(4, 8, 15, 8, 'k'); c.line(15, 8, 12, 14, 'k'); c.line(4, 8, 1, 14, 'k')
    c.line(1, 14, 12, 14, 'k')
    return c


def disk():
    c = Canvas(16, 16)
    c.box(1, 1, 14, 14, 'k', 'b')
    c.box(4, 1, 11, 6, 'k', 'l')
    c.fill(8, 2, 9, 5, 'b')
    c.box(3, 9, 12, 14, 'k', 'w')
    c.line(5, 11, 10, 11, 'g')
    return c


def scissors():
    c = Canvas(16, 16)
    c.line(4, 1, 10, 10, 'd'); c.line(5, 1, 11, 10, 'g')
    c.line(11, 1, 5, 10, 'd'); c.line(10, 1, 4, 10, 'g')
    c.ring(4.5, 12.5, 2.5, 'r'); c.ring(11.5, 12.5, 2.5, 'r')
    c.dot(7.5, 6, 'k')
    return c


def copy_pages():
    c = Canvas(16, 16)
    page(c, 1, 1, 9, 11, fold=3)
    page(c, 6, 4, 14, 14, fold=3)
    return c


def paste():
    c = Canvas(16, 16)
    c.box(1, 2, 11, 14, 'k', 'n')
    c.box(4, 1, 8, 3, 'k', 'l')
    page(c, 6, 6, 14, 15, fold=3)
    return c


def undo():
    c = Canvas(16, 16)
    for i in range(0, 181, 3):
        a = math.radians(i)
        x, y = 8 + 5 * math.cos(a - math.pi / 2), 9 + 4 * math.sin(a - math.pi / 2)
        c.fill(int(round(x)), int(round(y)), int(round(x)) + 1, int(round(y)) + 1, 'b')
    c.fill(3, 13, 9, 14, 'b')
    c.polygon([(4, 10), (4, 17), (0, 13.5)], 'b')
    return c


def find():
    c = Canvas(16, 16)
    magnifier(c, 6, 6, 4.5, 6)
    c.dot(4, 4, 'w'); c.dot(5, 3, 'w')
    return c


def find_next():
    c = Canvas(16, 16)
    magnifier(c, 5, 5, 3.5, 4)
    c.fill(9, 11, 12, 12, 'G')
    c.polygon([(12, 8), (16, 11.5), (12, 15)], 'G')
    return c


def printer():
    c = Canvas(16, 16)
    page(c, 4, 0, 11, 6, fold=2, lines=False)
    c.box(0, 6, 15, 12, 'k', 'l')
    c.line(1, 7, 14, 7, 'w')
    c.dot(12, 9, 'G'); c.dot(13, 9, 'G')
    c.box(3, 11, 12, 15, 'k', 'w')
    c.line(5, 13, 10, 13, 'g')
    return c


def preview():
    c = Canvas(16, 16)
    page(c, 1, 0, 11, 14, fold=3)
    magnifier(c, 9, 9, 3.5, 5)
    return c


def eye():
    c = Canvas(12, 12)
    c.polygon([(0, 6), (3, 3), (9, 3), (12, 6), (9, 9), (3, 9)], 'w')
    c.line(0, 6, 3, 3, 'k'); c.line(3, 3, 8, 3, 'k'); c.line(8, 3, 11, 6, 'k')
    c.line(0, 6, 3, 9, 'k'); c.line(3, 9, 8, 9, 'k'); c.line(8, 9, 11, 6, 'k')
    c.disc(5.5, 6, 2.2, 'b')
    c.disc(5.5, 6, 1, 'k')
    c.dot(5, 5, 'w')
    return c


def document_row():
    c = Canvas(12, 12)
    page(c, 1, 0, 9, 11, fold=3)
    return c


def archive_box():
    c = Canvas(12, 12)
    c.box(0, 2, 11, 4, 'k', 'o')
    c.box(1, 4, 10, 11, 'k', 'y')
    c.box(4, 6, 7, 7, 'k', 'n')
    return c


def help_page():
    c = Canvas(12, 12)
    page(c, 1, 0, 9, 11, fold=3, lines=False)
    for x, y in [(4, 3), (5, 3), (6, 3), (3, 4), (7, 4), (7, 5), (6, 6), (5, 7), (5, 9)]:
        c.dot(x, y, 'b')
    return c


def main_icon():
    c = Canvas(32, 32)
    c.polygon([(2, 8), (8, 3), (30, 3), (26, 8)], 'o')
    c.box(2, 8, 26, 30, 'k', 'y')
    c.line(2, 8, 8, 3, 'k'); c.line(8, 3, 30, 3, 'k'); c.line(30, 3, 26, 8, 'k')
    c.polygon([(26, 8), (30, 3), (30, 25), (26, 30)], 'o')
    c.line(30, 3, 30, 25, 'k'); c.line(30, 25, 26, 30, 'k')
    c.box(9, 12, 19, 15, 'k', 'n')
    magnifier(c, 15, 21, 6, 8)
    c.dot(12, 18, 'w'); c.dot(13, 17, 'w')
    return c


def child_icon():
    c = Canvas(32, 32)
    page(c, 5, 1, 26, 30, fold=7, lines=False)
    for y in range(11, 28, 3):
        c.line(8, y, 23 if y % 2 else 19, y, 'b')
    return c


def wait_cursor(phase):
    """A ring of eight dots; the dark one moves on by one dot per phase and
    the two before it fade, so that the ring seems to turn."""
    c = Canvas(32, 32)
    shades = {0: 'k', 1: 'd', 2: 'g'}
    for i in range(8):
        a = math.radians(i * 45 - 90)
        x, y = 15.5 + 10 * math.cos(a), 15.5 + 10 * math.sin(a)
        c.disc(x, y, 3.6, 'w')
        c.disc(x, y, 2.8, shades.get((phase - i) % 8, 'l'))
    return c


IMAGES = {
    'new.png': new_page, 'open.png': open_folder, 'save.png': disk, 'cut.png': scissors,
    'copy.png': copy_pages, 'paste.png': paste, 'undo.png': undo, 'find.png': find,
    'find_next.png': find_next, 'print.png': printer, 'preview.png': preview,
    'row_picture.png': eye, 'row_document.png': document_row, 'row_archive.png': archive_box,
    'row_help.png': help_page, 'frame.png': main_icon, 'child.png': child_icon,
}


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        os.path.dirname(os.path.abspath(__file__)), '..', 'resources', 'tolvane32', 'images')
    os.makedirs(out, exist_ok=True)
    jobs = dict(IMAGES)
    for phase in range(8):
        jobs['wait%d.png' % (phase + 1)] = (lambda p=phase: wait_cursor(p))
    for name, draw in jobs.items():
        with open(os.path.join(out, name), 'wb') as f:
            f.write(draw().png())


if __name__ == '__main__':
    main()
