#pragma once
// An image built into the program as a PNG resource, found by its number ("270"), for
// GDI+ drawing. It can recolour the image on the way: in the decoded colour table the
// first entry equal to the marker 0x414243, or every entry equal to another marker, takes
// the replacement colour (colours as 0x00RRGGBB). Images without a colour table are
// decoded unchanged. A failed load shows one message and leaves no image.
#include "foundation/ui/gdiplusimage.h"

#include <cstdint>
#include <string>
#include <vector>

class CGdiplusImageResource : public CGdiplusImage {
public:
  CGdiplusImageResource();
  ~CGdiplusImageResource() override;

  // Releases the previous image, then builds the image from the resource. False, with
  // "CGdiplusImageResource::Load() - Failed to find resource" (missing), "... - Failed to
  // size resource" (empty), "... - Failed to lock resource" (unreadable) or "Failed" (not
  // decodable), when none results.
  bool Load(const std::string& name);
  // The recolouring of the decoded colour table, as Load applies it when m_bSwapColour is
  // set. Returns the number of entries replaced.
  static int SwapColour(QImage& image, uint32_t from, uint32_t to);
  // The resource bytes the image was made from (empty when none is held).
  const std::vector<uint8_t>& GetBlock() const { return m_Block; }

  int32_t m_bSwapColour = 0;
  uint32_t m_crSwapFrom = 0x010101;  // 0x00RRGGBB
  uint32_t m_crSwapTo = 0x010101;

protected:
  std::vector<uint8_t> m_Block;
};

// The first marker: only its first occurrence is replaced.
constexpr uint32_t kSwapMarkerFirstOnly = 0x414243;
