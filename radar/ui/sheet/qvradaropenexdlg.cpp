/*
 * Builds the dialog that describes the layout of a text file, checks that description and reads
 * the file's radars into m_Radars. Some control ids come from CRadarImportFormat, so a problem
 * reported by CheckRadarImportFormat can be led back to its control. The format buttons and check
 * boxes lead to UpdateControls, which changes captions, visibility and enabling but no values. OK
 * first brings the controls into m_strFileName and m_Format through DoDataExchange, then loads the
 * file and hands its text with m_Format to ReadRadarLocations.
 */
#include "radar/ui/sheet/qvradaropenexdlg.h"

#include "foundation/errors/errorlist.h"
#include "foundation/globalvars.h"
#include "platform/filechoice.h"
#include "platform/files.h"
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

#include <sstream>

namespace {

using F = CRadarImportFormat;

// Easting, northing, name, above sea level, height: start id, end id, field name.
struct Row {
  int start, end;
  const char* what;
};
// A row's index is also its index in m_pLabels, m_pEndLabels and m_pEnds, so the captions set
// later follow this order.
constexpr Row kRows[5] = {
    {F::idEastStart, F::idEastEnd, "Easting"},    {F::idNorthStart, F::idNorthEnd, "Northing"},
    {F::idNameStart, F::idNameEnd, "radar name"}, {F::idAslStart, F::idAslEnd, "above sea level"},
    {F::idHeightStart, F::idHeightEnd, "height"},
};

// An empty folder setting leaves the current folder as it is.
void ToFolder(const char* key) {
  const std::string folder = GetGlobalVars().GetFolder(key);
  if (!folder.empty()) plat::SetCurrentFolder(folder);
}

}  // namespace

CQVRadarOpenExDlg::CQVRadarOpenExDlg(QWidget* parent)
    : plat::Dialog(parent, "Open External Radar List") {
  auto* layout = static_cast<QVBoxLayout*>(GetWindow()->layout());
  auto* fileRow = new QHBoxLayout;
  auto* file = new QLineEdit;
  fileRow->addWidget(new QLabel("File name :"));
  fileRow->addWidget(file);
  fileRow->addWidget(AddCommandButton(idBrowse, "Browse...", [this] { OnBrowse(); }));
  layout->addLayout(fileRow);
  AddControl(F::idFile, file);
  m_pFree = new QRadioButton("Free format");
  m_pFixed = new QRadioButton("Fixed format");
  AddControl(idFree, m_pFree);
  AddControl(idFixed, m_pFixed);
  auto* formatRow = new QHBoxLayout;
  formatRow->addWidget(m_pFree);
  formatRow->addWidget(m_pFixed);
  layout->addLayout(formatRow);
  auto* grid = new QGridLayout;
  int r = 0;
  // r is shared by everything in the grid, and only the last widget of a row steps it. A row added
  // without that step would land on top of the next one.
  auto addEdit = [&](int id, const char* label) {
    auto* e = new QLineEdit;
    AddControl(id, e);
    grid->addWidget(new QLabel(label), r, 0);
    grid->addWidget(e, r++, 1);
  };
  addEdit(idHeader, "Number of header lines to skip :");
  addEdit(idPoints, "Number of points to read (0 = all) :");
  m_pReadName = new QCheckBox("Read name (must be after all other input)   ");
  AddControl(idReadName, m_pReadName);
  grid->addWidget(m_pReadName, r++, 0, 1, 4);
  for (int i = 0; i < 5; ++i) {
    auto* start = new QLineEdit;
    m_pEnds[i] = new QLineEdit;
    m_pLabels[i] = new QLabel;
    m_pEndLabels[i] = new QLabel("End character :");
    AddControl(kRows[i].start, start);
    AddControl(kRows[i].end, m_pEnds[i]);
    grid->addWidget(m_pLabels[i], r, 0);
    grid->addWidget(start, r, 1);
    grid->addWidget(m_pEndLabels[i], r, 2);
    grid->addWidget(m_pEnds[i], r++, 3);
  }
  m_pUseAsl = new QCheckBox("Use default above sea level value :");
  m_pUseHeight = new QCheckBox("Use default height (m) :");
  AddControl(idUseAsl, m_pUseAsl);
  AddControl(idUseHeight, m_pUseHeight);
  auto* asl = new QLineEdit;
  auto* height = new QLineEdit;
  AddControl(idDefaultAsl, asl);
  AddControl(idDefaultHeight, height);
  grid->addWidget(m_pUseAsl, r, 0);
  grid->addWidget(asl, r++, 1);
  grid->addWidget(m_pUseHeight, r, 0);
  grid->addWidget(height, r++, 1);
  layout->addLayout(grid);
  auto* helpRow = new QHBoxLayout;
  helpRow->addStretch();
  // m_Help is looked up at the click, so it may be set after construction; without it the button
  // does nothing.
  helpRow->addWidget(AddCommandButton(idHelp, "Help", [this] {
    if (m_Help) m_Help(kHelpContext);
  }));
  layout->addLayout(helpRow);
  AddOkCancel();
  // Connected last, when all the controls that UpdateControls reads exist. Switching between free
  // and fixed toggles both buttons and so runs it twice, with the same result.
  for (QAbstractButton* b :
       {static_cast<QAbstractButton*>(m_pFree), static_cast<QAbstractButton*>(m_pFixed),
        static_cast<QAbstractButton*>(m_pReadName), static_cast<QAbstractButton*>(m_pUseAsl),
        static_cast<QAbstractButton*>(m_pUseHeight)})
    QObject::connect(b, &QAbstractButton::toggled, GetWindow(), [this] { UpdateControls(); });
}

CQVRadarOpenExDlg::~CQVRadarOpenExDlg() = default;

// The cast is unchecked: id must belong to a line edit registered with AddControl.
QLineEdit* CQVRadarOpenExDlg::Edit(int id) const { return static_cast<QLineEdit*>(GetDlgItem(id)); }

// UpdateControls reads the button states, so it runs after the base call has done its part.
bool CQVRadarOpenExDlg::OnInitDialog() {
  const bool ok = plat::Dialog::OnInitDialog();
  UpdateControls();
  return ok;
}

void CQVRadarOpenExDlg::UpdateControls() {
  const bool fixed = m_pFixed->isChecked();
  for (int i = 0; i < 5; ++i) {
    // For the first row this gives "Start character of Easting in line :" in fixed format and
    // "Position/column of Easting in line :" in free format.
    m_pLabels[i]->setText(QString::fromLatin1(fixed ? "Start character of %1 in line :"
                                                    : "Position/column of %1 in line :")
                              .arg(QString::fromLatin1(kRows[i].what)));
    // Hidden end fields still take part in the exchange, so their numbers must be in range in free
    // format too.
    m_pEndLabels[i]->setVisible(fixed);
    m_pEnds[i]->setVisible(fixed);
  }
  const bool names = m_pReadName->isChecked();
  Edit(F::idNameStart)->setEnabled(names);
  Edit(F::idNameEnd)->setEnabled(names);
  Edit(idDefaultAsl)->setEnabled(m_pUseAsl->isChecked());
  Edit(idDefaultHeight)->setEnabled(m_pUseHeight->isChecked());
}

// The chosen path goes only into the control; m_strFileName follows at the next saving exchange.
void CQVRadarOpenExDlg::OnBrowse() {
  ToFolder("Module");
  plat::FileChoiceRequest request;
  request.kind = plat::FileChoiceRequest::Kind::Open;
  request.filter = "All (*.*)|*.*||";
  request.initialFolder = plat::CurrentFolder();
  if (const auto path = plat::ChooseFile(request)) SetDlgItemText(F::idFile, *path);
  // Done after a cancelled choice as well, so browsing doesn't leave the current folder at
  // "Module".
  ToFolder("Project");
  UpdateControls();
}

void CQVRadarOpenExDlg::DoDataExchange(plat::DataExchange* dx) {
  F& f = m_Format;
  plat::DDX_Text(dx, GetDlgItem(F::idFile), m_strFileName);
  plat::DDV_MaxChars(dx, m_strFileName, 260);
  plat::DDX_Radio(dx, {m_pFree, m_pFixed}, f.Format);
  // Each number is checked straight after its transfer, against the limits given with it.
  auto number = [&](int id, int32_t& v, int32_t lo, int32_t hi) {
    plat::DDX_Text(dx, GetDlgItem(id), v);
    plat::DDV_MinMaxInt(dx, v, lo, hi);
  };
  number(idHeader, f.HeaderLines, 0, 1000);
  number(idPoints, f.PointsToRead, 0, 9000);
  number(F::idEastStart, f.EastStart, 1, 1000);
  number(F::idEastEnd, f.EastEnd, 1, 1000);
  number(F::idNorthStart, f.NorthStart, 1, 1000);
  number(F::idNorthEnd, f.NorthEnd, 1, 1000);
  number(F::idAslStart, f.AslStart, 0, 1000);
  number(F::idAslEnd, f.AslEnd, 0, 1000);
  number(F::idHeightStart, f.HeightStart, 0, 1000);
  number(F::idHeightEnd, f.HeightEnd, 0, 1000);
  // The check boxes exchange integers, so the flags pass through 0 or 1 in local copies. They
  // return to m_Format only when saving and after every field has passed; until then the flags
  // there keep their old values.
  int32_t readName = f.ReadName ? 1 : 0, useAsl = f.UseDefaultAsl ? 1 : 0,
          useHeight = f.UseDefaultHeight ? 1 : 0;
  plat::DDX_Check(dx, m_pReadName, readName);
  number(F::idNameStart, f.NameStart, 0, 1000);
  number(F::idNameEnd, f.NameEnd, 0, 1000);
  number(idDefaultAsl, f.DefaultAsl, 0, 10000000);
  plat::DDX_Check(dx, m_pUseAsl, useAsl);
  plat::DDX_Text(dx, GetDlgItem(idDefaultHeight), f.DefaultHeight);
  plat::DDV_MinMaxDouble(dx, f.DefaultHeight, 0, 9000.0);
  plat::DDX_Check(dx, m_pUseHeight, useHeight);
  if (!dx->m_bSaveAndValidate || dx->Failed()) return;
  f.ReadName = readName != 0;
  f.UseDefaultAsl = useAsl != 0;
  f.UseDefaultHeight = useHeight != 0;
  // The check across fields needs the complete format, so it comes after the flags are stored. A
  // problem converts to true and names its control by id, which has to be one registered in this
  // dialog.
  if (const CRadarImportProblem p = CheckRadarImportFormat(f, m_strFileName)) {
    plat::MessageBox(p.message);
    dx->PrepareCtrl(GetDlgItem(p.control));
    dx->Fail();
  }
}

void CQVRadarOpenExDlg::OnOK() {
  // Emptied before validation, so a refused field or a file that won't open leaves no radars from
  // an earlier attempt.
  m_Radars.clear();
  if (!UpdateData(true)) return;
  plat::File file;
  if (!file.Open(m_strFileName, plat::OpenMode::Read)) {
    plat::MessageBox(GetErrorNumberText(file.Cause(), m_strFileName, "CQVRadarOpenExDlg::OnOK()"));
    return;
  }
  std::string text;
  char buffer[65536];
  // Reads until a call returns 0 bytes. With full reads, a file of 150000 bytes arrives as 65536,
  // 65536 and 18928.
  for (size_t n; (n = file.Read(buffer, sizeof buffer)) > 0;) text.append(buffer, n);
  file.Close();
  std::istringstream in(text);
  std::string error;
  // Parsing works on the text in memory, with the file already closed. On failure the message is
  // shown and EndDialog isn't reached.
  if (!ReadRadarLocations(in, m_Format, &m_Radars, &error)) {
    plat::MessageBox(error);
    return;
  }
  EndDialog(plat::IdOk);
}
