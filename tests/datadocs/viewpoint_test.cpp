/*
 * Checks the one-line text form of a CViewPoint. Parse reads fields separated by spaces and
 * returns the leading number, and Format writes the line again with a number supplied by the
 * caller. Clearing a name that merely repeats the identifier is a separate step that the caller
 * has to ask for.
 */
#include "datadocs/viewpoint.h"

#include <gtest/gtest.h>

namespace {

TEST(ViewPoint, ARecordReadsEveryCarriedFieldAndKeepsTheOthers) {
  CViewPoint v;
  v.Projection = 2;
  v.Title = "kept";
  // The leading 3 is returned and not kept in the object, which is why Format below has to be
  // given it again; the 12 after it becomes Ident.
  const int32_t n = v.Parse(
      "3 12 400100 5600200 1 400500 5600900 1.600 60.000 45.500 -2.000 0.250 1 80.000 "
      "90.000 Hillside");
  EXPECT_EQ(n, 3);
  EXPECT_EQ(v.Ident, 12);
  EXPECT_EQ(v.ViewEasting, 400100);
  EXPECT_EQ(v.ViewNorthing, 5600200);
  EXPECT_EQ(v.UseTarget, 1);
  EXPECT_EQ(v.TargetEasting, 400500);
  EXPECT_EQ(v.TargetNorthing, 5600900);
  EXPECT_DOUBLE_EQ(v.ViewEyeHeight, 1.6);
  EXPECT_FLOAT_EQ(v.ViewIncAngle, 60.0f);
  EXPECT_FLOAT_EQ(v.ViewDirection, 45.5f);
  EXPECT_FLOAT_EQ(v.ViewPitch, -2.0f);
  EXPECT_FLOAT_EQ(v.ViewBank, 0.25f);
  EXPECT_EQ(v.UseSpecGeom, 1);
  EXPECT_FLOAT_EQ(v.TurbineHuhHeight, 80.0f);
  EXPECT_FLOAT_EQ(v.TurbineDiameter, 90.0f);
  EXPECT_EQ(v.ViewID, "Hillside");
  // The four fields the text does not carry are left alone.
  EXPECT_EQ(v.Projection, 2);
  EXPECT_EQ(v.Title, "kept");
  // The writer's form reads back to the same line.
  EXPECT_EQ(v.Format(3),
            "3 12 400100 5600200 1 400500 5600900 1.600 60.000 45.500 -2.000 0.250 1 80.000 "
            "90.000 Hillside");
}

TEST(ViewPoint, ShortAndOddTextsReadAsTheFieldsTheyHold) {
  // Pairs a text with the values expected after reading it; fields not present in the text are
  // expected as 0 or empty.
  struct Case {
    const char* text;
    int32_t number;
    int32_t ident;
    float direction;
    const char* name;
  } cases[] = {
      {"0", 0, 0, 0.0f, ""},                                     // no such viewpoint
      {"2 7 1 2 0 0 0 1.5 40 10 0 0 0 80 90", 2, 7, 10.0f, ""},  // fifteen numbers, no name
      {"2 7 1 2 0 0 0 1.5 40 10 0 0 0 80 90 North gate", 2, 7, 10.0f, "North"},  // one word
      {"4 9 1 2", 4, 9, 0.0f, ""},  // missing fields read as 0
      {"", 0, 0, 0.0f, ""},
  };
  for (const auto& c : cases) {
    CViewPoint v;
    // Values left from earlier use show that missing fields are really reset and not just
    // untouched.
    v.ViewDirection = 99.0f;
    v.ViewID = "old";
    EXPECT_EQ(v.Parse(c.text), c.number) << c.text;
    EXPECT_EQ(v.Ident, c.ident) << c.text;
    EXPECT_FLOAT_EQ(v.ViewDirection, c.direction) << c.text;
    EXPECT_EQ(v.ViewID, c.name) << c.text;
  }
}

TEST(ViewPoint, ALongNameIsCutTo79Characters) {
  CViewPoint v;
  const std::string name(200, 'v');
  // The name is the sixteenth field, so fifteen numbers have to stand before it.
  EXPECT_EQ(v.Parse("1 5 0 0 0 0 0 0 0 0 0 0 0 0 0 " + name), 1);
  EXPECT_EQ(v.ViewID, std::string(79, 'v'));
}

TEST(ViewPoint, ANameThatIsTheIdentifierIsClearedOnlyWhenAsked) {
  CViewPoint fetched;
  ASSERT_EQ(fetched.Parse("1 12 0 0 0 0 0 0 0 0 0 0 0 0 0 12"), 1);
  EXPECT_EQ(fetched.ViewID, "12");  // a record fetched on request keeps it
  CViewPoint received;
  received.Parse("1 12 0 0 0 0 0 0 0 0 0 0 0 0 0 12");
  // Ident 12 is written as "12" and compared as text, so the name "12" goes while "012" stays,
  // although both have the same numeric value.
  received.ClearNameEqualToIdent();
  EXPECT_EQ(received.ViewID, "");
  received.Parse("1 12 0 0 0 0 0 0 0 0 0 0 0 0 0 012");
  received.ClearNameEqualToIdent();
  EXPECT_EQ(received.ViewID, "012");  // compared as written with "%ld"
}

TEST(ViewPoint, RecordsOfTheLargestValuesAreSentWhole) {
  // Hundreds of digits in "%.3f": nothing may be cut from the end of the text.
  CViewPoint v;
  // In fixed notation 1e308 has 309 digits before the point, and the six values near 3e38 have 39
  // each. With decimals, separators and the name the line comes to 601 characters.
  v.Parse("1 2 3 4 5 6 7 1e308 3e38 -3e38 3e38 3e38 9 3e38 3e38 Summit");
  const std::string text = v.Format(1);
  EXPECT_GT(text.size(), 600u);
  // The name is written last, so finding it whole shows that nothing was cut off.
  EXPECT_EQ(text.substr(text.size() - 7), " Summit");
  CViewPoint back;
  EXPECT_EQ(back.Parse(text), 1);
  EXPECT_EQ(back.UseSpecGeom, 9);
  EXPECT_DOUBLE_EQ(back.ViewEyeHeight, 1e308);
  EXPECT_FLOAT_EQ(back.ViewDirection, -3e38f);
  EXPECT_FLOAT_EQ(back.TurbineDiameter, 3e38f);
  EXPECT_EQ(back.ViewID, "Summit");
}

}  // namespace
