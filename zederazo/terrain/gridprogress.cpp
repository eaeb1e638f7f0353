/*
 * Passes a read's position and text to a busy window made by the installed maker; without a
 * window, Step and SetText do nothing.
 */
#include "zederazo/terrain/gridprogress.h"

#include "mapview/progress/progresscallback.h"

#include <algorithm>

namespace {

// The static local exists from the first call, so a maker can be installed during start-up.
CGridProgress::ProgressBoxMaker& BoxMaker() {
  static CGridProgress::ProgressBoxMaker maker;
  return maker;
}

}  // namespace

void CGridProgress::SetProgressBoxMaker(ProgressBoxMaker maker) { BoxMaker() = std::move(maker); }

CGridProgress::CGridProgress(const std::string& text, int64_t range, bool show) : m_nRange(range) {
  if (show && BoxMaker()) m_pBox = BoxMaker()(nullptr, text);
  if (m_pBox) m_pBox->Progress(0, 0, text);
}

CGridProgress::~CGridProgress() = default;

void CGridProgress::Step(int64_t position, const std::string& text) {
  if (!m_pBox) return;
  // A range of 0 keeps the last percentage and avoids dividing by zero; position 50 of 200 gives
  // 25.
  if (m_nRange > 0)
    m_nPercent = static_cast<int>(std::clamp<int64_t>(position * 100 / m_nRange, 0, 100));
  m_pBox->Progress(m_nPercent, 0, text);
}

void CGridProgress::SetText(const std::string& text) {
  if (m_pBox) m_pBox->Progress(m_nPercent, 0, text);
}
