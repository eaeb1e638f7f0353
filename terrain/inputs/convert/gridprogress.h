#pragma once
// The progress boxes of the grid readers. The user-interface layer installs the maker of
// its busy windows once; without one (tests, batch conversion) nothing is shown. A box
// lives as long as its CGridProgress, so it is closed on every way out of a read.
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class CProgressCallback;

class CGridProgress {
 public:
  // Makes a busy window over a parent window (null here: the readers have none) showing
  // the text; null for none.
  using ProgressBoxMaker =
      std::function<std::unique_ptr<CProgressCallback>(void* parent, const std::string& text)>;
  static void SetProgressBoxMaker(ProgressBoxMaker maker);

  // Opens a box with the text and a bar over 0 .. range; none when show is false or no
  // maker is installed.
  CGridProgress(const std::string& text, int64_t range, bool show = true);
  ~CGridProgress();
  CGridProgress(const CGridProgress&) = delete;
  CGridProgress& operator=(const CGridProgress&) = delete;

  // Moves the bar to the position (0 .. range) and shows the text.
  void Step(int64_t position, const std::string& text);
  // Shows the text, the bar left where it is.
  void SetText(const std::string& text);

 private:
  std::unique_ptr<CProgressCallback> m_pBox;
  int64_t m_nRange = 0;
  int m_nPercent = 0;
};

namespace qvgrid {
// Runs work on a runner thread and calls tick on this thread about every interval while it
// runs, and once after it; returns when work has ended, rethrowing what it threw.
void RunBesideTicks(const std::function<void()>& work, const std::function<void()>& tick,
                    std::chrono::milliseconds interval);
// Runs fillRow(r) for every row 0 .. rows - 1 on at most threads cores (0 all, 1 the
// calling thread's one-core order) on a runner thread, while this thread moves a box
// "Processing row %ld of %ld" under the title. Each call must touch only its own row.
// False when a row ran out of memory (the other rows are finished first).
bool RunRowsWithProgress(const std::string& title, int32_t rows, unsigned threads,
                         const std::function<void(int32_t)>& fillRow);
}  // namespace qvgrid

