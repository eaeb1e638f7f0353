/*
 * Checks what copying and resetting do to nodes and attributes, and how named options are looked
 * up. Nodes share their user data by reference when copied, whereas attributes duplicate their
 * text. The options live in a single shared instance, so that test clears them before and after
 * its own work.
 */
#include "mapdata/objects/node.h"

#include "mapdata/objects/attribute.h"
#include "mapdata/objects/options.h"

#include <gtest/gtest.h>

namespace {

TEST(NodeTest, DefaultsResetAndCopy) {
  qv::Node n;
  EXPECT_EQ(n.m_units, 100);
  EXPECT_EQ(n.m_display.v[1], 60);
  EXPECT_EQ(n.m_display.b[2], 255);
  n.m_name = "tile";
  n.m_x = 5;
  n.m_text1 = "a";
  n.m_spareB = 3;
  n.m_units = 10;
  n.m_changed = true;
  n.m_category = 4;
  n.m_userData = new qv::Node;
  qv::Node copy(n);
  EXPECT_EQ(copy.m_name, "tile");
  EXPECT_EQ(copy.m_x, 5);
  EXPECT_EQ(copy.m_units, 10);
  EXPECT_FALSE(copy.m_changed);
  EXPECT_EQ(copy.m_userData, n.m_userData);  // shared
  EXPECT_EQ(n.m_userData->RefCount(), 2);
  // Reset keeps the name and category and puts the other fields checked here back to their
  // defaults, which for the units is 100 rather than 0.
  n.Reset();
  EXPECT_EQ(n.m_name, "tile");
  EXPECT_EQ(n.m_category, 4);
  EXPECT_EQ(n.m_x, 0);
  EXPECT_EQ(n.m_units, 100);
  EXPECT_EQ(n.m_text1, "");
  EXPECT_EQ(n.m_spareB, 0);
  EXPECT_FALSE(n.m_changed);
}

TEST(AttributeTest, OwnedTextsAreDuplicatedAndFreed) {
  smrt::ref_ptr<qv::Attribute> a(new qv::Attribute);
  a->m_name = "NAME";
  a->SetText("Hill");
  smrt::ref_ptr<qv::Object> c(a->Clone());
  auto* b = dynamic_cast<qv::Attribute*>(c.get());
  ASSERT_NE(b, nullptr);
  EXPECT_STREQ(b->GetText(), "Hill");
  EXPECT_NE(b->GetText(), a->GetText());
  a->SetDouble(2.5);
  EXPECT_EQ(a->m_type, 12);
  EXPECT_STREQ(b->GetText(), "Hill");
  b->Reset();
  EXPECT_EQ(b->m_type, 0);
  EXPECT_EQ(b->m_width, 8);
  EXPECT_EQ(b->GetText(), nullptr);
  qv::Attribute nullText;
  nullText.SetText(nullptr);
  // A null text still sets the type to 13, and the copy keeps both.
  qv::Attribute copy(nullText);
  EXPECT_EQ(copy.m_type, 13);
  EXPECT_EQ(copy.GetText(), nullptr);
}

TEST(OptionsTest, NamesAreCaseSensitiveAndTheFirstEntryWins) {
  qv::Options& o = qv::Options::Instance();
  EXPECT_EQ(&o, &qv::Options::Instance());
  o.Clear();
  o.SetOption("TOPDOWN", "true");
  o.SetOption("BGRSWITCH", "TRUE");
  o.SetOptionInt("FILLER", 255);
  o.SetOption("BGRSWITCH", "FALSE");
  bool b = true;
  // The return value tells whether the name was found, not what it holds. For a missing name the
  // caller's variable keeps its value, as v keeps 7 below.
  EXPECT_TRUE(o.GetOptionBool("TOPDOWN", &b));
  EXPECT_FALSE(b);  // lower case is not TRUE
  EXPECT_TRUE(o.GetOptionBool("BGRSWITCH", &b));
  EXPECT_TRUE(b);
  EXPECT_EQ(o.FindOption("BGRSWITCH"), 2);
  EXPECT_EQ(o.FindOption("bgrswitch"), -1);
  int v = 0;
  EXPECT_TRUE(o.GetOptionInt("FILLER", &v));
  EXPECT_EQ(v, 255);
  v = 7;
  EXPECT_FALSE(o.GetOptionInt("PACKING", &v));
  EXPECT_EQ(v, 7);
  o.Clear();
}

}  // namespace
