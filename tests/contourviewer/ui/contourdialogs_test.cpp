// The contour viewer's dialogs offscreen: their checks on OK, the labels that follow the
// data and contour type, the new-file dialog's initialisation from file headers, and the
// attribute selection over a shapefile's records.
#include "contourviewer/ui/attributedlg.h"
#include "contourviewer/ui/contourboundarydlg.h"
#include "contourviewer/ui/maplimitsdlg.h"
#include "contourviewer/ui/qvconnewdlg.h"
#include "contourviewer/ui/qvconpropdlg.h"
#include "mapdata/formats/arcattributechoice.h"
#include "mapdata/formats/arcshape.h"
#include "platform/filechoice.h"
#include "platform/messagebox.h"
#include "terrain/contours/mapcondata.h"
#include "tests/contourviewer/ui/isolinefixture.h"
#include "tests/support/qtapp.h"
#include "tests/support/tempdir.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

#include <gtest/gtest.h>
#include <shapefil.h>

#include <string>
#include <vector>

namespace {

using qvtest::WriteContours;

// OK pressed on an initialised dialog: true when it closed with OK.
bool PressOk(plat::Dialog& d) {
  // The result is reset first because a test may press OK on the same dialog several times. A
  // refused OK then leaves the 0 in place, and an earlier acceptance can't be mistaken for a new
  // one.
  d.GetWindow()->setResult(0);
  d.OnOK();
  return d.GetWindow()->result() == plat::IdOk;
}

// Equal limits are refused as well as reversed ones: 5 and 5 fail just as 7 and 3 do. The last
// case is refused for the size of the number alone, as 100000001 does lie east of 0.
TEST(MapLimitsDlg, NeedsWestBelowEastAndSouthBelowNorth) {
  plat::ScopedScriptedMessages messages;
  const struct {
    const char *west, *east, *south, *north;
    bool accepted;
    const char* message;
  } cases[] = {{"0", "1", "0", "1", true, nullptr},
               {"5", "5", "0", "1", false, "East must be greater than west"},
               {"0", "1", "7", "3", false, "North must be greater than south"},
               {"0", "100000001", "0", "1", false, nullptr}};
  for (const auto& c : cases) {
    // The message list is shared by all cases, so it is emptied here; otherwise the second refusal
    // would find two texts where one is expected.
    messages->Clear();
    CMapLimitsDlg d;
    d.OnInitDialog();
    d.m_pWest->setText(c.west);
    d.m_pEast->setText(c.east);
    d.m_pSouth->setText(c.south);
    d.m_pNorth->setText(c.north);
    EXPECT_EQ(PressOk(d), c.accepted) << c.west << " " << c.east;
    if (c.message) {
      ASSERT_EQ(messages->Texts().size(), 1u);
      EXPECT_EQ(messages->Texts()[0], c.message);
    } else if (!c.accepted) {
      EXPECT_EQ(messages->Texts().size(), 1u);  // the range check's own message
    }
  }
}

// The lower bound is exclusive and the upper one inclusive: 0 fails, 3.2 passes and 3.2001 fails.
// Each case has its own set, so a value stored by one can't reach the next.
TEST(QVConPropDlg, RoughnessDefaultMustLieAboveZeroAndAtMostThreePointTwo) {
  plat::ScopedScriptedMessages messages;
  const struct {
    const char* value;
    bool accepted;
  } cases[] = {{"-1", false}, {"0", false}, {"3.2", true}, {"3.2001", false}, {"0.03", true}};
  for (const auto& c : cases) {
    CMapConList set;
    set.m_nDataType = CMapConList::dtRoughness;
    set.m_nContourType = CMapConList::ctRegion;
    set.m_dDefaultValue = 0.04;
    // The dialog works on this set itself: an accepted OK writes into it, which is why the result
    // is read from set and not from the dialog.
    CQVConPropDlg d(set);
    d.OnInitDialog();
    EXPECT_FALSE(d.m_pDataType->isEnabled());
    // The default is shown with four decimals, so 0.04 becomes 0.0400.
    EXPECT_EQ(d.m_pDefault->text().toStdString(), "0.0400");
    d.m_pDefault->setText(c.value);
    EXPECT_EQ(PressOk(d), c.accepted) << c.value;
    if (c.accepted) {
      EXPECT_DOUBLE_EQ(set.m_dDefaultValue, std::stod(c.value));
    }
  }
}

TEST(QVConPropDlg, ChangedKindsAreCheckedAndStored) {
  plat::ScopedScriptedMessages messages;
  CMapConList set;
  set.m_nDataType = CMapConList::dtHeight;
  set.m_nContourType = CMapConList::ctNormal;
  set.m_nWest = -5, set.m_nEast = 700;
  CQVConPropDlg d(set);
  d.OnInitDialog();
  EXPECT_EQ(d.GetDlgItemText(5401), "Height");
  EXPECT_EQ(d.GetDlgItemText(5402), "Normal");
  EXPECT_EQ(d.GetDlgItemText(5404), "-5");
  // The data type box is locked after initialisation, and this handler unlocks it before a new
  // kind is picked.
  d.OnChangeDataType();
  EXPECT_TRUE(d.m_pDataType->isEnabled());
  // Box indexes count from zero: index 1 stands for dtRoughness here, and index 2 of the contour
  // type box for ctRegion, as the stored kinds show below.
  d.m_pDataType->setCurrentIndex(1);  // roughness, still normal
  EXPECT_FALSE(PressOk(d));
  EXPECT_EQ(messages->Texts().back(), "Quorvane roughness data must be region contour type");
  d.m_pContourType->setCurrentIndex(2);
  // 0.00001 is above zero and so passes the check, but the set ends up with 0.0001: a smaller
  // default is raised to that value on the way in.
  d.m_pDefault->setText("0.00001");
  EXPECT_TRUE(PressOk(d));
  EXPECT_EQ(set.m_nDataType, CMapConList::dtRoughness);
  EXPECT_EQ(set.m_nContourType, CMapConList::ctRegion);
  EXPECT_DOUBLE_EQ(set.m_dDefaultValue, 0.0001);
}

// The first label depends on the data type and the second on both kinds. Of these rows only data
// type 4 enables the margin and inclusion controls; data type 2 with the same region type 3 has
// the same labels but leaves them disabled.
TEST(ContourBoundaryDlg, LabelsAndBoundaryControlsFollowTheKinds) {
  const struct {
    int32_t dataType, contourType;
    const char *first, *second;
    bool boundary;
  } cases[] = {
      {1, 1, "Contour height level (m) :", "Not used", false},
      {1, 2, "Contour height left level (m) :", "Contour height right level (m) :", false},
      {2, 3, "Roughness height inside contour (m) :", "Interior height above ground level (m) :",
       false},
      {2, 2, "Roughness height left level (m) :", "Roughness height right level (m) :", false},
      {3, 4, "Not used", "Not used", false},
      {4, 3, "Roughness height inside contour (m) :", "Interior height above ground level (m) :",
       true},
  };
  for (const auto& c : cases) {
    CContourBoundaryDlg d;
    // The kinds and the use-for-all permission must be set before OnInitDialog, which derives the
    // labels and the enabled state from them.
    d.m_nDataType = c.dataType;
    d.m_nContourType = c.contourType;
    d.m_bUseForAllAllowed = 1;
    d.OnInitDialog();
    EXPECT_EQ(d.m_pLabel1->text().toStdString(), c.first) << c.dataType << c.contourType;
    EXPECT_EQ(d.m_pLabel2->text().toStdString(), c.second);
    EXPECT_EQ(d.m_pMargin->isEnabled(), c.boundary);
    EXPECT_EQ(d.m_pInclusion->isEnabled(), c.boundary);
    EXPECT_EQ(d.m_pAllMargin->isEnabled(), c.boundary);
    EXPECT_TRUE(d.m_pAll1->isEnabled());
  }
}

// The limits hold for roughness only: data type 1 takes -7 as a level without complaint.
TEST(ContourBoundaryDlg, RoughnessHeightIsChecked) {
  plat::ScopedScriptedMessages messages;
  const struct {
    int32_t dataType;
    const char* value;
    bool accepted;
  } cases[] = {{2, "0", false}, {2, "3.3", false}, {4, "0.5", true}, {1, "-7", true}};
  for (const auto& c : cases) {
    CContourBoundaryDlg d;
    d.m_nDataType = c.dataType;
    d.OnInitDialog();
    d.m_pValue1->setText(c.value);
    EXPECT_EQ(PressOk(d), c.accepted) << c.dataType << " " << c.value;
  }
  // The messages aren't cleared between cases, so text 0 comes from the value 0 and text 1 from
  // 3.3.
  EXPECT_EQ(messages->Texts()[0],
            "The roughness height must be greater than 0.\n\n"
            "If it is not roughness data then set the value to 0.04");
  EXPECT_EQ(messages->Texts()[1], "The roughness height must not be greater than 3.2");
}

TEST(QVConNewDlg, InitialiseGathersTheRegionOrNamesTheFileOfAnotherType) {
  qvtest::TempDir dir;
  plat::ScopedScriptedMessages messages;
  plat::ScopedScriptedFileChoice choices;
  // The first file takes the default kinds, height and normal; the second is a roughness region,
  // so the two can't be merged.
  const std::string a = WriteContours(dir / "a.CTH", {{10, {100, 100, 200, 200}}});
  const std::string b = WriteContours(dir / "b.CTR", {{0.1, {0, 0, 10, 0, 10, 10, 0, 0}}}, 2, 3);
  CQVConNewDlg d;
  d.OnInitDialog();
  EXPECT_FALSE(d.m_pInitialise->isEnabled());
  choices->QueueAnswer(a);
  choices->QueueAnswer(b);
  // One browse takes both queued answers and keeps them in the order given.
  d.OnBrowseBasedOn();
  ASSERT_EQ(d.m_BasedOn, (std::vector<std::string>{a, b}));
  EXPECT_TRUE(d.m_pInitialise->isEnabled());
  // A value neither file would give, since both have west at 0; it shows that a refused
  // initialisation doesn't touch the edits.
  d.m_pWest->setText("7");
  d.OnInitMapRegion();
  ASSERT_EQ(messages->Texts().size(), 1u);
  EXPECT_EQ(messages->Texts()[0],
            "The contour files must be of the same data type.\n\nFile " + b +
                " is a roughness data file.\n\nThe previous are height files.");
  EXPECT_EQ(d.m_pWest->text().toStdString(), "7");  // left as it was
  // A second browse replaces the list. If b were still in it, initialising would stop again at the
  // mixed types and east would not be filled in.
  choices->QueueAnswer(a);
  d.OnBrowseBasedOn();
  d.OnInitMapRegion();
  // 1000 is the file's own east limit as WriteContours sets it, not the contour's extent, which
  // ends at 200.
  EXPECT_EQ(d.m_pEast->text().toStdString(), "1000");
  EXPECT_EQ(d.m_nDataType, 1);
  // The name is queued without an extension; browsing adds .CTH to suit the height data found by
  // the initialisation.
  choices->QueueAnswer(dir / "merged");
  d.OnBrowseFile();
  EXPECT_EQ(d.m_pFileName->text().toStdString(), dir / "merged.CTH");
  EXPECT_TRUE(PressOk(d));
}

// The checks run in a fixed order: name, based-on files, then region. Each step satisfies just the
// check before it, so the last message shows which one stopped OK.
TEST(QVConNewDlg, OkNeedsANameAFileAndAProperRegion) {
  plat::ScopedScriptedMessages messages;
  CQVConNewDlg d;
  d.OnInitDialog();
  EXPECT_FALSE(PressOk(d));
  EXPECT_EQ(messages->Texts().back(), "File name must be specified");
  d.m_pFileName->setText("x.CTH");
  EXPECT_FALSE(PressOk(d));
  EXPECT_EQ(messages->Texts().back(), "Based on file name must be specified");
  d.m_BasedOn = {"a.CTH"};
  EXPECT_FALSE(PressOk(d));  // every edit still 0
  EXPECT_EQ(messages->Texts().back(), "East must be greater than West");
}

// A shapefile of three lines with numeric attributes A (record number) and HEIGHT.
struct ShapeFixture {
  // Declared before data and so destroyed after it: data still hands out a shape reader once the
  // file is read.
  qvtest::TempDir dir;
  CMapConData data;
  ShapeFixture() {
    // Both files share one base name, which is how a shapefile's geometry and its attribute table
    // belong together.
    SHPHandle h = SHPCreate((dir / "lines").c_str(), SHPT_ARC);
    DBFHandle t = DBFCreate((dir / "lines").c_str());
    DBFAddField(t, "A", FTInteger, 6, 0);
    DBFAddField(t, "HEIGHT", FTDouble, 10, 2);
    for (int i = 0; i < 3; ++i) {
      double x[] = {0, 100}, y[] = {100.0 * i, 100.0 * i};
      SHPObject* o = SHPCreateSimpleObject(SHPT_ARC, 2, x, y, nullptr);
      SHPWriteObject(h, -1, o);
      SHPDestroyObject(o);
      DBFWriteIntegerAttribute(t, i, 0, i);
      DBFWriteDoubleAttribute(t, i, 1, 50.0 + 10 * i);
    }
    // Both handles must be closed before ReadFile, as closing completes the files on disk.
    SHPClose(h);
    DBFClose(t);
    ScopedScriptedAttributeChoice none;  // no height attribute: levels 0
    data.m_nDataType = 1;
    data.m_nContourType = 1;
    // EXPECT and not ASSERT, because gtest's fatal checks return from the function and can't be
    // used in a constructor.
    EXPECT_EQ(data.ReadFile(dir / "lines.shp", CMapConList::fmtShapefile, false, 0, 0), 3);
  }
};

TEST(AttributeDlg, RowsTakeAttributesAndOkSetsTheValues) {
  plat::ScopedScriptedMessages messages;
  ShapeFixture s;
  CAttributeDlg d;
  // The dialog gets its reader, list and current contour from the caller, and all of them must be
  // in place before OnInitDialog.
  d.m_pShape = s.data.GetShapeReader();
  ASSERT_NE(d.m_pShape, nullptr);
  d.m_pList = &s.data;
  d.m_pCurrent = s.data.GetContour(1);
  d.m_nCurrentPos = 1;
  d.OnInitDialog();
  // Positions count from zero but the text counts from one, so position 1 reads as contour 2.
  EXPECT_EQ(d.ContourText(), "Contour Number : 2  does not have any attributes set");
  EXPECT_EQ(d.RowText(0), "Selected Attribute : <None>");
  ASSERT_EQ(d.m_pAttributes->topLevelItemCount(), 2);
  EXPECT_FALSE(d.m_pAttach[0]->isEnabled());
  d.OnSelectAttribute(1);  // HEIGHT
  EXPECT_TRUE(d.m_pAttach[0]->isEnabled());
  d.OnAttach(0);  // row 1 for every contour (use-for-all is on)
  EXPECT_EQ(d.ContourText(), "Contour Number : 2  is using attributes");
  EXPECT_NE(d.RowText(0).find("Selected Attribute (HEIGHT) : "), std::string::npos);
  EXPECT_NE(d.RowText(0).find("60.00"), std::string::npos);
  // This moves to the last contour, index 2 of three, so Next is disabled and First becomes
  // available.
  d.OnNavigate(3);
  EXPECT_EQ(d.m_nCurrent, 2);
  EXPECT_FALSE(d.m_pNext->isEnabled());
  EXPECT_TRUE(d.m_pFirst->isEnabled());
  // Row 2 with use-for-all off takes attribute A for the current contour only; detach of
  // row 2 then clears it everywhere.
  d.OnUseForAll(1);
  d.OnSelectAttribute(0);
  d.OnAttach(1);
  // m_Index holds one list for each row, with one entry per contour: the attribute's field number,
  // or -1 for none. Here only contour 2 uses field 0, which is A.
  EXPECT_EQ(d.m_Index[1], (std::vector<int32_t>{-1, -1, 0}));
  d.OnDetach(1);
  EXPECT_EQ(d.m_Index[1], (std::vector<int32_t>{-1, -1, -1}));
  // Attached again after the detach, so that OK has a second value to store.
  d.OnAttach(1);
  EXPECT_TRUE(PressOk(d));
  for (int k = 0; k < 3; ++k) {
    const CMapContour& c = *s.data.GetContour(size_t(k));
    EXPECT_DOUBLE_EQ(c.m_dValue, 50.0 + 10 * k) << k;
    EXPECT_EQ(c.m_nReference[0], 1);
  }
  // Row 2 fills the second value: contour 2 gets its record number, 2, while contour 1 was never
  // attached and keeps 0.
  EXPECT_DOUBLE_EQ(s.data.GetContour(2)->m_dValue2, 2.0);
  EXPECT_DOUBLE_EQ(s.data.GetContour(1)->m_dValue2, 0.0);
  EXPECT_EQ(d.m_nCurrentPos, 2);
}

// Several codes share a name, and 0 and 14 both give NULL while -1 gives Invalid. EXPECT_STREQ
// compares the characters, not the pointers.
TEST(AttributeDlg, TypeNames) {
  const std::pair<int32_t, const char*> names[] = {{6, "Character"}, {10, "Logical"}, {11, "Real"},
                                                   {12, "Real"},     {13, "String"},  {8, "Integer"},
                                                   {1, "Integer"},   {0, "NULL"},     {14, "NULL"},
                                                   {-1, "Invalid"}};
  for (const auto& [kind, name] : names) EXPECT_STREQ(CAttributeDlg::TypeName(kind), name) << kind;
}

}  // namespace
