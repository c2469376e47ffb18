#!/usr/bin/env python3
"""Checks the tables of a --dump-state directory against what the station's code relies on.

Usage: check-state.py STATE_DIR   (prints each fault found; exit status 1 when there is one)

- Every count and ring position is within its table (tables.txt holds them as they stood).
- The list files hold as many lines as their counts say, each an 80-column record.
- No record, latest line, header, traffic or track line, message or mail line holds a control
  character.
- No name is in the station table twice, nor in the latest list twice; the own station is the
  first line of both.
- Each latest line's header is of the same station, and its hourly counts are in range.
- Every position in the station table and the track memory is a latitude and a longitude within
  their bounds.
"""
import os
import re
import sys

# The limits of the tables (the last index in use, or the largest count).
BOUNDS = {
    "stationCount": 94,
    "latestCount": 94,
    "trafficCount": 95,
    "trackCount": 199,
    "telemetryIndex": 23,
    "viewIndex": 12,
    "outgoingCount": 9,
    "incomingCount": 22,
    "bulletinCount": 23,
    "mailNewest": 23,
    "messageId": 9,
}
SHARED_MESSAGE_LINES = 22
MAX_HOURLY = 127 - 32
# DDMM.mm[NS] table DDDMM.mm[EW]; blanks stand for digits a reduced precision leaves out.
POSITION = re.compile(r"(\d\d)([\d ][\d ]\.[\d ][\d ])[NS].(\d\d\d)([\d ][\d ]\.[\d ][\d ])[EW]")

faults = []


def fault(text):
    faults.append(text)


def read_lines(path):
    if not os.path.exists(path):
        fault("%s: missing" % os.path.basename(path))
        return []
    with open(path, "rb") as f:
        data = f.read()
    if not data:
        return []
    lines = data.split(b"\n")
    if lines[-1] == b"":
        lines.pop()
    return [l.decode("latin-1") for l in lines]


def control_free(name, lines):
    for n, line in enumerate(lines, 1):
        bad = [c for c in line if ord(c) < 32 or ord(c) == 127]
        if bad:
            fault("%s line %d: control character %r in %r" % (name, n, bad[0], line))


def records(name, lines, first, count, width=80):
    """Lines first..count of a list file: as many as the count says, each `width` columns."""
    want = count - first + 1 if count >= first else 0
    if len(lines) != want:
        fault("%s: %d lines for a count of %d" % (name, len(lines), count))
    for n, line in enumerate(lines, first):
        if len(line) != width:
            fault("%s line %d: %d columns" % (name, n, len(line)))
    control_free(name, lines)


def unique_names(name, lines):
    seen = {}
    for n, line in enumerate(lines):
        key = line[:9]
        if not key.strip():
            fault("%s line %d: no name" % (name, n))
        elif key in seen:
            fault("%s: %r on lines %d and %d" % (name, key.strip(), seen[key], n))
        else:
            seen[key] = n


def position_ok(name, n, line):
    m = POSITION.fullmatch(line[18:36])
    if not m:
        fault("%s line %d: no position in columns 19-36: %r" % (name, n, line[18:36]))
        return
    lat = int(m.group(1)) + float(m.group(2).replace(" ", "0")) / 60
    lon = int(m.group(3)) + float(m.group(4).replace(" ", "0")) / 60
    if lat > 90 or lon > 180:
        fault("%s line %d: position out of bounds: %r" % (name, n, line[18:36]))


def main(state):
    values = {}
    hourly = {}
    for line in read_lines(os.path.join(state, "tables.txt")):
        parts = line.split()
        if parts and parts[0] == "hourly":
            hourly[int(parts[1])] = [int(v) for v in parts[2:]]
        elif len(parts) == 2:
            values[parts[0]] = int(parts[1])
    for key, hi in BOUNDS.items():
        if key not in values:
            fault("tables.txt: no %s" % key)
        elif not 0 <= values[key] <= hi:
            fault("tables.txt: %s %d is outside 0..%d" % (key, values[key], hi))
    if values.get("outgoingCount", 0) + values.get("incomingCount", 0) > SHARED_MESSAGE_LINES:
        fault("tables.txt: %d outgoing and %d incoming message lines share %d"
              % (values["outgoingCount"], values["incomingCount"], SHARED_MESSAGE_LINES))

    stations = read_lines(os.path.join(state, "stations.txt"))
    latest = read_lines(os.path.join(state, "latest.txt"))
    headers = read_lines(os.path.join(state, "headers.txt"))
    traffic = read_lines(os.path.join(state, "traffic.txt"))
    track = read_lines(os.path.join(state, "track.txt"))
    records("stations.txt", stations, 0, values.get("stationCount", -1))
    records("latest.txt", latest, 0, values.get("latestCount", -1))
    records("headers.txt", headers, 0, values.get("latestCount", -1))
    records("traffic.txt", traffic, 1, values.get("trafficCount", 0))
    records("track.txt", track, 1, values.get("trackCount", 0))
    for extra in ("messages.txt", "mail.txt", "bulletins.txt"):
        if os.path.exists(os.path.join(state, extra)):
            control_free(extra, read_lines(os.path.join(state, extra)))

    unique_names("stations.txt", stations)
    unique_names("latest.txt", latest)
    if stations and latest and stations[0][:9] != latest[0][:9]:
        fault("the own station is %r in the station table but %r in the latest list"
              % (stations[0][:9], latest[0][:9]))

    # A header is " " (none yet) or the direct mark and the packet's header, SOURCE first.
    for n in range(1, min(len(latest), len(headers))):
        header = headers[n].rstrip()
        if len(header) <= 1:
            continue
        source = header[1:].split(">", 1)[0]
        if source[:9].rstrip() != latest[n][:9].rstrip():
            fault("headers.txt line %d is of %r, latest line %d of %r" % (n, source, n, latest[n][:9].strip()))

    count = values.get("latestCount", -1)
    for n in range(0, count + 1):
        if n not in hourly:
            fault("tables.txt: no hourly counts of latest line %d" % n)
            continue
        hi = 23 if n == 0 else MAX_HOURLY
        if any(not 0 <= v <= hi for v in hourly[n]):
            fault("tables.txt: hourly counts of latest line %d out of range: %s" % (n, hourly[n]))

    for n, line in enumerate(stations):
        if len(line) == 80:
            position_ok("stations.txt", n, line)
    for n, line in enumerate(track, 1):
        if len(line) == 80:
            if not line[:9].strip():
                fault("track.txt line %d: no name" % n)
            position_ok("track.txt", n, line)

    for f in faults:
        print(f)
    if not faults:
        print("ok")
    return 1 if faults else 0


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    sys.exit(main(sys.argv[1]))
