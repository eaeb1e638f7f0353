#include "scene3d/data/keyedfile.h"

#include "foundation/errors/errorlist.h"
#include "foundation/globalvars.h"
#include "scene3d/data/animationdata.h"
#include "scene3d/data/qvobjectdata.h"
#include "scene3d/data/qvreliefdata.h"
#include "scene3d/data/qvscenedata.h"
#include "tests/scene3d/data/scenefixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>

namespace {

using s3dtest::SampleRun;

// What the 3D program shows for a file it could not read: the error list's text, with the
// texts of the program folder's error-number files loaded as the program loads them.
class ReadErrors : public SampleRun {
 protected:
  void SetUp() override {
    SampleRun::SetUp();
    LoadErrorNumberFile();
    GetErrorList().ClearError();
  }
};

// Each kind of the program's files, empty, cut short or holding a number no field can
// hold, says once which kind of file it is not and why (the file is empty, ends before its
// data is complete, or the line at fault), and names the file; no other kind's sentence
// comes with it.
TEST_F(ReadErrors, EachKindSaysOnceWhatIsWrongWithWhichFile) {
  struct Kind {
    const char* file;
    const char* sentence;
    std::function<bool(const std::string&)> open;
    const char* realKey;  // a key with a real value, to be made not a number
  };
  const Kind kinds[] = {
      {"Quorvane3D/3SMP001.qv3", "This is not a Quorvane 3D file or it has been corrupted.",
       [](const std::string& p) { return QvSceneData().OnOpenDocument(p); }, "Density"},
      {"Quorvane3D/ASMP001.qva", "This is not a Quorvane animation file or it has been corrupted.",
       [](const std::string& p) { return AnimationData().OnOpenDocument(p); }, "ViewIncAngle"},
      {"Terrain/TSMP001.tdb", "This is not a Quorvane terrain run file or it has been corrupted.",
       [](const std::string& p) { return CQvReliefData().OnOpenDocument(p); }, "CellSize"},
      {"Objects/Forests/SMP001.qof",
       "This is not a Quorvane object file or it has been corrupted.",
       [](const std::string& p) {
         smrt::ref_ptr<QVObjectData> d(new QVObjectData);
         return d->OnOpenDocument(p);
       },
       "HeightMin"},
  };
  for (const Kind& k : kinds) {
    const std::string good = qvtest::ReadAll(dir / ("Sample/" + std::string(k.file)));
    ASSERT_FALSE(good.empty()) << k.file;
    const size_t key = good.find(std::string("\n") + k.realKey + "=");
    ASSERT_NE(key, std::string::npos) << k.file;
    const size_t value = good.find_first_not_of(' ', good.find('=', key) + 1);
    const std::string nanLine = good.substr(key + 1, value - key - 1) + "nan";
    const std::string withNan =
        good.substr(0, value) + "nan" + good.substr(good.find('\r', value));
    struct Variant {
      const char* what;
      std::string bytes;
      std::string why;
    } variants[] = {
        {"empty", "", "The file is empty."},
        {"cut short", good.substr(0, good.size() / 2 - good.size() / 2 % 2), ""},
        {"not a number", withNan, "caused by line:\n" + nanLine},
    };
    for (const Variant& v : variants) {
      SCOPED_TRACE(std::string(k.file) + ", " + v.what);
      const std::string path = dir.Write(std::string("bad.") + (std::strrchr(k.file, '.') + 1), v.bytes);
      EXPECT_FALSE(k.open(path));
      const std::string text = GetErrorList().GetText();
      EXPECT_EQ(text.find(k.sentence), text.rfind(k.sentence)) << text;
      EXPECT_NE(text.find(k.sentence), std::string::npos) << text;
      EXPECT_EQ(text.find("or it has been corrupted."), text.rfind("or it has been corrupted.")) << text;
      EXPECT_EQ(text.find("turbine geometry"), std::string::npos) << text;
      EXPECT_NE(text.find(path), std::string::npos) << text;
      if (!v.why.empty()) EXPECT_NE(text.find(v.why), std::string::npos) << text;
      GetErrorList().ClearError();
    }
  }
}

// Finite values that no field of their kind can hold, in every real field of the 3D run
// and the animation file: each is refused at its line, with the file named and the line
// quoted, as a value that is no number is; the widest value of the kind reads.
TEST_F(ReadErrors, ValuesBeyondTheirKindAreRefusedAtTheirLine) {
  struct Field {
    const char* file;
    const char* key;
    const char* beyond;
    const char* widest;
  };
  const Field fields[] = {
      {"Quorvane3D/3SMP001.qv3", "Start", "1e308", "0"},
      {"Quorvane3D/3SMP001.qv3", "End", "100000001", "100000"},
      {"Quorvane3D/3SMP001.qv3", "Density", "1.5", "1"},
      {"Quorvane3D/3SMP001.qv3", "East", "1e308", "410000"},
      {"Quorvane3D/3SMP001.qv3", "North", "-1e308", "5610000"},
      {"Quorvane3D/3SMP001.qv3", "EyeHeight", "1e12", "10000"},
      {"Quorvane3D/3SMP001.qv3", "IncAngle", "1e308", "170"},
      {"Quorvane3D/3SMP001.qv3", "Direction", "1e308", "360"},
      {"Quorvane3D/3SMP001.qv3", "Pitch", "-1e13", "-90"},
      {"Quorvane3D/3SMP001.qv3", "EastTarget", "1e308", "412700"},
      {"Quorvane3D/3SMP001.qv3", "NorthTarget", "1e9", "5612900"},
      {"Quorvane3D/3SMP001.qv3", "BladeAngle", "1e308", "360"},
      {"Quorvane3D/3SMP001.qv3", "YawAngle", "361", "-360"},
      {"Quorvane3D/3SMP001.qv3", "PitchAngle", "1e308", "0"},
      {"Quorvane3D/ASMP001.qva", "EyeHeight", "1e308", "10000000"},
      {"Quorvane3D/ASMP001.qva", "EyeHeightMin", "-1e308", "1"},
      {"Quorvane3D/ASMP001.qva", "ViewIncAngle", "1e308", "170"},
      {"Quorvane3D/ASMP001.qva", "ViewDirection", "1e308", "360"},
      {"Quorvane3D/ASMP001.qva", "ViewPitch", "-400", "-90"},
      {"Quorvane3D/ASMP001.qva", "ViewAngle", "1e308", "360"},
      {"Quorvane3D/ASMP001.qva", "TargetEast", "1e308", "10000000"},
      {"Quorvane3D/ASMP001.qva", "TargetNorth", "1e308", "10000000"},
      {"Quorvane3D/ASMP001.qva", "TargetHeight", "1e308", "10000"},
      {"Quorvane3D/ASMP001.qva", "Speed", "1e308", "1000"},
      {"Quorvane3D/ASMP001.qva", "Point", "1e308 5611900.00", "411700.00 5611900.00"},
  };
  for (const Field& f : fields) {
    const std::string good = qvtest::ReadAll(dir / ("Sample/" + std::string(f.file)));
    const size_t key = good.find(std::string("\n") + f.key + "=");
    ASSERT_NE(key, std::string::npos) << f.key;
    const size_t value = good.find_first_not_of(' ', good.find('=', key) + 1);
    const size_t end = good.find('\r', value);
    const bool qv3 = std::strstr(f.file, ".qv3") != nullptr;
    auto open = [qv3](const std::string& path) {
      return qv3 ? QvSceneData().OnOpenDocument(path) : AnimationData().OnOpenDocument(path);
    };
    for (const char* v : {f.beyond, f.widest}) {
      SCOPED_TRACE(std::string(f.file) + " " + f.key + "=" + v);
      const std::string line = good.substr(key + 1, value - key - 1) + v;
      const std::string path =
          dir.Write(std::string("kind.") + (qv3 ? "qv3" : "qva"), good.substr(0, value) + v + good.substr(end));
      GetErrorList().ClearError();
      if (v == f.widest) {
        EXPECT_TRUE(open(path)) << GetErrorList().GetText();
        continue;
      }
      EXPECT_FALSE(open(path));
      const std::string text = GetErrorList().GetText();
      EXPECT_NE(text.find(path), std::string::npos) << text;
      EXPECT_NE(text.find("caused by line:\n" + line), std::string::npos) << text;
    }
  }
}

}  // namespace

namespace {

// A terrain run of the 3D run that cannot be read says so with its own number's text, the
// terrain run as subject and the place, and the terrain reader's reason after them.
TEST_F(ReadErrors, ARefusedTerrainRunSaysWhatAndWhere) {
  // The texts of the staged program folder, as the program loads them.
  GetGlobalVars().SetFolder("QVExe", qvtest::ProgramFolder());
  LoadErrorNumberFile();
  GetErrorList().ClearError();
  const std::string tdb = dir / "Sample/Terrain/TSMP001.tdb";
  const std::string good = qvtest::ReadAll(tdb);
  const size_t key = good.find("\nHeightShift=");
  ASSERT_NE(key, std::string::npos);
  const size_t end = good.find('\r', key);
  std::string bad = good;
  bad.replace(key + 1, end - key - 1, "HeightShift=1e9");
  dir.Write("Sample/Terrain/TSMP001.tdb", bad);
  QvSceneData run;
  EXPECT_FALSE(run.OnOpenDocument(dir / "Sample/Quorvane3D/3SMP001.qv3"));
  qv::ErrorList& list = GetErrorList();
  EXPECT_EQ(list.GetError(), 19001);
  EXPECT_EQ(list.GetSubject(), tdb);
  EXPECT_EQ(list.GetWhere().rfind("QvSceneData::CheckTDBFiles()", 0), 0u) << list.GetWhere();
  const std::string text = list.GetText();
  for (const char* part : {"A terrain run file of the 3D run cannot be read:",
                           "This is not a Quorvane terrain run file",
                           "HeightShift=1e9"})
    EXPECT_NE(text.find(part), std::string::npos) << part << "\n" << text;
  EXPECT_EQ(text.find("Error number"), std::string::npos) << text;

  // A second run disagreeing with the first: 19002 with its text.
  dir.Write("Sample/Terrain/TSMP001.tdb", good);
  CQvReliefData second;
  ASSERT_TRUE(second.OnOpenDocument(tdb));
  second.RefractCoeff = 0.13;
  ASSERT_TRUE(second.OnSaveDocument(dir / "Sample/Terrain/Second.tdb"));
  ASSERT_TRUE(run.OnOpenDocument(dir / "Sample/Quorvane3D/3SMP001.qv3")) << list.GetText();
  run.m_TDBFiles.push_back(".\\Terrain\\Second.tdb");
  EXPECT_FALSE(run.CheckTDBFiles());
  EXPECT_EQ(list.GetError(), 19002);
  EXPECT_NE(list.GetText().find("differs from the first"), std::string::npos) << list.GetText();
}

// Editors save text with a UTF-8 byte-order mark: such a file reads as the file without.
TEST_F(ReadErrors, AByteOrderMarkIsPassedOver) {
  for (const char* file : {"Terrain/TSMP001.tdb", "Quorvane3D/ASMP001.qva"}) {
    SCOPED_TRACE(file);
    const std::string path = dir / ("Sample/" + std::string(file));
    dir.Write("Sample/" + std::string(file), "\xEF\xBB\xBF" + qvtest::ReadAll(path));
    const bool tdb = std::strstr(file, ".tdb") != nullptr;
    EXPECT_TRUE(tdb ? CQvReliefData().OnOpenDocument(path) : AnimationData().OnOpenDocument(path))
        << GetErrorList().GetText();
  }
}

}  // namespace
