/*
 * Checks a value split into whole units, minutes and seconds, either as an angle (modulus 360) or
 * as a time of day (modulus 24), together with its text form. Get returns the signed value even
 * where the text drops the sign.
 */
#include "foundation/hmsvalue.h"

#include <gtest/gtest.h>

TEST(HmsValue, AnglesPutTheMinusJustBeforeTheDegreeDigits) {
  struct Case {
    double value;
    const char* text;
    size_t signAt;
  };
  const Case cases[] = {{-5.5, "  -5 30  0.00", 2},
                        {-45.25, " -45 15  0.00", 1},
                        {-123.5, "-123 30  0.00", 0}};
  for (const Case& c : cases) {
    CHmsValue v(true);
    v.Set(c.value);
    const std::string text = v.Format();
    EXPECT_EQ(text, c.text);
    EXPECT_EQ(text[c.signAt], '-') << text;
    EXPECT_EQ(text.find('-'), c.signAt) << text;
    EXPECT_DOUBLE_EQ(v.Get(), c.value);
    EXPECT_NEAR(v.Radians(), c.value * 0.0174532925199433, 1e-15);
  }
  CHmsValue a(true);
  a.Set(-5.5);
  EXPECT_EQ(a.m_nWhole, 5);
  EXPECT_EQ(a.m_nMinutes, 30);
  EXPECT_NEAR(a.m_dSeconds, 0.0, 1e-9);
  EXPECT_EQ(a.m_nModulus, 360);
  a.Set(12.5125);
  EXPECT_EQ(a.Format(), "  12 30 45.00");
}

TEST(HmsValue, TimesRoundTheSecondsAndHoldThemAt59) {
  CHmsValue t;
  EXPECT_EQ(t.m_nModulus, 24);
  // This is 23:59:59.964, whose seconds would round to 60; they are held at 59.
  t.Set(23.99999);
  EXPECT_EQ(t.Format(), "23:59:59");
  t.Set(7.5 + 20.6 / 3600.0);
  EXPECT_EQ(t.Format(), "07:30:21");
  t.Set(-1.25);  // no sign for a time
  EXPECT_EQ(t.Format(), "01:15:00");
  EXPECT_DOUBLE_EQ(t.Get(), -1.25);
  // Radians are filled in for angles and stay 0 for a time.
  EXPECT_EQ(t.m_dRadians, 0.0);
}

TEST(HmsValue, MinuteDigitsOfTimeTexts) {
  // Takes up to two characters from the fourth on, whatever the separator, so "1234" yields just
  // "4".
  EXPECT_EQ(GetMinuteDigits("12:34:56"), "34");
  EXPECT_EQ(GetMinuteDigits("1234"), "4");
  EXPECT_EQ(GetMinuteDigits("12"), "");
  EXPECT_EQ(GetMinuteDigits("123"), "");
  EXPECT_EQ(GetMinuteDigits("12345"), "45");
}
