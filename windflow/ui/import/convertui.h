#pragma once
// The busy window of an import's conversion: its bar and the text of each step; messages
// in message boxes.
#include "foundation/ui/messagebox.h"
#include "platform/ui/frame/pump.h"
#include "windflow/model/qvstreamcalc.h"

#include <string>

class CQVConvertUI : public CQvStreamCalcUI {
 public:
  CQVConvertUI() : m_box(std::string()) {}
  void StartProgress(const std::string&, int64_t range) override {
    m_box.SetRange(static_cast<int32_t>(range));
  }
  void MoveProgress(int64_t position, const std::string& text) override {
    m_box.Step(static_cast<int32_t>(position), text);
    plat::PumpMessages();
  }

 private:
  qvdlg::CMessageBox m_box;
};
