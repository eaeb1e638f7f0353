// Damaged copies of the sample files: every one opens or is refused with a message.
#include "datadocs/layout/qvlayout.h"
#include "datadocs/project/qvproject.h"
#include "datadocs/settings/qvrosedata.h"
#include "datadocs/turbines/wturbdata.h"
#include "platform/messagebox.h"
#include "tests/datadocs/docfixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Returns the whole file as one string. Callers assert that it is not empty, because Damaged gives
// no copies of an empty string and their loops would then pass without testing a thing.
std::string SampleFile(const char* name) {
  return qvtest::ReadAll(std::string(QV_SAMPLES_DIR) + "/Sample/" + name);
}

// Truncations at each line end and inside lines, and each line's value replaced by
// numbers that size or index things when trusted.
std::vector<std::string> Damaged(const std::string& bytes) {
  std::vector<std::string> out;
  // Cuts at fixed steps whatever the line ends: a file of 200 bytes is cut to 0, 61, 122 and 183
  // bytes, the first being an empty file.
  for (size_t n = 0; n < bytes.size(); n += 61) out.push_back(bytes.substr(0, n));
  size_t start = 0;
  while (start < bytes.size()) {
    size_t end = bytes.find("\r\n", start);
    // A last line without a line break ends at the end of the file; the step of 2 below then
    // passes the size and stops the loop.
    if (end == std::string::npos) end = bytes.size();
    out.push_back(bytes.substr(0, end));
    const size_t eq = bytes.find('=', start);
    // The search for the equals sign runs on into later lines, so a hit past this line's end
    // belongs to another key and is left for its own turn.
    if (eq != std::string::npos && eq < end) {
      for (const char* v : {"2147483647", "-1"}) {
        out.push_back(bytes.substr(0, eq + 1) + v + bytes.substr(end));
        // Five copies of the number also reach the keys that hold several values in one line, so
        // "Key=1 2" also becomes "Key=-1 -1 -1 -1 -1".
        out.push_back(bytes.substr(0, eq + 1) + v + " " + v + " " + v + " " + v + " " + v +
                      bytes.substr(end));
      }
    }
    start = end + 2;
  }
  return out;
}

}  // namespace

TEST(DamagedFiles, SampleProjectAndLayoutNeverCrash) {
  qvtest::TempDir dir;
  // Turns the three project switches off for this test; the destructor puts the earlier settings
  // back.
  ddtest::ScopedProjectCheck check{false, false, false};
  plat::ScopedScriptedMessages msgs;
  const std::string project = SampleFile("Sample.QVP");
  const std::string layout = SampleFile("Layout1.QVL");
  ASSERT_FALSE(project.empty());
  ASSERT_FALSE(layout.empty());

  // This undamaged project stays open throughout, since the layouts below are created with it as
  // their owner.
  CQVProject owner;
  ASSERT_TRUE(owner.OnOpenDocument(dir.Write("Sample.QVP", project)));
  // The same files in the oldest format, which is read with scans of its own.
  owner.m_nOutputFormat = 3;
  ASSERT_TRUE(owner.OnSaveDocument(dir / "Old.QVP"));
  owner.m_nOutputFormat = 5;
  std::string oldLayout;
  {
    CQVLayout l(&owner);
    ASSERT_TRUE(l.OnOpenDocument(dir.Write("Layout1.QVL", layout)));
    l.m_nOutputFormat = 3;
    ASSERT_TRUE(l.OnSaveDocument(dir / "Old.QVL", true));
    oldLayout = qvtest::ReadAll(dir / "Old.QVL");
  }
  // Messages from the preparation must go, or they would count as the message of the first refused
  // copy.
  msgs->Clear();

  for (const auto& source : {project, qvtest::ReadAll(dir / "Old.QVP")}) {
    for (const auto& bytes : Damaged(source)) {
      CQVProject p;
      const bool ok = p.OnOpenDocument(dir.Write("P.QVP", bytes));
      // A refusal must leave a message, while an opened copy may or may not have left one.
      // Clearing after each copy keeps the messages of one from vouching for the next.
      if (!ok) {
        EXPECT_FALSE(msgs->Texts().empty()) << bytes;
      }
      msgs->Clear();
    }
  }
  for (const auto& source : {layout, oldLayout}) {
    for (const auto& bytes : Damaged(source)) {
      CQVLayout l(&owner);
      const bool ok = l.OnOpenDocument(dir.Write("L.QVL", bytes));
      if (!ok) {
        EXPECT_FALSE(msgs->Texts().empty()) << bytes;
      }
      msgs->Clear();
    }
  }
}

// The sample turbine and the roses and steps the suite writes, damaged: each opens or is
// refused, and the look-ups of what opened stay inside their tables.
TEST(DamagedFiles, TurbineRoseAndStepFilesNeverCrash) {
  qvtest::TempDir dir;
  plat::ScopedScriptedMessages msgs;
  const std::string turbine = qvtest::ReadAll(std::string(QV_SAMPLES_DIR) + "/Sample/Turbines/QV2000.WTD");
  ASSERT_FALSE(turbine.empty());
  // Counts on through both loops, so each damaged copy gets a file name of its own.
  int n = 0;
  for (const std::string& bytes : Damaged(turbine)) {
    CWTurbData t;
    if (!t.OnOpenDocument(dir.Write("t" + std::to_string(++n) + ".WTD", bytes))) continue;
    // The speeds run from -5 to 39.5, with the negative ones below where a wind speed can start.
    // The results are dropped, since a damaged table has no right answer.
    for (float v = -5; v < 40; v += 0.5f) {
      t.GetPower(v);
      t.GetSoundPowerAtSpeed(v, 10, false, 0.05f, 0.16f);
    }
  }

  std::unique_ptr<CQVProject> project = ddtest::MakeProject(dir / "Site.QVP", "SITE");
  std::vector<std::string> documents;
  {
    CQVRoseData r(project.get());
    ASSERT_TRUE(r.CreateFromParameters(3, 2, 8766, 6, 0.12f, 2, 0.03f, 0, 7.5f, 2.0f));
    ASSERT_TRUE(r.OnSaveDocument(dir / "T.QVR"));
    CQVRoseData p(project.get());
    ASSERT_TRUE(p.CreateFromParameters(2, 2, 8766, 12, 0.1f, 1, 0.14f, 7, 7.9f, 2.1f));
    ASSERT_TRUE(p.OnSaveDocument(dir / "P.QVR"));
    CQVRoseData s(project.get());
    ASSERT_TRUE(s.CreateStepFromParameters(0, 5, 180, 4, 12, 0.1f, 0.2f, 2, 0.01f, 0.05f));
    ASSERT_TRUE(s.OnSaveDocument(dir / "S.QVS"));
  }
  for (const char* name : {"T.QVR", "P.QVR", "S.QVS"}) {
    const std::string good = qvtest::ReadAll(dir / name);
    ASSERT_FALSE(good.empty()) << name;
    for (const std::string& bytes : Damaged(good)) {
      CQVRoseData r(project.get());
      // The original name goes last so that the copy keeps its extension. Refused copies are
      // skipped here without looking for a message.
      if (!r.OnOpenDocument(dir.Write(std::string("r") + std::to_string(++n) + name, bytes)))
        continue;
      for (float v = -1; v < 60; v += 1.5f) r.GetTableBinFrequency(v, 1.0f, 2);
    }
  }
}
