#!/usr/bin/env python3
"""Weighs every second of every shadow event of an exported "each event" listing by the
real-world factor of its clock hour, worked out here from the run's real-world settings,
its embedded definition and the measured series itself, and compares with the factors and
real-world durations the listing gives: each event's factor within 0.002, each window and
turbine's real-world hours within 0.5 % (and 0.005 h). Prints each window's hours.

The factor of an hour: the turbine runs when the hub-height speed (the measured speed by
the run's profile from its reference height) lies within the run's range, or is no valid
measurement (below 0, from 99 m/s); the rotor disc is foreshortened by the cosine of the
angle between the wind and the line from the window to the turbine, no less than the
cosine of the largest angle; the sunshine share is the sun factor in percent. Each is 1
when the run does not use it.

  flicker_realworld.py EVENTS.WKX RUN SERIES HUBHEIGHT
"""
import math
import re
import sys


def keyed(path):
    """(section, key, value) of every "Key= value" line of a keyed text file, in order."""
    out, sections = [], []
    with open(path, encoding="latin-1") as f:
        for line in f:
            line = line.rstrip("\r\n")
            m = re.match(r"^\[(END)?([A-Z]+)\]", line)
            if m:
                if m.group(1):
                    if sections:
                        sections.pop()
                else:
                    sections.append(m.group(2))
                continue
            if "=" in line and sections:
                k, v = line.split("=", 1)
                out.append((sections[-1], k.strip(), v.strip()))
    return out


def run_settings(path):
    rows = keyed(path)
    rw = {k: v for s, k, v in rows if s == "REALWORLD"}
    ts = [(k, v) for s, k, v in rows if s in ("GENERAL", "PARAMETERS") and
          any(s2 == "REALWORLD" for s2, _, _ in rows)]
    general = {k: v for s, k, v in rows if s == "GENERAL" and k in ("NoOfHeaders", "FixedFormat")}
    params = [v.split() for s, k, v in rows if s == "PARAMETERS" and k == "Param"]
    # name code position end minimum maximum scale offset, in the order Vel1 ... Pres
    return rw, general, params


def series(path, headers, columns):
    """Per record, the values of the given (position, minimum, maximum, scale, offset)
    columns; a value out of its range, or no number, keeps the previous record's."""
    current = [0.0] * len(columns)
    out = []
    with open(path, encoding="latin-1") as f:
        lines = f.read().splitlines()
    for line in lines[headers:]:
        tokens = [t for t in re.split(r"[\s,]+", line) if t]
        for i, (pos, lo, hi, scale, offset) in enumerate(columns):
            if pos <= 0:
                continue
            try:
                v = float(tokens[pos - 1])
            except (IndexError, ValueError):
                v = 0.0
            if lo <= v <= hi and math.isfinite(v):
                current[i] = scale * (v + offset)
        out.append(list(current))
    return out


def seconds(text):
    h, m, s = (int(x) for x in text.split(":"))
    return h * 3600 + m * 60 + s


def main(argv):
    events_path, run_path, series_path, hub = argv[1], argv[2], argv[3], float(argv[4])
    rw, general, params = run_settings(run_path)
    if int(general.get("FixedFormat", "0")) == 1 or len(params) != 7:
        print("the run's definition is not a free-format one of seven parameters")
        return 1
    col = lambda p: (int(p[2]), float(p[4]), float(p[5]), float(p[6]), float(p[7]))
    records = series(series_path, int(general["NoOfHeaders"]), [col(params[0]), col(params[4]), col(params[5])])
    hours = len(records)
    use_speed, use_angle, use_sun = (int(rw[k]) for k in ("UseWindSpeed", "UseWindAngle", "UseVisibility"))
    vmin, vmax = float(rw["MinimumWindSpeed"]), float(rw["MaximumWindSpeed"])
    ref, profile = float(rw["ReferenceHeight"]), int(rw["Profile"])
    k = 1.0
    if profile == 1 and float(rw["Z0"]) > 0:
        z0 = float(rw["Z0"])
        k = math.log(hub / z0) / math.log(ref / z0)
    elif profile == 2:
        k = (hub / ref) ** float(rw["Exponent"])
    floor = math.cos(math.radians(float(rw["MaximumWindAngle"])))

    def factor(slot, ue, un):
        speed, direction, sun = records[slot % hours]
        running = 1.0
        if use_speed:
            v = k * speed
            running = 1.0 if v < 0 or v >= 99 or vmin <= v <= vmax else 0.0
        orient = 1.0
        if use_angle and 0 <= direction <= 360:
            theta = math.radians(direction - 180 if direction > 180 else direction)
            orient = max(abs(math.sin(theta) * ue + math.cos(theta) * un), floor)
        share = sun / 100.0 if use_sun and 0 <= sun <= 100 else 1.0
        return running * orient * share

    window, pairs, bad, events = None, {}, [], 0
    with open(events_path, encoding="latin-1") as f:
        for line in f:
            p = line.replace("|", " ").split()
            if len(p) >= 4 and re.match(r"^\d+/$", p[0]):
                window = (p[0] + p[1], float(p[2]), float(p[3]))
                continue
            if len(p) < 9 or not p[0].isdigit() or ":" not in p[4] or window is None:
                continue
            te, tn, day = float(p[1]), float(p[2]), int(p[3])
            a, b, listed = seconds(p[4]), seconds(p[5]), float(p[8])
            dx, dy = te - window[1], tn - window[2]
            if dx < 0:
                dx, dy = -dx, -dy
            dist = math.hypot(dx, dy)
            ue, un = dx / dist, dy / dist
            weighted = sum(factor((day - 1) * 24 + (t // 3600) % 24 + 24 * (t // 86400), ue, un)
                           for t in range(a, b)) / 3600.0
            duration = (b - a) / 3600.0
            ours = weighted / duration if duration > 0 else 0.0
            events += 1
            if abs(ours - listed) > 0.002:
                bad.append("window %s turbine %s day %d: factor %.4f, listed %.3f" % (window[0], p[0], day, ours, listed))
            key = (window[0], p[0])
            s = pairs.setdefault(key, [0.0, 0.0, 0.0])
            s[0] += weighted
            s[1] += seconds(p[7]) / 3600.0
            s[2] += duration
    if not events:
        print("no events in %s" % events_path)
        return 1
    windows = {}
    for (w, t), (ours, listed, total) in sorted(pairs.items()):
        if abs(ours - listed) > max(0.005, 0.005 * listed):
            bad.append("window %s turbine %s: %.4f h weighted here, %.4f h listed" % (w, t, ours, listed))
        s = windows.setdefault(w, [0.0, 0.0, 0.0])
        s[0] += ours
        s[1] += listed
        s[2] += total
    if bad:
        print("\n".join(bad[:20]))
        return 1
    for w, (ours, listed, total) in sorted(windows.items()):
        print("window %s: %.3f h of shadow, %.3f h real-world weighted here, %.3f h listed"
              % (w, total, ours, listed))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
