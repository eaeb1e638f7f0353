#!/usr/bin/python3
"""Reference sun values from python3-ephem for the sun calculator's tests.

  sunref.py position            lines "year month day hour zone lon lat" on stdin;
                                prints "altitude azimuth" in degrees, one line each
  sunref.py riseset Y LON LAT ZONE DST HEIGHT
                                one line per local date of year Y: "rise set skip", local
                                clock hours of the sun's centre at HEIGHT - 0:50 (nan when
                                it does not rise or set that date); skip 1 within 1 degree
                                of the never-rises or never-sets limit
  sunref.py shadow Y LAT LON ZONE A0 E0 RR
                                one line per shadow period: "day start end cover", local
                                standard hours, day index from 1; cover 1 when the sun's
                                whole disc was behind the rotor at the closest approach
Pressure 0 (no refraction), sea level.
"""
import datetime
import math
import sys

import ephem


def observer(lon, lat):
    o = ephem.Observer()
    o.lon = str(lon)
    o.lat = str(lat)
    o.pressure = 0
    o.elevation = 0
    return o


def utc(year, month, day, hours):
    return ephem.Date(datetime.datetime(year, month, day)) + hours * ephem.hour


def position():
    sun = ephem.Sun()
    for line in sys.stdin:
        if not line.strip():
            continue
        y, m, d, h, zone, lon, lat = line.split()
        o = observer(float(lon), float(lat))
        o.date = utc(int(y), int(m), int(d), float(h) - float(zone))
        sun.compute(o)
        print("%.8f %.8f" % (math.degrees(sun.alt), math.degrees(sun.az)))


def riseset(year, lon, lat, zone, dst, height):
    sun = ephem.Sun()
    o = observer(lon, lat)
    event = height - 50.0 / 60.0
    o.horizon = str(event)
    day = datetime.date(year, 1, 1)
    while day.year == year:
        midnight = utc(day.year, day.month, day.day, -zone - dst)
        o.date = midnight + 12 * ephem.hour
        sun.compute(o)
        dec = math.degrees(sun.dec)
        noon_alt = 90.0 - abs(lat - dec)
        night_alt = abs(lat + dec) - 90.0
        skip = 1 if abs(noon_alt - event) < 1.0 or abs(night_alt - event) < 1.0 else 0
        out = []
        for fn in (o.next_rising, o.next_setting):
            o.date = midnight
            try:
                t = fn(sun, use_center=True)
                hours = (t - midnight) * 24.0
                out.append(hours if hours < 24.0 else float("nan"))
            except (ephem.AlwaysUpError, ephem.NeverUpError):
                out.append(float("nan"))
        print("%.6f %.6f %d" % (out[0], out[1], skip))
        day += datetime.timedelta(days=1)


def shadow(year, lat, lon, zone, a0, e0, rr):
    sun = ephem.Sun()
    o = observer(lon, lat)
    hub = (math.sin(a0) * math.cos(e0), math.cos(a0) * math.cos(e0), math.sin(e0))

    def state(t):
        o.date = t
        sun.compute(o)
        az, alt = float(sun.az), float(sun.alt)
        s = (math.sin(az) * math.cos(alt), math.cos(az) * math.cos(alt), math.sin(alt))
        dot = max(-1.0, min(1.0, sum(a * b for a, b in zip(s, hub))))
        sep = math.acos(dot)
        return sep, float(sun.radius)

    def inside(t):
        sep, radius = state(t)
        return sep < rr + radius

    def edge(a, b):
        # a is on one side, b on the other: bisect to a second.
        ia = inside(a)
        while (b - a) * 86400.0 > 0.5:
            m = (a + b) / 2.0
            if inside(m) == ia:
                a = m
            else:
                b = m
        return (a + b) / 2.0

    step = 5.0 * ephem.minute
    day = datetime.date(year, 1, 1)
    index = 1
    while day.year == year:
        midnight = utc(day.year, day.month, day.day, -zone)
        t = midnight
        was = inside(t)
        begin = midnight if was else None
        closest = None
        while t < midnight + 1.0 - 1e-9:
            n = min(t + step, midnight + 1.0)
            now = inside(n)
            if now and (closest is None or state(n)[0] < closest[0]):
                closest = state(n)
            if now != was:
                x = edge(t, n)
                if now:
                    begin = x
                    if closest is None or state(x)[0] < closest[0]:
                        closest = state(x)
                else:
                    full = 1 if closest and closest[0] + closest[1] <= rr else 0
                    print("%d %.7f %.7f %d" % (index, (begin - midnight) * 24.0,
                                               (x - midnight) * 24.0, full))
                    closest = None
                was = now
            t = n
        day += datetime.timedelta(days=1)
        index += 1


def main():
    cmd = sys.argv[1]
    a = sys.argv[2:]
    if cmd == "position":
        position()
    elif cmd == "riseset":
        riseset(int(a[0]), float(a[1]), float(a[2]), float(a[3]), float(a[4]), float(a[5]))
    elif cmd == "shadow":
        shadow(int(a[0]), float(a[1]), float(a[2]), float(a[3]), float(a[4]), float(a[5]),
               float(a[6]))
    else:
        sys.exit("unknown command " + cmd)


if __name__ == "__main__":
    main()
