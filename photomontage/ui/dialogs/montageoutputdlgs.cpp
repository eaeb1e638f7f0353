/*
 * Builds the controls of three output dialogs and moves values between them and the dialogs'
 * public members. A caller sets the members, runs the dialog and reads them back after OK. While a
 * dialog is open, small handlers keep dependent members and controls in step: the output path with
 * direct printing, the height with the width, the legend name with the file name. The vector and
 * photomontage dialogs read their controls again on OK and close only when the checks pass. The
 * wireframe dialog reuses the map export dialog and only renumbers, hides and presets parts of it.
 */
#include "photomontage/ui/dialogs/montageoutputdlgs.h"

#include "foundation/globalvars.h"
#include "foundation/images/dibworld.h"
#include "platform/filechoice.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "platform/registry.h"
#include "platform/ui/drawing/text.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <cstdio>
#include <cstdlib>

namespace {

// The cast is unchecked, so the dialog window's top layout has to be a QVBoxLayout.
QVBoxLayout* OutLayout(const plat::Dialog& dlg) {
  return static_cast<QVBoxLayout*>(dlg.GetWindow()->layout());
}

// The format must take exactly one double. Text beyond 63 characters is cut off by snprintf;
// "%.3lf" with 26.66667 gives "26.667".
std::string OutFmt(const char* format, double v) {
  char text[64];
  std::snprintf(text, sizeof text, format, v);
  return text;
}

// A key without a stored folder leaves the current folder as it is.
void OutFolder(const char* key) {
  const std::string folder = GetGlobalVars().GetFolder(key);
  if (!folder.empty()) plat::SetCurrentFolder(folder);
}

}  // namespace

// ---- vector output

CQVHPGLOutputDlg::CQVHPGLOutputDlg(QWidget* parent) : plat::Dialog(parent, "HPGL Output") {
  auto* grid = new QGridLayout;
  int row = 0;
  auto* direct = new QCheckBox("Send direct to printer (no file is produced)");
  AddControl(idDirect, direct);
  grid->addWidget(direct, row++, 0, 1, 3);
  auto* path = new QLineEdit;
  AddControl(idPath, path);
  grid->addWidget(new QLabel("Output file :"), row, 0);
  grid->addWidget(path, row, 1);
  grid->addWidget(AddCommandButton(idBrowse, "Browse", [this] { OnBrowse(); }), row++, 2);
  // Adds one row with two exclusive buttons; row is captured by reference, so each call moves the
  // grid on. Every pair needs its own QButtonGroup: radio buttons under one parent otherwise
  // exclude each other, and choosing Landscape would clear the chosen format.
  auto radios = [&](int first, const char* a, int second, const char* b) {
    auto* ra = new QRadioButton(a);
    auto* rb = new QRadioButton(b);
    AddControl(first, ra);
    AddControl(second, rb);
    auto* g = new QButtonGroup(GetWindow());
    g->addButton(ra);
    g->addButton(rb);
    grid->addWidget(ra, row, 0);
    grid->addWidget(rb, row++, 1);
  };
  radios(idPcl, "HP PCL/5 (LaserJet HPGL) format", idPlain, "HPGL plotter format");
  radios(idPortrait, "Portrait", idLandscape, "Landscape");
  auto* page = new QComboBox;
  // The position in this list is the value exchanged as m_nPage: 0 is the default size, 1 is A3, 2
  // is A4. Inserting or reordering entries changes what an index already held by a caller means.
  for (const char* p : {"Default page size", "A3 297 x 420 mm", "A4 210 x 297 mm",
                        "A5 148 x 210 mm", "B4 (JIS) 250 x 354 mm", "B5 (JIS) 182 x 257 mm",
                        "Quarto 215 x 275 mm", "Letter 8 1/2 x 11 in", "Tabloid 11 x 17 in",
                        "Ledger 17 x 11 in", "Legal 8 1/2 x 14 in", "Statement 5 1/2 x 8 1/2 in",
                        "Executive 7 1/4 x 10 1/2 in", "Folio 8 1/2 x 13 in", "10x14 in"})
    page->addItem(p);
  AddControl(idPage, page);
  grid->addWidget(new QLabel("Page size :"), row, 0);
  grid->addWidget(page, row++, 1);
  const std::pair<int, const char*> edits[] = {
      {idWireLW, "Wire frame (uses pen 1) in multiples of 0.1mm :"},
      {idTurbineLW, "Turbines (uses pen 2) in multiples of 0.1mm :"},
      {idMarkerLW, "Markers (uses pen 6) in multiples of 0.1mm :"},
      {idRatio, "Ratio of proportional font length relative to fixed font :"},
      {idHAdjust, "Horizontal adjustment when viewed as landscape (mm) :"},
      {idVAdjust, "Vertical adjustment when viewed as landscape (mm) :"}};
  for (const auto& [id, text] : edits) {
    auto* e = new QLineEdit;
    AddControl(id, e);
    grid->addWidget(new QLabel(text), row, 0);
    grid->addWidget(e, row++, 1);
    // The fill box goes in directly below the marker width and takes a grid row of its own, so the
    // remaining fields move down by one.
    if (id == idMarkerLW) {
      auto* fill = new QCheckBox("Draw turbine with solid black fill (default is white) :  ");
      AddControl(idFill, fill);
      grid->addWidget(fill, row++, 0, 1, 2);
    }
  }
  OutLayout(*this)->addLayout(grid);
  // The clicked signal comes from the user's action and not from setChecked, so OnFormat can clear
  // the direct print box without running OnDirect.
  QObject::connect(direct, &QAbstractButton::clicked, [this] { OnDirect(); });
  QObject::connect(GetDlgButton(idPcl), &QAbstractButton::clicked, [this] { OnFormat(0); });
  QObject::connect(GetDlgButton(idPlain), &QAbstractButton::clicked, [this] { OnFormat(1); });
  AddOkCancel();
}

// The kind must be set before the dialog is run. Open() may adjust the format and direct print for
// that kind, and its results go back into the members before the base class sets up the dialog;
// the enabled states follow once that is done.
bool CQVHPGLOutputDlg::OnInitDialog() {
  CVectorOutputState s{m_nKind, m_nFormat, m_bDirectPrint};
  s.Open();
  m_nFormat = s.format;
  m_bDirectPrint = s.directPrint;
  // Any kind other than 2 is treated as SVG, here and in OnBrowse.
  const bool svg = m_nKind != 2;
  GetWindow()->setWindowTitle(svg ? "SVG Output" : "HPGL Output");
  for (int id : {idDirect, idPcl, idPlain}) GetDlgItem(id)->setVisible(!svg);
  const bool ok = plat::Dialog::OnInitDialog();
  UpdateStates();
  return ok;
}

void CQVHPGLOutputDlg::DoDataExchange(plat::DataExchange* dx) {
  plat::DDX_Check(dx, GetDlgButton(idDirect), m_bDirectPrint);
  dx->PrepareCtrl(GetDlgItem(idPath));
  plat::DDX_Text(dx, GetDlgItem(idPath), m_strPath);
  plat::DDV_MaxChars(dx, m_strPath, 260);
  plat::DDX_Radio(dx, {GetDlgButton(idPcl), GetDlgButton(idPlain)}, m_nFormat);
  plat::DDX_Radio(dx, {GetDlgButton(idPortrait), GetDlgButton(idLandscape)}, m_nOrientation);
  plat::DDX_CBIndex(dx, static_cast<QComboBox*>(GetDlgItem(idPage)), m_nPage);
  // The line widths count tenths of a millimetre, so 1 to 100 means 0.1 mm to 10 mm and the
  // default of 2 is 0.2 mm. The pairs hold pointers to the members, so the loop exchanges the
  // members themselves.
  for (const auto& [id, value] : {std::pair<int, int32_t*>{idWireLW, &m_nWireLW},
                                  {idTurbineLW, &m_nTurbineLW}, {idMarkerLW, &m_nMarkerLW}}) {
    dx->PrepareCtrl(GetDlgItem(id));
    plat::DDX_Text(dx, GetDlgItem(id), *value);
    plat::DDV_MinMaxInt(dx, *value, 1, 100);
  }
  plat::DDX_Check(dx, GetDlgButton(idFill), m_bSolidFill);
  dx->PrepareCtrl(GetDlgItem(idRatio));
  plat::DDX_Text(dx, GetDlgItem(idRatio), m_dRatio);
  plat::DDV_MinMaxDouble(dx, m_dRatio, 0.1, 2.0);
  dx->PrepareCtrl(GetDlgItem(idHAdjust));
  plat::DDX_Text(dx, GetDlgItem(idHAdjust), m_dHAdjust);
  dx->PrepareCtrl(GetDlgItem(idVAdjust));
  plat::DDX_Text(dx, GetDlgItem(idVAdjust), m_dVAdjust);
}

// Works from the members, not the controls, so a handler has to store its new value before calling
// this.
void CQVHPGLOutputDlg::UpdateStates() {
  const CVectorOutputState s{m_nKind, m_nFormat, m_bDirectPrint};
  GetDlgItem(idPath)->setEnabled(s.PathEnabled());
  GetDlgItem(idBrowse)->setEnabled(s.PathEnabled());
  GetDlgItem(idDirect)->setEnabled(s.DirectPrintEnabled());
}

void CQVHPGLOutputDlg::OnDirect() {
  // Reads this one box instead of calling UpdateData, so a half-typed number elsewhere brings up
  // no range message.
  m_bDirectPrint = GetDlgButton(idDirect)->isChecked() ? 1 : 0;
  UpdateStates();
}

// The state object decides what a format change does to direct print; both results are stored
// before the controls are brought into line.
void CQVHPGLOutputDlg::OnFormat(int32_t format) {
  CVectorOutputState s{m_nKind, m_nFormat, m_bDirectPrint};
  s.ChooseFormat(format);
  m_nFormat = s.format;
  m_bDirectPrint = s.directPrint;
  if (!m_bDirectPrint) GetDlgButton(idDirect)->setChecked(false);
  UpdateStates();
}

// The current folder is switched to the module folder for the choice and to the project folder
// afterwards, also when the choice is cancelled. The chosen path goes only into the edit field;
// m_strPath gets it at the next UpdateData(true).
void CQVHPGLOutputDlg::OnBrowse() {
  const bool svg = m_nKind != 2;
  OutFolder("Module");
  plat::FileChoiceRequest request;
  request.kind = plat::FileChoiceRequest::Kind::Save;
  request.defaultExtension = svg ? "svg" : "plt";
  request.filter = svg ? "SVG file (*.svg)|*.svg||" : "HPGL file (*.plt)|*.plt||";
  request.initialFolder = plat::CurrentFolder();
  request.mustExist = false;
  request.confirmOverwrite = true;
  const auto path = plat::ChooseFile(request);
  if (path) SetDlgItemText(idPath, *path);
  OutFolder("Project");
}

void CQVHPGLOutputDlg::OnOK() {
  if (!UpdateData(true)) return;
  // An empty path is accepted when printing directly, since no file is produced then.
  if (m_strPath.empty() && !m_bDirectPrint) {
    plat::MessageBox("An output file or direct print must be specified");
    GetDlgItem(idPath)->setFocus();
    return;
  }
  EndDialog(plat::IdOk);
}

// ---- photomontage image export

CQVExportQvMontageDlg::CQVExportQvMontageDlg(QWidget* parent)
    : plat::Dialog(parent, "Export Photomontage") {
  auto* grid = new QGridLayout;
  int row = 0;
  auto* file = new QLineEdit;
  AddControl(idFile, file);
  grid->addWidget(new QLabel("File name :"), row, 0);
  grid->addWidget(file, row, 1, 1, 2);
  grid->addWidget(AddCommandButton(idBrowse, "Browse", [this] { OnBrowse(); }), row++, 3);
  auto* width = new QLineEdit;
  auto* height = new QLineEdit;
  auto* unit = new QComboBox;
  unit->addItems({"cm", "inches"});
  AddControl(idWidth, width);
  AddControl(idHeight, height);
  AddControl(idUnit, unit);
  // The pixel sizes are plain labels, registered as controls so that OnInitDialog can fill them by
  // number.
  auto* pw = new QLabel;
  auto* ph = new QLabel;
  AddControl(idPixelWidth, pw);
  AddControl(idPixelHeight, ph);
  grid->addWidget(new QLabel("Width :"), row, 0);
  grid->addWidget(width, row, 1);
  grid->addWidget(unit, row, 2);
  grid->addWidget(pw, row++, 3);
  grid->addWidget(new QLabel("Height :"), row, 0);
  grid->addWidget(height, row, 1);
  grid->addWidget(new QLabel("Pixel size"), row, 2);
  grid->addWidget(ph, row++, 3);
  OutLayout(*this)->addLayout(grid);
  for (int id : {idFlat, idCurved}) {
    auto* l = new QLabel;
    AddControl(id, l);
    OutLayout(*this)->addWidget(l);
  }
  auto* g = new QButtonGroup(GetWindow());
  for (const auto& [id, text] :
       {std::pair<int, const char*>{idRendered, "Rendered turbines plus label if visible and not exported"},
        {idRenderedWire, "Rendered turbines plus label and wire-frame etc."},
        {idOutline, "Outline turbines plus label and wire-frame etc."}}) {
    auto* r = new QRadioButton(text);
    AddControl(id, r);
    g->addButton(r);
    OutLayout(*this)->addWidget(r);
  }
  auto* label = new QCheckBox("Export Label (it will not appear on the photomontage)");
  AddControl(idExportLabel, label);
  OutLayout(*this)->addWidget(label);
  auto* legend = new QLabel;
  AddControl(idLegendName, legend);
  OutLayout(*this)->addWidget(legend);
  // Only typing emits textEdited; setting the text from code does not. That lets width and height
  // rewrite each other without an endless exchange.
  QObject::connect(width, &QLineEdit::textEdited, [this] { OnChangeWidth(); });
  QObject::connect(height, &QLineEdit::textEdited, [this] { OnChangeHeight(); });
  // Unlike textEdited, this signal also comes when code changes the index, so m_bSync holds OnUnit
  // back while the controls are being filled.
  QObject::connect(unit, qOverload<int>(&QComboBox::currentIndexChanged), [this] {
    if (!m_bSync) OnUnit();
  });
  QObject::connect(file, &QLineEdit::textEdited, [this] {
    m_strFileName = GetDlgItemText(idFile);
    UpdateLegendName();
  });
  AddOkCancel();
}

bool CQVExportQvMontageDlg::OnInitDialog() {
  SetDlgItemText(idPixelWidth, std::to_string(m_nPixelWidth));
  SetDlgItemText(idPixelHeight, std::to_string(m_nPixelHeight));
  // The caller's width is in centimetres: 40 becomes 15.748 when inches are chosen.
  if (m_nUnit == 1) m_dWidth /= 2.54;
  // The height is derived from the picture's shape and replaces the caller's: 3000 x 2000 pixels
  // give 1.5, so a width of 40 gives 26.667. A pixel height of zero falls back to 1.0, and an
  // aspect of zero skips the division.
  m_dAspect = m_nPixelHeight > 0 ? double(m_nPixelWidth) / m_nPixelHeight : 1.0;
  if (m_dAspect > 0.0) m_dHeight = m_dWidth / m_dAspect;
  m_bSync = true;
  const bool ok = plat::Dialog::OnInitDialog();
  m_bSync = false;
  UpdateLegendName();
  UpdateDistances();
  return ok;
}

void CQVExportQvMontageDlg::DoDataExchange(plat::DataExchange* dx) {
  dx->PrepareCtrl(GetDlgItem(idFile));
  plat::DDX_Text(dx, GetDlgItem(idFile), m_strFileName);
  plat::DDV_MaxChars(dx, m_strFileName, 260);
  dx->PrepareCtrl(GetDlgItem(idWidth));
  plat::DDX_Text(dx, GetDlgItem(idWidth), m_dWidth);
  plat::DDV_MinMaxDouble(dx, m_dWidth, 0.0, 100000.0);
  dx->PrepareCtrl(GetDlgItem(idHeight));
  plat::DDX_Text(dx, GetDlgItem(idHeight), m_dHeight);
  plat::DDV_MinMaxDouble(dx, m_dHeight, 0.0, 100000.0);
  plat::DDX_CBIndex(dx, static_cast<QComboBox*>(GetDlgItem(idUnit)), m_nUnit);
  // The order in this list sets m_nContent: 0 rendered, 1 rendered with wire frame, 2 outline. The
  // control numbers run 3987, 3990, 3989 and do not follow it.
  plat::DDX_Radio(dx, {GetDlgButton(idRendered), GetDlgButton(idRenderedWire), GetDlgButton(idOutline)},
                  m_nContent);
  plat::DDX_Check(dx, GetDlgButton(idExportLabel), m_bExportLabel);
}

// The member keeps the legend's full name for the caller while the label shows just the last part.
// Without a file name both are empty.
void CQVExportQvMontageDlg::UpdateLegendName() {
  m_strLegendName = m_strFileName.empty() ? std::string() : MontageLegendFileName(m_strFileName);
  SetDlgItemText(idLegendName,
                 m_strLegendName.empty() ? std::string() : "File name : " + plat::FileNamePart(m_strLegendName));
}

// The width is passed in the unit currently chosen, so m_dWidth and m_nUnit have to agree before
// this is called.
void CQVExportQvMontageDlg::UpdateDistances() {
  const bool inches = m_nUnit == 1;
  const CViewingDistances d = MontageViewingDistances(m_dIncludedAngle, m_dWidth);
  SetDlgItemText(idFlat, ViewingDistanceText(m_dIncludedAngle, d.flat, false, inches));
  SetDlgItemText(idCurved, ViewingDistanceText(m_dIncludedAngle, d.curved, true, inches));
}

// Keeps the aspect while typing: 30 at an aspect of 1.5 writes "20.000" as the height. atof turns
// empty or non-numeric text into 0, so a cleared field gives a height of 0.000 and no message.
void CQVExportQvMontageDlg::OnChangeWidth() {
  m_dWidth = std::atof(GetDlgItemText(idWidth).c_str());
  if (m_dAspect > 0.0) {
    m_dHeight = m_dWidth / m_dAspect;
    SetDlgItemText(idHeight, OutFmt("%.3lf", m_dHeight));
  }
  UpdateDistances();
}

// The reverse of OnChangeWidth: 20 at an aspect of 1.5 gives a width of 30.000.
void CQVExportQvMontageDlg::OnChangeHeight() {
  m_dHeight = std::atof(GetDlgItemText(idHeight).c_str());
  m_dWidth = m_dAspect * m_dHeight;
  SetDlgItemText(idWidth, OutFmt("%.3lf", m_dWidth));
  UpdateDistances();
}

void CQVExportQvMontageDlg::OnUnit() {
  // UpdateData(true) overwrites m_nUnit, so the old unit has to be saved first.
  const int32_t before = m_nUnit;
  if (!UpdateData(true)) return;
  // Scaling happens only on a real change, otherwise the sizes would drift from the unit shown.
  // Going to inches, 40 becomes 15.748; going back multiplies by 2.54.
  if (m_nUnit != before) {
    const double f = m_nUnit == 1 ? 1.0 / 2.54 : 2.54;
    m_dWidth *= f;
    m_dHeight *= f;
  }
  m_bSync = true;
  UpdateData(false);
  m_bSync = false;
  UpdateDistances();
}

// Runs the image class's own file selection, starting with the file type last stored in the
// profile and in the caller's start folder if there is one.
void CQVExportQvMontageDlg::OnBrowse() {
  CDIBWorld image;
  int32_t filter = plat::GetProfileInt("IMAGELOAD", "Filter", m_nFilterIndex);
  const std::string folder = plat::CurrentFolder();
  if (!m_strStartFolder.empty()) plat::SetCurrentFolder(m_strStartFolder);
  const std::string path = image.SelectExportFile(&filter);
  // Restored before any of the returns below, so an error or an empty result does not leave the
  // folder changed.
  plat::SetCurrentFolder(folder);
  if (image.m_nError) {
    plat::MessageBox(image.GetErrorMessage(), {}, plat::Buttons::Ok, plat::Icon::Exclamation);
    return;
  }
  // An empty path without an error keeps the old name and the stored file type.
  if (path.empty()) return;
  m_nFilterIndex = filter;
  plat::WriteProfileInt("IMAGELOAD", "Filter", filter);
  m_strFileName = path;
  SetDlgItemText(idFile, path);
  UpdateLegendName();
}

// Each failed check returns with the dialog still open.
void CQVExportQvMontageDlg::OnOK() {
  if (!UpdateData(true)) return;
  if (m_strFileName.empty()) {
    plat::MessageBox("Please specify an output file name.");
    GetDlgItem(idFile)->setFocus();
    return;
  }
  UpdateLegendName();
  // Sizes go back in centimetres while m_nUnit keeps the user's choice. This comes after the last
  // check because a dialog that stayed open would convert again on the next OK: 15.748 inches
  // becomes 40 cm once, but 101.6 the second time.
  if (m_nUnit == 1) {
    m_dWidth *= 2.54;
    m_dHeight *= 2.54;
  }
  EndDialog(plat::IdOk);
}

// ---- wireframe image export

CQVExportWireDlg::CQVExportWireDlg(QWidget* parent) : CQVExportMapDlg(parent) {
  // This template's control numbers for the same fields.
  const std::pair<int, QWidget*> ids[] = {
      {6340, m_pFileName},      {6341, m_pBrowse},      {6342, m_pResolution},
      {6343, m_pWidth},         {6344, m_pHeight},      {6345, m_pSizeUnits},
      {6346, m_pResUnits},      {6347, m_pMaintainAspect}, {6348, m_pRatio},
      {6349, m_pMaintainScale}, {6350, m_pScale},       {6351, m_pUseBackground},
      {6352, m_pPixelWidth},    {6353, m_pPixelHeight}};
  // The widgets already exist in the base dialog; they are registered here under this dialog's
  // numbers and their object names changed to match.
  for (const auto& [id, w] : ids) {
    AddControl(id, w);
    w->setObjectName(QString::number(id));
  }
  m_pGroup->hide();
  // No map region and no scale: the kept aspect is the window's (SetWindowPixels), and
  // width and height can be typed apart when it is not kept.
  m_bRegion = 0;
  // Read in OnInitDialog, which hides the background box while this is set.
  m_bNoBackground = 1;
}

// Stores the window as the single entry at index 0, selected by m_nGroups. Call it before the
// dialog is run, as the sizes set the aspect.
void CQVExportWireDlg::SetWindowPixels(int32_t width, int32_t height) {
  m_nGroups = 0;
  m_GroupWidths = {width};
  m_GroupHeights = {height};
}

bool CQVExportWireDlg::OnInitDialog() {
  const bool ok = CQVExportMapDlg::OnInitDialog();
  if (m_bNoBackground) m_pUseBackground->hide();
  return ok;
}
