// The digitising pieces the grid and contour viewers share, offscreen: the new-file
// dialog's checks in their order and its Browse, the level dialog by kind, and the
// drawing of a digitised set and the open contour against hand-placed pixels.
#include "gridviewer/ui/drawdigitisedcontours.h"
#include "gridviewer/ui/qvdigitnewdlg.h"
#include "gridviewer/ui/qvvaluedialog.h"

#include "foundation/geometry/mapregion.h"
#include "gridviewer/digitising.h"
#include "platform/filechoice.h"
#include "platform/messagebox.h"
#include "platform/ui/dialogs/dialogsize.h"
#include "platform/ui/drawing/dc.h"
#include "terrain/contours/mapconlist.h"
#include "terrain/contours/mapcontour.h"
#include "tests/support/qtapp.h"
#include "tests/terrain/ui/modalanswer.h"

#include <QApplication>
#include <QDialog>
#include <QGroupBox>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// The cast is unchecked, so the id must be that of a push button. click() runs the connected
// handler before it returns, so callers can test the outcome on the next line.
void Click(plat::Dialog& dlg, int id) { static_cast<QPushButton*>(dlg.GetDlgItem(id))->click(); }

// Replaces the whole text of the field; the id must belong to a line edit.
void Type(plat::Dialog& dlg, int id, const std::string& text) {
  static_cast<QLineEdit*>(dlg.GetDlgItem(id))->setText(QString::fromLatin1(text.c_str()));
}

struct NewFileEntry {
  const char* name;
  // Index into m_DataTypes, and the m_nDataType expected after OK.
  int kind;
  const char* fileName;
  const char* defaultValue;
  const char* west;
  const char* south;
  const char* east;
  const char* north;
  const char* refusal;  // null: accepted
  int focus;            // the control that has the focus after a refusal
};

// DoModal blocks, so the typing and the click on OK are handed to WhenModal first and run while
// the dialog is open. A refused entry must give exactly one message, which proves the order of the
// checks: the first case also has a negative default and an east and north below west and south,
// yet reports the file alone. A default is judged by kind: 0 passes as a height but not as a
// roughness, and -3 passes as a feature value.
TEST(DigitNewDlg, RefusesInTheCheckOrderAndKeepsTheDialogOpen) {
  using D = qvdlg::CDigitNewDlg;
  const NewFileEntry cases[] = {
      // The missing file comes before everything, a bad default included.
      {"no file", 0, "", "-1", "1000", "2000", "900", "1900", "Please select an output file.",
       D::IDC_BROWSE},
      {"not a number", 0, "a.cth", "x", "1000", "2000", "3000", "4000", "Please enter a number.",
       D::IDC_DEFAULT},
      {"out of range", 0, "a.cth", "0", "-5", "2000", "3000", "4000",
       "Please enter an integer between 0 and 100000000.", D::IDC_WEST},
      {"beyond the range", 0, "a.cth", "0", "1000", "2000", "100000001", "4000",
       "Please enter an integer between 0 and 100000000.", D::IDC_EAST},
      // The default's check comes before the region's.
      {"negative height", 0, "a.cth", "-0.5", "1000", "2000", "900", "4000",
       "Default height must not be less than 0", D::IDC_DEFAULT},
      {"zero roughness", 1, "a.ctr", "0", "1000", "2000", "3000", "4000",
       "Default roughness must be greater than 0", D::IDC_DEFAULT},
      {"east not above west", 0, "a.cth", "0", "1000", "2000", "1000", "4000",
       "East must be greater than West", D::IDC_EAST},
      {"north not above south", 3, "a.ctb", "-4", "1000", "4000", "3000", "4000",
       "North must be greater than South", D::IDC_NORTH},
      {"negative feature default", 2, "a.qvm", "-3", "0", "0", "1", "1", nullptr, 0},
      {"height 0", 0, "a.cth", "0", "1000", "2000", "3000", "4000", nullptr, 0},
      {"roughness", 1, "a.ctr", "0.03", "1000", "2000", "3000", "4000", nullptr, 0},
  };
  for (const NewFileEntry& c : cases) {
    SCOPED_TRACE(c.name);
    plat::ScopedScriptedMessages messages;
    D dlg;
    // Set through the member, as the field itself is read-only.
    dlg.m_strFileName = c.fileName;
    bool stayed = false;
    QWidget* focus = nullptr;
    qvtest::WhenModal([&](QWidget* w) {
      dlg.m_DataTypes[static_cast<size_t>(c.kind)]->setChecked(true);
      Type(dlg, D::IDC_DEFAULT, c.defaultValue);
      Type(dlg, D::IDC_WEST, c.west);
      Type(dlg, D::IDC_SOUTH, c.south);
      Type(dlg, D::IDC_EAST, c.east);
      Type(dlg, D::IDC_NORTH, c.north);
      Click(dlg, plat::IdOk);
      // Taken inside the callback, since after DoModal returns the dialog has ended whatever the
      // check decided.
      stayed = w && w->isVisible();
      focus = dlg.GetWindow()->focusWidget();
    });
    const int result = dlg.DoModal();
    if (c.refusal) {
      EXPECT_TRUE(stayed);
      EXPECT_EQ(result, plat::IdCancel);
      EXPECT_EQ(messages->Texts(), std::vector<std::string>{c.refusal});
      EXPECT_EQ(focus, dlg.GetDlgItem(c.focus));
    } else {
      EXPECT_EQ(result, plat::IdOk);
      EXPECT_TRUE(messages->Texts().empty());
      EXPECT_EQ(dlg.m_nDataType, c.kind);
      EXPECT_EQ(dlg.m_strFileName, c.fileName);
      // 0.03 has no exact binary form; stof of the same text gives the same float, so an exact
      // comparison works.
      EXPECT_EQ(dlg.m_fDefaultValue, std::stof(c.defaultValue));
      EXPECT_EQ(dlg.m_nWest, std::stoi(c.west));
      EXPECT_EQ(dlg.m_nNorth, std::stoi(c.north));
    }
  }
}

// Values set before DoModal must appear in the fields, and OK must not lose them. The origin has
// controls that are neither visible nor enabled, so the user cannot change it; 400000 and 6400000
// must still come out as they went in.
TEST(DigitNewDlg, ShowsTheCallersRegionAndKeepsTheHiddenOrigin) {
  plat::ScopedScriptedMessages messages;
  qvdlg::CDigitNewDlg dlg;
  EXPECT_EQ(dlg.GetWindow()->windowTitle(), "New Digitised Data");
  EXPECT_EQ(dlg.m_DataTypes[0]->text(), "Height data (*.CTH) ");
  dlg.m_nWest = 412000;
  dlg.m_nSouth = 6410000;
  dlg.m_nEast = 418000;
  dlg.m_nNorth = 6415000;
  dlg.m_nWEOrigin = 400000;
  dlg.m_nSNOrigin = 6400000;
  dlg.m_strFileName = "/tmp/x.cth";
  dlg.m_strTitle = "Ridge";
  qvtest::WhenModal([&](QWidget*) {
    EXPECT_TRUE(dlg.m_DataTypes[0]->isChecked());
    EXPECT_EQ(dlg.GetDlgItemText(qvdlg::CDigitNewDlg::IDC_EAST), "418000");
    EXPECT_EQ(dlg.GetDlgItemText(qvdlg::CDigitNewDlg::IDC_FILENAME), "/tmp/x.cth");
    EXPECT_TRUE(static_cast<QLineEdit*>(dlg.GetDlgItem(qvdlg::CDigitNewDlg::IDC_FILENAME))->isReadOnly());
    QWidget* origin = dlg.GetDlgItem(qvdlg::CDigitNewDlg::IDC_WEORIGIN);
    EXPECT_FALSE(origin->isVisible());
    EXPECT_FALSE(origin->isEnabled());
    Click(dlg, plat::IdOk);
  });
  ASSERT_EQ(dlg.DoModal(), plat::IdOk);
  EXPECT_EQ(dlg.m_nWEOrigin, 400000);
  EXPECT_EQ(dlg.m_nSNOrigin, 6400000);
  EXPECT_EQ(dlg.m_strTitle, "Ridge");
}

TEST(DigitNewDlg, BrowseOffersTheChosenKindsFileAndTakesThePath) {
  const struct {
    int kind;
    const char* filter;
    const char* extension;
  } kinds[] = {{0, "Height data (*.CTH)|*.CTH||", "CTH"},
               {1, "Roughness data (*.CTR)|*.CTR||", "CTR"},
               {2, "Quorvane feature data (*.QVM)|*.QVM||", "QVM"},
               {3, "Quorvane boundary data (*.CTB)|*.CTB||", "CTB"}};
  for (const auto& k : kinds) {
    SCOPED_TRACE(k.kind);
    plat::ScopedScriptedMessages messages;
    plat::ScopedScriptedFileChoice choice;
    // Answers are used in the order queued: a path for the first Browse, then a cancel for the
    // second.
    choice->QueueAnswer(std::optional<std::string>("/data/new." + std::string(k.extension)));
    choice->QueueAnswer(std::nullopt);
    qvdlg::CDigitNewDlg dlg;
    // OK refuses a region whose east or north does not exceed west or south, so these two are
    // raised.
    dlg.m_nEast = dlg.m_nNorth = 10;
    qvtest::WhenModal([&](QWidget*) {
      // Chosen before Browse, because the filter and extension follow the checked kind.
      dlg.m_DataTypes[static_cast<size_t>(k.kind)]->setChecked(true);
      // 1 passes the default check of all four kinds, roughness included.
      Type(dlg, qvdlg::CDigitNewDlg::IDC_DEFAULT, "1");
      Click(dlg, qvdlg::CDigitNewDlg::IDC_BROWSE);
      Click(dlg, qvdlg::CDigitNewDlg::IDC_BROWSE);  // cancelled: the path stays
      Click(dlg, plat::IdOk);
    });
    ASSERT_EQ(dlg.DoModal(), plat::IdOk);
    ASSERT_EQ(choice->Requests().size(), 2u);
    const plat::FileChoiceRequest& r = choice->Requests()[0];
    EXPECT_EQ(r.kind, plat::FileChoiceRequest::Kind::Save);
    EXPECT_EQ(r.filter, k.filter);
    EXPECT_EQ(r.defaultExtension, k.extension);
    EXPECT_TRUE(r.confirmOverwrite);
    EXPECT_FALSE(r.mustExist);
    EXPECT_EQ(dlg.m_strFileName, "/data/new." + std::string(k.extension));
    EXPECT_EQ(dlg.m_fDefaultValue, 1.0f);
  }
  // A field that fails its check stops Browse before the save dialog.
  plat::ScopedScriptedMessages messages;
  plat::ScopedScriptedFileChoice choice;
  qvdlg::CDigitNewDlg dlg;
  qvtest::WhenModal([&](QWidget*) {
    Type(dlg, qvdlg::CDigitNewDlg::IDC_WEST, "west");
    Click(dlg, qvdlg::CDigitNewDlg::IDC_BROWSE);
  });
  dlg.DoModal();
  EXPECT_TRUE(choice->Requests().empty());
  EXPECT_EQ(messages->Texts(), std::vector<std::string>{"Please enter an integer."});
}

// Kind 0 takes zero but nothing below it, kind 1 needs more than zero, and kinds 2 and 3 take
// negative levels. Text that is no number has a message of its own. A refused level must leave the
// focus in the field, ready to be corrected.
TEST(ValueDialog, RefusesLevelsByKind) {
  const struct {
    int kind;
    const char* level;
    const char* refusal;
  } cases[] = {
      {0, "-0.5", "Level must not be less than 0"},
      {0, "0", nullptr},
      {0, "125.5", nullptr},
      {1, "0", "Level must be greater than 0"},
      {1, "-1", "Level must be greater than 0"},
      {1, "0.05", nullptr},
      {2, "-20", nullptr},
      {3, "-20", nullptr},
      {0, "high", "Please enter a number."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.kind) + " " + c.level);
    plat::ScopedScriptedMessages messages;
    qvdlg::CValueDialog dlg;
    dlg.m_nKind = c.kind;
    EXPECT_EQ(dlg.GetWindow()->windowTitle(), "Contour or Region Level");
    QWidget* focus = nullptr;
    int shownWidth = 0;
    qvtest::WhenModal([&](QWidget*) {
      // Read while the dialog is on screen, so it is the width the user gets.
      shownWidth = dlg.GetWindow()->width();
      // The field starts at 0, which kind 1 would refuse if OK were clicked at once.
      EXPECT_EQ(dlg.GetDlgItemText(qvdlg::CValueDialog::IDC_LEVEL), "0");
      Type(dlg, qvdlg::CValueDialog::IDC_LEVEL, c.level);
      Click(dlg, plat::IdOk);
      focus = dlg.GetWindow()->focusWidget();
    });
    const int result = dlg.DoModal();
    // Wide enough for the whole title beside the frame's buttons.
    EXPECT_GE(shownWidth, plat::TitleWidth(dlg.GetWindow()));
    if (c.refusal) {
      EXPECT_EQ(result, plat::IdCancel);
      EXPECT_EQ(messages->Texts(), std::vector<std::string>{c.refusal});
      EXPECT_EQ(focus, dlg.GetDlgItem(qvdlg::CValueDialog::IDC_LEVEL));
    } else {
      EXPECT_EQ(result, plat::IdOk);
      EXPECT_EQ(dlg.m_fLevel, std::stof(c.level));
    }
  }
}

// A white canvas in device pixels (MM_TEXT): one logical unit per pixel, y downwards.
struct Canvas {
  QImage image{240, 200, QImage::Format_RGB32};
  Canvas() { image.fill(Qt::white); }
  // Asks for pure red, so a pixel blended by antialiasing counts as not drawn.
  bool Red(int x, int y) const { return image.pixel(x, y) == qRgb(255, 0, 0); }
};

// With one unit per metre and the region's corner at 10000, 20000, a pixel is the point less that
// corner: 10120, 20090 falls on 120, 90. Northings grow down the canvas here, as y does. The
// second pass leaves the open contour out and expects no red where it was, so the red of the first
// pass cannot come from the stored set.
TEST(DrawDigitisedContours, DrawsTheSetAndTheOpenContourWithItsSquares) {
  CMapRegion region;
  region.SetRegion(10000, 20000, 11000, 21000);
  region.SetScale(10000);  // one metre per logical unit
  ASSERT_DOUBLE_EQ(region.GetMetresPerUnit(), 1.0);

  CMapConList set;
  CDigitisedPoints stored;
  for (auto [e, n] : {std::pair{10020.0, 20030.0}, {10120.0, 20030.0}, {10120.0, 20090.0}})
    stored.Add(e, n);
  set.AddContour(MakeDigitisedContour(10, stored));
  set.AddContour(std::make_unique<CMapContour>(20.0, 0));  // no points: nothing drawn
  CDigitisedPoints open;
  open.Add(10040.4, 20150.0);  // 40.4 m lands on unit 40
  open.Add(10199.5, 20150.0);  // a half goes away from the origin: 200

  const plat::ColorRef red = plat::Rgb(255, 0, 0);
  for (bool withOpen : {true, false}) {
    SCOPED_TRACE(withOpen);
    Canvas c;
    {
      // The painter ends with this block, before the image is read.
      QPainter painter(&c.image);
      plat::DC dc(&painter);
      // Kept to show that drawing puts the caller's pen and brush back.
      const plat::Pen pen = dc.GetPen();
      const plat::Brush brush = dc.GetBrush();
      DrawDigitisedContours(dc, region, set, withOpen ? &open : nullptr, red);
      EXPECT_EQ(dc.GetPen(), pen);
      EXPECT_EQ(dc.GetBrush(), brush);
    }
    // The stored polyline: along y 30 from x 20 to 120, then down x 120 to y 90.
    for (int x : {20, 70, 119}) EXPECT_TRUE(c.Red(x, 30)) << x;
    // Stops at 89, so the test does not hang on whether the end pixel at 90 is painted.
    for (int y : {31, 60, 89}) EXPECT_TRUE(c.Red(120, y)) << y;
    // This pixel lies midway on the straight line from the last point back to the first, so
    // finding no red means that the polyline is neither closed nor filled.
    EXPECT_FALSE(c.Red(70, 60));
    EXPECT_FALSE(c.Red(70, 31));  // one pixel wide
    // The open contour: a line at y 150 from 40 to 200, a hollow square of 20 at each end.
    EXPECT_EQ(c.Red(120, 150), withOpen);
    // The squares are centred on 40 and 200 and reach 10 each way, so their left sides are at 30
    // and 190 and their tops at y 140.
    for (int x : {30, 190}) {
      EXPECT_EQ(c.Red(x, 145), withOpen) << x;  // the square's left side
      EXPECT_EQ(c.Red(x + 5, 140), withOpen) << x;  // its top
      EXPECT_FALSE(c.Red(x + 5, 145)) << x;  // hollow
    }
    // Two pixels beyond the outer sides at 30 and 210: neither the line nor a square goes that
    // far.
    EXPECT_FALSE(c.Red(28, 150));
    EXPECT_FALSE(c.Red(212, 150));
  }
}

// Positions must be taken from the exact edge in centimetres. 10020.3 less 10000.6 is 19.7, which
// rounds to column 20; from the rounded 10001 it would be 19.3 and column 19. Column 20 red and
// column 19 not red tell the two apart.
TEST(DrawDigitisedContours, FollowsTheCentimetreOriginOfAnExportBand) {
  // A band whose west edge lies at 10000.6 m: its metre origin is rounded to 10001.
  CMapRegion band;
  band.SetRegionCM(1000060, 2000000, 1100060, 2100000);
  band.SetScale(10000);
  ASSERT_DOUBLE_EQ(band.GetMetresPerUnit(), 1.0);
  CMapConList set;
  CDigitisedPoints line;
  line.Add(10020.3, 20010.0);  // 19.7 units east of the band's edge
  line.Add(10020.3, 20090.0);
  set.AddContour(MakeDigitisedContour(1, line));
  Canvas c;
  {
    QPainter painter(&c.image);
    plat::DC dc(&painter);
    DrawDigitisedContours(dc, band, set, nullptr, plat::Rgb(255, 0, 0));
  }
  for (int y : {10, 50, 89}) {
    EXPECT_TRUE(c.Red(20, y)) << y;
    EXPECT_FALSE(c.Red(19, y)) << y;
  }
}

}  // namespace
