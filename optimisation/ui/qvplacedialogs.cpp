/*
 * Builds two display dialogs over data they hold by reference: the boundaries of a run one at a
 * time, and the houses with their noise levels. Controls are made in the constructors and filled
 * from OnInitDialog. In the boundary dialog the buttons move the index through Step, and
 * ShowBoundary brings it back into range and refills the fields and the point list. The run and
 * the houses must outlive their dialogs.
 */
#include "optimisation/ui/qvplacedialogs.h"

#include "designer/rundata/qvoptimdata.h"
#include "optimisation/qvplacehouse.h"

#include <QDialog>
#include <QFont>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdio>

namespace {

std::string Long(long v) { return std::to_string(v); }

QLineEdit* ReadOnly() {
  auto* e = new QLineEdit;
  e->setReadOnly(true);
  return e;
}

// The lines are columns padded with spaces, so they line up only in a fixed-pitch font.
QListWidget* FixedList() {
  auto* l = new QListWidget;
  l->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  return l;
}

}  // namespace

CQvPlaceBoundDlg::CQvPlaceBoundDlg(const CQVOptimData& run, int32_t index, QWidget* parent)
    : plat::Dialog(parent, "Boundary Information"), m_run(run), m_nIndex(index) {
  auto* layout = static_cast<QVBoxLayout*>(GetWindow()->layout());
  const std::pair<int, const char*> fields[] = {{idCount, "Number of boundaries :"},
                                                {idNumber, "Boundary number :"},
                                                {idMargin, "Boundary margin :"},
                                                {idPoints, "Number of points :"}};
  for (const auto& [id, label] : fields) {
    layout->addWidget(new QLabel(label));
    QLineEdit* e = ReadOnly();
    AddControl(id, e);
    layout->addWidget(e);
  }
  auto* text = new QLabel;
  AddControl(idText, text);
  layout->addWidget(text);
  layout->addWidget(new QLabel("    Easting      Northing"));
  m_pList = FixedList();
  AddControl(idList, m_pList);
  layout->addWidget(m_pList);
  layout->addWidget(AddCommandButton(idPrev, "<< Prev", [this] { Step(-1); }));
  layout->addWidget(AddCommandButton(idNext, "Next >>", [this] { Step(1); }));
  auto* close = new QPushButton("Close");
  QObject::connect(close, &QPushButton::clicked, GetWindow(), [this] { OnOK(); });
  layout->addWidget(close);
}

bool CQvPlaceBoundDlg::OnInitDialog() {
  plat::Dialog::OnInitDialog();
  ShowBoundary();
  return true;
}

// The index may leave the range here for a moment; ShowBoundary clamps it before it is used.
void CQvPlaceBoundDlg::Step(int32_t by) {
  m_nIndex += by;
  ShowBoundary();
}

// First and last point are positions counted from 1, both included, while the coordinate vectors
// count from 0. A boundary with first 5 and last 8 gives four lines, read from elements 4 to 7.
std::vector<std::string> CQvPlaceBoundDlg::GetPointLines() const {
  std::vector<std::string> lines;
  const size_t b = static_cast<size_t>(m_nIndex);
  // A negative index turns into a huge unsigned value, so the size checks refuse it too and the
  // result is empty.
  if (m_run.NoOfBoundaries < 1 || b >= m_run.m_firstPoint.size() || b >= m_run.m_lastPoint.size())
    return lines;
  for (int32_t p = m_run.m_firstPoint[b]; p <= m_run.m_lastPoint[b]; ++p) {
    // A point number outside the coordinates ends the listing; the lines gathered so far are kept.
    if (p < 1 || size_t(p) > m_run.m_pointEast.size()) break;
    char buf[64];
    // The cast cuts the fraction, so adding 0.5 first rounds a positive coordinate to the nearest
    // whole: 1234.6 is shown as 1235.
    std::snprintf(buf, sizeof buf, "%10ld%14ld", long(m_run.m_pointEast[size_t(p - 1)] + 0.5),
                  long(m_run.m_pointNorth[size_t(p - 1)] + 0.5));
    lines.push_back(buf);
  }
  return lines;
}

void CQvPlaceBoundDlg::ShowBoundary() {
  const int32_t n = m_run.NoOfBoundaries;
  // With three boundaries an index of 3 becomes 2 and -1 becomes 0. With none, the upper limit is
  // -1 and the outer max still gives 0.
  m_nIndex = std::max(std::min(m_nIndex, n - 1), 0);
  SetDlgItemText(idCount, Long(n));
  if (n < 1 || size_t(m_nIndex) >= m_run.m_margin.size()) {
    SetDlgItemText(idText, " ");
    return;
  }
  const size_t b = static_cast<size_t>(m_nIndex);
  GetDlgItem(idPrev)->setEnabled(m_nIndex > 0);
  GetDlgItem(idNext)->setEnabled(m_nIndex < n - 1);
  SetDlgItemText(idNumber, Long(m_nIndex + 1));
  SetDlgItemText(idMargin, Long(m_run.m_margin[b]));
  SetDlgItemText(idPoints, Long(m_run.m_noOfPoints[b]));
  // Type 2 is the rectangle and other values read as a polygon; likewise 1 means inside and other
  // values outside.
  SetDlgItemText(idText, std::string(m_run.m_type[b] == 2 ? "The boundary is a rectangle and the\n"
                                                          : "The boundary is a polygon and the\n") +
                             (m_run.m_turbinesInside[b] == 1 ? "turbines must be inside the boundary"
                                                             : "turbines must be outside the boundary"));
  // The same list serves each boundary in turn, so the last one's points must go first.
  m_pList->clear();
  for (const std::string& line : GetPointLines()) m_pList->addItem(QString::fromLatin1(line.c_str()));
}

CQvPlaceNoiseLevelsDlg::CQvPlaceNoiseLevelsDlg(const CQvPlaceHouse& houses, QWidget* parent)
    : plat::Dialog(parent, "Noise Level Information"), m_houses(houses) {
  auto* layout = static_cast<QVBoxLayout*>(GetWindow()->layout());
  auto* heading = new QLabel("House ID   Easting        Northing   Noise Level dB(A)");
  heading->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  layout->addWidget(heading);
  m_pList = FixedList();
  AddControl(idList, m_pList);
  layout->addWidget(m_pList);
  auto* close = new QPushButton("Close");
  QObject::connect(close, &QPushButton::clicked, GetWindow(), [this] { OnOK(); });
  layout->addWidget(close);
}

// House positions count from 1 up to and including the count. The column widths 6, 16, 14 and 14
// belong with the heading's spacing in the constructor, so change them together. Being static, it
// can be used without a window.
std::vector<std::string> CQvPlaceNoiseLevelsDlg::Lines(const CQvPlaceHouse& houses) {
  std::vector<std::string> lines;
  for (int32_t h = 1; h <= houses.GetHouseCount(); ++h) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "%6ld%16ld%14ld%14.2f", long(houses.GetHouseIdent(h)),
                  long(houses.GetHouseEasting(h)), long(houses.GetHouseNorthing(h)),
                  houses.GetHouseLevel(h));
    lines.push_back(buf);
  }
  return lines;
}

bool CQvPlaceNoiseLevelsDlg::OnInitDialog() {
  plat::Dialog::OnInitDialog();
  m_pList->clear();
  for (const std::string& line : Lines(m_houses)) m_pList->addItem(QString::fromLatin1(line.c_str()));
  return true;
}
