# Bilinear reference for the height lookup: posts and points in, scipy's values out.
# argv: posts file (nx ny x0 y0 dx dy, then nx*ny heights row by row), points file (x y per line).
import sys
import numpy as np
from scipy.interpolate import RegularGridInterpolator

with open(sys.argv[1]) as f:
    nx, ny = (int(v) for v in f.readline().split())
    x0, y0, dx, dy = (float(v) for v in f.readline().split())
    h = np.array([float(v) for v in f.read().split()]).reshape(ny, nx)
xs = x0 + dx * np.arange(nx)
ys = y0 + dy * np.arange(ny)
interp = RegularGridInterpolator((ys, xs), h, method="linear")
pts = np.loadtxt(sys.argv[2], ndmin=2)
for v in interp(pts[:, ::-1]):
    print("%.9f" % v)
