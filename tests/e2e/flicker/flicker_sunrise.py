#!/usr/bin/env python3
"""Checks the sunrise and sunset of a shutdown list exported in the format
"%d-%m;%R:%r;%S:%s;%B:%b;%E:%e" against python3-ephem at the project's place: its reference
point in WGS 84 / UTM zone 30N (EPSG:32630) turned into latitude and longitude by PROJ
(pyproj), in the project's time zone; the sun's centre 50' below the horizon (upper limb
and standard refraction). Every listed day within LIMIT minutes (1.5 by default: the list
keeps whole minutes, and each quarter degree of longitude moves the sun by a minute);
prints the largest difference and where the site lies.

  flicker_sunrise.py SHUTDOWN.WKX PROJECT YEAR [LIMIT]
"""
import datetime
import math
import os
import sys

import ephem
from pyproj import Transformer

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
import e2epaths  # noqa: E402,F401
from samplefiles import value  # noqa: E402


def main(argv):
    listing, project, year = argv[1], argv[2], int(argv[3])
    limit = float(argv[4]) if len(argv) > 4 else 1.5
    east = float(value(project, "LONGANDLAT", "ReferenceEast"))
    north = float(value(project, "LONGANDLAT", "ReferenceNorth"))
    zone = float(value(project, "LONGANDLAT", "TimeZone"))
    lon, lat = Transformer.from_crs(32630, 4326, always_xy=True).transform(east, north)
    o = ephem.Observer()
    o.lat, o.lon, o.pressure, o.elevation, o.horizon = str(lat), str(lon), 0, 0, "-0:50"
    sun = ephem.Sun()
    worst, listed, bad = 0.0, 0, []
    with open(listing, encoding="latin-1") as f:
        for line in f:
            p = line.strip().split(";")
            if len(p) != 5 or not all(len(w) == 5 and w[2] in "-:" for w in p):
                continue
            day, month = int(p[0][:2]), int(p[0][3:])
            midnight = ephem.Date(datetime.datetime(year, month, day)) - zone * ephem.hour
            times = []
            for fn in (o.next_rising, o.next_setting):
                o.date = midnight
                times.append((fn(sun, use_center=True) - midnight) * 24 * 60)
            for got, want, what in ((p[1], times[0], "sunrise"), (p[2], times[1], "sunset")):
                minutes = int(got[:2]) * 60 + int(got[3:])
                d = minutes - want
                worst = max(worst, abs(d))
                if abs(d) > limit:
                    bad.append("%s %s at %s, ephem %.2f min" % (p[0], what, got, want))
            listed += 1
    if listed < 10:
        print("only %d days listed in %s" % (listed, listing))
        return 1
    if bad:
        print("%d of %d days differ from ephem at %.6f N, %.6f E: %s"
              % (len(bad), listed, lat, lon, "; ".join(bad[:6])))
        return 1
    print("sunrise and sunset of %d days within %.2f min of ephem at %.6f N, %.6f E"
          % (listed, worst, lat, lon))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
