"""numpy's binning of the sample mast series: hours per sector and 1 m/s bin at 60 m,
scaled to the year, the sector means of the bin centres and the sector turbulence."""
import sys

import numpy as np


def main(series, out, hours_in_year, censor):
    rows = []
    with open(series, "rb") as f:
        for n, line in enumerate(f):
            if n < 2:
                continue
            t = line.decode("latin-1").split()
            rows.append([float(t[2]), float(t[3]), float(t[6])])
    a = np.array(rows)
    v, sd, d = a[:, 0], a[:, 1], a[:, 2]
    # Folded into [-15, 345) as the accumulation folds by floored modulo.
    d = np.mod(d + 15, 360) - 15
    speed_edges = np.arange(0, 51, 1.0)
    dir_edges = np.arange(-15, 346, 30.0)
    counts, _, _ = np.histogram2d(d, v, bins=[dir_edges, speed_edges])
    # numpy puts the top edge in the last bin, as the rose does.
    table = counts * hours_in_year / len(v)
    centres = speed_edges[:-1] + 0.5
    ti2 = np.where(v > 0, sd * sd / np.maximum(v, 1e-30) ** 2, 0.0)
    sums, _, _ = np.histogram2d(d, v, bins=[dir_edges, speed_edges], weights=ti2)
    with open(out, "w") as f:
        for s in range(12):
            f.write(" ".join("%.6f" % x for x in table[s]) + "\n")
        for s in range(12):
            h = table[s]
            mean = (centres * h).sum() / h.sum()
            ti = np.sqrt(np.divide(sums[s], counts[s], out=np.zeros(50), where=counts[s] > 0))
            keep = centres >= censor
            turb = (ti[keep] * h[keep]).sum() / h[keep].sum()
            f.write("%.8f %.8f\n" % (mean, turb))


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2], float(sys.argv[3]), float(sys.argv[4]))
