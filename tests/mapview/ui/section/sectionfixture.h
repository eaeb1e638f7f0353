#pragma once
// Plane height grids in grid views, and the section window of such a view.
#include "foundation/ui/gridview/gridview.h"
#include "mapview/ui/section/sectiondlg.h"
#include "tests/foundation/ui/gridview/gridfixture.h"
#include "platform/registry.h"
#include "tests/support/tempdir.h"

#include <cmath>
#include <memory>
#include <string>

namespace qvtest {

// z = a x + b y + c, metres.
struct Plane {
  double a = 0, b = 0, c = 0;
  double operator()(double x, double y) const { return a * x + b * y + c; }
};

// A grid of 12.5 m spacing whose first column and row lie off the spacing's multiples
// (1000.3 m east, 2000.7 m north), nx by ny points, holding the plane as raw values of
// the type and scale.
inline GridSpec PlaneGrid(int dataType = 4, int32_t scale = 1, int32_t nx = 41, int32_t ny = 33) {
  GridSpec s;
  s.dataType = dataType;
  s.valueScale = scale;
  s.nx = nx;
  s.ny = ny;
  s.divisor = 10;
  s.x0 = 10003;
  s.y0 = 20007;
  s.dx = s.dy = 125;
  return s;
}

inline GridValues PlaneValues(const GridSpec& s, const Plane& plane) {
  return [s, plane](int32_t i, int32_t j, int32_t) {
    const double x = double(s.x0 + s.dx * i) / s.divisor;
    const double y = double(s.y0 + s.dy * j) / s.divisor;
    const double z = plane(x, y);
    const double raw = s.valueScale > 0 ? z * s.valueScale : s.valueScale < 0 ? z / -s.valueScale : z;
    return s.dataType == 2 || s.dataType == 3 ? std::round(raw) : raw;
  };
}

// Section windows start from the factory settings and no stored size.
inline void ClearSectionProfile() {
  for (const char* section : {"LANDSECTION", "DIALOGSIZE"})
    plat::RegDeleteKey(plat::RegRoot::CurrentUser, plat::ProfileKeyPath(section));
}

// A grid view of a written grid with its section window.
class SectionFrame {
public:
  SectionFrame(const GridSpec& shape, const GridValues& values,
               std::function<void(CGridView&)> setup = {})
      : m_Path(WriteGrid(m_Dir / "site.gth", shape, values)), m_Grid(m_Path, std::move(setup)) {
    ClearSectionProfile();
    m_pDlg = std::make_unique<qvdlg::CSectionDlg>(&View());
  }
  CGridView& View() const { return m_Grid.View(); }
  qvdlg::CSectionDlg& Dlg() const { return *m_pDlg; }

  TempDir m_Dir;
  std::string m_Path;
  GridFrame m_Grid;
  std::unique_ptr<qvdlg::CSectionDlg> m_pDlg;
};

}  // namespace qvtest
