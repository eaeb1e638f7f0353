// The values behind the photomontage view's option and output dialogs: Earth's curvature
// limits and enabling, border masks, colour groups, the marker modes, the legend name,
// viewing distances, and the vector dialog's format and direct-print states.
#include "photomontage/data/earthcurvaturecheck.h"
#include "photomontage/data/montageexport.h"
#include "photomontage/data/montageoptions.h"

#include "datadocs/project/qvproject.h"

#include <gtest/gtest.h>

#include <algorithm>

TEST(MontageOptionValues, EarthCurvatureLimitsAndEnabling) {
  struct Case {
    int32_t radius;
    double coeff;
    EarthCurvatureField expected;
  } cases[] = {
      {6370, 0.075, EarthCurvatureField::None}, {2000, 0.0, EarthCurvatureField::None},
      {10000, 0.5, EarthCurvatureField::None},  {1999, 0.075, EarthCurvatureField::Radius},
      {10001, 0.075, EarthCurvatureField::Radius}, {6370, 0.6, EarthCurvatureField::RefractCoeff},
      {6370, -0.01, EarthCurvatureField::RefractCoeff},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CheckEarthCurvatureValues({1, 1, c.radius, c.coeff}), c.expected)
        << c.radius << " " << c.coeff;
  struct Enables {
    int32_t curve, refract;
    bool radius, box, coeff;
  } enables[] = {{1, 1, true, true, true}, {1, 0, true, true, false}, {0, 1, false, false, false}};
  for (const Enables& e : enables) {
    const CEarthCurvatureEnables got = EarthCurvatureEnables({e.curve, e.refract, 6370, 0.1});
    EXPECT_EQ(got.radius, e.radius);
    EXPECT_EQ(got.refraction, e.box);
    EXPECT_EQ(got.coefficient, e.coeff);
  }
  // The project's defaults: refraction off leaves the coefficient disabled.
  CQVProject project;
  project.m_nEarthCurve = 1;
  project.m_nEarthRefract = 0;
  project.m_nEarthRadiusKM = 6000;
  project.m_dEarthRCoeff = 0.2;
  const CEarthCurvatureValues reset = EarthCurvatureFromProject(project);
  EXPECT_EQ(reset.radiusKM, 6000);
  EXPECT_DOUBLE_EQ(reset.refractCoeff, 0.2);
  EXPECT_FALSE(EarthCurvatureEnables(reset).coefficient);
}

TEST(MontageOptionValues, BorderMasksRoundTrip) {
  for (int32_t mask = 0; mask < 8; ++mask)
    EXPECT_EQ(PackBorderMask(UnpackBorderMask(mask)), mask);
  EXPECT_EQ(UnpackBorderMask(5), (std::array<int32_t, 3>{1, 0, 1}));
  EXPECT_EQ(PackBorderMask({0, 1, 0}), 2);
}

TEST(MontageOptionValues, ColourGroupsRefuseOnlyAReversedRange) {
  EXPECT_EQ(FindReversedColourGroup({0, 1, 3}, {0, 4, 2}), 2);  // group 3 is 3 to 2
  EXPECT_EQ(FindReversedColourGroup({0, 5, 5}, {0, 5, 9}), -1);  // 0 to 0: not used
}

TEST(MontageOptionValues, MarkerModesKeepTheEndBaseAcrossUmbrellas) {
  CMarkerModes m;
  m.endBase = 0;  // from the turbine radius
  m.ChooseUmbrellas();
  EXPECT_EQ(m.endBase, 1);
  m.ChooseUmbrellas();  // clicked again: the markers' base stays kept
  m.ChooseMarkers();
  EXPECT_EQ(m.endBase, 0);
  EXPECT_EQ(m.savedEndBase, -1);
  // Opened with umbrellas, the end base is the view height whatever was supplied.
  CMarkerModes opened;
  opened.type = 1;
  opened.endBase = 0;
  opened.Open();
  EXPECT_EQ(opened.endBase, 1);

  auto text = [](const CMarkerLabels& l, int id) {
    for (const auto& [i, t] : l.texts)
      if (i == id) return t;
    return std::string("(none)");
  };
  CMarkerModes markers;
  markers.startBase = 1;
  markers.endBase = 0;
  const CMarkerLabels ml = MarkerDialogLabels(markers);
  EXPECT_EQ(text(ml, 3448), "Draw main wind farm with umbrellas :");
  EXPECT_EQ(text(ml, 3434), "Start point below top of view (% of view height):");
  EXPECT_EQ(text(ml, 3431), "End point from hub height (% of radius):");
  EXPECT_NE(std::find(ml.hidden.begin(), ml.hidden.end(), 3439), ml.hidden.end());
  const CMarkerLabels ul = MarkerDialogLabels(opened);
  EXPECT_EQ(text(ul, 3448), "Draw main wind farm with markers :");
  EXPECT_EQ(text(ul, 3431), "Location below top of view (% of view height):");
  EXPECT_EQ(text(ul, 3434), "(none)");
  EXPECT_NE(std::find(ul.hidden.begin(), ul.hidden.end(), 3434), ul.hidden.end());
  EXPECT_NE(std::find(ul.shown.begin(), ul.shown.end(), 3446), ul.shown.end());
}

// Each target takes its own line width, turned from tenths of a millimetre into the
// target's logical units; the identifier font's height is turned the same way.
TEST(MontageOptionValues, LineWidthsAndTheIdentifierFontOnEachTarget) {
  const CMontageLineWidths widths = {1, 2, 3, 4, 5, 6, 7, 8, 9};
  struct Case {
    int32_t kind;
    bool exporting, printing;
    int32_t expected;
  } cases[] = {
      {0, false, false, 1}, {0, true, false, 2}, {0, false, true, 3}, {1, false, false, 4},
      {1, true, true, 5},   {1, false, true, 6}, {2, false, false, 7}, {2, true, false, 8},
      {2, false, true, 9},
  };
  for (const Case& c : cases)
    EXPECT_EQ(LineWidthForTarget(widths, c.kind, c.exporting, c.printing), c.expected)
        << c.kind << c.exporting << c.printing;
  // 600 dots per inch with 2 logical units a pixel: 1 mm is 23.6 pixels, 47 units; an
  // export at 100 pixels per centimetre makes 1 mm 10 pixels; 0 stays the thinnest pen.
  struct Size {
    int32_t tenths;
    double perTenth, perPixel;
    int32_t expected;
  } sizes[] = {
      {10, 600 / 254.0, 2.0, 47}, {10, 1.0, 1.0, 10}, {0, 600 / 254.0, 2.0, 0},
      {2, 96 / 254.0, 1.0, 0},    {3, 96 / 254.0, 20.0, 22}, {-40, 96 / 254.0, 1.0, -15},
  };
  for (const Size& s : sizes)
    EXPECT_EQ(TenthsMMToLogical(s.tenths, s.perTenth, s.perPixel), s.expected) << s.tenths << " " << s.perTenth;
  plat::LogFont font;
  font.lfHeight = -40, font.lfWeight = 700, font.lfItalic = 1, font.lfFaceName = "Arial";
  const plat::LogFont onPage = IdentifierFontOnTarget(font, 600 / 254.0, 2.0);
  EXPECT_EQ(onPage.lfHeight, -188);  // 4 mm at 600 dpi, 2 units a pixel
  plat::LogFont rest = onPage;
  rest.lfHeight = font.lfHeight;
  EXPECT_EQ(rest, font);
}

TEST(MontageExportValues, LegendNamesAndViewingDistances) {
  struct Case {
    const char* image;
    const char* legend;
  } cases[] = {{"view.jpeg", "viewLeg.jpeg"},
               {"/data/out/view.png", "/data/out/viewLeg.png"},
               {"/data/out.d/view", "/data/out.d/viewLeg.bmp"},
               {"view", "viewLeg.bmp"}};
  for (const Case& c : cases) EXPECT_EQ(MontageLegendFileName(c.image), c.legend);
  const CViewingDistances d = MontageViewingDistances(90.0, 40.0);
  EXPECT_NEAR(d.flat, 20.0, 1e-9);
  EXPECT_NEAR(d.curved, 25.4648, 1e-4);
  EXPECT_EQ(ViewingDistanceText(90.0, d.flat, false, false),
            "For an included angle of 90.00 degrees the viewing distance for flat projection is "
            "20.0 cm.");
  EXPECT_EQ(ViewingDistanceText(90.0, d.curved, true, true),
            "For an included angle of 90.00 degrees the viewing distance for curved projection "
            "is 25.5 in.");
  // An angle of 0 is taken as 0.1 degree: a finite distance.
  EXPECT_GT(MontageViewingDistances(0.0, 40.0).flat, 20000.0);
}

TEST(MontageExportValues, VectorDialogFormatAndDirectPrint) {
  CVectorOutputState svg;
  svg.kind = 3;
  svg.format = 0;
  svg.directPrint = 1;
  svg.Open();
  EXPECT_EQ(svg.format, 1);
  EXPECT_EQ(svg.directPrint, 0);
  CVectorOutputState hpgl;
  hpgl.directPrint = 1;
  hpgl.Open();
  EXPECT_EQ(hpgl.directPrint, 1);
  EXPECT_FALSE(hpgl.PathEnabled());
  hpgl.ChooseFormat(1);
  EXPECT_EQ(hpgl.directPrint, 0);
  EXPECT_FALSE(hpgl.DirectPrintEnabled());
  hpgl.ChooseFormat(0);
  EXPECT_TRUE(hpgl.DirectPrintEnabled());
}
