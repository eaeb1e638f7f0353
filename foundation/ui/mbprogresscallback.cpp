#include "foundation/ui/mbprogresscallback.h"

#include "foundation/ui/messagebox.h"

#include <cstdint>

void CMBProgressCallback::Progress(int percent, int, const std::string& text) {
  if (!m_pBox) return;
  int32_t low = m_pBox->m_nRangeStart, high = m_pBox->m_nRangeEnd;
  int64_t pos = low + static_cast<int64_t>(percent) * (high - low) / 100;
  m_pBox->Step(static_cast<int32_t>(pos), text);
}
