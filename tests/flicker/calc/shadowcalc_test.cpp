/*
 * Runs the whole shadow calculation on small generated layouts and checks its results, its dump
 * file and its refusals. The fixture keeps one run in a temporary directory; Make builds it, Init
 * ties a calculation to it, and Calculated also runs it, which leaves a dump on disk. Later steps
 * read that dump back through a second calculation, so Make and a finished calculation must come
 * before ReadDump. Messages are captured by a scoped object, which lets the tests compare their
 * exact texts.
 */
#include "flicker/calc/shadowcalc.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "datadocs/layout/qvwindow.h"
#include "tests/flicker/calc/flickerfixture.h"
#include "tests/support/tempdir.h"

namespace {

constexpr const char* kChanged = "Input data has changed.\n\nPlease repeat the analysis";

struct ShadowCalc : ::testing::Test {
  // Replaces the run that earlier calculations point into through m_pFlikData and m_pLayout, so
  // those must not be used after a second Make.
  void Make(const flktest::RunSettings& s) { r = flktest::MakeRun(dir.Path(), s); }

  // A calculation over the hills, initialised; false with the messages shown.
  std::unique_ptr<CQVShadowCalc> Init(int32_t coverage = 1) {
    auto c = std::make_unique<CQVShadowCalc>(r->project.get());
    c->m_pFlikData = r->run.get();
    c->m_pLayout = r->layout.get();
    plat::ScopedScriptedMessages quiet;
    if (!c->Initialise(coverage)) return nullptr;
    flktest::UseHills(c->m_Terrain, *r->run);
    return c;
  }

  // Passing 0 for threads stands for all cores, as the thread comparison below uses it. A failed
  // Init is reported here and comes back as null, so callers assert on the result.
  std::unique_ptr<CQVShadowCalc> Calculated(unsigned threads) {
    auto c = Init();
    EXPECT_TRUE(c);
    if (!c) return c;
    c->SetThreadCount(threads);
    plat::ScopedScriptedMessages quiet;
    EXPECT_EQ(c->Calculate(), 1);
    return c;
  }

  // Calculations in one fixture share this path, so a dump has to be read before the next
  // calculation replaces it.
  std::string Dump() const { return qvtest::ReadAll(dir / "Dump/Run.KDU"); }

  static void ExpectSameLists(const std::vector<CShadowList>& a, const std::vector<CShadowList>& b) {
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) {
      ASSERT_EQ(a[i].GetCount(), b[i].GetCount()) << i;
      for (size_t s = 0; s < a[i].GetCount(); ++s) {
        EXPECT_EQ(a[i][s].m_nDay, b[i][s].m_nDay);
        EXPECT_EQ(a[i][s].m_dStart, b[i][s].m_dStart);
        EXPECT_EQ(a[i][s].m_dEnd, b[i][s].m_dEnd);
        EXPECT_EQ(a[i][s].m_dCover, b[i][s].m_dCover);
        EXPECT_EQ(a[i][s].m_dFactor, b[i][s].m_dFactor);
      }
    }
  }

  // Values are compared exactly, without a tolerance, because neither the number of threads nor a
  // round trip through the dump may change a single bit of a result.
  static void ExpectSameResults(const CQVShadowCalc& a, const CQVShadowCalc& b) {
    ExpectSameLists(a.m_pShadows, b.m_pShadows);
    ExpectSameLists(a.m_pShadowsAll, b.m_pShadowsAll);
    ExpectSameLists(a.m_pHouseShadows, b.m_pHouseShadows);
    EXPECT_EQ(a.m_pDays, b.m_pDays);
    EXPECT_EQ(a.m_pTotalHours, b.m_pTotalHours);
    EXPECT_EQ(a.m_pMaxHours, b.m_pMaxHours);
    EXPECT_EQ(a.m_pRealHours, b.m_pRealHours);
    EXPECT_EQ(a.m_pHouseTotalHours, b.m_pHouseTotalHours);
    for (auto [ga, gb] : {std::pair{&a.m_grpWindows, &b.m_grpWindows},
                          std::pair{&a.m_grpTurbineWindows, &b.m_grpTurbineWindows},
                          std::pair{&a.m_grpHouses, &b.m_grpHouses},
                          std::pair{&a.m_grpTurbineHouses, &b.m_grpTurbineHouses}}) {
      EXPECT_EQ(ga->m_pMergedDays, gb->m_pMergedDays);
      EXPECT_EQ(ga->m_pEventTotal, gb->m_pEventTotal);
      EXPECT_EQ(ga->m_pMergedTotal, gb->m_pMergedTotal);
      EXPECT_EQ(ga->m_pDayFlags, gb->m_pDayFlags);
    }
    EXPECT_EQ(a.m_dSunrise, b.m_dSunrise);
    EXPECT_EQ(a.m_dSetMinHeight, b.m_dSetMinHeight);
  }

  qvtest::TempDir dir;
  std::unique_ptr<flktest::Run> r;
};

float Total(const CQVShadowCalc& c) {
  float t = 0;
  for (float h : c.m_pTotalHours) t += h;
  return t;
}

TEST_F(ShadowCalc, OneThreadAndAllCoresGiveTheSameListsSummariesAndDump) {
  flktest::RunSettings s;
  s.turbines = 2, s.houses = 10, s.windowsPerHouse = 4;  // 40 windows
  Make(s);
  auto one = Calculated(1);
  const std::string dumpOne = Dump();
  auto all = Calculated(0);
  const std::string dumpAll = Dump();
  ASSERT_TRUE(one && all);
  // Two empty results would also be equal, so the comparison counts only if there is a fair amount
  // of shadow.
  EXPECT_GT(Total(*one), 10.0f);
  ExpectSameResults(*one, *all);
  ASSERT_EQ(dumpOne.size(), dumpAll.size());
  // Apart from the creation time of row 2.
  EXPECT_EQ(dumpOne.substr(0, 12), "IIARKD01KDU5");
  // The first 32 bytes are two rows of 16. The signature at the start is checked above, and the
  // second row holds the creation time, which differs between runs.
  EXPECT_EQ(dumpOne.substr(32), dumpAll.substr(32));
  // The last 16-byte row begins with this marker; DumpHeadersAndLengths cuts the same row off and
  // expects the dump still to load.
  EXPECT_EQ(dumpOne.substr(dumpOne.size() - 16, 8), "KDUSUM01");
}

TEST_F(ShadowCalc, DumpReopenedWithUnchangedInputsGivesTheSameResults) {
  Make({});
  auto done = Calculated(0);
  ASSERT_TRUE(done);
  EXPECT_GT(Total(*done), 1.0f);
  auto back = Init(0);
  ASSERT_TRUE(back);
  plat::ScopedScriptedMessages m;
  ASSERT_EQ(back->ReadDump(), 1) << (m->Texts().empty() ? "" : m->Texts()[0]);
  EXPECT_TRUE(m->Texts().empty());
  EXPECT_EQ(back->m_bDumpLoaded, 1);
  EXPECT_EQ(back->m_strDumpTime, done->m_strDumpTime);
  ExpectSameResults(*done, *back);
}

TEST_F(ShadowCalc, DumpOfOtherInputsIsRefused) {
  Make({});
  ASSERT_TRUE(Calculated(0));
  // The lambdas reach the run through the fixture's r when they are called, not when they are
  // created, so they change the run that Make has just rebuilt.
  const std::vector<std::function<void()>> changes = {
      [&] { r->layout->FindLayout("TURBINES")->GetAt(2)->m_nEasting += 1; },
      [&] { r->run->MinimumSunHeight += 1; },
      [&] {
        auto* w = dynamic_cast<CQVWindow*>(r->layout->FindLayout("HOUSES")->GetAt(1)->m_objectList.GetAt(2));
        w->m_fDirection += 5;
      },
  };
  for (size_t i = 0; i < changes.size(); ++i) {
    // Rebuilding with the same settings undoes the previous change, so each refusal has a single
    // cause. The dump from the first calculation stays in the directory.
    Make({});
    changes[i]();
    auto back = Init(0);
    ASSERT_TRUE(back);
    plat::ScopedScriptedMessages m;
    EXPECT_EQ(back->ReadDump(), 0) << i;
    EXPECT_EQ(m->Texts(), std::vector<std::string>{kChanged}) << i;
    // A refused dump must leave nothing behind: the totals stay 0 and the period lists stay empty.
    EXPECT_EQ(Total(*back), 0.0f);
    for (const CShadowList& l : back->m_pShadowsAll) EXPECT_TRUE(l.IsEmpty());
  }
}

TEST_F(ShadowCalc, DumpHeadersAndLengths) {
  Make({});
  auto done = Calculated(0);
  ASSERT_TRUE(done);
  const std::string dump = Dump();
  auto back = Init(0);
  ASSERT_TRUE(back);
  // Each case pairs the bytes of a dump with the message and return value LoadDump must give; an
  // empty message means that the dump is accepted silently.
  struct Case {
    std::string bytes, message;
    int32_t result;
  } cases[] = {
      // The Windows suite's dumps end after row 15 and are taken on their counts.
      {dump.substr(0, dump.size() - 16), "", 1},
      {"IIARKD01KDU3" + dump.substr(12), "This run is from an earlier version.\n\nPlease repeat the analysis", 0},
      {"IIARKD01KDU9" + dump.substr(12), "Dump header invalid.\n\nPlease repeat the analysis", 0},
      {dump.substr(0, dump.size() / 2), "The dump file ends early.\n\nPlease repeat the analysis", 0},
      {dump.substr(0, 40), "The dump file ends early.\n\nPlease repeat the analysis", 0},
  };
  for (const Case& c : cases) {
    plat::ScopedScriptedMessages m;
    EXPECT_EQ(back->LoadDump(c.bytes), c.result) << c.message;
    EXPECT_EQ(m->Texts(), c.message.empty() ? std::vector<std::string>{}
                                            : std::vector<std::string>{c.message});
  }
  // A period on a day outside the year is refused before anything indexes by it.
  for (CShadowList& l : done->m_pShadowsAll)
    if (!l.IsEmpty()) {
      // StoreDump writes the altered list out again, so headers and lengths stay consistent and
      // only the day, 400 in a year of at most 366, is out of range.
      l[0].m_nDay = 400;
      break;
    }
  {
    plat::ScopedScriptedMessages m;
    EXPECT_EQ(back->LoadDump(done->StoreDump()), 0);
    EXPECT_EQ(m->Texts(), std::vector<std::string>{"The dump file is damaged.\n\nPlease repeat the analysis"});
  }
  // So is a count of shadow days beyond the year, which the group sums would overflow.
  for (CShadowList& l : done->m_pShadowsAll)
    if (!l.IsEmpty() && l[0].m_nDay == 400) l[0].m_nDay = 1;
  // The day was put back in range first, so this count alone causes the refusal. It fits in an
  // int32_t, but adding two of them would pass 2147483647.
  done->m_pDays[0] = 2055019584;
  {
    plat::ScopedScriptedMessages m;
    EXPECT_EQ(back->LoadDump(done->StoreDump()), 0);
    EXPECT_EQ(m->Texts(), std::vector<std::string>{"The dump file is damaged.\n\nPlease repeat the analysis"});
  }
  // Other window counts are refused on the counts.
  std::string other = dump;
  // The first byte after the two leading rows belongs to the counts, so the dump no longer matches
  // the layout and is reported as changed input, not as damage.
  other[32] += 1;
  plat::ScopedScriptedMessages m;
  EXPECT_EQ(back->LoadDump(other), 0);
  EXPECT_EQ(m->Texts(), std::vector<std::string>{kChanged});
}

// Stops a calculation from inside its own progress callback once enough pairs are done. It holds a
// reference, so the calculation must outlive it.
class StopAt : public IShadowCalcHost {
public:
  StopAt(CQVShadowCalc& c, int32_t pairs) : calc(c), at(pairs) {}
  void SetProgress(const std::string&, int32_t position) override {
    // Compares with >= because progress need not be reported for each pair, and an exact match
    // could be skipped.
    if (position >= at) calc.Stop();
  }
  CQVShadowCalc& calc;
  int32_t at;
};

TEST_F(ShadowCalc, StopLeavesTheEarlierDumpAlone) {
  flktest::RunSettings s;
  s.turbines = 4, s.houses = 6, s.windowsPerHouse = 4;
  Make(s);
  ASSERT_TRUE(Calculated(0));
  const std::string before = Dump();
  auto c = Init();
  ASSERT_TRUE(c);
  c->SetThreadCount(1);
  // There are 4 turbines and 6 * 4 = 24 windows, so 96 pairs; stopping at 50 leaves work undone,
  // which the two bounds on m_nPairsDone confirm.
  StopAt host(*c, 50);
  c->SetHost(&host);
  plat::ScopedScriptedMessages quiet;
  EXPECT_EQ(c->Calculate(), 0);
  EXPECT_LT(c->m_nPairsDone, 4 * 24);
  EXPECT_GE(c->m_nPairsDone, 50);
  // A stopped calculation has incomplete results, so the file from the finished one must stay byte
  // for byte as it was.
  EXPECT_EQ(Dump(), before);
}

TEST_F(ShadowCalc, CurvatureViewGivesTheYearOfCurvatureWrittenIntoTheGrid) {
  flktest::RunSettings s;
  // Curvature written into the grid is relative to one point, so the comparison works with a
  // single house.
  s.houses = 1;
  Make(s);
  auto viewed = Init();
  auto written = Init();
  ASSERT_TRUE(viewed && written);
  const ShadowHouse& h = written->m_Terrain.m_Houses[0];
  written->m_Terrain.ApplyCurvature(h.easting, h.northing, true);
  // The heights now contain the curvature, so the flag is cleared to keep it from being applied a
  // second time.
  written->m_Terrain.m_bCurvature = false;
  size_t found = 0;
  for (int32_t w = 0; w < viewed->m_nWindows; ++w)
    for (int32_t k = 0; k < viewed->m_nTurbines; ++k) {
      CShadowList a[4], b[4];
      // The comparison uses the periods stored in m_pShadows; the four lists in a and b are only
      // there because the call needs somewhere to put them.
      viewed->CalcWindowTurbine(w, 0, k, a);
      written->CalcWindowTurbine(w, 0, k, b);
      found += viewed->m_pShadows[viewed->WindowIndex(w, k)].GetCount();
    }
  EXPECT_GT(found, 20u);
  ExpectSameLists(viewed->m_pShadows, written->m_pShadows);
}

TEST_F(ShadowCalc, LayoutInputsAreCheckedWithTheirMessages) {
  Make({});
  r->layout->FindLayout("TURBINES")->GetAt(2)->m_nEasting = r->run->East + 1;
  {
    // Built by hand instead of through Init, which captures the messages itself and would hide the
    // text being checked.
    auto c = std::make_unique<CQVShadowCalc>(r->project.get());
    c->m_pFlikData = r->run.get();
    c->m_pLayout = r->layout.get();
    plat::ScopedScriptedMessages m;
    EXPECT_EQ(c->Initialise(1), 0);
    EXPECT_EQ(m->Texts().back(), "Turbine 2 is not on the calculation map region.");
  }
  // The edge itself belongs to the region: East + 1 was refused, while East is accepted by the
  // Init below.
  r->layout->FindLayout("TURBINES")->GetAt(2)->m_nEasting = r->run->East;  // on the edge
  CLayout* houses = r->layout->FindLayout("HOUSES");
  houses->GetAt(1)->m_objectList.RemoveAll();
  auto c = Init();
  ASSERT_TRUE(c);
  // A house without windows keeps its place, the others are numbered without gaps.
  EXPECT_EQ(c->m_nHouses, 2);
  // Only the second house still has windows, so its 4 are the total and its first window gets
  // number 0.
  EXPECT_EQ(c->m_nWindows, 4);
  EXPECT_EQ(c->m_Terrain.m_Houses[0].windows, nullptr);
  EXPECT_EQ(c->m_Terrain.m_Houses[1].firstWindow, 0);
  // With the second house emptied as well, no window is left to calculate and Initialise must
  // fail.
  houses->GetAt(2)->m_objectList.RemoveAll();
  plat::ScopedScriptedMessages m;
  CQVShadowCalc none(r->project.get());
  none.m_pFlikData = r->run.get();
  none.m_pLayout = r->layout.get();
  EXPECT_EQ(none.Initialise(1), 0);
  EXPECT_EQ(m->Texts().back(),
            "No house location in the layout has a window specified.\n\nPlease edit the houses in "
            "the layout and add windows.");
}

}  // namespace
