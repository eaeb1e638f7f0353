#include "photomontage/photo/photooutput.h"

#include "foundation/images/geoimage.h"
#include "platform/paths.h"
#include "platform/savetemps.h"

#include <initializer_list>

namespace qvph {

namespace {

// The world file a conversion writes: the name's last three characters become "wld".
std::string WorldOf(const std::string& path) {
  return path.size() > 3 ? path.substr(0, path.size() - 3) + "wld" : path + ".wld";
}

bool WriteOutput(const std::string& output, int32_t width, int32_t height,
                 const std::function<bool(qvma::GeoImage& image, std::string& error)>& fill,
                 std::string& error, bool world) {
  // The picture is made in the output's folder, or in the temporary folder where that
  // takes no new files, under a hidden name of this process's own (what a killed export
  // left goes first); the copy in the output's format replaces the output only once
  // complete (GeoImage::CreateCopy).
  plat::RemoveStaleSaves(plat::ResolvePath(output));
  const std::string name = plat::FileNamePart(output);
  std::string temporary, first;
  qvma::GeoImage image;
  bool created = false;
  for (const std::string& beside : {output, plat::JoinPath(plat::TempFolder(), "qvsave." + name)}) {
    temporary = plat::SaveTemporaryName(beside, ".24.bmp");
    created = image.Create(temporary, width, height, 24, world);
    if (created) break;
    // The output's own folder is the one the user is told of.
    if (first.empty()) first = image.GetErrorText();
  }
  auto cleanUp = [&] {
    for (const std::string& f : {temporary, temporary + ".aux.xml", WorldOf(temporary)})
      if (plat::PathExists(f)) plat::RemoveFile(f);
  };
  if (!created) {
    error = first;
    cleanUp();
    return false;
  }
  if (world) image.SetWorld(width, height, 0, 0, width, height);
  const bool done = fill(image, error);
  if (!done && error.empty()) error = image.GetErrorText();
  image.Close();
  if (!done) {
    cleanUp();
    return false;
  }
  qvma::GeoImage copier;
  // Only an export with its world file gets one.
  const bool ok = copier.CreateCopy(temporary, output, world);
  if (!ok) error = copier.GetErrorText();
  cleanUp();
  return ok;
}

}  // namespace

bool WritePhotoFile(const std::string& output, int32_t width, int32_t height,
                    const std::function<bool(qvma::GeoImage& image, std::string& error)>& fill,
                    std::string& error) {
  return WriteOutput(output, width, height, fill, error, false);
}

bool WritePhotoFileWithWorld(
    const std::string& output, int32_t width, int32_t height,
    const std::function<bool(qvma::GeoImage& image, std::string& error)>& fill,
    std::string& error) {
  return WriteOutput(output, width, height, fill, error, true);
}

}  // namespace qvph
