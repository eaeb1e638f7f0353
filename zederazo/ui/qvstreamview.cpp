#include "zederazo/ui/qvstreamview.h"

CQvStreamView::CQvStreamView() = default;

CQvStreamView::~CQvStreamView() = default;
