#!/usr/bin/env python3
"""Sums the net energy records of an energy yield dump (the direct-access container: a
128-byte header whose bytes 116 to 127 hold the header size, the record length and the
record count; tag "IIDAYD02YDU1": per step, per turbine six records of float bins, the
second the net energy in GWh) and checks the sum against the wind farm's net yield in the
totals line of an exported results listing ("  Total |base|topo|wake|net"), to its
printed four decimals; with a fourth figure (GWh), also against that within 1e-6 relative.

  yield_dump.py YDU WYX TURBINES [GWH]
"""
import struct
import sys


def dump_net(path, turbines):
    with open(path, "rb") as f:
        data = f.read()
    if data[:12] != b"IIDAYD02YDU1":
        raise SystemExit("not a yield dump of the six-record form: %r" % data[:12])
    header, length, count = struct.unpack_from("<III", data, 116)
    if length % 4 or count % (6 * turbines) or header + length * count > len(data):
        raise SystemExit("the dump's sizes do not fit %d turbines" % turbines)
    bins = length // 4
    total = 0.0
    for r in range(count):
        if r % 6 == 1:
            total += sum(struct.unpack_from("<%df" % bins, data, header + r * length))
    return total, count // (6 * turbines)


def listed_net(path):
    with open(path, encoding="latin-1") as f:
        for line in f:
            words = line.split()
            if len(words) == 5 and words[0] == "Total":
                return float(words[4])
    raise SystemExit("the listing has no totals line")


if __name__ == "__main__":
    total, steps = dump_net(sys.argv[1], int(sys.argv[3]))
    listed = listed_net(sys.argv[2])
    print("dump: %d steps, net %.6f GWh; listed %.4f GWh" % (steps, total, listed))
    ok = abs(total - listed) <= 0.5e-4 + 1e-6 * listed
    if len(sys.argv) > 4:
        other = float(sys.argv[4])
        print("against %.9f GWh: relative difference %.3g" % (other, abs(total - other) / other))
        ok = ok and abs(total - other) <= 1e-6 * abs(other)
    sys.exit(0 if ok else 1)
