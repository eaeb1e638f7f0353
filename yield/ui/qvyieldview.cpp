#include "yield/ui/qvyieldview.h"

CQVYieldView::CQVYieldView() = default;

CQVYieldView::~CQVYieldView() = default;

void CQVYieldView::OnInitialUpdate() {
  CListView::OnInitialUpdate();
  OnUpdate(nullptr, 0, nullptr);
}

void CQVYieldView::OnUpdate(plat::View*, long, void*) {
  // No results yet: an empty listing.
  SetScreenListing(0, 5);
}
