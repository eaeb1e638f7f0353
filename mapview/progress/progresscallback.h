#pragma once
// Progress reports of long operations that run on the user-interface thread.
#include <string>

// The interface a long operation reports through. Progress does nothing here; a
// window-driving callback shows it. The cancel flag, once set, stays set.
class CProgressCallback {
 public:
  CProgressCallback() = default;
  virtual ~CProgressCallback() = default;

  virtual void Cancel() { m_bCancel = true; }
  virtual bool IsCancelled() const { return m_bCancel; }
  // percent 0..100; reserved is passed as 0 by every caller and not used.
  virtual void Progress(int percent, int reserved, const std::string& text) {}

 private:
  bool m_bCancel = false;
};
