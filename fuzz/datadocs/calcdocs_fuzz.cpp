// The calculation documents of a project (noise, energy yield and wind flow), each opened
// under a project and saved again: one input is tried as each of the three. The yield and
// flow runs carry the graph titles of their charts, as the programs give them.
#include <cstdint>
#include <string>

#include "datadocs/settings/graphtitles.h"
#include "datadocs/settings/qvflowdata.h"
#include "datadocs/settings/qvnoisedata.h"
#include "datadocs/settings/qvyielddata.h"
#include "fuzz/datadocs/docfuzz.h"

namespace {

template <class Doc>
void OpenAndSave(const std::string& path, const char* saved) {
  Doc doc(&qvfuzz::OwnerProject());
  QVGraphTitles titles;
  if constexpr (requires { doc.m_pGraphTitles; }) doc.m_pGraphTitles = &titles;
  if (doc.OnOpenDocument(path)) doc.OnSaveDocument(qvfuzz::Folder() + "/" + saved, true);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  qvfuzz::SetupDocuments();
  OpenAndSave<CQVNoiseData>(qvfuzz::WriteInput(data, size, "input.QVN"), "saved.QVN");
  OpenAndSave<CQVYieldData>(qvfuzz::WriteInput(data, size, "input.QVY"), "saved.QVY");
  OpenAndSave<CQVFlowData>(qvfuzz::WriteInput(data, size, "input.QVF"), "saved.QVF");
  return 0;
}
