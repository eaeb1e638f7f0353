#pragma once
// The shadow flicker program's view: a printable listing of the open run's results. The
// results, their listings and graphs are shown here once the view's run commands give
// them; until then the view is empty.
#include "foundation/ui/listview.h"

class CQvShadeView : public CListView {
 public:
  CQvShadeView();
  ~CQvShadeView() override;
};
