/*
 * Implements six small option dialogs that share helpers for creating controls and registering
 * them by id. In each one the constructor builds the form and DoDataExchange ties the ids to
 * members in both directions. Buttons that load defaults set the members first and then write them
 * out with UpdateData(false). The borders dialog also converts its values, unpacking bit masks
 * before the form is filled and packing them again on OK.
 */
#include "photomontage/ui/dialogs/montageoptiondlgs.h"

#include "photomontage/data/earthcurvaturecheck.h"
#include "platform/filechoice.h"
#include "platform/messagebox.h"
#include "platform/paths.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// The cast is unchecked and relies on the dialog window having a QVBoxLayout as its layout.
QVBoxLayout* OptLayout(const plat::Dialog& dlg) {
  return static_cast<QVBoxLayout*>(dlg.GetWindow()->layout());
}

// Registers the new box under its id so that GetDlgButton can find it; the caller still has to
// place it in a layout.
QCheckBox* OptCheck(plat::Dialog& dlg, int id, const char* text) {
  auto* box = new QCheckBox(text);
  dlg.AddControl(id, box);
  return box;
}

QLineEdit* OptEdit(plat::Dialog& dlg, int id) {
  auto* edit = new QLineEdit;
  dlg.AddControl(id, edit);
  return edit;
}

// Exchanges one whole number and checks its range. PrepareCtrl comes first so that a failure is
// tied to this field, and the range check follows the text because it tests the value just read.
void OptIntField(plat::DataExchange* dx, plat::Dialog& dlg, int id, int32_t& value, int32_t min,
              int32_t max) {
  dx->PrepareCtrl(dlg.GetDlgItem(id));
  plat::DDX_Text(dx, dlg.GetDlgItem(id), value);
  plat::DDV_MinMaxInt(dx, value, min, max);
}

}  // namespace

CLegendVisibleDlg::CLegendVisibleDlg(QWidget* parent) : plat::Dialog(parent, "Display of Legend") {
  OptLayout(*this)->addWidget(OptCheck(*this, idShowLegend, "Show legend"));
  OptLayout(*this)->addWidget(OptCheck(*this, idShowAll, "Show all wind farm legends"));
  OptLayout(*this)->addWidget(new QLabel("If not set only displays wind farms visible in the view."));
  AddOkCancel();
}

void CLegendVisibleDlg::DoDataExchange(plat::DataExchange* dx) {
  plat::DDX_Check(dx, GetDlgButton(idShowLegend), m_bShowLegend);
  plat::DDX_Check(dx, GetDlgButton(idShowAll), m_bShowAllLegends);
}

CQVLineWidthsDlg::CQVLineWidthsDlg(QWidget* parent) : plat::Dialog(parent, "Line Widths") {
  auto* grid = new QGridLayout;
  grid->addWidget(new QLabel("Line widths in multiples of 0.1mm (0=1 pixel)"), 0, 0, 1, 4);
  grid->addWidget(new QLabel("Screen      Export      Print"), 1, 1, 1, 3);
  const char* rows[] = {"Wire frame :", "Turbines :", "Markers :"};
  for (int r = 0; r < 3; ++r) {
    grid->addWidget(new QLabel(rows[r]), r + 2, 0);
    // The ids run along each row, and the same offset indexes m_nWidths. Markers (r = 2) for
    // export (c = 1) is idFirst + 7 and m_nWidths[7]. The grid position is shifted by two heading
    // rows and one caption column.
    for (int c = 0; c < 3; ++c) grid->addWidget(OptEdit(*this, idFirst + 3 * r + c), r + 2, c + 1);
  }
  OptLayout(*this)->addLayout(grid);
  OptLayout(*this)->addWidget(AddCommandButton(idDefaults, "Defaults", [this] { OnDefaults(); }));
  AddOkCancel();
}

void CQVLineWidthsDlg::DoDataExchange(plat::DataExchange* dx) {
  for (int i = 0; i < 9; ++i) OptIntField(dx, *this, idFirst + i, m_nWidths[size_t(i)], 0, kMaxLineWidth);
}

// Replaces all nine widths, including any typed but not yet read. The members change at once, so a
// later Cancel does not bring the old values back.
void CQVLineWidthsDlg::OnDefaults() {
  m_nWidths = kDefaultLineWidths;
  UpdateData(false);
}

CQVPanAnimationDlg::CQVPanAnimationDlg(QWidget* parent) : plat::Dialog(parent, "Animation Panning") {
  OptLayout(*this)->addWidget(OptCheck(*this, idPan, "Pan the photomontage animation : "));
  auto* row = new QHBoxLayout;
  row->addWidget(new QLabel("Panning time (secs side to side) :"));
  row->addWidget(OptEdit(*this, idPanTime));
  OptLayout(*this)->addLayout(row);
  AddOkCancel();
}

void CQVPanAnimationDlg::DoDataExchange(plat::DataExchange* dx) {
  plat::DDX_Check(dx, GetDlgButton(idPan), m_bPan);
  // The time is checked even when panning is switched off, so a value outside 1 to 100000 stops OK
  // either way.
  OptIntField(dx, *this, idPanTime, m_nPanTime, 1, 100000);
}

CQVBordersDlg::CQVBordersDlg(QWidget* parent) : plat::Dialog(parent, "Borders") {
  auto* grid = new QGridLayout;
  grid->addWidget(new QLabel("Screen      Export      Print"), 0, 1, 1, 3);
  grid->addWidget(new QLabel("Wire frame border :      "), 1, 0);
  grid->addWidget(new QLabel("Photomontage border :"), 2, 0);
  for (int c = 0; c < 3; ++c) {
    // Screen, export and print must have consecutive ids after idWireScreen and idPhotoScreen,
    // both here and in DoDataExchange. The column c is also the index into m_bWire and m_bPhoto.
    grid->addWidget(OptCheck(*this, idWireScreen + c, ""), 1, c + 1);
    grid->addWidget(OptCheck(*this, idPhotoScreen + c, ""), 2, c + 1);
  }
  OptLayout(*this)->addLayout(grid);
  OptLayout(*this)->addWidget(new QLabel("The border size is set in the File / Page Setup menu item"));
  AddOkCancel();
}

bool CQVBordersDlg::OnInitDialog() {
  // The check boxes are tied to the unpacked flags and not to the masks, so unpacking has to
  // precede the filling of the form.
  m_bWire = UnpackBorderMask(m_nWireMask);
  m_bPhoto = UnpackBorderMask(m_nPhotoMask);
  return plat::Dialog::OnInitDialog();
}

void CQVBordersDlg::DoDataExchange(plat::DataExchange* dx) {
  for (int c = 0; c < 3; ++c) plat::DDX_Check(dx, GetDlgButton(idWireScreen + c), m_bWire[size_t(c)]);
  for (int c = 0; c < 3; ++c)
    plat::DDX_Check(dx, GetDlgButton(idPhotoScreen + c), m_bPhoto[size_t(c)]);
}

void CQVBordersDlg::OnOK() {
  if (!UpdateData(true)) return;
  // The masks change only after a successful read, so Cancel leaves the caller's values as they
  // were.
  m_nWireMask = PackBorderMask(m_bWire);
  m_nPhotoMask = PackBorderMask(m_bPhoto);
  EndDialog(plat::IdOk);
}

// Keeps the project pointer without owning it. It may be null, which turns OnReset into a no-op;
// otherwise the project must outlive the dialog, because it is read when the button is pressed.
CQVEarthCurvDlg::CQVEarthCurvDlg(const CQVProject* project, QWidget* parent)
    : plat::Dialog(parent, "Earth's Radius"), m_pProject(project) {
  auto* grid = new QGridLayout;
  grid->addWidget(OptCheck(*this, idCurvature, "Include Earth's curvature"), 0, 0, 1, 2);
  grid->addWidget(new QLabel("Earth's radius (km) :"), 1, 0);
  grid->addWidget(OptEdit(*this, idRadius), 1, 1);
  grid->addWidget(OptCheck(*this, idRefraction, "Include atmospheric refraction"), 2, 0, 1, 2);
  grid->addWidget(new QLabel("Refraction coefficient :"), 3, 0);
  grid->addWidget(OptEdit(*this, idCoeff), 3, 1);
  OptLayout(*this)->addLayout(grid);
  OptLayout(*this)->addWidget(
      AddCommandButton(idReset, "Reset to project defaults", [this] { OnReset(); }));
  for (int id : {idCurvature, idRefraction})
    QObject::connect(GetDlgButton(id), &QAbstractButton::toggled, [this] { EnableFields(); });
  AddOkCancel();
}

bool CQVEarthCurvDlg::OnInitDialog() {
  const bool ok = plat::Dialog::OnInitDialog();
  // A box that keeps its state while the form is filled sends no signal, so the fields are set
  // once explicitly.
  EnableFields();
  return ok;
}

void CQVEarthCurvDlg::DoDataExchange(plat::DataExchange* dx) {
  plat::DDX_Check(dx, GetDlgButton(idCurvature), m_bUseCurvature);
  plat::DDX_Check(dx, GetDlgButton(idRefraction), m_bUseRefraction);
  // Radius and coefficient are read and checked even while their fields are disabled, so the
  // values they hold must be in range for OK to succeed.
  OptIntField(dx, *this, idRadius, m_nRadiusKM, kMinEarthRadiusKM, kMaxEarthRadiusKM);
  dx->PrepareCtrl(GetDlgItem(idCoeff));
  plat::DDX_Text(dx, GetDlgItem(idCoeff), m_dRefractCoeff);
  plat::DDV_MinMaxDouble(dx, m_dRefractCoeff, kMinRefractCoeff, kMaxRefractCoeff);
}

// Takes the two ticks from the controls, since the members still hold the state of the last
// exchange when a box is toggled. The radius and coefficient passed along are the member values.
void CQVEarthCurvDlg::EnableFields() {
  const CEarthCurvatureEnables e = EarthCurvatureEnables(
      {GetDlgButton(idCurvature)->isChecked() ? 1 : 0,
       GetDlgButton(idRefraction)->isChecked() ? 1 : 0, m_nRadiusKM, m_dRefractCoeff});
  GetDlgItem(idRadius)->setEnabled(e.radius);
  GetDlgItem(idRefraction)->setEnabled(e.refraction);
  GetDlgItem(idCoeff)->setEnabled(e.coefficient);
}

void CQVEarthCurvDlg::OnReset() {
  if (!m_pProject) return;
  const CEarthCurvatureValues v = EarthCurvatureFromProject(*m_pProject);
  m_bUseCurvature = v.useCurvature;
  m_bUseRefraction = v.useRefraction;
  m_nRadiusKM = v.radiusKM;
  m_dRefractCoeff = v.refractCoeff;
  UpdateData(false);
  // Settles the fields after both boxes have their final state. During UpdateData the first box
  // may signal while the second still shows its old tick, and an unchanged box does not signal.
  EnableFields();
}

CQVExportBlock::CQVExportBlock(QWidget* parent)
    : plat::Dialog(parent, "Export Animation Frame and Block Images") {
  auto* row = new QHBoxLayout;
  row->addWidget(new QLabel("Animation file :"));
  row->addWidget(OptEdit(*this, idFile));
  row->addWidget(AddCommandButton(idBrowse, "Browse", [this] { OnBrowse(); }));
  OptLayout(*this)->addLayout(row);
  const std::pair<int, const char*> types[] = {{idPng, "Portable network graphics (*.png)"},
                                               {idBmp, "Windows bitmap (*.bmp)"},
                                               {idJpeg, "JPEG - (*.jpg)"}};
  for (const auto& [id, text] : types) {
    // There is no button group here: the three exclude each other because the layout puts them
    // under one parent. A second set of radio buttons in this dialog would need groups.
    auto* radio = new QRadioButton(text);
    AddControl(id, radio);
    OptLayout(*this)->addWidget(radio);
  }
  for (const char* text :
       {"Exported files will be named:", "Animation file name\n      + \"FRxxxBLyyy.typ\"",
        "xxx is frame number (001, 002 etc)", "yyy is block number (001, 002 etc)",
        "typ is image format selected"})
    OptLayout(*this)->addWidget(new QLabel(text));
  AddOkCancel();
}

void CQVExportBlock::DoDataExchange(plat::DataExchange* dx) {
  // The list order gives m_nImageType: 0 PNG, 1 bitmap, 2 JPEG. Keep it in step with code that
  // reads the number.
  plat::DDX_Radio(dx, {GetDlgButton(idPng), GetDlgButton(idBmp), GetDlgButton(idJpeg)},
                  m_nImageType);
  dx->PrepareCtrl(GetDlgItem(idFile));
  plat::DDX_Text(dx, GetDlgItem(idFile), m_strFileName);
  plat::DDV_MaxChars(dx, m_strFileName, 260);
}

void CQVExportBlock::OnOK() {
  if (!UpdateData(true)) return;
  // Tested after UpdateData, which fills m_strFileName from the field. An empty name keeps the
  // dialog open with the focus on that field.
  if (m_strFileName.empty()) {
    plat::MessageBox("Please specify a file name");
    GetDlgItem(idFile)->setFocus();
    return;
  }
  EndDialog(plat::IdOk);
}

void CQVExportBlock::OnBrowse() {
  const std::string folder = plat::CurrentFolder();
  plat::FileChoiceRequest request;
  request.kind = plat::FileChoiceRequest::Kind::Open;
  request.filter = "Animation file (*.mva)|*.mva|";
  request.initialFolder = folder;
  const auto path = plat::ChooseFile(request);
  // Puts the current folder back in case the file choice has moved it, whether or not a file was
  // chosen.
  plat::SetCurrentFolder(folder);
  // Cancel leaves the field as it was. A chosen path goes into the field, and the member follows
  // when OnOK reads the form.
  if (path) SetDlgItemText(idFile, *path);
}
