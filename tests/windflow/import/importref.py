#!/usr/bin/python3
"""Reference values for the import tests, from scipy and numpy.

importref.py MODE IN OUT: IN and OUT hold whitespace-separated numbers.
  weibullmean (A k)...                         -> per pair: weibull_min(k, scale=A).mean()
  rgi nx ny xs... ys... values... nc nr x0 y0 dx dy -> RegularGridInterpolator (linear,
                                                     extrapolating) at the output nodes
  shear v1 v2 h1 h2                            -> ln(v2 / v1) / ln(h2 / h1)
"""
import sys

import numpy as np
from scipy import interpolate, stats


def main():
    mode, src, dst = sys.argv[1:4]
    v = np.loadtxt(src, ndmin=1)
    out = []
    if mode == "weibullmean":
        for a, k in v.reshape(-1, 2):
            out.append(stats.weibull_min(k, scale=a).mean())
    elif mode == "rgi":
        nx, ny = int(v[0]), int(v[1])
        p = 2
        xs = v[p:p + nx]; p += nx
        ys = v[p:p + ny]; p += ny
        values = v[p:p + nx * ny].reshape(ny, nx); p += nx * ny
        nc, nr, x0, y0, dx, dy = v[p:p + 6]
        # Both axes ascending for every scipy release.
        if xs[-1] < xs[0]:
            xs = xs[::-1]; values = values[:, ::-1]
        if ys[-1] < ys[0]:
            ys = ys[::-1]; values = values[::-1, :]
        f = interpolate.RegularGridInterpolator((ys, xs), values, method="linear",
                                                bounds_error=False, fill_value=None)
        gy, gx = np.meshgrid(y0 + dy * np.arange(int(nr)), x0 + dx * np.arange(int(nc)),
                             indexing="ij")
        out = f(np.stack([gy.ravel(), gx.ravel()], axis=-1)).tolist()
    elif mode == "shear":
        v1, v2, h1, h2 = v
        out = [np.log(v2 / v1) / np.log(h2 / h1)]
    else:
        sys.exit("unknown mode " + mode)
    np.savetxt(dst, np.asarray(out, dtype=float), fmt="%.17g")


if __name__ == "__main__":
    main()
