#pragma once
// Runs a reference script with the system python3 (numpy and scipy from the Debian
// packages): the script, a mode, an input file of whitespace-separated numbers and an
// output file of the same kind.
#include "platform/process.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iomanip>
#include <string>
#include <vector>

namespace qvtest {

// The numbers the script wrote, or empty (with the failure added to the test) when it
// could not run.
inline std::vector<double> RunPythonReference(const std::string& script, const std::string& mode,
                                              const std::vector<double>& input,
                                              const std::string& folder) {
  const std::string in = folder + "/ref_in.txt", out = folder + "/ref_out.txt";
  {
    std::ofstream f(in);
    f << std::setprecision(17);
    for (double v : input) f << v << '\n';
  }
  std::remove(out.c_str());
  plat::Process p;
  if (!p.Start({"/usr/bin/python3", script, mode, in, out})) {
    ADD_FAILURE() << "python3 did not start";
    return {};
  }
  p.Wait(-1);
  if (p.ExitCode() != 0) {
    ADD_FAILURE() << "reference script " << script << " failed in mode " << mode;
    return {};
  }
  std::vector<double> values;
  std::ifstream f(out);
  double v;
  while (f >> v) values.push_back(v);
  return values;
}

}  // namespace qvtest
