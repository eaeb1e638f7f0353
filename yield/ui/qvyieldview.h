#pragma once
// The energy yield program's view: the printable listing where the results of the open
// run are shown. Until the results land here the view is empty.
#include "foundation/ui/listview.h"

class CQVYieldView : public CListView {
 public:
  CQVYieldView();
  ~CQVYieldView() override;

  void OnInitialUpdate() override;
  void OnUpdate(plat::View* sender, long hint, void* hintObject) override;
};
