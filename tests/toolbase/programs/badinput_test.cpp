// Bad files in each tool program: an empty file, one cut short and one of garbage, chosen
// in File > Open, opened as File > Open opens the chosen file, or handed to the document
// itself, get exactly one message that names the file and says what is wrong, never the
// name of a function; after it nothing of the file is open, and a modified document is
// offered for saving before anything replaces it.
#include "contourviewer/ui/qvisolineapp.h"
#include "contourviewer/ui/qvisoliner5doc.h"
#include "gridviewer/ui/qvmeshapp.h"
#include "gridviewer/ui/qvmeshr5doc.h"
#include "radar/ui/qvechoapp.h"
#include "radar/ui/qvechor5doc.h"
#include "zvi/ui/qvsightapp.h"
#include "zvi/ui/qvsightr5doc.h"
#include "zvi/zvidata.h"

#include "datadocs/project/qvproject.h"
#include "foundation/globalvars.h"
#include "platform/filechoice.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "platform/registry.h"
#include "terrain/contours/mapconlist.h"
#include "terrain/contours/mapcontour.h"
#include "tests/support/automationchild.h"
#include "tests/support/designerpeer.h"
#include "tests/support/qtapp.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <random>

namespace {

namespace fs = std::filesystem;

enum class Kind { Empty, Truncated, Garbage };
enum class Path { FileOpen, OpenDocumentFile, Document };

const char* KindName(Kind k) {
  return k == Kind::Empty ? "Empty" : k == Kind::Truncated ? "Truncated" : "Garbage";
}

std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// One program under test, on the sample project: how its file is opened each way, what
// it holds open and where its files lie.
class Program {
 public:
  virtual ~Program() = default;
  virtual bool Start() = 0;
  virtual void FileOpen() = 0;
  virtual bool OpenDocumentFile(const std::string& path) = 0;
  virtual bool OpenInDocument(const std::string& path) = 0;
  virtual bool IsOpen() const = 0;
  virtual std::string Title() const = 0;
  virtual void Modify() = 0;
  virtual void Exit() = 0;
  // A sound file of the program's kind, to cut short.
  virtual std::string GoodFile() = 0;
  // Where its files lie and their extension.
  virtual std::string Folder() const = 0;
  virtual std::string Extension() const = 0;
  // What the message says of each kind of bad file.
  virtual std::vector<std::string> Expected(Kind kind) const = 0;
  // A file refused in the File > Open dialog never reaches the document.
  virtual bool DialogRefuses(Kind kind) const = 0;

  std::string folder;  // the sample project's
};

// The file commands of an application whose open of a chosen file is protected.
template <class App>
class Exposed : public App {
 public:
  using App::OpenDocumentFile;
};

template <class App>
class ProgramOf : public Program {
 public:
  bool Start() override { return app.InitInstance({}); }
  void FileOpen() override { app.OnFileOpen(); }
  bool OpenDocumentFile(const std::string& path) override { return app.OpenDocumentFile(path); }
  std::string Title() const override { return app.GetDocument()->GetTitle(); }
  void Modify() override { app.GetDocument()->SetModifiedFlag(true); }
  void Exit() override { app.ExitInstance(); }

  Exposed<App> app;
};

class Radar : public ProgramOf<CQvEchoApp> {
 public:
  bool OpenInDocument(const std::string& path) override {
    return app.GetDocument()->OnOpenDocument(path);
  }
  bool IsOpen() const override { return app.GetDocument()->IsRunOpen(); }
  std::string GoodFile() override { return folder + "/Radar/SMP01.QVD"; }
  std::string Folder() const override { return folder + "/Radar"; }
  std::string Extension() const override { return "QVD"; }
  std::vector<std::string> Expected(Kind kind) const override {
    if (kind == Kind::Empty) return {"is not a radar file or it has been corrupted.", "empty"};
    return {"is not a radar file or it has been corrupted."};
  }
  bool DialogRefuses(Kind kind) const override { return kind != Kind::Truncated; }
};

class Zvi : public ProgramOf<CQvSightApp> {
 public:
  bool OpenInDocument(const std::string& path) override {
    return app.GetDocument()->OnOpenDocument(path);
  }
  bool IsOpen() const override { return app.GetDocument()->IsRunOpen(); }
  std::string GoodFile() override {
    CZVIData run(&app.GetProject());
    run.SetProjectName(app.GetProject().GetProjectName());
    run.Farms.resize(1);
    run.Farms[0].LayoutFile = "Layout1.QVL";
    const std::string path = Folder() + "/Good.QVZ";
    EXPECT_TRUE(run.OnSaveDocument(path, true));
    return path;
  }
  std::string Folder() const override { return folder + "/ZVI"; }
  std::string Extension() const override { return "QVZ"; }
  std::vector<std::string> Expected(Kind kind) const override {
    if (kind == Kind::Empty) return {"is not a ZVI file or it has been corrupted.", "empty"};
    return {"is not a ZVI file or it has been corrupted."};
  }
  bool DialogRefuses(Kind kind) const override { return kind != Kind::Truncated; }
};

class GridViewer : public ProgramOf<CQvMeshApp> {
 public:
  bool OpenInDocument(const std::string& path) override {
    return app.GetDocument()->OnOpenDocument(path);
  }
  bool IsOpen() const override { return app.GetDocument()->IsGridOpen(); }
  std::string GoodFile() override { return folder + "/SampleHill.GTH"; }
  std::string Folder() const override { return folder; }
  std::string Extension() const override { return "GTH"; }
  std::vector<std::string> Expected(Kind kind) const override {
    if (kind == Kind::Empty) return {"The file is empty"};
    // Rows are missing: it is a grid, cut short.
    if (kind == Kind::Truncated) return {"Could not read gridded data row"};
    return {"The file is not a grid file"};
  }
  bool DialogRefuses(Kind kind) const override { return kind != Kind::Truncated; }
};

class ContourViewer : public ProgramOf<CQvIsolineApp> {
 public:
  // The document takes the file's name; its view reads it.
  bool OpenInDocument(const std::string& path) override {
    return app.GetDocument()->OpenFile(path);
  }
  bool IsOpen() const override { return app.GetDocument()->HasData(); }
  std::string GoodFile() override {
    CMapConList set;
    set.m_nDataType = 1;
    set.m_nContourType = 1;
    for (int k = 0; k < 4; ++k) {
      auto c = std::make_unique<CMapContour>(0.0, 200.0 + 10 * k, 5, CMapConList::ctNormal);
      c->AllocatePoints();
      const double d = 100.0 * k;
      c->m_Eastings = {1000 + d, 3000 - d, 3000 - d, 1000 + d, 1000 + d};
      c->m_Northings = {1000 + d, 1000 + d, 3000 - d, 3000 - d, 1000 + d};
      c->CalcExtents();
      set.AddContour(std::move(c));
    }
    set.m_nWest = set.m_nSouth = 1000, set.m_nEast = set.m_nNorth = 3000;
    const std::string path = folder + "/Good.CTH";
    EXPECT_EQ(set.WriteFile(path, CMapConList::fmtOwn, 0), 1);
    return path;
  }
  std::string Folder() const override { return folder; }
  std::string Extension() const override { return "CTH"; }
  std::vector<std::string> Expected(Kind) const override {
    // Too short for the counts its header gives, or no header at all.
    return {"The contour file ended"};
  }
  // The plain open-file dialog takes any file.
  bool DialogRefuses(Kind) const override { return false; }
};

struct Case {
  const char* name;
  std::function<std::unique_ptr<Program>()> make;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

const Case kPrograms[] = {
    {"Radar", [] { return std::make_unique<Radar>(); }},
    {"Zvi", [] { return std::make_unique<Zvi>(); }},
    {"GridViewer", [] { return std::make_unique<GridViewer>(); }},
    {"ContourViewer", [] { return std::make_unique<ContourViewer>(); }},
};

class BadInput : public ::testing::TestWithParam<Case> {
 protected:
  void SetUp() override {
    start = plat::CurrentFolder();
    plat::RegDeleteKey(plat::RegRoot::CurrentUser, "Software");
    ASSERT_TRUE(CreateUserSettingsKey());
    ASSERT_TRUE(WriteUserSetting("PathApp", qvtest::ProgramFolder().c_str()));
    qv::GlobalVars& g = GetGlobalVars();
    for (const char* key : {"Project", "Height", "Map", "Module", "WTDB", "Radar", "RadarResults",
                            "ZVI", "ZVIResults"})
      g.SetFolder(key, "");
    fs::copy(QV_SAMPLES_DIR, dir.Path(), fs::copy_options::recursive);
    folder = dir / "Sample";
    fs::copy_file(folder + "/Sample.QVP", folder + "/Sample.QP$");
    ASSERT_TRUE(peer.Start(folder + "/Sample.QVP", folder + "/Layout1.QVL", dir / "saves"));
    program = GetParam().make();
    program->folder = folder;
    ASSERT_TRUE(program->Start()) << ::testing::PrintToString(messages->Texts());
    messages->Clear();
  }
  void TearDown() override {
    if (program) program->Exit();
    program.reset();
    plat::SetCurrentFolder(start);
  }

  // The bad file of the kind, beside the program's own files.
  std::string Write(Kind kind) {
    std::string bytes;
    if (kind == Kind::Truncated) {
      const std::string good = ReadBytes(program->GoodFile());
      EXPECT_GT(good.size(), 400u);
      bytes = good.substr(0, good.size() / 2);
    } else if (kind == Kind::Garbage) {
      std::mt19937 rng(42);
      for (int i = 0; i < 1000; ++i) bytes += static_cast<char>(rng() & 0xFF);
    }
    const std::string path = program->Folder() + "/" + KindName(kind) + "." + program->Extension();
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }
  void Open(Path how, const std::string& path) {
    switch (how) {
      case Path::FileOpen: {
        plat::ScopedScriptedFileChoice files;
        files->QueueAnswer(path);  // then the dialog is cancelled
        program->FileOpen();
        break;
      }
      case Path::OpenDocumentFile:
        EXPECT_FALSE(program->OpenDocumentFile(path));
        break;
      case Path::Document:
        EXPECT_FALSE(program->OpenInDocument(path));
        break;
    }
  }
  // One message, naming the file and what is wrong, and no function.
  void ExpectOneClearMessage(Kind kind, const std::string& path) {
    const std::vector<std::string> texts = messages->Texts();
    ASSERT_EQ(texts.size(), 1u) << ::testing::PrintToString(texts);
    const std::string& text = texts[0];
    EXPECT_NE(text.find(path), std::string::npos) << text;
    for (const std::string& part : program->Expected(kind)) {
      EXPECT_NE(text.find(part), std::string::npos) << text;
    }
    EXPECT_EQ(text.find("::"), std::string::npos) << text;
    EXPECT_EQ(text.find("()"), std::string::npos) << text;
    if (kind == Kind::Truncated) {
      EXPECT_EQ(text.find("not a grid"), std::string::npos) << text;
    }
  }

  qvtest::ScopedAutomationFolder automation;
  qvtest::TempDir dir;
  std::string start, folder;
  plat::ScopedScriptedMessages messages;
  qvtest::DesignerPeer peer;
  std::unique_ptr<Program> program;
};

TEST_P(BadInput, EachBadFileGetsOneClearMessageAndNothingStaysOpen) {
  for (Kind kind : {Kind::Empty, Kind::Truncated, Kind::Garbage}) {
    const std::string path = Write(kind);
    for (Path how : {Path::FileOpen, Path::OpenDocumentFile, Path::Document}) {
      SCOPED_TRACE(std::string(KindName(kind)) + " by path " + std::to_string(int(how)));
      messages->Clear();
      Open(how, path);
      ASSERT_NO_FATAL_FAILURE(ExpectOneClearMessage(kind, path));
      EXPECT_FALSE(program->IsOpen());
      EXPECT_EQ(program->Title(), "");
    }
  }
}

TEST_P(BadInput, AModifiedDocumentIsOfferedForSavingBeforeABadFileReplacesIt) {
  // A sound file open and changed.
  const std::string good = program->GoodFile();
  ASSERT_TRUE(program->OpenDocumentFile(good)) << ::testing::PrintToString(messages->Texts());
  ASSERT_TRUE(program->IsOpen());
  for (Kind kind : {Kind::Empty, Kind::Truncated, Kind::Garbage}) {
    SCOPED_TRACE(KindName(kind));
    const std::string path = Write(kind);
    if (!program->IsOpen()) {
      ASSERT_TRUE(program->OpenDocumentFile(good));
    }
    program->Modify();
    messages->Clear();
    messages->QueueAnswer(plat::IdNo);  // to the save question, when it comes
    Open(Path::FileOpen, path);
    const std::vector<std::string> texts = messages->Texts();
    if (program->DialogRefuses(kind)) {
      // Refused in the dialog: said once, and the changed document is still there.
      ASSERT_EQ(texts.size(), 1u) << ::testing::PrintToString(texts);
      EXPECT_NE(texts[0].find(path), std::string::npos) << texts[0];
      EXPECT_TRUE(program->IsOpen());
      continue;
    }
    // Asked first, then told once; nothing of either file stays.
    ASSERT_EQ(texts.size(), 2u) << ::testing::PrintToString(texts);
    EXPECT_EQ(messages->Messages()[0].buttons, plat::Buttons::YesNoCancel) << texts[0];
    EXPECT_NE(texts[1].find(path), std::string::npos) << texts[1];
    EXPECT_FALSE(program->IsOpen());
  }
}

INSTANTIATE_TEST_SUITE_P(Programs, BadInput, ::testing::ValuesIn(kPrograms),
                         [](const ::testing::TestParamInfo<Case>& i) { return i.param.name; });

}  // namespace
