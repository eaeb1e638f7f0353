/*
 * Helpers that let import tests look at results as plain data: messages end up in a vector, grid
 * levels in a float array and text files in a list of lines.
 */
#pragma once
// What the import tests share: an interface that keeps every message, and grid reading.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "terrain/grids/griddata.h"
#include "windflow/model/qvstreamcalc.h"

namespace importtest {

struct RecordingUI : CQvStreamCalcUI {
  std::vector<std::string> messages;
  int64_t range = 0, last = 0;
  void StartProgress(const std::string&, int64_t r) override { range = r; }
  void MoveProgress(int64_t position, const std::string&) override { last = position; }
  void ShowMessage(const std::string& text) override { messages.push_back(text); }
};

// Every value of one level, rows from the south.
inline std::vector<float> ReadLevel(const std::string& path, int32_t level) {
  CGridData g;
  // An expectation, not an assertion, because a function that returns a value cannot use ASSERT;
  // the path identifies the grid.
  EXPECT_TRUE(g.OpenGrid(path, "FTV", CDAFile::modeRead)) << path;
  std::vector<float> values(static_cast<size_t>(g.GetNx()) * g.GetNy());
  g.SetLevel(level);
  // Rows are numbered from 1, so row j + 1 fills the slice starting at j * nx.
  for (int32_t j = 0; j < g.GetNy(); ++j)
    EXPECT_EQ(g.ReadRow(j + 1, values.data() + static_cast<size_t>(j) * g.GetNx()), g.GetNx());
  g.CloseGrid();
  return values;
}

inline std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    // CRLF text gives the same lines as LF text.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

}  // namespace importtest
