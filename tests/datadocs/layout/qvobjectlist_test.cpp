/*
 * Writes object lists, text boxes and fonts to short streams and reads them back, without a whole
 * layout or project around them. The list tests share one helper that builds a window followed by
 * a noise receiver, and check the order, the format-dependent end tags and what happens to objects
 * that cannot be read. The text box tests turn on the override flag, which decides whether the
 * attributes go into the file.
 */
#include "datadocs/layout/qvobjectlist.h"

#include "datadocs/layout/qvnoisereceiver.h"
#include "datadocs/layout/qvtextbox.h"
#include "datadocs/layout/qvwindow.h"
#include "tests/datadocs/streamio.h"

#include <gtest/gtest.h>

using ddtest::Key;
using ddtest::Lines;

namespace {

// The list owns its objects through unique_ptr, so they are moved in and the list is returned by
// value. Values not set here stay at their defaults and show up as such in the written lines, for
// example Easting 0 and UsePorosity 0 of the receiver.
CQVObjectList WindowAndReceiver() {
  CQVObjectList l;
  l.m_nObjectListID = 2;
  auto w = std::make_unique<CQVWindow>();
  w->m_nIdent = 1;
  w->m_nEasting = -3;
  w->m_nNorthing = 4;
  w->m_fWidth = 1.5f;
  w->m_fDepth = 1.25f;
  w->m_fHeight = 2.0f;
  w->m_fTilt = -10.0f;
  w->m_fDirection = 180.0f;
  l.Add(std::move(w));
  auto r = std::make_unique<CQVNoiseReceiver>();
  r->m_nIdent = 2;
  r->m_fHeight = 4.0f;
  r->m_fPorosity = 0.5f;
  r->m_bUseHeight = 1;
  l.Add(std::move(r));
  return l;
}

}  // namespace

TEST(QVObjectList, Format3HasNoEndWindowNorEndObjectListButEndsTheReceiver) {
  qvtest::TempDir dir;
  CQVObjectList l = WindowAndReceiver();
  auto lines = Lines(ddtest::Write(dir, 3, -1, [&](CDataStream& s) { l.TextOutput(s); }));
  // Window sizes and angles are written with two decimals, porosity with three. In this format
  // nothing closes the window; its end follows from its fixed set of lines, so their number and
  // order matter.
  std::vector<std::string> expected = {
      "[OBJECTLIST]",          Key("ObjectListID", "2"),  Key("NoOfObjects", "2"),
      "[WINDOW]",              Key("Ident", "1"),         Key("Easting", "-3"),
      Key("Northing", "4"),    Key("Width", "1.50"),      Key("Depth", "1.25"),
      Key("Height", "2.00"),   Key("Tilt", "-10.00"),     Key("Direction", "180.00"),
      "[NOISERECEIVER]",       Key("Ident", "2"),         Key("Easting", "0"),
      Key("Northing", "0"),    Key("Height", "4.00"),     Key("Porosity", "0.500"),
      Key("UseHeight", "1"),   Key("UsePorosity", "0"),   "[ENDNOISERECEIVER]"};
  lines.erase(lines.begin());  // the first line
  EXPECT_EQ(lines, expected);
}

TEST(QVObjectList, RoundTripsInFormats3And4) {
  for (int major : {3, 4}) {
    qvtest::TempDir dir;
    CQVObjectList l = WindowAndReceiver();
    std::string bytes = ddtest::Write(dir, major, 0, [&](CDataStream& s) { l.TextOutput(s); });
    CQVObjectList back;
    // The bytes still include the first line with the format, from which the reader can tell
    // whether to expect the end tags.
    ASSERT_TRUE(ddtest::Read(dir, bytes, [&](CDataStream& s) { return back.TextInput(s); }));
    ASSERT_EQ(back.GetCount(), 2) << major;
    EXPECT_EQ(back.m_nObjectListID, 2);
    // The cast gives null when the object has another type, and the ASSERT then ends the test
    // before the pointer is used.
    auto* w = dynamic_cast<CQVWindow*>(back.GetAt(0));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->m_nEasting, -3);
    EXPECT_FLOAT_EQ(w->m_fDepth, 1.25f);
    EXPECT_FLOAT_EQ(w->m_fDirection, 180.0f);
    auto* r = dynamic_cast<CQVNoiseReceiver*>(back.GetAt(1));
    ASSERT_NE(r, nullptr);
    EXPECT_FLOAT_EQ(r->m_fPorosity, 0.5f);
    EXPECT_EQ(r->m_bUseHeight, 1);
  }
}

TEST(QVObjectList, UnknownTagInFormat4KeepsFirstAndStopsAtNextTag) {
  qvtest::TempDir dir;
  // Two objects are announced, but the second has an unknown tag and [ENDOBJECTLIST] is absent, so
  // the count alone cannot guide the reader.
  std::string bytes = ddtest::File(
      4, 2,
      {"[OBJECTLIST]", Key("ObjectListID", "0"), Key("NoOfObjects", "2"), "[WINDOW]",
       Key("Ident", "1"), Key("Easting", "1"), Key("Northing", "2"), Key("Width", "1"),
       Key("Depth", "1"), Key("Height", "1"), Key("Tilt", "0"), Key("Direction", "90"),
       "[ENDWINDOW]", "[SHUTTER]", Key("Ident", "2"), Key("Size", "3"), "[ENDLOCATION]"});
  CQVObjectList l;
  ASSERT_TRUE(ddtest::Read(dir, bytes, [&](CDataStream& s) {
    bool ok = l.TextInput(s);
    // The list has to leave the stream at this tag, or the reader of the surrounding location
    // could not go on. EXPECT is used because ASSERT returns without a value, which a lambda
    // returning bool does not allow.
    EXPECT_TRUE(s.InputTag("[ENDLOCATION]"));
    return ok;
  }));
  EXPECT_EQ(l.GetCount(), 1);
  EXPECT_TRUE(l.DroppedObjects().empty());  // a newer kind is passed over silently
}

TEST(QVObjectList, ObjectWhoseReadFailsIsDroppedAndReported) {
  qvtest::TempDir dir;
  // The first window lacks its Direction line; the receiver after it still reads.
  std::string bytes = ddtest::File(
      4, 2,
      {"[OBJECTLIST]", Key("ObjectListID", "0"), Key("NoOfObjects", "2"), "[WINDOW]",
       Key("Ident", "1"), Key("Easting", "1"), Key("Northing", "2"), Key("Width", "1"),
       Key("Depth", "1"), Key("Height", "1"), Key("Tilt", "0"), "[ENDWINDOW]",
       "[NOISERECEIVER]", Key("Ident", "2"), Key("Easting", "0"), Key("Northing", "0"),
       Key("Height", "4.00"), Key("Porosity", "0.5"), Key("UseHeight", "0"),
       Key("UsePorosity", "0"), "[ENDNOISERECEIVER]", "[ENDOBJECTLIST]"});
  CQVObjectList l;
  ASSERT_TRUE(ddtest::Read(dir, bytes, [&](CDataStream& s) { return l.TextInput(s); }));
  ASSERT_EQ(l.GetCount(), 1);
  EXPECT_EQ(l.GetAt(0)->GetTag(), "[NOISERECEIVER]");
  ASSERT_EQ(l.DroppedObjects().size(), 1u);
  // The numbers are the position in the file and the announced count. They differ from the list,
  // where the receiver has moved up to index 0.
  EXPECT_EQ(l.DroppedObjects()[0], "[WINDOW] 1 of 2");
}

TEST(QVObjectList, TagOperations) {
  CQVObjectList l = WindowAndReceiver();
  l.Add(std::make_unique<CQVWindow>());
  EXPECT_EQ(l.CountWindows(), 2);

  CQVObjectList copies;
  // AppendCopies returns how many it added, not the new total: 2, then 1, for 3 in all. The source
  // keeps its own objects.
  EXPECT_EQ(copies.AppendCopies(&l, "[window]", false), 2);  // tag case ignored
  EXPECT_EQ(copies.AppendCopies(&l, "[NOISERECEIVER]", true), 1);
  EXPECT_EQ(copies.GetCount(), 3);
  EXPECT_EQ(copies.AppendCopies(nullptr, "", true), 0);

  l.RemoveByTag("");
  EXPECT_EQ(l.GetCount(), 3);
  // Both windows go at once and the receiver stays. The copies made above are separate objects and
  // still number three.
  l.RemoveByTag("[Window]");
  EXPECT_EQ(l.GetCount(), 1);

  // One object by position; an index outside removes nothing.
  CQVObjectList three;
  three.CopyFrom(&copies);
  three.RemoveAt(-1);
  // Valid positions are 0 to 2, so 3 is one past the end.
  three.RemoveAt(3);
  EXPECT_EQ(three.GetCount(), 3);
  // The order is window, window, receiver. Taking out index 1 moves the receiver from 2 to 1.
  three.RemoveAt(1);
  ASSERT_EQ(three.GetCount(), 2);
  EXPECT_EQ(three.GetAt(1)->GetTag(), "[NOISERECEIVER]");

  CQVObjectList c;
  EXPECT_EQ(c.CopyFrom(&copies), 3);
  EXPECT_EQ(c.CopyFrom(nullptr), 0);
  c.RemoveAll();
  EXPECT_EQ(c.GetCount(), 0);
  EXPECT_EQ(c.m_nObjectListID, 0);
}

TEST(QVTextBox, DefaultsAndOverrideZeroWritesFourLinesAndKeepsAttributes) {
  CQVTextBox box;
  EXPECT_EQ(box.m_nFillColour, 0xFFFFFFu);
  EXPECT_EQ(box.m_nPointFrom, 4);
  EXPECT_EQ(box.m_font.lfFaceName, "Arial");
  // The font is stored as thirteen numbers in the order of the Windows LOGFONT fields, height
  // first and weight fifth; the face name is kept apart.
  EXPECT_EQ(plat::FormatLogFont(box.m_font), "-41 0 0 0 400 0 0 0 0 1 2 2 34");

  qvtest::TempDir dir;
  box.m_nIdent = 5;
  // The text holds a backslash and the letter n, not a line break, so it fits on one line of the
  // file and comes back unchanged.
  box.m_strText = "Line one\\nline two";
  auto lines = Lines(ddtest::Write(dir, 4, 2, [&](CDataStream& s) { box.TextOutput(s); }));
  lines.erase(lines.begin());
  EXPECT_EQ(lines, (std::vector<std::string>{"[TEXTBOX]", Key("Ident", "5"),
                                             Key("Text", "Line one\\nline two"),
                                             Key("Override", "0"), "[ENDTEXTBOX]"}));

  // These values differ from the defaults on purpose: with override 0 in the file the reader must
  // leave them alone, neither clearing nor resetting them.
  CQVTextBox target;
  target.m_nFillColour = 0x123456;
  target.m_nUsePointer = 1;
  target.m_font.lfHeight = -99;
  // The first line was erased for the comparison above and has to be put back, since the stream
  // starts with it.
  ASSERT_TRUE(ddtest::Read(dir, ddtest::First(4, 2) + [&] {
    std::string b;
    for (auto& l : lines) b += l + "\r\n";
    return b;
  }(), [&](CDataStream& s) { return target.TextInput(s); }));
  EXPECT_EQ(target.m_strText, "Line one\\nline two");
  EXPECT_EQ(target.m_nFillColour, 0x123456u);
  EXPECT_EQ(target.m_nUsePointer, 1);
  EXPECT_EQ(target.m_font.lfHeight, -99);
}

TEST(QVTextBox, OverrideRoundTripWithColoursAndFont) {
  qvtest::TempDir dir;
  CQVTextBox box;
  box.m_nOverride = 1;
  box.m_nFillColour = 0x00ff8000;
  box.m_nBorderColour = 0x0a;
  box.m_nPointerWeight = 7;
  box.m_nJustification = 2;
  box.m_font = qv::MakeLogFont("Times New Roman", -20, 700, 0x12);
  box.m_font.lfItalic = 1;
  box.m_nColour = 255;
  std::string bytes = ddtest::Write(dir, 4, 2, [&](CDataStream& s) { box.TextOutput(s); });
  auto lines = Lines(bytes);
  // Index 0 is the first line and 1 the tag, then follow Ident, Text and Override, so FillColour
  // is 5 and BorderColour 7. Colours are written as eight hexadecimal digits with leading zeros.
  EXPECT_EQ(lines[5], Key("FillColour", "00ff8000"));
  EXPECT_EQ(lines[7], Key("BorderColour", "0000000a"));
  CQVTextBox back;
  ASSERT_TRUE(ddtest::Read(dir, bytes, [&](CDataStream& s) { return back.TextInput(s); }));
  EXPECT_EQ(back.m_nFillColour, 0x00ff8000u);
  EXPECT_EQ(back.m_nBorderColour, 0x0au);
  EXPECT_EQ(back.m_nPointerWeight, 7);
  EXPECT_EQ(back.m_nJustification, 2);
  EXPECT_EQ(back.m_font, box.m_font);
  EXPECT_EQ(back.m_nColour, 255u);
}

TEST(LogFont, FaceNameIsCutTo31Characters) {
  qv::LogFont f;
  plat::SetFaceName(f, std::string(40, 'x'));
  // A Windows face name has room for 32 characters including the terminator, which leaves 31. The
  // parse below fails because three numbers are fewer than the thirteen needed.
  EXPECT_EQ(f.lfFaceName.size(), 31u);
  EXPECT_FALSE(plat::ParseLogFont("1 2 3", f));
}
