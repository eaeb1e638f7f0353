/*
 * Turns rows of real values into a half-complex spectrum and back, in place, from one-dimensional
 * transforms over rows and columns. A line is first put in bit-reversed order by FftBitReverse and
 * then combined by FftButterflies, which relies on that order. Rows pass through a complex
 * transform of half their length, and FftRealFixup converts between that packed form and the
 * real-data coefficients. RealFFT2D runs rows before columns going forward and columns before rows
 * going back, and rows and column blocks are shared out through qvma::ParallelFor.
 */
#include "windflow/model/realfft2d.h"

#include "foundation/threading/parallelfor.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

namespace {

// The constants are formed in single precision, as the transform's twiddles are.
const float kPi = 4.0f * std::atan(1.0f);

// Holds w = exp(i k theta), starting at k = 0; Advance multiplies it by exp(i theta), so a loop
// needs two sines in all instead of one pair per step.
struct Twiddle {
  float wr = 1.0f, wi = 0.0f;
  float pr, pi;  // -2 sin^2(theta/2), sin(theta)
  explicit Twiddle(float theta) {
    const float h = std::sin(0.5f * theta);
    // This is cos(theta) - 1 written without a subtraction, which for a small theta would lose
    // most of its single-precision digits.
    pr = -2.0f * h * h;
    pi = std::sin(theta);
  }
  void Advance() {
    // The old real part is kept because the line for wi still needs it after wr has changed.
    const float t = wr;
    wr = wr + wr * pr - wi * pi;
    wi = wi + wi * pr + t * pi;
  }
};

}  // namespace

// A power of two has one bit set, so n & (n - 1) clears it to 0; 12 gives 12 & 11 = 8 and fails.
// The n > 0 test matters when minimum is 0 or less, since 0 would pass the bit test.
bool IsPowerOfTwo(int n, int minimum) { return n >= minimum && n > 0 && (n & (n - 1)) == 0; }

// j runs through the bit-reversed values of i: for n = 8 it is 0, 4, 2, 6, 1, 5, 3, and the swaps
// are 1 with 4 and 3 with 6. The last index is all ones and maps to itself, so the loop stops
// before it.
void FftBitReverse(float* line, int n) {
  int j = 0;
  for (int i = 0; i < n - 1; ++i) {
    // Swapping only when i < j exchanges a pair once; without the test the second visit would undo
    // it.
    if (i < j) {
      std::swap(line[2 * i], line[2 * j]);
      std::swap(line[2 * i + 1], line[2 * j + 1]);
    }
    // Adds one to j with the carry running from the top bit downwards.
    int bit = n >> 1;
    while (bit >= 1 && (j & bit)) {
      j ^= bit;
      bit >>= 1;
    }
    j |= bit;
  }
}

void FftButterflies(float* line, int n, int sign) {
  int span = 1;
  int log2n = 0;
  while ((1 << log2n) < n) ++log2n;
  // Radix-4 passes multiply the span by 4, so an odd power needs one factor of 2 first: n = 8 goes
  // from span 1 to 2 here, then one radix-4 pass reaches 8.
  if (log2n % 2 == 1) {
    for (int i = 0; i < n; i += 2) {
      float* a = line + 2 * i;
      float* b = a + 2;
      const float br = b[0], bi = b[1];
      b[0] = a[0] - br;
      b[1] = a[1] - bi;
      a[0] += br;
      a[1] += bi;
    }
    span = 2;
  }
  const float s = sign < 0 ? -1.0f : 1.0f;
  for (; span < n; span *= 4) {
    const int block = 4 * span;
    Twiddle w(s * 2.0f * kPi / static_cast<float>(block));
    for (int k = 0; k < span; ++k) {
      const float w1r = w.wr, w1i = w.wi;
      const float w2r = w1r * w1r - w1i * w1i, w2i = 2.0f * w1r * w1i;
      const float w3r = w2r * w1r - w2i * w1i, w3i = w2r * w1i + w2i * w1r;
      const bool unit = k == 0;
      // The inner loop visits the blocks that share one twiddle, so the recurrence advances span
      // times per pass.
      for (int j = k; j < n; j += block) {
        float* p0 = line + 2 * j;
        float* p1 = line + 2 * (j + span);
        float* p2 = line + 2 * (j + 2 * span);
        float* p3 = line + 2 * (j + 3 * span);
        float a0r = p0[0], a0i = p0[1];
        float a1r = p1[0], a1i = p1[1], a2r = p2[0], a2i = p2[1], a3r = p3[0], a3i = p3[1];
        // For k = 0 the twiddles are exactly 1 and the products are skipped.
        if (!unit) {
          float t = a1r;
          // Bit reversal puts the samples with index 2 mod 4 in the second quarter and those with
          // 1 mod 4 in the third, so p1 takes w squared and p2 takes w.
          a1r = t * w2r - a1i * w2i;
          a1i = t * w2i + a1i * w2r;
          t = a2r;
          a2r = t * w1r - a2i * w1i;
          a2i = t * w1i + a2i * w1r;
          t = a3r;
          a3r = t * w3r - a3i * w3i;
          a3i = t * w3i + a3i * w3r;
        }
        const float sr = a0r + a1r, si = a0i + a1i;  // a0 + a1
        const float dr = a0r - a1r, di = a0i - a1i;  // a0 - a1
        const float tr = a2r + a3r, ti = a2i + a3i;  // a2 + a3
        const float ur = a2r - a3r, ui = a2i - a3i;  // a2 - a3
        // sign i (a2 - a3) = (-sign ui, sign ur)
        const float ir = -s * ui, ii = s * ur;
        p0[0] = sr + tr;
        p0[1] = si + ti;
        p1[0] = dr + ir;
        p1[1] = di + ii;
        p2[0] = sr - tr;
        p2[1] = si - ti;
        p3[0] = dr - ir;
        p3[1] = di - ii;
      }
      w.Advance();
    }
  }
}

void FftRealFixup(float* row, int n1, int sign, bool forward) {
  const int half = n1 / 2;  // complex values of the packed row
  const float s = sign < 0 ? -1.0f : 1.0f;
  Twiddle w(s * 2.0f * kPi / static_cast<float>(n1));
  if (forward) {
    const float z0r = row[0], z0i = row[1];
    // Works on m and half - m together, since both are needed for either result. At m = half / 2
    // the two pointers meet; the inputs are read into locals first and both writes give the same
    // value.
    for (int m = 1; m <= half / 2; ++m) {
      w.Advance();
      float* a = row + 2 * m;
      float* b = row + 2 * (half - m);
      // E = (Z_m + conj Z_{M-m}) / 2, O = (Z_m - conj Z_{M-m}) / (2i)
      const float er = 0.5f * (a[0] + b[0]), ei = 0.5f * (a[1] - b[1]);
      const float or_ = 0.5f * (a[1] + b[1]), oi = -0.5f * (a[0] - b[0]);
      const float tr = w.wr * or_ - w.wi * oi, ti = w.wr * oi + w.wi * or_;
      a[0] = er + tr;
      a[1] = ei + ti;
      // F_{M-m} = conj(E - w O)
      b[0] = er - tr;
      b[1] = -(ei - ti);
    }
    // Coefficients 0 and half are purely real and were packed together in the first complex value.
    row[0] = z0r + z0i;
    row[1] = 0.0f;
    row[2 * half] = z0r - z0i;
    row[2 * half + 1] = 0.0f;
  } else {
    const float f0 = row[0], fn = row[2 * half];
    for (int m = 1; m <= half / 2; ++m) {
      w.Advance();
      float* a = row + 2 * m;
      float* b = row + 2 * (half - m);
      // E' = F_m + conj F_{M-m}, O' = (F_m - conj F_{M-m}) w, Z_m = E' + i O'
      const float er = a[0] + b[0], ei = a[1] - b[1];
      const float dr = a[0] - b[0], di = a[1] + b[1];
      const float or_ = dr * w.wr - di * w.wi, oi = dr * w.wi + di * w.wr;
      a[0] = er - oi;
      a[1] = ei + or_;
      // Z_{M-m} = conj E' + i conj O'
      b[0] = er + oi;
      b[1] = -ei + or_;
    }
    // Only the real parts of the two end coefficients are used. Running the column pass first
    // makes these real for the spectrum of real data.
    row[0] = f0 + fn;
    row[1] = f0 - fn;
  }
}

bool RealFFT2D(float* data, int n1, int n2, int sign, int form, unsigned threads) {
  if (!data || !IsPowerOfTwo(n1, 4) || !IsPowerOfTwo(n2, 2)) return false;
  const int half = n1 / 2;
  const size_t stride = static_cast<size_t>(n1) + 2;
  const int columns = half + 1;
  // Small transforms stay on one thread: starting workers would cost more than the work.
  const unsigned use = static_cast<size_t>(n1) * n2 < (size_t{1} << 16) ? 1u : threads;
  constexpr int kRowsPerTask = 4, kColumnsPerTask = 8;
  auto rowPass = [&](bool forward) {
    qvma::ParallelFor(
        static_cast<size_t>((n2 + kRowsPerTask - 1) / kRowsPerTask),
        [&](size_t task) {
          const int first = static_cast<int>(task) * kRowsPerTask;
          for (int r = first; r < std::min(n2, first + kRowsPerTask); ++r) {
            float* row = data + static_cast<size_t>(r) * stride;
            if (!forward) FftRealFixup(row, n1, sign, false);
            FftBitReverse(row, half);
            FftButterflies(row, half, sign);
            if (forward) FftRealFixup(row, n1, sign, true);
          }
        },
        use);
  };
  // Columns go in blocks, so that each row is read a cache line at a time.
  auto columnPass = [&] {
    qvma::ParallelFor(
        static_cast<size_t>((columns + kColumnsPerTask - 1) / kColumnsPerTask),
        [&](size_t task) {
          const int c0 = static_cast<int>(task) * kColumnsPerTask;
          // The last block may be narrower: n1 = 16 has 9 columns, in blocks of 8 and 1.
          const int count = std::min(columns - c0, kColumnsPerTask);
          // The buffer stays with its thread between tasks; a narrow block uses only its first
          // count lines.
          thread_local std::vector<float> lines;
          const size_t length = 2 * static_cast<size_t>(n2);
          lines.resize(length * kColumnsPerTask);
          for (int r = 0; r < n2; ++r) {
            const float* src = data + static_cast<size_t>(r) * stride + 2 * static_cast<size_t>(c0);
            for (int k = 0; k < count; ++k) {
              lines[k * length + 2 * r] = src[2 * k];
              lines[k * length + 2 * r + 1] = src[2 * k + 1];
            }
          }
          for (int k = 0; k < count; ++k) {
            FftBitReverse(lines.data() + k * length, n2);
            FftButterflies(lines.data() + k * length, n2, sign);
          }
          for (int r = 0; r < n2; ++r) {
            float* dst = data + static_cast<size_t>(r) * stride + 2 * static_cast<size_t>(c0);
            for (int k = 0; k < count; ++k) {
              dst[2 * k] = lines[k * length + 2 * r];
              dst[2 * k + 1] = lines[k * length + 2 * r + 1];
            }
          }
        },
        use);
  };
  if (form == 0) {
    // The rows move to their half-complex stride first, last row first, so that each row
    // then owns its own slot and the rows can be shared out.
    for (int r = n2 - 1; r > 0; --r)
      std::memmove(data + r * stride, data + static_cast<size_t>(r) * n1, sizeof(float) * n1);
    rowPass(true);
    columnPass();
  } else {
    columnPass();
    rowPass(false);
    // Packing runs first row first, as the targets lie below the sources and must not overwrite a
    // row still to be moved.
    for (int r = 1; r < n2; ++r)
      std::memmove(data + static_cast<size_t>(r) * n1, data + r * stride, sizeof(float) * n1);
  }
  return true;
}
