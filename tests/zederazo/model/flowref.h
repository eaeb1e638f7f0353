#pragma once
// Runs the scipy reference script (flowref.py) with the system python3: the mode, an input
// file of whitespace-separated numbers and an output file of the same kind.
#include "platform/process.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iomanip>
#include <string>
#include <vector>

namespace flowtest {

// The numbers the script wrote, or empty (with the failure added to the test) when it
// could not run.

inline std::vector<double> RunReference(const std::string& mode, const std::vector<double>& input,
                                 const std::string& folder) {
  const std::string in = folder + "/ref_in.txt", out = folder + "/ref_out.txt";
  {
    std::ofstream f(in);
    f << std::setprecision(17);
    for (double v : input) f << v << '\n';
  }
  std::remove(out.c_str());
  plat::Process p;
  if (!p.Start({"/usr/bin/python3", QV_FLOWREF_SCRIPT, mode, in, out})) {
    ADD_FAILURE() << "python3 did not start";
    return {};
  }
  p.Wait(-1);
  if (p.ExitCode() != 0) {
    ADD_FAILURE() << "reference script failed in mode " << mode;
    return {};
  }
  std::vector<double> values;
  std::ifstream f(out);
  double v;
  while (f >> v) values.push_back(v);
  return values;
}

}  // namespace flowtest
