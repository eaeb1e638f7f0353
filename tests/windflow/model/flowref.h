#pragma once
// The scipy reference script beside the flow model's tests (flowref.py).
#include "tests/support/pyreference.h"
#include "tests/support/testpaths.h"

#include <string>
#include <vector>

namespace flowtest {

// The numbers the script wrote, or empty (with the failure added to the test) when it
// could not run.
inline std::vector<double> RunReference(const std::string& mode, const std::vector<double>& input,
                                        const std::string& folder) {
  return qvtest::RunPythonReference(QV_FLOWREF_SCRIPT, mode, input, folder);
}

}  // namespace flowtest
