#pragma once
// Logical font records as Qt fonts. The Windows faces map to their metric twins, so text
// measures as the listings and labels expect: Arial and "MS Sans Serif" to Liberation
// Sans, Courier New to Liberation Mono, Times New Roman to Liberation Serif.
#include "platform/logfont.h"

#include <string>

class QFont;

namespace plat {

// The installed family for a face of the Windows suite; an empty or unknown face is
// chosen by the record's pitch and family (fixed pitch or modern: mono; roman: serif).
std::string MapFaceName(const std::string& face, uint8_t pitchAndFamily = 0);
// The Qt font for a record whose height is already in device pixels (negative: the
// character height, positive: the cell height, 0: a default height of 12 pixels).
QFont ToQFont(const LogFont& font, int pixelHeight);
// A record describing a Qt font at a pixel size (character height, negative).
LogFont FromQFont(const QFont& font);

}  // namespace plat
