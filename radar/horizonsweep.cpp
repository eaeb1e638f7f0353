#include "radar/horizonsweep.h"

#include "foundation/threading/parallelfor.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace qvradar {

namespace {

// A piece of an envelope: from u on (to the next piece's u) the value v + g (u' - u),
// within e of the walks' values; id names the grid segment it comes from (0: nothing).
struct Piece {
  double u, v, g;
  float e;
  uint32_t id;
};

// An envelope over [lo, hi): its pieces in order, then one more at hi that ends the last.
struct Envelope {
  std::vector<Piece> pieces;
  size_t first = 0, count = 0;
  const Piece* begin() const { return pieces.data() + first; }
};

// A sector seen as the grid lines across it, in order away from the viewpoint ("along"),
// and the lines of the other direction ("across"), which its rays cross between them.
struct Sector {
  const SweepLattice* lattice = nullptr;
  bool columns = true;  // the lines across the sector are lattice columns (east and west)
  int32_t step = 1;     // +1 eastward or northward, -1 the other way
  const int32_t* along = nullptr;
  int32_t nAlong = 0;
  int32_t nAcross = 0;
  double av = 0;  // the viewpoint along
  double dAlong = 1, dAcross = 1;
  bool closed = true;  // nodes on the sector's edges are its own (east and west)
  std::vector<double> offsets;  // each across line's place from the viewpoint
  // The result lattice's lines of either direction: first, step and count.
  int32_t lineFirst = 0, lineCount = 0, crossFirst = 0, crossCount = 0, f = 1;

  const int32_t* Line(int32_t L) const {
    return columns ? lattice->columns + size_t(L) * size_t(lattice->ny) : lattice->rows[L];
  }
  double S(int32_t L) const { return step * (double(along[L]) - av); }
  // The result column or row of line L, or -1.
  int32_t ResultLine(int32_t L) const {
    const int32_t d = L - lineFirst;
    if (d < 0 || d % f) return -1;
    return d / f < lineCount ? d / f : -1;
  }
};

// Which of two linear functions stands above the other on a stretch, from their differences
// dx and dy at its ends and the sum of their errors: 1 the first, -1 the second, 0 either
// (they cross, or meet within their errors at both ends). touched is set where they meet
// within their errors at one end only.
inline int Side(double dx, double dy, double tie, bool& touched) {
  const int sx = dx > tie ? 1 : dx < -tie ? -1 : 0, sy = dy > tie ? 1 : dy < -tie ? -1 : 0;
  if (sx * sy < 0 || (sx == 0 && sy == 0)) return 0;
  touched = touched || sx == 0 || sy == 0;
  return sx + sy > 0 ? 1 : -1;
}

// A thread's buffers, kept from part to part and from sweep to sweep: growing them afresh
// for every part faulted in new pages, which the cores then queue for.
struct Scratch {
  std::vector<double> u, w;
  Envelope env, merged;
  std::vector<SweepFound> found;
};

class PartSweep {
public:
  PartSweep(const Sector& sector, int32_t part, int32_t parts, const SweepView& view, SweepVisitor& visitor,
            Scratch& scratch)
      : m_s(sector), m_view(view), m_visitor(visitor), m_part(part), m_parts(parts), m_u(scratch.u), m_w(scratch.w),
        m_env(scratch.env), m_merged(scratch.merged), m_found(scratch.found) {}

  bool Run(const std::atomic<bool>* stop, std::atomic<int64_t>* progress);

private:
  // Row m's segment between the previous line and this one, at direction u.
  double RungAt(int32_t m, double u) const {
    const double c = m_s.offsets[size_t(m)];
    if (!m_first) {
      const double u0 = c * m_inv, w0 = (m_here[m] * 1e-3 - m_view.z) * m_inv;
      const double uf = c * m_invPrev, wf = (m_prev[m] * 1e-3 - m_view.z) * m_invPrev;
      return w0 + (wf - w0) * ((u - u0) / (uf - u0));
    }
    // From behind the viewpoint (or beside it) to this line: the crossing's place along the
    // segment itself.
    const double s = c / u;
    const double t = (m_prev[m] + (double(m_here[m]) - m_prev[m]) * ((s - m_sPrev) / (m_sHere - m_sPrev))) * 1e-3;
    return (t - m_view.z) / s;
  }
  // The error bound of row m's segment of this strip, its values at either end given.
  float RungError(int32_t m, double a, double b) const {
    const double steep = std::fabs(double(m_here[m]) - m_prev[m]) * m_perAlong;
    const double perNearest = m_first ? m_U / std::max(std::fabs(m_s.offsets[size_t(m)]), 1e-300) : m_invPrev;
    return float((m_view.height + m_view.gradient * steep) * perNearest + m_view.relative * (std::fabs(a) + std::fabs(b)));
  }
  // The nodes of line L asked about, and the envelope raised by the line: one pass over the
  // line's vertices mLo .. mHi and the envelope's pieces.
  void Advance(int32_t L, int32_t mLo, int32_t mHi);
  // The higher of the envelope and the line's piece from a to b (value v at a, rising g).
  void Segment(double a, double b, double v, double g, float e, uint32_t id);
  // Whether every piece the line's segments mA .. mB - 1 and their strip's rows would add
  // stands below the envelope by more than both their errors all along: then the envelope
  // goes on unchanged over them, as each segment alone would find. Bounds from the block's
  // highest and lowest nodes on this line and the previous one, with a margin far above the
  // rounding of the values compared segment by segment.
  // unseen is set where, besides, the eyes above the block's nodes stand below the envelope by
  // far more than the errors.
  bool Hidden(int32_t mA, int32_t mB, const double* us, bool& unseen) const;
  static constexpr int32_t kBlock = 8;
  void Emit(const Piece& source, double at, double value, float e) {
    const bool same = source.id == m_last->id;
    m_last->e = same ? std::max(m_last->e, e) : m_last->e;
    Piece* slot = m_last + 1;
    *slot = {at, value, source.g, e, source.id};
    m_last = same ? m_last : slot;
  }

  const Sector& m_s;
  const SweepView& m_view;
  SweepVisitor& m_visitor;
  int32_t m_part, m_parts;
  double m_U = 1, m_lo = 0, m_hi = 0, m_perPart = 1;
  double m_perAlong = 1, m_perAcross = 1;  // millimetres to metres a metre along and across
  // This line and the previous one.
  const int32_t* m_here = nullptr;
  const int32_t* m_prev = nullptr;
  double m_sHere = 0, m_sPrev = 0, m_inv = 0, m_invPrev = 0;
  bool m_first = true, m_hasPrev = false, m_active = true;
  uint32_t m_nextId = 1;
  // The vertices of this line from m_base: directions and values.
  std::vector<double>& m_u;
  std::vector<double>& m_w;
  int32_t m_base = 0;
  Envelope& m_env;
  Envelope& m_merged;
  const Piece* m_e = nullptr;  // the envelope's piece at the pass's place
  Piece* m_last = nullptr;     // the raised envelope's last piece
  std::vector<SweepFound>& m_found;
};

bool PartSweep::Run(const std::atomic<bool>* stop, std::atomic<int64_t>* progress) {
  const Sector& s = m_s;
  m_U = s.dAcross / s.dAlong;
  m_perAlong = 1e-3 / s.dAlong, m_perAcross = 1e-3 / s.dAcross;
  const double width = 2 * m_U / m_parts;
  m_perPart = m_parts / (2 * m_U);
  const double grow = 1e-9 * m_U;
  m_lo = -m_U + width * m_part - grow;
  m_hi = m_part + 1 == m_parts ? m_U + grow : -m_U + width * (m_part + 1) + grow;
  // The first line beyond the viewpoint, and the one before it.
  int32_t L0 = s.step > 0 ? 0 : s.nAlong - 1;
  while (L0 >= 0 && L0 < s.nAlong && !(s.S(L0) > 0)) L0 += s.step;
  if (L0 < 0 || L0 >= s.nAlong) return true;
  // The farthest result line in this direction.
  int32_t Llast = -1;
  for (int32_t k = s.lineCount - 1; k >= 0 && Llast < 0; --k) {
    const int32_t L = s.step > 0 ? s.lineFirst + k * s.f : s.lineFirst + (s.lineCount - 1 - k) * s.f;
    if (s.S(L) > 0) Llast = L;
  }
  if (Llast < 0) return true;
  const int32_t prevL = L0 - s.step;
  m_hasPrev = prevL >= 0 && prevL < s.nAlong;
  m_env.pieces = {Piece{m_lo, kNoCrossing, 0, 0, 0}, Piece{m_hi, kNoCrossing, 0, 0, 0}};
  m_env.first = 0, m_env.count = 1;
  for (int32_t L = L0;; L += s.step) {
    if (stop && stop->load(std::memory_order_relaxed)) return false;
    m_first = L == L0;
    m_here = s.Line(L);
    m_sHere = s.S(L);
    m_inv = 1 / m_sHere;
    if (m_first) {
      m_prev = m_hasPrev ? s.Line(prevL) : nullptr;
      m_sPrev = m_hasPrev ? s.S(prevL) : 0;
    }
    m_active = m_sHere > m_view.within;
    // The vertices whose directions lie in the part, and one more either side.
    const double a0 = s.offsets.front();
    const double cLo = m_lo * m_sHere, cHi = m_hi * m_sHere;
    int32_t mLo = static_cast<int32_t>(std::clamp(std::floor((cLo - a0) / s.dAcross), -1.0, double(s.nAcross)));
    int32_t mHi = static_cast<int32_t>(std::clamp(std::ceil((cHi - a0) / s.dAcross), -1.0, double(s.nAcross)));
    if (mHi < 0 || mLo > s.nAcross - 1) break;  // the part's rays have left the lattice
    mLo = std::max(mLo, 0), mHi = std::min(mHi, s.nAcross - 1);
    while (mLo > 0 && s.offsets[size_t(mLo)] * m_inv > m_lo) --mLo;
    while (mHi < s.nAcross - 1 && s.offsets[size_t(mHi)] * m_inv < m_hi) ++mHi;
    m_base = mLo;
    const size_t count = size_t(mHi - mLo + 1);
    m_u.resize(count);
    m_w.resize(count);
    {
      const double* off = s.offsets.data() + mLo;
      const int32_t* h = m_here + mLo;
      const double inv = m_inv, z = m_view.z;
      double* u = m_u.data();
      double* w = m_w.data();
      for (size_t k = 0; k < count; ++k) u[k] = off[k] * inv, w[k] = (h[k] * 1e-3 - z) * inv;
    }
    // The next line's part, fetched while this one is swept: lines of a sector lie far
    // apart in memory, each a fresh page.
    if (const int32_t next = L + s.step; next >= 0 && next < s.nAlong && L != Llast) {
      const int32_t* line = s.Line(next);
      const int32_t from = std::max(0, mLo - 16), to = std::min(s.nAcross - 1, mHi + 16);
      for (int32_t m = from; m <= to; m += 16) __builtin_prefetch(line + m);
      __builtin_prefetch(line + to);
    }
    Advance(L, mLo, mHi);
    if (L == Llast) break;
    std::swap(m_env, m_merged);
    if (progress) progress->fetch_add(HorizonSweep::kParts / m_parts, std::memory_order_relaxed);
    m_prev = m_here;
    m_sPrev = m_sHere;
    m_invPrev = m_inv;
    m_hasPrev = true;
    const int32_t next = L + s.step;
    if (next < 0 || next >= s.nAlong) break;
  }
  if (progress) progress->fetch_add(HorizonSweep::kParts / m_parts, std::memory_order_relaxed);
  return true;
}

void PartSweep::Segment(double a, double b, double v, double g, float e, uint32_t id) {
  if (!(b > m_lo) || !(a < m_hi)) return;
  if (a < m_lo) v += g * (m_lo - a), a = m_lo;
  b = std::min(b, m_hi);
  const Piece line{a, v, g, e, id};
  double u = a, n0 = v;
  for (;;) {
    const Piece& p = *m_e;
    const double pEnd = m_e[1].u;
    const double u1 = std::min(pEnd, b);
    const double p0 = p.v + p.g * (u - p.u), p1 = p.v + p.g * (u1 - p.u);
    const double n1 = v + g * (u1 - a);
    const double d0 = p0 - n0, d1 = p1 - n1;
    const bool oldStart = d0 > 0 || (d0 == 0 && d1 >= 0);
    const bool oldEnd = d1 > 0 || (d1 == 0 && d0 >= 0);
    // Where one stands above the other by more than both their errors, the lower cannot be
    // the walks' highest; elsewhere either may be, and the error is the larger.
    const float both = std::max(p.e, e);
    const bool cross = oldStart != oldEnd;
    const float error = !cross && std::min(std::fabs(d0), std::fabs(d1)) > double(p.e) + double(e)
                            ? (oldStart ? p.e : e)
                            : both;
    Emit(oldStart ? p : line, u, oldStart ? p0 : n0, error);
    if (cross) {
      const double uc = std::clamp(u + (u1 - u) * (d0 / (d0 - d1)), u, u1);
      const Piece& second = oldEnd ? p : line;
      Emit(second, uc, second.v + second.g * (uc - second.u), error);
    }
    if (pEnd > b) break;
    ++m_e;
    if (pEnd == b) break;
    u = u1, n0 = n1;
  }
}

bool PartSweep::Hidden(int32_t mA, int32_t mB, const double* us, bool& unseen) const {
  int32_t hiH = INT32_MIN, loH = INT32_MAX, hiP = INT32_MIN, loP = INT32_MAX;
  for (int32_t m = mA; m <= mB; ++m) {
    hiH = std::max(hiH, m_here[m]), loH = std::min(loH, m_here[m]);
    hiP = std::max(hiP, m_prev[m]), loP = std::min(loP, m_prev[m]);
  }
  const double z = m_view.z;
  // Values are linear in u between the nodes' values on either line, so the nodes bound them.
  const double top = std::max((hiH * 1e-3 - z) * m_inv, (hiP * 1e-3 - z) * m_invPrev);
  const double bottom = std::min((loH * 1e-3 - z) * m_inv, (loP * 1e-3 - z) * m_invPrev);
  const double magnitude = std::max(std::fabs(top), std::fabs(bottom));
  const double along = (double(std::max(hiH, hiP)) - std::min(loH, loP)) * m_perAlong;
  const double across = (double(hiH) - loH) * m_perAcross;
  const double error =
      (std::max(m_view.height * m_inv + m_view.gradient * across * m_inv,
                (m_view.height + m_view.gradient * along) * m_invPrev) +
       m_view.relative * 2 * magnitude * (1 + 1e-9)) *
          (1 + 1e-6) +
      1e-300;
  const double uA = us[mA], uB = us[mB];
  const Piece* q = m_e;
  while (q[1].u <= uA) ++q;
  double low = HUGE_VAL, size = magnitude;
  for (; q->u < uB; ++q) {
    const double x = std::max(q->u, uA), y = std::min(q[1].u, uB);
    const double vx = q->v + q->g * (x - q->u), vy = q->v + q->g * (y - q->u);
    low = std::min(low, std::min(vx, vy) - q->e);
    size = std::max(size, std::max(std::fabs(vx), std::fabs(vy)));
    if (!(low > top)) return false;
    if (q[1].u > uB) break;
  }
  if (!(low - 1e-9 * size > top + error)) return false;
  if (m_view.onlyUnsure) {
    // A node's answer is its piece's value less the piece's error, at least low; its eye's
    // slope at most eyes. The margin is far above the rounding of both and of the caller's
    // own comparison.
    const double eyes = (hiH * 1e-3 + m_view.eye - z) * m_inv;
    unseen = low - 1e-9 * std::max(size, std::fabs(eyes)) > eyes;
  }
  return true;
}

void PartSweep::Advance(int32_t L, int32_t mLo, int32_t mHi) {
  const Sector& s = m_s;
  const double tau = m_view.within;
  const double* us = m_u.data() - mLo;
  const double* ws = m_w.data() - mLo;
  // The result nodes of the line that are this sector's and this part's: a run of them, as
  // the direction grows with m.
  int32_t ask = INT32_MAX, askEnd = INT32_MIN;
  const int32_t line = s.ResultLine(L);
  if (line >= 0) {
    const double reach = m_sHere * s.dAcross;
    auto mine = [&](int32_t m) {
      const double a = std::fabs(s.offsets[size_t(m)]) * s.dAlong;
      if (s.closed ? !(a <= reach) : !(a < reach)) return false;
      return std::clamp(static_cast<int32_t>(std::floor((us[m] + m_U) * m_perPart)), 0, m_parts - 1) ==
             m_part;
    };
    int32_t m = s.crossFirst;
    if (m < mLo) m += (mLo - m + s.f - 1) / s.f * s.f;
    int32_t mEnd = std::min(mHi, s.crossFirst + (s.crossCount - 1) * s.f);
    if (mEnd >= s.crossFirst) {
      mEnd = s.crossFirst + (mEnd - s.crossFirst) / s.f * s.f;
      while (m <= mEnd && !mine(m)) m += s.f;
      while (mEnd >= m && !mine(mEnd)) mEnd -= s.f;
      if (m <= mEnd) ask = m, askEnd = mEnd;
    }
  }
  // The envelope at a node: the piece holding its direction, and any that end there. A sight
  // line in the sector moves at most one line across per line along, so that it crosses no
  // line across within the node's own strip: the envelope holds all it crosses.
  const Piece* begin = m_env.begin();
  int32_t nextAsk = ask, cross = ask <= askEnd ? (ask - s.crossFirst) / s.f : 0;
  if (ask <= askEnd) m_found.resize(size_t((askEnd - ask) / s.f + 1));
  SweepFound* found = m_found.data();
  // From the piece `from` on, which holds no direction beyond the node's; returns the piece
  // found, for the next node.
  auto answer = [&](int32_t m, const Piece* from) {
    const double u = us[m];
    const Piece* p = from;
    while (p[1].u <= u && p + 1 < begin + m_env.count) ++p;
    double best = p->v + p->g * (u - p->u);
    float error = p->e;
    for (const Piece* q = p; q > begin && q->u == u; --q) {
      const double v = q[-1].v + q[-1].g * (u - q[-1].u);
      if (v > best) error = std::max(error, q[-1].e), best = v;
    }
    SweepFound& f = *found++;
    if (s.columns) {
      f.I = line, f.J = cross;
    } else {
      f.I = cross, f.J = line;
    }
    f.sPoint = m_sHere;
    f.sigma = best < kNoCrossing * 0.5 ? kNoCrossing : best;
    f.slack = error;
    f.height = m_here[m];
    ++cross, nextAsk += s.f;
    return p;
  };

  m_merged.pieces.resize(2 * (m_env.count + 2 * size_t(mHi - mLo) + 6));
  m_last = m_merged.pieces.data();
  m_last->id = UINT32_MAX;
  m_e = begin;
  if (us[mLo] > m_lo) Segment(m_lo, us[mLo], kNoCrossing, 0, 0, 0);
  const double height = m_view.height * m_inv, gradient = m_view.gradient * m_perAcross * m_inv;
  const double relative = m_view.relative;
  const double perAcross = m_perAcross;
  const uint32_t idBase = m_nextId;
  m_nextId += 2 * uint32_t(mHi - mLo + 1);
  // Blocks of segments wholly below the envelope are passed over: see Hidden.
  const bool skips = !m_first && m_hasPrev && m_active;
  int32_t retry = mLo;  // after a block that failed, the next tried
  for (int32_t m = mLo;; ++m) {
    if (m == nextAsk && m <= askEnd) answer(m, m_e);
    if (m == mHi) break;
    if (skips && m >= retry) {
      const int32_t mB = std::min(m + kBlock, mHi);
      bool unseen = false;
      if (mB - m >= kBlock / 2 && us[m] >= m_lo && us[mB] <= m_hi && Hidden(m, mB, us, unseen)) {
        // The envelope's pieces go on as they are, and the nodes inside ask it, or are left
        // out where none of them can see the viewpoint.
        if (unseen) {
          while (nextAsk < mB && nextAsk <= askEnd) nextAsk += s.f, ++cross;
        } else {
          const Piece* from = m_e;
          for (int32_t k = m + 1; k < mB; ++k)
            if (k == nextAsk && k <= askEnd) from = answer(k, from);
        }
        // As the segments one by one would go on: a piece that begins and ends at a node is
        // left out.
        const double uA = us[m], uB = us[mB];
        while (m_e[1].u <= uA) ++m_e;
        for (;;) {
          const double end = m_e[1].u;
          bool keep = m_e->id != m_last->id;
          if (keep && end == m_e->u)
            for (int32_t k = m + 1; k < mB && keep; ++k) keep = us[k] != end;
          if (keep) {
            const double at = std::max(m_e->u, uA);
            Emit(*m_e, at, m_e->v + m_e->g * (at - m_e->u), m_e->e);
          }
          if (end > uB) break;
          ++m_e;
          if (!(m_e->u < uB)) break;
        }
        m = mB - 1;
        continue;
      }
      retry = mB;
    }
    const double u0 = us[m], u1 = us[m + 1];
    if (!(u1 > m_lo)) continue;
    if (!(u0 < m_hi)) break;
    const double w0 = ws[m], w1 = ws[m + 1];
    const double dh = double(m_here[m + 1]) - m_here[m];
    // The line's segment rises by the terrain's own steepness along it.
    const double g = dh * perAcross;
    const float e = float(height + gradient * std::fabs(dh) + relative * (std::fabs(w0) + std::fabs(w1)));
    const uint32_t id = idBase + 2 * uint32_t(m - mLo), rungId = id + 1;
    // Row m's segment of the strip (from this line's node m outward, sharing that end with
    // this line's segment, so that the higher of the two at its other end is the higher all
    // along) or row m + 1's (ending at node m + 1), where it stands above the line.
    const double c0 = s.offsets[size_t(m)], c1 = s.offsets[size_t(m + 1)];
    int rung = 0;  // 1: from u0 to r; 2: from r to u1
    double r = 0, rho = 0;
    if (m_hasPrev && c0 > tau) {
      const double uf = m_first ? HUGE_VAL : c0 * m_invPrev;
      r = std::min(uf, u1);
      if (r > u0) {
        rho = m_first || uf > u1 ? RungAt(m, r) : (m_prev[m] * 1e-3 - m_view.z) * m_invPrev;
        if (!m_active || rho > w0 + g * (r - u0)) rung = 1;
      }
    } else if (m_hasPrev && c1 < -tau) {
      const double uf = m_first ? -HUGE_VAL : c1 * m_invPrev;
      r = std::max(uf, u0);
      if (r < u1) {
        rho = m_first || uf < u0 ? RungAt(m + 1, r) : (m_prev[m + 1] * 1e-3 - m_view.z) * m_invPrev;
        if (!m_active || rho > w0 + g * (r - u0)) rung = 2;
      }
    }
    // The line's pieces over the segment: its own, or the row's and its own.
    Piece n[2];
    int pieces = 1;
    const float er = rung == 1 ? RungError(m, w0, rho) : rung == 2 ? RungError(m + 1, w1, rho) : 0.0f;
    const Piece own{u0, w0, g, e, id}, none{u0, kNoCrossing, 0, 0, 0};
    const Piece& line = m_active ? own : none;
    if (rung == 1) {
      n[0] = {u0, w0, (rho - w0) / (r - u0), er, rungId};
      if (r < u1) n[1] = {r, line.v + line.g * (r - u0), line.g, line.e, line.id}, pieces = 2;
    } else if (rung == 2) {
      n[0] = line;
      n[1] = {r, rho, (w1 - rho) / (u1 - r), er, rungId};
      if (r > u0) pieces = 2;
      else n[0] = n[1], n[0].u = u0;
    } else {
      n[0] = line;
    }
    // Most often one stands above the other by more than their errors all along: then the
    // envelope goes on, or the line's pieces take its place, with no crossing to work out.
    if (u0 >= m_lo && u1 <= m_hi) {
      while (m_e[1].u <= u0) ++m_e;
      const Piece* q = m_e;
      int k = 0, side = 0;
      double x = u0;
      // Where the two meet within their errors at an end, the one that stands above at the
      // other end is the higher all along, within both errors twice over.
      bool touched = false;
      double lowest = 0, highestLine = n[0].e;
      if (pieces == 1) {
        // One piece of the line against the envelope's pieces over it.
        const double nv = n[0].v, nu = n[0].u, ng = n[0].g;
        const double ne = n[0].e;
        double dx = (q->v + q->g * (x - q->u)) - (nv + ng * (x - nu));
        for (;;) {
          const double qEnd = q[1].u;
          const double y = std::min(qEnd, u1);
          const double dy = (q->v + q->g * (y - q->u)) - (nv + ng * (y - nu));
          const double tie = double(q->e) + ne;
          const int here = Side(dx, dy, tie, touched);
          if (here == 0 || (side != 0 && here != side)) {
            side = 0;
            break;
          }
          side = here;
          lowest = std::max(lowest, double(q->e));
          if (!(qEnd < u1)) break;
          ++q;
          dx = q->v - (nv + ng * (qEnd - nu));
        }
      } else
      for (;;) {
        const double qEnd = q[1].u, nEnd = k + 1 < pieces ? n[k + 1].u : u1;
        const double y = std::min(std::min(qEnd, nEnd), u1);
        const double dx = (q->v + q->g * (x - q->u)) - (n[k].v + n[k].g * (x - n[k].u));
        const double dy = (q->v + q->g * (y - q->u)) - (n[k].v + n[k].g * (y - n[k].u));
        const double tie = double(q->e) + double(n[k].e);
        const int here = Side(dx, dy, tie, touched);
        if (here == 0 || (side != 0 && here != side)) {
          side = 0;
          break;
        }
        side = here;
        lowest = std::max(lowest, double(q->e));
        highestLine = std::max(highestLine, double(n[k].e));
        if (!(y < u1)) break;
        if (qEnd == y) ++q;
        if (nEnd == y) ++k;
        x = y;
      }
      if (side > 0) {
        // The envelope's pieces go on.
        const double grown = touched ? 2 * highestLine : 0;
        for (; m_e->u < u1; ++m_e) {
          // A piece already written goes on as it is.
          if (m_e->id != m_last->id || grown > 0) {
            const double at = std::max(m_e->u, u0);
            Emit(*m_e, at, m_e->v + m_e->g * (at - m_e->u), float(m_e->e + grown));
          }
          if (m_e[1].u > u1) break;
        }
        continue;
      }
      if (side < 0) {
        const double grown = touched ? 2 * lowest : 0;
        for (int j = 0; j < pieces; ++j) Emit(n[j], n[j].u, n[j].v, float(n[j].e + grown));
        while (m_e[1].u <= u1 && m_e[1].u < m_hi) ++m_e;
        continue;
      }
    }
    for (int j = 0; j < pieces; ++j)
      Segment(n[j].u, j + 1 < pieces ? n[j + 1].u : u1, n[j].v, n[j].g, n[j].e, n[j].id);
  }
  if (us[mHi] < m_hi) Segment(us[mHi], m_hi, kNoCrossing, 0, 0, 0);
  const size_t count = size_t(m_last - m_merged.pieces.data());
  m_merged.first = 1, m_merged.count = count;
  m_merged.pieces[count + 1] = Piece{m_hi, kNoCrossing, 0, 0, 0};
  if (found != m_found.data()) m_visitor.Visit(m_found.data(), static_cast<int32_t>(found - m_found.data()));
}

Sector MakeSector(const SweepLattice& lattice, const SweepNodes& nodes, const SweepView& view, bool columns,
                  int32_t step) {
  Sector s;
  s.lattice = &lattice;
  s.columns = columns;
  s.step = step;
  s.closed = columns;
  s.along = columns ? lattice.xs : lattice.ys;
  s.nAlong = columns ? lattice.nx : lattice.ny;
  const int32_t* across = columns ? lattice.ys : lattice.xs;
  s.nAcross = columns ? lattice.ny : lattice.nx;
  s.av = columns ? view.x : view.y;
  const double cv = columns ? view.y : view.x;
  s.dAlong = double(s.along[1]) - s.along[0];
  s.dAcross = double(across[1]) - across[0];
  s.offsets.resize(size_t(s.nAcross));
  for (int32_t m = 0; m < s.nAcross; ++m) s.offsets[size_t(m)] = double(across[m]) - cv;
  s.f = nodes.f;
  s.lineFirst = columns ? nodes.b : nodes.c;
  s.lineCount = columns ? nodes.columns : nodes.rows;
  s.crossFirst = columns ? nodes.c : nodes.b;
  s.crossCount = columns ? nodes.rows : nodes.columns;
  return s;
}

}  // namespace

int64_t HorizonSweep::Lines(const SweepLattice& lattice, const SweepView& view) {
  if (lattice.nx < 2 || lattice.ny < 2) return 0;
  int64_t lines = 0;
  for (int32_t i = 0; i < lattice.nx; ++i) lines += lattice.xs[i] != view.x;
  for (int32_t j = 0; j < lattice.ny; ++j) lines += lattice.ys[j] != view.y;
  return (lines + 4) * kParts;
}

bool HorizonSweep::Run(const SweepLattice& lattice, const SweepNodes& nodes, const SweepView& view,
                       SweepVisitor& visitor, unsigned threads, const std::atomic<bool>* stop,
                       std::atomic<int64_t>* progress) {
  if (lattice.nx < 2 || lattice.ny < 2 || nodes.columns < 1 || nodes.rows < 1) return true;
  const Sector sectors[4] = {MakeSector(lattice, nodes, view, true, 1), MakeSector(lattice, nodes, view, false, 1),
                             MakeSector(lattice, nodes, view, true, -1), MakeSector(lattice, nodes, view, false, -1)};
  std::atomic<bool> stopped{false};
  // On one core each sector is swept whole: its parts' edges only cost.
  const int32_t parts = threads == 1 ? 1 : kParts;
  qvma::ParallelFor(
      4 * size_t(parts),
      [&](size_t t) {
        thread_local Scratch scratch;
        PartSweep part(sectors[t / parts], int32_t(t % parts), parts, view, visitor, scratch);
        if (!part.Run(stop, progress)) stopped = true;
      },
      threads);
  // The viewpoint's own node crosses nothing.
  for (int32_t I = 0; I < nodes.columns; ++I)
    if (lattice.xs[nodes.b + I * nodes.f] == view.x)
      for (int32_t J = 0; J < nodes.rows; ++J) {
        const int32_t j = nodes.c + J * nodes.f;
        if (lattice.ys[j] == view.y) {
          const SweepFound here{I, J, 0, kNoCrossing, 0, lattice.rows[j][nodes.b + I * nodes.f]};
          visitor.Visit(&here, 1);
        }
      }
  return !stopped && !(stop && stop->load());
}

}  // namespace qvradar
