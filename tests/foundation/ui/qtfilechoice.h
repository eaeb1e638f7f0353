#pragma once
// The Qt file dialogs for one test, the scripted ones again afterwards.
#include "platform/filechoice.h"
#include "platform/ui/dialogs/qtservices.h"

#include <memory>

namespace qvtest {

class ScopedQtFileChoice {
 public:
  ScopedQtFileChoice()
      : previous_(plat::SetFileChoiceService(std::make_unique<plat::QtFileChoiceService>())) {}
  ~ScopedQtFileChoice() { plat::SetFileChoiceService(std::move(previous_)); }
  ScopedQtFileChoice(const ScopedQtFileChoice&) = delete;
  ScopedQtFileChoice& operator=(const ScopedQtFileChoice&) = delete;

 private:
  std::unique_ptr<plat::FileChoiceService> previous_;
};

}  // namespace qvtest
