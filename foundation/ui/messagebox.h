#pragma once
// The busy panel of long operations: a one-line message and a progress bar shown inside
// a parent window. With a delay it stays hidden until the work is seen to lag behind the
// time spent (measured against the delay as the expected duration).
#include <cstdint>
#include <memory>
#include <string>

class QWidget;
class QProgressBar;

namespace qvdlg {

class CMessageBox {
public:
  explicit CMessageBox(QWidget* parent);
  // A panel of its own, without a parent or a delay, made and painted at once with the
  // message and the bar hidden until Start or SetRange. Stays usable (showing nothing)
  // when the panel cannot be made.
  explicit CMessageBox(const std::string& message);
  virtual ~CMessageBox();
  CMessageBox(const CMessageBox&) = delete;
  CMessageBox& operator=(const CMessageBox&) = delete;

  // Makes the panel with the message, the bar hidden; shown at once unless a delay is set.
  virtual bool CreateBox(const std::string& text);
  // Opens or reuses the panel and sets the range 0 to n.
  void Start(const std::string& text, int32_t n);
  // Moves the bar (an empty text keeps the message); answers the previous position.
  int Step(int32_t position, const std::string& text = {});
  void SetRange(int32_t n);
  void SetDelay(int32_t seconds) { m_nDelay = seconds; }

  QWidget* GetWindow() const;
  QProgressBar* GetProgress() const { return m_pProgress; }
  std::string GetText() const;
  bool IsShown() const;

  int32_t m_nDelay = 0;
  int32_t m_nRangeStart = 0;
  int32_t m_nRangeEnd = 0;
  int32_t m_nStartTime = 0;

protected:
  // Milliseconds since midnight of the system time (UTC).
  virtual int32_t TimeOfDayMs() const;

private:
  void ShowBox();
  QWidget* m_pParent;
  struct Impl;
  std::unique_ptr<Impl> d_;
  QProgressBar* m_pProgress = nullptr;
};

}  // namespace qvdlg
