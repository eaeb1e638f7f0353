// Wind analysis run files, opened under a project and written back as the designer does
// when it moves a project's files: a file that reads writes whole blocks, and what is
// written reads again with the same definitions.
#include "fuzz/datadocs/docfuzz.h"

#include "designer/rundata/qvmastfile.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  qvfuzz::SetupDocuments();
  CQVProject& owner = qvfuzz::OwnerProject();
  CQvMastFile m(&owner);
  if (!m.OnOpenDocument(qvfuzz::WriteInput(data, size, "input.QVW"))) return 0;
  QV_FUZZ_CHECK(m.IsComplete());
  m.SiteFileName = ".\\WindData\\" + m.SiteFileName;
  const std::string saved = qvfuzz::Folder() + "/saved.QVW";
  if (!m.OnSaveDocument(saved, true)) return 0;
  CQvMastFile back(&owner);
  QV_FUZZ_CHECK(back.OnOpenDocument(saved));
  QV_FUZZ_CHECK(back.m_siteDefinition.size() == m.m_siteDefinition.size() &&
                back.m_metDefinition.size() == m.m_metDefinition.size() &&
                back.m_histDefinition.size() == m.m_histDefinition.size());
  return 0;
}
