#pragma once
// The progress boxes of the grid readers. The user-interface layer installs the maker of
// its busy windows once; without one (tests, batch conversion) nothing is shown. A box
// lives as long as its CGridProgress, so it is closed on every way out of a read.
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
