#!/usr/bin/python3
"""Reference values for the flow model's tests, from scipy.

flowref.py MODE IN OUT: IN and OUT hold whitespace-separated numbers.
  kv         x...                 -> per x: Re K0, Im K0, Re K1, Im K1 of z = x e^{i pi/4}
  kvcheck    x...                 -> largest relative difference of kv(0, z) from ker + i kei
  ivkv       (re im)...           -> per z: Re, Im of I0, I1, K0, K1 (iv, kv)
  mapcoords  ny nx values... n (row col)... -> bilinear values (map_coordinates, order 1)
  delta      (X z0)...            -> delta with delta (ln(delta/z0) - 1) = 0.9 X (brentq)
  transfer   L z0l z0u kappa kx ky nz zeta... -> per zeta: Fu, Fv, Fr (re, im each)
"""
import sys

import numpy as np
from scipy import ndimage, optimize, special


def ray(x):
    return np.asarray(x, dtype=float) * np.exp(1j * np.pi / 4)


def main():
    mode, src, dst = sys.argv[1:4]
    v = np.loadtxt(src, ndmin=1)
    out = []
    if mode == "kv":
        z = ray(v)
        for k0, k1 in zip(special.kv(0, z), special.kv(1, z)):
            out += [k0.real, k0.imag, k1.real, k1.imag]
    elif mode == "kvcheck":
        k0 = special.kv(0, ray(v))
        ker = special.ker(v) + 1j * special.kei(v)
        out = [np.max(np.abs(k0 - ker) / np.abs(ker))]
    elif mode == "ivkv":
        z = v[0::2] + 1j * v[1::2]
        for f in zip(special.iv(0, z), special.iv(1, z), special.kv(0, z), special.kv(1, z)):
            for c in f:
                out += [c.real, c.imag]
    elif mode == "mapcoords":
        ny, nx = int(v[0]), int(v[1])
        grid = v[2:2 + ny * nx].reshape(ny, nx)
        n = int(v[2 + ny * nx])
        rc = v[3 + ny * nx:3 + ny * nx + 2 * n].reshape(n, 2).T
        out = list(ndimage.map_coordinates(grid, rc, order=1, mode="nearest"))
    elif mode == "delta":
        for X, z0 in v.reshape(-1, 2):
            f = lambda d: d * (np.log(d / z0) - 1) - 0.9 * X
            out.append(optimize.brentq(f, z0 * np.e, 1e7, xtol=1e-12, rtol=1e-14))
    elif mode == "transfer":
        L, z0l, z0u, kappa, kx, ky = v[:6]
        nz = int(v[6])
        zetas = v[7:7 + nz]
        k = np.hypot(kx, ky)
        target = 2 * kappa ** 2 * L * (2 / k)
        lm = optimize.brentq(lambda l: l * np.log(0.135 * l / z0u + 1) - target, 1e-9, 1e9,
                             xtol=1e-14, rtol=1e-15)
        l = lm / L
        z0, zu = z0l / L, z0u / L
        ul = np.log(0.135 * l / zu + 1) / kappa
        hm = 2 / k
        Hm = np.log(0.135 * hm / zu + 1) / kappa
        for zeta in zetas:
            Y = np.exp(-zeta / (2 * l))
            E = np.exp(-k * zeta)
            z1 = 1j * 2 * (kx / k) * z0 / l
            z2 = 1j * 2 * (kx / k) * (zeta + z0) / l
            rho_u = special.kv(0, 2 * np.sqrt(z2)) / special.kv(0, 2 * np.sqrt(z1))
            rho_v = special.kv(0, 2 * np.sqrt(2 * z2)) / special.kv(0, 2 * np.sqrt(2 * z1))
            O = (1 - Y) * Hm * E
            fu = (kx * kx / k) * (O + Y * Hm ** 2 * (1 - rho_u) / ul)
            fv = (kx * ky / k) * (O + Y * Hm ** 2 * (1 - rho_v) / ul)
            fr = -rho_u
            out += [fu.real, fu.imag, fv.real, fv.imag, fr.real, fr.imag]
    else:
        sys.exit("unknown mode " + mode)
    np.savetxt(dst, np.asarray(out, dtype=float), fmt="%.17g")


if __name__ == "__main__":
    main()
