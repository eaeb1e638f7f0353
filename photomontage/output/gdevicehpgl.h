#pragma once
// The HP-GL/2 plotting device: a plot file of commands without line breaks, plain or
// wrapped in the PCL 5 commands that let a LaserJet-class printer print it directly.
// Portrait pages are turned into the landscape picture frame.
#include "photomontage/output/gdevice.h"

class CGDeviceHPGL : public CGDevice {
public:
  enum : int32_t { kPCL = 1, kPlain = 2 };
  CGDeviceHPGL();
  ~CGDeviceHPGL() override;

  void WriteHeader() override;
  void WriteTrailer() override;
  void SetClipWindow(int32_t x1, int32_t y1, int32_t x2, int32_t y2) override;
  void Plot(int32_t x, int32_t y) override;
  void SetPenWidth(int32_t width) override;
  void SetLineType(int32_t type) override;
  void SelectPen(int32_t pen) override;
  void SetPenColour(int32_t pen, int32_t red, int32_t green, int32_t blue) override;
  void BeginPolygon() override;
  void ClosePolygon() override;
  void EndPolygon() override;
  void EdgePolygon() override;
  void FillPolygon() override;
  void SetFillType(int32_t type, int32_t option1 = 0, int32_t option2 = 0) override;
  void BeginFill() override;
  void EndFill() override;
  void DrawLabel(const std::string& text) override;
  void SetFont() override;
  void SetFontSize() override;
  void SetTextDirection() override;
  void SetTextVertical() override;
  void SetLabelOrigin() override;

  // Twips to plotter units, as written (rotated for portrait, offsets added).
  void WrittenPoint(int32_t x, int32_t y, int32_t* px, int32_t* py) const;

  int32_t m_nFormat = kPCL;
  int32_t m_nFrameWidthPU = 0, m_nFrameHeightPU = 0;

protected:
  double PixelTwips() const override { return 0.7055555555555556; }
  void SetPageExtra() override;
};

