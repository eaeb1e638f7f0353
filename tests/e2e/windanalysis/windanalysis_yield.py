#!/usr/bin/env python3
"""Compares the wind farm's net yield on the MCP's long-term rose with that on the rose of
the measured site series (both from their energy yield dumps, yield_dump.py's sums), the
turbines' hubs at the mast's height. The MCP predicts the site speeds with a scatter, its
standard error per sector, kept in the analysis's dump (generation "WDU3": the mean site
speed in m/s at byte 124, the sector count at 164, then per sector an int of matched
points and 21 doubles, the tenth the standard error); a speed error of e relative to the
mean speed changes the yield by no more than about three times e (the cube of the speed,
less above rated power). The yields agree within three times the points-weighted relative
standard error, at least 0.1 % for the rounding of two binnings of the same hours.

  windanalysis_yield.py MCP.YDU MEASURED.YDU TURBINES WDU
"""
import os
import struct
import sys

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
import e2epaths  # noqa: E402,F401
from yield_dump import dump_net  # noqa: E402


def scatter(path):
    """The points-weighted standard error over the mean of the concurrent site speeds."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:12] != b"IIARWD01WDU3":
        raise SystemExit("not a wind analysis dump of the third generation: %r" % data[:12])
    (mean,) = struct.unpack_from("<d", data, 124)
    (sectors,) = struct.unpack_from("<i", data, 164)
    if not 0 < sectors <= 36 or not mean > 0:
        raise SystemExit("the dump holds %d sectors and a mean of %g" % (sectors, mean))
    points = weighted = 0.0
    for s in range(sectors):
        at = 168 + 172 * s
        (n,) = struct.unpack_from("<i", data, at)
        error = struct.unpack_from("<21d", data, at + 4)[9]
        points += n
        weighted += n * error
    if not points:
        raise SystemExit("the dump's sectors hold no points")
    return weighted / points / mean


def main():
    mcp, _ = dump_net(sys.argv[1], int(sys.argv[3]))
    measured, _ = dump_net(sys.argv[2], int(sys.argv[3]))
    e = scatter(sys.argv[4])
    difference = abs(mcp - measured) / measured
    allowed = max(3 * e, 0.001)
    print("net yield on the long-term rose %.4f GWh, on the measured series' rose %.4f GWh: "
          "%.3f %% apart; relative standard error %.4f %%, allowed %.3f %%"
          % (mcp, measured, 100 * difference, 100 * e, 100 * allowed))
    return 0 if difference <= allowed else 1


if __name__ == "__main__":
    sys.exit(main())
