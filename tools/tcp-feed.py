#!/usr/bin/env python3
"""A TNC on TCP that only hears: feeds monitor lines to the station at a steady rate.

Listens on 127.0.0.1:PORT (as ser2net would for a serial TNC), takes the station's connection,
waits DELAY seconds (the station initialises its TNC and then discards what waited), then sends
RATE lines a second for SECONDS seconds, in bursts every 10 ms, paced by the wall clock. What the
station writes is read and thrown away. At the end it prints the number of lines sent.

Usage: tcp-feed.py PORT RATE SECONDS [DELAY]
"""
import socket
import sys
import time


def lines():
    n = 0
    while True:
        yield ("T%dX%03d>APRS,WIDE1-1:!%02d%02d.%02dN/07%03d.00W-line %d\r\n"
               % (n % 10, n // 10 % 1000, 10 + n % 70, n % 60, n % 100, n % 180, n)).encode()
        n += 1


def main():
    port, rate, seconds = int(sys.argv[1]), float(sys.argv[2]), float(sys.argv[3])
    delay = float(sys.argv[4]) if len(sys.argv) > 4 else 10.0
    srv = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    srv.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    srv.bind(("127.0.0.1", port))
    srv.listen(1)
    print("listening on %d" % port, flush=True)
    conn, _ = srv.accept()
    conn.setblocking(False)

    def drain():
        try:
            while conn.recv(65536):
                pass
        except BlockingIOError:
            pass

    end = time.monotonic() + delay
    while time.monotonic() < end:
        drain()
        time.sleep(0.01)
    gen = lines()
    sent = 0
    start = time.monotonic()
    pending = b""
    while True:
        now = time.monotonic() - start
        if now >= seconds:
            break
        due = int(now * rate) + 1
        while sent < due:
            pending += next(gen)
            sent += 1
        while pending:
            try:
                k = conn.send(pending)
                pending = pending[k:]
            except BlockingIOError:
                break
        drain()
        time.sleep(0.01)
    conn.setblocking(True)
    conn.sendall(pending)
    print("sent %d lines in %.1f s" % (sent, time.monotonic() - start), flush=True)
    # Keep the connection until the station has read it all and ends.
    conn.settimeout(60)
    try:
        while conn.recv(65536):
            pass
    except (socket.timeout, OSError):
        pass


if __name__ == "__main__":
    main()
