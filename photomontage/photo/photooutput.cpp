#include "photomontage/photo/photooutput.h"

#include "foundation/files/textutil.h"
#include "foundation/images/geoimage.h"
#include "platform/paths.h"

#include <initializer_list>

namespace qvph {

namespace {

std::string FolderOf(const std::string& path) {
  const size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
  const size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The world file a conversion writes: the name's last three characters become "wld".
std::string WorldOf(const std::string& path) {
  return path.size() > 3 ? path.substr(0, path.size() - 3) + "wld" : path + ".wld";
}

// The name less its extension (a folder's dot is none).
std::string BaseOf(const std::string& path) {
  const size_t dot = path.find_last_of('.');
  const size_t slash = path.find_last_of("/\\");
  return dot == std::string::npos || (slash != std::string::npos && dot < slash) ? path
                                                                                 : path.substr(0, dot);
}

bool WriteOutput(const std::string& output, int32_t width, int32_t height,
                 const std::function<bool(qvma::GeoImage& image, std::string& error)>& fill,
                 std::string& error, bool world) {
  const std::string folder = FolderOf(output);
  char letters[7];
  MakeRandomLetters(letters);
  const std::string temporary = folder + "/" + letters + "24.bmp";
  const std::string copy = folder + "/" + letters + "-" + NameOf(output);
  auto cleanUp = [&] {
    for (const std::string& f : {temporary, temporary + ".aux.xml", WorldOf(temporary), copy,
                                 copy + ".aux.xml", WorldOf(copy), BaseOf(copy) + ".tfw"})
      if (plat::PathExists(f)) plat::RemoveFile(f);
  };
  qvma::GeoImage image;
  if (!image.Create(temporary, width, height, 24, world)) {
    error = image.GetErrorText();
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
  bool ok = copier.CreateCopy(temporary, copy);
  if (ok && !plat::RenameReplace(plat::ResolvePath(copy), plat::ResolvePath(output))) {
    copier.m_error.SetError(15427, output.c_str(), "WritePhotoFile()");
    ok = false;
  }
  // The copy's world file (".wld", or ".tfw" beside a TIFF) goes with the picture.
  if (ok && world)
    for (const char* ext : {".wld", ".tfw"})
      if (plat::PathExists(BaseOf(copy) + ext))
        plat::RenameReplace(plat::ResolvePath(BaseOf(copy) + ext), plat::ResolvePath(BaseOf(output) + ext));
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
