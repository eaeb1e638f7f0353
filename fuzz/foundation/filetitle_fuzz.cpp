// The titles the file index dialog lists: one input read as a keyed text file of a tag
// and as a binary grid of a type code, as the index reads every file of a folder.
#include <cstdint>
#include <string>

#include "foundation/files/indexfilelist.h"
#include "fuzz/support/fuzzsupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  qvfuzz::Setup();
  const std::string path = qvfuzz::WriteInput(data, size, "input.QVP");
  static const CIndexFileList text("[PROJECT]", CIndexFileList::kindText);
  static const CIndexFileList grid("GTH", CIndexFileList::kindGrid);
  static const CIndexFileList anyGrid("", CIndexFileList::kindGrid | CIndexFileList::kindGridOther);
  std::string title;
  for (const CIndexFileList* list : {&text, &grid, &anyGrid})
    if (list->ReadTitle(path, title)) QV_FUZZ_CHECK(title.size() <= size);
  return 0;
}
