#include "photomontage/data/qvmontageprofile.h"

#include "photomontage/data/qvwiredata.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The search goes on behind the inserted text, so a replacement that contains the searched text is
// not replaced again. The searched text must not be empty, or the loop would not end.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

// Drops every line that holds the text.
std::string DropLines(const std::string& text, const std::string& key) {
  std::string out;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    // The end is moved past the newline so that a dropped line takes its line break with it and
    // leaves no blank line. A last line without a newline ends at the end of the text.
    end = end == std::string::npos ? text.size() : end + 1;
    const std::string line = text.substr(start, end - start);
    if (line.find(key) == std::string::npos) out += line;
    start = end;
  }
  return out;
}

TEST(QvMontageProfile, FilesReadBackWhatWasWrittenAndTheDefaultsDiffer) {
  plat::ScopedScriptedMessages messages;
  qvtest::TempDir dir;
  CQvMontageProfileData data;
  // This pointer is still read at the end of the test, after a second AddProfile(), so adding a
  // profile must leave the earlier ones where they are.
  CQvMontageProfile* a = data.AddProfile();
  EXPECT_EQ(a->Description, "Quorvane Defaults");
  EXPECT_EQ(a->Settings.PercentStart, 120);
  EXPECT_EQ(a->Settings.PercentSpace, 110);
  EXPECT_EQ(a->Settings.DrawMarkerTurbColour, 0);
  a->Description = "Winter";
  // The edits cover a colour, one cell of a two-dimensional array, a float, flags and a font, so
  // each kind of value goes through the file. 35.25 is exact in binary, so writing it with one
  // decimal is a tie that rounds to the even digit, 35.2.
  a->Settings.Turbine = 0x808080, a->Settings.Groups[5][2] = 9, a->Settings.YawAngle = 35.25f;
  a->Settings.ShowIdent = 0, a->RidgeLines = 1, a->Settings.GridStep = 2500;
  a->Settings.IdentFont.lfFaceName = "DejaVu Serif", a->Settings.IdentFont.lfHeight = -33;
  data.AddProfile()->Description = "Plain";
  const std::string path = dir / "P.prf";
  ASSERT_TRUE(data.OnSaveDocument(path));
  const std::string text = qvtest::ReadAll(path);
  // Searching backwards from position 0 can match only at the start, so this checks that the
  // section header opens the file.
  EXPECT_EQ(text.rfind("[QVMONTAGEPROFILE]", 0), 0u);
  EXPECT_NE(text.find("YawSchematic="), std::string::npos);
  EXPECT_NE(text.find("\r\n"), std::string::npos);
  // A separate container, so the values checked below can have come only from the file.
  CQvMontageProfileData back;
  ASSERT_TRUE(back.OnOpenDocument(path));
  EXPECT_EQ(back.m_bReadFailed, 0);
  EXPECT_EQ(back.m_bNeedsUpdate, 0);
  ASSERT_EQ(back.GetCount(), 2);
  const CQvMontageProfile* w = back.FindProfile("WINTER");  // names without regard to case
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->Settings.Turbine, 0x808080u);
  EXPECT_EQ(w->Settings.Groups[5][2], 9u);
  EXPECT_FLOAT_EQ(w->Settings.YawAngle, 35.2f);  // "%.1f"
  EXPECT_EQ(w->Settings.ShowIdent, 0);
  EXPECT_EQ(w->RidgeLines, 1);
  EXPECT_EQ(w->Settings.GridStep, 2500);
  EXPECT_EQ(w->Settings.IdentFont, a->Settings.IdentFont);
  EXPECT_EQ(back.GetProfileAt(1)->Description, "Plain");
  EXPECT_EQ(back.GetProfileAt(2), nullptr);
  // The checks through w come before this, because w was found at the index now being deleted.
  back.DeleteProfileAt(0);
  EXPECT_EQ(back.GetCount(), 1);
  EXPECT_TRUE(messages->Texts().empty());
}

TEST(QvMontageProfile, OlderFilesAndOddProfilesReadAsTheirRulesSay) {
  plat::ScopedScriptedMessages messages;
  qvtest::TempDir dir;
  CQvMontageProfileData data;
  data.AddProfile()->Description = "A";
  CQvMontageProfile* b = data.AddProfile();
  b->Description = "B", b->Settings.Turbine = 0x111111, b->Settings.UmbrellaAllLevel = 1;
  // Differs from the default of 1, so the older file below can show that the default was used and
  // not this value.
  b->Settings.MarkerGap = 4;
  ASSERT_TRUE(data.OnSaveDocument(dir / "new.prf"));
  const std::string text = qvtest::ReadAll(dir / "new.prf");
  // Two profiles named "A": one profile with the second's values; UmbrellaAllLevel 1 reads as 0.
  dir.Write("twice.prf", Replace(text, " B\r\n", " A\r\n"));
  CQvMontageProfileData twice;
  ASSERT_TRUE(twice.OnOpenDocument(dir / "twice.prf")) << messages->Texts().size();
  ASSERT_EQ(twice.GetCount(), 1);
  EXPECT_EQ(twice.GetProfileAt(0)->Settings.Turbine, 0x111111u);
  EXPECT_EQ(twice.GetProfileAt(0)->Settings.UmbrellaAllLevel, 0);
  // Without the newer marker keys: their defaults, and the file wants updating.
  std::string old = text;
  // A line is dropped when the key occurs anywhere in it, so both profiles lose these keys, and
  // TextBackColour alone would match the SpecTextBackColour lines as well.
  for (const char* k : {"ShowUmbrellaEnd", "MarkerGap", "SwitchMainMarker", "ShowIdentLabel",
                        "UmbrellaAllLevel", "LabelOnTop", "LabelAdjust", "PercentLabel",
                        "SpecTextBackColour", "TextBackColour"})
    old = DropLines(old, k);
  dir.Write("old.prf", old);
  CQvMontageProfileData older;
  ASSERT_TRUE(older.OnOpenDocument(dir / "old.prf"));
  EXPECT_EQ(older.m_bNeedsUpdate, 1);
  EXPECT_EQ(older.FindProfile("B")->Settings.MarkerGap, 1);
  // A required key missing, release 3 and a later release are refused with their messages.
  dir.Write("short.prf", DropLines(text, "WirePrint"));
  dir.Write("r3.prf", Replace(text, "Format=5.0", "Format=3.0"));
  dir.Write("r6.prf", Replace(text, "Format=5.0", "Format=6.0"));
  // Only the start of each message is compared, so text may follow it.
  struct Case {
    const char* file;
    const char* message;
  } cases[] = {{"short.prf", "This is not a QvMontage profile file or it has been corrupted."},
               {"r3.prf", "There is no release 3 profile format."},
               {"r6.prf", "The file format is from a later release of Quorvane"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    // Cleared for each file, so the single message expected below belongs to this file and not to
    // an earlier case.
    messages->Clear();
    CQvMontageProfileData d;
    EXPECT_FALSE(d.OnOpenDocument(dir / c.file));
    EXPECT_EQ(d.GetCount(), 0);
    EXPECT_EQ(d.m_bReadFailed, 1);
    ASSERT_EQ(messages->Texts().size(), 1u);
    EXPECT_EQ(messages->Texts()[0].rfind(c.message, 0), 0u) << messages->Texts()[0];
  }
}

// A view's display settings stand in for the view.
struct FakeView {
  CQvMontageDisplaySettings settings;
  int32_t ridge = 0;
  // The first callback fills a profile from the view and the second applies a profile to it. Both
  // capture this object's address, so a FakeView must stay where it was built: a copy's callbacks
  // would still work on the original.
  CQvMontageProfileCopy copy{[this](CQvMontageProfile& p) { p.Settings = settings, p.RidgeLines = ridge; },
                             [this](const CQvMontageProfile& p) { settings = p.Settings, ridge = p.RidgeLines; }};
};

TEST(QvMontageProfile, ARunKeepsItsOwnLocalProfileUnderItsFileName) {
  plat::ScopedScriptedMessages messages;
  qvtest::TempDir dir;
  FakeView view;
  view.copy.m_strProjectFolder = dir.Path();
  view.settings.Turbine = 0x0A0B0C;
  view.settings.IdentFont.lfFaceName = std::string(40, 'G');
  // The first run made in the project: the local file is made and the view's settings kept.
  view.copy.SetProfile(dir / "Photomontage/SMP01.QVV", nullptr);
  EXPECT_TRUE(messages->Texts().empty());
  CQvMontageProfileData local;
  ASSERT_TRUE(local.OnOpenDocument(CQvMontageProfileData::LocalPath(dir.Path())));
  ASSERT_EQ(local.GetCount(), 1);
  // The local profile is named by the file name alone, without its folder, in the spelling of the
  // run that created it.
  EXPECT_EQ(local.GetProfileAt(0)->Description, "SMP01.QVV");
  // Changed since, then opened again under another spelling: the same profile comes back,
  // its face cut to the 31 characters a font record holds.
  view.settings.Turbine = 0xFFFFFF;
  // The null second argument means no viewpoint set names a profile, so the local file is searched
  // by the run's name.
  view.copy.SetProfile("smp01.qvv", nullptr);
  EXPECT_EQ(view.settings.Turbine, 0x0A0B0Cu);
  EXPECT_EQ(view.settings.IdentFont.lfFaceName, std::string(31, 'G'));
  // Saving under either spelling updates that one profile.
  view.ridge = 1;
  ASSERT_TRUE(view.copy.SaveProfile("SMP01.qvv"));
  ASSERT_TRUE(local.OnOpenDocument(CQvMontageProfileData::LocalPath(dir.Path())));
  ASSERT_EQ(local.GetCount(), 1);
  // One profile with the new value shows that saving replaced the entry and did not add a second
  // under the other spelling.
  EXPECT_EQ(local.GetProfileAt(0)->RidgeLines, 1);
  messages->Clear();
  view.copy.SetProfile("", nullptr);
  ASSERT_EQ(messages->Texts().size(), 1u);
  EXPECT_EQ(messages->Texts()[0], "Blank file name or NULL passed to\n\nCQvMontageProfileCopy::SetProfile()");
}

TEST(QvMontageProfile, AViewpointSetNamesAGlobalProfile) {
  plat::ScopedScriptedMessages messages;
  qvtest::TempDir dir;
  FakeView view;
  view.copy.m_strDataFolder = dir / "Data";
  view.copy.m_strProjectFolder = dir / "Project";
  CQvWireData set(nullptr);
  // Drops anything raised while the viewpoint set was built, so the later check for no messages
  // concerns SetProfile() alone.
  messages->Clear();
  set.UseProfileDesc = 1;
  set.ProfileDesc = "quorvane defaults";
  // 77 is not the default of 120, so a view that took the global profile can be told from one left
  // untouched.
  view.settings.PercentStart = 77;
  view.copy.SetProfile("R.QVV", &set);
  // The global file is made with its default profile, which the view then takes.
  EXPECT_TRUE(plat::PathExists(CQvMontageProfileData::GlobalPath(dir / "Data")));
  EXPECT_EQ(view.settings.PercentStart, 120);
  EXPECT_TRUE(messages->Texts().empty());
  // A profile the global file lacks: the message, and the view keeps its settings.
  set.ProfileDesc = "Dusk";
  view.settings.PercentStart = 77;
  view.copy.SetProfile("", &set);
  // At least one, since further messages may follow; only the text of the first is fixed.
  ASSERT_GE(messages->Texts().size(), 1u);
  EXPECT_EQ(messages->Texts()[0],
            "Could not find profile specified:\n\nDusk\n\nEdit the run data to re-select a profile.");
  EXPECT_EQ(view.settings.PercentStart, 77);
}

}  // namespace
