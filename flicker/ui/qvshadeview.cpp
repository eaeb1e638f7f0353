#include "flicker/ui/qvshadeview.h"

CQvShadeView::CQvShadeView() = default;

CQvShadeView::~CQvShadeView() = default;
