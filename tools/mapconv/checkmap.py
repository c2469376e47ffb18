#!/usr/bin/env python3
"""Checks map files and a map list byte by byte against the formats both programs read.

    checkmap.py [MAPLIST] FILE.MAP...

A map file: lines end with CR LF; header lines 1-7 hold a value in printed form (' 39.5 ',
'-76.25 ', ' 3600 ': sign or blank, at most 7 significant digits of a 32-bit float, no trailing
zeros, no 0 before the point, one blank), a comma and a comment; line 8 names the format; the
body holds feature starts (colour 1-15) and points, then the end mark and the labels. Point codes
are exactly three bytes in 27..251 that decode to 1 <= X <= 3598, 0 <= Y <= 1798. The station
holds at most 3000 point entries (feature starts and the end mark included) and 199 labels.
Label coordinates are cut to 5, 6, 7 or 8 characters by PPD.

A map list: header lines 1-4 in the same form, "DEFAULT" past the 14th character of line 1's
comment, no "!APRS1<" symbol table on line 4 unless meant, a "* BEGIN *" line, then entries
'NAME,LAT,LON,RANGE,COMMENT' whose files exist in the maps directory (names compared without
regard to case) with the same centre and range as their headers, largest range first.

Exits 1 and names the line of the first fault of each file; prints a summary of each good file.
"""
import math
import os
import re
import struct
import sys

MAX_X, MAX_Y = 3598, 1798
POINT_LIMIT, LABEL_LIMIT = 3000, 199


class Fault(Exception):
    pass


def f32(v):
    return struct.unpack("<f", struct.pack("<f", v))[0]


def digits(v):
    """Digits of a value the way the writers print it (no sign)."""
    a = abs(f32(v))
    if a == math.floor(a):
        return "%d" % a
    s = "%.7g" % a
    if "e" in s:
        raise Fault("value %r would need an exponent" % v)
    if "." in s:
        s = s.rstrip("0").rstrip(".")
    if s.startswith("0."):
        s = s[1:]
    return s


def text_form(v):
    return ("-" if f32(v) < 0 else "") + digits(v)


def printed(v):
    return ("-" if f32(v) < 0 else " ") + digits(v) + " "


NUMBER = re.compile(r"^-?(\d+|\d*\.\d+)$")


def crlf_lines(data, what):
    if not data.endswith(b"\r\n"):
        raise Fault("%s: does not end with CR LF" % what)
    lines = data[:-2].split(b"\r\n")
    for i, line in enumerate(lines, 1):
        if b"\r" in line or b"\n" in line:
            raise Fault("%s line %d: a lone CR or LF" % (what, i))
        if b"\x1a" in line:
            raise Fault("%s line %d: a DOS end-of-file byte" % (what, i))
    return lines


def header_line(line, what, n):
    """A 'value ,comment' line in printed form; returns (value, comment)."""
    text = line.decode("latin-1")
    comma = text.find(",")
    if comma < 0:
        raise Fault("%s line %d: no comma" % (what, n))
    num, comment = text[:comma], text[comma + 1:]
    if len(num) < 3 or num[0] not in " -" or num[-1] != " " or not NUMBER.match(num[1:-1]):
        raise Fault("%s line %d: %r is not in printed form" % (what, n, num))
    value = float(num.strip())
    if printed(value) != num:
        raise Fault("%s line %d: %r should print as %r" % (what, n, num, printed(value)))
    return value, comment


def decode3(code, what, n):
    if len(code) != 3:
        raise Fault("%s line %d: a point code of %d bytes" % (what, n, len(code)))
    if any(c < 27 or c > 251 for c in code):
        raise Fault("%s line %d: code byte outside 27..251: %r" % (what, n, code))
    t = code[2] - 27
    x = 16 * (code[0] - 27) + t // 8
    y = 8 * (code[1] - 27) + t % 8
    if not (1 <= x <= MAX_X and 0 <= y <= MAX_Y):
        raise Fault("%s line %d: point (%d, %d) outside 1..%d / 0..%d" % (what, n, x, y, MAX_X, MAX_Y))
    a, r, b, s = x // 16, x % 16, y // 8, y % 8
    if bytes([a + 27, b + 27, 8 * r + s + 27]) != code:
        raise Fault("%s line %d: code does not re-encode" % (what, n))
    return x, y


def colour_line(line, what, n):
    """' 11 ,Coast' (printed colour, comma, name)."""
    value, name = header_line(line, what, n)
    if value != int(value) or not 1 <= value <= 15:
        raise Fault("%s line %d: colour %r outside 1..15" % (what, n, value))
    return int(value), name


def label_width(ppd):
    return 8 if ppd > 3000 else 7 if ppd > 300 else 6 if ppd > 30 else 5


def read_map(path):
    """Parses a map file strictly; returns a dictionary describing it."""
    what = os.path.basename(path)
    lines = crlf_lines(open(path, "rb").read(), what)
    if len(lines) < 9:
        raise Fault("%s: shorter than header and format line" % what)
    head = [header_line(lines[i], what, i + 1)[0] for i in range(7)]
    origin_lat, origin_lon, ppd, centre_lat, centre_lon, rng, reserved = head
    if ppd <= 0 or rng <= 0 or reserved != 1:
        raise Fault("%s: PPD %r, range %r, reserved %r" % (what, ppd, rng, reserved))
    fmt = lines[7].decode("latin-1")
    features = []  # (colour, name, [(x, y)])
    i = 8  # index of line 9
    if fmt == "LineFormat":
        while True:
            if i >= len(lines):
                raise Fault("%s: no '-1,Labels' line" % what)
            line = lines[i]
            if line == b"-1,Labels":
                i += 1
                break
            m = re.match(rb"^(\d+),", line)
            if not m or not 1 <= int(m.group(1)) <= 15 or m.group(1).decode() != text_form(int(m.group(1))):
                raise Fault("%s line %d: not a feature line" % (what, i + 1))
            rest = line[m.end():]
            if len(rest) % 3:
                raise Fault("%s line %d: codes not a multiple of 3 bytes" % (what, i + 1))
            pts = [decode3(rest[k:k + 3], what, i + 1) for k in range(0, len(rest), 3)]
            features.append((int(m.group(1)), "", pts))
            i += 1
    else:
        compressed = fmt == "Compressed"
        start = b" 0,0" if compressed else b"0,0"
        if lines[i] not in (start, b" 0,-1"):
            raise Fault("%s line %d: the body does not begin with a feature start" % (what, i + 1))
        while True:
            if i >= len(lines):
                raise Fault("%s: no end mark ' 0,-1'" % what)
            line = lines[i]
            if line == b" 0,-1":
                if i + 1 >= len(lines) or not lines[i + 1].startswith(b"0,"):
                    raise Fault("%s line %d: end mark without its '0,' name line" % (what, i + 2))
                i += 2
                break
            if line == start:
                colour, name = colour_line(lines[i + 1], what, i + 2)
                features.append((colour, name, []))
                i += 2
                continue
            if compressed:
                pt = decode3(line, what, i + 1)
            else:
                m = re.match(rb"^(-?\d+),(-?\d+(\.\d+)?)$", line)
                if not m:
                    raise Fault("%s line %d: not a point line" % (what, i + 1))
                pt = (int(m.group(1)), round(float(m.group(2))))
                if pt[0] == 0:
                    raise Fault("%s line %d: a point with X = 0" % (what, i + 1))
            features[-1][2].append(pt)
            i += 1
    labels = []
    width = label_width(ppd)
    south, east = origin_lat - MAX_Y / ppd, origin_lon - MAX_X / ppd
    for n in range(i, len(lines)):
        text = lines[n].decode("latin-1")
        parts = text.split(",")
        if len(parts) != 4:
            raise Fault("%s line %d: a label needs 4 fields: %r" % (what, n + 1, text))
        name, lat, lon, lrange = parts
        if not 1 <= len(name) <= 12 or not all(32 <= ord(c) < 127 for c in name) or name[0] in "$# ":
            raise Fault("%s line %d: label name %r" % (what, n + 1, name))
        for field in (lat, lon):
            if len(field) > width or not NUMBER.match(field.rstrip(".")) or field.startswith("0"):
                raise Fault("%s line %d: coordinate %r (at most %d characters)" % (what, n + 1, field, width))
        if not NUMBER.match(lrange) or text_form(float(lrange)) != lrange:
            raise Fault("%s line %d: label range %r not in text form" % (what, n + 1, lrange))
        lat_v, lon_v = float(lat.rstrip(".")), float(lon.rstrip("."))
        if not (south <= lat_v <= origin_lat and east <= lon_v <= origin_lon):
            raise Fault("%s line %d: label %s lies outside the map" % (what, n + 1, name))
        labels.append((name, lat_v, lon_v, float(lrange)))
    entries = 1 + sum(1 + len(f[2]) for f in features)
    if entries > POINT_LIMIT:
        raise Fault("%s: %d point entries, more than %d" % (what, entries, POINT_LIMIT))
    if len(labels) > LABEL_LIMIT:
        raise Fault("%s: %d labels, more than %d" % (what, len(labels), LABEL_LIMIT))
    if any(not f[2] for f in features):
        raise Fault("%s: a feature without points" % what)
    return dict(name=what, format=fmt, origin=(origin_lat, origin_lon), ppd=ppd, centre=(centre_lat, centre_lon),
                range=rng, features=features, labels=labels, entries=entries)


def check_list(path, maps_dir):
    what = os.path.basename(path)
    lines = crlf_lines(open(path, "rb").read(), what)
    head = [header_line(lines[k], what, k + 1) for k in range(4)]
    if head[0][1].find("DEFAULT") < 14:
        raise Fault("%s line 1: 'DEFAULT' must stand past the 14th character of the comment" % what)
    c4 = head[3][1]
    if len(c4) == 22 and c4.startswith("!APRS1<"):
        raise Fault("%s line 4: comment would replace the SSID symbol table" % what)
    rng = head[2][0]
    if rng <= 0 or 2 ** math.floor(math.log2(rng) + 1e-6) != rng:
        raise Fault("%s line 3: default range %r is not a power of two" % (what, rng))
    try:
        k = lines.index(b"* BEGIN *", 4)
    except ValueError:
        raise Fault("%s: no '* BEGIN *' line" % what)
    files = {f.upper(): f for f in os.listdir(maps_dir)}
    entries, last_range = [], None
    for n in range(k + 1, len(lines)):
        text = lines[n].decode("latin-1")
        parts = text.split(",", 4)
        if len(parts) != 5:
            raise Fault("%s line %d: an entry needs name,lat,lon,range,comment" % (what, n + 1))
        name, lat, lon, erange, _ = parts
        if not re.match(r"^[A-Z0-9_]{1,8}$", name):
            raise Fault("%s line %d: %r is not an 8-character DOS name" % (what, n + 1, name))
        for field in (lat, lon, erange):
            if not NUMBER.match(field) or text_form(float(field)) != field:
                raise Fault("%s line %d: %r not in text form" % (what, n + 1, field))
        fname = files.get(name + ".MAP")
        if fname is None:
            raise Fault("%s line %d: no map file %s.MAP" % (what, n + 1, name))
        m = read_map(os.path.join(maps_dir, fname))
        if (f32(float(lat)), f32(float(lon)), f32(float(erange))) != (f32(m["centre"][0]), f32(m["centre"][1]), f32(m["range"])):
            raise Fault("%s line %d: centre or range differs from %s's header" % (what, n + 1, fname))
        if last_range is not None and float(erange) > last_range:
            raise Fault("%s line %d: a larger map after a smaller one" % (what, n + 1))
        last_range = float(erange)
        entries.append(name)
    if not 1 <= len(entries) <= 168:
        raise Fault("%s: %d entries" % (what, len(entries)))
    return head, entries


def summary(m):
    per = {}
    for colour, name, pts in m["features"]:
        n, p = per.get(colour, (0, 0))
        per[colour] = (n + 1, p + len(pts))
    parts = ", ".join("colour %d: %d lines %d points" % (c, n, p) for c, (n, p) in sorted(per.items()))
    return "%s: %s, PPD %g, %d entries, %d labels; %s" % (m["name"], m["format"], m["ppd"], m["entries"],
                                                         len(m["labels"]), parts)


def main(args):
    bad = 0
    for path in args:
        try:
            if os.path.basename(path).upper().startswith("MAPLIST"):
                maps_dir = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(path))), "MAPS")
                head, entries = check_list(path, maps_dir)
                print("%s: default %g, %g, range %g; %d maps: %s" % (os.path.basename(path), head[0][0], head[1][0],
                                                                     head[2][0], len(entries), " ".join(entries)))
            else:
                print(summary(read_map(path)))
        except Fault as e:
            print("FAULT " + str(e))
            bad += 1
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
