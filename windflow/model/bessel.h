#pragma once
// K0 and K1 of complex argument on the ray arg z = pi/4, where every argument of the flow
// model lies: tables along the ray (0.01 to 1, 1 to 8, 8 to 40 in modulus) divided by
// closed scale functions, interpolated linearly in |z|; closed small-argument forms below
// the tables and the leading asymptotic form above them. BESINU and BESKNU (orders 0 and
// 1, any complex argument) fill the tables.
#include <complex>
#include <cstdint>
#include <string>
#include <vector>

class Bessel {
 public:
  using Complex = std::complex<float>;
  static constexpr int kPoints = 414;

  Bessel();

  // Clamps the accuracy exponent (<= 0 becomes 3, above 13 becomes 14) and writes it back,
  // then builds the tables. Called at the start of every direction.
  void SetUp(int& if0);
  // mode 0: K0 (in both results); 1: K1 (in both); 2: K0 and K1. Only |z| enters the
  // table look-up; the scale functions use z itself. Reads the tables only, so several
  // threads may evaluate at once with their own result records.
  struct Result {
    Complex I0{1.0f, 0.0f}, I1{1.0f, 0.0f}, K0{1.0f, 0.0f}, K1{1.0f, 0.0f};
  };
  Result Evaluate(int mode, Complex z) const;
  // The same, keeping the results in the object's last-evaluation record.
  void EvaluateInto(int mode, Complex z);

  // I_n and K_n (n 0 or 1) by series or asymptotic expansion, in double precision. A
  // series that has not converged after KMAX terms records -1, "No Convergence".
  std::complex<double> BESINU(int n, std::complex<double> z);
  std::complex<double> BESKNU(int n, std::complex<double> z);

  void SetError(int32_t number, const std::string& message, const std::string& routine);

  // The modulus of table point m (1-based).
  static double PointModulus(int m);

  int KMAX = 30;
  float EMAX = 1e-5f;
  Complex I0{1.0f, 0.0f}, I1{1.0f, 0.0f}, K0{1.0f, 0.0f}, K1{1.0f, 0.0f};
  int32_t m_nError = 0;
  std::string m_strMessage, m_strRoutine;

 private:
  static std::complex<double> OnRay(double x);
  // Scale functions.
  static std::complex<double> S0(std::complex<double> z, std::complex<double> i0);
  static std::complex<double> S1(std::complex<double> z, std::complex<double> i0,
                                 std::complex<double> i1);
  static std::complex<double> A0(std::complex<double> z);
  static std::complex<double> A1(std::complex<double> z);
  static void Asymptotic(int n, std::complex<double> z, std::complex<double>& alternating,
                         std::complex<double>& plain);

  std::vector<double> m_psi;       // psi(k), k = 1 .. KMAX + 2 (index k)
  std::vector<double> m_invFact;   // 1/k!, k = 0 .. KMAX + 2
  // Table values and slopes per point (index m - 1): table A in range 1 only.
  std::vector<Complex> m_a0, m_a1, m_b0, m_b1;
  std::vector<Complex> m_sa0, m_sa1, m_sb0, m_sb1;
};
