/*
 * Runs a form in which size, scale, aspect ratio, resolution and pixel count depend on one
 * another, so an edit of one can change several others. OnInitDialog turns the caller's centimetre
 * values into the shown units, and OnOK turns them back just before closing. In between, a change
 * signal passes a guard to its handler, which updates the members and dependent fields, then calls
 * UpdateControlStates and UpdatePixelSize. That order matters, because refilling the group combo
 * can settle m_nSelectedGroup, which the pixel calculation reads. While m_bSyncEdit is true, text
 * the dialog writes itself starts no handler.
 */
#include "mapview/ui/dialogs/qvexportmapdlg.h"

#include "foundation/files/saturate.h"
#include "foundation/images/dibworld.h"
#include "mapview/exportsize.h"
#include "platform/messagebox.h"
#include "platform/registry.h"
#include "platform/ui/drawing/text.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <cstdio>
#include <cstdlib>

namespace qvdlg {
namespace {

// Text beyond 63 characters is cut rather than written past the buffer.
std::string Format(const char* format, double value) {
  char buf[64];
  std::snprintf(buf, sizeof buf, format, value);
  return buf;
}

}  // namespace

// Only builds and wires the controls; the values arrive in OnInitDialog. The signals are connected
// last, so filling the unit combos, which moves their index from -1 to 0, starts no handler.
CQVExportMapDlg::CQVExportMapDlg(QWidget* parent) : plat::Dialog(parent, "Export Map") {
  SetHelpId(632);
  auto* grid = new QGridLayout;
  int row = 0;
  m_pFileName = new QLineEdit;
  m_pBrowse = new QPushButton("Browse...");
  grid->addWidget(new QLabel("File name :"), row, 0);
  grid->addWidget(m_pFileName, row, 1, 1, 3);
  grid->addWidget(m_pBrowse, row++, 4);

  m_pWidth = new QLineEdit;
  m_pHeight = new QLineEdit;
  m_pSizeUnits = new QComboBox;
  m_pSizeUnits->addItem("cm");
  m_pSizeUnits->addItem("inches");
  m_pPixelWidth = new QLabel;
  m_pPixelHeight = new QLabel;
  grid->addWidget(new QLabel("Width :"), row, 0);
  grid->addWidget(m_pWidth, row, 1);
  grid->addWidget(m_pSizeUnits, row, 2);
  grid->addWidget(m_pPixelWidth, row++, 3);
  grid->addWidget(new QLabel("Height :"), row, 0);
  grid->addWidget(m_pHeight, row, 1);
  grid->addWidget(m_pPixelHeight, row++, 3);

  // The aspect and the scale pair share one place: only the enabled pair is shown.
  m_pMaintainAspect = new QCheckBox("Maintain aspect ratio of :");
  m_pRatio = new QLineEdit;
  m_pToOne = new QLabel("to 1");
  m_pMaintainScale = new QCheckBox("Maintain a scale of        1:");
  m_pScale = new QLineEdit;
  grid->addWidget(m_pMaintainAspect, row, 0);
  grid->addWidget(m_pRatio, row, 1);
  grid->addWidget(m_pToOne, row, 2);
  grid->addWidget(m_pMaintainScale, row, 0);
  grid->addWidget(m_pScale, row++, 1);

  m_pResolution = new QLineEdit;
  m_pResUnits = new QComboBox;
  m_pResUnits->addItem("pixels / cm");
  m_pResUnits->addItem("pixels / inch");
  grid->addWidget(new QLabel("Resolution :"), row, 0);
  grid->addWidget(m_pResolution, row, 1);
  grid->addWidget(m_pResUnits, row++, 2);

  m_pUseBackground = new QCheckBox("Use background map resolution");
  m_pGroup = new QComboBox;
  grid->addWidget(m_pUseBackground, row, 0, 1, 2);
  grid->addWidget(m_pGroup, row++, 2, 1, 2);
  // The cast is unchecked: the dialog window must already have a QVBoxLayout as its layout.
  static_cast<QVBoxLayout*>(GetWindow()->layout())->addLayout(grid);

  // The loop below walks these ids as one unbroken range, so a control added with an id outside it
  // gets no object name.
  AddControl(6320, m_pFileName);
  AddControl(6321, m_pBrowse);
  AddControl(6322, m_pResolution);
  AddControl(6323, m_pWidth);
  AddControl(6324, m_pHeight);
  AddControl(6325, m_pSizeUnits);
  AddControl(6326, m_pResUnits);
  AddControl(6327, m_pMaintainAspect);
  AddControl(6328, m_pRatio);
  AddControl(6329, m_pMaintainScale);
  AddControl(6330, m_pScale);
  AddControl(6331, m_pUseBackground);
  AddControl(6332, m_pPixelWidth);
  AddControl(6333, m_pPixelHeight);
  AddControl(6334, m_pToOne);
  AddControl(6335, m_pGroup);
  // The control ids as object names, so that a script finds the fields of the open dialog.
  for (int id = 6320; id <= 6335; ++id)
    if (QWidget* w = GetDlgItem(id)) w->setObjectName(QString::number(id));
  AddOkCancel();

  // Returns a slot that runs the handler only when m_bSyncEdit is false. The flag is tested when
  // the signal fires, not when it is connected. The inner lambda copies this and the handler, so
  // it outlives the local guard.
  auto guard = [this](void (CQVExportMapDlg::*handler)()) {
    return [this, handler] {
      if (!m_bSyncEdit) (this->*handler)();
    };
  };
  QObject::connect(m_pWidth, &QLineEdit::textChanged, GetWindow(),
                   guard(&CQVExportMapDlg::OnChangeWidth));
  QObject::connect(m_pHeight, &QLineEdit::textChanged, GetWindow(),
                   guard(&CQVExportMapDlg::OnChangeHeight));
  QObject::connect(m_pRatio, &QLineEdit::textChanged, GetWindow(),
                   guard(&CQVExportMapDlg::OnChangeRatio));
  QObject::connect(m_pScale, &QLineEdit::textChanged, GetWindow(),
                   guard(&CQVExportMapDlg::OnChangeScale));
  QObject::connect(m_pResolution, &QLineEdit::textChanged, GetWindow(),
                   guard(&CQVExportMapDlg::OnChangeResolution));
  QObject::connect(m_pSizeUnits, qOverload<int>(&QComboBox::currentIndexChanged), GetWindow(),
                   guard(&CQVExportMapDlg::OnSelchangeSizeUnits));
  QObject::connect(m_pResUnits, qOverload<int>(&QComboBox::currentIndexChanged), GetWindow(),
                   guard(&CQVExportMapDlg::OnSelchangeResolutionUnits));
  QObject::connect(m_pGroup, qOverload<int>(&QComboBox::currentIndexChanged), GetWindow(),
                   guard(&CQVExportMapDlg::OnSelchangeGroup));
  // One handler serves the three boxes, since it reads all of their states again whichever one was
  // toggled.
  for (QCheckBox* box : {m_pMaintainAspect, m_pMaintainScale, m_pUseBackground})
    QObject::connect(box, &QCheckBox::toggled, GetWindow(), guard(&CQVExportMapDlg::OnCheckBox));
  QObject::connect(m_pBrowse, &QPushButton::clicked, GetWindow(), [this] { OnBrowse(); });
}

// Gives 0 for an index outside the list, which callers treat as "no pixels known". m_nGroups is
// set separately from the two vectors, so it may exceed their length without a read past the end.
int32_t CQVExportMapDlg::GroupWidth(int32_t i) const {
  return i >= 0 && size_t(i) < m_GroupWidths.size() ? m_GroupWidths[size_t(i)] : 0;
}

int32_t CQVExportMapDlg::GroupHeight(int32_t i) const {
  return i >= 0 && size_t(i) < m_GroupHeights.size() ? m_GroupHeights[size_t(i)] : 0;
}

// Restores the previous flag instead of clearing it, so a call from inside OnInitDialog or
// DoDataExchange does not switch the handlers back on too early.
void CQVExportMapDlg::SetField(QLineEdit* field, double value, const char* format) {
  const bool was = m_bSyncEdit;
  m_bSyncEdit = true;
  field->setText(plat::ToQString(Format(format, value)));
  m_bSyncEdit = was;
}

// Takes the leading number of the text: "12abc" gives 12, and an empty or non-numeric field gives
// 0. Callers therefore have to cope with 0 while the user is still typing.
double CQVExportMapDlg::FieldValue(QLineEdit* field) const {
  return std::atof(plat::FromQString(field->text()).c_str());
}

// Settles the members first, in centimetres, then converts them to the shown units, and only then
// updates the controls. The flag stays up throughout, so no handler acts on half-loaded fields.
bool CQVExportMapDlg::OnInitDialog() {
  m_bSyncEdit = true;
  if (!m_strCaption.empty()) GetWindow()->setWindowTitle(plat::ToQString(m_strCaption));
  if (m_nGroups < 0) m_nGroups = 0;
  // The max with 1 keeps index 0 acceptable even when there are no groups.
  if (m_nSelectedGroup < 0 || m_nSelectedGroup >= std::max(m_nGroups, 1)) m_nSelectedGroup = 0;
  if (m_bNoBackground) {
    m_bUseBackgroundRes = 0;
    m_pUseBackground->setEnabled(false);
  }
  // With a region the aspect ratio is fixed by the region, so its controls are hidden; without one
  // there is nothing to hold a scale against, so the scale pair goes instead.
  if (m_bRegion) {
    m_bMaintainAspect = 1;
    for (QWidget* w : {static_cast<QWidget*>(m_pMaintainAspect), static_cast<QWidget*>(m_pRatio),
                       static_cast<QWidget*>(m_pToOne)}) {
      w->setEnabled(false);
      w->hide();
    }
    // A region without height leaves the caller's ratio in place and avoids a division by zero.
    if (m_dRegionHeight > 0.0) m_dAspectRatio = m_dRegionWidth / m_dRegionHeight;
  } else {
    m_bMaintainScale = 0;
    for (QWidget* w : {static_cast<QWidget*>(m_pMaintainScale), static_cast<QWidget*>(m_pScale)}) {
      w->setEnabled(false);
      w->hide();
    }
    if (GroupHeight(0) > 0) m_dAspectRatio = double(GroupWidth(0)) / GroupHeight(0);
  }
  if (m_nScale < 1000) m_nScale = 1000;
  // Metres times 100 over the scale gives centimetres on paper: 5000 m at 1:25000 is 20 cm.
  if (m_bMaintainScale) {
    m_dWidth = m_dRegionWidth * 100.0 / m_nScale;
    m_dHeight = m_dRegionHeight * 100.0 / m_nScale;
  } else if (m_dRegionWidth > 0.0 && m_dWidth > 0.0) {
    // The same relation solved for the scale: 5000 m over 25 cm gives 1:20000. A tiny region could
    // round to 0, which later divisions by the scale could not take, hence the lower limit of 1.
    m_nScale = std::max(1, RoundToInt32(m_dRegionWidth * 100.0 / m_dWidth));
  }
  // Has to follow the scale calculations above, which work in centimetres.
  if (m_nSizeUnits == 1) {
    m_dWidth /= 2.54;
    m_dHeight /= 2.54;
  }
  // An inch holds 2.54 times as many pixels as a centimetre, so 100 pixels per cm becomes 254 per
  // inch; lengths are divided by the same factor.
  if (m_nResolutionUnits == 1) m_dResolution *= 2.54;
  // The ratio has no unit, so it can be applied after the conversion.
  if (m_bMaintainAspect && m_dAspectRatio > 0.0) m_dHeight = m_dWidth / m_dAspectRatio;
  plat::Dialog::OnInitDialog();
  UpdateControlStates();
  UpdatePixelSize();
  m_bSyncEdit = false;
  return true;
}

// Moves values both ways. The flag is raised because setting one check box could otherwise run
// OnCheckBox, which reads all three boxes and would overwrite members not yet shown.
void CQVExportMapDlg::DoDataExchange(plat::DataExchange* dx) {
  const bool was = m_bSyncEdit;
  m_bSyncEdit = true;
  plat::DDX_Check(dx, m_pUseBackground, m_bUseBackgroundRes);
  plat::DDX_Check(dx, m_pMaintainAspect, m_bMaintainAspect);
  plat::DDX_Check(dx, m_pMaintainScale, m_bMaintainScale);
  if (dx->m_bSaveAndValidate) {
    plat::DDX_Text(dx, m_pResolution, m_dResolution);
    plat::DDV_MinMaxDouble(dx, m_dResolution, 1.0, 100000.0);
    plat::DDX_Text(dx, m_pWidth, m_dWidth);
    plat::DDV_MinMaxDouble(dx, m_dWidth, 0.0, 100000.0);
    plat::DDX_Text(dx, m_pHeight, m_dHeight);
    plat::DDV_MinMaxDouble(dx, m_dHeight, 0.0, 100000.0);
    // With a region the ratio was computed from the region and its field is hidden, so the field
    // is neither read nor written.
    if (!m_bRegion) {
      plat::DDX_Text(dx, m_pRatio, m_dAspectRatio);
      plat::DDV_MinMaxDouble(dx, m_dAspectRatio, 0.0, 100000.0);
    }
    plat::DDX_Text(dx, m_pScale, m_nScale);
    plat::DDV_MinMaxInt(dx, m_nScale, 0, 10000000);
    // The file name is taken over only if the numeric fields passed, so a failed exchange keeps
    // the old name.
    if (!dx->Failed()) m_strFileName = plat::PathFromQString(m_pFileName->text());
  } else {
    if (!m_bRegion) SetField(m_pRatio, m_dAspectRatio, "%.6lf");
    SetField(m_pResolution, m_dResolution, "%.3lf");
    SetField(m_pHeight, m_dHeight, "%.3lf");
    SetField(m_pWidth, m_dWidth, "%.3lf");
    // Written directly, not through SetField, so it relies on the flag raised at the top.
    m_pScale->setText(QString::number(m_nScale));
    m_pFileName->setText(plat::PathToQString(m_strFileName));
  }
  plat::DDX_CBIndex(dx, m_pSizeUnits, m_nSizeUnits);
  plat::DDX_CBIndex(dx, m_pResUnits, m_nResolutionUnits);
  m_bSyncEdit = was;
}

// Rebuilds the entries, as the resolution each one shows depends on the current width and on both
// units. A group of 1000 pixels over 25 cm reads 40.000 in pixels per cm and 101.600 in pixels per
// inch.
void CQVExportMapDlg::FillGroupCombo() {
  const bool was = m_bSyncEdit;
  m_bSyncEdit = true;
  // Read before clear(), which loses the selection.
  const int previous = m_pGroup->currentIndex();
  m_pGroup->clear();
  const double width = m_dWidth;  // in the size unit shown
  for (int32_t i = 0; i < m_nGroups; ++i) {
    double perUnit = 0.0;
    // Without pixels or a width the entry shows 0.000 instead of dividing by zero.
    if (GroupWidth(i) > 0 && width > 0.0) {
      perUnit = GroupWidth(i) / width;  // pixels per shown size unit
      // To the resolution unit: pixels per centimetre or per inch.
      if (m_nSizeUnits == 0 && m_nResolutionUnits == 1) perUnit *= 2.54;
      if (m_nSizeUnits == 1 && m_nResolutionUnits == 0) perUnit /= 2.54;
    }
    char text[80];
    std::snprintf(text, sizeof text, "Group %d at %.3lf", i + 1, perUnit);
    m_pGroup->addItem(text);
  }
  m_pGroup->setCurrentIndex(previous >= 0 && previous < m_nGroups ? previous
                                                                   : (m_nGroups > 0 ? 0 : -1));
  // The combo decides the selected group here, so code that changes m_nSelectedGroup must move the
  // combo too before a refill.
  if (m_pGroup->currentIndex() >= 0) m_nSelectedGroup = m_pGroup->currentIndex();
  m_bSyncEdit = was;
}

// Of two linked quantities, the one that is computed becomes read-only: the resolution when a
// group supplies it, width and height when the scale is held, the scale when it is not.
void CQVExportMapDlg::UpdateControlStates() {
  m_pGroup->setEnabled(m_bUseBackgroundRes != 0);
  m_pGroup->setVisible(m_nGroups > 1);
  m_pResolution->setReadOnly(m_bUseBackgroundRes != 0);
  m_pWidth->setReadOnly(m_bMaintainScale != 0);
  m_pHeight->setReadOnly(m_bMaintainScale != 0);
  m_pScale->setReadOnly(m_bMaintainScale == 0);
  if (m_bUseBackgroundRes) FillGroupCombo();
}

// Works in one of two directions: with the background's resolution the pixels are given and the
// resolution follows; otherwise size and resolution give the pixels.
void CQVExportMapDlg::UpdatePixelSize() {
  if (m_bUseBackgroundRes) {
    m_nGroupPixelWidth = GroupWidth(m_nSelectedGroup);
    m_nGroupPixelHeight = GroupHeight(m_nSelectedGroup);
    m_nOutputWidth = m_nGroupPixelWidth;
    m_nOutputHeight = m_nGroupPixelHeight;
    const double widthCM = m_dWidth * SizeToCM();
    // A group without pixels or a width of zero has no meaningful resolution, so 100 in the shown
    // unit stands in. Otherwise 1000 pixels over 25 cm give 40 per cm, or 101.6 when shown per
    // inch.
    if (m_nOutputWidth == 0 || m_nOutputHeight == 0 || widthCM <= 0.0)
      m_dResolution = 100.0;
    else
      m_dResolution = m_nOutputWidth / widthCM / ResolutionToPerCM();
    SetField(m_pResolution, m_dResolution, "%.3lf");
  } else {
    // Both factors go to centimetres first, so mixed units work: 10 inches at 100 pixels per cm
    // make 25.4 * 100 = 2540 pixels.
    const double perCM = m_dResolution * ResolutionToPerCM();
    m_nOutputWidth = RoundToInt32(m_dWidth * SizeToCM() * perCM);
    m_nOutputHeight = RoundToInt32(m_dHeight * SizeToCM() * perCM);
  }
  m_pPixelWidth->setText(QString::number(m_nOutputWidth));
  m_pPixelHeight->setText(QString::number(m_nOutputHeight));
}

void CQVExportMapDlg::OnChangeWidth() { OnChangeSize(true); }

void CQVExportMapDlg::OnChangeHeight() { OnChangeSize(false); }

void CQVExportMapDlg::OnChangeSize(bool width) {
  // The edited side, the side that follows it, and the region's extent along the edit.
  double& edited = width ? m_dWidth : m_dHeight;
  double& other = width ? m_dHeight : m_dWidth;
  // References are bound to the members, so this assignment and the one to the other side update
  // m_dWidth and m_dHeight directly.
  edited = FieldValue(width ? m_pWidth : m_pHeight);
  if (m_bMaintainAspect && m_dAspectRatio > 0.0) {
    // The ratio is width over height: at 1.5, a width of 30 gives a height of 20, and a height of
    // 20 gives a width of 30.
    other = width ? edited / m_dAspectRatio : m_dAspectRatio * edited;
    SetField(width ? m_pHeight : m_pWidth, other, "%.3lf");
  }
  // With a free scale the region's extent is constant, so a new paper size means a new scale. An
  // edited value of 0, as in a cleared field, skips the division.
  if (m_bRegion && !m_bMaintainScale && edited > 0.0) {
    const double metres = width ? m_dRegionWidth : m_dRegionHeight;
    m_nScale = RoundToInt32(metres * 100.0 / (edited * SizeToCM()));
    m_bSyncEdit = true;
    m_pScale->setText(QString::number(m_nScale));
    m_bSyncEdit = false;
  }
  UpdateControlStates();
  UpdatePixelSize();
}

void CQVExportMapDlg::OnChangeRatio() {
  m_dAspectRatio = FieldValue(m_pRatio);
  // A cleared field reads as 0, which cannot serve as a divisor, so it is replaced by 0.1 at once,
  // in the field as well.
  if (m_dAspectRatio <= 0.0) {
    m_dAspectRatio = 0.1;
    SetField(m_pRatio, m_dAspectRatio, "%.6lf");
  }
  // The width is kept and the height recomputed from it, as if the width had just been edited.
  OnChangeWidth();
}

void CQVExportMapDlg::OnChangeScale() {
  m_nScale = std::atoi(plat::FromQString(m_pScale->text()).c_str());
  // Anything below 1, including empty text, becomes 100 before the divisions below.
  if (m_nScale < 1) {
    m_nScale = 100;
    m_bSyncEdit = true;
    m_pScale->setText(QString::number(m_nScale));
    m_bSyncEdit = false;
  }
  // Only a held scale drives the size: 5000 m at 1:25000 is 20 cm, shown as 7.874 in inches.
  if (m_bMaintainScale) {
    m_dWidth = m_dRegionWidth * 100.0 / m_nScale / SizeToCM();
    m_dHeight = m_dRegionHeight * 100.0 / m_nScale / SizeToCM();
    SetField(m_pWidth, m_dWidth, "%.3lf");
    SetField(m_pHeight, m_dHeight, "%.3lf");
  }
  UpdateControlStates();
  UpdatePixelSize();
}

void CQVExportMapDlg::OnChangeResolution() {
  m_dResolution = FieldValue(m_pResolution);
  UpdateControlStates();
  UpdatePixelSize();
}

void CQVExportMapDlg::OnSelchangeSizeUnits() {
  const int32_t units = m_pSizeUnits->currentIndex();
  // An unchanged index must not convert the values a second time; -1 means no entry is chosen.
  if (units == m_nSizeUnits || units < 0) return;
  m_dWidth = FieldValue(m_pWidth);
  m_dHeight = FieldValue(m_pHeight);
  // The physical size stays the same while its number changes: 25.4 cm becomes 10 inches, and
  // back.
  const double f = units == 1 ? 1.0 / 2.54 : 2.54;
  m_dWidth *= f;
  m_dHeight *= f;
  m_nSizeUnits = units;
  SetField(m_pWidth, m_dWidth, "%.3lf");
  SetField(m_pHeight, m_dHeight, "%.3lf");
  UpdateControlStates();
  UpdatePixelSize();
}

void CQVExportMapDlg::OnSelchangeResolutionUnits() {
  const int32_t units = m_pResUnits->currentIndex();
  if (units == m_nResolutionUnits || units < 0) return;
  m_dResolution = FieldValue(m_pResolution);
  // The factor runs opposite to the one for sizes, since this is a count per unit length.
  m_dResolution *= units == 1 ? 2.54 : 1.0 / 2.54;
  m_nResolutionUnits = units;
  SetField(m_pResolution, m_dResolution, "%.3lf");
  UpdateControlStates();
  UpdatePixelSize();
}

// Selects the group asked for or, if it lacks a width or height, the nearest later one that has
// both, then the nearest earlier one. If only groups 0 and 3 have pixels, asking for 1 selects 3.
void CQVExportMapDlg::SelectGroupWithPixels(int32_t index) {
  auto has = [this](int32_t i) { return GroupWidth(i) > 0 && GroupHeight(i) > 0; };
  int32_t chosen = index;
  if (!has(index)) {
    chosen = -1;
    for (int32_t i = index + 1; i < m_nGroups && chosen < 0; ++i)
      if (has(i)) chosen = i;
    for (int32_t i = index - 1; i >= 0 && chosen < 0; --i)
      if (has(i)) chosen = i;
    // No group has pixels, so the request stands and UpdatePixelSize uses its fallback resolution.
    if (chosen < 0) chosen = index;
  }
  m_nSelectedGroup = chosen;
  // The combo has to follow, because a refill reads the selected group back from it.
  if (m_pGroup->currentIndex() != chosen) {
    m_bSyncEdit = true;
    m_pGroup->setCurrentIndex(chosen);
    m_bSyncEdit = false;
  }
  if (GroupHeight(chosen) > 0) m_dAspectRatio = double(GroupWidth(chosen)) / GroupHeight(chosen);
}

void CQVExportMapDlg::OnSelchangeGroup() {
  const int32_t index = m_pGroup->currentIndex();
  if (index < 0) return;
  SelectGroupWithPixels(index);
  UpdateControlStates();
  UpdatePixelSize();
}

void CQVExportMapDlg::OnCheckBox() {
  m_bUseBackgroundRes = m_pUseBackground->isChecked() ? 1 : 0;
  m_bMaintainAspect = m_pMaintainAspect->isChecked() ? 1 : 0;
  m_bMaintainScale = m_pMaintainScale->isChecked() ? 1 : 0;
  UpdateControlStates();
  UpdatePixelSize();
}

// An error is reported and leaves the field alone, as does an empty path.
void CQVExportMapDlg::OnBrowse() {
  CDIBWorld image;
  int32_t filter = plat::GetProfileInt("IMAGELOAD", "Filter", 1);
  const std::string path = image.SelectExportFile(&filter);
  if (image.m_nError) {
    plat::MessageBox(image.GetErrorMessage(), {}, plat::Buttons::Ok, plat::Icon::Exclamation);
    return;
  }
  if (!path.empty()) m_pFileName->setText(plat::PathToQString(path));
}

// Each refusal returns before the unit conversion at the end, so the dialog goes on with members
// still in the shown units.
void CQVExportMapDlg::OnOK() {
  if (!UpdateData(true)) return;
  if (m_strFileName.empty()) {
    plat::MessageBox("Please specify an output file name.", {}, plat::Buttons::Ok,
                     plat::Icon::Exclamation);
    m_pFileName->setFocus();
    return;
  }
  m_bSyncEdit = true;
  // Recomputed from the values just read from the fields, and before the conversion below, because
  // it applies the unit factors itself.
  UpdatePixelSize();
  m_bSyncEdit = false;
  if (IsVeryLargeExport(m_nOutputWidth, m_nOutputHeight)) {
    char text[320];
    std::snprintf(text, sizeof text,
                  "The exported map will be %ld x %ld pixels."
                  "\n\nThis is very large (greater than 64MB) and"
                  "\nthe export may fail unless reduced in size."
                  "\n\nContinue?",
                  long(m_nOutputWidth), long(m_nOutputHeight));
    if (plat::MessageBox(text, {}, plat::Buttons::YesNo, plat::Icon::Question) != plat::IdYes)
      return;
  }
  // The unit choices stay as selected although the values are now metric; OnInitDialog expects
  // that pairing and converts again when the dialog is next opened.
  m_dWidth *= SizeToCM();
  m_dHeight *= SizeToCM();
  m_dResolution *= ResolutionToPerCM();
  EndDialog(plat::IdOk);
}

}  // namespace qvdlg
