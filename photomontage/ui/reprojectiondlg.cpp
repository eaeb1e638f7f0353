/*
 * Lets the user choose a photograph, its projection and included angle, shows the size the
 * reprojected picture will have, and runs the reprojection into a chosen file. UpdateSizes turns
 * the members into the labels, so code that changes the angle, the projection or the photograph's
 * size calls it afterwards. The members are filled in two ways: clicks and typing are read
 * directly and silently, while Reproject goes through DoDataExchange, which checks the values and
 * shows messages. Both browse handlers move the process's current folder and end by making the
 * project's folder current again, because the input name is later looked up as it stands.
 */
#include "photomontage/ui/reprojectiondlg.h"

#include "datadocs/project/qvproject.h"
#include "foundation/globalvars.h"
#include "foundation/images/dibworld.h"
#include "foundation/images/geoimage.h"
#include "foundation/ui/messagebox.h"
#include "platform/messagebox.h"
#include "platform/paths.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

std::string Sized(int32_t w, int32_t h) {
  char text[48];
  std::snprintf(text, sizeof text, "%d x %d", w, h);
  return text;
}

// Takes either kind of separator: "shots/a.tif" gives "shots". Both "a.tif" and "/a.tif" give an
// empty string, which OnBrowseOutput takes as a reason to leave the current folder alone.
std::string FolderOf(const std::string& path) {
  const size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

void MakeCurrent(const char* key) {
  const std::string folder = GetGlobalVars().GetFolder(key);
  if (!folder.empty()) plat::SetCurrentFolder(folder);
}

}  // namespace

CReprojectionDlg::CReprojectionDlg(QWidget* parent) : plat::Dialog(parent, "Reprojection") {
  // The cast is unchecked, so the base dialog must already have given its window a vertical box
  // layout.
  auto* layout = static_cast<QVBoxLayout*>(GetWindow()->layout());
  auto* grid = new QGridLayout;
  // The row advances in the call that adds a row's last widget; a widget added to an existing row
  // has to go before that call.
  int row = 0;
  auto* input = new QLineEdit;
  // The name comes from the chooser and cannot be typed, because OnBrowseInput reads the width and
  // height together with it; an edited name would keep the previous photograph's size.
  input->setReadOnly(true);
  AddControl(idInputFile, input);
  grid->addWidget(new QLabel("Input photograph :"), row, 0);
  grid->addWidget(input, row, 1);
  grid->addWidget(AddCommandButton(idBrowseInput, "Browse...", [this] { OnBrowseInput(); }), row++, 2);
  auto* cylindrical = new QRadioButton("Cylindrical projection");
  auto* planar = new QRadioButton("Planar projection");
  AddControl(idCylindrical, cylindrical);
  AddControl(idPlanar, planar);
  // Two radio groups in one window: each needs a group of its own to be exclusive alone.
  auto* projections = new QButtonGroup(GetWindow());
  projections->addButton(cylindrical);
  projections->addButton(planar);
  grid->addWidget(cylindrical, row, 0);
  grid->addWidget(planar, row++, 1);
  auto* size = new QLabel;
  AddControl(idInputSize, size);
  grid->addWidget(new QLabel("Input size :"), row, 0);
  grid->addWidget(size, row++, 1);
  auto* angle = new QLineEdit;
  AddControl(idAngle, angle);
  grid->addWidget(new QLabel("Included angle (degrees) :"), row, 0);
  grid->addWidget(angle, row, 1);
  auto* shown = new QLabel;
  AddControl(idAngleShown, shown);
  grid->addWidget(shown, row++, 2);
  auto* full = new QCheckBox("Reproject full image:");
  AddControl(idFullImage, full);
  grid->addWidget(full, row++, 0, 1, 2);
  auto* outProjection = new QLabel;
  AddControl(idOutputProjection, outProjection);
  grid->addWidget(outProjection, row++, 0, 1, 3);
  auto* nearest = new QRadioButton("Nearest pixel");
  auto* simple = new QRadioButton("Simple average");
  auto* complex = new QRadioButton("Complex average");
  AddControl(idNearest, nearest);
  AddControl(idSimple, simple);
  AddControl(idComplex, complex);
  auto* methods = new QButtonGroup(GetWindow());
  for (QRadioButton* b : {nearest, simple, complex}) methods->addButton(b);
  grid->addWidget(nearest, row, 0);
  grid->addWidget(simple, row, 1);
  grid->addWidget(complex, row++, 2);
  auto* outSize = new QLabel;
  AddControl(idOutputSize, outSize);
  grid->addWidget(new QLabel("Output size :"), row, 0);
  grid->addWidget(outSize, row++, 1);
  auto* output = new QLineEdit;
  output->setReadOnly(true);
  AddControl(idOutputFile, output);
  grid->addWidget(new QLabel("Output photograph :"), row, 0);
  grid->addWidget(output, row, 1);
  grid->addWidget(AddCommandButton(idBrowseOutput, "Browse...", [this] { OnBrowseOutput(); }), row++, 2);
  layout->addLayout(grid);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(AddCommandButton(idReproject, "Reproject", [this] { OnReproject(); }));
  buttons->addWidget(AddCommandButton(plat::IdCancel, "Exit", [this] { OnCancel(); }));
  layout->addLayout(buttons);
  // Qt emits clicked and textEdited for the user's actions, not when code sets a button or a text,
  // so loading the controls from the members does not run these handlers.
  for (int id : {idCylindrical, idPlanar, idFullImage})
    QObject::connect(GetDlgButton(id), &QAbstractButton::clicked, [this] { OnChoiceClicked(); });
  QObject::connect(angle, &QLineEdit::textEdited, [this] { OnAngleChanged(); });
}

// The project may be null, and ProjectFolder then uses the program's own setting. The pointer is
// kept and read at each call, so the project must outlive the dialog.
CReprojectionDlg::CReprojectionDlg(CQVProject* project, QWidget* parent) : CReprojectionDlg(parent) {
  m_pProject = project;
}

CReprojectionDlg::~CReprojectionDlg() = default;

std::string CReprojectionDlg::ProjectFolder() const {
  if (m_pProject && !m_pProject->GetFolder().empty()) return m_pProject->GetFolder();
  return GetGlobalVars().GetFolder("Project");
}

void CReprojectionDlg::MakeProjectFolderCurrent() const {
  if (const std::string folder = ProjectFolder(); !folder.empty()) plat::SetCurrentFolder(folder);
}

bool CReprojectionDlg::OnInitDialog() {
  const bool ok = plat::Dialog::OnInitDialog();
  // The size and projection labels take no part in DoDataExchange, so they are filled here for the
  // first time.
  UpdateSizes();
  return ok;
}

void CReprojectionDlg::DoDataExchange(plat::DataExchange* dx) {
  // The order of the buttons is the stored value: 0 is cylindrical and 1 planar, as UpdateSizes
  // and ReprojectPhoto test it. The resampling buttons must likewise follow the order of
  // qvph::Resampling, to which their index is cast.
  plat::DDX_Radio(dx, {GetDlgButton(idCylindrical), GetDlgButton(idPlanar)}, m_nProjection);
  plat::DDX_Radio(dx, {GetDlgButton(idNearest), GetDlgButton(idSimple), GetDlgButton(idComplex)},
                  m_nResampling);
  plat::DDX_Text(dx, GetDlgItem(idInputFile), m_strInputFile);
  plat::DDX_Text(dx, GetDlgItem(idOutputFile), m_strOutputFile);
  dx->PrepareCtrl(GetDlgItem(idAngle));
  plat::DDX_Text(dx, GetDlgItem(idAngle), m_dAngle);
  plat::DDV_MinMaxDouble(dx, m_dAngle, 1.0, 160.0);
  plat::DDX_Check(dx, GetDlgButton(idFullImage), m_bFullImage);
  if (!dx->m_bSaveAndValidate || dx->Failed()) return;
  // Cuts to three decimals without rounding, as OnAngleChanged does, so the preview and the job
  // use the same angle: 45.6789 becomes 45.678. Both limits are whole numbers, so the cut cannot
  // take a value out of range.
  m_dAngle = std::trunc(m_dAngle * 1000) / 1000;
  if (m_strInputFile.empty()) {
    plat::MessageBox("Please specify a file name");
    dx->PrepareCtrl(GetDlgItem(idInputFile));
    dx->Fail();
    return;
  }
  const std::string full = ProjectFolder() + "/" + m_strInputFile;
  // A joined path of 259 characters passes and one of 260 is refused.
  if (full.size() >= 260) {
    plat::MessageBox("The full file path must be less than 260 characters long:\n\n" + full);
    dx->Fail();
    return;
  }
  if (!plat::PathExists(m_strInputFile)) {
    plat::MessageBox("Could not find photo file\n" + m_strInputFile);
    dx->Fail();
  }
}

void CReprojectionDlg::UpdateSizes() {
  SetDlgItemText(idInputSize, Sized(m_nWidth, m_nHeight));
  char text[32];
  std::snprintf(text, sizeof text, "%.3lf", m_dAngle);
  SetDlgItemText(idAngleShown, text);
  // The radio buttons name the input's projection and the output gets the other one, so a planar
  // input is labelled as giving a cylindrical picture.
  const auto input = m_nProjection == 1 ? qvph::Projection::kPlanar : qvph::Projection::kCylindrical;
  SetDlgItemText(idOutputProjection, m_nProjection == 1 ? "Cylindrical projection using"
                                                        : "Planar projection using");
  qvph::ReprojectedSize(input, m_dAngle, m_nWidth, m_nHeight, m_bFullImage != 0, m_nOutWidth,
                        m_nOutHeight);
  // Disabling the box does not clear its tick, so the choice is still there when the user returns
  // to cylindrical.
  GetDlgItem(idFullImage)->setEnabled(m_nProjection == 0);
  SetDlgItemText(idOutputSize, Sized(m_nOutWidth, m_nOutHeight));
}

// A full UpdateData here would stop with the missing file message on a click made before a
// photograph is chosen.
void CReprojectionDlg::OnChoiceClicked() {
  // Read without the checks: only the choices and the angle matter here.
  m_nProjection = GetDlgButton(idPlanar)->isChecked() ? 1 : 0;
  m_bFullImage = GetDlgButton(idFullImage)->isChecked() ? 1 : 0;
  UpdateSizes();
}

// Runs at each keystroke, so unusable text is passed over without a message and the last good
// angle stays. Typing 170 takes 1, then 17, then refuses 170, leaving 17 in the label beside the
// box; Reproject later reports the range.
void CReprojectionDlg::OnAngleChanged() {
  const std::string text = GetDlgItemText(idAngle).substr(0, 127);
  char* end = nullptr;
  const double value = std::strtod(text.c_str(), &end);
  // When strtod finds no number it leaves end at the start of the text, which covers an empty box.
  if (end == text.c_str() || value < 1.0 || value > 160.0) return;
  m_dAngle = std::trunc(value * 1000) / 1000;
  UpdateSizes();
}

// The name and size are stored together only after the file has been found, opened and accepted as
// full colour, so a refused file leaves the previous photograph and its preview in place. No
// branch returns early, so the project folder is restored on each path.
void CReprojectionDlg::OnBrowseInput() {
  MakeCurrent("Module");
  CDIBWorld chooser;
  const std::string name = chooser.SelectImportFile(&m_nFileType, nullptr);
  if (chooser.m_nError) plat::MessageBox(chooser.GetErrorMessage());
  if (!name.empty()) {
    if (!plat::PathExists(name)) {
      plat::MessageBox("Could not find photo file\n" + name);
    } else {
      qvma::GeoImage image;
      if (!image.OpenImage(name)) {
        plat::MessageBox(image.GetErrorText());
      } else if (image.m_paletteBand > 0 || !image.m_trueColour) {
        plat::MessageBox("Photo must be 24-bit full colour image file");
      } else {
        m_nWidth = image.m_width;
        m_nHeight = image.m_height;
        m_strInputFile = name;
        SetDlgItemText(idInputFile, name);
        UpdateSizes();
      }
    }
  }
  MakeProjectFolderCurrent();
}

void CReprojectionDlg::OnBrowseOutput() {
  const std::string folder = FolderOf(m_strInputFile);
  if (!folder.empty()) plat::SetCurrentFolder(folder);
  CDIBWorld chooser;
  const std::string name = chooser.SelectExportFile(&m_nFileType);
  if (chooser.m_nError) plat::MessageBox(chooser.GetErrorMessage());
  if (!name.empty()) {
    m_strOutputFile = name;
    SetDlgItemText(idOutputFile, name);
  }
  MakeProjectFolderCurrent();
}

// The exchange can shorten the angle, so the labels are refreshed before the job starts. The
// dialog stays open afterwards, ready for another photograph.
void CReprojectionDlg::OnReproject() {
  if (!UpdateData(true)) return;
  UpdateSizes();
  if (m_strOutputFile.empty()) {
    plat::MessageBox("Please specify an output file name");
    return;
  }
  ReprojectPhoto();
}

// Works from the members alone, so they must have been checked by UpdateData first. The job
// carries no output size; the one on screen is worked out separately from the same projection,
// angle and full image choice, and these must stay in step. A failure is shown here as well as
// returned.
bool CReprojectionDlg::ReprojectPhoto() {
  qvdlg::CMessageBox box(GetWindow());
  box.Start("Opening image file", 100);
  qvph::ReprojectionJob job;
  job.input = m_strInputFile;
  job.output = m_strOutputFile;
  job.projection = m_nProjection == 1 ? qvph::Projection::kPlanar : qvph::Projection::kCylindrical;
  job.angle = m_dAngle;
  job.fullImage = m_bFullImage != 0;
  job.resampling = static_cast<qvph::Resampling>(m_nResampling);
  std::string error;
  const bool ok = qvph::ReprojectPhoto(job, [&](int32_t percent, const std::string& text) {
    box.Step(percent, text);
  }, error);
  if (!ok) plat::MessageBox(error);
  return ok;
}
