#!/usr/bin/env python3
"""Writes a realistic TNC monitor log of an afternoon around the Chesapeake Bay.

Every line is what a TNC-2-style TNC prints for a heard packet, SOURCE>DEST,PATH:information,
preceded by the second at which it is heard, as the replay: port plays it:

    12.5 W3XYZ-9>APRS,WIDE1-1,WIDE2-1*:!3854.12N/07702.45W>090/035

The mix: fixed stations (plain and messaging-capable), mobiles moving along straight tracks with
course and speed (plain, Mic-E and compressed reports), objects and a killed object, weather
stations, status texts, messages and acks, bulletins, ID beacons and some junk the TNC prints.
The callsigns are made up. Usage: gen-monitor-log.py [--minutes N] [--seed N] > MONITOR.LOG
"""
import argparse
import math
import random

PATHS = ["WIDE1-1,WIDE2-1", "WIDE2-2", "WIDE1-1", "K3DIG-1*,WIDE2-1", "N3RLY*,WIDE2*", "RELAY*,WIDE", ""]


def latlon(lat, lon):
    """DDMM.mmN / DDDMM.mmW text of a position (north and EAST positive here)."""
    ns = "N" if lat >= 0 else "S"
    ew = "E" if lon >= 0 else "W"
    lat, lon = abs(lat), abs(lon)
    lat_d, lon_d = int(lat), int(lon)
    lat_m = round((lat - lat_d) * 60, 2)
    lon_m = round((lon - lon_d) * 60, 2)
    if lat_m >= 60:
        lat_d, lat_m = lat_d + 1, 0.0
    if lon_m >= 60:
        lon_d, lon_m = lon_d + 1, 0.0
    return "%02d%05.2f%s" % (lat_d, lat_m, ns), "%03d%05.2f%s" % (lon_d, lon_m, ew)


def b91(v, n):
    out = []
    for _ in range(n):
        out.append(chr(33 + v % 91))
        v //= 91
    return "".join(reversed(out))


def compressed(lat, lon, table, code, course, speed):
    y = int(round((90 - lat) * 380926))
    x = int(round((180 + lon) * 190463))
    c = chr(33 + int(course / 4) % 90)
    s = chr(33 + int(round(math.log(speed + 1) / math.log(1.08))))
    return table + b91(y, 4) + b91(x, 4) + code + c + s + "G"


def mice(lat, lon, course, speed, table, code, text):
    """Destination and information field of a Mic-E report (message "En Route", west, north)."""
    lat_a = abs(lat)
    d = int(lat_a)
    m = (lat_a - d) * 60
    mm = int(m)
    hh = int(round((m - mm) * 100))
    if hh >= 100:
        hh = 99
    digits = "%02d%02d%02d" % (d, mm, hh)
    dest = ""
    for i, ch in enumerate(digits):
        n = int(ch)
        if i < 3:
            dest += chr(ord("P") + n)  # message bits 1: standard "En Route"
        elif i == 3:
            dest += chr(ord("P") + n) if lat >= 0 else ch
        elif i == 4:
            dest += ch  # longitude offset 0 (below 100 degrees)
        else:
            dest += chr(ord("P") + n) if lon < 0 else ch
    lon_a = abs(lon)
    ld = int(lon_a)
    lm_f = (lon_a - ld) * 60
    lm = int(lm_f)
    lh = int(round((lm_f - lm) * 100))
    lh = min(max(lh, 4), 98)  # keep clear of control codes and DEL for a clean demo log
    info = "`" + chr(ld + 28) + chr(lm + 88 if lm < 10 else lm + 28) + chr(lh + 28)
    sp = int(speed)
    crs = int(course) % 360
    info += chr(sp // 10 + 28) + chr((sp % 10) * 10 + crs // 100 + 28) + chr(crs % 100 + 28)
    info += code + table + text
    return dest, info


class Mobile:
    def __init__(self, call, lat, lon, course, speed, form, sym):
        self.call, self.lat, self.lon = call, lat, lon
        self.course, self.speed, self.form, self.sym = course, speed, form, sym

    def move(self, seconds):
        dist = self.speed * seconds / 3600.0 / 60.0  # degrees of latitude per nautical mile
        self.lat += dist * math.cos(math.radians(self.course))
        self.lon += dist * math.sin(math.radians(self.course)) / math.cos(math.radians(self.lat))
        if random.random() < 0.1:
            self.course = (self.course + random.choice([-45, 45, 90])) % 360


def zstamp(t):
    h = 14 + int(t // 3600)
    m = int(t % 3600 // 60)
    return "23%02d%02dz" % (h % 24, m)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--minutes", type=int, default=60)
    ap.add_argument("--seed", type=int, default=1)
    a = ap.parse_args()
    random.seed(a.seed)
    fixed = [
        ("W3HQ", 38.8895, -77.0353, "/-", "=", "Home station, 2m/70cm"),
        ("K3ANN", 39.2904, -76.6122, "/-", "!", "PHG5130/Baltimore"),
        ("N3FRD", 39.4143, -77.4105, "/-", "=", "Frederick"),
        ("WA3DIG", 39.0458, -76.6413, "/#", "!", "PHG7560/W3 digi on the hill"),
        ("KC3ANP", 38.9784, -76.4922, "/-", "=", "Annapolis"),
        ("W4ALX", 38.8048, -77.0469, "/-", "!", "Alexandria"),
        ("N4FFX", 38.8462, -77.3064, "/-", "=", "Fairfax"),
        ("K3COL-10", 39.2037, -76.8610, "/&", "!", "Columbia I-gate"),
        ("AB3EE", 38.3607, -75.5994, "/-", "=", "Salisbury"),
        ("W3EAS", 38.7743, -76.0763, "/-", "!", "Easton"),
    ]
    weather = [
        ("KB3WX", 39.1434, -77.2014, "Gaithersburg"),
        ("W3BAY", 38.5476, -76.4460, "Calvert Cliffs"),
    ]
    mobiles = [
        Mobile("KB3TRK-9", 39.10, -76.80, 225, 55, "plain", "/>"),
        Mobile("N3MIC-9", 38.95, -77.20, 45, 40, "mice", "/>"),
        Mobile("W3CMP-7", 39.30, -76.50, 180, 30, "compressed", "/j"),
        Mobile("KC3VAN-9", 38.70, -77.10, 90, 45, "mice", "/v"),
        Mobile("K3RUN-14", 39.00, -76.90, 0, 60, "compressed", "/k"),
        Mobile("N3BIK-12", 38.90, -77.05, 135, 10, "plain", "/b"),
    ]
    statuses = {
        "W3HQ": ">Monitoring 146.52 and the local repeater",
        "K3ANN": ">Net tonight 2000 local on 147.030",
        "WA3DIG": ">Digi up since Monday",
    }
    lines = []
    end = a.minutes * 60
    next_fixed = {c[0]: random.uniform(0, 600) for c in fixed}
    next_wx = {w[0]: random.uniform(0, 300) for w in weather}
    next_mob = {m.call: random.uniform(0, 60) for m in mobiles}
    t = 5.0
    step = 1.0
    msg_id = 1
    objects_sent = False
    while t < end:
        path = random.choice(PATHS)
        via = ("," + path) if path else ""
        for c in fixed:
            if t >= next_fixed[c[0]]:
                la, lo = latlon(c[1], c[2])
                info = c[4] + la + c[3][0] + lo + c[3][1] + c[5]
                lines.append((t, "%s>APRS%s:%s" % (c[0], via, info)))
                if c[0] in statuses and random.random() < 0.5:
                    lines.append((t + 0.7, "%s>APRS%s:%s" % (c[0], via, statuses[c[0]])))
                next_fixed[c[0]] = t + random.uniform(600, 1200)
        for w in weather:
            if t >= next_wx[w[0]]:
                la, lo = latlon(w[1], w[2])
                wind = random.randint(0, 359)
                spd = random.randint(0, 15)
                temp = random.randint(38, 52)
                info = "@%s%s/%s_%03d/%03dg%03dt%03dr000p000P000h%02db%05d %s" % (
                    zstamp(t), la, lo, wind, spd, spd + random.randint(0, 8), temp, random.randint(40, 90),
                    random.randint(10100, 10300), w[3])
                lines.append((t, "%s>APRS%s:%s" % (w[0], via, info)))
                next_wx[w[0]] = t + 300
        for m in mobiles:
            if t >= next_mob[m.call]:
                m.move(60)
                if m.form == "plain":
                    la, lo = latlon(m.lat, m.lon)
                    info = "!%s%s%s%s%03d/%03d/A=%06d" % (la, m.sym[0], lo, m.sym[1], m.course, m.speed,
                                                          random.randint(100, 600))
                    dest = "APRS"
                elif m.form == "mice":
                    dest, info = mice(m.lat, m.lon, m.course, m.speed, m.sym[0], m.sym[1],
                                      random.choice(["", "]=", "`_\"", "Mobile on I-95"]))
                else:
                    info = "=" + compressed(m.lat, m.lon, m.sym[0], m.sym[1], m.course, m.speed)
                    dest = "APRS"
                lines.append((t, "%s>%s%s:%s" % (m.call, dest, via, info)))
                next_mob[m.call] = t + random.choice([30, 60, 90, 120])
        if not objects_sent and t > 120:
            la, lo = latlon(38.9897, -76.9378)
            lines.append((t, "W3HQ>APRS,WIDE2-2:;HAMFEST  *%s%s/%s-Hamfest Sunday 0800-1300" % (zstamp(t), la, lo)))
            la, lo = latlon(39.2833, -76.6167)
            lines.append((t + 1, "K3ANN>APRS,WIDE2-2:;NET-147  *%s%s\\%sa147.030MHz T107 -060" % (zstamp(t), la, lo)))
            la, lo = latlon(38.9072, -77.0369)
            lines.append((t + 2, "N3FRD>APRS,WIDE2-2:)EOC!%s/%sEEmergency ops centre" % (la, lo)))
            objects_sent = True
        if abs(t - end * 0.6) < 0.5:
            la, lo = latlon(38.9897, -76.9378)
            lines.append((t, "W3HQ>APRS,WIDE2-2:;HAMFEST  _%s%s/%s-Hamfest Sunday 0800-1300" % (zstamp(t), la, lo)))
        r = random.random()
        if r < 0.004:
            lines.append((t, "N3FRD>APRS,WIDE2-2::W3HQ     :Are you on the net tonight?{%d" % msg_id))
            lines.append((t + 4, "W3HQ>APRS,WIDE2-2::N3FRD    :ack%d" % msg_id))
            msg_id += 1
        elif r < 0.006:
            lines.append((t, "K3ANN>APRS,WIDE2-2::BLN1     :VE session Saturday 0900 at the library"))
        elif r < 0.008:
            lines.append((t, "WA3DIG>ID,WIDE2-1:WA3DIG/R RELAY/D WIDE2-2/B"))
        elif r < 0.009:
            lines.append((t, "cmd:"))
        elif r < 0.010:
            lines.append((t, "KB3NOISE>APRS:"))
        t += step
    lines.sort(key=lambda x: x[0])
    for tt, text in lines:
        safe = "".join(c if 32 <= ord(c) < 127 else "\\x%02X" % ord(c) for c in text.replace("\\", "\\\\"))
        print("%.1f %s\\r" % (tt, safe))


if __name__ == "__main__":
    main()
