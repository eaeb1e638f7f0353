// Tree group files: the entries are resolved and made relative, then the group is saved
// and read back with the same entries.
#include <cstdint>
#include <string>

#include "fuzz/scene3d/scene3dfuzz.h"
#include "scene3d/data/treegroup.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  qvfuzz::SetupScene();
  TreeGroup group;
  const bool read = group.OnOpenDocument(qvfuzz::WriteInput(data, size, "input.tgd"));
  if (group.LoadFailed) return 0;
  (void)read;
  size_t chars = 0;
  for (int i = 0; i <= static_cast<int>(group.Files.size()); ++i)
    chars += group.GetTreeFilePath(i).size() + group.GetRelativeTreeFile(i).size();
  QV_FUZZ_CHECK(group.GetTreeFile(static_cast<int>(group.Files.size())).empty());
  const std::string saved = qvfuzz::Folder() + "/saved.tgd";
  const auto files = group.Files;
  if (group.OnSaveDocument(saved)) {
    TreeGroup back;
    back.OnOpenDocument(saved);
    QV_FUZZ_CHECK(!back.LoadFailed && back.Files == files);
  }
  return chars == static_cast<size_t>(-1);
}
