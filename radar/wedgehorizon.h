#pragma once
// The steepest slope from the radar (in the slope units of the height pyramid) of the
// terrain round each narrow wedge of directions from the radar, ring by ring of distance: a
// sight line from a point to the radar runs inside its point's wedge, and each crossing it
// reads lies on a grid segment, where the height is linear between the segment's nodes, so
// the slopes of every crossing within a ring of distances are bounded by one value, and
// the parts of the line in rings whose bound cannot raise the best ray need no look.
// Each grid segment counts, in each wedge whose rays cross it, with the steepest slope of
// the part they cross, in the rings of that part's distances.
#include <bit>
#include <cmath>
#include <cstddef>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <cstdint>
#include <vector>

namespace qvradar {

// Slopes from the radar in whole steps of 2^-24, rounded up; beyond +-128 the largest
// value (no bound) or the least.
inline constexpr double kSlopeStep = 1.0 / (1 << 24);
inline int32_t SlopeUnits(double slope) {
  const double units = std::ceil(slope / kSlopeStep + std::fabs(slope) * 1e-3 + 1);
  if (!(units < double(INT32_MAX))) return INT32_MAX;
  return units > -double(INT32_MAX) ? static_cast<int32_t>(units) : -INT32_MAX;
}

class WedgeHorizon {
public:
  // Heights in millimetres at eastings xs and northings ys (regular steps, rows of xs.size()
  // from the south) round the radar at (e, n), its altitude zr metres. budget is the most
  // values kept.
  void Build(const std::vector<int32_t>& heights, const std::vector<int32_t>& xs, const std::vector<int32_t>& ys,
             double e, double n, double zr, size_t budget, unsigned threads = 0);
  void Clear();
  bool Empty() const { return m_Max.empty(); }
  size_t Bytes() const {
    return (m_Max.size() + m_Group.size() + m_Span.size()) * sizeof(int16_t) + m_Edge.size() * sizeof(double);
  }

  // The wedge of the direction (dx, dy) from the radar.
  int32_t WedgeOf(double dx, double dy) const;
  // The same where the direction lies in wedge guess or one beside it (a neighbouring
  // point's), found by the wedges' edges without an arc tangent; the edges' rounding lies
  // far inside the margin each node is counted with.
  int32_t WedgeNear(double dx, double dy, int32_t guess) const {
    if (guess >= 0 && guess < m_nWedges)
      for (const int32_t w : {guess, guess + 1, guess - 1}) {
        const int32_t v = w < 0 ? w + m_nWedges : w >= m_nWedges ? w - m_nWedges : w;
        const double* a = &m_Edge[size_t(v) * 2];  // the edge at the wedge's start, then the next
        if (a[0] * dy - a[1] * dx >= 0 && a[2] * dy - a[3] * dx < 0) return v;
      }
    return WedgeOf(dx, dy);
  }
  // The values are kept in 16 bits, twice the wedges in the same memory, as codes in the
  // order of the values: exact below 2^13 slope units either way, beyond that 13 significant
  // bits rounded up, and slopes steeper than about 1/32 all at the highest code, which stands
  // above every limit (the few rings next to the radar; past them the best ray is shallow).
  // A kept value stands above a limit in slope units where it exceeds Coarse(limit), the
  // highest code of a value not above the limit.
  static int16_t CoarseValue(int32_t units) {
    return static_cast<int16_t>(units >= 0 ? CodeUp(uint64_t(units)) : -CodeDown(uint64_t(-int64_t(units))));
  }
  static int32_t Coarse(int32_t limit) {
    return limit >= 0 ? CodeDown(uint64_t(limit)) : -CodeUp(uint64_t(-int64_t(limit)));
  }
  // The highest slope of each ring of a wedge, rings outward from the radar.
  const int16_t* Rings(int32_t wedge) const { return m_Max.data() + size_t(wedge) * m_nRings; }
  // The highest of each group of 2^kGroupShift rings, to pass clear stretches quickly.
  static constexpr int32_t kGroupShift = 3;
  // Bit b set where ring first + b of a wedge's rings (or group first + b of its groups)
  // stands above the coarse limit: eight in one look rather than a branch each. Those past
  // the wedge's last do not stand. coarse is a limit Coarse gave.
  uint32_t RingsStanding(const int16_t* rings, int32_t first, int32_t coarse) const {
    return first + 8 <= m_nRings ? Standing(rings + first, coarse) : Tail(rings + first, m_nRings - first, coarse);
  }
  uint32_t GroupsStanding(const int16_t* groups, int32_t first, int32_t coarse) const {
    return first + 8 <= m_nGroups ? Standing(groups + first, coarse) : Tail(groups + first, m_nGroups - first, coarse);
  }
  static uint32_t Tail(const int16_t* v, int32_t count, int32_t coarse) {
    int16_t eight[8] = {INT16_MIN, INT16_MIN, INT16_MIN, INT16_MIN, INT16_MIN, INT16_MIN, INT16_MIN, INT16_MIN};
    for (int32_t b = 0; b < count; ++b) eight[b] = v[b];
    return Standing(eight, coarse);
  }
  static uint32_t Standing(const int16_t* v, int32_t coarse) {
    static_assert(kGroupShift == 3);
#if defined(__SSE2__)
    const __m128i values = _mm_loadu_si128(reinterpret_cast<const __m128i*>(v));
    const __m128i above = _mm_cmpgt_epi16(values, _mm_set1_epi16(static_cast<int16_t>(coarse)));
    return static_cast<uint32_t>(_mm_movemask_epi8(_mm_packs_epi16(above, _mm_setzero_si128())));
#else
    uint32_t bits = 0;
    for (int32_t b = 0; b < 8; ++b) bits |= uint32_t(v[b] > coarse) << b;
    return bits;
#endif
  }
  const int16_t* Groups(int32_t wedge) const { return m_Group.data() + size_t(wedge) * m_nGroups; }
  // The highest of each run of 2^kSpanShift rings (whole groups), to pass long clear
  // stretches with one look.
  static constexpr int32_t kSpanShift = 6;
  const int16_t* Spans(int32_t wedge) const { return m_Span.data() + size_t(wedge) * m_nSpans; }
  // What a wedge's edge takes, in ring values (and one more edge in all).
  static constexpr size_t kEdgeValues = 2 * sizeof(double) / sizeof(int16_t);
  int32_t RingCount() const { return m_nRings; }
  int32_t WedgeCount() const { return m_nWedges; }
  double RingWidth() const { return m_Ring; }

private:
  // The code of a magnitude: kHalf e + m for m << e, m of kBits bits.
  static constexpr int32_t kBits = 13, kHalf = 1 << (kBits - 1), kTopShift = 32768 / kHalf - 2;
  static int32_t CodeDown(uint64_t v) {
    if (v < 2 * kHalf) return int32_t(v);
    if (v >= (uint64_t(2 * kHalf - 1) << kTopShift)) return INT16_MAX - 1;
    const int32_t e = std::bit_width(v) - kBits;
    return kHalf * e + int32_t(v >> e);
  }
  static int32_t CodeUp(uint64_t v) {
    if (v < 2 * kHalf) return int32_t(v);
    if (v > (uint64_t(2 * kHalf - 1) << kTopShift)) return INT16_MAX;
    const int32_t e = std::bit_width(v) - kBits;
    return kHalf * e + int32_t((v + (uint64_t(1) << e) - 1) >> e);
  }

  // Build in steps: Prepare, AddRow for every row (on any threads), then Finish; xs and ys
  // kept until then. AddRow takes row j and the row north of it (none for the last), with
  // their nodes' directions from the radar (Directions), and counts the grid segments along
  // row j and those between the two.
  void Prepare(const std::vector<int32_t>& xs, const std::vector<int32_t>& ys, double e, double n,
               size_t budget);
  void Directions(int32_t j, std::vector<double>& out) const;
  void AddRow(int32_t j, const int32_t* row, const int32_t* next, double zr, const std::vector<double>& here,
              const std::vector<double>& north);
  void Finish();
  // A grid segment: its line lies q from the radar (q > 1 m either way), its nodes at u0
  // and u1 along it from the radar's foot, the first h0 mm high, rising per mm a metre;
  // along a grid column (u northward, q eastward) or a grid row (u eastward, q northward).
  struct Segment {
    double q, u0, u1, h0, per, zr;
    bool column;
  };
  // The part of a segment within each wedge; t0 and t1 the nodes' directions.
  void AddSegment(bool column, double q, double u0, double u1, double t0, double t1, int32_t h0, int32_t h1,
                  double zr);
  void AddPiece(const Segment& segment, double a, double b, double ta, double tb);
  void Keep(int32_t wedge, int32_t r0, int32_t r1, int16_t value);

  int32_t m_nWedges = 0, m_nRings = 0, m_nGroups = 0, m_nSpans = 0;
  double m_Ring = 1;  // ring width, metres
  const std::vector<int32_t>* m_xs = nullptr;  // the nodes' eastings and northings
  const std::vector<int32_t>* m_ys = nullptr;
  double m_e = 0, m_n = 0;
  std::vector<int16_t> m_Max;  // wedge-major, rings outward
  std::vector<int16_t> m_Group;  // the same by groups of rings
  std::vector<int16_t> m_Span;   // and by spans of groups
  std::vector<double> m_Edge;    // each wedge's first direction (cos, sin), and the last's end
  std::vector<double> m_Slant;   // while filling: each edge's sin / cos and cos / sin
};

}  // namespace qvradar
