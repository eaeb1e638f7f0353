/*
 * Shows the viewpoints of a CQvWireData in a table and prints or exports them as a listing.
 * OnInitDialog walks the viewpoint chain once and computes the visibility results; FillTable walks
 * it again in the same order, so a row number, a position in the chain and an index into the
 * stored vectors all mean the same viewpoint. Target changes and deletions act on the wire data at
 * once, not on OK. Printing and exporting hand the table's options and the stored visibility to a
 * temporary CViewPointPrint.
 */
#include "photomontage/ui/viewpoints/viewpointlistdlg.h"

#include "datadocs/viewpoint.h"
#include "foundation/files/dataheader.h"
#include "foundation/files/textutil.h"
#include "foundation/globalvars.h"
#include "foundation/ui/listingoutput.h"
#include "photomontage/data/qvwiredata.h"
#include "photomontage/horizon/horizonmodel.h"
#include "platform/messagebox.h"
#include "platform/paths.h"

#include <QCheckBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

QVBoxLayout* ListLayout(plat::Dialog& dlg) { return static_cast<QVBoxLayout*>(dlg.GetWindow()->layout()); }

// The format must hold exactly one conversion for a double: "%.2f" turns 182.5 into "182.50". Text
// over 63 characters would be cut, not overrun the buffer.
std::string Fmt(const char* format, double v) {
  char text[64];
  std::snprintf(text, sizeof text, format, v);
  return text;
}

}  // namespace

// The wire data and the visibility results are kept as pointers, not copies, so both must outlive
// the printing. Either may be null: without wire data only the base class's output appears.
CViewPointPrint::CViewPointPrint(plat::Document* document, QWidget* parent, CQvWireData* wire,
                                 const std::vector<CViewpointVisibility>* visibility,
                                 std::string layoutName)
    : CListView(document, parent), m_pWire(wire), m_pVisibility(visibility),
      m_strLayoutName(std::move(layoutName)) {}

CViewpointListingOptions CViewPointPrint::Options() const {
  CViewpointListingOptions o;
  o.Mode = m_nListMode;
  o.Data = m_bViewpointData != 0;
  o.Visibility = m_bVisibility != 0;
  // The tab flag takes effect only while m_nOutputMode is 3; in another mode the listing is laid
  // out without tabs even if the flag is set.
  o.Tabs = m_bTabDelimited && m_nOutputMode == 3;
  return o;
}

void CViewPointPrint::PrintHeader(plat::DC* dc) {
  CListView::PrintHeader(dc);
  if (!m_pWire) return;
  const std::string name = plat::FileNamePart(m_pWire->GetPathName());
  for (const CListingItem& item : ViewpointListingHeading(m_pWire->GetProjectName(), name, m_strLayoutName))
    OutputLine(dc, item.text);
}

void CViewPointPrint::PrintBody(plat::DC* dc) {
  CListView::PrintBody(dc);
  if (!m_pWire) return;
  // Stands in when there are no visibility results. Being a const object like the other branch, it
  // lets the conditional pass a reference without copying the vector.
  static const std::vector<CViewpointVisibility> none;
  OutputListingItems(*this, dc, ViewpointListingBody(*m_pWire, m_pVisibility ? *m_pVisibility : none, Options(),
                                                      m_pHeader));
}

CViewPointListDlg::CViewPointListDlg(CQvWireData* wire, CHorizonModel* view, plat::Document* document,
                                     std::string layoutName, QWidget* parent)
    : plat::Dialog(parent, "Viewpoints"), m_pWire(wire), m_pView(view), m_pDocument(document),
      m_strLayoutName(std::move(layoutName)) {
  auto* checks = new QHBoxLayout;
  auto* data = new QCheckBox("Viewpoint data");
  // Qt takes a single & as a shortcut mark, so the doubled one shows as one.
  auto* vis = new QCheckBox("Visibility && distance");
  AddControl(idViewpointData, data);
  AddControl(idVisibility, vis);
  checks->addWidget(data);
  checks->addWidget(vis);
  checks->addStretch();
  ListLayout(*this)->addLayout(checks);
  for (QCheckBox* c : {data, vis})
    QObject::connect(c, &QCheckBox::clicked, GetWindow(), [this] {
      // The tick boxes decide which columns exist, so their state is read into the members before
      // the table is rebuilt.
      UpdateData(true);
      FillTable();
    });
  m_pList = new QTreeWidget;
  m_pList->setRootIsDecorated(false);
  m_pList->setSelectionMode(QAbstractItemView::SingleSelection);
  m_pList->setMinimumSize(700, 240);
  AddControl(idList, m_pList);
  ListLayout(*this)->addWidget(m_pList);
  // The signal also fires with a null item when the table is cleared, which sets m_nSelected to
  // -1. FillTable and OnDelete have to allow for this.
  QObject::connect(m_pList, &QTreeWidget::currentItemChanged, GetWindow(), [this](QTreeWidgetItem* item) {
    m_nSelected = item ? m_pList->indexOfTopLevelItem(item) : -1;
  });
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(AddCommandButton(idTargets, "Set &Targets the Same", [this] { OnTargetsSame(); }));
  buttons->addWidget(AddCommandButton(idDelete, "&Delete", [this] { OnDelete(); }));
  buttons->addWidget(AddCommandButton(idPrint, "&Print", [this] { OnPrint(); }));
  buttons->addWidget(AddCommandButton(idExport, "&Export", [this] { OnExport(); }));
  ListLayout(*this)->addLayout(buttons);
  AddOkCancel();
  if (auto* ok = qobject_cast<QPushButton*>(GetDlgButton(plat::IdOk))) ok->setText("&Select");
  // Named Close rather than Cancel, as leaving this way does not undo deletions or changed
  // targets.
  if (auto* close = qobject_cast<QPushButton*>(GetDlgButton(plat::IdCancel))) close->setText("Close");
}

CViewPointListDlg::~CViewPointListDlg() = default;

void CViewPointListDlg::DoDataExchange(plat::DataExchange* dx) {
  plat::DDX_Check(dx, static_cast<QCheckBox*>(GetDlgItem(idViewpointData)), m_bViewpointData);
  plat::DDX_Check(dx, static_cast<QCheckBox*>(GetDlgItem(idVisibility)), m_bVisibility);
}

// Rebuilds the vectors that run parallel to the table rows. m_nActive becomes the row of the
// current viewpoint, or stays -1 if it is not met in the chain.
bool CViewPointListDlg::OnInitDialog() {
  plat::Dialog::OnInitDialog();
  m_Visibility.clear();
  m_Ident.clear();
  m_OnRegion.clear();
  m_nActive = -1;
  if (m_pWire) {
    const bool region = m_pWire->GetMapRegion() != nullptr;
    int32_t i = 0;
    for (CViewPoint* v = m_pWire->GetFirstViewpoint(); v; v = m_pWire->GetNextViewpoint(v), ++i) {
      if (v == m_pWire->GetCurrentViewpoint()) m_nActive = i;
      m_Ident.push_back(v->Ident);
      // Called before OnRegion is read on the next line; its return value is not used. Without a
      // map region the viewpoint's stored OnRegion is taken as it is.
      if (region) m_pWire->IsOnRegion(*v);
      m_OnRegion.push_back(v->OnRegion);
      // An entry is added even without a horizon model, so that the vector keeps one entry per
      // row.
      m_Visibility.push_back(m_pView ? ComputeViewpointVisibility(*m_pView, *v) : CViewpointVisibility{});
    }
  }
  FillTable();
  return true;
}

void CViewPointListDlg::FillTable() {
  // Saved before clear(), whose signal can reset m_nSelected.
  const int32_t selected = m_nSelected;
  m_pList->clear();
  QStringList heads = {"ID", "Easting", "Northing"};
  // Headings, widths and the cells of each row must be extended in the same order and under the
  // same conditions. The table has 4 columns with both boxes off and 15 with both on (3 + 6 + 5 +
  // 1).
  std::vector<int> widths = {25, 55, 55};
  if (m_bViewpointData) {
    heads << "Height" << "Direction" << "Inc.Angle" << "Pitch" << "Target E" << "Target N";
    widths.insert(widths.end(), {55, 60, 60, 55, 55, 55});
  }
  if (m_bVisibility) {
    heads << "No.Blade Tips" << "No.Nacelles" << "Min.Distance" << "Wind Farm" << "Turbine";
    widths.insert(widths.end(), {70, 70, 70, 70, 70});
  }
  heads << "Title";
  widths.push_back(400);
  m_pList->setColumnCount(static_cast<int>(heads.size()));
  m_pList->setHeaderLabels(heads);
  const int32_t percent = GetGlobalVars().ScreenScale;
  // Widths are meant for 100 percent. At 150, the 55-pixel column becomes 82.5 and is rounded to
  // 83; a scale of zero or less counts as 100 percent.
  const double scale = percent > 0 ? percent / 100.0 : 1.0;
  for (size_t c = 0; c < widths.size(); ++c)
    m_pList->setColumnWidth(static_cast<int>(c), static_cast<int>(std::lround(widths[c] * scale)));
  if (m_pWire) {
    size_t i = 0;
    for (CViewPoint* v = m_pWire->GetFirstViewpoint(); v; v = m_pWire->GetNextViewpoint(v), ++i) {
      QStringList row = {QString::number(v->Ident), QString::number(v->ViewEasting),
                         QString::number(v->ViewNorthing)};
      if (m_bViewpointData)
        row << QString::fromStdString(Fmt("%.1f", v->ViewEyeHeight))
            << QString::fromStdString(Fmt("%.2f", v->ViewDirection))
            << QString::fromStdString(Fmt("%.2f", v->ViewIncAngle))
            << QString::fromStdString(Fmt("%.2f", v->ViewPitch)) << QString::number(v->TargetEasting)
            << QString::number(v->TargetNorthing);
      if (m_bVisibility) {
        // The index test gives default values for a row without a stored result, instead of
        // reading past the end.
        const CViewpointVisibility s = i < m_Visibility.size() ? m_Visibility[i] : CViewpointVisibility{};
        row << QString::number(s.BladeTips) << QString::number(s.Nacelles) << QString::number(s.MinDistance)
            << QString::number(s.NearestFarm) << QString::number(s.NearestTurbine);
      }
      row << QString::fromLatin1(v->Title.c_str());
      auto* item = new QTreeWidgetItem(row);
      for (int c = 0; c < row.size(); ++c) item->setTextAlignment(c, Qt::AlignLeft);
      m_pList->addTopLevelItem(item);
    }
  }
  m_pList->setFocus();
  // Reset after setFocus, because Qt may make a row current when the list takes the focus, and
  // that is not the user's choice. The earlier row is then selected again if it still exists.
  m_nSelected = -1;
  if (selected >= 0 && selected < m_pList->topLevelItemCount()) {
    m_pList->setCurrentItem(m_pList->topLevelItem(selected));
    m_nSelected = selected;
  }
}

void CViewPointListDlg::OnOK() {
  if (m_nSelected < 0) {
    plat::MessageBox("Click on the viewpoint ID to select one.");
    return;
  }
  // The chosen row is recorded only here, so closing the dialog another way leaves m_nChosen
  // untouched. It counts from 0.
  m_nChosen = m_nSelected;
  EndDialog(plat::IdOk);
}

void CViewPointListDlg::OnTargetsSame() {
  if (!m_pWire || m_pWire->GetViewpointCount() <= 1) return;
  if (m_nSelected < 0) {
    plat::MessageBox("Click on the viewpoint ID to select a target.");
    return;
  }
  // GetViewpointAt is given a position counted from 1, while table rows start at 0: row 0 asks for
  // viewpoint 1.
  const CViewPoint* v = m_pWire->GetViewpointAt(m_nSelected + 1);
  if (!v) return;
  // Taken as plain numbers so that the question and the loop below use the same target,
  // independent of the viewpoint being written to.
  const int32_t e = v->TargetEasting, n = v->TargetNorthing;
  char text[256];
  std::snprintf(text, sizeof text, "All targets will be set the same as ID=%d to %d East, %d North.", v->Ident, e, n);
  if (plat::MessageBox(std::string(text) + "\n\nThis cannot be reversed.\n\nContinue?", {}, plat::Buttons::YesNo,
                       plat::Icon::Question) != plat::IdYes)
    return;
  for (CViewPoint* p = m_pWire->GetFirstViewpoint(); p; p = m_pWire->GetNextViewpoint(p))
    p->TargetEasting = e, p->TargetNorthing = n;
  m_pWire->m_bConverted = true;
  // Tells the user of the dialog that targets were altered, whichever button closes it afterwards.
  m_bTargetsChanged = 1;
  FillTable();
}

void CViewPointListDlg::OnDelete() {
  if (!m_pWire) return;
  if (m_nSelected < 0) {
    plat::MessageBox("Click on the viewpoint ID to select one to delete");
    return;
  }
  // The active viewpoint is known by its row, which is why m_nActive has to be kept up to date
  // after each deletion.
  if (m_nSelected == m_nActive) {
    plat::MessageBox("You cannot delete the active viewpoint.");
    return;
  }
  const CViewPoint* v = m_pWire->GetViewpointAt(m_nSelected + 1);
  if (!v) return;
  // The identifier is copied because the viewpoint v points to is gone after the deletion.
  const int32_t ident = v->Ident;
  if (plat::MessageBox("Are you sure you want to delete viewpoint " + std::to_string(ident), {},
                       plat::Buttons::YesNo, plat::Icon::Question) != plat::IdYes)
    return;
  if (!m_pWire->DeleteViewpointByIdent(ident)) {
    plat::MessageBox("Error deleting viewpoint.");
    return;
  }
  // The same row is removed from each parallel vector, or later rows would show another
  // viewpoint's visibility.
  const size_t row = static_cast<size_t>(m_nSelected);
  if (row < m_Visibility.size()) m_Visibility.erase(m_Visibility.begin() + static_cast<std::ptrdiff_t>(row));
  if (row < m_Ident.size()) m_Ident.erase(m_Ident.begin() + static_cast<std::ptrdiff_t>(row));
  if (row < m_OnRegion.size()) m_OnRegion.erase(m_OnRegion.begin() + static_cast<std::ptrdiff_t>(row));
  // Deleting above the active viewpoint moves it up: with active row 4, deleting row 2 makes it 3.
  // This must come before the row is taken from the table, since that can change m_nSelected
  // through the selection signal.
  if (m_nSelected < m_nActive) --m_nActive;
  // takeTopLevelItem passes ownership to the caller, hence the delete.
  delete m_pList->takeTopLevelItem(m_nSelected);
  m_pList->setCurrentItem(nullptr);
  m_nSelected = -1;
}

// Returns 2 for a summary, 1 for one parameter per line and 0 for up to three per line. The second
// question is asked only if the first is not answered with Yes.
int32_t CViewPointListDlg::AskMode() const {
  if (plat::MessageBox("Do you want a summary listing (like the dialog)?", {}, plat::Buttons::YesNo,
                       plat::Icon::Question) == plat::IdYes)
    return 2;
  return plat::MessageBox("Do you want one parameter per line?\n\n"
                          "(The default export format is up to 3 parameters per line)",
                          {}, plat::Buttons::YesNo, plat::Icon::Question) == plat::IdYes
             ? 1
             : 0;
}

// Returns -1 without wire data, otherwise the result of PrintListing. The print object lives just
// for this call and uses the dialog's own visibility vector.
int CViewPointListDlg::OnPrint(const std::string& pdfPath) {
  if (!m_pWire) return -1;
  const int32_t mode = AskMode();
  CViewPointPrint print(m_pDocument, GetWindow(), m_pWire, &m_Visibility, m_strLayoutName);
  print.m_bViewpointData = m_bViewpointData;
  print.m_bVisibility = m_bVisibility;
  print.m_nListMode = mode;
  print.m_pHeader = m_pHeader;
  print.m_nHeadLines = 4;
  print.m_nFootLines = 0;
  // The lines of title and comment enter the total, so they are counted from the header supplied
  // by the caller or, without one, from the wire data's own.
  const CDataHeader& header = m_pHeader ? *m_pHeader : m_pWire->m_header;
  CViewpointListingOptions o;
  o.Mode = mode, o.Data = m_bViewpointData != 0, o.Visibility = m_bVisibility != 0;
  // The total depends on the mode and both tick boxes, so these options must agree with those
  // given to print above. It is set before PrintListing starts.
  print.m_nTotalLines = ViewpointListingLineCount(m_pWire->GetViewpointCount(), o,
                                                  CountTextLines(header.Title), CountTextLines(header.Comment));
  return print.PrintListing(pdfPath);
}

// Takes path, mode and tabs as arguments and asks nothing itself, so it can run without the
// questions of OnExport. It returns false without wire data.
bool CViewPointListDlg::WriteListing(const std::string& path, int32_t mode, bool tabs) {
  if (!m_pWire) return false;
  CViewPointPrint print(m_pDocument, GetWindow(), m_pWire, &m_Visibility, m_strLayoutName);
  print.m_bViewpointData = m_bViewpointData;
  print.m_bVisibility = m_bVisibility;
  print.m_nListMode = mode;
  print.m_pHeader = m_pHeader;
  print.m_bTabDelimited = tabs;
  print.m_bSplitAtBlanks = false;
  return print.WriteListFile(path);
}

void CViewPointListDlg::OnExport() {
  if (!m_pWire) return;
  bool tabs = false;
  const std::string name = ViewpointListingFileName(m_pWire->GetPathName());
  const auto path = ChooseRunListingFile(name, "WVX", &tabs, "View point listing ", "Results");
  // A cancelled file choice ends here, before the questions about the listing format.
  if (!path) return;
  const int32_t mode = AskMode();
  WriteListing(*path, mode, tabs);
}
