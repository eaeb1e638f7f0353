#pragma once
// The text listing of a wind rose: printed from the rose editor and exported as a *.RUR
// file, space- or tab-delimited. Never shown as a window. Rayleigh roses list one line
// per sector; Weibull and frequency-table roses list sectors across the page in blocks,
// and the table's annual hours after them.
#include "foundation/ui/listview.h"

#include <cstdint>
#include <string>

class CQVRoseData;

class CQVRosePrint : public CListView {
 public:
  CQVRosePrint();
  // The rose is not owned. sectorsPerBlock 0 (or more than the rose has) lists every
  // sector in one block.
  CQVRosePrint(plat::Document* document, QWidget* parent, CQVRoseData* rose,
               int32_t sectorsPerBlock);

  void PrintBody(plat::DC* dc) override;
  void PrintHeader(plat::DC* dc) override;

  CQVRoseData* m_pRose = nullptr;
  int32_t m_nSectorsPerBlock = 0;
};

// The opening lines that rose and step listings share: created, revised, revision, title,
// author, comment, then specTitle between empty lines.
void OutputWindListingOpening(CListView& view, plat::DC* dc, const CQVRoseData& data,
                              const std::string& specTitle);
// Name tables of the listings; " " for a value they do not hold.
const char* WindProfileName(int32_t profileType);
