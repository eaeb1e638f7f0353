/*
 * Builds the starting inputs of the fuzz targets and writes each one into a folder named after its
 * target. MakeSeeds calls Setup, then runs the family functions one after another on a shared
 * SeedWriter and returns its count. A family gets its bytes from text spelled out here, from
 * sample files, or by filling a document object, saving it to a scratch path and reading that file
 * back. ReadFile gives an empty string for a file it cannot open and Put drops empty input, so a
 * missing source leaves out a seed without stopping the run. Inputs made of several files join
 * them with a separator line, and the order of the parts is part of the input's meaning.
 */
#include "fuzz/support/seeds.h"

#include <gdal.h>
#include <shapefil.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "datadocs/project/qvfeaturedata.h"
#include "datadocs/project/qvproject.h"
#include "datadocs/settings/graphtitles.h"
#include "datadocs/timeseries/tabledefinition.h"
#include "datadocs/timeseries/tablefreqdistcfg.h"
#include "datadocs/settings/qvrosedata.h"
#include "datadocs/settings/qvyielddata.h"
#include "datadocs/turbines/wturbgeom.h"
#include "datadocs/viewpoint.h"
#include "designer/rundata/qvoptimdata.h"
#include "flicker/calc/flikdata.h"
#include "flicker/calc/shadowcalc.h"
#include "datadocs/timeseriesdefs/timeserieswindcfg.h"
#include "datadocs/timeseriesdefs/tsdefinition.h"
#include "tests/flicker/calc/flickerfixture.h"
#include "fuzz/datadocs/timeseries/timeserieslayout.h"
#include "fuzz/designer/rundata/optimrel3.h"
#include "fuzz/support/fuzzsupport.h"
#include "fuzz/yield/yielddumpfixture.h"
#include "designer/yield/qvyieldcalc.h"
#include "mapdata/archive/imageiopng.h"
#include "mapdata/archive/maparchivecreate.h"
#include "mapdata/archive/maparchiveimage.h"
#include "photomontage/data/qvmontagedata.h"
#include "photomontage/archive/animdata.h"
#include "photomontage/archive/archiveimage.h"
#include "photomontage/archive/archiveio.h"
#include "photomontage/archive/archiveobject.h"
#include "photomontage/data/qvmontageprofile.h"
#include "photomontage/data/qvwiredata.h"
#include "radar/qvradarlist.h"
#include "scene3d/data/qvreliefdata.h"
#include "scene3d/engine/terrain/terrainarchivewriter.h"
#include "radar/radardata.h"
#include "terrain/contours/mapcondata.h"
#include "terrain/grids/griddata.h"
#include "terrain/levels/colourscale.h"
#include "tests/windflow/import/importfixtures.h"
#include "tests/terrain/inputs/e00gridwriter.h"
#include "tests/terrain/inputs/ntfgridwriter.h"
#include "tests/terrain/inputs/outsidegrids.h"
#include "tests/terrain/inputs/surveypoints.h"
#include "zvi/zvidata.h"
#include "windanalysis/mcpcalc.h"
#include "windanalysis/mcpsheetdata.h"
#include "windanalysis/winddata.h"

namespace qvfuzz {
namespace {

namespace fs = std::filesystem;

// Reads in binary mode so that CR LF pairs and zero bytes reach the seed unchanged. A file that
// cannot be opened gives an empty string, which Put then skips, so callers need no check of their
// own.
std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Filters and stores the seeds of one run. The families may call Put for any target without asking
// first, because Put applies the filter itself; Wants is there to spare them the work of building
// input nobody asked for.
class SeedWriter {
 public:
  SeedWriter(std::string folder, std::string only)
      : folder_(std::move(folder)), only_(std::move(only)) {}
  // Whether seeds of any of the targets are wanted.
  bool Wants(std::initializer_list<const char*> targets) const {
    // An empty filter selects every target; otherwise the name must match one in the list exactly.
    // A family that starts to feed a further target has to add it to its own Wants list, or a run
    // limited to that target returns before reaching the new Put.
    if (only_.empty()) return true;
    for (const char* t : targets)
      if (only_ == t) return true;
    return false;
  }
  void Put(const std::string& target, const std::string& name, const std::string& bytes) {
    // Empty input counts as "the source could not be made" and is dropped, so a seed that is meant
    // to be empty cannot be written this way; the shortest one here is a single byte.
    if (bytes.empty() || !Wants({target.c_str()})) return;
    const fs::path dir = fs::path(folder_) / target;
    fs::create_directories(dir);
    // The stream is a temporary, so the file is flushed and closed at the end of this statement.
    // Writing the same target and name twice replaces the first file, yet both writes are counted,
    // so names within a target should differ.
    std::ofstream(dir / name, std::ios::binary) << bytes;
    ++count_;
  }
  // Keeps the sample's own file name as the seed's name. Two samples with the same file name
  // copied to one target would therefore overwrite each other.
  void Copy(const std::string& target, const fs::path& from) {
    Put(target, from.filename().string(), ReadFile(from));
  }
  // A scratch path for a writer that writes files.
  std::string Scratch(const std::string& name) const {
    // The folder is made on each call, so any family can ask for a path first. Only the folder
    // exists afterwards; the file itself is up to the writer. MakeSeeds removes the whole folder
    // at the end, so nothing may depend on a scratch file after that.
    fs::create_directories(fs::path(folder_) / ".scratch");
    return (fs::path(folder_) / ".scratch" / name).string();
  }
  int Count() const { return count_; }

 private:
  std::string folder_;
  std::string only_;
  int count_ = 0;
};

// Makes a contour from its two values and its points. The constructor is given the number of
// points, and the coordinates are then appended in step, so both arrays end up with that same
// length.
std::unique_ptr<CMapContour> Line(double value, double value2,
                                  std::initializer_list<std::pair<double, double>> pts) {
  auto c = std::make_unique<CMapContour>(value, static_cast<int32_t>(pts.size()));
  c->m_dValue2 = value2;
  for (auto [e, n] : pts) {
    c->m_Eastings.push_back(e);
    c->m_Northings.push_back(n);
  }
  // Has to follow the loop, since the extents depend on the points that were just added.
  c->CalcExtents();
  return c;
}

// Pads with zeros to the ten digits of an NTF coordinate field, so 10 becomes "0000000010". The
// buffer holds any 32-bit value, the longest being eleven characters with its sign.
std::string Ten(int v) {
  char b[16];
  std::snprintf(b, sizeof b, "%010d", v);
  return std::string(b);
}

// A Landranger contour volume of two three-point lines, without its end record.
std::string NtfLandranger(bool second) {
  // The count 0003 goes with the six numbers after it, three pairs: (0,0), (10,0) and (10,10).
  // Changing the number of points means changing both.
  const std::string geometry =
      "21       0003" + Ten(0) + Ten(0) + Ten(10) + Ten(0) + Ten(10) + Ten(10) + "0%\n";
  const std::string lines = "15000001  0000200201 0%\n" + geometry +
                            "15000002  0000300201 0%\n" + geometry;
  // A later volume carries only further line records; the volume, database and section headers
  // stand in the first one. The seeds of several volumes use this to continue the data of the
  // volume before.
  if (second) return lines;
  // The section header takes two physical lines: the 07 line ends in "1%", which marks that the 00
  // line after it continues the same record, while a finished record ends in "0%".
  return "01" + std::string(52, ' ') + "01" + "0%\n" + "02LANDRANGER_CON      0%\n" + "07NT00" +
         std::string(40, ' ') + Ten(0) + Ten(0) + "1%\n" + "00" + Ten(0) + Ten(0) + Ten(100) +
         Ten(100) + "0%\n" + lines;
}
// The end record; with more volumes to come it carries the continuation mark.
std::string NtfLandrangerEnd(bool more) { return more ? "99 1%\n" : "99 0%\n"; }

void ContourSeeds(SeedWriter& w) {
  // The test covers the whole family, because the contour set is built once and saved for several
  // targets. When just one of them is selected the rest is still built, and Put discards it.
  if (!w.Wants({"qvcontour", "dxf", "wasp", "e00", "ntf", "ntfvolumes", "shapefile",
                "contourshape"}))
    return;
  for (int32_t dataType : {1, 2}) {
    CMapConData set;
    set.m_nDataType = dataType;
    set.m_nContourType = dataType == 2 ? 2 : 1;
    set.m_strTitle = "Seed";
    // The first line ends on its starting point and the second does not, so each file holds a
    // closed and an open contour. The coordinates with fractions sit beside whole ones.
    set.AddContour(Line(100, 0.5, {{1000.4, 2000.5}, {1010, 2010}, {1000.4, 2000.5}}));
    set.AddContour(Line(110.25, 0.03, {{1005, 2005}, {1020, 2030}, {1030.6, 2040}}));
    // Registers each contour under its two values and its index in the set. This must come after
    // both AddContour calls, since the values are read back from the stored contours.
    for (size_t i = 0; i < 2; ++i)
      set.RegisterContour(set.GetContour(i)->m_dValue, set.GetContour(i)->m_dValue2, i);
    // The data type goes in front of the file name, giving "1seed.con" and "2seed.con", so the
    // second pass does not overwrite the seeds of the first.
    const std::string d = std::to_string(dataType);
    struct Out {
      const char* target;
      const char* name;
      int32_t format;
    };
    for (const Out& o : {Out{"qvcontour", "seed.con", 1201}, Out{"dxf", "seed.dxf", 1234},
                         Out{"wasp", "seed.map", 1241}, Out{"e00", "seed.e00", 1250}}) {
      const std::string path = w.Scratch(d + o.name);
      // The writer reports success with 1; for any other result the combination is left out and
      // the loop goes on with the next format.
      if (set.WriteFile(path, o.format, 0) != 1) continue;
      w.Put(o.target, d + o.name, ReadFile(path));
      // The target for contours turned into shapes gets each format but 1201, so one saved file
      // can serve two targets.
      if (o.format != 1201) w.Put("contourshape", d + o.name, ReadFile(path));
    }
  }
  // Each block starts with a line whose first number is the count of points that follow: two
  // points under "1 2 150", then one under "1 1 160".
  w.Put("qvcontour", "columns.tcn", "Heights\ncomment\n1 2 150\n0 0\n10 10\n1 1 160\n5 5\n");
  w.Put("qvcontour", "seeds.rbs",
        "Roughness\n3 4\n0 0\n100 0\n100 100\n0 0\n0 0\n1 3 50 50\n-1\n3 0.03\n");
  w.Put("ntf", "landranger.ntf", NtfLandranger(false) + NtfLandrangerEnd(false));
  w.Put("contourshape", "landranger.ntf", NtfLandranger(false) + NtfLandrangerEnd(false));
  const std::string sep = "\n--qvfuzz-part--\n";
  // The first volume's end record says that more follow and the second one's does not, so this
  // pair is complete.
  w.Put("ntfvolumes", "two-volumes.ntf",
        NtfLandranger(false) + NtfLandrangerEnd(true) + sep + NtfLandranger(true) +
            NtfLandrangerEnd(false));
  // Here the second volume's end record still announces another one although the input holds two
  // parts, so a reader following the marks finds the third volume empty.
  w.Put("ntfvolumes", "three-volumes.ntf",
        NtfLandranger(false) + NtfLandrangerEnd(true) + sep + NtfLandranger(true) +
            NtfLandrangerEnd(true));
  // A polyline shapefile with a height attribute: .shp, .shx and .dbf in one input.
  const std::string base = w.Scratch("lines");
  // Both handles come from the same base name, so the library makes lines.shp, lines.shx and
  // lines.dbf side by side. The shapes and the attribute rows are filled together only when both
  // could be created.
  SHPHandle h = SHPCreate(base.c_str(), SHPT_ARC);
  DBFHandle d = DBFCreate(base.c_str());
  if (h && d) {
    DBFAddField(d, "ID", FTInteger, 4, 0);
    DBFAddField(d, "HEIGHT", FTDouble, 8, 1);
    const double x[] = {0, 10, 10, 0}, y[] = {0, 0, 10, 10};
    for (int i = 0; i < 2; ++i) {
      // The first shape uses three of the four points and the second all four. Passing -1 to the
      // write call appends the shape, so shape i and attribute row i belong together: ID 1 with
      // height 20, ID 2 with height 30.
      SHPObject* o = SHPCreateSimpleObject(SHPT_ARC, 3 + i, x, y, nullptr);
      SHPWriteObject(h, -1, o);
      SHPDestroyObject(o);
      DBFWriteIntegerAttribute(d, i, 0, i + 1);
      DBFWriteDoubleAttribute(d, i, 1, 20 + 10 * i);
    }
  }
  // The library brings the file headers up to date when it closes, so both files must be closed
  // before they are read back below.
  if (h) SHPClose(h);
  if (d) DBFClose(d);
  // The order .shp, .shx, .dbf is how the parts are told apart, since the input carries no names
  // for them.
  w.Put("shapefile", "lines.shp",
        ReadFile(base + ".shp") + sep + ReadFile(base + ".shx") + sep + ReadFile(base + ".dbf"));
}

void GridSeeds(SeedWriter& w) {
  if (!w.Wants({"gridfile", "dafile", "heighttile"})) return;
  // One grid for each of two data types; the type also goes into the file name and so keeps the
  // seeds apart.
  for (int dataType : {2, 4}) {
    const std::string path = w.Scratch("grid" + std::to_string(dataType) + ".gth");
    CGridData g;
    const int32_t nx = 4, ny = 3, nz = 2;
    if (!g.CreateGrid(path, "GTH1", dataType, nx, ny, nz)) continue;
    // The corner values follow from the spacing: four columns 50 apart run from 1000 to 1150, and
    // three rows 50 apart from 2000 to 2100. A change to nx or ny has to be carried into them.
    g.SetXYZGrid(1000, 2000, 1, 1150, 2100, nz, 50, 50, 1, nx, ny, nz, 1);
    // The row buffer is sized in bytes by the grid's own value size, so the same loop fits both
    // data types.
    std::vector<uint8_t> row(size_t(nx) * size_t(g.GetValueSize()));
    for (int32_t k = 1; k <= nz; ++k) {
      g.SetLevel(k);
      for (int32_t r = 1; r <= ny; ++r) {
        // The bytes depend on row and level, so no two rows start alike: row 1 of level 1 starts
        // at 10, row 3 of level 1 at 16 and row 1 of level 2 at 17. Rows and levels are numbered
        // from 1.
        for (size_t i = 0; i < row.size(); ++i) row[i] = uint8_t(i + 3 * r + 7 * k);
        g.WriteRow(r, row.data());
      }
    }
    // The file is read only after the grid has been closed with success; a grid that does not
    // close gives no seed.
    if (!g.CloseGrid(true)) continue;
    const std::string bytes = ReadFile(path);
    w.Put("gridfile", "grid" + std::to_string(dataType) + ".gth", bytes);
    w.Put("dafile", "grid" + std::to_string(dataType) + ".gth", bytes);
    w.Put("heighttile", "grid" + std::to_string(dataType) + ".gth", bytes);
  }
}

void ArchiveSeeds(SeedWriter& w) {
  if (!w.Wants({"maparchive", "pngtile"})) return;
  // A small RGB map and its archive; and one tile coded on its own.
  GDALAllRegister();
  const std::string tiff = w.Scratch("map.tif");
  const int width = 40, height = 30;
  GDALDatasetH ds = GDALCreate(GDALGetDriverByName("GTiff"), tiff.c_str(), width, height, 3,
                               GDT_Byte, nullptr);
  if (ds) {
    // A north-up transform: the corner is at 1000 east and 5000 north, and each pixel is 0.5 wide
    // and 0.5 high, the height being negative because rows run south. The 40 by 30 pixels thus
    // cover 20 by 15 units.
    double gt[6] = {1000, 0.5, 0, 5000, 0, -0.5};
    GDALSetGeoTransform(ds, gt);
    // Despite its name the buffer holds a whole band, 1200 bytes, and is written in one call. The
    // factor b + 3 gives the bands different patterns, and the cast lets the values wrap at 256.
    std::vector<unsigned char> row(size_t(width) * size_t(height));
    for (int b = 0; b < 3; ++b) {
      for (size_t i = 0; i < row.size(); ++i) row[i] = static_cast<unsigned char>(i * (b + 3));
      GDALRasterBandH band = GDALGetRasterBand(ds, b + 1);
      // Relies on red, green and blue having consecutive values in GDAL's enumeration, so adding
      // the band's index picks the right one.
      GDALSetRasterColorInterpretation(band, GDALColorInterp(GCI_RedBand + b));
      if (GDALRasterIO(band, GF_Write, 0, 0, width, height, row.data(), width, height, GDT_Byte,
                       0, 0) != CE_None)
        std::fprintf(stderr, "makeseeds: the map's band %d was not written\n", b + 1);
    }
    // Closing writes out what GDAL still holds in memory. The archive is built from the file on
    // disk, so this must come first.
    GDALClose(ds);
    qvma::MapArchiveCreate creator;
    if (creator.New(tiff, 5, nullptr)) w.Put("maparchive", "map.mapa", ReadFile(creator.GetArchiveName()));
  }
  for (int32_t format : {qvma::kRGB, qvma::kRGBA, qvma::kColourIndex}) {
    smrt::ref_ptr<qvma::MapArchiveImage> image = new qvma::MapArchiveImage;
    const uint32_t side = 5;
    // Rows are padded to a multiple of four bytes, so the buffer is sized by the aligned row
    // length and not by the plain pixel width. The padding is filled along with the pixels.
    const size_t bytes = qvma::AlignedRowBytes(side, qvma::BitsPerPixelOf(format), 4) * side;
    auto* pixels = new uint8_t[bytes];
    for (size_t i = 0; i < bytes; ++i) pixels[i] = uint8_t(i * 37);
    image->SetImage(side, side, format, 4, pixels);
    smrt::ref_ptr<qvma::ImageIOPNG> io = new qvma::ImageIOPNG;
    std::ostringstream out;
    // The tile is coded straight into a string stream, so this seed needs no scratch file. The
    // format number in the name keeps the three tiles apart.
    if (io->WritePNG(out, image.get())) w.Put("pngtile", "tile" + std::to_string(format) + ".png", out.str());
  }
}

void DocumentSeeds(SeedWriter& w) {
  const fs::path samples = std::string(QV_FUZZ_SAMPLES_DIR) + "/Sample";
  // These copies and the short texts after them stand before the Wants test on purpose of order
  // alone: Copy and Put filter for themselves, and none of them needs a document object.
  w.Copy("project", samples / "Sample.QVP");
  w.Copy("layout", samples / "Layout1.QVL");
  w.Copy("turbinelayout", samples / "Layout1.QVL");
  w.Copy("animationfile", samples / "Quorvane3D/ASMP001.qva");
  // The counts written in such texts must agree with their lists: NoOfFourCCs=2 goes with the two
  // FOURCC lines here, as NoOfPoints=2 goes with the two Point lines of the animation below.
  w.Put("fourccfile", "codecs.qvc",
        "[QVFOURCCDATA]           Release=5.0 Format=4.1\r\n[HEADER]\r\nTitle=\r\nAuthor=\r\n"
        "Comment=\r\nDateCreated=\r\nTimeCreated=\r\nDateRevised=\r\nTimeRevised=\r\n"
        "Version=1\r\nAccess=1\r\nFormat=1\r\n[ENDHEADER]\r\n[GENERAL]\r\nProject=NONE\r\n"
        "[ENDGENERAL]\r\n[FOURCCS]\r\nNoOfFourCCs=2\r\nFOURCC=XVID\r\nFOURCC=cvid\r\n"
        "[ENDFOURCCS]\r\n[ENDQVFOURCCDATA]\r\n");
  w.Put("animationfile", "old41.qva",
        "[QVANIMATIONDATA]        Release=5.0 Format=4.1\r\nTitle=\r\nAuthor=\r\nComment=\r\n"
        "DateCreated=\r\nTimeCreated=\r\nDateRevised=\r\nTimeRevised=\r\nVersion=1\r\n"
        "Access=1\r\nFormat=1\r\n[ANIMATIONS]\r\nNoOfAnimations=1\r\n[ANIMATION]\r\nBase=2\r\n"
        "GeomType=1\r\nType=105\r\nName=A\r\nLayer=0\r\nResolution=100\r\nX=0\r\nY=0\r\nZ=0\r\n"
        "H=0\r\nIdent=3\r\nLabel=\r\nTitle=\r\nFile=\r\nContinuous=0\r\nLookAt=3\r\n"
        "ViewPitchFixed=2\r\nEyeHeightFixed=1\r\nEyeHeight=9\r\nEyeHeightMin=2\r\n"
        "ViewIncAngle=40\r\nViewDirection=0\r\nViewPitch=0\r\nViewAngle=0\r\nTargetEast=1.5\r\n"
        "TargetNorth=2\r\nTargetHeight=3\r\nSpeed=5\r\nProjection=9\r\nNoOfPoints=2\r\n"
        "Point=1 2\r\nPoint=1.5 2.5\r\n[ENDANIMATION]\r\n[ENDANIMATIONS]\r\n[ENDQVANIMATIONDATA]\r\n");
  w.Copy("controlfile", fs::path(QV_FUZZ_SAMPLES_DIR) / "../scene3d/resources/QvSceneControl.dat");
  // The counts again lead their lists: one panel, one region, two buttons. The second button's
  // line breaks off after two numbers where the first has eleven, so the input ends inside a
  // record.
  w.Put("controlfile", "short.dat", "x\r\nPanels 1\r\nPanel P\r\nPicture p.png\r\nWidth 8\r\nHeight 8\r\n"
        "Regions 1\r\nR 0 0 8 8\r\nButtons 2\r\nNorth 1 0 0 2 0 0 0 4 4 2 2\r\nSouth 1 0\r\n");
  w.Put("turbinelayout", "rel3.qvl",
        "[QVLAYOUT]                Release=5.0 Format=3.1\r\nTitle=x\r\nAuthor=\r\nComment=\r\n"
        "DateCreated=\r\nTimeCreated=\r\nDateRevised=\r\nTimeRevised=\r\nVersion=1\r\n"
        "Access=1\r\nFormat=1\r\n[TURBINES]\r\nTypeCount=1\r\nTypeData=1\r\nType=A.WTD\r\n"
        "Number=2\r\nOrigin=400000 5600000\r\nLocation=10 20 1 1\r\nLocation=30 40 2 2\r\n"
        "[ENDQVLAYOUT]\r\n");
  w.Copy("rose", samples / "WindData/RSMP001.QVR");
  w.Copy("turbine", samples / "Turbines/QV2000.WTD");
  w.Copy("turbinerender", samples / "Turbines/QV2000.WTD");
  w.Copy("gridfile", samples / "SampleHill.GTH");
  w.Copy("heighttile", samples / "SampleHill.GTH");
  // Guards the part that builds and saves documents. The list has to name each target fed below
  // this line, but not those served by the copies above it.
  if (!w.Wants({"project", "rose", "turbinegeometry", "turbinerender"})) return;

  const std::string projectPath = w.Scratch("Seed.QVP");
  CQVProject project;
  project.m_strProjectName = "SEED";
  project.m_strAbbreviation = "SEE";
  project.m_mapRegion.SetRegion(410000, 5610000, 415000, 5615000);
  // The same project is saved once for each format, so the seeds differ by what the format changes
  // and not by their content. One scratch file is reused, which works because it is read before
  // the next save.
  for (int32_t format : {5, 4, 3}) {
    project.m_nOutputFormat = format;
    if (project.OnSaveDocument(projectPath))
      w.Put("project", "format" + std::to_string(format) + ".QVP", ReadFile(projectPath));
  }
  CQVRoseData rose(&project);
  struct RoseSeed {
    const char* name;
    bool step;
  };
  for (const RoseSeed& r : {RoseSeed{"table.QVR", false}, RoseSeed{"weibull.QVR", false},
                            RoseSeed{"step.QVS", true}}) {
    // The creation call is chosen by the seed's record: the step flag picks the step curve,
    // otherwise the first letter of the name picks the first argument, 3 for "table.QVR" and 2 for
    // "weibull.QVR". Renaming a seed can therefore change what it contains.
    const bool made =
        r.step ? rose.CreateStepFromParameters(0, 5, 180, 4, 12, 0.1f, 0.2f, 2, 0.01f, 0.05f)
               : rose.CreateFromParameters(r.name[0] == 't' ? 3 : 2, 2, 8766, 6, 0.12f, 2, 0.03f,
                                           7, 7.5f, 2.0f);
    const std::string path = w.Scratch(r.name);
    if (made && rose.OnSaveDocument(path, true)) w.Put("rose", r.name, ReadFile(path));
  }
  CWTurbGeom geometry;
  // The section counts are set before the three parts are switched on and the geometry is saved,
  // so each part that is present has sections to write.
  geometry.SetTowerSectionCount(3);
  geometry.SetBladeSectionCount(4);
  geometry.SetHubSectionCount(3);
  geometry.m_bTower = geometry.m_bBlades = geometry.m_bHub = true;
  geometry.AllocPartSections(0, 4, 2);
  geometry.m_nPartRows = 1;
  // One geometry saved for three releases. The geometry reader and the renderer get the same
  // bytes, so each saved file yields two seeds.
  for (int32_t release : {5, 4, 3}) {
    geometry.m_nRelease = release;
    const std::string path = w.Scratch("geometry.WTG");
    if (geometry.OnSaveDocument(path)) {
      w.Put("turbinegeometry", "release" + std::to_string(release) + ".WTG", ReadFile(path));
      w.Put("turbinerender", "release" + std::to_string(release) + ".WTG", ReadFile(path));
    }
  }
}

// A key line as the keyed text writers put it: the key, "=", blanks to column 26, the value.
std::string KeyLine(const std::string& key, const std::string& value) {
  // The line is padded to 25 characters, so the value starts at column 26: "Title=" is six
  // characters and gets 19 blanks. A key that already fills the 25 characters is not cut; its
  // value follows directly.
  std::string line = key + "=";
  if (line.size() < 25) line.resize(25, ' ');
  return line + value + "\r\n";
}

// Gives all the keys the same value, in the order listed. This suits blocks where the presence and
// order of the keys matter more than sensible numbers.
std::string KeyLines(std::initializer_list<const char*> keys, const char* value) {
  std::string s;
  for (const char* k : keys) s += KeyLine(k, value);
  return s;
}

// A wind analysis run's time-series definition block, fixed format or free.
std::string MastSeries(bool fixed) {
  // The flag is used twice and must agree with itself: it is written as FixedFormat and it also
  // selects the keys of the date block, column ranges for fixed text, field positions and patterns
  // for free text.
  std::string s = "[TIMESERIESWIND]\r\n" + KeyLine("FixedFormat", fixed ? "1" : "0") +
                  KeyLines({"NoOfHeaders", "LineTitle", "NoofRecords", "NoOfParameters",
                            "MaximumRecords", "SampleTime"},
                           "2") +
                  "[DATEANDTIME]\r\n" +
                  (fixed ? KeyLines({"FirstYear", "TimeLocation", "DateP1", "DateP2", "TimeP1",
                                     "TimeP2"},
                                    "1")
                         : KeyLines({"FirstYear", "TimeLocation", "DateSpec", "DatePos",
                                     "DateStart", "DateDefn", "TimeSpec", "TimePos", "TimeStart",
                                     "TimeDefn"},
                                    "1")) +
                  "[PARAMETERS]\r\n";
  // Seven parameter lines are written for both formats, numbered from 1: "1 0 1.0", "2 0 1.0" and
  // so on.
  for (int i = 0; i < 7; ++i) s += KeyLine("Param", std::to_string(i + 1) + " 0 1.0");
  return s + "[OTHER]\r\n" +
         KeyLines({"VelHeight1", "VelHeight2", "StdDeviation", "UnitsTemp", "UnitsVel",
                   "VelRepresentation", "VelRepUnits", "DirRepresentation", "DirRepUnits"},
                  "0");
}

std::string MastTable() {
  return "[TABLEWINDFREQDIST]\r\n" +
         KeyLines({"FixedFormat", "NoOfHeaders", "LineTitle", "NoOfFooters", "NoofRecords",
                   "NoOfParameters", "MaximumRecords"},
                  "3") +
         "[TABLEFORMAT]\r\n" +
         KeyLines({"ParamStart", "FirstChar", "FirstPar", "CharsPerVal", "DataFact", "DataOffset"},
                  "1") +
         "[TABLEORIENTATION]\r\n" +
         KeyLines({"DirAlongCols", "DirLocation", "DirBinWidth", "DirMinimum", "VelLocation",
                   "VelBinWidth", "VelMinimum"},
                  "30") +
         "[OTHER]\r\n" + KeyLines({"UnitsData", "UnitsVel", "NoOfCalms"}, "0");
}

std::string MastFile(int32_t dataType) {
  // The site section holds a fixed-format definition and the met section a free one, so a single
  // file covers both branches of MastSeries. The dates are constants, so the seed has the same
  // bytes on each run.
  return "[WINDANALYSIS]           Release=5.0 Format=3.1\r\n[HEADER]\r\n" +
         KeyLines({"Title", "Author", "Comment"}, "") + KeyLine("DateCreated", "05-Mar-2024") +
         KeyLine("TimeCreated", "12:34:56") + KeyLine("DateRevised", "05-Mar-2024") +
         KeyLine("TimeRevised", "12:34:56") + KeyLines({"Version", "Access", "Format"}, "1") +
         "[ENDHEADER]\r\n[GENERAL]\r\n" + KeyLine("Project", "SEED") + "[SITEDATA]\r\n" +
         KeyLine("SiteFileName", ".\\WindData\\SITE.txt") + MastSeries(true) +
         "[METDATA]\r\n" + KeyLine("MetFileName", "MET.txt") + MastSeries(false) +
         "[HISTDATA]\r\n" + KeyLine("HistFileName", "HIST.txt") +
         KeyLine("DataType", std::to_string(dataType)) +
         (dataType == 1 ? MastSeries(false) : MastTable()) + "[METHOD]\r\n" +
         KeyLine("Method", "2") + KeyLine("VeerCorrection", "1") + KeyLine("Model", "3") +
         KeyLine("NoOfSectors", "12") + KeyLine("StartDirection", "-15.00") + "[OUTPUT]\r\n" +
         KeyLine("OutputName", "OUT.QVR") + KeyLine("Title", "Long term") +
         KeyLine("Turbulence", "0.12") + KeyLine("TurbCensor", "0.250") +
         KeyLine("Profile", "2") + KeyLine("Exponent", "0.1400") + KeyLine("Z0", "0.0300") +
         KeyLine("HoursInYear", "8766") + KeyLine("NoOfVels", "30") +
         KeyLine("VelMinimum", "0.000") + KeyLine("VelMaximum", "30.000") +
         KeyLine("VelInterval", "1.000");
}

void DesignerSeeds(SeedWriter& w) {
  if (!w.Wants({"optimdata", "optimboundary", "mastfile", "viewpoint", "columntext"})) return;
  w.Put("mastfile", "series.QVW", MastFile(1));
  w.Put("mastfile", "table.QVW", MastFile(2));

  CQVProject project;
  project.m_strProjectName = "SEED";
  project.m_strAbbreviation = "SEE";
  CQVOptimData run(&project);
  run.OverallLimit = {410000, 5610000, 415000, 5615000};
  run.OriginEast = 410000;
  run.OriginNorth = 5610000;
  // Two triangles that differ in kind and in their third argument; the second lies inside the
  // first. They are saved with the run and again by WriteBoundaryFile below.
  run.AddBoundary(1, 1, 20, {{410100, 5610100}, {414900, 5610100}, {412500, 5614900}});
  run.AddBoundary(2, 0, 0, {{412000, 5612000}, {412500, 5612000}, {412500, 5612500}});
  run.m_fixedTurbines = {1, 3};
  run.HouseUseIndividual = 1;
  run.m_houseSeparation = {400, 600};
  run.m_houseNoiseLimit = {35.0f, 40.0f};
  run.m_strSingleRoseFile = "RSMP001.QVR";
  // Called after the rose file's name has been set, so that the name is already there when the run
  // switches to a single rose.
  run.SetSingleRose();
  run.TonePenalty = 2.0f;
  for (int32_t format : {4, 3}) {
    run.m_nOutputFormat = format;
    const std::string path = w.Scratch("run.QVO");
    if (!run.OnSaveDocument(path, true)) continue;
    const std::string bytes = ReadFile(path);
    w.Put("optimdata", "format" + std::to_string(format) + ".QVO",
          format == 3 ? OptimRel3UnderOwnTag(bytes) : bytes);
  }
  const std::string bounds = w.Scratch("run.ZIV");
  if (run.WriteBoundaryFile(bounds)) w.Put("optimboundary", "bounds.ZIV", ReadFile(bounds));

  // The angle fits the two positions: the target lies 1000 east and 1500 north of the viewpoint, a
  // bearing of about 33.7 degrees, and the direction is given as 33.5.
  CViewPoint v;
  v.ViewID = "Church";
  v.Ident = 4;
  v.ViewEyeHeight = 1.6;
  v.ViewEasting = 412000;
  v.ViewNorthing = 5611000;
  v.UseTarget = 1;
  v.TargetEasting = 413000;
  v.TargetNorthing = 5612500;
  v.ViewIncAngle = 45;
  v.ViewDirection = 33.5f;
  v.TurbineHuhHeight = 80;
  v.TurbineDiameter = 90;
  w.Put("viewpoint", "named.txt", v.Format(2));
  // The same viewpoint without its name, so the two seeds differ only in the name and in the
  // number passed to Format.
  v.ViewID.clear();
  w.Put("viewpoint", "unnamed.txt", v.Format(7));
  w.Put("viewpoint", "none.txt", "0");

  // The append dialog's settings line, then the file.
  w.Put("columntext", "free.txt",
        "0 1 0 2 1 3 1 4 1 1 0\nName East North File\nT1 400100.4 5600200.5 QV2000.WTD\n"
        "T2,\t400300,-12.7 B.WTD\r\n");
  // In the settings line the pairs 1 6, 8 14 and 16 30 are first and last columns: "400100" fills
  // columns 1 to 6, "5600200" columns 8 to 14, and the file name starts at 16. Moving a column in
  // the text means changing its pair.
  w.Put("columntext", "fixed.txt",
        "1 0 0 1 6 8 14 16 30 1 0\n400100 5600200 QV2000.WTD\n400300 5600400 B.WTD\n");
  w.Put("columntext", "houses.txt", "0 0 2 1 1 2 1 0 1 0 2\n1 2\n3 4\n5 6\n");
}

void SmallFileSeeds(SeedWriter& w) {
  // The last two lines give the centre of the top left pixel. With pixels of 0.5 that is half a
  // pixel in from the corner: 1000.25 and 4999.75 belong to a corner at 1000 and 5000, the one
  // used by the map in ArchiveSeeds.
  w.Put("worldfile", "map.wld", "0.5\r\n0.0\r\n0.0\r\n-0.5\r\n1000.25\r\n4999.75\r\n");
  w.Put("worldfile", "rotated.wld", "2\n0.1\n-0.1\n-2\n410000\n5615000\n");
  // Mixes identifiers in hexadecimal and in decimal. The last one, 0x80000000, is one more than
  // the largest signed 32-bit number, and 0 is there as the smallest.
  w.Put("helpmap", "map.txt",
        "# radar\r\n0x20136 rundata.html#calculation\r\n131555 rundata.html#points\r\n"
        "0 index.html\r\n0x80000000 big.html\r\n");
  if (!w.Wants({"calcdocs", "keyedtext", "contourconfig", "colourscale", "featuredata"})) return;
  const fs::path samples = std::string(QV_FUZZ_SAMPLES_DIR) + "/Sample";
  w.Copy("calcdocs", samples / "EnergyYield/SMP.QVY");
  {
    // The sample's yield run again with the titles of its charts.
    CQVProject owner;
    // The run keeps the address of the titles, so they are declared before it and outlive it. The
    // same holds for the project it is built on.
    QVGraphTitles titles;
    titles.Main = "Energy yield";
    titles.Sub1Show = 1;
    CQVYieldData yield(&owner);
    yield.m_pGraphTitles = &titles;
    yield.m_bProjectCheck = yield.m_bProjectSearch = false;
    const std::string path = w.Scratch("titles.QVY");
    // The save runs only if the sample could be opened, so a missing sample gives no seed instead
    // of an empty run with titles.
    if (yield.OnOpenDocument((samples / "EnergyYield/SMP.QVY").string()) &&
        yield.OnSaveDocument(path, true))
      w.Put("calcdocs", "titles.QVY", ReadFile(path));
  }
  w.Copy("keyedtext", samples / "Sample.QVP");
  w.Copy("keyedtext", samples / "WindData/RSMP001.QVR");
  w.Copy("contourconfig", std::string(QV_FUZZ_TERRAIN_RESOURCES) + "/ContDef.CCF");
  CColourScaleDefault defaults;
  for (int32_t n : {1, 4}) {
    CColourScale scale;
    const std::string path = w.Scratch("scale.QCS");
    if (defaults.MakeScale(n, scale) && scale.OnSaveDocument(path))
      w.Put("colourscale", "scale" + std::to_string(n) + ".QCS", ReadFile(path));
  }
  CQVFeatureData features;
  features.m_nDataType = 3;
  features.m_nContourType = 4;
  // StartFeature sets the first point and the AddVertex calls after it extend that feature. The
  // first feature so gets three points and the second two.
  features.StartFeature("", "Seed", 0, 1000, 2000, 100, 0, 1, 0, 1, 0);
  features.AddVertex(1100, 2000);
  features.AddVertex(1100, 2100);
  features.StartFeature("", "Seed", 0, 1500, 2500, 0, 0, 0, 0, 1, 0);
  features.AddVertex(1600, 2600);
  const std::string path = w.Scratch("features.fea");
  if (features.OutputData(path)) w.Put("featuredata", "features.fea", ReadFile(path));
}

// Cumulative ZVI runs with zones, circles and wind-farm groups in each generation.
void ZviSeeds(SeedWriter& w) {
  if (!w.Wants({"zvirun"})) return;
  CQVProject project;
  project.m_strProjectName = "SEED";
  CZVIData run(&project);
  run.Mode = 1, run.DisplayType = 1, run.CountType = 1;
  // Each farm gets its wind turbines by a different setting: a layout file, a label, and a
  // specified geometry. The list must have its size before the entries are filled.
  run.Farms.resize(3);
  run.Farms[0].LayoutFile = "Layouts\\North.QVL";
  run.Farms[1].QuorvaneLabel = "South";
  run.Farms[2].UseSpecifiedGeom = 1;
  run.CircleRadii = {2000, 4000};
  run.m_DisplayList.Build();
  for (double h : {12.0, -4.0}) {
    // A closed triangle given as four points, the last equal to the first, which is why the
    // constructor is told 4. The height also shifts the top corner, to 2512 for 12 and to 2496 for
    // -4, so the two zones are not the same shape.
    auto z = std::make_unique<CMapContour>(0.0, 4);
    z->m_dValue2 = h;
    z->m_Eastings = {1000, 2000, 1500, 1000};
    z->m_Northings = {1000, 1000, 2500 + h, 1000};
    run.m_Zones.AddContour(std::move(z));
  }
  // The extents are worked out after both zones have been added and before the first save.
  run.UpdateZoneExtents();
  for (int32_t format : {5, 4, 3}) {
    run.m_nOutputFormat = format;
    const std::string path = w.Scratch("run.QVZ");
    if (run.OnSaveDocument(path, true))
      w.Put("zvirun", "format" + std::to_string(format) + ".QVZ", ReadFile(path));
  }
}

// Shadow flicker runs in each generation, with graph titles, and a format-5 run carrying
// a real-world section with its embedded definition.
void FlickerSeeds(SeedWriter& w) {
  if (!w.Wants({"flikrun"})) return;
  CQVProject project;
  project.m_strProjectName = "SEED";
  CFlikData run(&project);
  QVGraphTitles titles;
  titles.Main = "Shadow flicker";
  titles.Sub1Show = 1;
  // The run is given the address of the titles, which therefore have to live until the last save
  // of this function.
  run.AttachGraphTitles(&titles);
  run.LayoutFile = "Layouts\\Ridge.QVL";
  run.ShadowYear = 2001, run.VisibilityMode = 2, run.MaxMode = 2;
  run.OriginEast = 413000, run.OriginNorth = 5613000;
  run.West = 409000, run.East = 417000, run.South = 5609000, run.North = 5617000;
  std::string rel5;
  for (int32_t format : {5, 4, 3}) {
    run.m_nOutputFormat = format;
    const std::string path = w.Scratch("run.QVK");
    if (!run.OnSaveDocument(path, true)) continue;
    const std::string bytes = ReadFile(path);
    w.Put("flikrun", "format" + std::to_string(format) + ".QVK", bytes);
    // The format 5 text is kept because the hand-made section below is inserted into it.
    if (format == 5) rel5 = bytes;
  }
  // The extra section goes in front of the map region, where the saved text has a section
  // boundary. If format 5 was not saved the text is empty, the search fails and the function ends
  // here, before the embedded variant too.
  const size_t at = rel5.find("[MAPREGION]");
  if (at == std::string::npos) return;
  // The definition block inside this section is opened and closed with nothing between, while the
  // seed saved further down has the block filled by the run itself.
  rel5.insert(at,
              "[REALWORLD]\r\nTimeSeries=               Data\\met.txt\r\n"
              "UseRealWorld=             1\r\nUseVisibility=            1\r\n"
              "UseWindSpeed=             1\r\nUseWindAngle=             1\r\n"
              "IgnoreYear=               0\r\nDataYear=                 2001\r\n"
              "Period=                   0\r\nVisibilityType=           0\r\n"
              "MaximumWindAngle=         85.00\r\nMinimumWindSpeed=         3.00\r\n"
              "MaximumWindSpeed=         25.00\r\nProfile=                  2\r\n"
              "Z0=                       0.0400\r\nExponent=                 0.1430\r\n"
              "ReferenceHeight=          10.00\r\n"
              "[TIMESERIESWIND]          Release=5.0 Format=5.0\r\n[ENDTIMESERIESWIND]\r\n"
              "[ENDREALWORLD]\r\n");
  w.Put("flikrun", "realworld5.QVK", rel5);
  // The section as the run writes it, with its embedded definition.
  run.m_nOutputFormat = 5;
  run.TimeSeries = "WindData\\SMPMAST.TXT";
  run.UseRealWorld = 1;
  // The three readings get different field positions, 3, 5 and 7, so a mix-up between them would
  // show in the saved text.
  run.RealWorldSheet().Definition.RealWorld.Speed.Position = 3;
  run.RealWorldSheet().Definition.RealWorld.Direction.Position = 5;
  run.RealWorldSheet().Definition.RealWorld.Sun.Position = 7;
  const std::string path = w.Scratch("run.QVK");
  if (run.OnSaveDocument(path, true)) w.Put("flikrun", "embedded5.QVK", ReadFile(path));
}

// A dump of the dump target's fixture run as calculated, and the same without its input
// digest as the Windows suite writes it.
void FlickerDumpSeeds(SeedWriter& w) {
  if (!w.Wants({"flikdump"})) return;
  const std::string folder = w.Scratch("flikdump");
  fs::create_directories(folder);
  // The fixture object owns the project, the run and the layout, and the calculation only gets
  // plain pointers to them. It is declared before the calculation and so is destroyed after it.
  auto run = flktest::MakeRun(folder, flktest::DumpFixtureSettings());
  CQVShadowCalc calc(run->project.get());
  calc.m_pFlikData = run->run.get();
  calc.m_pLayout = run->layout.get();
  plat::ScopedScriptedMessages quiet;
  // Initialise has to succeed before Calculate may run, and the dump file is read only after both.
  // If either reports failure no seed is written.
  if (!calc.Initialise(0) || !calc.Calculate()) return;
  const std::string dump = ReadFile(calc.GetDumpPath());
  w.Put("flikdump", "calculated.KDU", dump);
  // The digest is the last 16 bytes, so the shorter variant is the dump without its tail. The size
  // test keeps the subtraction from wrapping below zero on a very short dump.
  if (dump.size() > 16) w.Put("flikdump", "windows.KDU", dump.substr(0, dump.size() - 16));
}

// A yield run's dump as the calculation writes it, whole and cut to half, for the run's
// reading and for the listings' pass.
void YieldDumpSeeds(SeedWriter& w) {
  if (!w.Wants({"yielddump", "yieldsteps"})) return;
  qvfuzz::YieldDumpRun run(w.Scratch("yielddump"));
  plat::ScopedScriptedMessages quiet;
  CQVYieldCalc calc;
  calc.m_nWakes = 0;
  calc.m_nWriteDump = 1;
  // The calculation works on the fixture's objects through their addresses, so the fixture must
  // outlive it; the declaration order above sees to that.
  calc.SetInputs(&run.run, &run.layout, &run.rose, nullptr, &run.types);
  if (!calc.InitRun(true, true, true) || !calc.Calculate()) return;
  const std::string dump = ReadFile(run.Dump());
  for (const char* target : {"yielddump", "yieldsteps"}) {
    w.Put(target, "calculated.YDU", dump);
    // The cut is made by bytes at half the length, wherever that falls, so the input can end in
    // the middle of a record.
    w.Put(target, "half.YDU", dump.substr(0, dump.size() / 2));
  }
}

// Outside terrain grids for the wind-flow program's readers: small files of each layout.
void TerrainGridSeeds(SeedWriter& w) {
  if (!w.Wants({"genxyzgrid", "arbxyzgrid", "ntfgbgrid", "ntfnigrid", "arcasciigrid", "e00grid"}))
    return;
  // A plane whose slopes differ, 7 for each column and 3 for each row. Within four rows no two
  // cells are equal, so swapped rows and columns give visibly different grids: (1,0) is 107 and
  // (0,1) is 103.
  auto height = [](int c, int r) { return 100 + 7 * c + 3 * r; };
  std::string whole, fixed, decimals;
  char line[96];
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 5; ++c) {
      std::snprintf(line, sizeof line, "%d %d %d\n", 1000 + 50 * c, 2000 + 50 * r, height(c, r));
      whole += line;
      // Fields ten characters wide with nothing between them, so they can be told apart only by
      // column. Dividing by 1000 gives small values such as 0.10, in keeping with the heading
      // "Roughness" put before them.
      std::snprintf(line, sizeof line, "%10d%10d%10.2f\n", 1000 + 50 * c, 2000 + 50 * r,
                    height(c, r) / 1000.0);
      fixed += line;
      // Separated by commas and all negative: the first cell is 100 / 7 with its sign turned,
      // written as -14.286.
      std::snprintf(line, sizeof line, "%.2f,%.2f,%.3f\n", 100.5 + 12.5 * c, 200.25 + 12.5 * r,
                    -height(c, r) / 7.0);
      decimals += line;
    }
  w.Put("genxyzgrid", "whole.xyz", whole);
  w.Put("genxyzgrid", "fixed.xyz", "Roughness\n" + fixed);
  w.Put("genxyzgrid", "decimals.xyz", "\n" + decimals);
  w.Put("arbxyzgrid", "rows.xyz", qvtest::Survey(6, 8, 25, true, false, 3));
  w.Put("arbxyzgrid", "zigzag.xyz", qvtest::Survey(5, 7, 20, false, true, 4));

  qvtest::NtfGridWriter dtm;
  dtm.Volume("OS PROFILE DTM SEED");
  dtm.Database("PROFILE_DTM");
  // The last two numbers are the extent, and they follow from the grid: five columns 50 apart span
  // 200 and four rows span 150.
  dtm.Section("NT00SW", 100, 320000, 600000, 0, 0, 200, 150);
  dtm.GridHeaderA(5, 4);
  for (int c = 0; c < 5; ++c)
    dtm.ColumnA(c + 1, {height(c, 0), height(c, 1), height(c, 2), height(c, 3)}, 4);
  dtm.End();
  w.Put("ntfgbgrid", "profile.ntf", dtm.text);
  qvtest::NtfGridWriter old;
  // Must be set before the first record is written, because the writer adds each record to its
  // text as it goes.
  old.endMarks = false;
  old.Volume("OLD DTM");
  old.Database("OLD_DTM");
  old.Line("07",
           qvtest::NtfGridWriter::Pad("NT00", 44) + qvtest::NtfGridWriter::Num(200000, 10) +
               qvtest::NtfGridWriter::Num(300000, 10),
           true);
  old.Line("00",
           qvtest::NtfGridWriter::Num(0, 10) + qvtest::NtfGridWriter::Num(0, 10) +
               qvtest::NtfGridWriter::Num(5000, 10) + qvtest::NtfGridWriter::Num(5000, 10),
           false);
  old.GridHeaderC(3, 4, 200000, 300000);
  // One record for each of the three columns, holding that column's four heights. The numbers of
  // rows and columns must match the header written just before.
  for (int c = 0; c < 3; ++c)
    old.RecordC(c + 1, c + 1, 1, 4, '1', {height(c, 0), height(c, 1), height(c, 2), height(c, 3)});
  old.End();
  w.Put("ntfgbgrid", "old.ntf", old.text);

  qvtest::NtfGridWriter ni;
  ni.Volume("OSNI DTM");
  for (int t = 0; t < 2; ++t) {
    // The second tile starts at 100250, one step of 50 after the last column of the first at
    // 100200, so the two join without overlap. The heights run on as well, since the column index
    // is t * 5 + c.
    const int swE = 100000 + t * 250, swN = 200000;
    ni.TileB("T" + std::to_string(t), 5, 4, swE, swN, swE + 200, swN + 150);
    for (int r = 0; r < 4; ++r) {
      std::vector<int32_t> dm;
      // Heights are stored multiplied by ten, so 100 becomes 1000.
      for (int c = 0; c < 5; ++c) dm.push_back(height(t * 5 + c, r) * 10);
      ni.RecordB(1, 5, r + 1, r + 1, dm);
    }
  }
  ni.End();
  w.Put("ntfnigrid", "tiles.ntf", ni.text);

  std::string ascii =
      "ncols 5\nnrows 4\nxllcorner 1000\nyllcorner 2000\ncellsize 50\nNODATA_value -9999\n";
  std::string corner = "NCOLS 5\nNROWS 4\nXLLCENTER 1000.5\nYLLCENTER 2000.5\nCELLSIZE 12.5\n";
  // Filled from row 0 upwards, unlike the text grids below, which list the rows from the top.
  std::vector<int32_t> cells;
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 5; ++c) cells.push_back(height(c, r));
  // The text format lists the northernmost row first, so the loop counts down from row 3. Counting
  // up would turn the grid upside down.
  for (int r = 3; r >= 0; --r) {
    for (int c = 0; c < 5; ++c) {
      // A single cell, row 1 and column 2, gets the no-data value named in the header, so the seed
      // has a hole among valid cells.
      ascii += (r == 1 && c == 2 ? std::string("-9999") : std::to_string(height(c, r))) + " ";
      std::snprintf(line, sizeof line, "%.2f ", height(c, r) / 3.0);
      corner += line;
    }
    ascii += "\n";
    corner += "\n";
  }
  w.Put("arcasciigrid", "cells.asc", ascii);
  w.Put("arcasciigrid", "centres.asc", corner);
  w.Put("e00grid", "grid.e00", qvtest::E00Grid(5, 4, 50, 50, 1000, 2000, cells));
  // The cells are 25 by 30 here where the grid above has square ones, so a reader that mixes the
  // two sizes gives a different extent.
  w.Put("e00grid", "oblong.e00", qvtest::E00Grid(5, 4, 25, 30, 1000.5, 2000, cells));
}

// The second family of outside terrain grids: the layouts the test writers make; the USGS
// DEM and CDED seeds are small record sets laid out as GDAL's.
void MoreTerrainGridSeeds(SeedWriter& w) {
  if (!w.Wants({"edxgrid", "dtmirgrid", "gsdgrid", "igngrid", "mdtgrid", "dmdfgrid", "memgrid",
                "surfergrid", "dxfgrid", "usgsdem", "cdedgrid"}))
    return;
  // One shape is handed to several of the writers, so those seeds describe the same hill in
  // different layouts.
  qvtest::HillShape s;
  w.Put("edxgrid", "hill.edx", qvtest::EdxGrid(s));
  w.Put("dtmirgrid", "hill.dtm", qvtest::DtmIrelandGrid(s));
  w.Put("gsdgrid", "hill.gsd", qvtest::GsdGrid(s));
  w.Put("igngrid", "hill.ign", qvtest::IgnGrid(s));
  w.Put("mdtgrid", "hill.mdt", qvtest::MdtGrid(s));
  w.Put("mdtgrid", "border.mdt", qvtest::MdtGrid(s, true));
  w.Put("dmdfgrid", "hill.dmdf", qvtest::DmdfGrid(s));
  w.Put("usgsdem", "quad.dem", qvtest::DemFile(30));
  w.Put("usgsdem", "fine.dem", qvtest::DemFile(10.5));
  w.Put("cdedgrid", "start.dem", qvtest::CdedStart(2));
  w.Put("memgrid", "block.mem", qvtest::MemBlock(35 * 3600, 139 * 3600, 17));
  // The header gives three columns and two rows and then the ranges of x, y and the values. The
  // last value, 1.70141e38, is the format's mark for a blank cell.
  w.Put("surfergrid", "hill.grd",
        "DSAA\r\n3 2\r\n1000 1050.8\r\n2000 2025.4\r\n1 6\r\n1 2 3\r\n4 5 1.70141e38\r\n");
  // Four points at the corners of a square with sides of 50 and heights 5 to 8, the smallest set
  // that still has two columns and two rows.
  w.Put("dxfgrid", "points.dxf",
        "  0\nSECTION\n  2\nENTITIES\n  0\nPOINT\n  8\n0\n 10\n1000\n 20\n2000\n 30\n5\n"
        "  0\nPOINT\n  8\n0\n 10\n1050\n 20\n2000\n 30\n6\n  0\nPOINT\n  8\n0\n 10\n1000\n"
        " 20\n2050\n 30\n7\n  0\nPOINT\n  8\n0\n 10\n1050\n 20\n2050\n 30\n8\n  0\nENDSEC\n  0\nEOF\n");
}

// Outside flow-model results: the test writers' WAsP grids in every layout, Meteodyn
// fields and a WindSim folder.
void ImportSeeds(SeedWriter& w) {
  if (!w.Wants({"waspgrid", "meteodynfield", "windsimdtmlog", "windsimviewgeo", "windsimvec"})) return;
  qvtest::WaspLayout wasp;
  w.Put("waspgrid", "fixed.wrg", qvtest::WaspFile(wasp));
  // The settings carry over from file to file: the third one turns free format off again but keeps
  // the commas set here.
  wasp.commas = wasp.freeFormat = true;
  w.Put("waspgrid", "free.wrg", qvtest::WaspFile(wasp));
  wasp.freeFormat = false;
  wasp.alongColumns = true;
  wasp.sectors = 36;
  w.Put("waspgrid", "columns.rsf", qvtest::WaspFile(wasp));
  w.Put("meteodynfield", qvtest::MeteoDynName(45, 50),
        qvtest::MeteoDynField(qvtest::UnevenAxis(1000, 40, 5), qvtest::UnevenAxis(2000, 40, 4, true), 45, 50, true));
  const qvtest::WindSimLayout ws = qvtest::SmallWindSim();
  w.Put("windsimdtmlog", "dtm.log", ws.dtmLog());
  w.Put("windsimviewgeo", "terrain.bin", ws.dtmLog() + "\n--qvfuzz-part--\n" + ws.viewGeo());
  // The first two bytes give the grid: 7 x 5 points.
  w.Put("windsimvec", qvtest::WindSimLayout::velocityName(90, 50), std::string("\x05\x03") + ws.velocities(90, 50));
}


// A folder of files as one input: each part its name line and its bytes.
std::string FolderInput(std::initializer_list<std::pair<std::string, std::string>> files) {
  // The layout is the one WriteFolder reads back: a name line, the bytes, and a separator between
  // files but not before the first or after the last.
  std::string all;
  for (const auto& [name, bytes] : files) {
    if (!all.empty()) all += "\n--qvfuzz-part--\n";
    all += name + "\n" + bytes;
  }
  return all;
}

// The readers of lists, tables and folders: outside radar lists, the wake table, the
// release-4 project folder, the optimisation results, the settings stores, the flow
// imports, terrain building and grid conversion.
void FolderReaderSeeds(SeedWriter& w) {
  if (!w.Wants({"radarimport", "waketable", "projectupgrade", "placeresults", "settings",
                "flowimport", "terrainbuild", "gridconvert"}))
    return;
  // Free format: easting, northing, height and name fields 1 to 4.
  w.Put("radarimport", "free.txt",
        std::string("\x00\x01\x01\x00\x02\x00\x00\x00\x03\x00\x04\x00", 12) +
            "1000 2000 50 North\n1100,2100,60 South\r\n\n  1200\t2200 70\n");
  // Fixed format: easting 1-7, northing 9-15, height 17-19, after one header line.
  w.Put("radarimport", "fixed.txt",
        std::string("\x03\x00\x01\x06\x09\x06\x00\x00\x11\x02\x00\x00", 12) +
            "heading\n4123456 2865432 45\n4123457 2865433\n");

  // A block of 1600 zero bytes is followed by 6300 floats, 26800 bytes in all. The values fall as
  // 0.9, 0.45, 0.3 and start again after each hundred.
  std::string wake(1600, '\0');
  for (int i = 0; i < 6300; ++i) {
    const float v = 0.9f / (1.0f + static_cast<float>(i % 100));
    char b[4];
    std::memcpy(b, &v, 4);
    wake.append(b, 4);
  }
  w.Put("waketable", "wake.dat", wake);

  const fs::path samples = std::string(QV_FUZZ_SAMPLES_DIR) + "/Sample";
  std::string project = ReadFile(samples / "Sample.QVP");
  // Both texts are 22 characters long, so the replacement leaves the rest of the file where it
  // was. If the text is not found the project goes into the folder unchanged.
  if (const size_t at = project.find("Release=5.0 Format=5.0"); at != std::string::npos)
    project.replace(at, 22, "Release=4.0 Format=4.0");
  w.Put("projectupgrade", "rel4.folder",
        FolderInput({{"Sample.QVP", project + "MapPath=  C:\\QuorvaneR4\\Data\\Maps\r\n"},
                     {"SHADOW/A.TXT", "x"},
                     {"QVSTREAM/W001.dmp", "w"},
                     {"YIELD/y.txt", "y"},
                     {"LNORTH.qvn", "n"},
                     {"EnergyYield/SMP.qvy", ReadFile(samples / "EnergyYield/SMP.QVY")},
                     {"ZedeRazo/FSMP001.qvf", ReadFile(samples / "ZedeRazo/FSMP001.QVF")},
                     {"WindData/WSMP001.qvw", ReadFile(samples / "WindData/WSMP001.QVW")}}));

  // The run's name in the text is the same as the name of the seed file.
  w.Put("placeresults", "OSMP001.WOX",
        "Project  : SAMPLE   \r\nRun      : OSMP001\r\n\r\nTurbine  Easting  Northing\r\n\r\n"
        "  1  415300  5615400\r\n  2  415600  5615500\r\n");

  // Two stores as two parts. The first has a percent-coded name value, where %C3%A9 is one letter
  // in UTF-8 and %25 a percent sign, and an entry with an empty name; the second uses CR LF and
  // ends in a heading without its closing bracket.
  w.Put("settings", "stores.txt",
        "# user\n[Software\\Kelmor Release 5\\QvFuzz\\Settings]\nWindow=0A0B0C\nCount=12\n"
        "Name=caf%C3%A9 %25\n[Software\\Kelmor\\QuorvaneR5\\CurrentVersion]\nPathApp=/opt/q\n=default\n"
        "\n--qvfuzz-part--\n"
        "[Software\\Kelmor\\QuorvaneR5\\CurrentVersion]\r\nPathData=/srv/data\r\n[ bad line\r\n");

  qvtest::WaspLayout wasp;
  qvtest::WaspLayout upper = wasp;
  // The second grid differs from the first only in its height, so the folder holds two levels of
  // the same site.
  upper.height = 100;
  // The first byte tells the target which import to run: 0 here, 1 and 2 for the two seeds after
  // it. It is built with a count because a literal holding just a zero byte would give an empty
  // string.
  w.Put("flowimport", "wasp.folder",
        std::string(1, '\0') + FolderInput({{"h50.wrg", qvtest::WaspFile(wasp)}, {"h100.wrg", qvtest::WaspFile(upper)}}));
  // Both fields use the same axes, since they are two directions over one grid of 10 by 7 points.
  const std::vector<double> xs = qvtest::UnevenAxis(990, 30, 10), ys = qvtest::UnevenAxis(1995, 30, 7);
  w.Put("flowimport", "meteodyn.folder",
        std::string(1, '\1') +
            FolderInput({{qvtest::MeteoDynName(0, 50), qvtest::MeteoDynField(xs, ys, 0, 50)},
                         {qvtest::MeteoDynName(180, 50), qvtest::MeteoDynField(xs, ys, 180, 50)}}));
  const qvtest::WindSimLayout ws = qvtest::SmallWindSim();
  w.Put("flowimport", "windsim.folder",
        std::string(1, '\2') +
            FolderInput({{"Hill/dtm/dtm.log", ws.dtmLog()},
                         {"Hill/dtm/view.geo", ws.viewGeo()},
                         {"Hill/windfield/results/" + qvtest::WindSimLayout::velocityName(0, 50), ws.velocities(0, 50)},
                         {"Hill/windfield/results/" + qvtest::WindSimLayout::velocityName(180, 50),
                          ws.velocities(180, 50)}}));

  // Terrain building: the format's index among the target's, the options, the files.
  std::string xyz;
  // Seven columns and six rows, 100 apart, from 1000 to 1600 east and 1000 to 1500 north. The same
  // text serves terrain building and grid conversion.
  for (int r = 0; r < 6; ++r)
    for (int c = 0; c < 7; ++c)
      xyz += std::to_string(1000 + 100 * c) + " " + std::to_string(1000 + 100 * r) + " " +
             std::to_string(50 + 3 * c + 2 * r) + "\n";
  const std::string surfer = "DSAA\r\n3 2\r\n1000 1200\r\n2000 2100\r\n1 6\r\n1 2 3\r\n4 5 1.70141e38\r\n";
  // The two leading bytes need an explicit length, because the first one is zero.
  w.Put("terrainbuild", "own.folder",
        std::string("\x00\x20", 2) + FolderInput({{"SampleHill.GTH", ReadFile(samples / "SampleHill.GTH")}}));
  w.Put("terrainbuild", "xyz.folder", std::string("\x01\x02", 2) + FolderInput({{"a.xyz", xyz}}));
  w.Put("terrainbuild", "surfer.folder", std::string("\x09\x04", 2) + FolderInput({{"a.grd", surfer}}));
  w.Put("terrainbuild", "contours.folder",
        std::string("\x12\x22", 2) + FolderInput({{"SampleHill.CTH", ReadFile(samples / "Contours/SampleHill.CTH")}}));
  w.Put("terrainbuild", "dxf.folder",
        std::string("\x17\x2A", 2) + FolderInput({{"SampleHill.DXF", ReadFile(samples / "Contours/SampleHill.DXF")}}));
  w.Put("terrainbuild", "wasp.folder",
        std::string("\x18\x21", 2) + FolderInput({{"SampleRough.CTR", ReadFile(samples / "SampleRough.CTR")}}));
  // Grid conversion reads one file, so the data follows the two leading bytes directly, without a
  // name line as in the folder inputs.
  w.Put("gridconvert", "xyz.txt", std::string("\x00\x04", 2) + xyz);
  w.Put("gridconvert", "surfer.grd", std::string("\x08\x02", 2) + surfer);
  w.Put("gridconvert", "arbitrary.xyz", std::string("\x01\x09", 2) + qvtest::Survey(6, 8, 25, true, false, 3));
}

// The small readers around the documents: file index titles, project identities, error
// texts, the tool list, wind-flow grids and background map images.
void OtherReaderSeeds(SeedWriter& w) {
  const fs::path samples = std::string(QV_FUZZ_SAMPLES_DIR) + "/Sample";
  const fs::path tree = std::string(QV_FUZZ_SAMPLES_DIR) + "/..";
  // There is no test for the whole family: the copies and short texts filter themselves, and each
  // costly block below asks for its own targets.
  w.Copy("filetitle", samples / "Sample.QVP");
  w.Copy("filetitle", samples / "SampleHill.GTH");
  w.Copy("projectinfo", samples / "Sample.QVP");
  w.Put("projectinfo", "bare.QVP",
        "[PROJECT]                Release=5.0 Format=4.1\r\n" +
            KeyLines({"Title", "Author", "Comment", "DateCreated", "TimeCreated", "DateRevised",
                      "TimeRevised"},
                     "x") +
            KeyLines({"Version", "Access", "Format"}, "1") + "[GENERAL]\r\n" +
            KeyLine("ProjectName", "Seed") + KeyLine("Abbreviation", "SEE"));
  w.Copy("errortext", tree / "foundation/resources/GeometryErrorNumber.h");
  w.Put("errortext", "two.h",
        "#define QV_ERR_A 15017 // Could not open file\n#define QV_ERR_B 15021 // No strings\n");
  w.Copy("toollist", tree / "designer/resources/TOOLS.TXT");

  if (w.Wants({"streamvel", "placeflow"})) {
    // x, y = 0, 100 with heights 10, 50 and directions 0, 120, 240.
    const std::string path = w.Scratch("flow.FTV");
    // The four sizes are x, y, heights and directions. The grid stores the last two as levels, 2
    // heights times 3 directions, which is the 6 passed to CreateGrid and used as the limit of the
    // loop.
    const int32_t dims[4] = {2, 2, 2, 3};
    const float xs[2] = {0, 100}, ys[2] = {0, 100}, hs[2] = {10, 50}, ds[3] = {0, 120, 240};
    CGridData g;
    if (g.CreateGrid(path, "FTV1", 4, 2, 2, 6, 4, 256, 4, dims)) {
      for (int32_t level = 1; level <= 6; ++level) {
        g.SetLevel(level);
        const float row[2] = {1.0f + level / 10.0f, 0.9f};
        g.WriteRow(1, row);
        g.WriteRow(2, row);
      }
      g.WriteXCoordinates(xs);
      // The axis numbers count from 1 in the order of the sizes, so 3 is the heights and 4 the
      // directions. The arrays must be as long as those sizes, two and three values.
      g.WriteYCoordinates(ys);
      g.WriteAxisVector(3, hs);
      g.WriteAxisVector(4, ds);
      if (g.CloseGrid(false)) {
        w.Put("streamvel", "flow.FTV", ReadFile(path));
        w.Put("placeflow", "flow.FTV", ReadFile(path));
      }
    }
  }

  if (w.Wants({"flowmodelfiles"})) {
    // An 8 x 8 model grid with its axes, a height listing and an 8 x 8 component grid of one
    // level, as parts of one input.
    const std::string path = w.Scratch("model.fth");
    const int32_t dims[3] = {8, 8, 1};
    float axis[8];
    // Runs from -200 to 150 in steps of 50, so the origin falls on the fifth point. The same axis
    // is used for both directions and in both grids.
    for (int i = 0; i < 8; ++i) axis[i] = 50.0f * (i - 4);
    CGridData g;
    std::string grid;
    if (g.CreateGrid(path, "FTH1", 4, 8, 8, 1, 4, 256, 3, dims)) {
      const float row[8] = {1, 2, 3, 4, 5, 6, 7, 8}, zero = 0;
      for (int r = 1; r <= 8; ++r) g.WriteRow(r, row);
      g.WriteXCoordinates(axis);
      g.WriteYCoordinates(axis);
      g.WriteLevelCoordinates(&zero);
      // The text stays empty if the grid cannot be made or closed, and the seed is then left out
      // as a whole, since its parts are told apart by position.
      if (g.CloseGrid(true)) grid = ReadFile(path);
    }
    const std::string listing =
        "   1  3.3333e+02   10.00       1.250e-02   1.234e-02   4.321e-02   1.100e+01\r\n"
        "   2  1.6667e+03   50.00       6.250e-02   8.000e-03   2.000e-02   1.500e+01\r\n"
        "   3  3.3333e+03  100.00       1.250e-01   7.000e-03   1.800e-02   1.700e+01\r\n";
    std::string comp(256, '\0');
    // Overwrites four bytes in place without changing the length, so an offset may be at most 252
    // in this header of 256 bytes.
    auto put = [&comp](size_t at, int32_t v) { std::memcpy(&comp[at], &v, 4); };
    // The replaced stretch and the new text are both twelve characters long, so the offsets after
    // it keep their meaning.
    comp.replace(0, 12, "IIDAGD01FHU1");
    comp.replace(96, 20, "01-JAN-1997 12:00:00");
    const int32_t fields[] = {256, 32, 11, 0, 0x00040004, 32, 0, 1, 8, 1, 8, 1, 1, 8, 8, 1, 1, 1, 1, 0};
    // Twenty numbers from offset 116, which follows directly on the text at 96 to 115; the last
    // one ends at 196.
    for (size_t k = 0; k < sizeof fields / sizeof fields[0]; ++k) put(116 + 4 * k, fields[k]);
    put(248, 4);
    put(252, 3);
    // The 8 by 8 values take 256 bytes, so the block added next begins at offset 512.
    for (int k = 0; k < 64; ++k) {
      const float v = 0.01f * k;
      comp.append(reinterpret_cast<const char*>(&v), 4);
    }
    // The axis header: the three sizes 8, 8 and 1 at its start and zeros up to 256 bytes. The two
    // axes and the level coordinate must follow in that order.
    std::string block(256, '\0');
    std::memcpy(&block[0], &dims[0], 4);
    std::memcpy(&block[4], &dims[1], 4);
    std::memcpy(&block[8], &dims[2], 4);
    comp += block;
    comp.append(reinterpret_cast<const char*>(axis), sizeof axis);
    comp.append(reinterpret_cast<const char*>(axis), sizeof axis);
    const float level = 10;
    comp.append(reinterpret_cast<const char*>(&level), 4);
    const std::string sep = "\n--qvfuzz-part--\n";
    if (!grid.empty()) w.Put("flowmodelfiles", "direction.bin", grid + sep + listing + sep + comp);
  }

  if (w.Wants({"flowanalysis"})) {
    // A normalisation listing of two directions at two heights.
    w.Put("flowanalysis", "run.FRF",
          "Direction Height Z0 Ratio\r\n\r\n"
          "    0.00   40.00  0.0300  1.0500\r\n    0.00   80.00  0.0300  1.1200\r\n"
          "  180.00   40.00  0.0400  0.9800\r\n  180.00   80.00  0.0400  1.0600\r\n");
  }

  if (w.Wants({"geoimage"})) {
    // A georeferenced RGB image, a palette image and copies of it as PNG and BMP.
    GDALAllRegister();
    const std::string rgb = w.Scratch("rgb.tif"), pal = w.Scratch("pal.tif");
    double gt[6] = {410000, 10, 0, 5615000, 0, -10};
    if (GDALDatasetH ds = GDALCreate(GDALGetDriverByName("GTiff"), rgb.c_str(), 6, 4, 3,
                                     GDT_Byte, nullptr)) {
      GDALSetGeoTransform(ds, gt);
      unsigned char px[24];
      for (int b = 1; b <= 3; ++b) {
        // The band number scales the pattern, so the three bands differ; products above 255 wrap
        // in the cast.
        for (int i = 0; i < 24; ++i) px[i] = static_cast<unsigned char>(i * 10 * b);
        GDALRasterBandH band = GDALGetRasterBand(ds, b);
        GDALSetRasterColorInterpretation(band, GDALColorInterp(GCI_RedBand + b - 1));
        if (GDALRasterIO(band, GF_Write, 0, 0, 6, 4, px, 6, 4, GDT_Byte, 0, 0) != CE_None)
          std::fprintf(stderr, "makeseeds: the image's band %d was not written\n", b);
      }
      GDALClose(ds);
      w.Put("geoimage", "rgb.tif", ReadFile(rgb));
    }
    if (GDALDatasetH ds = GDALCreate(GDALGetDriverByName("GTiff"), pal.c_str(), 5, 3, 1,
                                     GDT_Byte, nullptr)) {
      GDALRasterBandH band = GDALGetRasterBand(ds, 1);
      GDALColorTableH table = GDALCreateColorTable(GPI_RGB);
      // Four palette entries, which match the pixel values 0 to 3 written below. Red rises by 60
      // from entry to entry while green falls by the same amount.
      for (int i = 0; i < 4; ++i) {
        const GDALColorEntry e{short(60 * i), short(255 - 60 * i), 128, 255};
        GDALSetColorEntry(table, i, &e);
      }
      GDALSetRasterColorTable(band, table);
      // The band makes its own copy of the table, so it can be destroyed straight after being set.
      GDALDestroyColorTable(table);
      unsigned char px[15];
      for (int i = 0; i < 15; ++i) px[i] = static_cast<unsigned char>(i % 4);
      if (GDALRasterIO(band, GF_Write, 0, 0, 5, 3, px, 5, 3, GDT_Byte, 0, 0) != CE_None)
        std::fprintf(stderr, "makeseeds: the palette image was not written\n");
      // The copies are made from the dataset while it is still open. Each copy is closed before
      // its file is read, and the original after the loop for the same reason.
      for (const char* copy : {"PNG", "BMP"}) {
        const std::string name = std::string("pal.") + (copy[0] == 'P' ? "png" : "bmp");
        const std::string out = w.Scratch(name);
        if (GDALDatasetH c = GDALCreateCopy(GDALGetDriverByName(copy), out.c_str(), ds, FALSE,
                                            nullptr, nullptr, nullptr)) {
          GDALClose(c);
          w.Put("geoimage", name, ReadFile(out));
        }
      }
      GDALClose(ds);
      w.Put("geoimage", "pal.tif", ReadFile(pal));
    }
  }
}

// Radar runs with groups, circles and zones (also under the zones' older section name),
// and radar lists.
void RadarSeeds(SeedWriter& w) {
  if (!w.Wants({"radarrun", "radarlist"})) return;
  CQVProject project;
  project.m_strProjectName = "SEED";
  CRadarData run(&project);
  run.SetProjectName("SEED");
  run.NoOfRadars = 3;
  // Three radars that differ in place and radius: 1000, 3000 and 5000 east with radii 0, 4000 and
  // 8000. The first one therefore has no radius.
  for (int32_t k = 0; k < run.NoOfRadars; ++k) {
    run.RadarLabel[k] = "Radar " + std::to_string(k + 1);
    run.RadarEasting[k] = 1000 + 2000 * k;
    run.RadarNorthing[k] = 3000 - 500 * k;
    run.RadarRadius[k] = 4000 * k;
  }
  run.RadarAboveSeaLevel[1] = 1;
  run.NoOfCircles = 2;
  run.CircleRadius[0] = 2000;
  run.CircleRadius[1] = 5000;
  run.Colour = 0x0080FF;
  auto zone = std::make_unique<CMapContour>(0.0, 25.5, 0, CMapConList::ctRegion);
  zone->m_Eastings = {2000, 4000, 3000, 2000};
  zone->m_Northings = {2000, 2000, 4500, 2000};
  // The coordinates are assigned directly and the constructor was given no points, so the count is
  // set by hand and has to match the four entries.
  zone->m_nPoints = 4;
  run.m_IntZones.AddContour(std::move(zone));
  run.ComputeZoneExtents();
  const std::string path = w.Scratch("run.QVD");
  if (run.OnSaveDocument(path, true)) w.Put("radarrun", "bands.QVD", ReadFile(path));
  run.DisplayType = 1;
  run.BuildGroups();
  // Set after BuildGroups, so the groups exist before they are marked as custom.
  run.m_GroupList.Custom = 1;
  if (run.OnSaveDocument(path, true)) {
    std::string bytes = ReadFile(path);
    w.Put("radarrun", "groups.QVD", bytes);
    // The first pair leaves out the opening bracket so that it fits the section's start line and
    // its end line alike. The zone lines include it and need a pair for each.
    for (auto [from, to] : {std::pair<const char*, const char*>{"INTERFERENCEZONES]", "EXCLUSIONZONES]"},
                            {"[INTZONE]", "[XZONE]"}, {"[ENDINTZONE]", "[ENDXZONE]"},
                            {"NoOfIntZones", "NoOfExcZones"}})
      for (size_t at = bytes.find(from); at != std::string::npos; at = bytes.find(from, at))
        bytes.replace(at, std::strlen(from), to);
    // The older section has no IntBoundary key.
    if (const size_t at = bytes.find("IntBoundary="); at != std::string::npos)
      bytes.erase(at, bytes.find('\n', at) + 1 - at);
    w.Put("radarrun", "exclusion.QVD", bytes);
  }

  CQVRadarList list;
  list.m_nOutputFormat = 4;
  const std::string listPath = w.Scratch("list.WRD");
  // The list is saved before any radar is added, for a file with a header and no entries, and
  // again with two.
  if (list.OnSaveDocument(listPath, true)) w.Put("radarlist", "empty.WRD", ReadFile(listPath));
  list.m_Radars = {CRadarLocation(410000, 5610000, 0, 25.5, 0.5, 0, "North"),
                   CRadarLocation(412000, 5608000, 1, 310, 0, 30000, "Hill top")};
  if (list.OnSaveDocument(listPath, true)) w.Put("radarlist", "two.WRD", ReadFile(listPath));
}

// Viewpoint sets with lights of both kinds in every release (release 4 in the 4.2.5.3
// form too), and runs with locators and zones in every release with the sample's own.
void PhotomontageSeeds(SeedWriter& w) {
  if (!w.Wants({"viewpointset", "montagerun"})) return;
  CQVProject project;
  project.m_strProjectName = "SEED";
  CQvWireData set(&project);
  set.SetProjectName("SEED");
  set.SetDefaultViewpoint()->ViewID = "Church";
  set.AddViewpoint()->ViewEasting = 2500;
  set.m_nNoOfQuorvanes = 1;
  set.m_Farms[1].LayoutFile = "Other.QVL";
  for (int32_t type : {CAviationLight::kNacelle, CAviationLight::kTower}) {
    auto light = std::make_unique<CAviationLight>();
    // The defaults come first and the settings after them replace some of these. The number of
    // flashes is set before the two entries are written.
    light->SetDefaults(type);
    light->SetNumber(2);
    light->SetNumOfFlashes(2);
    light->m_nFlashes[0] = 100;
    light->m_nFlashes[1] = 50;
    const int32_t ids[] = {1, 3};
    if (type == CAviationLight::kTower) light->SetTurbineIDs(2, ids);
    // Each kind goes to its own farm: the index is the distance of the type from the nacelle kind,
    // so nacelle lights land in farm 0. Only the tower kind gets a list of turbines, two of them.
    set.m_Farms[static_cast<size_t>(type - CAviationLight::kNacelle)].Lights.push_back(std::move(light));
  }
  for (int32_t format : {5, 4, 3}) {
    set.m_nOutputFormat = format;
    const std::string path = w.Scratch("set.VPT");
    if (set.OnSaveDocument(path, true))
      w.Put("viewpointset", "format" + std::to_string(format) + ".VPT", ReadFile(path));
  }
  // The loop left the format at 3, so it is set to 4 again before the flag for the special form.
  set.m_nOutputFormat = 4;
  set.m_bRel4253 = 1;
  const std::string setPath = w.Scratch("set.VPT");
  if (set.OnSaveDocument(setPath, true)) w.Put("viewpointset", "rel4253.VPT", ReadFile(setPath));

  CQvMontageData run(&project);
  run.SetProjectName("SEED");
  run.DirectionType = 1;
  run.m_nFogModel = 3;
  run.m_nFogColourSource = 1;
  run.AddLocator(1000, 2000);
  // Names the locator that was just added, which is the last entry of the list.
  run.Label.back() = "Church";
  auto zone = std::make_unique<CMapContour>(0.0, 0.0, 0, CMapConList::ctRegion);
  zone->m_dValue = 1;
  zone->m_Eastings = {10, 200, 200};
  zone->m_Northings = {10, 10, 300};
  run.m_ExcZones.AddContour(std::move(zone));
  // Takes over the farms of the viewpoint set built above, so the run is saved with the same
  // lights and layouts.
  run.GetWireData().CopyFarmList(&set);
  run.GetWireData().SetDefaultViewpoint();
  for (int32_t format : {5, 4, 3}) {
    run.SetOutputRelease(format);
    const std::string path = w.Scratch("run.QVV");
    if (run.OnSaveDocument(path, true))
      w.Put("montagerun", "format" + std::to_string(format) + ".QVV", ReadFile(path));
  }
  const fs::path samples = std::string(QV_FUZZ_SAMPLES_DIR) + "/Sample/Photomontage";
  w.Put("montagerun", "sample.QVV", ReadFile((samples / "SMP01.QVV").string()));
  w.Put("viewpointset", "sample.VPT", ReadFile((samples / "SMP01.VPT").string()));
}

// Survey lists as the append dialogs read them: the first byte picks the layout, then
// fixed columns with titles and CR LF, free fields with an empty field, locators.
void PointImportSeeds(SeedWriter& w) {
  if (!w.Wants({"pointimport"})) return;
  // The lengths are given by hand, since a string made from a literal alone would end at the first
  // zero byte. They have to be recounted when a text changes: the next line's 85 is 1 for the
  // layout byte, 62 for the first line and 22 for the second.
  w.Put("pointimport", "empty.txt", std::string("\x00", 1));
  w.Put("pointimport", "fixed-title.txt", std::string("\x01    410600   5610900  1.6 045.0    410700   5611000 Lane end\x0d\x0a    410800   5611000\x0d\x0a", 85));
  // The literal is split after the layout byte because a hexadecimal escape takes in all the
  // hexadecimal digits that follow; written as one, the digits of 1000 would become part of the
  // byte.
  w.Put("pointimport", "free-title.txt", std::string("\x02" "1000,2000,,45,,,,Hill top\x0a" "1 2 3 4 5 6 7 8\x0a", 43));
  w.Put("pointimport", "locator-fixed.txt", std::string("\x11" "410600  5610900 2.5 1.0 Gate\x0a" "4106\x0a", 35));
  w.Put("pointimport", "locator-free.txt", std::string("01 2 3 4 Gate post\x0d\x0a\x09\x09\x0a", 23));
}

// Display profile files: the default profile with a named one, and a rendered turbine
// image file of a few rows for the compositor.
void MontageProfileSeeds(SeedWriter& w) {
  if (!w.Wants({"montageprofile", "turbineimage"})) return;
  CQvMontageProfileData profiles;
  profiles.AddProfile();
  // The pointer is to the second profile, so the first keeps its default settings.
  CQvMontageProfile* named = profiles.AddProfile();
  named->Description = "SMP01.QVV";
  named->Settings.Turbine = 0x808080;
  const std::string path = w.Scratch("profiles.prf");
  if (profiles.OnSaveDocument(path)) w.Put("montageprofile", "two.prf", ReadFile(path));
  std::string image;
  auto put = [&](int32_t v) {
    // Writes the lowest byte first by shifting, so the file is the same on a machine with another
    // byte order.
    for (int i = 0; i < 4; ++i) image.push_back(static_cast<char>((static_cast<uint32_t>(v) >> (8 * i)) & 255));
  };
  const int32_t w6 = 6, h4 = 4;
  // Ten numbers make a header of 40 bytes, with the width and height as the fourth and fifth. The
  // 4 rows of 5 planes of 6 bytes after it add 120.
  for (int32_t v : {5, 10, 3, w6, h4, 1, 230, 230, 230, 230}) put(v);
  for (int32_t r = 0; r < h4; ++r)
    for (int plane = 0; plane < 5; ++plane)
      for (int32_t c = 0; c < w6; ++c)
        image.push_back(static_cast<char>(plane == 1 ? (c % 3 == 0 ? 255 : c * 40) : 100 + 20 * plane));
  w.Put("turbineimage", "small.T01", image);
}

// Batch export list files: the sample run by both separators with a trailing blank, a
// repeat in other letter case, a long line and a backup file's name.
void BatchListSeeds(SeedWriter& w) {
  if (!w.Wants({"batchlist"})) return;
  const std::string run = std::string(QV_FUZZ_SAMPLES_DIR) + "/Sample/Photomontage/SMP01.QVV";
  std::string back = run;
  // The same path with the other separator, so two lines name one file. The third line changes
  // just the last three letters to lower case.
  for (char& c : back) c = c == '/' ? '\\' : c;
  w.Put("batchlist", "runs.txt",
        run + " \r\n" + back + "\r\n" + run.substr(0, run.size() - 3) + "qvv\n" +
            std::string(700, 'a') + ".qvv\n\nView1.QVV.bak\n");
}

// A frame archive of two small RGB blocks over two frames, and its description.
void FrameArchiveSeeds(SeedWriter& w) {
  if (!w.Wants({"framearchive", "animdata"})) return;
  CAnimData d;
  // The frames are allocated and the file names set before CreateArchive, which relies on them to
  // know what to create and where.
  d.AllocateFrames(2);
  d.SetFileNames(w.Scratch("Run"));
  d.NoOfFrames = 2;
  d.TimeStep = 0.1;
  d.HorizontalOrig = {3, 20}, d.VerticalOrig = {4, 0};
  d.HorizontalLength = {5, 3}, d.VerticalLength = {4, 6};
  d.NoOfBlocks = 2;
  if (!d.CreateArchive()) return;
  for (int32_t f = 0; f < 2; ++f)
    for (int32_t b = 0; b < 2; ++b) {
      const int32_t bw = d.HorizontalLength[size_t(b)], bh = d.VerticalLength[size_t(b)];
      // Rounds the row up to a multiple of four bytes: a block 5 wide has 15 bytes and takes 16, a
      // block 3 wide has 9 and takes 12.
      const size_t row = (size_t(bw) * 3 + 3) / 4 * 4;
      qvar::ArchiveImage image;
      auto* pixels = new uint8_t[row * size_t(bh)];
      // Frame and block both enter the pattern, so no two of the four images start with the same
      // byte: 0 and 1 in the first frame, 50 and 51 in the second.
      for (size_t i = 0; i < row * size_t(bh); ++i) pixels[i] = uint8_t(i * 7 + f * 50 + b);
      image.SetImage(uint32_t(bw), uint32_t(bh), 6407, 4, pixels);
      qvar::ArchiveWriteImage writer;
      writer.m_pari = &image;
      char name[32];
      std::snprintf(name, sizeof name, "L%02d_X%02d_Y00.png", f, b);
      d.GetArchive()->WriteFile(name, writer);
    }
  // The archive is closed before it is read, and the description is stored after it. If that step
  // fails neither file becomes a seed.
  d.CloseArchive(false);
  if (!d.StoreFile(640, 480)) return;
  w.Put("framearchive", "two.pnga", ReadFile(d.GetArchiveName()));
  w.Put("animdata", "two.mva", ReadFile(w.Scratch("Run") + ".mva"));
}

// Measured series: a layout and its data in one input (dated free columns averaged by the
// hour, fixed columns with a month name, numbered records from a start date, a scan), and
// frequency-table definitions in both formats with a table to read them on.
void SeriesSeeds(SeedWriter& w) {
  if (!w.Wants({"timeseries", "tfwfile", "rawwind", "windrawdata", "wasppow", "wasptab", "wasprsf"})) return;
  const std::string sep = "\n--qvfuzz-part--\n";
  {
    CTimeSeries t;
    t.SetDefinition(0, 0, 1, 1, 1, 7, 0, 0, 10);
    // The codes follow the columns of the text below: year, month, day, hour and minute, then two
    // measured values. The last column alone gets real limits, 0 to 360.
    const int32_t codes[7] = {101, 102, 103, 104, 105, 4, 21};
    for (int32_t i = 1; i <= 7; ++i)
      t.SetColumn(i, i, 0, codes[i - 1], i == 7 ? 0.0f : -1e20f, i == 7 ? 360.0f : 1e20f);
    t.m_nDateMode = 1;
    t.m_nAveragingMode = 3;
    std::string data = "Mast at 80 m\r\n";
    // Nine rows whose minutes run 0 to 50 and then 0, 10 and 20 again, all within hour 23. The
    // last value starts at 350 and passes through 0 to 70, so its average has to cope with the
    // turn at north.
    for (int m = 0; m < 90; m += 10)
      data += "2004 Feb 29 23 " + std::to_string(m % 60) + " 7." + std::to_string(m) + " " +
              std::to_string((350 + m) % 360) + "\r\n";
    // A row at hour 24 on a leap day, with a value that is not a number.
    data += "2004 2 29 24 0 nan 10\r\n";
    w.Put("timeseries", "hourly.txt", WriteSeriesLayout(t) + sep + data);
    t.m_nScanOnly = 1;
    w.Put("timeseries", "scan.txt", WriteSeriesLayout(t) + sep + data);
    // Turned off again so that the row limit is tried without the scan. The limit of 5 is less
    // than the number of rows in the data.
    t.m_nScanOnly = 0;
    t.m_nRowsToStore = 5;
    w.Put("timeseries", "rows.txt", WriteSeriesLayout(t) + sep + data);
  }
  {
    CTimeSeries t;
    t.SetDefinition(1, 2, 0, 0, 2, 4, 0, 0, 60);
    // The column ranges fit the first line of a record, "03 MAR 05": 1 to 2 is the day, 4 to 6 the
    // month's name and 8 to 9 a year of two digits. The value stands on the line after it.
    t.SetColumn(1, 1, 2, 103, 0, 0);
    t.SetColumn(2, 4, 6, 102, 0, 0);
    t.SetColumn(3, 8, 9, 101, 0, 0);
    t.SetColumn(4, 11, 16, 4, 0, 50, 0.5f, 1);
    t.m_nDateMode = 3;
    t.m_nAveragingMode = 3;
    w.Put("timeseries", "fixed.txt",
          WriteSeriesLayout(t) + sep + "03 MAR 05\r\n    12.5\r\n04 DEC 99\r\n    60.0\r\n");
  }
  {
    CTimeSeries t;
    t.SetDefinition(0, 1, 0, 0, 1, 3, 0, 0, 60);
    t.SetColumn(1, 1, 0, 0, 0, 0);
    t.SetColumn(2, 2, 0, 111, 0, 0);
    t.SetColumn(3, 3, 0, 4, -100, 100);
    t.m_nStartColumn = 2;
    t.m_nDateMode = 4;
    t.m_nAveragingMode = 3;
    // The start is two hours before the end of 2147, so hourly records soon pass into 2148.
    // Written as year, month, day and hour in one number, 2147123122 still fits a signed 32-bit
    // integer and 2148010100 does not.
    t.m_nStartYear = 2147, t.m_nStartMonth = 12, t.m_nStartDay = 31, t.m_nStartHour = 22;
    // Positions inside a date such as "2004/Jan/05": characters 1 to 4 are the year, 6 to 8 the
    // month and 10 to 11 the day, eleven characters in all.
    t.m_nYearStart = 1, t.m_nYearEnd = 4, t.m_nMonthStart = 6, t.m_nMonthEnd = 8;
    t.m_nDayStart = 10, t.m_nDayEnd = 11, t.m_nDateWidth = 11;
    w.Put("timeseries", "numbered.txt",
          WriteSeriesLayout(t) + sep + "xA 2004/Jan/05 1\nxB 2004/Feb/06 2\nxC 3\nab\n");
  }
  if (w.Wants({"rawwind"})) {
    // Two anemometers with their deviations and a direction, two lines per record.
    CTimeSeries t;
    t.SetDefinition(0, 1, 1, 0, 2, 5, 0, 0, 10);
    for (int32_t i = 1; i <= 5; ++i) t.SetColumn(i, i, 0, 4, -1e20f, 1e20f);
    // Three parts in fixed order: the layout, a line of settings, and the data. Two of the records
    // hold an odd value on purpose of range: a direction of -710 and a speed column that is not a
    // number.
    w.Put("rawwind", "twoheights.txt",
          WriteSeriesLayout(t) + sep + "12 -15 0 25 1 1 2 3 4 5 0 0 1 10 30" + sep +
              "V1 V2 SD1 SD2 / DIR\r\n6.1 7.0 0.6 0.7\r\n350\r\n25 26 1 1\r\n10\r\n"
              "4.2 4.9 0.5 0.5\r\n-710\r\n0.5 0.6 nan 0.1\r\n90\r\n");
  }
  if (w.Wants({"wasppow"})) {
    // A power curve with thrust (odd first byte) and a PARK file with more thrust rows.
    w.Put("wasppow", "powercurve.pow", "1Test\r\n0\r\n1 1000\r\n4 20 0.8\r\n5 60 0.7\r\n");
    w.Put("wasppow", "park.trb", "01 2\r\n2\r\n4 20\r\n5 60\r\n3\r\n4 0.8\r\n5 0.7\r\n6 0.6\r\n");
  }
  if (w.Wants({"wasptab"})) {
    // A histogram with its frequency line, one cumulative from the top, one of Weibull values.
    w.Put("wasptab", "table.tab",
          "Station\r\n 55.0 12.0 10.0\r\n 4 1.0 0.0 0\r\n 25 25 25 25\r\n 1 100 200 300 400\r\n"
          " 2 400 300 200 100\r\n 3 500 500 500 500\r\n");
    w.Put("wasptab", "cumulative.tab", "T\n0 0 50\n1 1.0 0 -1\n-\n1 5000\n2 3000\n3 1000\n");
    w.Put("wasptab", "weibull.tab", "W\n0 0 30\n2 1.0 0 2\n40 60\n8.0 6.5\n2.0 1.8\n");
  }
  if (w.Wants({"wasprsf"})) {
    // Point 1 of a resource grid of four sectors, after a header line.
    std::string line = "P1          410000.0 5612000.0   123.0 60.0 7.50 2.100            400  4";
    // Each sector takes 13 characters, and the four groups agree with the 4 that ends the text
    // before them. The line is then filled with blanks to 240 characters.
    for (int s = 0; s < 4; ++s) line += " 250  70  205";
    line.resize(240, ' ');
    w.Put("wasprsf", "point.rsf", std::string(1, '\0') + "Resource grid\r\n" + line + "\r\n");
  }
  if (w.Wants({"windrawdata"})) {
    // The conversion's own parser: two header lines, two lines a record, a calm, a nan and
    // a direction far beyond the sectors.
    const std::string sep = "\n--qvfuzz-part--\n";
    w.Put("windrawdata", "tworecordlines.txt",
          "2 1 0 2 7 1 2 3 4 5 6 7 1 60 -1e38 1e38" + sep +
              "Mast title\r\nV1 V2 SD1 SD2 DIR T P\r\n6.1 7.0 0.6 0.7\r\n350 10 1013\r\n"
              "0.2 0.3 0.1 0.1\r\n90 9 1012\r\n8 9 nan 1\r\n1e30 8 1011\r\n");
  }

  CTableSheetData sheet;
  // A reference into the sheet, so each change made through it also reaches the configuration
  // objects, which are given the sheet's address.
  CTableDefinition& d = sheet.Definition;
  d.General.NoOfHeaders = 1;
  d.General.LineTitle = 1;
  d.General.NoOfParameters = 4;
  d.Format.FirstPar = 2;
  // Four columns of values at 90 degrees each cover the full circle. The first column of the table
  // holds the speed, which is why the values start at field 2.
  d.Orientation.DirBinWidth = 90;
  d.Orientation.DirMinimum = 0;
  d.Units.NoOfCalms = 20;
  const std::string table = "Hours by speed\r\n0 10 20 30 40\r\n1 5 6 7 8\r\n2 1 2 3 4\r\n";
  const std::string path = w.Scratch("table.TFW");
  for (int32_t format : {5, 3}) {
    CTableFreqDistCfg cfg(&sheet);
    cfg.m_nOutputFormat = format;
    cfg.m_header.Title = "Seed table";
    if (cfg.OnSaveDocument(path, true))
      w.Put("tfwfile", "format" + std::to_string(format) + ".TFW", ReadFile(path) + sep + table);
  }
  // Changes the definition already used above, so settings not named here, such as the bin width,
  // stay as they were.
  d.General.FixedFormat = 1;
  d.Format.FirstChar = 3;
  d.Format.CharsPerVal = 5;
  d.Orientation.DirAlongCols = 1;
  d.General.NoOfParameters = 3;
  d.Units.UnitsData = 1;
  d.Units.UnitsVel = 1;
  CTableFreqDistCfg cfg(&sheet);
  if (cfg.OnSaveDocument(path, true))
    w.Put("tfwfile", "fixed.TFW",
          ReadFile(path) + sep + "Percent\r\nN   10.0 12.5  2.5\r\nE    5.0  7.0  3.0\r\n"
                                 "S   20.0 15.0  5.0\r\nW    9.0  8.0  3.0\r\n");
}

// Time-series definitions in both formats, free and fixed, and a real-world one, each
// with a few records to read them on.
void TimeSeriesDefinitionSeeds(SeedWriter& w) {
  if (!w.Wants({"tswfile"})) return;
  const std::string sep = "\n--qvfuzz-part--\n";
  const std::string path = w.Scratch("series.TSW");
  CTimeSeriesSheetData sheet;
  CTimeSeriesDefinition& d = sheet.Definition;
  d.Info.NoOfHeaders = 1;
  d.Info.LineTitle = 1;
  d.Info.NoOfParameters = 6;
  d.DateFree.DateSpec = 2;
  d.DateFree.DatePos = {1, 0, 0, 0};
  d.DateFree.DateDefn = "YYYY/MM/DD";
  d.DateFree.TimeSpec = 2;
  d.DateFree.TimePos = {2, 0, 0, 0};
  d.DateFree.TimeDefn = "HH:MM";
  // The positions follow the records below: field 1 is the date, 2 the time, 3 and 4 the speeds, 5
  // the direction and 6 the temperature.
  d.Params[kTSVel1].Position = 3;
  d.Params[kTSVel2].Position = 4;
  d.Params[kTSDir].Position = 5;
  d.Params[kTSTemp].Position = 6;
  d.Other.VelHeight1 = 80;
  d.Other.VelHeight2 = 60;
  d.Other.DirRepresentation = 1;
  d.Other.DirRepUnits = 30;
  // The later records test the edges: a direction of 400, and a date of 30 February.
  const std::string records = "Mast\r\n2001/01/01 00:00 5.5 4.9 350 12\r\n"
                              "2001/01/01 01:00 6.1 5.2 400 11\r\n2001/02/30 02:00 7 6 10 90\r\n";
  for (int32_t format : {5, 3}) {
    CTimeSeriesWindCfg cfg(&sheet);
    cfg.m_nOutputFormat = format;
    cfg.m_header.Title = "Seed series";
    if (cfg.OnSaveDocument(path, true))
      w.Put("tswfile", "format" + std::to_string(format) + ".TSW", ReadFile(path) + sep + records);
  }
  CTimeSeriesSheetData fixed;
  fixed.Definition.Info.FixedFormat = 1;
  // The first and last columns match the text below: year 1 to 4, month 6 to 7, day 9 to 10 and
  // hour 12 to 13. Speed follows at 15 to 19 and direction at 21 to 23.
  fixed.Definition.DateFixed.DateP1 = {1, 6, 9};
  fixed.Definition.DateFixed.DateP2 = {4, 7, 10};
  fixed.Definition.DateFixed.TimeP1 = {12, 0, 0};
  fixed.Definition.DateFixed.TimeP2 = {13, 0, 0};
  fixed.Definition.Params[kTSVel1] = {15, 19, 0, 80, 1, 0};
  fixed.Definition.Params[kTSDir] = {21, 23, 0, 360, 1, 0};
  if (CTimeSeriesWindCfg(&fixed).OnSaveDocument(path, true))
    w.Put("tswfile", "fixed.TSW",
          ReadFile(path) + sep + "2001 01 05 13  12.5 270\r\n2001 01 05 14  99.9 999\r\n");
  // A separate sheet made in its real-world form, whose three readings are fields 1, 2 and 3 of
  // each record.
  CTimeSeriesSheetData rw(true);
  rw.Definition.Info.NoOfParameters = 3;
  rw.Definition.RealWorld.Speed.Position = 1;
  rw.Definition.RealWorld.Direction = {2, 0, 0, 360};
  rw.Definition.RealWorld.Sun.Position = 3;
  rw.Definition.RealWorld.Height = 10;
  if (CTimeSeriesWindCfg(&rw).OnSaveDocument(path, true))
    w.Put("tswfile", "realworld.TSW", ReadFile(path) + sep + "5 180 50\r\n30 -5 120\r\n");
}


// Wind analysis runs of each historical kind in release 5, and one in release 3.
void WindRunSeeds(SeedWriter& w) {
  if (!w.Wants({"windrun"})) return;
  const std::string path = w.Scratch("run.QVW");
  for (int32_t type : {0, 1, 2}) {
    CQVMcpSheetData run;
    run.Files.SiteFileName = "SITE.TXT";
    run.Files.MetFileName = "MET.TXT";
    // The kind of history decides the file it names: kind 2 uses a wind rose, the others a text
    // file.
    run.Files.HistFileName = type == 2 ? "RHIST.QVR" : "HIST.TXT";
    run.Files.DataType = type;
    run.Method.NoOfSectors = 12;
    run.Output.OutputName = "ROUT001.QVR";
    run.Site.Definition.Info.NoofRecords = 2;
    run.Site.Definition.Params[kTSVel1].Position = 3;
    run.Met.Definition.Info.FixedFormat = 1;
    run.HistTable.Definition.General.NoOfParameters = 12;
    for (int32_t format : {5, 3}) {
      // Release 3 is written for kind 0 alone, so the loops give four seeds in all.
      if (format == 3 && type != 0) continue;
      CWindData doc(nullptr);
      doc.Bind(&run);
      doc.m_nOutputFormat = format;
      if (doc.OnSaveDocument(path, true))
        w.Put("windrun", "type" + std::to_string(type) + "rel" + std::to_string(format) + ".QVW",
              ReadFile(path));
    }
  }
}

// A dump of a small analysis with sector pairs and matched records, and the same results
// as the two older generations would hold them (their leading fields and tables).
void WindDumpSeeds(SeedWriter& w) {
  if (!w.Wants({"winddump"})) return;
  CQVMcpCalc calc;
  // The sector and match counts are held by the calculation and by its core; both are set, as the
  // dump is written without running the analysis that would keep them equal.
  calc.m_nSectors = calc.m_core.m_nSectors = 2;
  calc.m_nMatched = calc.m_core.m_nMatched = 3;
  calc.m_count = {2, 1};
  for (int32_t i = 0; i < 3; ++i) {
    // Records go to the sectors in turn, so sector 0 gets the first and third and sector 1 the
    // second, which agrees with the counts 2 and 1 set above.
    CMcpCore::Sector& s = calc.m_core.m_sector[static_cast<size_t>(i % 2)];
    s.keys.push_back(2001010100 + i);
    s.met.push_back(5.0f + static_cast<float>(i));
    s.site.push_back(5.5f + static_cast<float>(i));
    s.metDirection.push_back(10.0f + 180.0f * static_cast<float>(i % 2));
    s.siteDirection.push_back(12.0f + 180.0f * static_cast<float>(i % 2));
    calc.m_core.m_matchedKey.push_back(2001010100 + i);
    calc.m_core.m_matchedMet.push_back(5.0f + static_cast<float>(i));
    calc.m_core.m_matchedSite.push_back(5.5f + static_cast<float>(i));
    calc.m_core.m_matchedMetDirection.push_back(10.0f);
    calc.m_core.m_matchedSiteDirection.push_back(12.0f);
  }
  calc.m_predicted[3][1] = 120.0f;
  const std::string three = calc.WriteDump();
  w.Put("winddump", "gen3.WDU", three);
  // Generation 2: no units setting, 13 doubles per sector, then the two tables.
  std::string two = "IIARWD01WDU2" + three.substr(12, 20) + three.substr(36, 168 - 36);
  for (size_t s = 0; s < 36; ++s) {
    const int32_t count = calc.m_count[s];
    two.append(reinterpret_cast<const char*>(&count), 4);
    two.append(13 * 8, '\0');
  }
  // The position of the tables in generation 3: 168 bytes of header, then 36 sectors of a 4-byte
  // count and 21 doubles, 172 bytes each, which makes 6360.
  const size_t tables = 168 + 36 * (4 + 21 * 8);
  two += three.substr(tables, (3600 + 1296) * 4);
  w.Put("winddump", "gen2.WDU", two);
  // Generation 1: the ten means as floats, 7 floats per sector.
  std::string one = "IIARWD01WDU1" + three.substr(12, 20) + three.substr(36, 76 - 36);
  for (size_t i = 0; i < 10; ++i) {
    double v = 0;
    // Copied out byte by byte because the offset need not be aligned for a double. The ten values
    // fill bytes 76 to 155, and the 12 bytes kept after the loop complete the header up to 168.
    std::memcpy(&v, three.data() + 76 + 8 * i, 8);
    const float f = static_cast<float>(v);
    one.append(reinterpret_cast<const char*>(&f), 4);
  }
  one += three.substr(156, 12);
  for (size_t s = 0; s < 36; ++s) {
    const int32_t count = calc.m_count[s];
    one.append(reinterpret_cast<const char*>(&count), 4);
    one.append(7 * 4, '\0');
  }
  one += three.substr(tables, (3600 + 1296) * 4);
  w.Put("winddump", "gen1.WDU", one);
}

}  // namespace

// The sample's 3D files; the run with the files it names as the parts of one input.
void Scene3DSeeds(SeedWriter& w) {
  if (!w.Wants({"treegroup", "objectfile", "terrainrun", "scenerun", "terrainarchive"})) return;
  const fs::path site = std::string(QV_FUZZ_SAMPLES_DIR) + "/Sample";
  const std::string objects = (site / "Objects").string();
  const std::string files[] = {(site / "Quorvane3D/3SMP001.qv3").string(),
                               (site / "Terrain/TSMP001.tdb").string(),
                               objects + "/Forests/SMP001.qof", objects + "/Trees/SMP001.qot",
                               objects + "/Hedges/SMP001.qoh"};
  std::string parts;
  // The run comes first and the files it names follow in the order of the list. The indexes are
  // used again below: 1 is the terrain run and 2 to 4 are the object files.
  for (const std::string& f : files) parts += (parts.empty() ? "" : "\n--qvfuzz-part--\n") + ReadFile(f);
  w.Put("scenerun", "sample.qv3", parts);
  w.Put("terrainrun", "sample.tdb", ReadFile(files[1]));
  for (int i = 2; i < 5; ++i)
    w.Put("objectfile", fs::path(files[i]).filename().string() + std::to_string(i), ReadFile(files[i]));
  // A keyed archive of four small tiles from the sample's terrain run.
  if (w.Wants({"terrainarchive"})) {
    CQvReliefData run;
    if (run.OnOpenDocument(files[1])) {
      // The sizes are changed after opening, because opening the document would replace them, and
      // before the archive is written.
      run.CellSize = 3000;
      run.TerrainSize = 5;
      const std::string path = (fs::temp_directory_path() / "qvfuzz_seed.tdba").string();
      if (TerrainArchiveWriter(TerrainArchiveWriter::kSampleKeyWord).Write(run, QV_FUZZ_SAMPLES_DIR, path))
        w.Put("terrainarchive", "sample.tdba", ReadFile(path));
      std::error_code ec;
      // Uses the form with an error code, so a file that was never written does not raise an
      // exception. The bytes have been stored as a seed by then.
      fs::remove(path, ec);
    }
  }
  w.Put("treegroup", "two.tgd",
        "[TREEGROUPDATA]          Release=5.0 Format=4.0\r\n[HEADER]\r\nTitle=x\r\nAuthor=\r\n"
        "Comment=\r\nDateCreated=\r\nTimeCreated=\r\nDateRevised=\r\nTimeRevised=\r\nVersion=1\r\n"
        "Access=1\r\nFormat=1\r\n[ENDHEADER]\r\n[TREES]\r\nNoOfFiles=2\r\nFile=Oak.png\r\n"
        "File=..\\Ash.png\r\n[ENDTREES]\r\n[ENDTREEGROUPDATA]\r\n");
}

// Setup comes first so that the quiet services are in place before any document is opened or
// saved. The families share no data but the writer and its scratch folder, and each filters for
// itself.
int MakeSeeds(const std::string& folder, const std::string& only) {
  Setup();
  SeedWriter w(folder, only);
  ContourSeeds(w);
  GridSeeds(w);
  ArchiveSeeds(w);
  DocumentSeeds(w);
  DesignerSeeds(w);
  SmallFileSeeds(w);
  ZviSeeds(w);
  FlickerSeeds(w);
  FlickerDumpSeeds(w);
  YieldDumpSeeds(w);
  TerrainGridSeeds(w);
  MoreTerrainGridSeeds(w);
  ImportSeeds(w);
  RadarSeeds(w);
  PhotomontageSeeds(w);
  MontageProfileSeeds(w);
  BatchListSeeds(w);
  FrameArchiveSeeds(w);
  PointImportSeeds(w);
  OtherReaderSeeds(w);
  SeriesSeeds(w);
  TimeSeriesDefinitionSeeds(w);
  WindRunSeeds(w);
  WindDumpSeeds(w);
  Scene3DSeeds(w);
  FolderReaderSeeds(w);
  std::error_code ec;
  // Runs after the last family, since their scratch files live there. A failure to remove the
  // folder is ignored and does not change the count returned.
  fs::remove_all(fs::path(folder) / ".scratch", ec);
  return w.Count();
}

}  // namespace qvfuzz
