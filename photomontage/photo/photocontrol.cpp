#include "photomontage/photo/photocontrol.h"

#include "foundation/images/dibimage.h"
#include "platform/messagebox.h"

#include <cmath>
#include <filesystem>

namespace qvph {

namespace {

int64_t ModifiedTime(const std::string& path) {
  std::error_code ec;
  const auto t = std::filesystem::last_write_time(path, ec);
  return ec ? 0 : static_cast<int64_t>(t.time_since_epoch().count());
}

}  // namespace

std::string MakeRotatedName(const std::string& photo, double angle) {
  // A dot in a folder name is no extension: the copy stays beside the photo.
  const size_t dot = photo.find_last_of('.');
  const size_t slash = photo.find_last_of("/\\");
  const bool extension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
  std::string name = extension ? photo.substr(0, dot) : photo;
  name += angle < 0 ? "_Rotated-" : "_Rotated";
  name += std::to_string(static_cast<int64_t>(std::fabs(angle) * 1000 + 0.5));
  return name + ".mapa";
}

PhotoControl::PhotoControl() = default;
PhotoControl::~PhotoControl() = default;

void PhotoControl::Clear() {
  m_photo.reset();
  m_photoFile.clear();
  m_archiveSource.clear();
  m_rotatedName.clear();
  m_angle = 0;
}

bool PhotoControl::ReadPhotoFile(const std::string& path) {
  m_photo.reset();
  if (path.empty()) return true;
  auto photo = std::make_unique<CDIBImage>();
  if (!photo->OpenDIB(path)) {
    plat::MessageBox("Unable to read Photo file.\n\n" + path + "\n\n" + photo->GetErrorMessage());
    return false;
  }
  if (photo->GetBPP() != 24) {
    plat::MessageBox("Photo has to be 24-bit colour");
    return false;
  }
  m_photo = std::move(photo);
  m_photoFile = path;
  return true;
}

bool PhotoControl::ApplyRotation(float angle) {
  m_angle = 0;
  m_rotatedName.clear();
  if (std::fabs(angle) < 0.001f) return true;
  m_angle = angle;
  if (m_photo) m_photo->RotateInto(*m_photo, angle, m_threads);
  return m_photo != nullptr;
}

void PhotoControl::MakeRotatedName() { m_rotatedName = qvph::MakeRotatedName(m_photoFile, m_angle); }

bool PhotoControl::IsRotatedArchiveCurrent() const {
  const int64_t rotated = ModifiedTime(m_rotatedName);
  return rotated != 0 && rotated > ModifiedTime(m_archiveSource.empty() ? m_photoFile
                                                                         : m_archiveSource);
}

int32_t PhotoControl::GetWidth() const { return m_photo ? m_photo->GetWidth() : 0; }
int32_t PhotoControl::GetHeight() const { return m_photo ? m_photo->GetHeight() : 0; }

std::string PhotoControl::GetErrorText() const {
  return m_photo && m_photo->m_nError != 0 ? m_photo->GetErrorMessage() : std::string();
}

}  // namespace qvph
