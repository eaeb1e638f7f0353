#pragma once
// The SVG 1.0 plotting device: a document in twips with y down from the top of the view
// box, one element per line, polygon and label.
#include "photomontage/output/gdevice.h"

class CGDeviceSVG : public CGDevice {
public:
  CGDeviceSVG();
  ~CGDeviceSVG() override;

  void WriteHeader() override;
  void WriteTrailer() override;
  void SetClipWindow(int32_t x1, int32_t y1, int32_t x2, int32_t y2) override;
  void Plot(int32_t x, int32_t y) override;
  void SetPenWidth(int32_t width) override;
  void SetLineType(int32_t type) override {}
  void SelectPen(int32_t pen) override;
  void SetPenColour(int32_t pen, int32_t red, int32_t green, int32_t blue) override;
  void BeginPolygon() override;
  void ClosePolygon() override;
  void EndPolygon() override;
  void EdgePolygon() override {}
  void FillPolygon() override {}
  void SetFillType(int32_t type, int32_t option1 = 0, int32_t option2 = 0) override;
  void BeginFill() override;
  void EndFill() override;
  void DrawLabel(const std::string& text) override;
  void SetFont() override {}
  void SetFontSize() override {}
  void SetTextDirection() override {}
  void SetTextVertical() override {}
  void SetLabelOrigin() override {}

  // Twips to the written coordinates (y down from the top of the view box).
  void WrittenPoint(int32_t x, int32_t y, int32_t* px, int32_t* py) const;

  int32_t m_nViewBoxWidth = 0, m_nViewBoxHeight = 0;
  int32_t m_nClipCount = 0;

protected:
  double PixelTwips() const override { return 1.0; }
  void SetPageExtra() override;

private:
  std::string ClipStyle() const;
  void EndElement();
  bool m_bElementOpen = false;
};
