// Display profile files as the profile dialogs and a run's own settings read them: the
// file is read, each profile looked up by name, and the whole set written and read back.
#include <cstdint>
#include <string>

#include "fuzz/support/fuzzsupport.h"
#include "photomontage/data/qvmontageprofile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  qvfuzz::Setup();
  CQvMontageProfileData profiles;
  if (!profiles.OnOpenDocument(qvfuzz::WriteInput(data, size, "input.prf"))) {
    QV_FUZZ_CHECK(profiles.GetCount() == 0);
    return 0;
  }
  for (int32_t i = 0; i < profiles.GetCount(); ++i) {
    const CQvMontageProfile* p = profiles.GetProfileAt(i);
    QV_FUZZ_CHECK(profiles.FindProfile(p->Description) != nullptr);
    QV_FUZZ_CHECK(p->Settings.IdentFont.lfFaceName.size() <= 31);
  }
  const std::string saved = qvfuzz::Folder() + "/saved.prf";
  if (!profiles.OnSaveDocument(saved)) return 0;
  CQvMontageProfileData back;
  QV_FUZZ_CHECK(back.OnOpenDocument(saved));
  QV_FUZZ_CHECK(back.GetCount() <= profiles.GetCount());
  return 0;
}
