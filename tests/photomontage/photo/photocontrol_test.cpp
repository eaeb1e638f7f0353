/*
 * Checks how a plain photo is loaded and rotated, and how the archive of a rotated photo is named
 * and judged to be up to date. Tests that need files make them in a temporary folder of their own.
 * Loading comes before rotating, because the rotation works on the picture the control already
 * holds. Refusals are read back from the recorded message boxes.
 */
#include "photomontage/photo/photocontrol.h"

#include "foundation/images/dibimage.h"
#include "platform/messagebox.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <vector>

namespace {

TEST(PhotoControlTest, RotatedArchiveNames) {
  struct Case {
    const char* photo;
    double angle;
    const char* name;
  };
  // The angle enters the name in rounded thousandths: 0.0006 gives 0.6, which becomes 1 and not 0.
  // A dot in a folder name does not start an extension, so /p/a.b/View is kept whole.
  const Case cases[] = {{"D:\\P\\View1.jpg", -1.25, "D:\\P\\View1_Rotated-1250.mapa"},
                        {"/p/a.b/View", 2.5, "/p/a.b/View_Rotated2500.mapa"},
                        {"v.tif", 0.0006, "v_Rotated1.mapa"}};
  for (const Case& c : cases) EXPECT_EQ(qvph::MakeRotatedName(c.photo, c.angle), c.name);
}

TEST(PhotoControlTest, RotatedArchiveIsCurrentUntilThePhotoIsTouched) {
  namespace fs = std::filesystem;
  qvtest::TempDir dir;
  qvph::PhotoControl control;
  control.m_photoFile = dir.Write("View1.jpg", "photo");
  control.m_angle = -1.25;
  control.MakeRotatedName();
  EXPECT_EQ(control.m_rotatedName, dir / "View1_Rotated-1250.mapa");
  EXPECT_FALSE(control.IsRotatedArchiveCurrent());
  dir.Write("View1_Rotated-1250.mapa", "archive");
  const auto now = fs::file_time_type::clock::now();
  // The times are set by hand, because two files written in quick succession could carry the same
  // stamp.
  fs::last_write_time(control.m_photoFile, now - std::chrono::seconds(10));
  fs::last_write_time(control.m_rotatedName, now - std::chrono::seconds(5));
  EXPECT_TRUE(control.IsRotatedArchiveCurrent());
  fs::last_write_time(control.m_photoFile, now);
  EXPECT_FALSE(control.IsRotatedArchiveCurrent());
}

TEST(PhotoControlTest, PlainPhotoOpensRotatesAndRefusesOtherDepths) {
  plat::ScopedScriptedMessages boxes;
  qvtest::TempDir dir;
  CDIBImage picture;
  ASSERT_TRUE(picture.CreateImage(24, 64, 48, 2, 200, 100, 50));
  // The ramp makes row 20 change with x, so moved pixels show up in the bytes.
  for (int32_t x = 0; x < 64; ++x) picture.GetImageRow(20)[3 * x] = static_cast<uint8_t>(x);
  ASSERT_TRUE(picture.SaveDIB(dir / "photo.bmp"));

  qvph::PhotoControl control;
  EXPECT_TRUE(control.ReadPhotoFile(""));
  EXPECT_EQ(control.GetWidth(), 0);
  ASSERT_TRUE(control.ReadPhotoFile(dir / "photo.bmp"));
  EXPECT_EQ(control.GetWidth(), 64);
  EXPECT_EQ(control.GetHeight(), 48);
  // A row takes 64 * 3 = 192 bytes, a multiple of four, so the bitmap has no row padding and 192 *
  // 48 bytes cover it.
  const std::vector<uint8_t> before(control.GetPhoto()->GetBits(),
                                    control.GetPhoto()->GetBits() + 64 * 3 * 48);
  // So small an angle succeeds without rotating: the stored angle stays 0 and no byte changes.
  EXPECT_TRUE(control.ApplyRotation(0.0005f));
  EXPECT_EQ(control.m_angle, 0);
  EXPECT_EQ(std::vector<uint8_t>(control.GetPhoto()->GetBits(),
                                 control.GetPhoto()->GetBits() + 64 * 3 * 48),
            before);
  EXPECT_TRUE(control.ApplyRotation(3.0f));
  CDIBImage expected;
  ASSERT_TRUE(expected.OpenDIB(dir / "photo.bmp"));
  expected.RotateInto(expected, 3.0f);
  EXPECT_EQ(std::vector<uint8_t>(control.GetPhoto()->GetBits(),
                                 control.GetPhoto()->GetBits() + 64 * 3 * 48),
            std::vector<uint8_t>(expected.GetBits(), expected.GetBits() + 64 * 3 * 48));

  CDIBImage palette;
  ASSERT_TRUE(palette.CreateImage(8, 16, 16, 1));
  ASSERT_TRUE(palette.SaveDIB(dir / "palette.bmp"));
  EXPECT_FALSE(control.ReadPhotoFile(dir / "palette.bmp"));
  EXPECT_FALSE(control.ReadPhotoFile(dir / "missing.jpg"));
  // One message for each refusal; the empty name and both rotations added none.
  ASSERT_EQ(boxes->Texts().size(), 2u);
  EXPECT_EQ(boxes->Texts()[0], "Photo has to be 24-bit colour");
  EXPECT_EQ(boxes->Texts()[1].rfind("Unable to read Photo file.\n\n" + (dir / "missing.jpg"), 0), 0u);
}

}  // namespace
