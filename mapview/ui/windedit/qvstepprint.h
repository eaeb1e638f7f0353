#pragma once
// The text listing of a wind step file: printed from the step editor and exported as a
// *.RUS file, space- or tab-delimited. Never shown as a window.
#include "foundation/ui/listview.h"

class CQVRoseData;

class CQVStepPrint : public CListView {
 public:
  CQVStepPrint();
  // The steps are not owned.
  CQVStepPrint(plat::Document* document, QWidget* parent, CQVRoseData* steps);

  void PrintBody(plat::DC* dc) override;
  void PrintHeader(plat::DC* dc) override;

  CQVRoseData* m_pSteps = nullptr;
};
