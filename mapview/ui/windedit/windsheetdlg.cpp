/*
 * Runs the part of a sheet-based editor dialog that does not depend on the kind of data, and
 * leaves checks, listings and print range to derived classes through virtual calls. The
 * constructor places the widgets but fills no cells; BuildHeading, Entry, FinishLayout and
 * FillCommonCells are there for a derived class to lay out and load the sheet. On the way back,
 * DoDataExchange hands over to CheckSheet, and its result stays in m_bCheckOK. The buttons end in
 * PrintFormatted, PrintSheet or WriteListing.
 */
#include "mapview/ui/windedit/windsheetdlg.h"

#include "datadocs/settings/qvrosedata.h"
#include "foundation/files/textutil.h"
#include "mapview/ui/dialogs/zoomdlg.h"
#include "platform/filechoice.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "platform/ui/drawing/text.h"

#include <QBoxLayout>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace qvdlg {

CQVWindSheetDlg::CQVWindSheetDlg(CQVRoseData* data, const std::string& fileName,
                                 plat::Document* owner, QWidget* parent, const std::string& caption,
                                 const Ids& ids, const std::string& labelPrefix)
    : plat::Dialog(parent, caption),
      m_pData(data),
      m_pOwnerDoc(owner),
      m_strFileName(fileName),
      m_strGivenName(fileName),
      m_sheet(GetWindow()),
      m_strLabelPrefix(labelPrefix) {
  MakeUpper(m_strFileName);
  // The cast is unchecked, so the dialog window's layout must be a QBoxLayout; the stretch of 1
  // given to the sheet below needs one too.
  auto* top = static_cast<QBoxLayout*>(GetWindow()->layout());
  m_pFileLabel = new QLabel;
  top->addWidget(m_pFileLabel);
  AddControl(ids.label, m_pFileLabel);
  top->addWidget(m_sheet.GetWidget(), 1);
  AddControl(ids.sheet, m_sheet.GetWidget());
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(AddCommandButton(ids.print, "Print...", [this] { OnPrintButton(); }));
  buttons->addWidget(AddCommandButton(ids.pageSetup, "Page Setup", [this] { OnPageSetup(); }));
  buttons->addWidget(AddCommandButton(ids.zoom, "Zoom...", [this] { OnZoom(); }));
  buttons->addWidget(AddCommandButton(ids.exportList, "Export...", [this] { OnExport(); }));
  buttons->addStretch(1);
  top->addLayout(buttons);
  AddOkCancel();
  // Protection covers the sheet as a whole; Entry opens the single cells the user may change.
  m_sheet.SetProtected(true);
  GetWindow()->resize(980, 660);
}

CQVWindSheetDlg::~CQVWindSheetDlg() = default;

void CQVWindSheetDlg::DoDataExchange(plat::DataExchange* dx) {
  if (!dx->m_bSaveAndValidate) {
    // Only the name is cut, to 260 characters; the prefix is shown whole.
    m_pFileLabel->setText(plat::ToQString(m_strLabelPrefix + m_strFileName.substr(0, 260)));
    return;
  }
  // The sheet is named before the check so that a Fail afterwards refers to it.
  dx->PrepareCtrl(m_sheet.GetWidget());
  m_bCheckOK = CheckSheet();
  if (!m_bCheckOK) dx->Fail();
}

double CQVWindSheetDlg::CellNumber(int row, int col) const {
  double v = 0;
  return m_sheet.GetNumber(row, col, v) ? v : 0.0;
}

// Gives the 0-based choice of the list in the named cell, or -1 when the sheet has no such name,
// so callers must test for a negative result before using it as an index.
int CQVWindSheetDlg::ListEntry(const std::string& name) const {
  int row = 0, col = 0;
  return m_sheet.FindName(name, row, col) ? m_sheet.GetListSelection(row, col) : -1;
}

void CQVWindSheetDlg::SetListEntry(const std::string& name, int index, int count) {
  int row = 0, col = 0;
  // A value the list does not hold shows its first entry.
  if (m_sheet.FindName(name, row, col))
    m_sheet.SetListSelection(row, col, index >= 0 && index < count ? index : 0);
}

// The message comes first because it is modal and takes the focus; the cell and the focus are set
// once it has closed. The constant false lets a check end with "return Refuse(...)".
bool CQVWindSheetDlg::Refuse(int row, int col, const std::string& text) {
  plat::MessageBox(text);
  m_sheet.SetActiveCell(row, col);
  m_sheet.ShowActiveCell();
  m_sheet.GetWidget()->setFocus();
  return false;
}

void CQVWindSheetDlg::Label(int row, int col, const std::string& text, bool bold) {
  m_sheet.SetText(row, col, text);
  if (bold) m_sheet.SetBold(row, col, true);
}

void CQVWindSheetDlg::Entry(int row, int col) { m_sheet.SetEditable(row, col, true); }

// lastCol is the last column the three text entries reach. They start in column 3, so lastCol 10
// gives a span of 8 columns (3 to 10); lastCol must be at least 3.
void CQVWindSheetDlg::BuildHeading(const std::string& title, int lastCol) {
  Label(5, 1, title, true);
  m_sheet.SetSpan(5, 1, 1, 4);
  Label(5, 5, "Edit the data in the shaded cells.");
  m_sheet.SetSpan(5, 5, 1, 5);
  Label(6, 2, "File Information", true);
  Label(7, 2, "Title");
  Label(8, 2, "Author");
  Label(9, 2, "Comment");
  for (int r = 7; r <= 9; ++r) {
    Entry(r, 3);
    m_sheet.SetSpan(r, 3, 1, lastCol - 2);
  }
}

void CQVWindSheetDlg::FinishLayout(int rows, int cols) {
  m_sheet.SetMaxRow(rows);
  m_sheet.SetMaxCol(cols);
  m_sheet.SetLetterHeadings();
  m_sheet.SetColumnWidth(1, 24);
  m_sheet.SetColumnWidth(2, 180);
}

// Reads the document without changing it, even when the count is cut. With 50 sectors and a
// maxCount of 36 the message appears, D18 shows 36 and 36 is returned, for the caller to fill that
// many rows. A negative count becomes 0.
int32_t CQVWindSheetDlg::FillCommonCells(int32_t maxCount, const std::string& truncated) {
  const CQVRoseData& d = *m_pData;
  m_sheet.SetText(7, 3, d.m_header.Title);
  m_sheet.SetText(8, 3, d.m_header.Author);
  m_sheet.SetText(9, 3, d.m_header.Comment);
  // Profile types count from 1 and list entries from 0, so type 2 selects entry 1. Type 0 gives
  // -1, which SetListEntry turns into the first entry.
  SetListEntry("profType", d.ProfileType - 1, 3);
  m_sheet.SetNumber(17, 4, d.ReferenceHeight);
  int32_t n = std::max(0, d.NoOfSectors);
  if (n > maxCount) {
    plat::MessageBox(truncated);
    n = maxCount;
  }
  m_sheet.SetNumber(18, 4, n);
  return n;
}

// The values are copied, not referenced, because ResetData runs before they are put back. An empty
// path is not set again, so a document without a file stays without one. The format read and the
// step survive as well.
void CQVWindSheetDlg::ResetKeepingName() {
  const std::string path = m_pData->GetPathName();
  const std::string project = m_pData->GetProjectName();
  const std::string projectPath = m_pData->GetProjectPathName();
  const int32_t formatRead = m_pData->m_nFormatRead;
  const int32_t step = m_pData->m_nStep;
  m_pData->ResetData();
  // The document stays the same file of the same project.
  if (!path.empty()) m_pData->SetPathName(path);
  m_pData->SetProjectName(project);
  m_pData->SetProjectPathName(projectPath);
  m_pData->m_nFormatRead = formatRead;
  m_pData->m_nStep = step;
}

void CQVWindSheetDlg::OnPrintButton() {
  const plat::Answer a = plat::MessageBox(
      "Do you want a print of the export formatted text?\n\n"
      "If you answer NO you will get a direct print of this spreadsheet.",
      {}, plat::Buttons::YesNo, plat::Icon::Question);
  if (a == plat::IdYes)
    PrintFormatted();
  else
    PrintSheet();
}

int CQVWindSheetDlg::PrintSheet() {
  // The range is asked for at each print, so it follows the sheet's present contents.
  m_sheet.SetPrintRange(PrintRange());
  return m_sheet.Print(m_strPrintFile.empty(), m_strPrintFile);
}

void CQVWindSheetDlg::OnPageSetup() {
  plat::MessageBox("This setup only applies to a direct print of this spreadsheet.");
  m_sheet.PageSetup();
}

void CQVWindSheetDlg::OnZoom() {
  CZoomDlg dlg(GetWindow());
  const int zoom = m_sheet.GetZoom();
  // A zoom outside 1 to 30000 is offered as 100. The result is limited separately: 5 becomes 10
  // and 450 becomes 400.
  dlg.m_nZoom = zoom < 1 || zoom > 30000 ? 100 : zoom;
  if (dlg.DoModal() == plat::IdOk) m_sheet.SetZoom(std::clamp(dlg.m_nZoom, 10, 400));
}

void CQVWindSheetDlg::OnExport() {
  std::string name = plat::FileNamePart(m_strGivenName);
  const size_t dot = name.rfind('.');
  // Only the last extension goes: "Site.v2.abc" is proposed as "Site.v2" plus the export
  // extension.
  if (dot != std::string::npos) name.erase(dot);
  const plat::Answer tabs = plat::MessageBox(
      "Do you want tab delimited text exported?\n\n"
      "(The default export format is space delimited)",
      {}, plat::Buttons::YesNo, plat::Icon::Question);
  std::error_code ec;
  // A file dialog may change the process's working folder, so it is noted here and put back at the
  // end, also after a cancel. If it cannot be read, the dialog gets no initial folder and nothing
  // is restored.
  const std::filesystem::path working = std::filesystem::current_path(ec);
  plat::FileChoiceRequest request;
  request.kind = plat::FileChoiceRequest::Kind::Save;
  request.initialFolder = ec ? std::string() : working.string();
  request.initialName = name + ExportExtension();
  request.filter = ExportFilter();
  // ExportExtension must return a text that begins with its dot: the first character is dropped
  // here, and substr(1) throws on an empty string.
  request.defaultExtension = ExportExtension().substr(1);
  request.mustExist = false;
  request.confirmOverwrite = true;
  std::optional<std::string> path = plat::ChooseFile(request);
  if (path) WriteListing(*path, tabs == plat::IdYes);
  if (!ec) std::filesystem::current_path(working, ec);
}

}  // namespace qvdlg
