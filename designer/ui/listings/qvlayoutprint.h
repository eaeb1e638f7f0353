#pragma once
// The layout listing on paper and as a *.WLX file: the layout's file information, then its
// turbines with their types, anemometers, houses (with the last noise run's levels when
// given) and the houses' windows, each table in ID order.
#include "foundation/ui/listview.h"

#include <cstdint>
#include <string>
#include <vector>

class CGridView;
class CLayout;
class CQVLayout;

// The turbine types of a TURBINES group: the distinct turbine files in order of first use,
// their titles (empty for a file that cannot be read) and each turbine's type number.
struct CLayoutTurbineTypes {
  std::vector<std::string> files, titles;
  std::vector<int32_t> typeOfTurbine;  // by 1-based position - 1; 0 without a file
  // Shows "Critical failure in InitFileList() - please contact Kelmor." when the group has
  // no turbines and returns false.
  bool Read(const CLayout* turbines);
  int32_t Count() const { return static_cast<int32_t>(files.size()); }
};

class CQVLayoutPrint : public CListView {
 public:
  CQVLayoutPrint();
  // Nothing is owned. levels: one per house of the layout, or empty for no noise column.
  CQVLayoutPrint(plat::Document* document, QWidget* parent, CQVLayout* layout, CGridView* view,
                 std::vector<float> levels);

  void PrintHeader(plat::DC* dc) override;
  void PrintBody(plat::DC* dc) override;
  void PrintTurbines(plat::DC* dc);
  void PrintAnemometers(plat::DC* dc);
  void PrintHouses(plat::DC* dc);
  void PrintWindows(plat::DC* dc);

  // The lines the body takes, for the page count of a print.
  int32_t ExpectedLines() const;

  CQVLayout* m_pLayout = nullptr;
  CGridView* m_pView = nullptr;
  std::vector<float> m_levels;
  CLayoutTurbineTypes m_types;

 private:
  bool RangeDone() const { return m_nLineCount >= m_nLastLine; }
};
