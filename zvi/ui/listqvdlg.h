#pragma once
// The ZVI's additional wind farms list: the shared list dialog over the cumulative page's
// tables.
#include "zvi/qvsightsheetdata.h"

#include "toolbase/ui/listqvdlg.h"

using CListQVDlg = CListQVDlgOf<CZVIFarmTables>;
