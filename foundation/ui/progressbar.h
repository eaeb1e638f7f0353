#pragma once
// The main frame's status bar with a progress control beside the message of its first
// pane, for operations such as loading a grid.
#include <QStatusBar>

#include <string>

class QProgressBar;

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

private:
  QProgressBar* m_pProgress = nullptr;
};
