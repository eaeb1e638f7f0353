/*
 * Asks for a file of viewpoints or locators and appends its points to the open set or run. Two
 * small dialogs only take the choice of source, two take one of the program's own files, and two
 * describe the layout of an external text file. The helpers at the top build controls under
 * numeric ids, and each DoDataExchange moves values between those controls and the members, in
 * either direction, with limits. OnOK exchanges, hands the work to CPointTextImport and closes the
 * dialog when that succeeds; otherwise the dialog stays open with its entries. The import is
 * therefore finished by the time a file dialog ends with OK.
 */
#include "photomontage/ui/viewpoints/appenddlgs.h"

#include "datadocs/project/qvproject.h"
#include "foundation/files/textutil.h"
#include "foundation/globalvars.h"
#include "foundation/ui/indexdialog.h"
#include "photomontage/data/qvmontagedata.h"
#include "photomontage/data/qvwiredata.h"
#include "platform/filechoice.h"
#include "platform/messagebox.h"
#include "platform/paths.h"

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

// The cast is unchecked: it relies on the dialog's window having a QVBoxLayout at its top.
QVBoxLayout* AppLayout(plat::Dialog& dlg) { return static_cast<QVBoxLayout*>(dlg.GetWindow()->layout()); }

// The edit is made without a parent and gets one through the layout it is put into, so each caller
// has to add the result to a layout. The id is how GetDlgItem finds it later.
QLineEdit* AppEdit(plat::Dialog& dlg, int id) {
  auto* e = new QLineEdit;
  dlg.AddControl(id, e);
  return e;
}

QCheckBox* AppCheck(plat::Dialog& dlg, int id, const char* text) {
  auto* c = new QCheckBox(text);
  dlg.AddControl(id, c);
  return c;
}

// Qt makes radios with the same parent exclude each other. Each dialog here has one pair; a second
// pair would need its own button group.
QRadioButton* AppRadio(plat::Dialog& dlg, int id, const char* text) {
  auto* r = new QRadioButton(text);
  dlg.AddControl(id, r);
  return r;
}

// The place in the list tells the radios apart in DDX_Radio, so changing the order of the ids
// changes what the stored number means.
std::vector<QAbstractButton*> AppGroup(const plat::Dialog& dlg, std::initializer_list<int> ids) {
  std::vector<QAbstractButton*> out;
  for (int id : ids) out.push_back(dlg.GetDlgButton(id));
  return out;
}

// A source choice: two radios and OK, Cancel.
void AppSourceChoice(plat::Dialog& dlg, int first, const char* a, int second, const char* b) {
  AppLayout(dlg)->addWidget(AppRadio(dlg, first, a));
  AppLayout(dlg)->addWidget(AppRadio(dlg, second, b));
  dlg.AddOkCancel();
}

// The file name row with its Browse button.
void AppFileRow(plat::Dialog& dlg, int editId, int browseId, const char* label, std::function<void()> browse) {
  auto* row = new QHBoxLayout;
  row->addWidget(new QLabel(label));
  auto* edit = AppEdit(dlg, editId);
  // The same limit as DDV_MaxChars applies in the exchanges; change both together.
  edit->setMaxLength(260);
  row->addWidget(edit, 1);
  // The handler captures the dialog, so it may run only while the dialog exists.
  row->addWidget(dlg.AddCommandButton(browseId, "Browse", std::move(browse)));
  AppLayout(dlg)->addLayout(row);
}

// An id without a control is passed over.
void AppFocus(plat::Dialog& dlg, int id) {
  if (QWidget* w = dlg.GetDlgItem(id)) w->setFocus();
}

// The text after the name's last full stop.
std::string AppQualifier(const std::string& path) {
  // "site.VPT" gives "VPT", and a name without a full stop gives an empty string. Upper and lower
  // case are kept as they are.
  const size_t dot = path.rfind('.');
  return dot == std::string::npos ? std::string() : path.substr(dot + 1);
}

// The index of files of a kind in the module folder; the project folder is current again
// afterwards. Empty when cancelled.
std::string AppChooseIndexed(QWidget* parent, const char* tag, const char* filter, const char* title,
                          const char* caption) {
  qvdlg::CIndexDialog dlg(tag, filter, title, caption, GetGlobalVars().GetFolder("Module"),
                          CIndexFileList::kindText, parent);
  dlg.m_bShowExtension = false;
  // The answer is kept while the folder is set back, so the project folder returns after Cancel as
  // well.
  const bool ok = dlg.DoModal() == plat::IdOk;
  const std::string project = GetGlobalVars().GetFolder("Project");
  if (!project.empty()) plat::SetCurrentFolder(project);
  return ok ? dlg.GetPathName() : std::string();
}

// An empty result means cancelled. The current folder is not restored here; the OnBrowse methods
// that call this do it themselves.
std::string AppChooseAny(const std::string& folder) {
  plat::FileChoiceRequest r;
  r.kind = plat::FileChoiceRequest::Kind::Open;
  // Pairs of shown text and pattern separated by bars, with a double bar at the end.
  r.filter = "All (*.*)|*.*||";
  r.initialFolder = folder;
  const auto path = plat::ChooseFile(r);
  return path ? *path : std::string();
}

}  // namespace

// Takes the choice only: m_nSource holds it and nothing is read or appended here.
CQVViewpointAppendDlg::CQVViewpointAppendDlg(QWidget* parent) : plat::Dialog(parent, "Append Viewpoints") {
  AppSourceChoice(*this, idQuorvane, "Quorvane viewpoint file", idExternal, "External viewpoint file");
}

void CQVViewpointAppendDlg::DoDataExchange(plat::DataExchange* dx) {
  // idQuorvane comes first in the group and idExternal second; m_nSource is to be read in that
  // order.
  plat::DDX_Radio(dx, AppGroup(*this, {idQuorvane, idExternal}), m_nSource);
}

CQVLocatorAppendDlg::CQVLocatorAppendDlg(QWidget* parent) : plat::Dialog(parent, "Append Locators") {
  AppSourceChoice(*this, idRunFile, "Photomontage run file", idExternal, "External locator file");
}

void CQVLocatorAppendDlg::DoDataExchange(plat::DataExchange* dx) {
  // The run file comes first and the external file second, in the order of the radios on screen.
  plat::DDX_Radio(dx, AppGroup(*this, {idRunFile, idExternal}), m_nSource);
}

// Project, set and region are only pointed at and must outlive the dialog. Without a set OnOK does
// nothing.
CQVViewpointAppQVDlg::CQVViewpointAppQVDlg(CQVProject* project, CQvWireData* wire, const CMapRegion* region,
                                           QWidget* parent)
    : plat::Dialog(parent, "Append Quorvane Viewpoint File"), m_pProject(project), m_pWire(wire),
      m_pRegion(region) {
  AppFileRow(*this, idFile, idBrowse, "Viewpoint file :", [this] { OnBrowse(); });
  AppLayout(*this)->addWidget(AppCheck(*this, idDeleteAll, "Delete all existing viewpoints before appending new ones"));
  AddOkCancel();
}

// One routine serves both directions: UpdateData(true) brings the controls into the members,
// UpdateData(false) the members into the controls. The length check follows the text, since it
// tests the member just filled.
void CQVViewpointAppQVDlg::DoDataExchange(plat::DataExchange* dx) {
  plat::DDX_Check(dx, GetDlgButton(idDeleteAll), m_bDeleteAll);
  plat::DDX_Text(dx, GetDlgItem(idFile), m_strFileName);
  plat::DDV_MaxChars(dx, m_strFileName, 260);
}

void CQVViewpointAppQVDlg::OnBrowse() {
  const std::string path = AppChooseIndexed(GetWindow(), "[QVWIREDATA]", "Viewpoint files (*.VPT)|*.VPT||",
                                         "Open Viewpoint File", "Index of viewpoint files");
  if (path.empty()) return;
  const std::string q = AppQualifier(path);
  if (q != "VPT") {
    plat::MessageBox("Invalid file qualifier : " + q);
    return;
  }
  // Reads the delete box into its member first; otherwise UpdateData(false) below would put the
  // box back to its old state when the new name is shown.
  UpdateData(true);
  m_strFileName = path;
  UpdateData(false);
}

void CQVViewpointAppQVDlg::OnOK() {
  // A failed exchange leaves the dialog open before anything is imported.
  if (!UpdateData(true) || !m_pWire) return;
  const CImportResult r =
      CPointTextImport::AppendViewpointFile(*m_pWire, m_pProject, m_pRegion, m_strFileName, m_bDeleteAll != 0);
  // Message and success are separate: an import that worked may still have something to say, so
  // the text is shown first and ok alone decides whether the dialog closes.
  if (!r.message.empty()) plat::MessageBox(r.message);
  if (r.ok) EndDialog(plat::IdOk);
}

// The twin of the dialog above for locators: they come out of another run's file and go into
// m_pRun, which is pointed at and not owned.
CQVLocatorAppPHDlg::CQVLocatorAppPHDlg(CQVProject* project, CQvMontageData* run, const CMapRegion* region,
                                       QWidget* parent)
    : plat::Dialog(parent, "Append Photomontage Locators"), m_pProject(project), m_pRun(run), m_pRegion(region) {
  AppFileRow(*this, idFile, idBrowse, "Photomontage run file :", [this] { OnBrowse(); });
  AppLayout(*this)->addWidget(AppCheck(*this, idDeleteAll, "Delete all existing locators before appending new ones"));
  AddOkCancel();
}

void CQVLocatorAppPHDlg::DoDataExchange(plat::DataExchange* dx) {
  plat::DDX_Check(dx, GetDlgButton(idDeleteAll), m_bDeleteAll);
  plat::DDX_Text(dx, GetDlgItem(idFile), m_strFileName);
  plat::DDV_MaxChars(dx, m_strFileName, 260);
}

void CQVLocatorAppPHDlg::OnBrowse() {
  const std::string path = AppChooseIndexed(GetWindow(), "[QVMONTAGEDATA]", "Photomontage run files (*.QVV)|*.QVV||",
                                         "Open Photomontage File", "Index of Photomontage run files");
  if (path.empty()) return;
  // The upper-case copy is for the comparison only, so "site.qvv" is accepted. The message below
  // takes the qualifier from the path again to show it as written.
  std::string q = AppQualifier(path);
  MakeUpper(q);
  if (q != "QVV") {
    plat::MessageBox("Invalid file qualifier : " + AppQualifier(path));
    return;
  }
  // As for viewpoints, the delete box is read before the members are written back to the controls.
  UpdateData(true);
  m_strFileName = path;
  UpdateData(false);
}

// Stays open after a failed exchange or import, so the user can pick another file without starting
// again.
void CQVLocatorAppPHDlg::OnOK() {
  if (!UpdateData(true) || !m_pRun) return;
  const CImportResult r =
      CPointTextImport::AppendLocatorFile(*m_pRun, m_pProject, m_pRegion, m_strFileName, m_bDeleteAll != 0);
  if (!r.message.empty()) plat::MessageBox(r.message);
  if (r.ok) EndDialog(plat::IdOk);
}

namespace {

// The name is put in the middle of a label such as "Start character of Easting in line :", which
// is why most names begin in lower case.
struct AppColumnRow {
  const char* name;  // "Easting", "title", ...
  int start, end;
};

// Rows of start and end fields under one grid; the start labels are kept to be renamed.
void AppColumnRows(plat::Dialog& dlg, const std::vector<AppColumnRow>& rows,
                std::vector<std::pair<QLabel*, std::string>>& labels, std::vector<QWidget*>& ends) {
  // The labels stay empty here and get their text from AppRelabel, so a dialog using these rows
  // has to call it before it is shown. Both vectors only point at widgets that the window owns.
  auto* grid = new QGridLayout;
  int r = 0;
  for (const AppColumnRow& row : rows) {
    auto* label = new QLabel;
    labels.emplace_back(label, row.name);
    grid->addWidget(label, r, 0);
    grid->addWidget(AppEdit(dlg, row.start), r, 1);
    auto* endLabel = new QLabel("End character :");
    auto* end = AppEdit(dlg, row.end);
    grid->addWidget(endLabel, r, 2);
    grid->addWidget(end, r, 3);
    // The label goes in with its edit so that both vanish together in free format.
    ends.push_back(endLabel);
    ends.push_back(end);
    ++r;
  }
  // Adding the filled grid to the window's layout is what gives all its widgets their parent.
  static_cast<QVBoxLayout*>(dlg.GetWindow()->layout())->addLayout(grid);
}

// Free format needs one number for each value, its position in the line; fixed format needs the
// first and last character. A hidden end field still takes part in the exchange, so its number is
// still held to its limits.
void AppRelabel(bool fixed, const std::vector<std::pair<QLabel*, std::string>>& labels,
             const std::vector<QWidget*>& ends) {
  for (const auto& [label, name] : labels)
    label->setText(QString::fromStdString((fixed ? "Start character of " : "Position/column of ") + name + " in line :"));
  for (QWidget* w : ends) w->setVisible(fixed);
}

// A default value with its Use check in one row.
void AppDefaultRow(plat::Dialog& dlg, QGridLayout* grid, int row, int useId, int valueId, const char* text) {
  // The check's id and the value's id are paired again in UpdateFieldLabels, which enables the
  // value only while Use is ticked.
  grid->addWidget(AppCheck(dlg, useId, "Use"), row, 0);
  grid->addWidget(new QLabel(text), row, 1);
  grid->addWidget(AppEdit(dlg, valueId), row, 2);
}

// An id without a control is ignored.
void AppEnable(plat::Dialog& dlg, int id, bool on) {
  if (QWidget* w = dlg.GetDlgItem(id)) w->setEnabled(on);
}

}  // namespace

// The set is pointed at, not owned, and has to outlive the dialog. A column added here also needs
// its ids in DoDataExchange and, if the settings check can refuse it, in the focus table of OnOK.
CQVViewpointAppExDlg::CQVViewpointAppExDlg(CQVProject* project, CQvWireData* wire, const CMapRegion* region,
                                           QWidget* parent)
    : plat::Dialog(parent, "Append External Viewpoint File"), m_pProject(project), m_pWire(wire) {
  (void)region;  // the set holds the region it was given
  AppFileRow(*this, idFile, idBrowse, "File name :", [this] { OnBrowse(); });
  auto* format = new QHBoxLayout;
  format->addWidget(AppRadio(*this, idFree, "Free format"));
  format->addWidget(AppRadio(*this, idFixed, "Fixed format"));
  AppLayout(*this)->addLayout(format);
  auto* counts = new QGridLayout;
  counts->addWidget(new QLabel("Number of header lines :"), 0, 0);
  counts->addWidget(AppEdit(*this, idHeader), 0, 1);
  counts->addWidget(new QLabel("Number of points to read (0=all) :"), 1, 0);
  counts->addWidget(AppEdit(*this, idPoints), 1, 1);
  AppLayout(*this)->addLayout(counts);
  AppColumnRows(*this,
             {{"Easting", idEastStart, idEastEnd}, {"Northing", idNorthStart, idNorthEnd},
              {"target Easting", idTargetEastStart, idTargetEastEnd},
              {"target Northing", idTargetNorthStart, idTargetNorthEnd},
              {"view height", idHeightStart, idHeightEnd}, {"direction", idDirStart, idDirEnd},
              {"included angle", idIncStart, idIncEnd}, {"pitch angle", idPitchStart, idPitchEnd},
              {"title", idTitleStart, idTitleEnd}},
             m_StartLabels, m_EndWidgets);
  AppLayout(*this)->addWidget(AppCheck(*this, idReadTitle, "Read title (must be after all other input)"));
  auto* defaults = new QGridLayout;
  AppDefaultRow(*this, defaults, 0, idUseTargetEast, idDefTargetEast, "Default target Easting (m) :");
  AppDefaultRow(*this, defaults, 1, idUseTargetNorth, idDefTargetNorth, "Default target Northing (m) :");
  AppDefaultRow(*this, defaults, 2, idUseHeight, idDefHeight, "Default view height (m) :");
  AppDefaultRow(*this, defaults, 3, idUseDir, idDefDir, "Default direction (degrees) :");
  AppDefaultRow(*this, defaults, 4, idUseInc, idDefInc, "Default included angle (degrees) :");
  AppDefaultRow(*this, defaults, 5, idUsePitch, idDefPitch, "Default pitch (degrees) :");
  AppLayout(*this)->addLayout(defaults);
  AppLayout(*this)->addWidget(AppCheck(*this, idDeleteAll, "Delete all existing viewpoints before appending new ones"));
  AddOkCancel();
  // clicked comes from the user alone, not from an exchange that sets a button, so OnInitDialog
  // has to bring the labels up to date itself. With the window as context the connections end when
  // it is destroyed.
  for (int id : {idFree, idFixed, idReadTitle, idUseTargetEast, idUseTargetNorth, idUseHeight, idUseDir, idUseInc,
                 idUsePitch})
    QObject::connect(GetDlgButton(id), &QAbstractButton::clicked, GetWindow(), [this] { UpdateFieldLabels(); });
  // textChanged rather than clicked, so OK is enabled or disabled as the name is typed. The cast
  // holds because AppFileRow makes this control a QLineEdit.
  QObject::connect(static_cast<QLineEdit*>(GetDlgItem(idFile)), &QLineEdit::textChanged, GetWindow(),
                   [this] { UpdateFieldLabels(); });
}

bool CQVViewpointAppExDlg::OnInitDialog() {
  // The base class goes first: UpdateFieldLabels reads the buttons, which must have their starting
  // state by then.
  plat::Dialog::OnInitDialog();
  UpdateFieldLabels();
  return true;
}

// Works from the controls and not from m_Settings, which lags behind the screen until the next
// exchange. It can be called at any time and changes no values.
void CQVViewpointAppExDlg::UpdateFieldLabels() {
  const bool fixed = GetDlgButton(idFixed)->isChecked();
  AppRelabel(fixed, m_StartLabels, m_EndWidgets);
  const bool titles = GetDlgButton(idReadTitle)->isChecked();
  AppEnable(*this, idTitleStart, titles);
  AppEnable(*this, idTitleEnd, titles);
  const std::pair<int, int> defaults[] = {{idUseTargetEast, idDefTargetEast}, {idUseTargetNorth, idDefTargetNorth},
                                          {idUseHeight, idDefHeight},         {idUseDir, idDefDir},
                                          {idUseInc, idDefInc},               {idUsePitch, idDefPitch}};
  for (const auto& [use, value] : defaults) AppEnable(*this, value, GetDlgButton(use)->isChecked());
  // OK stays disabled while the file name is empty.
  if (QWidget* ok = GetDlgButton(plat::IdOk)) ok->setEnabled(!GetDlgItemText(idFile).empty());
}

void CQVViewpointAppExDlg::DoDataExchange(plat::DataExchange* dx) {
  CViewpointImportSettings& s = m_Settings;
  plat::DDX_Check(dx, GetDlgButton(idReadTitle), s.ReadTitle);
  plat::DDX_Check(dx, GetDlgButton(idDeleteAll), s.DeleteAll);
  plat::DDX_Radio(dx, AppGroup(*this, {idFree, idFixed}), s.Format);
  // The range check names no control, so it directly follows the exchange of the value it tests.
  auto number = [&](int id, int32_t& v, int32_t lo, int32_t hi) {
    plat::DDX_Text(dx, GetDlgItem(id), v);
    plat::DDV_MinMaxInt(dx, v, lo, hi);
  };
  number(idHeader, s.HeaderLines, 0, 1000);
  // 0 reads all the points, as the label says.
  number(idPoints, s.PointsToRead, 0, 9000);
  // Easting and Northing must be at least 1. The other columns, in the table below, accept 0, so
  // the exchange alone does not demand them.
  number(idEastStart, s.Easting.start, 1, 1000);
  number(idEastEnd, s.Easting.end, 1, 1000);
  number(idNorthStart, s.Northing.start, 1, 1000);
  number(idNorthEnd, s.Northing.end, 1, 1000);
  // Ties each pair of controls to its column in the settings. The start control must come first in
  // the pair, as the loop writes first to start and second to end.
  const std::pair<std::pair<int, int>, CImportColumn*> columns[] = {
      {{idTitleStart, idTitleEnd}, &s.Title},        {{idTargetEastStart, idTargetEastEnd}, &s.TargetEasting},
      {{idTargetNorthStart, idTargetNorthEnd}, &s.TargetNorthing}, {{idHeightStart, idHeightEnd}, &s.Height},
      {{idDirStart, idDirEnd}, &s.Direction},        {{idIncStart, idIncEnd}, &s.IncAngle},
      {{idPitchStart, idPitchEnd}, &s.Pitch}};
  for (const auto& [ids, c] : columns) {
    number(ids.first, c->start, 0, 1000);
    number(ids.second, c->end, 0, 1000);
  }
  // Defaults are exchanged and checked even when their Use box is off and the field is disabled,
  // so a disabled value must be within its limits too.
  number(idDefTargetEast, s.DefTargetEasting, 0, 10000000);
  number(idDefTargetNorth, s.DefTargetNorthing, 0, 10000000);
  auto real = [&](int id, double& v, double lo, double hi) {
    plat::DDX_Text(dx, GetDlgItem(id), v);
    plat::DDV_MinMaxDouble(dx, v, lo, hi);
  };
  real(idDefHeight, s.DefHeight, 0.0, 9000.0);
  real(idDefDir, s.DefDirection, 0.0, 360.0);
  real(idDefInc, s.DefIncAngle, 0.0, 180.0);
  real(idDefPitch, s.DefPitch, -80.0, 80.0);
  plat::DDX_Check(dx, GetDlgButton(idUseTargetEast), s.UseDefTargetEasting);
  plat::DDX_Check(dx, GetDlgButton(idUseTargetNorth), s.UseDefTargetNorthing);
  plat::DDX_Check(dx, GetDlgButton(idUseHeight), s.UseDefHeight);
  plat::DDX_Check(dx, GetDlgButton(idUseDir), s.UseDefDirection);
  plat::DDX_Check(dx, GetDlgButton(idUseInc), s.UseDefIncAngle);
  plat::DDX_Check(dx, GetDlgButton(idUsePitch), s.UseDefPitch);
  plat::DDX_Text(dx, GetDlgItem(idFile), s.FileName);
  plat::DDV_MaxChars(dx, s.FileName, 260);
}

void CQVViewpointAppExDlg::OnBrowse() {
  const std::string path = AppChooseAny(GetGlobalVars().GetFolder("Module"));
  const std::string project = GetGlobalVars().GetFolder("Project");
  // Done before the test for an empty path, so the current folder is also set back after Cancel.
  if (!project.empty()) plat::SetCurrentFolder(project);
  if (path.empty()) return;
  // Writes to the control directly instead of through UpdateData, so half-typed numbers elsewhere
  // in the dialog are neither checked nor overwritten.
  SetDlgItemText(idFile, path);
  UpdateFieldLabels();
}

void CQVViewpointAppExDlg::OnOK() {
  using F = CViewpointImportSettings;
  if (!UpdateData(true) || !m_pWire) return;
  // The steps run in the order settings, file, set. Existing viewpoints are deleted only in
  // AppendViewpoints, so wrong settings or an unreadable file leave the set untouched.
  CImportResult r = CPointTextImport::CheckViewpointSettings(m_Settings);
  if (!r.ok) {
    // Leads from the field number of a refused setting to the start control of its column, or to
    // the file name. A number that is not listed leaves the focus where it was.
    static const std::pair<int32_t, int> focus[] = {
        {F::fieldFile, idFile},         {F::fieldEasting, idEastStart},  {F::fieldNorthing, idNorthStart},
        {F::fieldTargetEasting, idTargetEastStart}, {F::fieldTargetNorthing, idTargetNorthStart},
        {F::fieldHeight, idHeightStart}, {F::fieldDirection, idDirStart}, {F::fieldIncAngle, idIncStart},
        {F::fieldPitch, idPitchStart},   {F::fieldTitle, idTitleStart}};
    plat::MessageBox(r.message);
    for (const auto& [field, id] : focus)
      if (field == r.field) AppFocus(*this, id);
    return;
  }
  std::vector<CImportedViewpoint> points;
  r = CPointTextImport::ReadViewpointFile(m_Settings, points);
  // The result of the append replaces that of the read, so the message shown below belongs to the
  // last step that ran.
  if (r.ok)
    r = CPointTextImport::AppendViewpoints(*m_pWire, points, m_Settings.DeleteAll != 0, m_Settings.ReadTitle != 0);
  if (!r.message.empty()) plat::MessageBox(r.message);
  // After a failure the dialog stays open with all settings, so one number can be corrected and OK
  // pressed again.
  if (r.ok) EndDialog(plat::IdOk);
}

// Built like the viewpoint dialog with fewer columns. The project may be null, as OnBrowse then
// uses the current folder; without a run OnOK does nothing.
CQVLocatorAppExDlg::CQVLocatorAppExDlg(CQVProject* project, CQvMontageData* run, QWidget* parent)
    : plat::Dialog(parent, "Append External Locator File"), m_pProject(project), m_pRun(run) {
  AppFileRow(*this, idFile, idBrowse, "File name :", [this] { OnBrowse(); });
  auto* format = new QHBoxLayout;
  format->addWidget(AppRadio(*this, idFree, "Free format"));
  format->addWidget(AppRadio(*this, idFixed, "Fixed format"));
  AppLayout(*this)->addLayout(format);
  auto* counts = new QGridLayout;
  counts->addWidget(new QLabel("Number of header lines :"), 0, 0);
  counts->addWidget(AppEdit(*this, idHeader), 0, 1);
  counts->addWidget(new QLabel("Number of points to read (0=all) :"), 1, 0);
  counts->addWidget(AppEdit(*this, idPoints), 1, 1);
  AppLayout(*this)->addLayout(counts);
  AppColumnRows(*this,
             {{"Easting", idEastStart, idEastEnd}, {"Northing", idNorthStart, idNorthEnd},
              {"label height", idLabelHeightStart, idLabelHeightEnd}, {"marker height", idMarkerStart, idMarkerEnd},
              {"label", idLabelStart, idLabelEnd}},
             m_StartLabels, m_EndWidgets);
  AppLayout(*this)->addWidget(AppCheck(*this, idReadLabel, "Read label (must be after all other input)"));
  auto* defaults = new QGridLayout;
  AppDefaultRow(*this, defaults, 0, idUseLabelHeight, idDefLabelHeight, "Default label height (m) :");
  AppDefaultRow(*this, defaults, 1, idUseMarker, idDefMarker, "Default marker height (m) :");
  AppLayout(*this)->addLayout(defaults);
  AppLayout(*this)->addWidget(AppCheck(*this, idDeleteAll, "Delete all existing locators before appending new ones"));
  AddOkCancel();
  // These buttons change labels or enable fields. The delete box is left out because nothing on
  // screen depends on it.
  for (int id : {idFree, idFixed, idReadLabel, idUseLabelHeight, idUseMarker})
    QObject::connect(GetDlgButton(id), &QAbstractButton::clicked, GetWindow(), [this] { UpdateFieldLabels(); });
  QObject::connect(static_cast<QLineEdit*>(GetDlgItem(idFile)), &QLineEdit::textChanged, GetWindow(),
                   [this] { UpdateFieldLabels(); });
}

bool CQVLocatorAppExDlg::OnInitDialog() {
  // The buttons need their starting state before the labels are derived from them.
  plat::Dialog::OnInitDialog();
  UpdateFieldLabels();
  return true;
}

void CQVLocatorAppExDlg::UpdateFieldLabels() {
  // Reads the Fixed radio on screen, not s.Format, which changes only with an exchange.
  AppRelabel(GetDlgButton(idFixed)->isChecked(), m_StartLabels, m_EndWidgets);
  const bool labels = GetDlgButton(idReadLabel)->isChecked();
  AppEnable(*this, idLabelStart, labels);
  AppEnable(*this, idLabelEnd, labels);
  AppEnable(*this, idDefLabelHeight, GetDlgButton(idUseLabelHeight)->isChecked());
  AppEnable(*this, idDefMarker, GetDlgButton(idUseMarker)->isChecked());
  if (QWidget* ok = GetDlgButton(plat::IdOk)) ok->setEnabled(!GetDlgItemText(idFile).empty());
}

// Serves both directions, like the other exchanges. Each limit check stands right after the value
// it belongs to.
void CQVLocatorAppExDlg::DoDataExchange(plat::DataExchange* dx) {
  CLocatorImportSettings& s = m_Settings;
  plat::DDX_Check(dx, GetDlgButton(idDeleteAll), s.DeleteAll);
  plat::DDX_Check(dx, GetDlgButton(idReadLabel), s.ReadLabel);
  plat::DDX_Radio(dx, AppGroup(*this, {idFree, idFixed}), s.Format);
  auto number = [&](int id, int32_t& v, int32_t lo, int32_t hi) {
    plat::DDX_Text(dx, GetDlgItem(id), v);
    plat::DDV_MinMaxInt(dx, v, lo, hi);
  };
  number(idHeader, s.HeaderLines, 0, 1000000);
  number(idPoints, s.PointsToRead, 0, 10000);
  // Easting and Northing are in this table with the rest, so here 0 passes the exchange for every
  // column; CheckLocatorSettings, called next in OnOK, has the last word on the columns.
  const std::pair<std::pair<int, int>, CImportColumn*> columns[] = {
      {{idEastStart, idEastEnd}, &s.Easting},           {{idNorthStart, idNorthEnd}, &s.Northing},
      {{idLabelHeightStart, idLabelHeightEnd}, &s.LabelHeight}, {{idMarkerStart, idMarkerEnd}, &s.MarkerHeight},
      {{idLabelStart, idLabelEnd}, &s.Label}};
  for (const auto& [ids, c] : columns) {
    number(ids.first, c->start, 0, 10000000);
    number(ids.second, c->end, 0, 10000000);
  }
  // Exchanged and checked whether or not the Use box is ticked, so a disabled default must lie
  // between 0 and 9000 as well.
  plat::DDX_Text(dx, GetDlgItem(idDefLabelHeight), s.DefLabelHeight);
  plat::DDV_MinMaxDouble(dx, s.DefLabelHeight, 0.0, 9000.0);
  plat::DDX_Text(dx, GetDlgItem(idDefMarker), s.DefMarkerHeight);
  plat::DDV_MinMaxDouble(dx, s.DefMarkerHeight, 0.0, 9000.0);
  plat::DDX_Check(dx, GetDlgButton(idUseLabelHeight), s.UseDefLabelHeight);
  plat::DDX_Check(dx, GetDlgButton(idUseMarker), s.UseDefMarkerHeight);
  plat::DDX_Text(dx, GetDlgItem(idFile), s.FileName);
  plat::DDV_MaxChars(dx, s.FileName, 260);
}

void CQVLocatorAppExDlg::OnBrowse() {
  // Read before the file choice opens, because that may change the current folder. Without a
  // project this is the folder set back afterwards.
  const std::string folder = m_pProject ? m_pProject->GetFolder() : plat::CurrentFolder();
  const std::string path = AppChooseAny(folder);
  if (!folder.empty()) plat::SetCurrentFolder(folder);
  if (path.empty()) return;
  // Only the name's control is written; the other entries stay as typed and are checked at OK.
  SetDlgItemText(idFile, path);
  UpdateFieldLabels();
}

void CQVLocatorAppExDlg::OnOK() {
  using F = CLocatorImportSettings;
  if (!UpdateData(true) || !m_pRun) return;
  // Settings are checked before the file is opened, so a wrong column is reported with the focus
  // on its control.
  CImportResult r = CPointTextImport::CheckLocatorSettings(m_Settings);
  if (!r.ok) {
    static const std::pair<int32_t, int> focus[] = {
        {F::fieldFile, idFile},         {F::fieldEasting, idEastStart},        {F::fieldNorthing, idNorthStart},
        {F::fieldLabelHeight, idLabelHeightStart}, {F::fieldMarkerHeight, idMarkerStart}, {F::fieldLabel, idLabelStart}};
    plat::MessageBox(r.message);
    // Field numbers outside the table move no focus.
    for (const auto& [field, id] : focus)
      if (field == r.field) AppFocus(*this, id);
    return;
  }
  std::vector<CImportedLocator> points;
  r = CPointTextImport::ReadLocatorFile(m_Settings, points);
  // Returns before the run is touched: the old locators are deleted, if at all, only in
  // AppendLocators, once the new points are in hand.
  if (!r.ok) {
    plat::MessageBox(r.message);
    return;
  }
  CPointTextImport::AppendLocators(*m_pRun, points, m_Settings.DeleteAll != 0);
  EndDialog(plat::IdOk);
}
