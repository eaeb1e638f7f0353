/*
 * Sets up the project property sheet in one of two forms and writes its summary page. In edit mode
 * the sheet shows the seven data pages as tabs; otherwise it shows the summary alone, in wizard
 * form with one closing button. The pages are members of the sheet and get a pointer back to it,
 * through which the summary reads the values of the others. The summary is rewritten each time it
 * becomes active, so it follows the pages' members and not their controls.
 */
#include "designer/ui/project/projnewsheet.h"

#include "platform/ui/drawing/text.h"

#include <QDialog>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <cstdio>
#include <initializer_list>

namespace {

// Indexed by a page's m_nFileType, so the order is fixed. The trailing space separates the name
// from the words that follow it in the summary.
const char* const kFileTypeNames[] = {"Quorvane gridded ", "Quorvane contour ", "NTF gridded ",
                                      "NTF contour ", "WASP "};

// A type outside 0 to 4 gives an empty name and the sentence simply leaves it out. The bound must
// match the length of the table.
std::string FileTypeName(int32_t type) { return type >= 0 && type < 5 ? kFileTypeNames[type] : ""; }

// The arguments go to snprintf unchecked: they must fit the format, and a std::string has to be
// passed as c_str(). Text beyond 1023 characters is cut.
template <class... A>
std::string Format(const char* format, A... args) {
  char text[1024];
  std::snprintf(text, sizeof text, format, args...);
  return text;
}

}  // namespace

CProjCreatePage::CProjCreatePage() : CProjPage("Project Data") {
  SetHelpId(316);
  auto* grid = new QGridLayout;
  static_cast<QVBoxLayout*>(GetWindow()->layout())->addLayout(grid);
  const char* captions[] = {"Location :", "Project file name :", "Abbreviation :", "Title :"};
  for (int i = 0; i < 4; ++i) {
    grid->addWidget(new QLabel(captions[i]), i, 0);
    auto* text = new QLabel;
    grid->addWidget(text, i, 1, 1, 3);
    // FillTexts finds the labels by these numbers alone, so the order of the captions and the ids
    // must stay in step.
    AddControl(3161 + i, text);
  }
  int row = 4;
  // Uses the current value of row but does not advance it, which lets two half-width labels share
  // a row.
  auto addRow = [&](int id, int column = 0, int span = 4) {
    auto* text = new QLabel;
    text->setWordWrap(true);
    grid->addWidget(text, row, column, 1, span);
    AddControl(id, text);
  };
  addRow(3165);
  ++row;
  // West, North, South, East of the site region.
  const char* edges[] = {"West :", "North :", "South :", "East :"};
  // Two edges to a row, each with a caption and a value: South, i = 2, lands in the second row,
  // columns 0 and 1, under id 3168.
  for (int i = 0; i < 4; ++i) {
    grid->addWidget(new QLabel(edges[i]), row + i / 2, (i % 2) * 2);
    auto* text = new QLabel;
    grid->addWidget(text, row + i / 2, (i % 2) * 2 + 1);
    AddControl(3166 + i, text);
  }
  row += 2;
  for (int id : {3170, 3171, 3172, 3173, 3174}) {
    addRow(id);
    ++row;
  }
  addRow(3175, 0, 2);
  addRow(3176, 2, 2);
  ++row;
  addRow(3177, 0, 2);
  addRow(3178, 2, 2);
}

CProjCreatePage::~CProjCreatePage() = default;

// The cast is unchecked, so it may be used only with the ids this page registered for labels.
QLabel* CProjCreatePage::Text(int id) const { return static_cast<QLabel*>(GetDlgItem(id)); }

bool CProjCreatePage::OnSetActive() {
  CProjNewSheet* sheet = GetProjSheet();
  if (sheet && sheet->m_bWizardMode) sheet->SetFinishText("OK");
  // Filled on each activation, because the other pages may have changed since the last one.
  FillTexts();
  return CProjPage::OnSetActive();
}

void CProjCreatePage::FillTexts() {
  CProjNewSheet* sheet = GetProjSheet();
  if (!sheet) return;
  auto set = [this](int id, const std::string& text) { Text(id)->setText(plat::ToQString(text)); };
  const CProjEditPage& edit = sheet->m_editPage;
  const CProjSitePage& site = sheet->m_sitePage;
  const CProjHeightPage& height = sheet->m_heightPage;
  const CProjRoughPage& rough = sheet->m_roughPage;
  const CProjMapPage& map = sheet->m_mapPage;
  const CProjEarthPage& earth = sheet->m_earthPage;
  set(3161, sheet->m_newPage.m_strLocation);
  set(3162, sheet->m_newPage.m_strProjectId);
  set(3163, edit.m_strAbbreviation);
  set(3164, edit.m_strTitle);
  set(3165, edit.m_nAutoFileNames ? "Automatic file naming is being used."
                                  : "Automatic file naming is not being used.");
  set(3166, Format("%d", site.m_nWest));
  set(3167, Format("%d", site.m_nNorth));
  set(3168, Format("%d", site.m_nSouth));
  set(3169, Format("%d", site.m_nEast));

  // The flat flag is tested before the count, since a page keeps its files while its box is
  // ticked. For the abbreviation "AB" and a spacing of 50 the text names "ABSIT.GTH" and 50.00.
  std::string siteMap;
  if (height.m_bNoData)
    siteMap = std::string("The region is flat so a height") + " data file is not being used.";
  else if (height.m_nFileCount > 0)
    siteMap = "A height data file " + edit.m_strAbbreviation + "SIT.GTH, is being used." +
              Format("\nA grid spacing of %.2lf is being used.", site.m_dSpacing);
  else
    siteMap = std::string("No data files have been specified so a height") +
              " data file is not being used.";
  set(3170, siteMap);

  // The field width supplies the gap before the number, as the text ends in "of" without a space:
  // a height of 12 is padded to six characters.
  if (height.m_bNoData)
    set(3171,
        Format("The region is flat with a default height of %6.0lf", height.m_dDefaultHeight));
  else
    set(3171, Format("There are %d %s%s%s%6.0lf", height.m_nFileCount,
                     FileTypeName(height.m_nFileType).c_str(), "height data files ",
                     "with a default height of", height.m_dDefaultHeight));
  // Here 0.04 is written as 0.0400 with one leading space, from the width of seven.
  if (rough.m_bNoData)
    set(3172, Format("The region is uniform with a default roughness height of %7.4lf",
                     rough.m_dDefaultRoughness));
  else
    set(3172, Format("There are %d %s%s%s%7.4lf", rough.m_nFileCount,
                     FileTypeName(rough.m_nFileType).c_str(), "roughness data files ",
                     "with a default height of", rough.m_dDefaultRoughness));
  set(3173, map.m_bNoData ? std::string("There is no feature data")
                          : Format("There are %d %s", map.m_nFileCount, "feature data files "));
  set(3174, map.m_strBackgroundMap.empty()
                ? std::string("There is no background map")
                : Format("Background map : %s", map.m_strBackgroundMap.c_str()));

  // Refraction is reported only together with curvature.
  if (earth.m_nEarthCurve) {
    set(3175, "Using Earth's curvature,  radius :");
    set(3176, Format("%ld", static_cast<long>(earth.m_nEarthRadiusKM)));
    if (earth.m_nEarthRefract) {
      set(3177, "Using atmospheric refraction :");
      set(3178, Format("%.4f", earth.m_dEarthRCoeff));
    } else {
      set(3177, "Not using atmospheric refraction.");
    }
  } else {
    set(3175, "Not using Earth's curvature.");
  }
}

CProjNewSheet::CProjNewSheet(int mode, const std::string& caption, QWidget* parent)
    : plat::PropertySheet(caption, parent) {
  // Set in both modes: the summary reads data pages that are never added to the sheet in its form.
  for (CProjPage* p :
       std::initializer_list<CProjPage*>{&m_editPage, &m_sitePage, &m_heightPage, &m_roughPage,
                                         &m_mapPage, &m_createPage, &m_longLatPage, &m_earthPage})
    p->m_pProjSheet = this;
  m_bWizardMode = 1;
  // Any mode other than kEditMode gives the summary.
  if (mode == kEditMode) {
    m_bWizardMode = 0;
    // The sheet is handed the addresses of its own members, so the pages live as long as it does
    // and are not allocated separately.
    for (plat::PropertyPage* p : std::initializer_list<plat::PropertyPage*>{
             &m_editPage, &m_sitePage, &m_mapPage, &m_earthPage, &m_heightPage, &m_roughPage,
             &m_longLatPage})
      AddPage(p);
  } else {
    AddPage(&m_createPage);
    SetWizardMode();
    SetFinishText("OK");
    // The summary only informs: one button closes it.
    ShowButton(plat::ID_WIZBACK, false);
    ShowButton(plat::ID_WIZNEXT, false);
    ShowButton(plat::ID_SHEET_CANCEL, false);
  }
}

CProjNewSheet::~CProjNewSheet() = default;
