#pragma once
// A page of known content for the vector devices: A4 landscape, 2 cm margins, map mode 6,
// a filled and outlined square, two crossing lines and a label, drawn in user units of
// 90 twips through the window-to-viewport mapping.
#include "photomontage/output/gdevice.h"

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace pmtest {

constexpr double kUnit = 90.0;  // twips per user unit
inline int32_t TwipsX(double u) { return static_cast<int32_t>(u * kUnit + 1134 + 0.5); }
inline int32_t TwipsY(double v) { return static_cast<int32_t>(v * kUnit + 1134 + 0.5); }

inline void SetUpKnownPage(CGDevice& dev) {
  dev.SetPage(6, 2, 9, 0, 0);
  dev.m_dWinX1 = 0;
  dev.m_dWinY1 = 0;
  dev.m_dWinX2 = 100;
  dev.m_dWinY2 = 70;
  dev.m_dViewX1 = 0;
  dev.m_dViewY1 = 0;
  dev.m_dViewX2 = 100 * kUnit;
  dev.m_dViewY2 = 70 * kUnit;
  dev.UpdateMapping();
}

inline void DrawKnownPage(CGDevice& dev, const std::string& label = "A&B <1>") {
  dev.WriteHeader();
  dev.SetPenColour(1, 0, 0, 0);
  dev.SetPenColour(2, 255, 0, 0);
  dev.ChangePen(1);
  // The square: filled, then its outline.
  dev.SetFillType(CGDevice::kFillBlack);
  dev.BeginPolygon();
  dev.m_bInPolygon = 1;
  dev.MoveTo(dev.MapX(10), dev.MapY(10));
  dev.LineTo(dev.MapX(30), dev.MapY(10));
  dev.LineTo(dev.MapX(30), dev.MapY(30));
  dev.LineTo(dev.MapX(10), dev.MapY(30));
  dev.LineTo(dev.MapX(10), dev.MapY(10));
  dev.EndPolygon();
  dev.m_bInPolygon = 0;
  dev.FillPolygon();
  dev.DrawRectangle(10, 10, 30, 30);
  // Two crossing lines.
  dev.ChangePen(2);
  dev.MoveTo(dev.MapX(40), dev.MapY(10));
  dev.LineTo(dev.MapX(80), dev.MapY(50));
  dev.MoveTo(dev.MapX(40), dev.MapY(50));
  dev.LineTo(dev.MapX(80), dev.MapY(10));
  dev.ChangePen(1);
  dev.m_dFontSize = 12.0;
  dev.m_bFontChanged = 1;
  dev.DrawLabelAt(10, 60, label);
  dev.WriteTrailer();
}

// The exit status of a command line (the tests' own fixed commands and temporary paths).
inline int Run(const std::string& command) {
  const int status = std::system((command + " >/dev/null 2>&1").c_str());
  return status == -1 ? -1 : WEXITSTATUS(status);
}
inline std::string Capture(const std::string& command) {
  std::string out;
  if (FILE* p = popen(command.c_str(), "r")) {
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, p)) > 0) out.append(buffer, n);
    pclose(p);
  }
  return out;
}

}  // namespace pmtest
