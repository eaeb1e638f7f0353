/*
 * Lets the user pick one two-dimensional plane of a data set with more dimensions by choosing a
 * point in each dimension beyond X and Y. The plane number is 1-based with Z1 running fastest;
 * PointsOfPlane splits it into points and PlaneOfPoints joins them again. OnInitDialog fills
 * m_Points, the list and the combo box, whose row i stands for Z(i+1) in each of them. The spin
 * box and the field only propose a value, and OnSelectPoint is what commits it.
 */
#include "mapview/ui/dialogs/planedialog.h"

#include "platform/messagebox.h"
#include "platform/ui/drawing/text.h"

#include <QComboBox>
#include <QDialog>
#include <QFont>
#include <QHBoxLayout>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>

#include <cstdio>

namespace qvdlg {
namespace {

// Arguments beyond those the format uses are ignored, so one helper serves one to three numbers; a
// result over 127 characters is cut.
std::string Format(const char* format, long a, long b = 0, long c = 0) {
  char buf[128];
  std::snprintf(buf, sizeof buf, format, a, b, c);
  return buf;
}

}  // namespace

CPlaneDialog::CPlaneDialog(QWidget* parent) : plat::Dialog(parent, "Select Display Plane") {
  auto* layout = static_cast<QBoxLayout*>(GetWindow()->layout());
  m_pList = new QListWidget;
  // The columns are made with blanks, so they line up only in a fixed-width font.
  m_pList->setFont(QFont("Liberation Mono"));
  layout->addWidget(m_pList);
  auto* row = new QHBoxLayout;
  m_pCombo = new QComboBox;
  row->addWidget(m_pCombo);
  m_pPoint = new QLineEdit;
  m_pPoint->setMaxLength(6);
  row->addWidget(m_pPoint);
  m_pSpin = new QSpinBox;
  // Hiding the inner edit leaves just the arrows; the number itself appears in m_pPoint.
  if (auto* inner = m_pSpin->findChild<QLineEdit*>()) inner->setVisible(false);
  m_pSpin->setFixedWidth(22);
  row->addWidget(m_pSpin);
  m_pSelect = new QPushButton("Select Point");
  m_pSelect->setAutoDefault(false);
  row->addWidget(m_pSelect);
  layout->addLayout(row);
  AddControl(3611, m_pList);
  AddControl(3612, m_pCombo);
  AddControl(3613, m_pPoint);
  AddControl(3614, m_pSpin);
  AddControl(3615, m_pSelect);
  AddOkCancel();
  QObject::connect(m_pCombo, qOverload<int>(&QComboBox::activated), GetWindow(),
                   [this](int) { OnSelectDimension(); });
  QObject::connect(m_pSpin, qOverload<int>(&QSpinBox::valueChanged), GetWindow(),
                   [this](int v) { m_pPoint->setText(QString::number(v)); });
  QObject::connect(m_pSelect, &QPushButton::clicked, GetWindow(), [this] { OnSelectPoint(); });
}

CPlaneDialog::~CPlaneDialog() = default;

std::vector<int32_t> CPlaneDialog::ZSizes() const {
  std::vector<int32_t> z;
  if (!m_pSizes) return z;
  // X and Y are skipped, and a size below 1 counts as 1 so that the remainder and division by it
  // stay defined.
  for (int32_t i = 2; i < m_nDimensions; ++i) z.push_back(m_pSizes[i] < 1 ? 1 : m_pSizes[i]);
  return z;
}

std::vector<int32_t> CPlaneDialog::PointsOfPlane(int32_t plane, const std::vector<int32_t>& zSizes) {
  std::vector<int32_t> points;
  int64_t e = plane < 1 ? 1 : plane;
  for (int32_t size : zSizes) {
    const int64_t s = size < 1 ? 1 : size;
    // With sizes 4 and 3, plane 7 gives (7 - 1) % 4 + 1 = 3, then e = 6 / 4 + 1 = 2 and a second
    // point of 2. A plane past the last one wraps round.
    points.push_back(static_cast<int32_t>((e - 1) % s + 1));
    e = (e - 1) / s + 1;
  }
  return points;
}

int32_t CPlaneDialog::PlaneOfPoints(const std::vector<int32_t>& points,
                                    const std::vector<int32_t>& zSizes) {
  // The empty case must be refused before the loop, where size() - 1 would wrap to a huge index.
  if (points.empty() || points.size() != zSizes.size()) return 1;
  int64_t acc = 0;
  // Works from the slowest dimension down: points 3 and 2 with sizes 4 and 3 give (2 - 1) * 4 = 4,
  // and adding 3 returns plane 7. The last size is not needed.
  for (size_t j = points.size() - 1; j >= 1; --j) acc = (acc + points[j] - 1) * zSizes[j - 1];
  return static_cast<int32_t>(points[0] + acc);
}

std::string CPlaneDialog::ZLine(size_t i) const {
  const std::vector<int32_t> z = ZSizes();
  // The name takes two characters here and one in the X and Y rows, hence a width of 24 against
  // their 25.
  return Format("Z%ld%24ld%25ld", static_cast<long>(i + 1), z[i], m_Points[i]);
}

bool CPlaneDialog::OnInitDialog() {
  m_pList->clear();
  m_pCombo->clear();
  const int32_t nx = m_pSizes && m_nDimensions > 0 ? m_pSizes[0] : 0;
  const int32_t ny = m_pSizes && m_nDimensions > 1 ? m_pSizes[1] : 0;
  m_pList->addItem(plat::ToQString(Format("X%25ld                        -", nx)));
  m_pList->addItem(plat::ToQString(Format("Y%25ld                        -", ny)));
  const std::vector<int32_t> z = ZSizes();
  // The points have to exist before ZLine and OnSelectDimension read them.
  m_Points = PointsOfPlane(m_nPlane, z);
  for (size_t i = 0; i < z.size(); ++i) {
    m_pList->addItem(plat::ToQString(ZLine(i)));
    m_pCombo->addItem(plat::ToQString(Format("Z%ld", static_cast<long>(i + 1))));
  }
  if (!z.empty()) {
    m_pCombo->setCurrentIndex(0);
    OnSelectDimension();
  }
  return plat::Dialog::OnInitDialog();
}

void CPlaneDialog::OnSelectDimension() {
  const int i = m_pCombo->currentIndex();
  const std::vector<int32_t> z = ZSizes();
  if (i < 0 || i >= static_cast<int>(z.size())) return;
  // Changing the range can clamp the old value and report it, so signals are held back and the
  // field is written once at the end.
  m_pSpin->blockSignals(true);
  m_pSpin->setRange(1, z[i]);
  m_pSpin->setValue(m_Points[i]);
  m_pSpin->blockSignals(false);
  m_pPoint->setText(QString::number(m_Points[i]));
}

void CPlaneDialog::OnSelectPoint() {
  const int i = m_pCombo->currentIndex();
  const std::vector<int32_t> z = ZSizes();
  if (i < 0 || i >= static_cast<int>(z.size())) return;
  long point = 0;
  std::string text = plat::FromQString(m_pPoint->text()).substr(0, 6);
  // Leading digits are enough, so "12a" reads as 12; a refused entry leaves the points and the
  // plane unchanged.
  if (std::sscanf(text.c_str(), "%ld", &point) != 1 || point < 1 || point > z[i]) {
    plat::MessageBox("Invalid point selected", {}, plat::Buttons::Ok, plat::Icon::Exclamation);
    return;
  }
  m_Points[i] = static_cast<int32_t>(point);
  // The X and Y rows come first in the list, so dimension i sits at row i + 2.
  m_pList->item(i + 2)->setText(plat::ToQString(ZLine(i)));
  m_nPlane = PlaneOfPoints(m_Points, z);
}

}  // namespace qvdlg
