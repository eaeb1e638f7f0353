#pragma once
// The house noise listing on paper and as a *.WNX file: optionally the noise run's file
// information and settings, then every house in ID order with its total level and, unless
// only totals are asked for, the level each turbine gives it.
#include "foundation/ui/listview.h"

#include <cstdint>
#include <string>

class CGridView;
class CQVLayout;
class CQVNoiseData;
struct CHouseNoiseResults;

class CQVHouseNoisePrint : public CListView {
 public:
  CQVHouseNoisePrint();
  // Nothing is owned; data may be null (no settings lines then).
  CQVHouseNoisePrint(plat::Document* document, QWidget* parent, const std::string& fileName,
                     const CQVNoiseData* data, CQVLayout* layout, CGridView* view,
                     const CHouseNoiseResults* table, bool totalsOnly, bool includeSettings);

  void PrintHeader(plat::DC* dc) override;
  void PrintBody(plat::DC* dc) override;
  void PrintNoiseFileInfo(plat::DC* dc);
  void PrintNoiseSettings(plat::DC* dc);
  // The turbine block of house position p (1-based, layout order).
  void PrintTurbineBlock(plat::DC* dc, int p);

  // The lines a print expects: H + 2 with totals only, else H x (T + 7); with settings 44
  // more and the Title and Comment lines.
  int32_t ExpectedLines() const;

  std::string m_strFileName;
  const CQVNoiseData* m_pData = nullptr;
  CQVLayout* m_pLayout = nullptr;
  CGridView* m_pView = nullptr;
  const CHouseNoiseResults* m_pTable = nullptr;
  bool m_bTotalsOnly = true;
  bool m_bIncludeSettings = false;
};
