// Digitising of the contour view.
#include "contourviewer/ui/qvisolineview.h"

void CQvIsolineView::OnDigitise() {}
void CQvIsolineView::OnNewDigitisedContour() {}
void CQvIsolineView::OnDiscardDigitisedContour() {}
void CQvIsolineView::OnEndDigitisedContour() {}
void CQvIsolineView::OnCloseDigitisedContour() {}
void CQvIsolineView::OnExitDigitising() {}
void CQvIsolineView::StoreDigitisedContour() {}
std::array<bool, 5> CQvIsolineView::DigitiseMenuStates() const { return {}; }
void CQvIsolineView::AddDigitisedPoint(double, double) {}
void CQvIsolineView::ShowDigitiseMenu(plat::Point) {}
void CQvIsolineView::OnDigitiseClick(plat::Point) {}
void CQvIsolineView::DrawDigitised(plat::DC*) {}
