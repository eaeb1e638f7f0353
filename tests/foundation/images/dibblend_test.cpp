/*
 * Checks the blend settings' start values and that the object owns the image given to it:
 * replacing the image or calling Reset destroys the old one.
 */
#include "foundation/images/dibblend.h"

#include "foundation/images/dibworld.h"

#include <gtest/gtest.h>

TEST(DIBBlend, StartValuesAndResetFreeTheImage) {
  CDIBBlend blend;
  EXPECT_EQ(blend.m_nKind, 0);
  EXPECT_EQ(blend.m_nOption1, 1);
  EXPECT_EQ(blend.m_nOption2, 0);
  EXPECT_EQ(blend.m_nPercent1, 50);
  EXPECT_EQ(blend.m_nPercent2, 50);
  EXPECT_EQ(blend.GetImage(), nullptr);

  auto* image = new CDIBWorld;
  ASSERT_TRUE(image->CreateImage(24, 4, 3));
  blend.SetImage(image);
  blend.m_nKind = 1;
  blend.m_nPercent1 = 20;
  EXPECT_EQ(blend.GetImage(), image);
  auto* second = new CDIBWorld;
  blend.SetImage(second);  // the first image is destroyed with its owner
  EXPECT_EQ(blend.GetImage(), second);
  // Passing the held image again must not destroy it, or the object would keep a dangling pointer.
  blend.SetImage(second);  // the same image again stays
  EXPECT_EQ(blend.GetImage(), second);
  blend.Reset();
  EXPECT_EQ(blend.GetImage(), nullptr);
  EXPECT_EQ(blend.m_nKind, 0);
  EXPECT_EQ(blend.m_nPercent1, 50);
}
