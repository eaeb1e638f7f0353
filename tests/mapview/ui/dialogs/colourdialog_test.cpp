/*
 * Checks the colours dialog, a labelled button per colour, by working it while it is open. DoModal
 * blocks, so each test first queues a zero timer whose function runs inside the dialog's event
 * loop, reads or changes the buttons and closes the window. m_crColours goes into the buttons when
 * the dialog opens and is taken back on OK, not on Cancel. Three numberings meet here: colour i is
 * control 2001 + i and GetButton(i + 1).
 */
#include "mapview/ui/dialogs/colourdialog.h"

#include "foundation/ui/colourbtn.h"
#include "platform/messagebox.h"
#include "tests/support/qtapp.h"

#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

QRgb AsRgb(plat::ColorRef c) {
  return qRgb(plat::GetRValue(c), plat::GetGValue(c), plat::GetBValue(c));
}

TEST(ColourDialog, ButtonsByControlNumberShowTheColoursAndOkTakesThemBack) {
  qvdlg::CColourDialog dlg;
  // Seven different colours, so a button showing its neighbour's is caught.
  for (int i = 0; i < 7; ++i) dlg.m_crColours[i] = plat::Rgb(30 * i, 255 - 30 * i, 100);
  std::vector<plat::ColorRef> shown;
  QImage houses;
  QTimer::singleShot(0, [&] {
    for (int id = 2001; id <= 2007; ++id)
      shown.push_back(static_cast<CColourBtn*>(dlg.GetDlgItem(id))->m_crColour);
    auto* button = static_cast<CColourBtn*>(dlg.GetDlgItem(2003));
    // A fixed size makes the swatch's edges known whatever the layout would choose.
    button->setFixedSize(60, 24);
    houses = button->grab().toImage();
    dlg.GetButton(5)->m_crColour = plat::Rgb(1, 2, 3);
    dlg.GetWindow()->accept();
  });
  EXPECT_EQ(dlg.DoModal(), plat::IdOk);
  EXPECT_EQ(dlg.GetWindow()->windowTitle().toStdString(), "Colours");
  for (int i = 0; i < 7; ++i) EXPECT_EQ(shown[i], plat::Rgb(30 * i, 255 - 30 * i, 100)) << i;
  EXPECT_EQ(dlg.m_crColours[4], plat::Rgb(1, 2, 3));
  EXPECT_EQ(dlg.m_crColours[2], plat::Rgb(60, 195, 100));
  // Numbers run from 1, so 0 and 8 are just outside the seven.
  EXPECT_EQ(dlg.GetButton(0), nullptr);
  EXPECT_EQ(dlg.GetButton(8), nullptr);
  // The "Houses" swatch fills the button less 4 pixels at the sides and 3 at top and bottom.
  ASSERT_EQ(houses.size(), QSize(60, 24));
  const QRgb want = AsRgb(plat::Rgb(60, 195, 100));
  // 24 - 3 = 21 and 60 - 4 = 56 are the first row and column past the swatch. The loops after this
  // one look there, and at row 2 and column 3 on the opposite sides.
  for (int y = 3; y < 21; ++y)
    for (int x = 4; x < 56; ++x) ASSERT_EQ(houses.pixel(x, y), want) << x << "," << y;
  for (int y = 0; y < 24; ++y) {
    EXPECT_NE(houses.pixel(3, y), want) << y;
    EXPECT_NE(houses.pixel(56, y), want) << y;
  }
  for (int x = 0; x < 60; ++x) {
    EXPECT_NE(houses.pixel(x, 2), want) << x;
    EXPECT_NE(houses.pixel(x, 21), want) << x;
  }
}

TEST(ColourDialog, CancelKeepsTheColoursAndLabelsNameThem) {
  qvdlg::CColourDialog dlg;
  std::fill(dlg.m_crColours.begin(), dlg.m_crColours.end(), plat::Rgb(7, 7, 7));
  std::vector<std::string> labels;
  QTimer::singleShot(0, [&] {
    for (QLabel* l : dlg.GetWindow()->findChildren<QLabel*>())
      labels.push_back(l->text().toStdString());
    // Changed before the reject, so the old colour afterwards shows that nothing was copied back.
    dlg.GetButton(1)->m_crColour = plat::Rgb(255, 0, 0);
    dlg.GetWindow()->reject();
  });
  EXPECT_EQ(dlg.DoModal(), plat::IdCancel);
  EXPECT_EQ(dlg.m_crColours[0], plat::Rgb(7, 7, 7));
  EXPECT_EQ(labels, (std::vector<std::string>{"Turbines", "Anemometers", "Houses", "Locators",
                                              "Major grid lines", "Minor grid lines",
                                              "Optimisation boundaries"}));
}

// The tool programs' short lists: as many buttons as labels, numbered from 2001.
TEST(ColourDialog, ToolProgramsListsGiveOneButtonPerLabel) {
  const std::vector<std::vector<std::string>> lists = {
      {"Major grid lines : ", "Minor grid lines : "},
      {"Major grid lines : ", "Minor grid lines : ", "Interference zones : "}};
  for (const auto& list : lists) {
    qvdlg::CColourDialog dlg(nullptr, list);
    ASSERT_EQ(dlg.m_nColours, static_cast<int32_t>(list.size()));
    for (size_t i = 0; i < list.size(); ++i) dlg.m_crColours[i] = plat::Rgb(static_cast<int>(10 + i), 20, 30);
    std::vector<std::string> labels;
    int buttons = 0;
    QTimer::singleShot(0, [&] {
      for (QLabel* l : dlg.GetWindow()->findChildren<QLabel*>())
        labels.push_back(l->text().toStdString());
      // Looks past the last number these lists need, so a surplus button is counted too.
      for (int id = 2001; id <= 2010; ++id) buttons += dlg.GetDlgItem(id) != nullptr;
      // 2000 plus the count is the last button: 2002 or 2003 here.
      static_cast<CColourBtn*>(dlg.GetDlgItem(2000 + static_cast<int>(list.size())))->m_crColour =
          plat::Rgb(9, 9, 9);
      dlg.GetWindow()->accept();
    });
    EXPECT_EQ(dlg.DoModal(), plat::IdOk);
    // The label text is kept as given, with its colon and spaces.
    EXPECT_EQ(labels, list);
    EXPECT_EQ(buttons, static_cast<int>(list.size()));
    EXPECT_EQ(dlg.m_crColours.front(), plat::Rgb(10, 20, 30));
    EXPECT_EQ(dlg.m_crColours.back(), plat::Rgb(9, 9, 9));
    EXPECT_EQ(dlg.GetButton(static_cast<int>(list.size()) + 1), nullptr);
  }
}

}  // namespace
