#pragma once
// The input formats of the conversion wizard and the page order: every format is named by
// the number of the text that names it, and that code is what later pages and the
// converters take.
#include <cstdint>
#include <string>
#include <vector>

// Page indexes of the wizard, in the order the sheet adds them.
enum QvXformPage : int {
  xfPageInput = 0, xfPageFinish = 1, xfPageHeight = 2, xfPageRough = 3, xfPageTurbine = 4,
  xfPageRose = 5, xfPageGenPar = 6, xfPageTrans = 7, xfPageWindRaw = 8, xfPageWindTrans = 9,
  xfPageGenGrid = 10, xfPageCount = 11
};
// Data kinds of the input page.
enum QvXformKind : int { xfKindHeight = 0, xfKindRoughness = 1, xfKindTurbine = 2, xfKindWind = 3 };
// Next-page answers that are not pages.
enum : int { xfNextNone = -1, xfNextTableWizard = -2 };

struct CQvXformFormat {
  int32_t code;
  const char* text;
  int next;      // page after the input page (or xfNextTableWizard)
  bool contour;  // the suite's contour file is offered besides the grid
};

// The formats of a data kind in list order (empty for an unknown kind).
const std::vector<CQvXformFormat>& XformFormats(int kind);
// The format of a code in any kind's list, or null.
const CQvXformFormat* FindXformFormat(int32_t code);
std::string XformFormatText(int32_t code);
// The page the input page's Next goes to for a kind and list position; xfNextNone for no
// selection.
int XformNextPage(int kind, int position);
// The transformation page's Back by format code.
int XformTransBackPage(int32_t code);
// The output page of a data kind.
int XformOutputPage(int kind);
// Dialog number and caption of a page, and the help context 0x20000 + dialog number.
int XformPageDialog(int page);
const char* XformPageCaption(int page);
int32_t XformHelpContext(int page);

// Height input codes read as grids and as contours.
bool IsXformHeightGridCode(int32_t code);
bool IsXformHeightContourCode(int32_t code);
// The code a reader takes: roughness contours minus 100, roughness grids minus 400.
int32_t XformReaderCode(int32_t code);
