// Edit > Add Block of Turbines in the layout view on the sample project: a block
// generated at once, and a block placed on the map with its context menu (zoom, OK
// without a layout, cancel), checked against positions worked out here from the block's
// rows, spacings and direction.
#include "datadocs/layout/layout.h"
#include "designer/mainmenu.h"
#include "designer/ui/blocks/qvaddblockdlg.h"
#include "tests/designer/ui/layoutviewfixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace qvlayviewadd_test {

using namespace designer_cmd;

constexpr int32_t kRows = 3, kPerRow = 4, kRowSpacing = 300, kTurbineSpacing = 250;
constexpr double kPi = 3.14159265358979323846;

// Turbine t of row r of a block whose first row starts at start and runs along the
// bearing (degrees clockwise from north), further rows on its right-hand side.
std::pair<double, double> Expected(std::pair<double, double> start, double bearing, int r, int t) {
  const double a = bearing * kPi / 180;
  const double ue = std::sin(a), un = std::cos(a), ve = std::cos(a), vn = -std::sin(a);
  return {start.first + (t - 1) * kTurbineSpacing * ue + (r - 1) * kRowSpacing * ve,
          start.second + (t - 1) * kTurbineSpacing * un + (r - 1) * kRowSpacing * vn};
}

class AddBlockView : public qvtest::LayoutEditFixture {
 protected:
  // The dialog's answer: the block of 3 rows of 4 in the mode, checked as OK checks it.
  void Answer(bool ok, int32_t mode, int32_t generate, float direction, int32_t startE = 0,
              int32_t startN = 0) {
    View().m_runAddBlockDialog = [=](CQVAddBlockDlg& d) {
      d.m_nMode = mode;
      d.m_nGenerate = generate;
      d.m_nRows = kRows;
      d.m_nPerRow = kPerRow;
      d.m_nRowSpacing = kRowSpacing;
      d.m_nTurbineSpacing = kTurbineSpacing;
      d.m_fDirection = direction;
      if (mode == 3) d.m_nStartE = startE, d.m_nStartN = startN;
      return ok && d.Check().message == nullptr;
    };
  }
  std::pair<double, double> RegionCentre() const {
    const CMapRegion& r = *View().m_pMapRegion;
    return {(r.GetXMin() + r.GetXMax()) / 2.0, (r.GetYMin() + r.GetYMax()) / 2.0};
  }
  bool RedAt(const QImage& image, const std::pair<double, double>& en) const {
    const plat::Point p = Device(static_cast<int32_t>(std::lround(en.first)),
                                 static_cast<int32_t>(std::lround(en.second)));
    return image.pixel(p.x, p.y) == qRgb(255, 0, 0);
  }
};

TEST_F(AddBlockView, GeneratedAtOnceTheTwelveTurbinesFollowTheRowsAndAreEachReported) {
  CQVLayView& v = View();
  for (const bool ok : {false, true}) {
    SCOPED_TRACE(ok);
    CLayout* turbines = v.m_pTurbines;
    const int before = turbines->GetCount();
    const int32_t highest = turbines->GetHighestIdent();
    client->sent.clear();
    Answer(ok, 1, 1, 30.0f);
    frame->UpdateCommandUI();
    ASSERT_TRUE(frame->GetAction(kAddBlock)->isEnabled());
    frame->GetAction(kAddBlock)->trigger();
    EXPECT_EQ(v.m_bAddBlock, 0);
    const int added = ok ? kRows * kPerRow : 0;
    ASSERT_EQ(turbines->GetCount(), before + added);
    const std::vector<std::string> reports = client->Texts(DTM_TURBINE_ADD);
    ASSERT_EQ(reports.size(), static_cast<size_t>(added));
    if (!ok) continue;
    EXPECT_EQ(v.m_nEditMode, 1);
    // The block is centred on the region: its first row starts half the block back.
    const auto [ce, cn] = RegionCentre();
    const double a = 30 * kPi / 180, halfL = 1.5 * kTurbineSpacing, halfW = kRowSpacing;
    const std::pair<double, double> start{ce - halfL * std::sin(a) - halfW * std::cos(a),
                                          cn - halfL * std::cos(a) + halfW * std::sin(a)};
    for (int r = 1; r <= kRows; ++r)
      for (int t = 1; t <= kPerRow; ++t) {
        const int i = (r - 1) * kPerRow + t;
        const CLocation* loc = turbines->GetAt(before + i);
        const auto [e, n] = Expected(start, 30, r, t);
        EXPECT_NEAR(loc->m_nEasting, e, 2) << r << "," << t;
        EXPECT_NEAR(loc->m_nNorthing, n, 2) << r << "," << t;
        EXPECT_EQ(loc->m_nIdent, highest + i);
        EXPECT_EQ(reports[static_cast<size_t>(i - 1)],
                  std::to_string(before + i) + " " + std::to_string(highest + i) + " " +
                      std::to_string(loc->m_nEasting) + " " + std::to_string(loc->m_nNorthing));
      }
  }
}

TEST_F(AddBlockView, APlacedBlockShowsItsTurbinesZoomsByItsMenuAndCancelAddsNothing) {
  CQVLayView& v = View();
  const std::pair<double, double> start{411500, 5611500};
  std::vector<std::pair<double, double>> expected;
  for (int r = 1; r <= kRows; ++r)
    for (int t = 1; t <= kPerRow; ++t) expected.push_back(Expected(start, 90, r, t));
  const QImage plain = Paint(kScale);
  for (const auto& en : expected) ASSERT_FALSE(RedAt(plain, en));

  const int before = v.m_pTurbines->GetCount();
  Answer(true, 3, 0, 90.0f, 411500, 5611500);
  v.OnEditTurbines();
  v.OnViewCommand(kAddBlock);
  ASSERT_EQ(v.m_bAddBlock, 1);
  EXPECT_EQ(v.m_nEditMode, 0);  // editing ends while the block is placed
  // The first row lies exactly on the typed start point.
  EXPECT_EQ(v.m_AddBlock.m_ptMapCorner[0][0], 411500);
  EXPECT_EQ(v.m_AddBlock.m_ptMapCorner[0][1], 5611500);
  // Most commands wait for the block; Add Block says how to end it.
  frame->UpdateCommandUI();
  EXPECT_FALSE(frame->GetAction(kEditTurbines)->isEnabled());
  EXPECT_TRUE(frame->GetAction(kAddBlock)->isEnabled());
  v.OnViewCommand(kAddBlock);
  EXPECT_EQ(messages->Texts(), (std::vector<std::string>{"Right click and select OK or Cancel to end"}));
  messages->Clear();

  // Every turbine of the block is a red square on the map.
  QImage shown = Paint(kScale);
  for (const auto& en : expected) EXPECT_TRUE(RedAt(shown, en)) << en.first << "," << en.second;

  // The menu opens at the right click in screen coordinates; Zoom In halves the scale
  // there and the block keeps its ground.
  const plat::Point click = Device(412000, 5612000);
  plat::Point menuAt;
  int32_t answer = kBlockZoomIn;
  v.m_runBlockMenu = [&](plat::Point screen) {
    menuAt = screen;
    return answer;
  };
  v.OnRButtonDown(plat::MK_RBUTTON, click);
  const QPoint screen = Surface()->mapToGlobal(QPoint(click.x, click.y));
  EXPECT_EQ(menuAt.x, screen.x());
  EXPECT_EQ(menuAt.y, screen.y());
  EXPECT_EQ(std::abs(v.m_nScale), kScale / 2);
  EXPECT_EQ(v.m_bAddBlock, 1);
  {
    QImage zoomed(8, 8, QImage::Format_RGB32);
    QPainter painter(&zoomed);
    plat::DC dc(&painter);
    v.OnPrepareDC(&dc);
    v.m_AddBlock.Draw(&dc);  // takes the new scale
  }
  for (int r = 1; r <= kRows; ++r)
    for (int t = 1; t <= kPerRow; ++t) {
      int32_t e = 0, n = 0;
      v.m_AddBlock.GetTurbinePosition(r, t, e, n);
      const auto& en = expected[static_cast<size_t>((r - 1) * kPerRow + t - 1)];
      EXPECT_NEAR(e, en.first, 8);
      EXPECT_NEAR(n, en.second, 8);
    }

  // OK without a layout keeps the block.
  Doc().OnCloseLayout();
  v.OnUpdate(nullptr, CQVLayR5Doc::kHintProject, nullptr);
  answer = kBlockOK;
  v.OnRButtonDown(plat::MK_RBUTTON, click);
  EXPECT_EQ(messages->Texts(), (std::vector<std::string>{"An open layout is needed to save the locations."}));
  EXPECT_EQ(v.m_bAddBlock, 1);
  ASSERT_TRUE(Doc().OnOpenDocument(folder + "/Layout1.QVL"));
  v.OnUpdate(nullptr, CQVLayR5Doc::kHintProject, nullptr);

  // Cancel takes the block off the map and adds nothing.
  client->sent.clear();
  answer = kBlockCancel;
  v.OnRButtonDown(plat::MK_RBUTTON, click);
  EXPECT_EQ(v.m_bAddBlock, 0);
  EXPECT_EQ(v.m_pTurbines->GetCount(), before);
  EXPECT_TRUE(client->Texts(DTM_TURBINE_ADD).empty());
  shown = Paint(kScale);
  for (const auto& en : expected) EXPECT_FALSE(RedAt(shown, en));
  // Without a block the menu's commands do nothing.
  v.OnViewCommand(kBlockOK);
  EXPECT_EQ(v.m_pTurbines->GetCount(), before);
}

}  // namespace qvlayviewadd_test
