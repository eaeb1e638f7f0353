// Every writer of the suite that stages a temporary, killed for real part way through its
// write (by the file-size limit's own signal), leaves only hidden files beside the target
// and the old file whole; its next save removes them and keeps those of a writer still
// running.
#include "datadocs/project/qvproject.h"
#include "designer/projectupgrade.h"
#include "designer/sitemap.h"
#include "flicker/calc/shadowmapcalc.h"
#include "flicker/shademapgrids.h"
#include "foundation/images/dibimage.h"
#include "foundation/images/geoimage.h"
#include "mapdata/archive/maparchivecreate.h"
#include "mapview/exporttempfiles.h"
#include "photomontage/photo/photooutput.h"
#include "photomontage/render/montagebandexport.h"
#include "platform/files.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "platform/registry.h"
#include "terrain/grids/griddata.h"
#include "terrain/grids/gridlevelsave.h"
#include "terrain/grids/stagedgrid.h"
#include "tests/support/scopedenv.h"
#include "tests/support/tempdir.h"

#include <gdal.h>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <random>
#include <set>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr int32_t kColumns = 120, kRows = 100;  // a grid of 24 KB

// Every name in the folders, dot names too.
std::set<std::string> Names(const std::vector<std::string>& folders) {
  std::set<std::string> names;
  for (const std::string& f : folders)
    for (const auto& e : std::filesystem::directory_iterator(f))
      names.insert(f + "/" + e.path().filename().string());
  return names;
}

bool WriteGrid(const std::string& path, const std::string& title = {}) {
  CGridData g;
  if (!g.CreateGrid(path, "GTH1", 2, kColumns, kRows, 1)) return false;
  if (!title.empty()) g.SetTitle(title);
  bool ok = g.SetXYZGrid(0, 0, 1, (kColumns - 1) * 10, (kRows - 1) * 10, 1, 10, 10, 1, kColumns, kRows, 1, 1);
  std::vector<int16_t> row(kColumns);
  for (int32_t r = 1; ok && r <= kRows; ++r) {
    for (int32_t c = 0; c < kColumns; ++c) row[size_t(c)] = static_cast<int16_t>(r + c);
    ok = g.WriteRow(r, row.data());
  }
  return g.CloseGrid(ok) && ok;
}

// Pixels no coder packs much smaller: every export below runs past the size limit.
void Noise(uint8_t* bytes, size_t n, int32_t seed) {
  std::minstd_rand random(static_cast<unsigned>(seed) + 1);
  for (size_t i = 0; i < n; ++i) bytes[i] = static_cast<uint8_t>(random() >> 7);
}

bool FillPicture(qvma::GeoImage& image, int32_t width, int32_t height) {
  std::vector<uint8_t> row(size_t(width) * 3);
  for (int32_t r = 0; r < height; ++r) {
    Noise(row.data(), row.size(), r);
    if (!image.WriteScanLine123(r, row.data())) return false;
  }
  return true;
}

// The write end of the pipe a held writer tells it is held on.
int g_held = -1;
void HoldWriter(int) {
  [[maybe_unused]] ssize_t n = write(g_held, "h", 1);
  for (;;) pause();
}

// A save run in a child process whose file-size limit stops it part way through the write:
// killed there by the signal's own action, or held there, still running, until ended.
struct StoppedSave {
  pid_t pid = -1;
  bool stopped = false;  // killed by the limit, or held by it
  StoppedSave(const std::function<bool()>& save, rlim_t limit, bool hold) {
    int fds[2];
    if (pipe(fds) != 0) return;
    pid = fork();
    if (pid == 0) {
      close(fds[0]);
      const rlimit none{0, 0}, size{limit, limit};
      setrlimit(RLIMIT_CORE, &none);
      g_held = fds[1];
      std::signal(SIGXFSZ, hold ? HoldWriter : SIG_DFL);
      setrlimit(RLIMIT_FSIZE, &size);
      save();
      _exit(0);  // the save was done before the limit came
    }
    close(fds[1]);
    if (hold) {
      char c;
      stopped = read(fds[0], &c, 1) == 1;
    } else {
      int status = 0;
      waitpid(pid, &status, 0);
      stopped = WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ;
      pid = -1;
    }
    close(fds[0]);
  }
  void End() {
    if (pid > 0) {
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
    }
    pid = -1;
  }
  ~StoppedSave() { End(); }
};

}  // namespace

// Each writer's save is killed part way (once), then held part way by a second process;
// the next save removes what the killed one left, every file hidden beside the target (or
// in the temporary folder), and keeps the running one's until that process has ended.
TEST(SaveTemporaries, EveryWriterRemovesWhatItsKilledSavesLeftAndOnlyThat) {
  qvtest::TempDir dir;
  const std::string tmp = dir / "tmp", site = dir / "Site";
  std::filesystem::create_directories(tmp);
  std::filesystem::create_directories(site);
  qvtest::ScopedEnv tmpdir("TMPDIR", tmp);
  plat::ScopedScriptedMessages messages;
  GDALAllRegister();

  CQVProject project;
  project.SetPathName(site + "/NH.QVP");
  project.m_strAbbreviation = "NH";
  const std::string region = site + "/NH002.GTH";
  const std::string map = site + "/area.tif";
  const std::string store = plat::JoinPath(plat::RegStoreFolder(plat::RegRoot::CurrentUser), "registry.txt");
  std::string rel4 = "[PROJECT]                Release=4.0 Format=4.0\r\n";
  for (int i = 0; i < 400; ++i) rel4 += "MapPath=                 c:\\QuorvaneR4\\Data\\Maps\r\n";

  struct Writer {
    const char* what;
    std::string target;
    std::function<bool()> prepare;  // the old file, and what the save needs
    std::function<bool()> save;
    rlim_t limit = 4096;
    bool locked = false;  // saves hold a lock throughout: none meets a running one's files
    bool replaces = true;  // over the old file; else a new file, the old one removed first
  };
  const Writer writers[] = {
      {"a keyed document (AtomicWriter)", site + "/Layout1.QVL", {},
       [&] {
         plat::AtomicWriter w;
         if (!w.Begin(site + "/Layout1.QVL")) return false;
         const std::string line = "Easting=                  413000\r\n";
         for (int i = 0; i < 1000; ++i) std::fputs(line.c_str(), w.Stream());
         return w.Commit();
       }},
      {"an image a library writes (StagedFile)", site + "/Map.png",
       [&] {
         qvma::GeoImage picture;
         return picture.Create(dir / "source.bmp", 300, 200, 24, false) && FillPicture(picture, 300, 200);
       },
       [&] {
         qvma::GeoImage copier;
         return copier.CreateCopy(dir / "source.bmp", site + "/Map.png");
       }},
      {"a grid", site + "/SMP001.GTH", {}, [&] { return WriteGrid(site + "/SMP001.GTH"); }},
      {"a grid's level rewritten (grid viewer save)", site + "/Hill.GTH",
       [&] { return WriteGrid(site + "/Hill.GTH"); },
       [&] {
         std::vector<std::vector<int16_t>> rows(kRows, std::vector<int16_t>(kColumns, 7));
         std::vector<const void*> table;
         for (const auto& r : rows) table.push_back(r.data());
         return SaveGridLevel(site + "/Hill.GTH", 1, kRows, table.data());
       }},
      {"a run's result grid, staged until the run commits (ZVI, radar)", site + "/ZSMP001.Z01", {},
       [&] {
         const StagedGridName name = StagedGridName::Beside(site + "/ZSMP001.Z01");
         return WriteGrid(name.temporary, name.path) && plat::RenameReplace(name.temporary, name.path);
       }},
      {"the site map copied from a region", site + "/NHSIT.GTH", [&] { return WriteGrid(region); },
       [&] { return CQVSiteMap(project).UseSiteMapRegion(region); }},
      {"shadow flicker map grids", site + "/Results/KSMP001.KGM", {},
       [&] {
         CQVShadowMapCalc calc;
         CShadowTerrain& t = calc.m_Terrain;
         t.m_nGridCols = kColumns, t.m_nGridRows = kRows;
         t.m_dGridWest = 413000, t.m_dGridSouth = 5610000, t.m_dGridDx = t.m_dGridDy = 50;
         t.m_dGridEast = t.m_dGridWest + (kColumns - 1) * 50.0;
         t.m_dGridNorth = t.m_dGridSouth + (kRows - 1) * 50.0;
         calc.m_nTurbines = 2;
         calc.m_pTotalHours.assign(size_t(kColumns) * kRows, 3.5f);
         calc.m_ppTurbineHours.assign(size_t(kColumns) * kRows * 2, 1.5f);
         std::string message;
         return WriteShadeMapGrids(calc, site + "/KSMP001.QVK", message);
       }},
      {"a map archive", site + "/area.mapa",
       [&] {
         GDALDatasetH ds = GDALCreate(GDALGetDriverByName("GTiff"), map.c_str(), 600, 400, 3, GDT_Byte, nullptr);
         double gt[6] = {1000, 0.5, 0, 5000, 0, -0.5};
         GDALSetGeoTransform(ds, gt);
         std::vector<uint8_t> row(600);
         for (int b = 1; b <= 3; ++b)
           for (int y = 0; y < 400; ++y) {
             Noise(row.data(), row.size(), b * 1000 + y);
             if (GDALRasterIO(GDALGetRasterBand(ds, b), GF_Write, 0, y, 600, 1, row.data(), 600, 1, GDT_Byte, 0, 0) != CE_None)
               return false;
           }
         GDALClose(ds);
         return true;
       },
       [&] { return qvma::MapArchiveCreate().New(map, 5, nullptr); }},
      {"a map export's band pictures", site + "/Export.png", {},
       [&] {
         CExportTempFiles temp;
         if (!temp.Reserve(site + "/Export.png")) return false;
         qvma::GeoImage image, copier;
         const bool filled = image.Create(temp.Path24(), 300, 200, 24, true) && FillPicture(image, 300, 200);
         image.Close();
         return filled && copier.CreateCopy(temp.Path24(), site + "/Export.png");
       }},
      {"a photograph's export", site + "/Photo.jpg", {},
       [&] {
         std::string error;
         return qvph::WritePhotoFile(site + "/Photo.jpg", 300, 200,
                                     [](qvma::GeoImage& image, std::string&) { return FillPicture(image, 300, 200); },
                                     error);
       }},
      {"a photomontage's export in bands", site + "/Montage.jpg", {},
       [&] {
         CMontageBandExport e;
         e.m_nWidth = 300, e.m_nHeight = 200, e.m_nThreads = 1;
         e.m_Bands = EvenExportBands(200, 50);
         e.m_Prepare = [&e](size_t k, CDIBImage& p, std::string&) {
           if (!p.CreateImage(24, 300, e.m_Bands[k].height, 1)) return false;
           for (int32_t y = 0; y < e.m_Bands[k].height; ++y) Noise(p.GetImageRow(y), 900, int32_t(k) * 1000 + y);
           return true;
         };
         std::string error;
         return e.Write(site + "/Montage.jpg", error);
       }},
      {"a file copied to a new name (a project's yield defaults)", site + "/Copy.GTH",
       [&] { return WriteGrid(dir / "source.GTH"); },
       [&] { return plat::RemoveFile(site + "/Copy.GTH"), plat::CopyFile(dir / "source.GTH", site + "/Copy.GTH", true); },
       4096, false, false},
      {"the settings", store,
       [] { return plat::RegCreateKey(plat::RegRoot::CurrentUser, "Software\\Kelmor\\Test"); },
       [&] {
         // A value of its own each time: an unchanged store is not written.
         static int count = 0;
         return plat::RegWriteString(plat::RegRoot::CurrentUser, "Software\\Kelmor\\Test", "Long",
                                     std::to_string(++count) + std::string(8000, 'x'));
       },
       4096, true},
      {"a release 4 project converted", site + "/Old.QVP",
       [&] { return dir.Write("Site/Old.QVP", rel4), true; },
       [&] {
         messages->QueueAnswer(plat::IdYes);
         const bool ok = CheckProjectRelease(site + "/Old.QVP");
         // The next conversion starts from the release 4 file again.
         plat::RemoveFile(site + "/Old.QVPRel4");
         dir.Write("Site/Old.QVP", rel4);
         return ok;
       },
       8192},
  };
  for (const Writer& w : writers) {
    SCOPED_TRACE(w.what);
    const std::vector<std::string> folders = {plat::FolderPart(w.target), tmp};
    if (w.prepare) {
      ASSERT_TRUE(w.prepare());
    }
    ASSERT_TRUE(w.save());
    const std::string old = qvtest::ReadAll(w.target);
    const std::set<std::string> before = Names(folders);

    // Killed part way: the old file stays whole, and what is left is hidden.
    StoppedSave killed(w.save, w.limit, false);
    ASSERT_TRUE(killed.stopped);
    std::set<std::string> left;
    for (const std::string& n : Names(folders))
      if (!before.count(n)) left.insert(n);
    ASSERT_FALSE(left.empty());
    for (const std::string& n : left) {
      EXPECT_EQ(plat::FileNamePart(n)[0], '.') << n;
      EXPECT_TRUE(plat::FolderPart(n) == folders[0] || plat::FolderPart(n) == tmp) << n;
    }
    // A new file is not there at all rather than in part.
    EXPECT_TRUE(w.replaces ? qvtest::ReadAll(w.target) == old : !plat::PathExists(w.target))
        << "the kill left the target other than it was";

    if (w.locked) {
      ASSERT_TRUE(w.save());
      EXPECT_EQ(Names(folders), before);
      continue;
    }
    // Held part way: its files stay through the next save, which removes the killed one's.
    StoppedSave held(w.save, w.limit, true);
    ASSERT_TRUE(held.stopped);
    std::set<std::string> live;
    for (const std::string& n : Names(folders))
      if (!before.count(n) && !left.count(n)) live.insert(n);
    EXPECT_FALSE(live.empty());
    ASSERT_TRUE(w.save());
    std::set<std::string> expected = before;
    expected.insert(live.begin(), live.end());
    EXPECT_EQ(Names(folders), expected);

    // Once that process has ended, the next save removes its files too.
    held.End();
    ASSERT_TRUE(w.save());
    EXPECT_EQ(Names(folders), before);
  }
}
