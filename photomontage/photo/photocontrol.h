#pragma once
// The photomontage's photograph: held here as a plain 24-bit bitmap read from an image
// file, with the tilt correction of the camera applied by rotating it in place. The name
// of the rotated copy a tiled photograph keeps beside it, and whether that copy is still
// newer than the photograph, are decided here too.
#include <memory>
#include <string>

class CDIBImage;

namespace qvph {

// The photo's name up to its last "." (all of it without one), then "_Rotated-" for a
// negative angle or "_Rotated", the thousandths of the angle's size, and ".mapa".
std::string MakeRotatedName(const std::string& photo, double angle);

class PhotoControl {
 public:
  PhotoControl();
  virtual ~PhotoControl();
  PhotoControl(const PhotoControl&) = delete;
  PhotoControl& operator=(const PhotoControl&) = delete;

  // Releases the bitmap and clears the names and the angle.
  virtual void Clear();

  // Opens a plain photo bitmap; an empty name succeeds with no photo. A read failure or a
  // photo of other than 24 bits is shown in a message box and gives false.
  bool ReadPhotoFile(const std::string& path);
  // Rotates the open photo by the angle (degrees); true when the photo is usable.
  bool ApplyRotation(float angle);
  // Sets the rotated archive name from the photo file name and the angle.
  void MakeRotatedName();
  // The rotated archive exists and is newer than the photo it was made from.
  bool IsRotatedArchiveCurrent() const;

  int32_t GetWidth() const;
  int32_t GetHeight() const;
  std::string GetErrorText() const;
  CDIBImage* GetPhoto() const { return m_photo.get(); }

  int32_t m_useTiles = 1;
  int32_t m_stretch = 0;
  int32_t m_minPhotoArchive = 250;
  int32_t m_maxTileSize = 800;
  double m_angle = 0;
  std::string m_photoFile;
  std::string m_archiveSource;
  std::string m_rotatedName;
  // Threads of the rotation (0 all cores, 1 one).
  unsigned m_threads = 0;

 private:
  std::unique_ptr<CDIBImage> m_photo;
};

}  // namespace qvph
