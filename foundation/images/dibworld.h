#pragma once
// A bitmap tied to map coordinates: the world rectangle (centres of the top-left and the
// bottom-right pixel, in metres and in centimetres), the six-line world file beside the
// image, and the 32-byte georeference block of third-release images.
#include "foundation/images/dibimage.h"

#include <cstdint>
#include <string>

class CDIBWorld : public CDIBImage {
 public:
  CDIBWorld() = default;
  ~CDIBWorld() override = default;

  void DestroyImage(bool keepError = false) override { CDIBImage::DestroyImage(keepError); }
  bool CreateImage(int32_t bits, int32_t width, int32_t height, int32_t fill = 1, uint8_t red = 255,
                   uint8_t green = 255, uint8_t blue = 255,
                   const RGBQuad* table = nullptr) override {
    return CDIBImage::CreateImage(bits, width, height, fill, red, green, blue, table);
  }
  void ResetImage() override;

  // Opens the image and its georeference: the world file, else the embedded block (then a
  // world file is written after a notice); neither sets 15405.
  bool OpenWithWorld(const std::string& path);
  // Clears an embedded block, saves the image and writes its world file.
  bool SaveWithWorld(const std::string& path);
  // A copy with the source's georeference: 8 bits with an adaptive palette (the
  // designer's), or 24 bits taking the source's colours (the photomontage's tiles).
  bool CopyFrom(const CDIBImage& source, int32_t bits = 8);

  // Reads base.<world ext>, base.wld or path + "w". 15406 when shorter than six lines.
  bool ReadWorldFile();
  // Writes base.<world ext of the path's type>. 15407 when it cannot be created.
  bool WriteWorldFile(const std::string& imagePath);
  bool ReadWorldMarker(const uint8_t* block);

  void SetWorldRect(double x0, double y0, double x1, double y1);
  // unitCode 3: the integers are metres; any other: centimetres.
  void SetWorldRectCM(int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t unitCode);
  void SetWorldFromEdges(double west, double north, double east, double south);
  void GetWorldEdges(double* west, double* north, double* east, double* south) const;
  // x, y in centimetres, replaced by column and row.
  void WorldToPixel(int32_t* x, int32_t* y) const;
  void WorldRectToPixels(double west, double north, double east, double south, int32_t* firstColumn,
                         int32_t* topRow, int32_t* lastColumn, int32_t* bottomRow) const;
  // Alpha-blends a block onto another image (constant alpha, or the source's alpha).
  bool AlphaBlendTo(CDIBImage& target, const DIBRect& dest, const DIBRect& source,
                    const DIBBlend& blend) const;

  // Filter texts for file dialogs (built once).
  std::string GetImportFilter();
  std::string GetExportFilter();
  // Asks for an image to import; empty when cancelled or when the image holds an error.
  std::string SelectImportFile(int32_t* filterIndex, const char* initialFolder);
  std::string SelectExportFile(int32_t* filterIndex);

  int32_t m_georeferenced = 0;
  int32_t m_x0CM = 0, m_y0CM = 0, m_x1CM = 0, m_y1CM = 0;
  double m_x0 = 0, m_y0 = 0, m_x1 = 0, m_y1 = 0;
};
