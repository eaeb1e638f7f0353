// Terrain archives, opened as the scene opens them: the container's directory and the info
// member, then every member read through the keyed callback, each delivering exactly the
// bytes its directory entry counts. The osgb parsing of the members is the scene-graph
// library's own and is not fuzzed here.
#include <cstdint>
#include <string>

#include "fuzz/scene3d/scene3dfuzz.h"
#include "scene3d/engine/terrain/qvterrainarchive.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  qvfuzz::SetupScene();
  osg::ref_ptr<QVTerrainArchive> archive = new QVTerrainArchive;
  if (!archive->OpenArchiveFile(qvfuzz::WriteInput(data, size, "input.tdba"))) return 0;
  smrt::ref_ptr<QVReadStreambufCallback> callback = new QVReadStreambufCallback;
  const int32_t start = static_cast<int32_t>(archive->GetKeyWord() >> 16);
  if (start != 0) callback->SetKey(BuildTerrainKey().data(), start);
  archive->setReadStreambufCallback(callback.get());
  osgDB::Archive::FileNameList names;
  archive->getFileNames(names);
  for (const std::string& name : names) {
    std::string bytes;
    if (archive->ReadMember(name, bytes)) QV_FUZZ_CHECK(bytes.size() <= size);
  }
  return 0;
}
