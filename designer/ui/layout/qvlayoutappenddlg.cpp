/*
 * Lets the user pick a source and then adds its locations to the open layout. The base class first
 * records whether the open layout already has turbines and turbine files, and both append dialogs
 * pass that state on with every append. The work itself is done in DoDataExchange when the dialog
 * stores its fields, so a failed read or append becomes a refused field. The layout dialog reads a
 * second layout and copies the chosen kinds, while the column dialog hands its settings to a
 * CColumnTextReader and appends the points it returns.
 */
#include "designer/ui/layout/qvlayoutappenddlg.h"

#include "datadocs/layout/qvlayout.h"
#include "datadocs/project/qvproject.h"
#include "designer/layout/columntextreader.h"
#include "designer/ui/dialogs/fieldcheck.h"
#include "foundation/globalvars.h"
#include "foundation/ui/indexdialog.h"
#include "platform/filechoice.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "platform/ui/drawing/text.h"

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

#include <algorithm>
#include <cctype>
#include <vector>

namespace qvdlg {
namespace {

// The cast is unchecked: it relies on plat::Dialog giving its window a QVBoxLayout.
QVBoxLayout* AppendDialogLayout(plat::Dialog& dlg) {
  return static_cast<QVBoxLayout*>(dlg.GetWindow()->layout());
}

}  // namespace

CQVLayoutAppendDlg::CQVLayoutAppendDlg(QWidget* parent) : plat::Dialog(parent, "Append Layout") {
  SetHelpId(480);
  m_pQuorvane = new QRadioButton("Quorvane layout file");
  m_pExternal = new QRadioButton("External layout file");
  AppendDialogLayout(*this)->addWidget(m_pQuorvane);
  AppendDialogLayout(*this)->addWidget(m_pExternal);
  AddControl(4801, m_pQuorvane);
  AddControl(4802, m_pExternal);
  AddOkCancel();
}

CQVLayoutAppendDlg::~CQVLayoutAppendDlg() = default;

void CQVLayoutAppendDlg::DoDataExchange(plat::DataExchange* dx) {
  // The order of the buttons gives the value: 0 for the Quorvane file, 1 for the external one.
  plat::DDX_Radio(dx, {m_pQuorvane, m_pExternal}, m_nChoice);
}

// The project, layout and region are kept as plain pointers and not owned, so they must outlive
// the dialog.
CQVLayoutAppendBase::CQVLayoutAppendBase(const std::string& title, CQVProject* project,
                                         CQVLayout* layout, const CMapRegion* region,
                                         QWidget* parent)
    : plat::Dialog(parent, title), m_pProject(project), m_pLayout(layout), m_pRegion(region) {}

CQVLayoutAppendBase::~CQVLayoutAppendBase() = default;

// Without a layout there is nothing to check: the result is true and both flags become false.
bool CQVLayoutAppendBase::CheckOpenLayout() {
  COriginalTurbines original;
  const bool sound = !m_pLayout || CheckOriginalTurbines(*m_pLayout, original);
  m_bOrigTurbines = original.m_bOrigTurbines;
  m_bOrigTurbineFiles = original.m_bOrigTurbineFiles;
  return sound;
}

// The check has to come before the dialog, since the flags must describe the turbines as they were
// before anything is appended. Storing without it would pass on flags that are still false.
int CQVLayoutAppendBase::DoModal() {
  if (!CheckOpenLayout()) return plat::IdCancel;
  return plat::Dialog::DoModal();
}

// The open project's folder comes first; the global one serves when there is no project or its
// folder is empty.
std::string CQVLayoutAppendBase::ProjectFolder() const {
  if (m_pProject && !m_pProject->GetFolder().empty()) return m_pProject->GetFolder();
  return GetGlobalVars().GetFolder("Project");
}

CQVLayoutAppQVDlg::CQVLayoutAppQVDlg(CQVProject* project, CQVLayout* layout,
                                     const CMapRegion* region, QWidget* parent)
    : CQVLayoutAppendBase("Append Quorvane Layout", project, layout, region, parent) {
  SetHelpId(481);
  QVBoxLayout* layoutBox = AppendDialogLayout(*this);
  auto* row = new QHBoxLayout;
  m_pFile = new QLineEdit;
  row->addWidget(m_pFile);
  row->addWidget(AddCommandButton(4811, "Browse", [this] { OnBrowse(); }));
  layoutBox->addLayout(row);
  m_pTurbines = new QCheckBox("Append turbines");
  m_pAnemometers = new QCheckBox("Append anemometers");
  m_pHouses = new QCheckBox("Append houses");
  layoutBox->addWidget(m_pTurbines);
  layoutBox->addWidget(m_pAnemometers);
  layoutBox->addWidget(m_pHouses);
  layoutBox->addWidget(
      new QLabel("Note that identifiers will be changed to start after any existing identifiers."));
  AddControl(4810, m_pFile);
  AddControl(4812, m_pTurbines);
  AddControl(4813, m_pAnemometers);
  AddControl(4814, m_pHouses);
  AddOkCancel();
}

CQVLayoutAppQVDlg::~CQVLayoutAppQVDlg() = default;

void CQVLayoutAppQVDlg::OnBrowse() {
  // Browsing moves the working folder to the project, so the old one is saved here and put back at
  // the end, whether a file was chosen, refused or the index cancelled.
  const std::string before = plat::CurrentFolder();
  const std::string project = ProjectFolder();
  if (!project.empty()) plat::SetCurrentFolder(project);
  CIndexDialog index("[QVLAYOUT]", "Quorvane Layout (*.QVL)|*.QVL||",
                     "Select Layout File for Initialisation", "Index of layout data files", project,
                     CIndexFileList::kindText, GetWindow());
  index.m_bShowExtension = false;
  if (index.DoModal() == plat::IdOk) {
    const std::string path = index.GetPathName();
    const std::string name = plat::FileNamePart(path);
    // Only the text after the last dot counts, in any case: "site.v2.qvl" gives QVL and is
    // accepted. A name without a dot gives an empty extension and is refused.
    const size_t dot = name.rfind('.');
    std::string extension = dot == std::string::npos ? std::string() : name.substr(dot + 1);
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    // A refused choice leaves the file field as it was.
    if (extension != "QVL") plat::MessageBox("Invalid file qualifier - should be QVL : " + extension);
    else m_pFile->setText(plat::ToQString(path));
  }
  plat::SetCurrentFolder(before);
}

void CQVLayoutAppQVDlg::DoDataExchange(plat::DataExchange* dx) {
  plat::DDX_Text(dx, m_pFile, m_strFile);
  plat::DDV_MaxChars(dx, m_strFile, 260);
  plat::DDX_Check(dx, m_pTurbines, m_bTurbines);
  plat::DDX_Check(dx, m_pAnemometers, m_bAnemometers);
  plat::DDX_Check(dx, m_pHouses, m_bHouses);
  // Below this line the layout is changed, so it must be reached only when storing and with valid
  // fields.
  if (!dx->m_bSaveAndValidate || dx->Failed()) return;
  if (m_strFile.empty()) return RefuseField(dx, m_pFile, "Please specify a file name");
  // The file is read into a separate layout, so one that cannot be opened leaves the open layout
  // untouched.
  CQVLayout source(m_pProject);
  if (!source.OnOpenDocument(m_strFile)) return RefuseField(dx, m_pFile, "Could not open " + m_strFile);
  bool appended = false;
  // Pairs each check box value with its kind; the appends run in this order.
  const std::pair<int32_t, AppendKind> kinds[] = {{m_bTurbines, AppendKind::Turbines},
                                                  {m_bAnemometers, AppendKind::Anemometers},
                                                  {m_bHouses, AppendKind::Houses}};
  for (const auto& [chosen, kind] : kinds) {
    // With no open layout every kind is skipped, which ends in the "No objects" refusal.
    if (!chosen || !m_pLayout) continue;
    // One successful kind is enough for OK. If turbines are added but the file has no houses, the
    // turbines stay and the dialog closes.
    if (AppendLayoutKind(*m_pLayout, source, kind, ProjectFolder(), m_pRegion, Original()))
      appended = true;
  }
  // Also reached when no box is ticked.
  if (!appended) RefuseField(dx, m_pFile, "No objects were found to append.");
}

CQVLayoutAppExDlg::CQVLayoutAppExDlg(CQVProject* project, CQVLayout* layout,
                                     const CMapRegion* region, QWidget* parent)
    : CQVLayoutAppendBase("Append External Layout", project, layout, region, parent) {
  SetHelpId(483);
  QDialog* w = GetWindow();
  QVBoxLayout* box = AppendDialogLayout(*this);
  auto* row = new QHBoxLayout;
  m_pFile = new QLineEdit;
  row->addWidget(m_pFile);
  row->addWidget(AddCommandButton(4831, "Browse", [this] { OnBrowse(); }));
  box->addLayout(row);
  m_pTurbines = new QRadioButton("Append turbines");
  m_pAnemometers = new QRadioButton("Append anemometers");
  m_pHouses = new QRadioButton("Append houses");
  m_pFree = new QRadioButton("Free format");
  m_pFixed = new QRadioButton("Fixed format");
  // All five radio buttons share one window, where Qt would by default treat them as a single
  // choice. The two button groups keep the kind and the format independent.
  for (auto group : {std::initializer_list<QRadioButton*>{m_pTurbines, m_pAnemometers, m_pHouses},
                     {m_pFree, m_pFixed}}) {
    auto* buttons = new QButtonGroup(w);
    for (QRadioButton* b : group) {
      buttons->addButton(b);
      // The clicked signal comes from the user only, not from values set by code, which is why
      // OnInitDialog calls UpdateControls itself.
      QObject::connect(b, &QRadioButton::clicked, w, [this] { UpdateControls(); });
    }
  }
  m_pHeaderLines = new QLineEdit;
  m_pPoints = new QLineEdit;
  m_pEastStart = new QLineEdit;
  m_pEastEnd = new QLineEdit;
  m_pNorthStart = new QLineEdit;
  m_pNorthEnd = new QLineEdit;
  m_pNameStart = new QLineEdit;
  m_pNameEnd = new QLineEdit;
  m_pReadFileNames = new QCheckBox("Read turbine data file name (must be after all other input) :");
  m_pEastLabel = new QLabel;
  m_pNorthLabel = new QLabel;
  m_pNameLabel = new QLabel;
  auto* grid = new QGridLayout;
  grid->addWidget(m_pTurbines, 0, 0);
  grid->addWidget(m_pAnemometers, 1, 0);
  grid->addWidget(m_pHouses, 2, 0);
  grid->addWidget(m_pFree, 0, 2);
  grid->addWidget(m_pFixed, 1, 2);
  grid->addWidget(new QLabel("Number of header lines :"), 3, 0);
  grid->addWidget(m_pHeaderLines, 3, 1);
  grid->addWidget(new QLabel("Number of points to read (0=all) :"), 4, 0);
  grid->addWidget(m_pPoints, 4, 1);
  // One row of the position block: a start field and an end field with their labels. The end
  // labels have no member, so UpdateControls reaches them by the identifier given here.
  struct Position {
    QLabel* label;
    QLineEdit *start, *end;
    int endLabelId;
  } const positions[] = {{m_pEastLabel, m_pEastStart, m_pEastEnd, 4839},
                         {m_pNorthLabel, m_pNorthStart, m_pNorthEnd, 4843},
                         {m_pNameLabel, m_pNameStart, m_pNameEnd, 4849}};
  // Rows 0 to 4 are taken above. Easting gets row 5, Northing row 6, the file name check box row 7
  // and the file name positions row 8.
  int r = 5;
  for (const Position& p : positions) {
    if (p.label == m_pNameLabel) grid->addWidget(m_pReadFileNames, r++, 0, 1, 4);
    auto* endLabel = new QLabel("End character :");
    AddControl(p.endLabelId, endLabel);
    grid->addWidget(p.label, r, 0);
    grid->addWidget(p.start, r, 1);
    grid->addWidget(endLabel, r, 2);
    grid->addWidget(p.end, r, 3);
    ++r;
  }
  box->addLayout(grid);
  AddControl(4830, m_pFile);
  AddControl(4844, m_pTurbines);
  AddControl(4845, m_pAnemometers);
  AddControl(4846, m_pHouses);
  AddControl(4835, m_pFree);
  AddControl(4836, m_pFixed);
  AddControl(4832, m_pHeaderLines);
  AddControl(4838, m_pPoints);
  AddControl(4833, m_pEastStart);
  AddControl(4840, m_pEastEnd);
  AddControl(4834, m_pNorthStart);
  AddControl(4842, m_pNorthEnd);
  AddControl(4848, m_pNameStart);
  AddControl(4850, m_pNameEnd);
  AddControl(4335, m_pReadFileNames);
  AddControl(4837, m_pEastLabel);
  AddControl(4841, m_pNorthLabel);
  AddControl(4847, m_pNameLabel);
  AddOkCancel();
  QObject::connect(m_pReadFileNames, &QCheckBox::clicked, w, [this] { UpdateControls(); });
  // Typing or browsing a file name switches OK on, and clearing it switches OK off again.
  QObject::connect(m_pFile, &QLineEdit::textChanged, w, [this] { UpdateControls(); });
}

CQVLayoutAppExDlg::~CQVLayoutAppExDlg() = default;

// UpdateControls reads the buttons and the file text, so it runs after the base class has
// initialised the dialog.
bool CQVLayoutAppExDlg::OnInitDialog() {
  plat::Dialog::OnInitDialog();
  UpdateControls();
  return true;
}

// Derives everything from the current state of the controls, so it can be called after any change
// and in any order.
void CQVLayoutAppExDlg::UpdateControls() {
  const bool turbines = m_pTurbines->isChecked();
  const bool fixed = m_pFixed->isChecked();
  if (QWidget* ok = GetDlgItem(plat::IdOk)) ok->setEnabled(!m_pFile->text().isEmpty());
  // The tick is cleared before it is read below, so hidden file name fields are never used for
  // anemometers or houses. Going back to turbines does not restore it. Clearing it from code sends
  // no clicked signal and so does not call this method again.
  if (!turbines) m_pReadFileNames->setChecked(false);
  m_bReadFileNames = m_pReadFileNames->isChecked() ? 1 : 0;
  // The check box and the whole file name row belong to turbines only.
  for (const int id : {4335, 4847, 4848, 4849, 4850}) GetDlgItem(id)->setVisible(turbines);
  // This second pass must follow the first, because 4849 and 4850, the end of the file name, are
  // in both lists and the last call decides. Turbines in free format show the name's start but not
  // its end; houses in fixed format show the ends for Easting and Northing only.
  for (const int id : {4839, 4840, 4843, 4842, 4849, 4850})
    GetDlgItem(id)->setVisible(fixed && (turbines || (id != 4849 && id != 4850)));
  m_pEastLabel->setText(fixed ? "Start character of Easting in line :"
                              : "Position/column of Easting in line :");
  m_pNorthLabel->setText(fixed ? "Start character of Northing in line :"
                               : "Position/column of Northing in line :");
  m_pNameLabel->setText(fixed ? "Start character of file name in line :"
                              : "Position/column of file name in line :");
  // For turbines without the tick, the name fields stay visible but greyed.
  m_pNameStart->setEnabled(m_bReadFileNames != 0);
  m_pNameEnd->setEnabled(m_bReadFileNames != 0);
}

void CQVLayoutAppExDlg::OnBrowse() {
  plat::FileChoiceRequest request;
  request.kind = plat::FileChoiceRequest::Kind::Open;
  request.initialFolder = ProjectFolder();
  request.filter = "All (*.*)|*.*||";
  // Cancelling gives no path and leaves the field unchanged.
  if (const auto path = plat::ChooseFile(request)) m_pFile->setText(plat::PathToQString(*path));
  // Done after a cancel too, so that the choice of a file elsewhere does not move the working
  // folder there.
  if (!request.initialFolder.empty()) plat::SetCurrentFolder(request.initialFolder);
}

void CQVLayoutAppExDlg::DoDataExchange(plat::DataExchange* dx) {
  plat::DDX_Text(dx, m_pFile, m_strFile);
  plat::DDV_MaxChars(dx, m_strFile, 260);
  // The order of the buttons matters twice: it gives m_nKind, and that number is later cast
  // straight to AppendKind. Both orders have to agree.
  plat::DDX_Radio(dx, {m_pTurbines, m_pAnemometers, m_pHouses}, m_nKind);
  plat::DDX_Radio(dx, {m_pFree, m_pFixed}, m_nFormat);
  plat::DDX_Text(dx, m_pHeaderLines, m_nHeaderLines);
  plat::DDV_MinMaxInt(dx, m_nHeaderLines, 0, 1000000);
  plat::DDX_Text(dx, m_pPoints, m_nPointsToRead);
  plat::DDV_MinMaxInt(dx, m_nPointsToRead, 0, 10000);
  // Ties each position field to its member and upper limit, so that one loop can exchange and
  // check all six. The lower limit is 0 throughout.
  struct Ranged {
    QLineEdit* edit;
    int32_t* value;
    int32_t max;
  } const ranged[] = {{m_pEastStart, &m_nEastStart, 10000000}, {m_pEastEnd, &m_nEastEnd, 10000000},
                      {m_pNorthStart, &m_nNorthStart, 10000000}, {m_pNorthEnd, &m_nNorthEnd, 10000000},
                      {m_pNameStart, &m_nNameStart, 1000},     {m_pNameEnd, &m_nNameEnd, 1000}};
  for (const Ranged& f : ranged) {
    plat::DDX_Text(dx, f.edit, *f.value);
    plat::DDV_MinMaxInt(dx, *f.value, 0, f.max);
  }
  plat::DDX_Check(dx, m_pReadFileNames, m_bReadFileNames);
  // The values have now passed their ranges one by one; whether they fit together is checked by
  // the reader below.
  if (!dx->m_bSaveAndValidate || dx->Failed()) return;

  if (m_strFile.empty()) return RefuseField(dx, m_pFile, "Please specify a file name");
  // The reader gets a copy of the settings, so the dialog's members change only where a value is
  // taken back explicitly.
  CColumnTextReader reader;
  reader.m_nFormat = m_nFormat;
  reader.m_nHeaderLines = m_nHeaderLines;
  reader.m_nPointsToRead = m_nPointsToRead;
  reader.m_nEastStart = m_nEastStart;
  reader.m_nEastEnd = m_nEastEnd;
  reader.m_nNorthStart = m_nNorthStart;
  reader.m_nNorthEnd = m_nNorthEnd;
  reader.m_nNameStart = m_nNameStart;
  reader.m_nNameEnd = m_nNameEnd;
  reader.m_bReadFileNames = m_bReadFileNames != 0;
  const bool turbines = m_nKind == 0;
  std::string message;
  // Validate returns 0 when the settings are usable, otherwise the identifier of the control to
  // refuse. Its numbers must therefore match those given to AddControl in the constructor.
  if (const int32_t field = reader.Validate(turbines, message))
    return RefuseField(dx, GetDlgItem(field), message);
  // Taken back from the reader after Validate, so that the dialog holds the same setting as the
  // one used for reading and appending.
  m_bReadFileNames = reader.m_bReadFileNames ? 1 : 0;
  std::vector<CColumnTextPoint> points;
  // The whole file is read into points before the layout is touched, so a read that fails leaves
  // nothing half added.
  if (!reader.ReadFile(m_strFile, points, message)) return RefuseField(dx, m_pFile, message);
  // Original() still describes the layout from before the dialog opened, so the new points are
  // judged against the turbines that were there first. A missing layout takes the same path as a
  // failed append.
  if (!m_pLayout || !AppendColumnPoints(*m_pLayout, static_cast<AppendKind>(m_nKind), points,
                                        reader.m_bReadFileNames, m_pRegion, Original())) {
    // Marks the file field and fails the exchange without a message from here, which keeps the
    // dialog open.
    dx->PrepareCtrl(m_pFile);
    dx->Fail();
  }
}

}  // namespace qvdlg
