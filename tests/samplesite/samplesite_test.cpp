// The bundled sample site against what its generator writes: the suite's own files byte for
// byte but for their time stamps, GDAL's by what they hold (pixels, shapes, records).
#include "samplesite/samplesite.h"

#include "datadocs/project/qvproject.h"
#include "mapdata/archive/maparchivecreate.h"
#include "mapdata/formats/arcattributechoice.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "terrain/contours/mapcondata.h"
#include "tests/datadocs/streamio.h"
#include "tests/support/tempdir.h"

#include <gdal.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::string Bundled(const std::string& file) { return plat::JoinPath(QV_SAMPLES_DIR, file); }

std::string Extension(const std::string& file) {
  const size_t dot = file.rfind('.');
  std::string e = dot == std::string::npos ? std::string() : file.substr(dot + 1);
  for (char& c : e) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return e;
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
      // GDAL's JPEG: the same pixels, but for a few that its steps round the other way on
      // another processor (200 of 7.7 million samples, each by one, seen on one machine).
      int w = 0, h = 0, kw = 0, kh = 0;
      const std::vector<uint8_t> a = Pixels(dir / f, w, h), b = Pixels(Bundled(f), kw, kh);
      ASSERT_FALSE(a.empty());
      EXPECT_EQ(w, kw);
      EXPECT_EQ(h, kh);
      ASSERT_EQ(a.size(), b.size());
      size_t off = 0;
      int worst = 0;
      for (size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i]) {
          ++off;
          worst = std::max(worst, std::abs(int(a[i]) - int(b[i])));
        }
      EXPECT_LE(worst, 1);
      EXPECT_LE(off, a.size() / 1000);
      continue;
    }
    if (ext == "MAPA") {
      // The archive is ours, made from GDAL's map: made again from the bundled map, it is
      // the bundled archive byte for byte.
      qvtest::TempDir again;
      const std::string map = again / "SampleMap.jpg";
      fs::copy_file(Bundled("Sample/Maps/SampleMap.jpg"), map);
      fs::copy_file(Bundled("Sample/Maps/SampleMap.jgw"), again / "SampleMap.jgw");
      qvma::MapArchiveCreate archive;
      ASSERT_TRUE(archive.New(map, 2, nullptr)) << archive.GetErrorMessage();
      made = qvtest::ReadAll(again / "SampleMap.mapa");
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
      made = ddtest::WithoutTimeLines(made);
      kept = ddtest::WithoutTimeLines(kept);
    }
    EXPECT_EQ(made.size(), kept.size());
    EXPECT_TRUE(made == kept);
  }
}

// The site is one place on Earth: the project's latitude, longitude, grid-to-true-north
// angle and time zone are those of its reference point in WGS 84 / UTM zone 30N
// (EPSG:32630), as PROJ (pyproj) computes them: within 0.001 second of arc (3 cm), the
// angle within 0.0001 degree (the file keeps four places), the zone that of the longitude.
TEST(SampleSite, TheProjectsPlaceIsItsReferencePointInUtmZone30North) {
  plat::ScopedScriptedMessages msgs;
  CQVProject project;
  ASSERT_TRUE(project.OnOpenDocument(Bundled("Sample/Sample.QVP")));
  char command[512];
  std::snprintf(command, sizeof command,
                "/usr/bin/python3 -c \"from pyproj import Proj, Transformer; "
                "lon, lat = Transformer.from_crs(32630, 4326, always_xy=True).transform(%d, %d); "
                "print('%%.10f %%.10f %%.8f' %% (lat, lon, "
                "Proj('EPSG:32630').get_factors(lon, lat).meridian_convergence))\"",
                project.m_nReferenceEast, project.m_nReferenceNorth);
  FILE* p = popen(command, "r");
  ASSERT_NE(p, nullptr);
  double lat = 0, lon = 0, convergence = 0;
  const int read = std::fscanf(p, "%lf %lf %lf", &lat, &lon, &convergence);
  ASSERT_EQ(pclose(p), 0) << "pyproj comes with scripts/install-deps.sh";
  ASSERT_EQ(read, 3);
  EXPECT_NEAR(project.m_dLatitude, lat, 0.001 / 3600);
  EXPECT_NEAR(project.m_dLongitude, lon, 0.001 / 3600);
  // PROJ gives the angle from true north to grid north; the project keeps the reverse.
  EXPECT_NEAR(project.m_dTrueDirection, -convergence, 0.0001);
  EXPECT_EQ(project.m_dTimeZone, std::round(lon / 15));
  EXPECT_TRUE(msgs->Texts().empty());
}

// The contour files of the site read back in every format with the terrain's levels: the
// suite's own file, the DXF and the WAsP map hold the same traced lines, GDAL's shapefile
// (its own tracing, heights in the HEIGHT attribute) the same levels.
TEST(SampleSite, EveryContourFileReadsWithTheTerrainsLevels) {
  plat::ScopedScriptedMessages msgs;
  ScopedScriptedAttributeChoice attributes;
  attributes.QueueAnswer(2);  // ID, HEIGHT
  struct Read {
    const char* extension;
    int32_t format;
    int32_t contours = 0;
    size_t points = 0;
    std::set<int32_t> levels;
  } reads[] = {{"CTH", CMapConList::fmtOwn, 0, 0, {}},
               {"DXF", CMapConList::fmtDxf, 0, 0, {}},
               {"MAP", CMapConList::fmtWaspMap, 0, 0, {}},
               {"shp", CMapConList::fmtShapefile, 0, 0, {}}};
  for (Read& r : reads) {
    SCOPED_TRACE(r.extension);
    msgs->Clear();
    CMapConData set;
    set.m_nDataType = CMapConList::dtHeight;
    set.m_nContourType = CMapConList::ctNormal;
    r.contours =
        set.ReadFile(Bundled("Sample/Contours/SampleHill.") + r.extension, r.format, false, 0, 0);
    ASSERT_GT(r.contours, 100) << set.GetErrorText();
    for (int32_t i = 0; i < set.GetCount(); ++i) {
      const CMapContour* c = set.GetContour(size_t(i));
      r.points += c->m_Eastings.size();
      const int32_t level = int32_t(std::lround(c->m_dValue));
      EXPECT_NEAR(c->m_dValue, level, 1e-6);
      EXPECT_EQ(level % 10, 0);
      r.levels.insert(level);
    }
    // Only the DXF import's own questions, answered by their defaults.
    const size_t questions = r.format == CMapConList::fmtDxf ? 4 : 0;
    EXPECT_EQ(msgs->Texts().size(), questions) << ::testing::PrintToString(msgs->Texts());
  }
  EXPECT_EQ(reads[0].levels.size(), 30u);  // 10 to 300 m
  for (const Read& r : reads) EXPECT_EQ(r.levels, reads[0].levels) << r.extension;
  for (int k = 1; k < 3; ++k) {
    EXPECT_EQ(reads[k].contours, reads[0].contours) << reads[k].extension;
    EXPECT_EQ(reads[k].points, reads[0].points) << reads[k].extension;
  }
}

}  // namespace
