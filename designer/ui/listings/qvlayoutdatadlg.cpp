/*
 * Shows a layout's header data and its turbines, anemometers, houses and windows in four lists,
 * and prints or exports the same data through CQVLayoutPrint. The constructor builds the controls
 * and registers them by id; OnInitDialog then fills them through those ids. The check boxes flip a
 * flag and refill only the list concerned. Noise levels come from the caller and are matched to
 * houses by position, so their order must be that of the house layout. Altitudes are read from the
 * grid view, and show as 0 without one.
 */
#include "designer/ui/listings/qvlayoutdatadlg.h"

#include "datadocs/keyio.h"
#include "datadocs/layout/layout.h"
#include "datadocs/layout/qvlayout.h"
#include "datadocs/layout/qvnoisereceiver.h"
#include "datadocs/layout/qvwindow.h"
#include "designer/ui/listings/listingblocks.h"
#include "designer/ui/listings/qvlayoutprint.h"
#include "foundation/globalvars.h"
#include "foundation/ui/gridview/gridview.h"
#include "platform/ui/drawing/text.h"

#include <QCheckBox>
#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <cmath>

using qvdd::Fmt;

namespace {

std::string Int(long v) { return Fmt("%ld", v); }

}  // namespace

CQVLayoutDataDlg::CQVLayoutDataDlg(CQVLayout* layout, plat::Document* document,
                                   std::vector<float> levels, CGridView* view, QWidget* parent)
    : CListingDialog(parent ? parent : (view ? view->GetWidget() : nullptr),
                     "Quorvane Layout Data"),
      m_pLayout(layout),
      m_pDocument(document),
      m_levels(std::move(levels)),
      m_pView(view) {
  SetHelpId(334);
  // Noise levels are shown from the start when the caller supplied some.
  m_bIncludeNoise = m_levels.empty() ? 0 : 1;
  QVBoxLayout* top = TopLayout();
  auto* info = new QGridLayout;
  const struct {
    int id;
    const char* label;
  } fields[] = {{idProject, "Project :"},  {idLayout, "Layout :"},     {idCreated, "Created :"},
                {idSaved, "Last Saved :"}, {idRevision, "Revision :"}, {idTitle, "Title :"},
                {idAuthor, "Author :"},    {idComment, "Comment :"}};
  int row = 0;
  for (const auto& f : fields) {
    info->addWidget(new QLabel(f.label), row, 0);
    // The value labels stay empty here; OnInitDialog sets their text, and only if there is a
    // layout.
    auto* value = new QLabel;
    AddControl(f.id, value);
    info->addWidget(value, row++, 1);
  }
  top->addLayout(info);
  auto* files = new QHBoxLayout;
  auto* name = new QCheckBox("Show file name :");
  auto* title = new QCheckBox("Show file title :");
  AddControl(idShowFileName, name);
  AddControl(idShowFileTitle, title);
  // Qt emits clicked for the user's clicks but not for setChecked, so setting a box from code does
  // not run the handler. The window as context ends the connection when it is destroyed.
  QObject::connect(name, &QCheckBox::clicked, GetWindow(), [this] { OnShowFileName(); });
  QObject::connect(title, &QCheckBox::clicked, GetWindow(), [this] { OnShowFileTitle(); });
  files->addWidget(name);
  files->addWidget(title);
  files->addStretch(1);
  const struct {
    int list, count;
    const char* caption;
  } lists[] = {{idTurbines, idTurbineCount, "Turbines :"},
               {idAnemometers, idAnemometerCount, "Anemometers :"},
               {idHouses, idHouseCount, "Houses :"},
               {idWindows, idWindowCount, "Windows :"}};
  // Each block is a caption with its count, then the list. The turbine block takes the row of file
  // check boxes prepared above and the house block its noise check box, both placed before the
  // list.
  for (const auto& l : lists) {
    auto* head = new QHBoxLayout;
    head->addWidget(new QLabel(l.caption));
    auto* count = new QLabel;
    AddControl(l.count, count);
    head->addWidget(count);
    head->addStretch(1);
    top->addLayout(head);
    if (l.list == idTurbines) top->addLayout(files);
    if (l.list == idHouses) {
      auto* noise = new QCheckBox("Include house noise levels");
      AddControl(idIncludeNoise, noise);
      QObject::connect(noise, &QCheckBox::clicked, GetWindow(), [this] { OnIncludeNoise(); });
      top->addWidget(noise);
    }
    AddList(l.list, top);
  }
  AddListingButtons(idPrint, idExport);
}

CQVLayoutDataDlg::~CQVLayoutDataDlg() = default;

// The flags are the source when the boxes are set, as FillTurbineList does with UpdateData(false)
// after clearing them.
void CQVLayoutDataDlg::DoDataExchange(plat::DataExchange* dx) {
  plat::DDX_Check(dx, static_cast<QCheckBox*>(GetDlgItem(idShowFileName)), m_bShowFileName);
  plat::DDX_Check(dx, static_cast<QCheckBox*>(GetDlgItem(idShowFileTitle)), m_bShowFileTitle);
  plat::DDX_Check(dx, static_cast<QCheckBox*>(GetDlgItem(idIncludeNoise)), m_bIncludeNoise);
}

bool CQVLayoutDataDlg::OnInitDialog() {
  plat::Dialog::OnInitDialog();
  if (m_pLayout) {
    const CDataHeader& h = m_pLayout->m_header;
    SetDlgItemText(idRevision, Int(h.Version));
    SetDlgItemText(idProject, m_pLayout->GetProjectName());
    SetDlgItemText(idLayout, m_pLayout->GetFileName());
    SetDlgItemText(idCreated, h.GetCreatedText());
    SetDlgItemText(idSaved, h.GetRevisedText());
    SetDlgItemText(idTitle, h.Title);
    SetDlgItemText(idAuthor, h.Author);
    SetDlgItemText(idComment, h.Comment);
  }
  // Without levels there is nothing to include; the constructor has already set the flag to 0.
  GetDlgItem(idIncludeNoise)->setEnabled(!m_levels.empty());
  FillTurbineList();
  FillAnemometerList();
  FillHouseList();
  FillWindowList();
  return true;
}

// Also runs again whenever one of the file check boxes is clicked, so the columns are worked out
// afresh each time. With no turbines it returns early and the count stays blank.
void CQVLayoutDataDlg::FillTurbineList() {
  const CLayout* t = m_pLayout ? m_pLayout->FindLayout("TURBINES") : nullptr;
  if (!t || t->GetCount() < 1) return;
  QTreeWidget* list = List(idTurbines);
  std::vector<Column> columns = {{"ID", 25}, {"Easting", 55}, {"Northing", 55}, {"Altitude", 50}};
  // When no turbine has a file, both columns would be empty. The options are disabled and cleared,
  // and UpdateData(false) brings the boxes into line with the flags.
  if (t->CountWithoutFile() == t->GetCount()) {
    GetDlgItem(idShowFileName)->setEnabled(false);
    GetDlgItem(idShowFileTitle)->setEnabled(false);
    m_bShowFileName = m_bShowFileTitle = 0;
    UpdateData(false);
  } else {
    // The name column gives up half its width when the title column follows it.
    if (m_bShowFileName) columns.push_back({"Turbine", m_bShowFileTitle ? 200 : 400});
    if (m_bShowFileTitle) columns.push_back({"Title", 400});
  }
  SetColumns(list, columns);
  CLayoutTurbineTypes types;
  types.Read(t);
  SetDlgItemText(idTurbineCount, Int(t->GetCount()));
  for (int p = 1; p <= t->GetCount(); ++p) {
    const CLocation* r = t->GetAt(p);
    std::vector<std::string> cells = {Int(r->m_nIdent), Int(r->m_nEasting), Int(r->m_nNorthing),
                                      Int(ListingAltitude(m_pView, r->m_nEasting, r->m_nNorthing))};
    if (m_bShowFileName) cells.push_back(t->GetLocationRelativePath(p));
    if (m_bShowFileTitle) {
      // typeOfTurbine is indexed from 0 by turbine, but its values count from 1: type 2 is
      // titles[1]. A turbine beyond the list gets type 0, and a type outside the range leaves the
      // cell empty, which keeps the row's cells in step with the columns.
      const size_t i = size_t(p - 1);
      const int32_t type = i < types.typeOfTurbine.size() ? types.typeOfTurbine[i] : 0;
      cells.push_back(type >= 1 && type <= types.Count() ? types.titles[size_t(type - 1)] : "");
    }
    AddRow(list, cells);
  }
}

// These objects have no file or options, so the list is filled just once, from OnInitDialog.
void CQVLayoutDataDlg::FillAnemometerList() {
  const CLayout* a = m_pLayout ? m_pLayout->FindLayout("ANEMOMETERS") : nullptr;
  if (!a || a->GetCount() < 1) return;
  QTreeWidget* list = List(idAnemometers);
  SetColumns(list, {{"ID", 25}, {"Easting", 55}, {"Northing", 55}, {"Altitude", 50}});
  SetDlgItemText(idAnemometerCount, Int(a->GetCount()));
  for (int p = 1; p <= a->GetCount(); ++p) {
    const CLocation* r = a->GetAt(p);
    AddRow(list, {Int(r->m_nIdent), Int(r->m_nEasting), Int(r->m_nNorthing),
                  Int(ListingAltitude(m_pView, r->m_nEasting, r->m_nNorthing))});
  }
}

void CQVLayoutDataDlg::FillHouseList() {
  const CLayout* h = m_pLayout ? m_pLayout->FindLayout("HOUSES") : nullptr;
  if (!h || h->GetCount() < 1) return;
  QTreeWidget* list = List(idHouses);
  // The column needs exactly one level for each house. With three levels and four houses it is
  // left out, which also keeps the index p - 1 below within bounds.
  const bool noise = m_bIncludeNoise && m_levels.size() == size_t(h->GetCount());
  std::vector<Column> columns = {{"ID", 25},        {"Easting", 55}, {"Northing", 55},
                                 {"Altitude", 50},  {"Windows", 60}, {"Porosity", 60},
                                 {"Rec.Height", 65}};
  if (noise) columns.push_back({"Noise (dB)", 63});
  SetColumns(list, columns);
  SetDlgItemText(idHouseCount, Int(h->GetCount()));
  for (int p = 1; p <= h->GetCount(); ++p) {
    const CLocation* r = h->GetAt(p);
    // A house need not have a receiver of its own; porosity and height then read "Default" instead
    // of a number.
    const CQVNoiseReceiver* rec = HouseNoiseReceiver(r);
    std::vector<std::string> cells = {Int(r->m_nIdent),
                                      Int(r->m_nEasting),
                                      Int(r->m_nNorthing),
                                      Int(ListingAltitude(m_pView, r->m_nEasting, r->m_nNorthing)),
                                      Int(r->m_objectList.CountWindows()),
                                      rec ? Fmt("%.3f", double(rec->m_fPorosity)) : "Default",
                                      rec ? Fmt("%.2f", double(rec->m_fHeight)) : "Default"};
    // The level is found by the house's place in the layout, not by its identifier, so a
    // renumbered house still gets the level at its position.
    if (noise) cells.push_back(Fmt("%.2f", double(m_levels[size_t(p - 1)])));
    AddRow(list, cells);
  }
}

// Windows belong to houses, so the list is built from the house layout. Houses without windows
// give a count of 0, while a layout without houses leaves the count blank.
void CQVLayoutDataDlg::FillWindowList() {
  const CLayout* h = m_pLayout ? m_pLayout->FindLayout("HOUSES") : nullptr;
  if (!h || h->GetCount() < 1) return;
  QTreeWidget* list = List(idWindows);
  SetColumns(list, {{"No", 30},
                    {"House", 45},
                    {"Easting", 55},
                    {"Northing", 55},
                    {"Direction", 50},
                    {"Tilt", 50},
                    {"Width", 50},
                    {"Depth", 50},
                    {"Height", 50}});
  int32_t total = 0;
  // The number shown restarts at 1 for each house, so the house identifier in the next cell is
  // needed to tell rows apart. The total runs on across all houses.
  ForEachWindow(h, [&](const CLocation& house, int32_t number, const CQVWindow& w) {
    ++total;
    AddRow(list, {Int(number), Int(house.m_nIdent), Int(w.m_nEasting), Int(w.m_nNorthing),
                  Fmt("%.2f", double(w.m_fDirection)), Fmt("%.2f", double(w.m_fTilt)),
                  Fmt("%.2f", double(w.m_fWidth)), Fmt("%.2f", double(w.m_fDepth)),
                  Fmt("%.2f", double(w.m_fHeight))});
  });
  SetDlgItemText(idWindowCount, Int(total));
}

// An empty result stands for a listing without noise, so print and export follow the check box as
// it is at that moment.
std::vector<float> CQVLayoutDataDlg::NoiseLevels() const {
  return m_bIncludeNoise ? m_levels : std::vector<float>();
}

// Does nothing unless the layout has a turbine list. The expected line count is passed on for
// dividing the listing into pages.
void CQVLayoutDataDlg::OnPrint() {
  if (!m_pLayout || !m_pLayout->FindLayout("TURBINES")) return;
  CQVLayoutPrint print(m_pDocument, GetWindow(), m_pLayout, m_pView, NoiseLevels());
  PrintInPages(print, print.ExpectedLines());
}

void CQVLayoutDataDlg::OnExport() {
  if (!m_pLayout) return;
  // The name offered is derived from the layout's path, and the folder is the project's. The
  // listing itself is built inside the callback, once the path and the choice of tabs are known.
  ExportListing(
      ListingFileName(m_pLayout->GetPathName(), ".WLX"), GetGlobalVars().GetFolder("Project"),
      "Layout listing  (*.WLX)|*.WLX|All  (*.*)|*.*||", [this](const std::string& path, bool tabs) {
        CQVLayoutPrint print(m_pDocument, GetWindow(), m_pLayout, m_pView, NoiseLevels());
        print.m_bTabDelimited = tabs;
        print.m_bSplitAtBlanks = false;
        return print.WriteListFile(path);
      });
}

// The flag is flipped rather than read from the box. The click has already flipped the box, so the
// two agree as long as they agreed before; exchanging the data here as well would reverse it
// twice.
void CQVLayoutDataDlg::OnShowFileName() {
  m_bShowFileName = m_bShowFileName ? 0 : 1;
  FillTurbineList();
}

void CQVLayoutDataDlg::OnShowFileTitle() {
  m_bShowFileTitle = m_bShowFileTitle ? 0 : 1;
  FillTurbineList();
}

// Only the house list shows noise, so the other lists are left as they are.
void CQVLayoutDataDlg::OnIncludeNoise() {
  m_bIncludeNoise = m_bIncludeNoise ? 0 : 1;
  FillHouseList();
}
