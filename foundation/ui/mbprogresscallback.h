#pragma once
// Progress of a long operation shown in a busy panel: percentages become positions in
// the panel's range.
#include "mapview/progress/progresscallback.h"

#include <memory>
#include <string>

class QWidget;

namespace qvdlg {
class CMessageBox;
}

class CMBProgressCallback : public CProgressCallback {
public:
  explicit CMBProgressCallback(qvdlg::CMessageBox* box) : m_pBox(box) {}
  // Position low + percent x (high - low) / 100, truncated; an empty text keeps the message.
  void Progress(int percent, int reserved, const std::string& text) override;

private:
  qvdlg::CMessageBox* m_pBox;  // not owned
};

// A busy window over the parent showing the text, with a bar that the callback's
// percentages move: what the calculations' progress-box makers give.
std::unique_ptr<CProgressCallback> MakeBusyWindow(QWidget* parent, const std::string& text);
