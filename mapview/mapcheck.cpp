/*
 * Probes a map file once and lets the returned flags decide in turn whether it opens, is
 * georeferenced or is very large. The first two failures refuse the file with a message, while the
 * last leaves the decision to the user.
 */
#include "mapview/mapcheck.h"

#include "foundation/errors/errorlist.h"
#include "foundation/images/geoimage.h"
#include "platform/messagebox.h"

#include <cstdio>

namespace {
constexpr const char* kUseOrCancel = "Either delete the file from the list or cancel the dialog.";
}  // namespace

bool CMapCheck::IsOK(const std::string& path, std::string& message, bool listAdvice) {
  message.clear();
  m_error.ClearError();
  qvma::GeoImage image;
  int32_t width = 0, height = 0, bits = 0;
  const int32_t flags = image.ProbeImage(path, &width, &height, &bits);
  if ((flags & 2) == 0) {
    // Opening it again gives the image's own error for the file.
    if (!image.OpenImage(path)) {
      m_error.AddCaller(image.m_error, "CMapCheck::IsOK()");
    } else {
      image.Close();
      // The probe refused the file but this open succeeded, so there is no image error to pass on
      // and 10022 is set instead.
      m_error.SetError(10022, path.c_str(), "CMapCheck::IsOK()");
    }
    message = GetErrorBaseText(m_error);
    return false;
  }
  if ((flags & 4) == 0) {
    message = path + "\n\ndoes not have geo-referencing information.\n\n" +
              "Use the Map Transform tool to position the map in the grid system.";
    if (listAdvice) message += std::string("\n\n") + kUseOrCancel;
    return false;
  }
  if (flags & 64) {
    char text[256];
    std::snprintf(text, sizeof text, "Image size is very large (%d x %d pixels).\n\n%s", width,
                  height, "Do you want to continue?");
    if (plat::MessageBox(text, {}, plat::Buttons::YesNo, plat::Icon::Exclamation) != plat::IdYes) {
      // Without listAdvice the message stays empty on a refusal here, so false can come with no
      // text to show.
      if (listAdvice) message = kUseOrCancel;
      return false;
    }
  }
  return true;
}
