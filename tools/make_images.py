#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Quillmere developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Draws the program's icons and header bitmap into resources/images.

Needs only the Python standard library: shapes are sampled 5x5 per pixel and
written as RGBA PNG files. Run once after changing a design; the PNG files are
committed so the build never runs this.
"""
import math
import os
import struct
import zlib

SS = 5  # samples per pixel and axis


def png(path, w, h, px):
    raw = b"".join(b"\x00" + bytes(v for p in px[y * w:(y + 1) * w] for v in p) for y in range(h))
    def chunk(t, d):
        return struct.pack(">I", len(d)) + t + d + struct.pack(">I", zlib.crc32(t + d) & 0xFFFFFFFF)
    data = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0))
    data += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(data)


def render(w, h, shapes):
    """shapes: list of (inside(x, y) -> bool, colour(x, y) -> (r, g, b, a))."""
    out = []
    for py in range(h):
        for px_ in range(w):
            acc = [0.0, 0.0, 0.0, 0.0]  # premultiplied
            for sy in range(SS):
                for sx in range(SS):
                    x = px_ + (sx + 0.5) / SS
                    y = py + (sy + 0.5) / SS
                    r = g = b = a = 0.0
                    for inside, colour in shapes:
                        if inside(x, y):
                            cr, cg, cb, ca = colour(x, y)
                            ca /= 255.0
                            r = cr * ca + r * (1 - ca)
                            g = cg * ca + g * (1 - ca)
                            b = cb * ca + b * (1 - ca)
                            a = ca + a * (1 - ca)
                    acc[0] += r; acc[1] += g; acc[2] += b; acc[3] += a
            n = SS * SS
            a = acc[3] / n
            if a <= 0:
                out.append((0, 0, 0, 0))
            else:
                out.append(tuple(int(round(min(255, c / n / a))) for c in acc[:3]) + (int(round(a * 255)),))
    return out


def solid(c):
    return lambda x, y: c


def vgrad(top, bottom, y0, y1):
    def f(x, y):
        t = max(0.0, min(1.0, (y - y0) / (y1 - y0)))
        return tuple(top[i] + (bottom[i] - top[i]) * t for i in range(4))
    return f


def rrect(x0, y0, x1, y1, r):
    def f(x, y):
        if x < x0 or x > x1 or y < y0 or y > y1:
            return False
        cx = min(max(x, x0 + r), x1 - r)
        cy = min(max(y, y0 + r), y1 - r)
        return (x - cx) ** 2 + (y - cy) ** 2 <= r * r
    return f


def circle(cx, cy, r):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def capsule(ax, ay, bx, by, r):
    def f(x, y):
        dx, dy = bx - ax, by - ay
        t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy)))
        return (x - ax - t * dx) ** 2 + (y - ay - t * dy) ** 2 <= r * r
    return f


def polyline(points, r):
    parts = [capsule(*points[i], *points[i + 1], r) for i in range(len(points) - 1)]
    return lambda x, y: any(p(x, y) for p in parts)


def arc(cx, cy, r_in, r_out, a0, a1):
    """Ring sector, angles in degrees, 0 = right, counter-clockwise on screen."""
    def f(x, y):
        d = math.hypot(x - cx, y - cy)
        if d < r_in or d > r_out:
            return False
        ang = math.degrees(math.atan2(cy - y, x - cx)) % 360
        return a0 <= ang <= a1
    return f


def ellipse(cx, cy, rx, ry, deg):
    c, s = math.cos(math.radians(deg)), math.sin(math.radians(deg))
    def f(x, y):
        u = (x - cx) * c + (y - cy) * s
        v = -(x - cx) * s + (y - cy) * c
        return (u / rx) ** 2 + (v / ry) ** 2 <= 1
    return f


def polygon(pts):
    def f(x, y):
        inside = False
        j = len(pts) - 1
        for i in range(len(pts)):
            xi, yi = pts[i]
            xj, yj = pts[j]
            if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
                inside = not inside
            j = i
        return inside
    return f


def scaled(fn, k):
    return lambda x, y: fn(x / k, y / k)


def both(a, b):
    return lambda x, y: a(x, y) and b(x, y)


def minus(a, b):
    return lambda x, y: a(x, y) and not b(x, y)


WHITE = (255, 255, 255, 255)
ORANGE_T, ORANGE_B = (255, 170, 60, 255), (226, 102, 16, 255)
TEAL_T, TEAL_B = (46, 150, 160, 255), (18, 88, 110, 255)
INK = (30, 52, 74, 255)


def feed_shapes(s):
    """Orange feed badge on a 16-unit grid scaled by s."""
    k = s / 16.0
    return [
        (scaled(rrect(0.5, 0.5, 15.5, 15.5, 3.2), k), vgrad(ORANGE_T, ORANGE_B, 0, s)),
        (scaled(circle(4.6, 11.4, 1.7), k), solid(WHITE)),
        (scaled(arc(3.0, 13.0, 4.6, 6.6, 0, 90), k), solid(WHITE)),
        (scaled(arc(3.0, 13.0, 8.4, 10.4, 0, 90), k), solid(WHITE)),
    ]


def quill(k, dx=0.0, dy=0.0):
    """A white feather leaning right with a dark shaft, on a 16-unit grid."""
    vane = ellipse(9.2 + dx, 6.4 + dy, 6.4, 2.2, -48)
    notch = polygon([(11.0 + dx, 6.0 + dy), (14.5 + dx, 4.6 + dy), (12.0 + dx, 8.2 + dy)])
    return [
        (scaled(minus(vane, notch), k), solid(WHITE)),
        (scaled(capsule(3.2 + dx, 13.6 + dy, 12.6 + dx, 2.8 + dy, 0.45), k), solid(INK)),
    ]


def icon(size):
    k = size / 16.0
    shapes = [(scaled(rrect(0.5, 0.5, 15.5, 15.5, 3.4), k), vgrad(TEAL_T, TEAL_B, 0, size))]
    shapes += quill(k)
    shapes += [
        (scaled(circle(3.0, 13.2, 1.25), k), solid((255, 170, 60, 255))),
        (scaled(arc(2.2, 14.0, 3.0, 4.2, 0, 90), k), solid((255, 170, 60, 255))),
    ]
    return render(size, size, shapes)


def header():
    # Teal badge with the quill, and feed waves rising from its nib.
    w, h = 49, 51
    k = 2.6
    ox, oy = 3.0, 4.0
    badge = lambda x, y: rrect(0.5, 0.5, 15.5, 15.5, 3.6)((x - ox) / k, (y - oy) / k)
    shapes = [
        (lambda x, y: rrect(1.5, 2.5, 16.5, 17.5, 3.6)((x - ox) / k, (y - oy) / k), solid((0, 0, 0, 40))),
        (badge, vgrad(TEAL_T, TEAL_B, oy, oy + 16 * k)),
    ]
    for inside, colour in quill(1.0):
        shapes.append(((lambda f: lambda x, y: f((x - ox) / k, (y - oy) / k))(inside), colour))
    orange = solid((245, 140, 35, 255))
    shapes += [
        (lambda x, y: circle(3.6, 12.6, 1.3)((x - ox) / k, (y - oy) / k), orange),
        (lambda x, y: arc(3.0, 13.2, 2.8, 3.9, 0, 90)((x - ox) / k, (y - oy) / k), orange),
        (lambda x, y: arc(3.0, 13.2, 5.0, 6.1, 0, 90)((x - ox) / k, (y - oy) / k), orange),
    ]
    return w, h, render(w, h, shapes)


def done():
    green_t, green_b = (90, 190, 70, 255), (30, 130, 40, 255)
    return render(16, 16, [
        (polyline([(2.6, 8.6), (6.2, 12.2), (13.4, 3.6)], 1.9), solid((20, 90, 25, 255))),
        (polyline([(2.6, 8.6), (6.2, 12.2), (13.4, 3.6)], 1.3), vgrad(green_t, green_b, 3, 13)),
    ])


def fail():
    return render(16, 16, [
        (circle(8, 8, 7.4), vgrad((235, 80, 70, 255), (180, 30, 30, 255), 0, 16)),
        (capsule(5.0, 5.0, 11.0, 11.0, 1.2), solid(WHITE)),
        (capsule(11.0, 5.0, 5.0, 11.0, 1.2), solid(WHITE)),
    ])


def warning():
    # A run that ended with some directories refusing the feed: amber, not red.
    return render(16, 16, [
        (polygon([(8.0, 0.8), (15.4, 14.6), (0.6, 14.6)]), solid((150, 95, 10, 255))),
        (polygon([(8.0, 2.4), (14.0, 13.7), (2.0, 13.7)]), vgrad((255, 210, 80, 255), (235, 160, 20, 255), 2, 14)),
        (capsule(8.0, 5.6, 8.0, 9.4, 1.05), solid((40, 30, 10, 255))),
        (circle(8.0, 11.9, 1.05), solid((40, 30, 10, 255))),
    ])


def status():
    return render(16, 16, [
        (circle(8, 8, 7.4), vgrad((90, 150, 230, 255), (30, 80, 170, 255), 0, 16)),
        (capsule(4.2, 8.0, 10.0, 8.0, 1.1), solid(WHITE)),
        (polygon([(8.2, 3.8), (12.6, 8.0), (8.2, 12.2)]), solid(WHITE)),
    ])


def url():
    steel = vgrad((120, 140, 170, 255), (60, 80, 110, 255), 0, 16)
    def link(cx, cy):
        outer = ellipse(cx, cy, 4.4, 2.5, -45)
        inner = ellipse(cx, cy, 2.7, 0.9, -45)
        return minus(outer, inner)
    return render(16, 16, [
        (link(5.6, 10.4), steel),
        (link(10.4, 5.6), steel),
    ])


def main():
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources", "images")
    os.makedirs(root, exist_ok=True)
    for size in (16, 32):
        png(os.path.join(root, "icon%d.png" % size), size, size, icon(size))
    w, h, px = header()
    png(os.path.join(root, "header.png"), w, h, px)
    png(os.path.join(root, "feed.png"), 16, 16, render(16, 16, feed_shapes(16)))
    png(os.path.join(root, "done.png"), 16, 16, done())
    png(os.path.join(root, "fail.png"), 16, 16, fail())
    png(os.path.join(root, "warning.png"), 16, 16, warning())
    png(os.path.join(root, "status.png"), 16, 16, status())
    png(os.path.join(root, "url.png"), 16, 16, url())


if __name__ == "__main__":
    main()
