#pragma once
// The wind-flow program's view: a printable listing of the open run's results. The
// results and their charts are listed here once the calculation and the analysis give
// them; until then the view is empty.
#include "foundation/ui/listview.h"

#include <cstdint>

class CQvStreamView : public CListView {
 public:
  CQvStreamView();
  ~CQvStreamView() override;

  // What the view lists: 0 nothing yet.
  int32_t m_nMode = 0;
};
