#pragma once
// The 3D program's files are read as the program reads them: names inside them relative to
// the project folder, tree images and groups in the TreeData folder, terrain names relative
// to the Data folder; here all three are the fuzzing's own folder.
#include "foundation/globalvars.h"
#include "fuzz/support/fuzzsupport.h"

namespace qvfuzz {

// The folders, and the tree image the sample's trees name.
inline void SetupScene() {
  Setup();
  for (const char* key : {"Project", "TreeData", "Data"}) GetGlobalVars().SetFolder(key, Folder());
  static const bool image = !WriteInput(std::string_view("png"), "Oak.png").empty();
  (void)image;
}

}  // namespace qvfuzz
