/*
 * Drives the HP-GL and SVG plot devices through page set-up, drawing and closing, and compares the
 * files they leave with bytes and coordinates worked out by hand. A plotting test opens a file,
 * sets the page, draws in twips or through the known page's window mapping, and then calls
 * Written, which closes the device and returns the text. HP-GL numbers are 1016 to the inch with
 * 200 taken off the first value; SVG numbers are twips with y counted down from the top. The
 * remaining tests cover failed writes, text measures, the calls a subclass receives, and text
 * replacement.
 */
#include "photomontage/output/gdevicehpgl.h"
#include "photomontage/output/gdevicesvg.h"
#include "photomontage/output/replaceintext.h"

#include "tests/photomontage/output/knownpage.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <regex>

namespace {

using pmtest::DrawKnownPage;
using pmtest::SetUpKnownPage;

// Closes the device and reads the file; every SVG document must parse.
std::string Written(CGDevice& dev, const std::string& path) {
  // The close has to come before the read: its result says whether the output reached the disk,
  // and a failed one leaves the earlier file in place.
  EXPECT_EQ(dev.Close(), 1);
  // The length test comes first because size() - 4 would wrap round on a shorter path. A name with
  // another ending skips the parse, which lets a test write bare elements that have no root.
  if (path.size() > 4 && path.substr(path.size() - 4) == ".svg") {
    EXPECT_EQ(pmtest::Run("xmllint --noout --nonet " + path), 0) << path;
  }
  return qvtest::ReadAll(path);
}

// Names come in readdir's order, so a caller that compares several must sort them. A folder that
// cannot be opened gives the same empty list as an empty one.
std::vector<std::string> FolderEntries(const std::string& folder) {
  std::vector<std::string> names;
  if (DIR* d = opendir(folder.c_str())) {
    while (dirent* e = readdir(d)) {
      std::string n = e->d_name;
      if (n != "." && n != "..") names.push_back(n);
    }
    closedir(d);
  }
  return names;
}

// The two 8 by 8 raster fills of the HP-GL header: number 2 has 64 zeros and number 1 has 64 ones.
// SetFillType(100) and SetFillType(101) refer to them as FT11,2 and FT11,1.
const std::string kRasterFills = [] {
  std::string s = "RF2,8,8";
  for (int i = 0; i < 8; ++i) s += ",0,0,0,0,0,0,0,0";
  s += ";RF1,8,8";
  for (int i = 0; i < 8; ++i) s += ",1,1,1,1,1,1,1,1";
  return s + ";";
}();

TEST(VectorDevice, PageSetUpOfLandscapeA4) {
  CGDeviceSVG svg;
  // 297 mm is 297 / 25.4 x 1440 = 16838 twips and 210 mm is 11906; the 2 cm margin rounds to 1134.
  EXPECT_EQ(svg.m_nViewBoxWidth, 16838);
  EXPECT_EQ(svg.m_nViewBoxHeight, 11906);
  EXPECT_EQ(svg.m_nMarginLeftTw, 1134);
  EXPECT_DOUBLE_EQ(svg.m_dPaperWidth, 29.7);
  CGDeviceHPGL hpgl;
  // Plotter units are 40 to the millimetre: 297 x 40 = 11880 and 210 x 40 = 8400. The offset of -5
  // is in millimetres and gives the -200 units seen in the plotted coordinates.
  EXPECT_EQ(hpgl.m_nFrameWidthPU, 11880);
  EXPECT_EQ(hpgl.m_nFrameHeightPU, 8400);
  EXPECT_DOUBLE_EQ(hpgl.m_dPlotOffsetX, -5.0);
  // Map modes: centimetres, then one that keeps the previous scale.
  hpgl.SetPage(13, 2, 9, 0, 0);
  EXPECT_NEAR(hpgl.m_dTwipsPerUnitX, 1440.0 / 2.54, 1e-9);
  hpgl.SetPage(8, 2, 9, 0, 0);
  EXPECT_NEAR(hpgl.m_dTwipsPerUnitX, 1440.0 / 2.54, 1e-9);
  // A paper code beyond the table is A4; an unknown orientation landscape.
  hpgl.SetPage(6, 7, 40, 0, 0);
  EXPECT_EQ(hpgl.m_nPaper, 9);
  EXPECT_EQ(hpgl.m_nOrientation, 2);
  // A custom page given in logical units.
  hpgl.SetPage(6, 2, 0, 14400, 7200);
  // Paper code 0 takes the size from the last two arguments. In map mode 6 a logical unit is one
  // twip, so the numbers arrive unchanged.
  EXPECT_EQ(hpgl.m_nPaperWidthTw, 14400);
  EXPECT_EQ(hpgl.m_nPaperHeightTw, 7200);
}

TEST(VectorDevice, HpglHeaderWrapperAndTrailerBytes) {
  qvtest::TempDir dir;
  const std::string path = dir / "plot.PLT";
  CGDeviceHPGL dev;
  ASSERT_EQ(dev.OpenFile(path), 1);
  dev.SetPage(6, 2, 9, 0, 0);
  dev.WriteHeader();
  dev.WriteTrailer();
  const std::string bytes = Written(dev, path);
  // The clip window is the printable area: the margin of 1134 twips is 800 units, less 200 gives
  // 600, and the right edge, 15704 twips, is 11080 units, less 200 gives 10880.
  const std::string body = "IN;NP256;SP1;WU0;PW0.10;SC0,1,0,1,2;TR0;" + kRasterFills +
                           "PW0.10;IW600,800,10880,7600;";
  // The picture frame is given in 1/720 inch, half the twips: 16838 / 2 = 8419 and 11906 / 2 =
  // 5953. The literal is split before the E because E is a hexadecimal digit and would be read as
  // part of the \x1b escape.
  const std::string start = "\x1b" "E\x1b&l1O\x1b&l0E\x1b*c8419x5953Y\x1b*p0x0Y\x1b*c0T\x1b%0B";
  const std::string end = "\x1b%0A\x1b" "E";
  EXPECT_EQ(bytes, start + body + end);

  // The plain plotter file has no wrapper.
  CGDeviceHPGL plain;
  plain.m_nFormat = CGDeviceHPGL::kPlain;
  ASSERT_EQ(plain.OpenFile(path), 1);
  plain.SetPage(6, 2, 9, 0, 0);
  plain.WriteHeader();
  plain.WriteTrailer();
  // The second plot reuses the path, so an exact match also shows that nothing of the longer
  // wrapped file remains.
  EXPECT_EQ(Written(plain, path), body);
}

TEST(VectorDevice, HpglDrawingCommands) {
  qvtest::TempDir dir;
  const std::string path = dir / "plot.PLT";
  CGDeviceHPGL dev;
  dev.m_nFormat = CGDeviceHPGL::kPlain;
  ASSERT_EQ(dev.OpenFile(path), 1);
  dev.SetPage(6, 2, 9, 0, 0);
  // Two pen-up moves to one point write one PU; a pen-down move to it is written again.
  dev.MoveTo(1440, 1440);
  dev.MoveTo(1440, 1440);
  dev.LineTo(1440, 1440);
  // A polygon.
  dev.BeginPolygon();
  // The caller sets this flag itself, after BeginPolygon and until EndPolygon has run. In the
  // expected bytes PM0 follows the first PU, since HP-GL takes the pen's position on entering
  // polygon mode as the first vertex.
  dev.m_bInPolygon = 1;
  dev.MoveTo(2880, 1440);
  dev.LineTo(4320, 1440);
  dev.LineTo(4320, 2880);
  dev.EndPolygon();
  dev.m_bInPolygon = 0;
  dev.FillPolygon();
  // Widths are tenths of a millimetre, so 2 becomes 0.20. A width of 40 comes out as 2.80 and not
  // 4.00, so wide pens are limited.
  dev.SetPenWidth(2);
  dev.SetPenWidth(40);
  // Type 1 is the solid line, which HP-GL selects with a bare LT; type 3 goes out with its number.
  dev.SetLineType(1);
  dev.SetLineType(3);
  dev.SetFillType(100);
  dev.SetFillType(101);
  dev.SetFillType(10, 30);
  dev.SetFillType(4, 5, 6);
  dev.m_nLabelOrigin = 6;
  dev.SetLabelOrigin();
  // An origin of 12 falls back to LO1, while the 6 before it passes through.
  dev.m_nLabelOrigin = 12;
  dev.SetLabelOrigin();
  dev.DrawLabel("Mast 1");
  dev.m_nFamily = 2;
  dev.m_nWeight = 700;
  dev.m_nStyle = 2;
  dev.m_dFontSize = 12.0;
  // In the SD command family 2 gives proportional spacing and a height alone, while family 1 gives
  // fixed spacing and adds a pitch of 9.0. Weights 700 and 300 become 3 and -3, and styles 2 and 3
  // become 1 and 2.
  dev.SetFont();
  dev.m_nFamily = 1;
  dev.m_nWeight = 300;
  dev.m_nStyle = 3;
  dev.m_dFontSize = 10.0;
  dev.SetFont();
  dev.m_dDirection = 90.0;
  // The direction is written as cosine and sine, so 90 degrees gives 0.0000,1.0000.
  dev.SetTextDirection();
  dev.m_nVertical = 2;
  dev.SetTextVertical();
  // A value of 7 writes nothing: the expected text goes straight from DV2 to PC300.
  dev.m_nVertical = 7;
  dev.SetTextVertical();
  dev.SetPenColour(300, 1, 2, 3);
  dev.SelectPen(300);
  EXPECT_EQ(Written(dev, path),
            "PU816,1016;PD816,1016;"
            "PU1832,1016;PM0;PD2848,1016;PD2848,2032;PM2;FP;"
            "PW0.20;PW2.80;LT;LT3;FT11,2;FT11,1;FT10,30;FT4,5,6;LO6;LO1;LBMast 1\x03;"
            "SD1,277,2,1,4,12.0,5,1,6,3,7,4148;SD1,277,2,0,3,9.0,4,10.0,5,2,6,-3,7,48;"
            "DI0.0000,1.0000;DV2;PC300,1,2,3;SP300;");
}

TEST(VectorDevice, HpglPortraitTurnsIntoTheLandscapeFrame) {
  qvtest::TempDir dir;
  const std::string path = dir / "plot.PLT";
  CGDeviceHPGL dev;
  dev.m_nFormat = CGDeviceHPGL::kPlain;
  ASSERT_EQ(dev.OpenFile(path), 1);
  dev.SetPage(6, 1, 9, 0, 0);
  // The frame width stays 11880 for portrait, because the page is turned and the frame is not. For
  // the move below, 2000 twips are 1411 units and 11880 - 1411 - 200 = 10269; the x of 1134 twips
  // becomes the second value, 800.
  EXPECT_EQ(dev.m_nFrameWidthPU, 11880);
  dev.MoveTo(1134, 2000);
  dev.SetClipWindow(1134, 1134, 10772, 15704);
  // (frame width - Y, X), then the -200 unit offset on the first value: the portrait
  // printable area is the landscape one.
  EXPECT_EQ(Written(dev, path), "PU10269,800;IW600,800,10880,7600;");
}

TEST(VectorDevice, SvgPenWidthAndLabelOrigin) {
  qvtest::TempDir dir;
  const std::string path = dir / "elements.txt";  // elements without their document
  CGDeviceSVG dev;
  ASSERT_EQ(dev.OpenFile(path), 1);
  dev.SetPage(6, 2, 9, 0, 0);
  dev.SetPenWidth(2);
  // 0.2 mm is 11.34 twips, cut to 11.
  EXPECT_EQ(dev.GetPenScale(), 11);
  dev.MoveTo(1000, 1000);
  dev.LineTo(2000, 1000);
  // Origin 6 centres the text and hangs it below the pen, so the baseline is one 200 twip letter
  // height down: 11906 - 1000 + 200 = 11106.
  dev.m_nLabelOrigin = 6;
  dev.DrawLabel("Hub");
  EXPECT_EQ(Written(dev, path),
            "<line x1=\"1000\" y1=\"10906\" x2=\"2000\" y2=\"10906\" style=\"stroke: #000000; "
            "stroke-width: 11;\"/>\n"
            "<g style=\"font-family:monospace; font-size:200.0pt; font-style:normal; "
            "font-weight:500; text-decoration:none;stroke: #000000; fill: #000000;\n"
            "text-anchor:middle;\">\n<text x=\"2000\" y=\"11106\">Hub</text>\n</g>\n");
  // Without an open file the scale is 1.
  CGDeviceSVG closed;
  EXPECT_EQ(closed.GetPenScale(), 1);
}

TEST(VectorDevice, SvgDocumentOfTheKnownPage) {
  qvtest::TempDir dir;
  const std::string path = dir / "page.svg";
  CGDeviceSVG dev;
  ASSERT_EQ(dev.OpenFile(path), 1);
  SetUpKnownPage(dev);
  DrawKnownPage(dev);
  const std::string text = Written(dev, path);
  // The clip rectangle is the window of 100 by 70 units at 90 twips, 9000 by 6300, placed at the
  // margin. Its top in SVG terms is 11906 - 1134 - 6300 = 4472.
  const std::string head =
      "<?xml version=\"1.0\" standalone=\"no\"?>\n"
      "<!DOCTYPE svg PUBLIC \"-//W3C//DTD SVG 20010904//EN\"\n"
      "\"http://www.w3.org/TR/2001/REC-SVG-20010904/DTD/svg10.dtd\">\n"
      "<svg width=\"29.70cm\" height=\"21.00cm\"\n"
      "viewBox=\"0 0 16838 11906\"\n"
      "xmlns=\"http://www.w3.org/2000/svg\">\n"
      "<defs>\n<clipPath id=\"PClip1\">\n"
      "<rect id=\"RClip1\" x=\"1134\" y=\"4472\" width=\"9000\" height=\"6300\"/>\n"
      "</clipPath>\n</defs>\n";
  EXPECT_EQ(text.substr(0, head.size()), head);
  // User point (10, 10) is 10 x 90 + 1134 = 2034 twips, and its y turns into 11906 - 2034 = 9872.
  // The stroke of 5 is a 0.1 mm pen, 5.67 twips, cut to a whole number.
  EXPECT_NE(text.find("<polygon style=\"stroke: #000000; stroke-width: 5; fill: #000000; "
                      "clip-path: url(#PClip1);\"\npoints=\"2034 9872\n3834 9872\n3834 8072\n"
                      "2034 8072\n2034 9872\"/>\n"),
            std::string::npos);
  EXPECT_NE(text.find("<line x1=\"4734\" y1=\"9872\" x2=\"8334\" y2=\"6272\" style=\"stroke: "
                      "#ff0000; stroke-width: 5; clip-path: url(#PClip1);\"/>\n"),
            std::string::npos);
  EXPECT_EQ(text.substr(text.size() - 7), "</svg>\n");
  // The file parses, and the label reads back as written.
  ASSERT_EQ(pmtest::Run("xmllint --noout --nonet " + path), 0);
  // The elements are in the SVG namespace, which a plain name in XPath does not match, hence
  // local-name(). The newline at the end comes from xmllint's printing.
  EXPECT_EQ(pmtest::Capture("xmllint --nonet --xpath \"string(//*[local-name()='text'])\" " + path),
            "A&B <1>\n");
}

TEST(VectorDevice, SvgWindowOutsideThePrintableAreaNamesNoClipPath) {
  qvtest::TempDir dir;
  const std::string path = dir / "outside.svg";
  CGDeviceSVG dev;
  ASSERT_EQ(dev.OpenFile(path), 1);
  dev.SetPage(6, 2, 9, 0, 0);
  dev.m_dWinX1 = 0;
  dev.m_dWinY1 = 0;
  dev.m_dWinX2 = 100;
  dev.m_dWinY2 = 100;
  // The viewport starts beyond the page width of 16838 twips, so it shares no area with the
  // printable page.
  dev.m_dViewX1 = 20000;
  dev.m_dViewY1 = 0;
  dev.m_dViewX2 = 21000;
  dev.m_dViewY2 = 1000;
  dev.UpdateMapping();
  DrawKnownPage(dev);
  const std::string text = Written(dev, path);
  // xmllint is run here without validation and would accept a reference to a clip path that was
  // not defined, so the text itself is searched.
  EXPECT_EQ(text.find("PClip"), std::string::npos);
  EXPECT_NE(text.find("<line "), std::string::npos);
  EXPECT_EQ(pmtest::Run("xmllint --noout --nonet " + path), 0);
}

TEST(VectorDevice, PortraitSvgStandsUpright) {
  qvtest::TempDir dir;
  const std::string path = dir / "portrait.svg";
  CGDeviceSVG dev;
  ASSERT_EQ(dev.OpenFile(path), 1);
  dev.SetPage(6, 1, 9, 0, 0);
  dev.WriteHeader();
  dev.MoveTo(1134, 1134);
  dev.LineTo(1134, 15704);
  dev.WriteTrailer();
  const std::string text = Written(dev, path);
  // Portrait swaps the view box's sides, where HP-GL turns the coordinates instead. The line's
  // ends trade places because y is flipped: 16838 - 1134 = 15704.
  EXPECT_NE(text.find("<svg width=\"21.00cm\" height=\"29.70cm\"\nviewBox=\"0 0 11906 16838\"\n"),
            std::string::npos);
  EXPECT_NE(text.find("<line x1=\"1134\" y1=\"15704\" x2=\"1134\" y2=\"1134\""), std::string::npos);
  EXPECT_EQ(pmtest::Run("xmllint --noout --nonet " + path), 0);
}

// Every coordinate pair of an HP-GL file.
std::vector<std::pair<long, long>> HpglPairs(const std::string& text) {
  std::vector<std::pair<long, long>> pairs;
  // Groups 1 to 3 belong to a pen move and 4 to 7 to a clip window, so whether group 1 matched
  // tells which alternative was found. Pen widths and polygon commands do not match.
  static const std::regex pair("(PU|PD)(-?\\d+),(-?\\d+);|IW(-?\\d+),(-?\\d+),(-?\\d+),(-?\\d+);");
  for (auto it = std::sregex_iterator(text.begin(), text.end(), pair); it != std::sregex_iterator();
       ++it) {
    const auto& m = *it;
    if (m[1].matched) {
      pairs.emplace_back(std::stol(m[2]), std::stol(m[3]));
    } else {
      pairs.emplace_back(std::stol(m[4]), std::stol(m[5]));
      pairs.emplace_back(std::stol(m[6]), std::stol(m[7]));
    }
  }
  return pairs;
}

// Every x and y of an SVG file (attributes and polygon points).
std::vector<std::pair<long, long>> SvgPairs(const std::string& text) {
  std::vector<std::pair<long, long>> pairs;
  // The clip rectangle's x and y are caught too, and must shift with the drawing; its width and
  // height are left out because they stay the same. The word boundary stops a match inside a
  // longer name.
  static const std::regex attr("\\b(x1|x2|x)=\"(-?\\d+)\" (y1|y2|y)=\"(-?\\d+)\"");
  for (auto it = std::sregex_iterator(text.begin(), text.end(), attr); it != std::sregex_iterator();
       ++it)
    pairs.emplace_back(std::stol((*it)[2]), std::stol((*it)[4]));
  static const std::regex points("points=\"([^\"]*)\"");
  for (auto it = std::sregex_iterator(text.begin(), text.end(), points);
       it != std::sregex_iterator(); ++it) {
    std::istringstream in((*it)[1].str());
    long x, y;
    while (in >> x >> y) pairs.emplace_back(x, y);
  }
  return pairs;
}

TEST(VectorDevice, AdjustmentsMoveEveryCoordinate) {
  qvtest::TempDir dir;
  auto plot = [&](CGDevice& dev, double h, double v, const std::string& name) {
    const std::string path = dir / name;
    // The adjustments, in millimetres, are set before the page set-up, which has to leave them
    // alone. Both runs of a format use one device, so reopening must start a fresh file.
    dev.m_dHorzAdjust = h;
    dev.m_dVertAdjust = v;
    EXPECT_EQ(dev.OpenFile(path), 1);
    SetUpKnownPage(dev);
    // The page set-up keeps the user's adjustment.
    EXPECT_EQ(dev.m_dHorzAdjust, h);
    DrawKnownPage(dev);
    return Written(dev, path);
  };
  CGDeviceHPGL hpgl;
  const std::string h0 = plot(hpgl, 0, 0, "a.PLT"), h1 = plot(hpgl, 10, 5, "b.PLT");
  EXPECT_NE(h0.find("IW600,800,6950,5245;"), std::string::npos);
  const auto p0 = HpglPairs(h0), p1 = HpglPairs(h1);
  ASSERT_EQ(p0.size(), p1.size());
  // Guards the loop below: if the pattern found nothing, it would pass without comparing a
  // coordinate.
  ASSERT_GT(p0.size(), 10u);
  for (size_t i = 0; i < p0.size(); ++i) {
    // 10 mm is 400 plotter units and 5 mm is 200.
    EXPECT_EQ(p1[i].first, p0[i].first + 400) << i;
    EXPECT_EQ(p1[i].second, p0[i].second + 200) << i;
  }
  CGDeviceSVG svg;
  const std::string s0 = plot(svg, 0, 0, "a.svg"), s1 = plot(svg, 10, 5, "b.svg");
  const auto q0 = SvgPairs(s0), q1 = SvgPairs(s1);
  ASSERT_EQ(q0.size(), q1.size());
  ASSERT_GT(q0.size(), 8u);
  for (size_t i = 0; i < q0.size(); ++i) {
    // 10 mm is 567 twips and 5 mm is 283. The vertical shift is negative because a move up the
    // page lowers an SVG y.
    EXPECT_EQ(q1[i].first, q0[i].first + 567) << i;
    EXPECT_EQ(q1[i].second, q0[i].second - 283) << i;
  }
}

TEST(VectorDevice, FilesThatCannotBeWritten) {
  qvtest::TempDir dir;
  // A folder that refuses new files.
  const std::string locked = dir / "locked";
  ASSERT_EQ(mkdir(locked.c_str(), 0555), 0);
  CGDeviceSVG dev;
  // Root ignores the folder's permission bits, so the refusal can be tested only as another user.
  if (geteuid() != 0) {
    EXPECT_EQ(dev.OpenFile(locked + "/plot.svg"), 0);
    EXPECT_FALSE(dev.IsOpen());
    EXPECT_EQ(dev.GetFileError(), 10022);
    dev.WriteHeader();  // nothing open: nothing happens
    EXPECT_TRUE(FolderEntries(locked).empty());
  }
  EXPECT_EQ(dev.OpenFile(dir / "missing/plot.svg"), 0);
  // A place where nobody, root included, may create a file.
  EXPECT_EQ(dev.OpenFile("/proc/qv-plot.svg"), 0);
  EXPECT_NE(dev.GetFileError(), 0);

  // A write that fails over an existing file leaves the old file as it was.
  const std::string path = dir.Write("old.svg", "old plot");
  ASSERT_EQ(dev.OpenFile(path), 1);
  struct rlimit was;
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &was), 0);
  // Passing the file size limit raises SIGXFSZ, which ends the process by default. With the signal
  // ignored, the write just returns an error.
  auto oldHandler = signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = was;
  // Only the soft limit is lowered; an ordinary user could not raise a lowered hard limit again.
  small.rlim_cur = 1000;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  SetUpKnownPage(dev);
  for (int i = 0; i < 20; ++i) DrawKnownPage(dev);
  const int32_t closed = dev.Close();
  // The limit and handler go back before the first check, so that the test program's own output is
  // not held to 1000 bytes.
  setrlimit(RLIMIT_FSIZE, &was);
  signal(SIGXFSZ, oldHandler);
  EXPECT_EQ(closed, 0);
  EXPECT_EQ(dev.GetFileError(), 10025);
  EXPECT_EQ(qvtest::ReadAll(path), "old plot");
  auto entries = FolderEntries(dir.Path());
  std::sort(entries.begin(), entries.end());
  // The list also shows that the failed plot left no temporary file beside the old one.
  EXPECT_EQ(entries, (std::vector<std::string>{"locked", "old.svg"}));
}

TEST(VectorDevice, DrawFrameAndTextMeasures) {
  qvtest::TempDir dir;
  const std::string path = dir / "frame.PLT";
  CGDeviceHPGL dev;
  dev.m_nFormat = CGDeviceHPGL::kPlain;
  ASSERT_EQ(dev.OpenFile(path), 1);
  SetUpKnownPage(dev);
  dev.m_nPenWidth = 3;
  dev.DrawFrame(10);
  // The frame is drawn with its own width of 10, the PW1.00 below, and then the pen returns to 3,
  // the closing PW0.30.
  EXPECT_EQ(dev.m_nPenWidth, 3);
  // 10 points in user units of 90 twips: 200 / 90 high; 3 fixed characters 3 x 160 / 90.
  EXPECT_DOUBLE_EQ(dev.GetTextHeight(), 200.0 / 90.0);
  EXPECT_DOUBLE_EQ(dev.GetTextWidth("abc", 3), 480.0 / 90.0);
  int32_t w, h;
  dev.GetTextExtent("abc", 3, &w, &h);
  // The extents are whole user units: 5.33 becomes 5 and 2.22 becomes 2.
  EXPECT_EQ(w, 5);
  EXPECT_EQ(h, 2);
  // Half a 1 mm line is 28 twips (20 plotter units) around the printable area; the
  // rectangle follows the window.
  EXPECT_EQ(Written(dev, path),
            "PW1.00;IW580,780,10900,7620;PU600,800;PD6950,800;PD6950,5245;PD600,5245;PD600,800;"
            "IW600,800,10880,7600;PW0.30;");
}

// A device that records the calls, as a view's tests tee their drawing into one.
class RecordingDevice : public CGDevice {
public:
  // Setting the page here gives the base class its mapping before a caller draws.
  RecordingDevice() { SetPage(6, 2, 9, 0, 0); }
  std::vector<std::string> calls;
  void SetClipWindow(int32_t x1, int32_t y1, int32_t x2, int32_t y2) override {
    calls.push_back("clip " + std::to_string(x1) + " " + std::to_string(y1) + " " +
                    std::to_string(x2) + " " + std::to_string(y2));
  }
  void Plot(int32_t x, int32_t y) override {
    // Moves and lines both arrive here with coordinates already in twips, told apart by m_bPenUp.
    calls.push_back((m_bPenUp ? "up " : "down ") + std::to_string(x) + " " + std::to_string(y));
  }
  void SetPenWidth(int32_t width) override { calls.push_back("width " + std::to_string(width)); }
  void SetLineType(int32_t) override {}
  void SelectPen(int32_t pen) override { calls.push_back("pen " + std::to_string(pen)); }
  void SetPenColour(int32_t, int32_t, int32_t, int32_t) override {}
  void BeginPolygon() override {}
  void ClosePolygon() override {}
  void EndPolygon() override {}
  void EdgePolygon() override {}
  void FillPolygon() override {}
  void SetFillType(int32_t, int32_t, int32_t) override {}
  void BeginFill() override {}
  void EndFill() override {}
  void DrawLabel(const std::string& text) override { calls.push_back("label " + text); }
  void SetFont() override { calls.push_back("font"); }
  void SetFontSize() override {}
  void SetTextDirection() override {}
  void SetTextVertical() override {}
  void SetLabelOrigin() override {}
};

TEST(VectorDevice, RecordingDeviceGetsTheMappedCalls) {
  RecordingDevice dev;
  SetUpKnownPage(dev);
  dev.WriteHeader();
  dev.DrawRectangle(0, 0, 10, 10);
  dev.DrawLabelAt(10, 60, "Mast");
  dev.DrawLabelAt(10, 50, "Hub");
  EXPECT_EQ(dev.ChangePen(0), 1);
  // User point (10, 60) arrives as 2034, 60 x 90 + 1134 = 6534. The font is sent before the first
  // label only, as it has not changed by the second, and ChangePen(0) ends up selecting pen 1.
  EXPECT_EQ(dev.calls,
            (std::vector<std::string>{"width 1", "clip 1134 1134 10134 7434", "up 1134 1134",
                                      "down 2034 1134", "down 2034 2034", "down 1134 2034",
                                      "down 1134 1134", "up 2034 6534", "font", "label Mast",
                                      "up 2034 5634", "label Hub", "pen 1"}));
}

TEST(ReplaceInText, KeysAndTabs) {
  // A tab is filled to the next stop, with the replacement's length as the tab width. In the third
  // case the tab is at column 2 and the width is 8, so 6 spaces go in; in the fourth, a stands at
  // column 4 and 3 spaces reach column 8.
  struct Case { const char* text; const char* key; const char* with; const char* out; } cases[] = {
      {"%R.png", "%R", "Site 1", "Site 1.png"},
      {"aXbXc", "X", "XX", "aXXbXXc"},  // the search goes on after the replacement
      {"ab\tc", "\t", "        ", "ab      c"},
      {"\ta\tb", "\t", "    ", "    a   b"},
      {"a\tb", "\t", "", "ab"},
      {"abc", "", "x", "abc"},
  };
  for (const auto& c : cases) EXPECT_EQ(ReplaceInText(c.text, c.key, c.with), c.out) << c.text;
}

}  // namespace
