// The photo control's tiled side: archives of photographs made in the test, their tiles
// read back through GDAL, their copies, and the rotated archives against scipy.
#include "foundation/errors/logstream.h"
#include "mapdata/archive/maparchivecreate.h"
#include "mapdata/archive/maparchiveio.h"
#include "mapdata/archive/maptile.h"
#include "photomontage/photo/photocontrol.h"
#include "platform/messagebox.h"
#include "tests/photomontage/photo/photoarchivefixture.h"
#include "tests/support/stagedfiles.h"
#include "tests/support/tempdir.h"

#include <gdal.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace photoarchive {

namespace fs = std::filesystem;

std::string ReadText(const std::string& path) {
  // A file that is missing gives an empty string, so the checks on its contents fail rather than
  // the read.
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

uint8_t Pattern(int band, int x, int y) {
  // The factors differ by band, and the XOR term jumps at blocks of 7 by 11 pixels, so swapped
  // bands or misplaced tiles change the values. For example, band 0 at (7, 0) is 7 x 3 + 1 x 37 =
  // 58.
  return uint8_t((x * (3 + band) + y * (5 + 2 * band) + ((x / 7) ^ (y / 11)) * 37) & 255);
}

TEST(PhotoArchive, TilesThroughGdalMakeThePhotoAndSoDoesItsCopy) {
  // Collects the message boxes' texts, so that a failure can be checked by its wording.
  plat::ScopedScriptedMessages boxes;
  qvtest::TempDir dir;
  fs::create_directories(dir / "photos");
  const Picture source = Make(1700, 1250, 3, [](int x, int y, uint8_t* p) {
    for (int b = 0; b < 3; ++b) p[b] = Pattern(b, x, y);
  });
  const std::string photo = Write(source, dir / "photos/View1.png");
  qvph::PhotoControl control;
  // In order: the program folder, the data folder, the WTDB folder and the project folder. The
  // first, third and last appear in the log heads checked below, and the logs go beneath the
  // project folder.
  control.m_folders = {"/opt/quorvane", "/data", "/data/WTDB", dir / "project"};
  // The last argument asks for tiles. The archive is built beside the photo as View1.mapa and then
  // opened, which is why there are two logs.
  ASSERT_TRUE(control.OpenPhoto(0, photo, 1)) << control.GetErrorText();
  EXPECT_TRUE(control.IsArchiveOpen());
  EXPECT_EQ(control.GetWidth(), 1700);
  EXPECT_EQ(control.GetHeight(), 1250);
  int32_t levels = 0, columns = 0, rows = 0;
  control.GetArchiveInfo(levels, columns, rows);
  // With tiles of at most 800 pixels, a height of 1250 needs two rows and a width of 1700 at least
  // three columns; the archive uses four.
  EXPECT_EQ(levels, 2);
  EXPECT_EQ(columns, 4);
  EXPECT_EQ(rows, 2);

  const std::string created = ReadText(dir / "project/Photomontage/Dump/PhotoCreateLog.txt");
  const std::string opened = ReadText(dir / "project/Photomontage/Dump/PhotoOpenLog.txt");
  for (const std::string* log : {&created, &opened}) {
    // rfind with position 0 looks at the start alone, so this tests for a prefix.
    EXPECT_EQ(log->rfind("Quorvane QvMontage\n\nDate           : ", 0), 0u) << *log;
    EXPECT_NE(log->find("\nLog level      : 3\n"), std::string::npos);
    EXPECT_NE(log->find("\nPathApp        : /opt/quorvane\n"), std::string::npos);
    EXPECT_NE(log->find("\nPathWTDB       : /data/WTDB\n"), std::string::npos);
    EXPECT_NE(log->find("\nProject dir    : " + (dir / "project") + "\n"), std::string::npos);
  }
  EXPECT_NE(created.find("\nTime Start     : "), std::string::npos);
  // The creation log names the photo and the tile size, whereas the open log names the archive and
  // gives no tile size.
  EXPECT_NE(created.find("\nPhoto Archive  : " + photo + "\n\nMax tile size  : 800\n\n"),
            std::string::npos);
  EXPECT_NE(created.find("\nTime End       : "), std::string::npos);
  EXPECT_NE(opened.find("\nTime           : "), std::string::npos);
  EXPECT_NE(opened.find("\nPhoto Archive  : " + (dir / "photos/View1.mapa") + "\n\n"),
            std::string::npos);
  EXPECT_EQ(opened.find("Max tile size"), std::string::npos);
  EXPECT_NE(opened.find("Levels=2 ncol=4 nrow=2 nxc=1700 nyc=1250"), std::string::npos);
  EXPECT_NE(opened.find("\nqvma::LevelIndex\n"), std::string::npos);

  const Picture mosaic = Mosaic(control, dir / "photos/View1.mapa");
  // The comparison is exact, so the full-size tiles must hold the photo's pixels without loss and
  // without a gap or overlap at the seams.
  EXPECT_TRUE(mosaic.px == source.px);

  // The copy, read back by GDAL, is the photograph, and nothing else is left behind.
  ASSERT_TRUE(control.CopyArchiveToFile(dir / "photos/copy.tif"));
  const Picture copy = Read(dir / "photos/copy.tif");
  EXPECT_EQ(copy.w, 1700);
  EXPECT_TRUE(copy.px == source.px);
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir / "photos"))
    names.push_back(e.path().filename().string());
  // The directory iterator promises no order, so the names are sorted before the comparison. The
  // full listing would show a temporary or side file left by the build or the copy.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"View1.mapa", "View1.png", "copy.tif"}));

  // A band into a bitmap one pixel too narrow is refused.
  CDIBImage narrow;
  ASSERT_TRUE(narrow.CreateImage(24, 1699, 700));
  EXPECT_FALSE(control.CopyArchiveBand(narrow, 0));
  ASSERT_FALSE(boxes->Texts().empty());
  EXPECT_EQ(boxes->Texts().back(), "Error band copy destination has width less than photo.");

  // Opening again, the archive being newer than the photo, writes the open log only.
  fs::remove(dir / "project/Photomontage/Dump/PhotoCreateLog.txt");
  fs::remove(dir / "project/Photomontage/Dump/PhotoOpenLog.txt");
  ASSERT_TRUE(control.OpenPhoto(0, photo, 1));
  EXPECT_FALSE(fs::exists(dir / "project/Photomontage/Dump/PhotoCreateLog.txt"));
  EXPECT_TRUE(fs::exists(dir / "project/Photomontage/Dump/PhotoOpenLog.txt"));
  // Without tiles in use the photo is a plain bitmap again; a capital extension is no
  // archive name.
  ASSERT_TRUE(control.OpenPhoto(0, photo, 0));
  EXPECT_FALSE(control.IsArchiveOpen());
  EXPECT_EQ(control.GetWidth(), 1700);
}

std::vector<int32_t> ScipyRotate(const std::vector<int32_t>& codes, int w, int h, double angle,
                                 const std::string& folder) {
  {
    // The inner block closes the stream, so the data is on disk before the script reads it.
    std::ofstream out(folder + "/in.raw", std::ios::binary);
    out.write(reinterpret_cast<const char*>(codes.data()), std::streamsize(codes.size() * 4));
  }
  char args[512];
  // The last argument, -1, marks pixels whose source lies outside the picture. It cannot clash
  // with a code, since codes start at 0.
  std::snprintf(args, sizeof args, " rotate %s/in.raw %s/out.raw %d %d %.9f -1", folder.c_str(),
                folder.c_str(), w, h, angle);
  const std::string cmd = std::string("/usr/bin/python3 ") + QV_IMAGEREF_SCRIPT + std::string(args);
  EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
  const std::string out = ReadText(folder + "/out.raw");
  std::vector<int32_t> result(codes.size(), -1);
  // Output of the wrong size is ignored and the result stays at -1 throughout. The caller then
  // compares no pixel and fails on its minimum count.
  if (out.size() == result.size() * 4) std::memcpy(result.data(), out.data(), out.size());
  return result;
}

// The archive's members by name, as stored.
std::map<std::string, std::string> Members(const std::string& path) {
  std::map<std::string, std::string> m;
  smrt::ref_ptr<qvma::MapArchiveIO> io = new qvma::MapArchiveIO;
  // An archive that does not open gives an empty map, and two of those would compare equal, so the
  // caller first asserts that both archives were made.
  if (!io->OpenRead(path, "mapa")) return m;
  for (const auto& [name, entry] : io->GetNameMap()) io->ReadMemberBytes(name, m[name]);
  io->Close(true);
  return m;
}

TEST(PhotoArchive, RotatedArchiveFollowsScipyAndAllCoresEqualOne) {
  plat::ScopedScriptedMessages boxes;
  qvtest::TempDir dir;
  const int W = 1700, H = 1250;
  // Each pixel's colour is its own position.
  const Picture source = Make(W, H, 3, [](int x, int y, uint8_t* p) {
    // Adding 1 keeps 0, black, free for places outside the picture. The largest code, 1700 x 1250
    // = 2125000, fits in the three colour bytes. Pixel (5, 2) has code 3406, stored as 78, 13, 0.
    const int32_t code = y * 1700 + x + 1;
    p[0] = uint8_t(code & 255);
    p[1] = uint8_t((code >> 8) & 255);
    p[2] = uint8_t(code >> 16);
  });
  const std::string photo = Write(source, dir / "View1.png");
  qvph::PhotoControl control;
  ASSERT_TRUE(control.OpenArchive(photo)) << control.GetErrorText();

  for (double angle : {2.5, -4.0}) {
    SCOPED_TRACE(angle);
    // 0 uses all cores and 1 a single thread. The members must match byte for byte, so the result
    // may not depend on the order in which threads finish.
    control.m_threads = 0;
    ASSERT_TRUE(control.RotatePhotoArchive(angle, dir / "all.mapa"));
    control.m_threads = 1;
    ASSERT_TRUE(control.RotatePhotoArchive(angle, dir / "one.mapa"));
    EXPECT_TRUE(Members(dir / "all.mapa") == Members(dir / "one.mapa"));

    qvph::PhotoControl rotated;
    ASSERT_TRUE(rotated.OpenArchive(dir / "all.mapa"));
    const Picture mosaic = Mosaic(rotated, dir / "all.mapa");
    std::vector<int32_t> codes(size_t(W) * H);
    // These codes lack the added 1, as -1 stands for outside here; the comparison below takes the
    // 1 off the archive's code instead.
    for (size_t i = 0; i < codes.size(); ++i) codes[i] = int32_t(i);
    const std::vector<int32_t> scipy = ScipyRotate(codes, W, H, angle, dir.Path());
    size_t compared = 0, far = 0;
    for (int y = 0; y < H; ++y)
      for (int x = 0; x < W; ++x) {
        const uint8_t* p = mosaic.At(x, y);
        const int32_t ours = p[0] | (p[1] << 8) | (p[2] << 16);
        const int32_t ref = scipy[size_t(y) * W + x];
        // Either side may call the pixel outside. It counts as an error when the archive is black
        // while scipy's source lies more than one pixel in from the border.
        if (ours == 0 || ref < 0) {
          // Black only where scipy's source is outside or on the border.
          if (ours == 0 && ref >= 0) {
            const int rx = ref % W, ry = ref / W;
            if (rx > 1 && rx < W - 2 && ry > 1 && ry < H - 2) ++far;
          }
          continue;
        }
        const int ox = (ours - 1) % W, oy = (ours - 1) / W;
        // One pixel of difference each way allows for rounding when the nearest source pixel is
        // chosen. Blended colours would decode to unrelated positions, so this also shows that the
        // rotation copies pixels and does not interpolate.
        if (std::abs(ox - ref % W) > 1 || std::abs(oy - ref / W) > 1) ++far;
        ++compared;
      }
    EXPECT_EQ(far, 0u);
    // At least 80 percent of the 2125000 pixels must really have been compared, or a mostly black
    // result could pass.
    EXPECT_GT(compared, size_t(W) * H * 8 / 10);
    // Corners rotated in from outside are black.
    const uint8_t* corner = angle > 0 ? mosaic.At(W - 1, 0) : mosaic.At(0, H - 1);
    EXPECT_EQ(corner[0] | corner[1] | corner[2], 0);
  }

  // Too large an angle is refused with the largest allowed and leaves no file.
  EXPECT_NEAR(qvph::LargestTiledRotation(8000, 800), 5.7201, 1e-9);
  EXPECT_FALSE(control.RotatePhotoArchive(30, dir / "big.mapa"));
  EXPECT_FALSE(fs::exists(dir / "big.mapa"));
  ASSERT_FALSE(boxes->Texts().empty());
  EXPECT_EQ(boxes->Texts().back(),
            "The rotation angle of 30.00 is too big.\nThe largest allowed for this tiled image "
            "is 21.52.\n\nThe unrotated image will be displayed.");
}

TEST(PhotoArchive, RotationOpensTheRotatedArchiveAndRebuildsItAfterThePhotoIsTouched) {
  plat::ScopedScriptedMessages boxes;
  qvtest::TempDir dir;
  const Picture source = Make(900, 500, 3, [](int x, int y, uint8_t* p) {
    for (int b = 0; b < 3; ++b) p[b] = Pattern(b, x, y);
  });
  const std::string photo = Write(source, dir / "View1.png");
  // The name carries the angle in thousandths of a degree: -1.25 becomes -1250.
  const std::string rotated = dir / "View1_Rotated-1250.mapa";
  qvph::PhotoControl control;
  // An angle of 0.0005 degrees is too small to count as a rotation, so no rotated archive is made.
  ASSERT_TRUE(control.OpenPhoto(0.0005, photo, 1));
  EXPECT_FALSE(fs::exists(rotated));
  ASSERT_TRUE(control.OpenPhoto(-1.25, photo, 1));
  ASSERT_TRUE(fs::exists(rotated));
  // The control now works on the rotated file, and its remaining angle is 0 because the turn is
  // already in the pixels. Keeping the angle would apply it twice.
  EXPECT_EQ(control.m_photoFile, rotated);
  EXPECT_EQ(control.m_angle, 0);
  const auto built = fs::last_write_time(rotated);
  // Setting the times by hand puts the photo 20 seconds before the archive and later 20 seconds
  // after it. That needs no waiting and does not depend on how finely the file system keeps time.
  fs::last_write_time(photo, built - std::chrono::seconds(20));
  ASSERT_TRUE(control.OpenPhoto(-1.25, photo, 1));
  EXPECT_EQ(fs::last_write_time(rotated), built);
  fs::last_write_time(photo, built + std::chrono::seconds(20));
  ASSERT_TRUE(control.OpenPhoto(-1.25, photo, 1));
  EXPECT_NE(fs::last_write_time(rotated), built);
  EXPECT_EQ(control.m_photoFile, rotated);
  EXPECT_TRUE(boxes->Texts().empty());
}

TEST(PhotoArchive, EightAndThirtyTwoBitTilesRotateWithTheirColours) {
  plat::ScopedScriptedMessages boxes;
  qvtest::TempDir dir;
  struct Colour {
    uint8_t r, g, b;
  };
  // Mode 2 makes 8-bit tiles with a colour table and mode 4 makes 32-bit tiles.
  for (int32_t mode : {2, 4}) {
    for (const Colour& col : {Colour{255, 0, 0}, Colour{0, 255, 0}, Colour{0, 0, 255}}) {
      SCOPED_TRACE(std::to_string(mode) + ":" + std::to_string(col.r) + "," +
                   std::to_string(col.g));
      const int bands = mode == 4 ? 4 : 3;
      const Picture source = Make(900, 700, bands, [&](int, int, uint8_t* p) {
        p[0] = col.r;
        p[1] = col.g;
        p[2] = col.b;
        if (bands == 4) p[3] = 128;
      });
      const std::string photo = Write(source, dir / "p.png");
      // The passes share one file name, so the archive of the previous colour is removed before
      // the next is built.
      fs::remove(dir / "p.mapa");
      qvma::MapArchiveCreate creator;
      ASSERT_TRUE(creator.New(photo, mode, nullptr, {2, 3, 1})) << creator.GetErrorMessage();
      qvph::PhotoControl control;
      ASSERT_TRUE(control.OpenArchive(dir / "p.mapa"));
      ASSERT_TRUE(control.RotatePhotoArchive(3.0, dir / "r.mapa"));
      qvph::PhotoControl result;
      ASSERT_TRUE(result.OpenArchive(dir / "r.mapa"));
      auto firstTile = [&](const std::string& archive) {
        smrt::ref_ptr<qvma::MapArchiveIO> io = new qvma::MapArchiveIO;
        EXPECT_TRUE(io->OpenRead(archive, "mapa"));
        const auto e = io->GetNameMap().at("L01_X00_Y00.png");
        io->Close(true);
        // The name map gives a member's offset and length, and GDAL's /vsisubfile/ reads just that
        // part of the archive as a PNG, with no need to unpack it.
        return Read("/vsisubfile/" + std::to_string(e.first) + "_" + std::to_string(e.second) +
                    "," + archive);
      };
      const Picture tile = firstTile(dir / "r.mapa");
      // 8-bit tiles hold the source archive's own table colour of the picture's colour.
      const Picture before = firstTile(dir / "p.mapa");
      ASSERT_FALSE(before.px.empty());
      // Points into before, which must stay alive while the tile is compared. With 8-bit tiles the
      // table's colour may differ from the one painted, so the unrotated tile supplies the
      // expected value.
      const uint8_t* want = before.At(0, 0);
      if (mode == 4) {
        EXPECT_EQ(want[0], col.r);
        EXPECT_EQ(want[1], col.g);
        EXPECT_EQ(want[2], col.b);
      }
      ASSERT_EQ(tile.bands, mode == 4 ? 4 : 3);
      ASSERT_FALSE(tile.px.empty());
      // Inside the picture the colour, outside black; 32-bit tiles are opaque.
      for (const auto& [x, y, inside] : {std::tuple{10, 30, true}, std::tuple{400, 300, true},
                                         std::tuple{440, 2, false}}) {
        const uint8_t* p = tile.At(x, y);
        EXPECT_EQ(p[0], inside ? want[0] : 0) << x << "," << y;
        EXPECT_EQ(p[1], inside ? want[1] : 0);
        EXPECT_EQ(p[2], inside ? want[2] : 0);
        if (tile.bands == 4) {
          // The source had an alpha of 128, so the opaque value comes from the rotation, and the
          // black outside gets it too.
          EXPECT_EQ(p[3], 255);
        }
      }
    }
  }
}

TEST(PhotoArchive, FailuresKeepTheUnrotatedPhotoAndSayWhy) {
  plat::ScopedScriptedMessages boxes;
  qvtest::TempDir dir;
  qvph::PhotoControl control;
  // A photograph that is not there: the list's message, nothing open.
  EXPECT_FALSE(control.OpenPhoto(0, dir / "missing.jpg", 1));
  EXPECT_FALSE(control.IsArchiveOpen());
  // One message for each failure: the count goes from 1 here to 2 after the unreadable picture.
  ASSERT_EQ(boxes->Texts().size(), 1u);
  EXPECT_NE(boxes->Texts()[0].find(dir / "missing.jpg"), std::string::npos) << boxes->Texts()[0];
  // A picture GDAL cannot read: the builder's message, no archive left behind.
  const std::string junk = dir.Write("junk.png", "not a picture");
  EXPECT_FALSE(control.OpenPhoto(0, junk, 1));
  EXPECT_EQ(boxes->Texts().size(), 2u);
  EXPECT_FALSE(fs::exists(dir / "junk.mapa"));
  EXPECT_TRUE(qvtest::StagedBeside(dir / "junk.mapa").empty());

  // A rotation too large for the tiles: the unrotated archive stays open, the angle
  // still to apply is the one asked for, and no rotated archive is made.
  const Picture source = Make(900, 500, 3, [](int x, int y, uint8_t* p) {
    for (int b = 0; b < 3; ++b) p[b] = Pattern(b, x, y);
  });
  const std::string photo = Write(source, dir / "View2.png");
  // The opening succeeds although the rotation is refused. The caller can tell from m_angle, which
  // keeps 40 where a finished rotation would leave 0.
  ASSERT_TRUE(control.OpenPhoto(40, photo, 1));
  EXPECT_TRUE(control.IsArchiveOpen());
  EXPECT_EQ(control.m_photoFile, photo);
  EXPECT_EQ(control.m_angle, 40);
  EXPECT_FALSE(fs::exists(dir / "View2_Rotated40000.mapa"));
  EXPECT_EQ(boxes->Texts().back().rfind("The rotation angle of 40.00 is too big.", 0), 0u);
  EXPECT_EQ(control.GetWidth(), 900);

  // An archive whose information claims a picture two thousand million pixels wide is
  // neither rotated nor copied.
  const std::string damaged = dir / "View2.mapa";
  // Lets go of the archive before its bytes are changed on disk.
  control.Clear();
  {
    smrt::ref_ptr<qvma::MapArchiveIO> io = new qvma::MapArchiveIO;
    ASSERT_TRUE(io->OpenRead(damaged, "mapa"));
    // The member holds its length, then the record with the width at byte 68.
    const int64_t at = io->GetNameMap().at("ArchiveInfo.mapx").first + 4 + 68;
    io->Close(true);
    // Opening for both reading and writing keeps the existing contents; output alone would
    // truncate the file.
    std::fstream f(damaged, std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(at);
    // Still below the 32-bit signed limit of 2147483647, so the width reads back as a positive
    // number.
    const int32_t huge = 2000000000;
    f.write(reinterpret_cast<const char*>(&huge), 4);
  }
  // Opening accepts the damaged width as it stands. The check comes with rotating or copying,
  // which refuse before they leave an output file.
  ASSERT_TRUE(control.OpenArchive(damaged));
  EXPECT_EQ(control.GetWidth(), 2000000000);
  EXPECT_FALSE(control.RotatePhotoArchive(1.0, dir / "out.mapa"));
  EXPECT_EQ(boxes->Texts().back(), "Error archive information is invalid.");
  EXPECT_FALSE(fs::exists(dir / "out.mapa"));
  EXPECT_FALSE(control.CopyArchiveToFile(dir / "out.tif"));
  EXPECT_EQ(boxes->Texts().back(), "Error archive information is invalid.");
  EXPECT_FALSE(fs::exists(dir / "out.tif"));
}

TEST(PhotoArchive, BitmapOperationsNeedABitmapAndNoArchive) {
  plat::ScopedScriptedMessages boxes;
  qvtest::TempDir dir;
  qvph::PhotoControl control;
  CDIBImage other;
  ASSERT_TRUE(other.CreateImage(24, 30, 20));
  // Without a bitmap every operation does nothing.
  EXPECT_EQ(control.OpenDIB(dir / "x.bmp"), 0);
  EXPECT_EQ(control.CreateImage(24, 10, 10, 1, 0, 0, 0, false), 0);
  EXPECT_EQ(control.CreateFrom(other, 24), 0);
  EXPECT_EQ(control.CopyScaled(other, 15, 10, 24), 0);
  EXPECT_EQ(control.Close(), 0);
  EXPECT_EQ(control.SaveDIB(dir / "x.bmp"), 0);
  EXPECT_FALSE(fs::exists(dir / "x.bmp"));

  const Picture source = Make(900, 500, 3, [](int x, int y, uint8_t* p) {
    for (int b = 0; b < 3; ++b) p[b] = Pattern(b, x, y);
  });
  const std::string photo = Write(source, dir / "View3.png");
  ASSERT_TRUE(control.OpenPhoto(0, photo, 0));
  // Now that a plain photo is open, the same call works and the bitmap takes the new size, 15 by
  // 10 in place of 900 by 500.
  EXPECT_EQ(control.CopyScaled(other, 15, 10, 24), 1);
  EXPECT_EQ(control.GetWidth(), 15);
  EXPECT_EQ(control.CreateImage(24, 40, 30, 1, 0, 0, 0, false), 1);
  EXPECT_EQ(control.GetHeight(), 30);
  EXPECT_EQ(control.SaveDIB(dir / "x.bmp"), 1);
  EXPECT_TRUE(fs::exists(dir / "x.bmp"));
  // With an archive open there is no bitmap to make.
  ASSERT_TRUE(control.OpenPhoto(0, photo, 1));
  EXPECT_EQ(control.CreateImage(24, 10, 10, 1, 0, 0, 0, false), 0);
  // The refused call leaves the archive's own width in force.
  EXPECT_EQ(control.GetWidth(), 900);
}

}  // namespace photoarchive
