#pragma once
// The main frame's status bar with a progress control beside the message of its first
// pane, for operations such as loading a grid.
#include <QStatusBar>

#include <string>

class QLabel;
class QProgressBar;
namespace plat {
class FrameWindow;
}

class CProgressBar : public QStatusBar {
public:
  explicit CProgressBar(QWidget* parent = nullptr);
  ~CProgressBar() override;
  // Shows the text and the control (range 0 to n) a quarter of the bar wide, starting 10
  // pixels after the text. The control is made on the first call and kept.
  bool Start(const std::string& text, int n, int style = 0);
  // Hides the control and clears the message; the control stays for the next Start.
  void End();
  QProgressBar* GetProgressCtrl() const { return m_pProgress; }
  // The first pane, where Start writes its text; without one the text is the bar's own
  // message.
  void SetMessagePane(QLabel* pane);
  QLabel* GetMessagePane() const { return m_pMessagePane; }

  // Makes a new bar the frame's status bar: the frame's message pane becomes its first
  // pane, and the frame's progress calls are the bar's. Returns the bar (the window owns it).
  static CProgressBar* Install(plat::FrameWindow& frame);

private:
  void HoldControlPaint();
  QProgressBar* m_pProgress = nullptr;
  bool m_bReleasePending = false;
  QLabel* m_pMessagePane = nullptr;
};
