/*
 * Collects the settings for a new digitised data set and leaves them in public members for the
 * caller. The constructor registers the input controls by id, DoDataExchange moves values between
 * those controls and the members, and OnOK closes the window only once its checks pass. OnBrowse
 * takes the fields first, because the chosen data type decides which files the save dialog offers.
 */
#include "gridviewer/ui/qvdigitnewdlg.h"

#include "gridviewer/digitising.h"
#include "platform/filechoice.h"
#include "platform/messagebox.h"

#include <QBoxLayout>
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QString>

#include <filesystem>
#include <system_error>

namespace qvdlg {

namespace {

// Registers the new edit under its id but does not place it, so the caller must still add it to a
// layout. A maxLength of 0 leaves Qt's own limit in force.
QLineEdit* Edit(plat::Dialog& dlg, int id, int maxLength = 0) {
  auto* edit = new QLineEdit;
  if (maxLength > 0) edit->setMaxLength(maxLength);
  dlg.AddControl(id, edit);
  return edit;
}

}  // namespace

CDigitNewDlg::CDigitNewDlg(QWidget* parent) : plat::Dialog(parent, "New Digitised Data") {
  auto* layout = static_cast<QBoxLayout*>(GetWindow()->layout());

  auto* types = new QGroupBox("Data type");
  auto* typeLayout = new QVBoxLayout(types);
  const char* const texts[] = {"Height data (*.CTH) ", "Roughness data (*.CTR)",
                               "Feature data (*.QVM)", "Boundary data (*.CTB)"};
  // The button's position is both its id offset and its m_nDataType value: i = 2 gives id 2050 and
  // type 2, feature data. The texts must keep this order, and the four ids must stay consecutive
  // and below IDC_DEFAULT at 2052.
  for (int i = 0; i < 4; ++i) {
    auto* radio = new QRadioButton(texts[i]);
    typeLayout->addWidget(radio);
    AddControl(IDC_HEIGHT + i, radio);
    m_DataTypes.push_back(radio);
  }
  layout->addWidget(types);

  auto* fields = new QGridLayout;
  fields->addWidget(new QLabel("Default value : "), 0, 0);
  fields->addWidget(Edit(*this, IDC_DEFAULT), 0, 1);
  fields->addWidget(new QLabel("m"), 0, 2);
  fields->addWidget(new QLabel("File name :"), 1, 0);
  QLineEdit* file = Edit(*this, IDC_FILENAME, kMaxText);
  file->setReadOnly(true);
  fields->addWidget(file, 1, 1);
  fields->addWidget(AddCommandButton(IDC_BROWSE, "Browse", [this] { OnBrowse(); }), 1, 2);
  fields->addWidget(new QLabel("File title :"), 2, 0);
  fields->addWidget(Edit(*this, IDC_TITLE, kMaxText), 2, 1, 1, 2);
  layout->addLayout(fields);

  auto* region = new QGroupBox("Nominal Region");
  auto* regionLayout = new QGridLayout(region);
  regionLayout->addWidget(new QLabel("North"), 0, 1);
  regionLayout->addWidget(Edit(*this, IDC_NORTH), 1, 1);
  regionLayout->addWidget(new QLabel("West"), 2, 0);
  regionLayout->addWidget(Edit(*this, IDC_WEST), 3, 0);
  regionLayout->addWidget(new QLabel("East"), 2, 2);
  regionLayout->addWidget(Edit(*this, IDC_EAST), 3, 2);
  regionLayout->addWidget(new QLabel("South"), 4, 1);
  regionLayout->addWidget(Edit(*this, IDC_SOUTH), 5, 1);
  layout->addWidget(region);

  // The origin stays at what the caller gives; users do not set it here.
  auto* origin = new QGroupBox("Region Origin");
  auto* originLayout = new QGridLayout(origin);
  originLayout->addWidget(new QLabel("West East Origin"), 0, 0);
  originLayout->addWidget(Edit(*this, IDC_WEORIGIN), 0, 1);
  originLayout->addWidget(new QLabel("South North Origin"), 1, 0);
  originLayout->addWidget(Edit(*this, IDC_SNORIGIN), 1, 1);
  // Although hidden, the two origin edits stay registered, because DoDataExchange looks them up by
  // id to carry the origin values.
  origin->setEnabled(false);
  origin->hide();
  layout->addWidget(origin);

  AddOkCancel();
  // Named by control id, so that the views' callers can reach the fields of a dialog they
  // did not make themselves.
  for (int id = IDC_FILENAME; id <= IDC_TITLE; ++id)
    if (QWidget* w = GetDlgItem(id)) w->setObjectName(QString::number(id));
}

CDigitNewDlg::~CDigitNewDlg() = default;

void CDigitNewDlg::DoDataExchange(plat::DataExchange* dx) {
  // A vector of QRadioButton pointers does not convert to one of QAbstractButton pointers, so the
  // pointers are copied; they still refer to the same buttons.
  std::vector<QAbstractButton*> group(m_DataTypes.begin(), m_DataTypes.end());
  plat::DDX_Radio(dx, group, m_nDataType);
  plat::DDX_Text(dx, GetDlgItem(IDC_DEFAULT), m_fDefaultValue);
  plat::DDX_Text(dx, GetDlgItem(IDC_FILENAME), m_strFileName);
  plat::DDV_MaxChars(dx, m_strFileName, kMaxText);
  plat::DDX_Text(dx, GetDlgItem(IDC_TITLE), m_strTitle);
  plat::DDV_MaxChars(dx, m_strTitle, kMaxText);
  const struct {
    int id;
    int32_t* value;
  } ints[] = {{IDC_WEST, &m_nWest},         {IDC_SOUTH, &m_nSouth},
              {IDC_EAST, &m_nEast},         {IDC_NORTH, &m_nNorth},
              {IDC_WEORIGIN, &m_nWEOrigin}, {IDC_SNORIGIN, &m_nSNOrigin}};
  for (const auto& f : ints) {
    // The check looks at the member, so it must follow the transfer that fills it.
    plat::DDX_Text(dx, GetDlgItem(f.id), *f.value);
    plat::DDV_MinMaxInt(dx, *f.value, 0, kMaxCoordinate);
  }
}

// The message comes first so that the focus is set after it has closed. A control that is not a
// line edit, such as the Browse button, gets the focus without a text selection.
void CDigitNewDlg::Refuse(int id, const char* text) {
  plat::MessageBox(text, {}, plat::Buttons::Ok, plat::Icon::Exclamation);
  if (QWidget* w = GetDlgItem(id)) {
    w->setFocus(Qt::OtherFocusReason);
    if (auto* e = qobject_cast<QLineEdit*>(w)) e->selectAll();
  }
}

// The file name is read straight from its control, ahead of UpdateData, so a missing file is
// reported before any badly filled number field.
void CDigitNewDlg::OnOK() {
  // The file name is read-only: Browse is how a user supplies one.
  if (GetDlgItemText(IDC_FILENAME).empty()) return Refuse(IDC_BROWSE, "Please select an output file.");
  if (!UpdateData(true)) return;
  // Zero is accepted for a height but not for a roughness: type 0 with 0.0 passes, type 1 with 0.0
  // is refused. Feature and boundary data have no such rule.
  if (m_nDataType == dkHeight && m_fDefaultValue < 0)
    return Refuse(IDC_DEFAULT, "Default height must not be less than 0");
  if (m_nDataType == dkRoughness && m_fDefaultValue <= 0)
    return Refuse(IDC_DEFAULT, "Default roughness must be greater than 0");
  if (m_nWest < 0 || m_nSouth < 0)
    return Refuse(m_nWest < 0 ? IDC_WEST : IDC_SOUTH, "Map coordinates cannot be negative");
  // Equal edges are refused too, so West 500 with East 500 fails and an accepted region has a
  // width and a height of at least 1.
  if (m_nWest >= m_nEast) return Refuse(IDC_EAST, "East must be greater than West");
  if (m_nSouth >= m_nNorth) return Refuse(IDC_NORTH, "North must be greater than South");
  EndDialog(plat::IdOk);
}

void CDigitNewDlg::OnBrowse() {
  if (!UpdateData(true)) return;
  plat::FileChoiceRequest request;
  request.kind = plat::FileChoiceRequest::Kind::Save;
  // With an error code, current_path returns an empty path on failure instead of throwing, and the
  // initial folder is then empty.
  std::error_code ec;
  request.initialFolder = std::filesystem::current_path(ec).string();
  request.filter = DigitisedFilter(m_nDataType);
  request.defaultExtension = DigitisedExtension(m_nDataType);
  request.mustExist = false;
  request.confirmOverwrite = true;
  if (auto path = plat::ChooseFile(request)) {
    m_strFileName = *path;
    // Only this control is written, since UpdateData(true) has already taken the others. A
    // cancelled choice leaves the earlier name in place.
    SetDlgItemText(IDC_FILENAME, m_strFileName);
  }
}

}  // namespace qvdlg
