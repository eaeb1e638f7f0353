#include "tests/documents/documentkinds.h"

#include "foundation/errors/errorlist.h"
#include "foundation/images/dibimage.h"
#include "foundation/images/geoimage.h"
#include "photomontage/render/jpegbandwriter.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "platform/ui/drawing/chartwidget.h"
#include "scene3d/data/qvreliefdata.h"
#include "scene3d/engine/animation/avifile.h"
#include "scene3d/engine/terrain/terrainarchivewriter.h"
#include "tests/support/samplecopy.h"
#include "tests/support/tempdir.h"
#include "tests/support/unprivileged.h"

#include <gtest/gtest.h>

#include <QImage>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <random>
#include <set>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <vector>

namespace {

// Every name in the folder, dot names too: no temporary file may stay behind.
std::set<std::string> Names(const std::string& folder) {
  std::set<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(folder))
    names.insert(e.path().filename().string());
  return names;
}

// Each kind's sample file saved again by an ordinary user where its folder takes no new
// files but the file may be written: the save is built in the temporary folder and copied
// over the file. Without a temporary folder, or over a file-size limit, the save fails with
// a message and the file keeps every byte; otherwise it is replaced and reads again.
TEST(FailedSave, AFolderRefusingNewFilesNeverLosesADocument) {
  qvtest::TempDir dir;
  qvtest::CopySamples(dir);
  const std::string sample = dir / "Sample";
  doctest::UseSampleFolder(sample);
  LoadErrorNumberFile();
  qvtest::HandOver(dir.Path());
  struct Case {
    const char* what;
    const char* tmpdir;  // TMPDIR for the save (null: left as it is)
    bool sizeLimit;      // a file-size limit of half the file
    bool saved;
  };
  const Case cases[] = {
      {"copied over", nullptr, false, true},
      {"no temporary folder", "/nonexistent/qv-tmp", false, false},
      {"file-size limit", nullptr, true, false},
  };
  for (const auto& kind : doctest::DocumentKinds()) {
    SCOPED_TRACE(kind.name);
    const std::string path = plat::JoinPath(sample, kind.file);
    const std::string folder = plat::FolderPart(path);
    const std::set<std::string> names = Names(folder);
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      const std::string before = qvtest::ReadAll(path);
      ASSERT_FALSE(before.empty());
      ::chmod(folder.c_str(), 0555);
      const bool asExpected = qvtest::AsOrdinaryUser(dir.Path(), [&] {
        if (c.tmpdir) setenv("TMPDIR", c.tmpdir, 1);
        if (c.sizeLimit) {
          std::signal(SIGXFSZ, SIG_IGN);
          const rlim_t half = before.size() / 2;
          const rlimit r{half, half};
          if (setrlimit(RLIMIT_FSIZE, &r) != 0) return false;
        }
        const doctest::Outcome out = kind.openAndSave(path);
        // A refused save says why; one that went through says nothing.
        return out.ok == c.saved && out.messages.empty() == c.saved;
      });
      ::chmod(folder.c_str(), 0755);
      EXPECT_TRUE(asExpected);
      const std::string after = qvtest::ReadAll(path);
      if (c.saved) {
        EXPECT_FALSE(after.empty());
        EXPECT_TRUE(kind.open(path).ok);
      } else {
        EXPECT_EQ(after, before);
      }
      EXPECT_EQ(Names(folder), names);
    }
  }
}

// Noise, so that no format squeezes an export below the size limit of the cases.
std::vector<uint8_t> Noise(size_t bytes) {
  std::mt19937 random(7);
  std::vector<uint8_t> v(bytes);
  for (auto& b : v) b = static_cast<uint8_t>(random());
  return v;
}

constexpr int kSide = 96;

bool NoisyDib(CDIBImage& image) {
  if (!image.CreateImage(24, kSide, kSide)) return false;
  const std::vector<uint8_t> noise = Noise(size_t(image.GetRowLength()) * kSide);
  for (int y = 0; y < kSide; ++y)
    std::copy_n(noise.begin() + size_t(y) * image.GetRowLength(), image.GetRowLength(), image.GetRow(y));
  return true;
}

// Exports that a library writes by name, each over an old file where the folder takes no
// new files: copied over it through the temporary folder; without a temporary folder, or
// over a file-size limit, refused with the old file byte for byte as it was and nothing
// left behind, in the folder or in the temporary folder.
TEST(FailedExport, AFolderRefusingNewFilesNeverLosesAnExport) {
  qvtest::TempDir dir;
  qvtest::CopySamples(dir);
  const std::string out = dir / "Exports";
  const std::string tmp = dir / "tmp";
  std::filesystem::create_directories(out);
  std::filesystem::create_directories(tmp);
  // The source picture of the image copies, made beforehand where files may be made.
  const std::string source = dir / "source.bmp";
  {
    CDIBImage picture;
    ASSERT_TRUE(NoisyDib(picture));
    ASSERT_TRUE(picture.SaveDIB(source));
  }
  struct Export {
    const char* what;
    const char* file;
    std::function<bool(const std::string& path)> write;
  };
  const Export exports[] = {
      {"GDAL copy (map and photograph exports)", "Map.png",
       [&](const std::string& path) {
         qvma::GeoImage copier;
         return copier.CreateCopy(source, path);
       }},
      {"GDAL image save", "Picture.tif",
       [](const std::string& path) {
         CDIBImage picture;
         return NoisyDib(picture) && picture.SaveDIB(path);
       }},
      {"chart bitmap", "Chart.bmp",
       [](const std::string& path) {
         QImage image(kSide, kSide, QImage::Format_RGB32);
         const std::vector<uint8_t> noise = Noise(size_t(image.sizeInBytes()));
         std::copy(noise.begin(), noise.end(), image.bits());
         return plat::SaveChartBitmap(image, path);
       }},
      {"photomontage rendering", "Render.jpg",
       [](const std::string& path) {
         CJpegBandWriter writer;
         std::string error;
         if (!writer.Begin(kSide, kSide, error)) return false;
         const std::vector<uint8_t> noise = Noise(size_t(kSide) * kSide * 3);
         for (int32_t c = 0; c < writer.GetChunkCount(); ++c)
           writer.CodeChunk(c, [&](int32_t y) { return noise.data() + size_t(y) * kSide * 3; });
         return writer.Write(path, error);
       }},
      {"3D animation video", "Flight.avi",
       [](const std::string& path) {
         const std::vector<uint8_t> noise = Noise(size_t(kSide) * kSide * 3);
         CAviFile avi(path, FourCCFromText("MJPG"), 25);
         for (int i = 0; i < 3; ++i)
           if (avi.AddFrame(kSide, kSide, noise.data(), 24) != 0) return false;
         avi.Close();
         return avi.GetStatusText() == "Method Succeeded";
       }},
      {"3D terrain archive", "Terrain.tdba",
       [&](const std::string& path) {
         CQvReliefData run;
         if (!run.OnOpenDocument(dir / "Sample/Terrain/TSMP001.tdb")) return false;
         run.CellSize = 3000;
         run.TerrainSize = 5;
         return TerrainArchiveWriter(TerrainArchiveWriter::kSampleKeyWord, 1).Write(run, dir.Path(), path);
       }},
  };
  struct Case {
    const char* what;
    const char* tmpdir;  // TMPDIR for the export
    bool sizeLimit;      // a file-size limit below any export's size
    bool written;
  };
  const std::string none = "/nonexistent/qv-tmp";
  const Case cases[] = {
      {"copied over", tmp.c_str(), false, true},
      {"no temporary folder", none.c_str(), false, false},
      {"file-size limit", tmp.c_str(), true, false},
  };
  const std::string old = "old bytes that no export writes\r\n";
  qvtest::HandOver(dir.Path());
  for (const Export& e : exports) {
    SCOPED_TRACE(e.what);
    const std::string path = plat::JoinPath(out, e.file);
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      dir.Write(std::string("Exports/") + e.file, old);
      qvtest::HandOver(dir.Path());
      const std::set<std::string> names = Names(out);
      ::chmod(out.c_str(), 0555);
      const bool asExpected = qvtest::AsOrdinaryUser(dir.Path(), [&] {
        plat::ScopedScriptedMessages messages;
        setenv("TMPDIR", c.tmpdir, 1);
        if (c.sizeLimit) {
          std::signal(SIGXFSZ, SIG_IGN);
          const rlimit r{4096, 4096};
          if (setrlimit(RLIMIT_FSIZE, &r) != 0) return false;
        }
        return e.write(path) == c.written;
      });
      ::chmod(out.c_str(), 0755);
      EXPECT_TRUE(asExpected);
      const std::string after = qvtest::ReadAll(path);
      if (c.written) {
        EXPECT_GT(after.size(), 4096u);
      } else {
        EXPECT_EQ(after, old);
      }
      EXPECT_EQ(Names(out), names);
      EXPECT_TRUE(Names(tmp).empty()) << *Names(tmp).begin();
    }
  }
}

}  // namespace
