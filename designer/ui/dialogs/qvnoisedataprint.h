#pragma once
// The noise run data listing on paper and as a *.RUN file: the run file's information and
// every setting.
#include "foundation/ui/listview.h"

#include <cstdint>

class CQVNoiseData;

class CQVNoiseDataPrint : public CListView {
 public:
  CQVNoiseDataPrint();
  // The data is not owned.
  CQVNoiseDataPrint(plat::Document* document, QWidget* parent, const CQVNoiseData* data);

  void PrintHeader(plat::DC* dc) override;
  void PrintBody(plat::DC* dc) override;
  void PrintNoiseSettings(plat::DC* dc);
  // 43 lines and the Title and Comment lines.
  int32_t ExpectedLines() const;

  const CQVNoiseData* m_pData = nullptr;
};
