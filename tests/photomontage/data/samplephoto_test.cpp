// The sample run's photograph opened as the photomontage opens it: as a plain bitmap,
// and with tiles in use (smaller tiles than the photomontage's, so that the sample's
// photograph is cut into several) as a tiled archive with its create and open logs.
#include "datadocs/project/qvproject.h"
#include "photomontage/data/qvmontagedata.h"
#include "photomontage/photo/photocontrol.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "tests/support/samplecopy.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace samplephoto {

std::string Text(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(SamplePhotograph, OpensAsABitmapAndAsATiledArchiveWithItsLogs) {
  qvtest::TempDir dir;
  plat::ScopedScriptedMessages msgs;
  qvtest::CopySamples(dir);
  CQVProject project;
  ASSERT_TRUE(project.OnOpenDocument(dir / "Sample/Sample.QVP"));
  CQvMontageData run(&project);
  ASSERT_TRUE(run.OnOpenDocument(dir / "Sample/Photomontage/SMP01.QVV"));
  const std::string photo = run.MakeProjectFilePath(run.PhotoFile);
  if (!plat::PathExists(photo))
    GTEST_SKIP() << "the sample's photograph is made with the horizon view: " << photo;

  qvph::PhotoControl control;
  control.m_folders.project = dir / "Sample";
  ASSERT_TRUE(control.OpenPhoto(run.PhotoAngle, photo, 0)) << control.GetErrorText();
  EXPECT_FALSE(control.IsArchiveOpen());
  const int32_t width = control.GetWidth(), height = control.GetHeight();
  EXPECT_GT(width, 0);

  control.m_maxTileSize = 256;
  ASSERT_TRUE(control.OpenPhoto(run.PhotoAngle, photo, 1)) << control.GetErrorText();
  EXPECT_TRUE(control.IsArchiveOpen());
  EXPECT_EQ(control.GetWidth(), width);
  EXPECT_EQ(control.GetHeight(), height);
  const std::string dump = dir / "Sample/Photomontage/Dump/";
  const std::string created = Text(dump + "PhotoCreateLog.txt");
  const std::string opened = Text(dump + "PhotoOpenLog.txt");
  for (const std::string* log : {&created, &opened}) {
    EXPECT_EQ(log->rfind("Quorvane QvMontage\n\nDate           : ", 0), 0u) << *log;
    EXPECT_NE(log->find("\nProject dir    : " + (dir / "Sample") + "\n"), std::string::npos);
  }
  EXPECT_NE(created.find("\nPhoto Archive  : " + photo + "\n\nMax tile size  : 256\n"),
            std::string::npos);
  EXPECT_NE(opened.find("\nqvma::LevelIndex\n"), std::string::npos);
  EXPECT_TRUE(msgs->Texts().empty());
}

}  // namespace samplephoto
