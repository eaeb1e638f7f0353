// The bundled sample site against what its generator writes: the suite's own files byte for
// byte but for their time stamps, GDAL's by what they hold (pixels, shapes, records).
#include "samplesite/samplesite.h"

#include "platform/messagebox.h"
#include "tests/support/tempdir.h"

#include <gdal.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::string Bundled(const std::string& file) { return std::string(QV_SAMPLES_DIR) + "/" + file; }

std::string Extension(const std::string& file) {
  const size_t dot = file.rfind('.');
  std::string e = dot == std::string::npos ? std::string() : file.substr(dot + 1);
  for (char& c : e) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return e;
}

// Keyed text without the lines of its header block that carry the date and time.
std::string WithoutTimes(const std::string& bytes) {
  std::string out;
  size_t at = 0;
  while (at < bytes.size()) {
    size_t end = bytes.find('\n', at);
    end = end == std::string::npos ? bytes.size() : end + 1;
    const std::string line = bytes.substr(at, end - at);
    if (line.rfind("Date", 0) != 0 && line.rfind("Time", 0) != 0) out += line;
    at = end;
  }
  return out;
}

// The pixels of every band of an image as GDAL reads them; empty when it cannot be read.
std::vector<uint8_t> Pixels(const std::string& path, int& width, int& height) {
  GDALAllRegister();
  std::vector<uint8_t> out;
  GDALDatasetH ds = GDALOpen(path.c_str(), GA_ReadOnly);
  if (!ds) return out;
  width = GDALGetRasterXSize(ds), height = GDALGetRasterYSize(ds);
  const int bands = GDALGetRasterCount(ds);
  out.resize(size_t(width) * height * bands);
  if (GDALDatasetRasterIO(ds, GF_Read, 0, 0, width, height, out.data(), width, height, GDT_Byte,
                          bands, nullptr, 0, 0, 0) != CE_None)
    out.clear();
  GDALClose(ds);
  return out;
}

TEST(SampleSite, TheBundledSiteIsWhatTheGeneratorWrites) {
  qvtest::TempDir dir;
  plat::ScopedScriptedMessages msgs;
  std::string error;
  ASSERT_TRUE(WriteSampleSite(dir.Path(), error)) << error;
  EXPECT_TRUE(msgs->Texts().empty()) << ::testing::PrintToString(msgs->Texts());

  // The bundle holds the generator's files and nothing else.
  std::vector<std::string> bundled;
  for (const auto& e : fs::recursive_directory_iterator(Bundled("Sample")))
    if (e.is_regular_file())
      bundled.push_back(fs::relative(e.path(), QV_SAMPLES_DIR).generic_string());
  std::sort(bundled.begin(), bundled.end());
  EXPECT_EQ(bundled, SampleSiteFiles());

  for (const std::string& f : SampleSiteFiles()) {
    SCOPED_TRACE(f);
    std::string made = qvtest::ReadAll(dir / f), kept = qvtest::ReadAll(Bundled(f));
    ASSERT_FALSE(made.empty());
    const std::string ext = Extension(f);
    if (ext == "JPG") {
      // GDAL's JPEG: the same pixels.
      int w = 0, h = 0, kw = 0, kh = 0;
      const std::vector<uint8_t> a = Pixels(dir / f, w, h), b = Pixels(Bundled(f), kw, kh);
      ASSERT_FALSE(a.empty());
      EXPECT_EQ(w, kw);
      EXPECT_EQ(h, kh);
      EXPECT_TRUE(a == b);
      continue;
    }
    if (ext == "GTH" && made.size() >= 116 && kept.size() >= 116) {
      // The grid header's date and time.
      made.replace(96, 20, 20, ' ');
      kept.replace(96, 20, 20, ' ');
    } else if (ext == "DBF" && made.size() > 4 && kept.size() > 4) {
      // The attribute table's date of last update.
      made.replace(1, 3, 3, '\0');
      kept.replace(1, 3, 3, '\0');
    } else if (made.rfind("[", 0) == 0) {
      made = WithoutTimes(made);
      kept = WithoutTimes(kept);
    }
    EXPECT_EQ(made.size(), kept.size());
    EXPECT_TRUE(made == kept);
  }
}

}  // namespace
