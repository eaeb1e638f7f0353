#!/usr/bin/python3
"""Checks the layout optimiser against outside references:
  - its simplex against scipy's Nelder-Mead on Rosenbrock (2 and 4 variables) and a rotated
    6-variable quadratic: both within 1e-4 of the minimum and of each other, values within 1e-8;
  - one turbine's energy against the sum over sectors and speed bins of the Weibull rose
    (scipy.stats.weibull_min), within 1e-4 relative;
  - its slope against gdaldem slope -p -alg ZevenbergenThorne at every interior point,
    within 0.011 %.
Usage: placereference.py TOOL PROGRAM_FOLDER. Exits 77 when scipy or gdaldem is missing."""
import os
import shutil
import subprocess
import sys
import tempfile

try:
    import numpy as np
    from scipy.optimize import minimize
    from scipy.stats import weibull_min
except ImportError:
    print("scipy and numpy are needed (python3-scipy, python3-numpy)")
    sys.exit(77)
if shutil.which("gdaldem") is None:
    print("gdaldem is needed (gdal-bin)")
    sys.exit(77)

tool, program = sys.argv[1], sys.argv[2]
failures = []


def rosen(x):
    return sum(100 * (x[i + 1] - x[i] ** 2) ** 2 + (1 - x[i]) ** 2 for i in range(len(x) - 1))


def quadratic(x):
    c = np.array([1, 2, 3, -1, -2, 0.5])
    d = np.array(x, float) - c
    for k in range(5):
        a = 0.3 * (k + 1)
        u = np.cos(a) * d[k] - np.sin(a) * d[k + 1]
        v = np.sin(a) * d[k] + np.cos(a) * d[k + 1]
        d[k], d[k + 1] = u, v
    return sum((i + 1) * d[i] ** 2 for i in range(6))


cases = {
    "rosenbrock2": (rosen, [-1.2, 1], [1, 1]),
    "rosenbrock4": (rosen, [1.2, 1, -1.2, 1], [1, 1, 1, 1]),
    "quadratic6": (quadratic, [0] * 6, [1, 2, 3, -1, -2, 0.5]),
}
out = subprocess.run([tool, "simplex"], capture_output=True, text=True, check=True).stdout
for line in out.splitlines():
    parts = line.split()
    name, values = parts[0], [float(v) for v in parts[1:-1]]
    x, y = np.array(values[:-1]), values[-1]
    f, start, minimum = cases[name]
    ref = minimize(f, np.array(start, float), method="Nelder-Mead",
                   options={"fatol": 1e-12, "xatol": 1e-12, "maxiter": 20000, "maxfev": 20000})
    dx, dref, dboth = (np.max(np.abs(x - minimum)), np.max(np.abs(ref.x - minimum)),
                       np.max(np.abs(x - ref.x)))
    ok = dx < 1e-4 and dref < 1e-4 and dboth < 1e-4 and abs(y - ref.fun) < 1e-8
    print(f"simplex {name}: ours {dx:.2e} from the minimum, scipy {dref:.2e}, apart {dboth:.2e}, "
          f"values {y:.3e} {ref.fun:.3e}: {'ok' if ok else 'FAILED'}")
    if not ok:
        failures.append(name)

out = subprocess.run([tool, "energy", program], capture_output=True, text=True, check=True).stdout
power, energy = {}, None
for line in out.splitlines():
    parts = line.split()
    if parts[0] == "power":
        power[int(parts[1])] = float(parts[2])
    elif parts[0] == "energy":
        energy = float(parts[1])
F = weibull_min(2.0, scale=8.0).cdf
want = 0.0
for sector in range(12):
    for b in range(1, 21):
        c = b + 3.5
        m = int(c)
        p = power.get(m, 0.0) + (power.get(m + 1, 0.0) - power.get(m, 0.0)) * (c - m)
        want += 1e-6 * p * 8766 * (1 / 12) * (F(c + 0.5) - F(c - 0.5))
rel = abs(energy - want) / want
print(f"energy: ours {energy:.6f} GWh, Weibull sum {want:.6f} GWh, relative {rel:.2e}: "
      f"{'ok' if rel < 1e-4 else 'FAILED'}")
if rel >= 1e-4:
    failures.append("energy")

folder = tempfile.mkdtemp(prefix="qvplaceref-")
try:
    subprocess.run([tool, "slope", folder], check=True)
    subprocess.run(["gdaldem", "slope", "-q", "-p", "-alg", "ZevenbergenThorne",
                    os.path.join(folder, "heights.asc"), os.path.join(folder, "gdal.asc"),
                    "-of", "AAIGrid"], check=True)
    ours = np.loadtxt(os.path.join(folder, "ours.txt"))
    with open(os.path.join(folder, "gdal.asc")) as f:
        rows = [l.split() for l in f]
    head = 0
    while not rows[head][0].replace(".", "").replace("-", "").isdigit():
        head += 1
    gdal = np.array([[float(v) for v in r] for r in rows[head:]])[::-1]  # rows from the south
    diff = np.abs(ours[1:-1, 1:-1] - gdal[1:-1, 1:-1])
    worst = float(diff.max())
    print(f"slope: {diff.size} interior points, largest difference {worst:.4f} %: "
          f"{'ok' if worst <= 0.011 else 'FAILED'}")
    if worst > 0.011:
        failures.append("slope")
finally:
    shutil.rmtree(folder, ignore_errors=True)

sys.exit(1 if failures else 0)
