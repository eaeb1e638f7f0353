/*
 * Shows the header of an open grid as a form in which only the title can be edited. The
 * constructor turns the header values into text once, so later changes to the grid do not appear
 * in the window. EditGridFile is the full route: it runs the dialog, puts a changed title into the
 * open grid, then writes it to the file through a second grid object.
 */
#include "gridviewer/ui/qvgridpropdlg.h"

#include "platform/messagebox.h"
#include "terrain/grids/dafile.h"
#include "terrain/grids/griddata.h"

#include <QDialog>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QString>
#include <QBoxLayout>

#include <cstdint>
#include <cstdio>

namespace {

std::string Int(int64_t v) { return std::to_string(v); }

std::string Real(double v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.2lf", v);
  return buf;
}

// Type 4 gives "FLOAT"; type 0 and numbers outside 0 to 5 give an empty text, so an unexpected
// header value cannot index past the table.
std::string DataTypeName(int type) {
  static const char* const kNames[] = {"", "BYTE", "INT16", "INT32", "FLOAT", "DOUBLE"};
  return type >= 0 && type <= 5 ? kNames[type] : "";
}

}  // namespace

CQVGridPropDlg::CQVGridPropDlg(CGridData& grid, QWidget* parent)
    : plat::Dialog(parent, "Grid File Properties"), m_grid(grid) {
  m_pForm = new QFormLayout;
  static_cast<QBoxLayout*>(GetWindow()->layout())->addLayout(m_pForm);
  QFormLayout* form = m_pForm;
  const qvgd::GridHeader& h = grid.Header();
  m_strTitle = grid.GetTitle();

  auto* title = new QLineEdit;
  title->setMaxLength(80);
  AddControl(IDC_TITLE, title);
  form->addRow("Title :", title);

  const std::string magic = grid.GetMagic();
  int32_t dims[64] = {};
  const int32_t nDims = grid.GetDimensionList(dims);
  std::string dimText;
  // The loop stops at 64, the size of the array, even if a larger count is returned. Dimensions
  // 100, 80 and 1 are shown as "100, 80, 1".
  for (int32_t i = 0; i < nDims && i < 64; ++i) dimText += (i ? ", " : "") + Int(dims[i]);

  // The format type is the fifth to eighth characters of the magic text, or blank if that text is
  // shorter than 8. The lowest bit of the flags picks the raster wording, and the other bits are
  // ignored.
  const struct {
    int id;
    const char* label;
    std::string value;
  } fields[] = {
      {IDC_DATE, "Date and time :", grid.GetCreationText()},
      {IDC_FORMAT, "Format type :", magic.size() >= 8 ? magic.substr(4, 4) : std::string()},
      {IDC_TYPECODE, "Format identifier :", grid.GetTypeCode()},
      {5404, "Header length :", Int(h.headerLength)},
      {5405, "Record length :", Int(h.recordLength)},
      {5406, "Number of records :", Int(h.recordCount)},
      {5408, "Data type :", DataTypeName(h.dataType)},
      {5409, "Data size :", Int(h.valueSize)},
      {5410, "Data length :", Int(h.rowLength)},
      {5411, "Number of columns :", Int(h.nx)},
      {5412, "First column point :", Real(grid.GetX0())},
      {5413, "Last column point :", Real(grid.GetX1())},
      {5414, "Number of rows :", Int(h.ny)},
      {5415, "First row point :", Real(grid.GetY0())},
      {5416, "Last row point :", Real(grid.GetY1())},
      {5417, "Number of levels :", Int(h.nz)},
      {5418, "First level point :", Int(h.z0)},
      {5419, "Last level point :", Int(h.z1)},
      {5420, "Column spacing :", Real(grid.GetDx())},
      {5421, "Row spacing :", Real(grid.GetDy())},
      {5422, "Level spacing :", Int(h.dz)},
      {5423, "Data factor :", Int(h.valueScale)},
      {5424, "Level factor :", Int(h.levelDivisor)},
      {5425, "Grid factor :", Int(h.divisor)},
      {5426, "Number of dimensions :", Int(nDims)},
      {5427, "Dimensions :", dimText},
      {IDC_LAYOUT, "", (h.flags & 1) ? "Raster data from minimum row with x along rows"
                                     : "Vector data from minimum row with x along rows"},
      {IDC_MISSING, "Missing value :", Int(h.noData)},
  };
  for (const auto& f : fields) AddField(f.id, f.label, f.value);
  AddOkCancel();
}

CQVGridPropDlg::~CQVGridPropDlg() = default;

// Latin-1 maps each byte to one character, so header text converts without failing. An empty label
// gives the edit the whole row, as the layout line needs.
void CQVGridPropDlg::AddField(int id, const std::string& label, const std::string& value) {
  auto* edit = new QLineEdit(QString::fromLatin1(value.c_str()));
  edit->setReadOnly(true);
  AddControl(id, edit);
  if (label.empty())
    m_pForm->addRow(edit);
  else
    m_pForm->addRow(QString::fromLatin1(label.c_str()), edit);
}

// Only the title is exchanged, since the other fields are read-only and have no members behind
// them.
void CQVGridPropDlg::DoDataExchange(plat::DataExchange* dx) {
  plat::DDX_Text(dx, GetDlgItem(IDC_TITLE), m_strTitle);
  plat::DDV_MaxChars(dx, m_strTitle, 80);
}

bool CQVGridPropDlg::EditGridFile(CGridData& grid, QWidget* parent) {
  CQVGridPropDlg dlg(grid, parent);
  // The copy is taken before the dialog runs because OK overwrites m_strTitle. Cancelling or
  // leaving the title as it was counts as success and does not touch the file.
  const std::string before = dlg.m_strTitle;
  if (dlg.DoModal() != plat::IdOk || dlg.m_strTitle == before) return true;
  grid.SetTitle(dlg.m_strTitle);
  // The view reads its grid without write access; a second handle rewrites the header.
  CGridData file;
  bool ok = file.OpenGrid(grid.GetPathName(), {}, CDAFile::modeReadWrite);
  if (ok) {
    file.SetTitle(dlg.m_strTitle);
    // The result of closing replaces that of opening, so a failure while finishing the file is
    // reported as well.
    ok = file.CloseGrid(true);
  }
  if (!ok) {
    // A grid error is preferred; the error of the underlying file layer is used only when the grid
    // error is 0.
    const int32_t err = file.GetGridError() ? file.GetGridError() : file.GetDAError();
    plat::MessageBox(file.GetErrorText(err), {}, plat::Buttons::Ok, plat::Icon::Exclamation);
  }
  return ok;
}
