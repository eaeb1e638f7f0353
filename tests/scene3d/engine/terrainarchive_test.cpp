/*
 * Writes terrain archives from a small synthetic hill and from the bundled sample, then reads them
 * back in several ways: member by member through the keyed stream callback, as raw stored bytes,
 * through the OSG node loader and as a rendered depth buffer. Expected heights come from the
 * hill's formula plus the curvature correction, so writer and reader are checked against something
 * outside both. Opened archives stay in OSG's process-wide registry cache, so the fixture clears
 * it around each test. The sample test compares whole files byte for byte, so a change to the
 * writer's output also needs new staged archives.
 */
#include "scene3d/engine/terrain/qvterrainarchive.h"
#include "scene3d/engine/terrain/terrainarchivewriter.h"

#include "foundation/errors/errorlist.h"
#include "scene3d/data/qvreliefdata.h"
#include "scene3d/engine/terrain/qvheightgrid.h"
#include "scene3d/headless/headlessrenderer.h"
#include "terrain/grids/griddata.h"

#include <gtest/gtest.h>
#include <osg/Geode>
#include <osg/Geometry>
#include <osg/Group>
#include <osg/Notify>
#include <osg/PagedLOD>
#include <osgDB/ReadFile>
#include <osgDB/Registry>
#include <osgViewer/Viewer>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <thread>

namespace tdba_test {

namespace fs = std::filesystem;

// The region's south-west corner and its side in metres. Vertices in the archive are relative to
// this corner, so the centre of the region is at 1000, 1000.
constexpr int32_t kWest = 410000, kSouth = 5610000, kSide = 2000;

// A Gaussian hill in the middle of the test region, metres east and north of its corner.
double Hill(double x, double y) {
  // The top is 120 m at 1000, 1000; 400 m away it is 20 + 100 * exp(-0.5), about 80.7 m, and at
  // the region's corners about 20.2 m.
  const double dx = x - 1000, dy = y - 1000;
  return 20 + 100 * std::exp(-(dx * dx + dy * dy) / (2 * 400.0 * 400.0));
}

// The hill as a height grid file of 50 m posts, in millimetres.
bool WriteHillGrid(const std::string& path) {
  // Both edges carry posts: 2000 / 50 + 1 = 41 per side.
  const int32_t n = kSide / 50 + 1, d = 50;
  CGridData g;
  if (!g.CreateGrid(path, "GTH", 3, n, n, 1)) return false;
  if (!g.SetXYZGrid(kWest, kSouth, 0, kWest + d * (n - 1), kSouth + d * (n - 1), 1, d, d, 1, n, n, 1, 1))
    return false;
  g.Header().valueScale = 1000;
  std::vector<int32_t> row(n);
  for (int32_t j = 0; j < n; ++j) {
    // The grid is placed at kWest, kSouth, but the hill is evaluated with offsets from that
    // corner.
    for (int32_t i = 0; i < n; ++i) row[i] = static_cast<int32_t>(std::lround(Hill(i * d, j * d) * 1000));
    if (!g.WriteRow(j + 1, row.data())) return false;
  }
  return g.CloseGrid(true);
}

struct ArchiveFixture : ::testing::Test {
  fs::path dir;
  CQvReliefData run;
  void SetUp() override {
    dir = fs::temp_directory_path() /
          ("qvterrainarchive_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir);
    ASSERT_TRUE(WriteHillGrid((dir / "Hill.GTH").string()));
    // Cells of 1000 m over a side of 2000 m make 2 x 2 tiles, the 4 that Write expects. With 21
    // posts per side a tile's spacing is 1000 / 20 = 50 m, so its vertices fall on posts of the
    // grid file.
    run.CellSize = 1000;
    run.TerrainSize = 21;
    run.DefaultColour = 0x4C9A3CFF;
    run.MapWest = kWest, run.MapSouth = kSouth, run.MapEast = kWest + kSide, run.MapNorth = kSouth + kSide;
    // The name is relative to the base folder, which Write passes as dir.
    run.HeightFiles = {"Hill.GTH"};
    run.OutputFile = "Terrain/THILL001.tdba";
    // The error list and the archive cache outlive a test, so both are emptied before the archive
    // is written.
    GetErrorList().ClearError();
    osgDB::Registry::instance()->clearArchiveCache();
  }
  void TearDown() override {
    // Cached archives are let go before their files are deleted.
    osgDB::Registry::instance()->clearArchiveCache();
    fs::remove_all(dir);
  }
  std::string Write(uint32_t keyWord, const std::string& name) {
    const std::string path = (dir / name).string();
    TerrainArchiveWriter writer(keyWord);
    // EXPECT and not ASSERT, since ASSERT returns without a value and can't be used in a function
    // that returns a string. A failed write shows up here and the path is returned all the same.
    EXPECT_TRUE(writer.Write(run, dir.string(), path)) << GetErrorList().GetText();
    EXPECT_EQ(writer.TilesWritten(), 4);
    return path;
  }
  // Every member through a freshly opened archive with the keyed callback the scene uses.
  std::map<std::string, std::string> Members(const std::string& path) {
    osg::ref_ptr<QVTerrainArchive> archive = new QVTerrainArchive;
    EXPECT_TRUE(archive->OpenArchiveFile(path));
    smrt::ref_ptr<QVReadStreambufCallback> callback = new QVReadStreambufCallback;
    // The upper 16 bits of the key word hold the start value. 0 means the members are stored
    // plain, so no key is set then.
    const int32_t start = static_cast<int32_t>(archive->GetKeyWord() >> 16);
    const auto key = BuildTerrainKey();
    callback->SetKey(start ? key.data() : nullptr, start);
    archive->setReadStreambufCallback(callback.get());
    std::map<std::string, std::string> members;
    osgDB::Archive::FileNameList names;
    archive->getFileNames(names);
    for (const std::string& n : names) {
      if (n == QVTerrainArchive::kInfoMember) continue;
      // The master is named after the archive; compared under one name.
      const std::string as = n == archive->getMasterFileName() ? "master" : n;
      EXPECT_TRUE(archive->ReadMember(n, members[as])) << n;
    }
    return members;
  }
};

// Patches bytes of a file in place.
void Patch(const std::string& path, int64_t at, const std::string& bytes) {
  // Opening for both reading and writing keeps the rest of the file; opening for writing alone
  // would empty it.
  std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
  f.seekp(at);
  f.write(bytes.data(), std::streamsize(bytes.size()));
}

TEST_F(ArchiveFixture, WriterAndReaderRoundTripEveryMemberWithTheHeightsOfTheGrid) {
  const std::string plain = Write(TerrainArchiveWriter::kPlainKeyWord, "plain.tdba");
  const std::string keyed = Write(TerrainArchiveWriter::kSampleKeyWord, "keyed.tdba");
  const auto a = Members(plain), b = Members(keyed);
  ASSERT_EQ(a.size(), 5u);  // the master and four tiles
  EXPECT_TRUE(a == b);
  // Keyed members are not stored as they read.
  qvma::MapArchiveIO io;
  // This reader goes past the callback and gives the bytes as they lie in the file.
  ASSERT_TRUE(io.OpenRead(keyed, "tdba"));
  std::string stored;
  ASSERT_TRUE(io.ReadMemberBytes("T001_001.osgb", stored));
  EXPECT_NE(stored, a.at("T001_001.osgb"));
  // The key changes bytes but not their number, so member sizes mean the same in plain and keyed
  // archives.
  EXPECT_EQ(stored.size(), a.at("T001_001.osgb").size());

  smrt::ref_ptr<QVReadStreambufCallback> callback;
  osg::ref_ptr<osg::Node> master = OpenTerrainArchive(keyed, &callback);
  ASSERT_TRUE(master.valid());
  ASSERT_TRUE(callback.valid());
  // The start value 211 wraps round the key's length of 209 to position 2.
  EXPECT_EQ(callback->StartPosition(), 211 % 209);
  osg::Group* group = master->asGroup();
  ASSERT_TRUE(group);
  ASSERT_EQ(group->getNumChildren(), 4u);
  auto* page = dynamic_cast<osg::PagedLOD*>(group->getChild(3));
  ASSERT_TRUE(page);
  EXPECT_EQ(page->getFileName(0), "T001_001.osgb");
  // The archive's path serves as a folder, so a tile's full name is the archive, a slash and the
  // member.
  EXPECT_EQ(page->getDatabasePath(), keyed + "/");

  // The north-east tile, read from the cached archive as the pager reads it.
  osg::ref_ptr<osg::Node> tile = osgDB::readNodeFile(page->getDatabasePath() + page->getFileName(0));
  ASSERT_TRUE(tile.valid());
  auto* geometry = tile->asGeode()->getDrawable(0)->asGeometry();
  const auto* v = static_cast<const osg::Vec3Array*>(geometry->getVertexArray());
  ASSERT_EQ(v->size(), 21u * 21u);
  // Offset 5000 (the height shift outweighs the region's curvature term), drop r² / 2R.
  for (const osg::Vec3& p : *v) {
    // The drop is measured from the region's centre. At the north-east corner r2 is 2000000 and
    // the drop 0.157 m, so the height is about 20.193 + 5000 - 0.157 = 5020.036.
    const double r2 = (p.x() - 1000.0) * (p.x() - 1000.0) + (p.y() - 1000.0) * (p.y() - 1000.0);
    ASSERT_NEAR(p.z(), Hill(p.x(), p.y()) + 5000 - r2 / 12740000.0, 2e-3) << p.x() << " " << p.y();
  }
  const auto* c = static_cast<const osg::Vec4Array*>(geometry->getColorArray());
  EXPECT_NEAR((*c)[0].g(), 0x9A / 255.0, 1e-6);

  // A second writing gives the same bytes.
  const std::string again = Write(TerrainArchiveWriter::kSampleKeyWord, "again/keyed.tdba");
  std::ifstream f1(keyed, std::ios::binary), f2(again, std::ios::binary);
  // With both ends given, equal also fails when one file is longer than the other.
  EXPECT_TRUE(std::equal(std::istreambuf_iterator<char>(f1), {}, std::istreambuf_iterator<char>(f2)));
}

// Key words whose start value is 0, 418 (key position 0) and 210 (position 1).
TEST_F(ArchiveFixture, KeyStartsReadBackIntact) {
  const auto plain = Members(Write(TerrainArchiveWriter::kPlainKeyWord, "plain.tdba"));
  for (const uint32_t start : {0u, 418u, 210u}) {
    // The start value goes in the upper half of the key word: 210 gives (210 << 16) | 66. For 0
    // the members are written and read without a key.
    const std::string path = Write((start << 16) | 66u, "k" + std::to_string(start) + ".tdba");
    EXPECT_TRUE(Members(path) == plain) << start;
    osg::ref_ptr<osg::Node> master = OpenTerrainArchive(path);
    EXPECT_TRUE(master.valid()) << start;
  }
}

// Damaged archives give no master node and no crash.
TEST_F(ArchiveFixture, DamagedArchivesOpenToNothing) {
  const std::string good = Write(TerrainArchiveWriter::kSampleKeyWord, "good.tdba");
  qvma::MapArchiveIO io;
  ASSERT_TRUE(io.OpenRead(good, "tdba"));
  // Maps a member's name to its offset and size in the file, which is how the damage below finds
  // its target.
  const auto names = io.GetNameMap();
  const int64_t size = io.GetFileSize();
  io.Close(true);
  // Plain names: the lambdas below capture them.
  const int64_t masterAt = names.at("good.osgb").first, masterSize = names.at("good.osgb").second;
  // The damaged members make the osgb reader complain at length.
  const osg::NotifySeverity notify = osg::getNotifyLevel();
  // The level is global to the process and is put back after the loop.
  osg::setNotifyLevel(osg::FATAL);
  const int64_t infoAt = names.at(QVTerrainArchive::kInfoMember).first;

  struct Case {
    const char* what;
    std::function<void(const std::string&)> damage;
  };
  // Strings with zero bytes are given their length, or they would end at the first zero. The key
  // word sits at offset 8 in little-endian order, so 42 00 D4 00 keeps the low half at 66 and sets
  // the start value to 212, which no longer fits the stored members.
  const std::vector<Case> cases = {
      {"directory chain into the header", [](const std::string& p) { Patch(p, 12 + 4, std::string("\x04\0\0\0\0\0\0\0", 8)); }},
      {"cut short", [&](const std::string& p) { fs::resize_file(p, uintmax_t(size - 100)); }},
      {"bad master bytes", [&](const std::string& p) { Patch(p, masterAt + masterSize / 2, std::string(64, '\x55')); }},
      {"other key start", [](const std::string& p) { Patch(p, 8, std::string("\x42\0\xD4\0", 4)); }},
      {"status count 1", [&](const std::string& p) { Patch(p, infoAt, std::string("\x01\0\0\0", 4)); }},
      {"not an archive", [](const std::string& p) { Patch(p, 0, "mapa"); }},
  };
  for (const Case& c : cases) {
    const std::string path = (dir / (std::string("bad") + std::to_string(&c - cases.data()) + ".tdba")).string();
    // Damage is done to a new copy, so the cases don't add up and the good archive stays whole for
    // the last check.
    fs::copy_file(good, path);
    c.damage(path);
    osgDB::Registry::instance()->clearArchiveCache();
    osg::ref_ptr<osg::Node> master = OpenTerrainArchive(path);
    EXPECT_FALSE(master.valid()) << c.what;
  }
  osg::setNotifyLevel(notify);
  // The undamaged archive must still open after all the failed attempts.
  osg::ref_ptr<osg::Node> master = OpenTerrainArchive(good);
  EXPECT_TRUE(master.valid());
}

// The pager's threads share one archive and its callback; members come back intact.
TEST_F(ArchiveFixture, MembersReadFromSeveralThreadsComeBackIntact) {
  const std::string path = Write(TerrainArchiveWriter::kSampleKeyWord, "keyed.tdba");
  const auto expected = Members(path);
  osg::ref_ptr<QVTerrainArchive> archive = new QVTerrainArchive;
  ASSERT_TRUE(archive->OpenArchiveFile(path));
  smrt::ref_ptr<QVReadStreambufCallback> callback = new QVReadStreambufCallback;
  callback->SetKey(BuildTerrainKey().data(), static_cast<int32_t>(archive->GetKeyWord() >> 16));
  archive->setReadStreambufCallback(callback.get());
  std::vector<std::thread> threads;
  // One counter per thread, so the threads need no lock for them and the expectations run on the
  // main thread after the join.
  std::vector<int> bad(6, 0);
  for (int t = 0; t < 6; ++t) {
    // t is captured by value because the loop changes it while the threads run. The rest is shared
    // by reference and stays alive until the join.
    threads.emplace_back([&, t] {
      // Six threads read 5 members 4 times each, 120 reads through one callback.
      for (int round = 0; round < 4; ++round) {
        for (const auto& [name, bytes] : expected) {
          std::string got;
          const std::string member = name == "master" ? archive->getMasterFileName() : name;
          if (!archive->ReadMember(member, got) || got != bytes) ++bad[t];
        }
      }
    });
  }
  for (auto& th : threads) th.join();
  for (int t = 0; t < 6; ++t) EXPECT_EQ(bad[t], 0) << t;
}

// Drawn from straight above by an orthographic camera, the depth buffer gives back the
// surface: the hill plus offset minus r² (1 - 2k) / 2R, here with refraction on.
TEST_F(ArchiveFixture, DepthBufferFollowsTheHillWithTheCurvatureCorrection) {
  // Refraction reduces the drop to 1 - 2 * 0.075 = 0.85 of its plain value; the flag must be set
  // before writing, as the correction is part of the stored vertices.
  run.UseRefraction = true;
  const std::string path = Write(TerrainArchiveWriter::kSampleKeyWord, "keyed.tdba");
  osg::ref_ptr<osg::Node> master = OpenTerrainArchive(path);
  ASSERT_TRUE(master.valid());
  HeadlessRenderer renderer;
  constexpr int kPixels = 100;
  ASSERT_TRUE(renderer.Init(kPixels, kPixels)) << renderer.GetError();
  osg::Camera* camera = renderer.GetViewer()->getCamera();
  // OSG would otherwise fit the near and far planes to the scene, and depth could not be turned
  // back into height with the fixed values below.
  camera->setComputeNearFarMode(osg::CullSettings::DO_NOT_COMPUTE_NEAR_FAR);
  // The planes take in heights from 5200 down to 4900, around a surface that lies between about
  // 5020 and 5120.
  const double eye = 5400, zNear = 200, zFar = 500;
  camera->setProjectionMatrixAsOrtho(0, kSide, 0, kSide, zNear, zFar);
  camera->setViewMatrixAsLookAt({0, 0, eye}, {0, 0, 0}, {0, 1, 0});
  renderer.SetScene(master.get());
  // Tiles are loaded in the background and requested by drawing, so frames are drawn until all
  // four pages have a child. After 200 rounds the loop gives up, and the depth check below reports
  // what is missing.
  for (int k = 0; k < 200; ++k) {
    ASSERT_TRUE(renderer.Render(2));
    unsigned loaded = 0;
    for (unsigned i = 0; i < master->asGroup()->getNumChildren(); ++i)
      loaded += master->asGroup()->getChild(i)->asGroup()->getNumChildren();
    if (loaded == 4) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ASSERT_TRUE(renderer.Render(1));
  const std::vector<float> depth = renderer.Depth();
  const double coefficient = (1 - 2 * 0.075) / 12740000.0;
  int checked = 0;
  for (int py = 0; py < kPixels; py += 5) {
    for (int px = 0; px < kPixels; px += 5) {
      // Pixels are sampled at their centres: one is 20 m wide, so px = 0 stands for x = 10.
      const double x = (px + 0.5) * kSide / kPixels, y = (py + 0.5) * kSide / kPixels;
      const double d = depth[size_t(py) * kPixels + px];
      // A depth of 1 is the cleared background, meaning no terrain was drawn at this pixel.
      ASSERT_LT(d, 1.0) << px << " " << py;
      // Depth is linear in an orthographic view: 0.5 is 350 m below the eye, a height of 5050.
      const double z = eye - (zNear + d * (zFar - zNear));
      const double r2 = (x - 1000) * (x - 1000) + (y - 1000) * (y - 1000);
      // The tolerance leaves room for the flat triangles between posts 50 m apart, which cut
      // across the curve of the hill.
      EXPECT_NEAR(z, Hill(x, y) + 5000 - r2 * coefficient, 0.25) << x << " " << y;
      ++checked;
    }
  }
  EXPECT_EQ(checked, 400);
}

// A file that can't be opened gives an empty string, so a missing staged archive fails the
// comparison instead of stopping the test.
std::string FileBytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The staged sample archives are the writer's own from the bundled run: 36 keyed tiles.
TEST(SampleArchive, StagedArchivesAreWhatTheWriterWrites) {
  CQvReliefData run;
  ASSERT_TRUE(run.OnOpenDocument(std::string(QV_SAMPLES_DIR) + "/Sample/Terrain/TSMP001.tdb"));
  const fs::path dir = fs::temp_directory_path() /
                       ("qvsamplearchive_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
  const std::string written = (dir / "TSMP001.tdba").string();
  TerrainArchiveWriter writer(TerrainArchiveWriter::kSampleKeyWord);
  ASSERT_TRUE(writer.Write(run, QV_SAMPLES_DIR, written)) << GetErrorList().GetText();
  EXPECT_EQ(writer.TilesWritten(), 36);
  // Read now, because the next write goes to the same path.
  const std::string bytes = FileBytes(written);
  // One core writes the same bytes as all of them.
  ASSERT_TRUE(TerrainArchiveWriter(TerrainArchiveWriter::kSampleKeyWord, 1).Write(run, QV_SAMPLES_DIR, written));
  EXPECT_TRUE(FileBytes(written) == bytes);
  fs::remove_all(dir);
  // Both staged archives must hold the same bytes, though their file names differ.
  EXPECT_TRUE(bytes == FileBytes(std::string(QV_STAGED_DATA_DIR) + "/Sample/Terrain/TSMP001.tdba"));
  EXPECT_TRUE(bytes == FileBytes(std::string(QV_STAGED_DATA_DIR) + "/Turh/Terrain/TTURH001.tdba"));
  osg::ref_ptr<QVTerrainArchive> archive = new QVTerrainArchive;
  ASSERT_TRUE(archive->OpenArchiveFile(std::string(QV_STAGED_DATA_DIR) + "/Sample/Terrain/TSMP001.tdba"));
  // A start value other than 0 shows that the staged archive is keyed.
  EXPECT_NE(archive->GetKeyWord() >> 16, 0u);
  EXPECT_EQ(archive->getMasterFileName(), "TSMP001.osgb");
}

}  // namespace tdba_test
