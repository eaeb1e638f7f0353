/*
 * Runs the sample photograph writer on a temporary copy of the samples and checks its picture
 * against the one in the samples directory. Both files are decoded to three bytes a pixel and
 * compared byte by byte, so JPEG rounding may differ slightly. The disabled test writes into the
 * samples directory itself, so it has to be asked for explicitly.
 */
#include "photomontage/horizon/samplephotograph.h"

#include "foundation/images/geoimage.h"
#include "platform/messagebox.h"
#include "tests/support/samplecopy.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace {

const char* const kPhoto = "Sample/Photomontage/Photos/SMP01.jpg";

// An image that does not open gives an empty vector and leaves w and h untouched, so the size
// checks below catch it.
std::vector<uint8_t> Pixels(const std::string& path, int32_t& w, int32_t& h) {
  qvma::GeoImage img;
  if (!img.OpenImage(path)) return {};
  w = img.m_width;
  h = img.m_height;
  std::vector<uint8_t> px(static_cast<size_t>(w) * h * 3);
  for (int32_t r = 0; r < h; ++r)
    if (!img.ReadScanLine123(r, &px[static_cast<size_t>(r) * w * 3])) return {};
  return px;
}

TEST(SamplePhotograph, TheBundledPictureIsWhatTheWriterMakes) {
  qvtest::TempDir dir;
  plat::ScopedScriptedMessages messages;
  qvtest::CopySamples(dir);
  ASSERT_TRUE(WriteSamplePhotograph(dir.Path()));
  int32_t w = 0, h = 0, bw = 0, bh = 0;
  const std::vector<uint8_t> fresh = Pixels(dir / kPhoto, w, h);
  const std::vector<uint8_t> kept = Pixels(std::string(QV_SAMPLES_DIR) + "/" + kPhoto, bw, bh);
  ASSERT_EQ(w, 1200);
  ASSERT_EQ(h, 800);
  ASSERT_EQ(bw, w);
  ASSERT_EQ(bh, h);
  int worst = 0;
  for (size_t i = 0; i < fresh.size(); ++i) worst = std::max(worst, std::abs(fresh[i] - kept[i]));
  EXPECT_LE(worst, 2);
  // Sky over ground: the top row blue, the bottom row green.
  EXPECT_GT(fresh[2], fresh[0]);
  // Offset of the last row's first byte: 799 * 1200 * 3.
  const size_t bottom = static_cast<size_t>(h - 1) * w * 3;
  EXPECT_GT(fresh[bottom + 1], fresh[bottom + 2]);
  EXPECT_TRUE(messages->Texts().empty());
}

// Writes the bundled picture after a deliberate change of its writer.
TEST(SamplePhotograph, DISABLED_RewriteTheBundledPicture) {
  ASSERT_TRUE(WriteSamplePhotograph(QV_SAMPLES_DIR));
}

}  // namespace
