// The text box dialog on a small group: the working copies shown and stepped through, line
// breaks kept as backslash and n, the defaults followed or overridden, the pointer check,
// attributes copied between boxes and the defaults, the width lists, the font, the
// renumbering at OK; and the justification button's face.
#include "designer/ui/objects/justbtn.h"
#include "designer/ui/objects/qvtextboxspecdlg.h"

#include "datadocs/layout/layout.h"
#include "datadocs/layout/qvtextbox.h"
#include "foundation/geometry/mapregion.h"
#include "foundation/ui/colourbtn.h"
#include "foundation/ui/fontdialog.h"
#include "foundation/ui/styles/linewidthcombobox.h"
#include "platform/crt.h"
#include "platform/messagebox.h"
#include "tests/support/qtapp.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace textboxspecdlg_test {

// Runs the text box dialog on a group of three locations and checks its controls, its working
// copies and what comes back. SetData hands over the group, the defaults and the region, and
// OnInitDialog then fills the controls. The handlers change the working copies, and OnOK followed
// by GetData brings them into the group. The defaults are shared instead: saving attributes as
// defaults writes to them at once. The group counts from one, the dialog's m_nCurrent and m_boxes
// from zero. A separate test paints the justification button and compares its pixels.
CQVTextBox& BoxOf(CLayout& group, int n) { return *dynamic_cast<CQVTextBox*>(group.GetAt(n)->m_objectList.GetAt(0)); }

class TextBoxSpec : public ::testing::Test {
 protected:
  void SetUp() override {
    // The pointer test relies on these limits, trying values at and just beyond them.
    region.SetRegion(410000, 5610000, 416000, 5616000);
    // The defaults differ from the boxes' own looks in fill, weight and justification, so a test
    // can tell where a shown value came from.
    defaults.m_nFillColour = 0x00CCFF;
    defaults.m_nBorderWeight = 3;
    defaults.m_nJustification = 1;
    // 1: its own look, two lines; 2: nothing of its own; 3: its own look with a pointer.
    AddBox(7, "Line one\\nLine two", [](CQVTextBox& b) {
      // With the override set, the box keeps its own look and does not follow the defaults.
      b.m_nOverride = 1;
      b.m_nJustification = 0;
      b.m_nFillColour = 0x112233;
      // A weight beyond the fixed entries of the width list, so the dialog has to show its custom
      // entry.
      b.m_nBorderWeight = 12;
    });
    // This location has no text box object at all. The identifiers 7, 9 and 4 are out of order on
    // purpose of the count: at OK they become 1, 2 and 3.
    group.AddLocation(412000, 5612000, 9);
    AddBox(4, "Mast", [](CQVTextBox& b) {
      b.m_nOverride = 1;
      b.m_nUsePointer = 1;
      b.m_nEasting = 412500;
      b.m_nNorthing = 5612500;
      b.m_nJustification = 2;
    });
  }
  template <class Edit>
  void AddBox(int32_t ident, const char* text, Edit edit) {
    // The identifier also spaces the locations: 7 gives an easting of 411700.
    CLocation* loc = group.AddLocation(411000 + 100 * ident, 5611000, ident);
    auto box = std::make_unique<CQVTextBox>();
    box->m_nIdent = ident;
    box->m_strText = text;
    edit(*box);
    // Ownership passes to the location's list, so the box is edited before this line and not
    // touched after it.
    loc->m_objectList.Add(std::move(box));
  }
  // The dialog on the group, box first shown.
  void Open(CQVTextBoxSpecDlg& dlg, int32_t first, int32_t layout = 1) {
    // The first box counts from one. The defaults and the region go by address and belong to the
    // fixture, so they outlive a dialog declared in a test.
    dlg.SetData(group, first, &defaults, layout, &region);
    ASSERT_TRUE(dlg.OnInitDialog());
  }
  // There is one edit for each justification and only the current one is shown. Ask again after a
  // step to another box, since the justification may differ.
  QTextEdit* Visible(const CQVTextBoxSpecDlg& dlg) const { return dlg.m_pText[static_cast<size_t>(dlg.m_nJustify)]; }

  // Each test gets a fresh fixture, so changes to the group or the defaults do not carry over.
  CLayout group;
  CQVTextBox defaults;
  CMapRegion region;
  plat::ScopedScriptedMessages messages;
};

TEST_F(TextBoxSpec, TheBoxesAreShownFromTheirOwnValuesOrTheDefaults) {
  CQVTextBoxSpecDlg dlg(nullptr);
  Open(dlg, 2);
  // The location without a box counts too.
  EXPECT_EQ(dlg.GetDlgItemText(CQVTextBoxSpecDlg::idCount), "3");
  EXPECT_EQ(dlg.GetDlgItemText(CQVTextBoxSpecDlg::idCountText), "Number of text boxes in the layout :");
  EXPECT_EQ(dlg.GetDlgItemText(CQVTextBoxSpecDlg::idSaveDefaults), "Save attributes as layout defaults");
  ASSERT_EQ(dlg.m_pList->topLevelItemCount(), 3);
  EXPECT_EQ(dlg.m_pList->topLevelItem(0)->text(0).toStdString(), "1");
  // The list has one line to a box, so the stored backslash and n shows as a space.
  EXPECT_EQ(dlg.m_pList->topLevelItem(0)->text(1).toStdString(), "Line one Line two");
  // Box 2 follows the defaults: its look is theirs and the look's controls are off.
  EXPECT_EQ(dlg.m_nIdent, 2);
  EXPECT_EQ(dlg.GetDlgItemText(CQVTextBoxSpecDlg::idBoxNo), "2");
  EXPECT_EQ(dlg.m_pFill->m_crColour, 0x00CCFFu);
  // The fixed entries start at width 1, so the default weight of 3 is at index 2.
  EXPECT_EQ(dlg.m_pBorderWidth->currentIndex(), 2);
  EXPECT_FALSE(dlg.m_pOverride->isChecked());
  EXPECT_FALSE(dlg.m_pFill->isEnabled());
  EXPECT_FALSE(dlg.GetDlgItem(5141)->isEnabled());
  // The default justification of 1 brings up the second edit and presses the second button.
  EXPECT_TRUE(dlg.m_pText[1]->isVisibleTo(dlg.GetWindow()));
  EXPECT_FALSE(dlg.m_pText[0]->isVisibleTo(dlg.GetWindow()));
  EXPECT_EQ(dlg.m_pJust[1]->m_bSelected, 1);

  // Box 1: its own look, left-justified, on two lines; a width of 12 is the custom entry.
  dlg.OnPrev();
  EXPECT_EQ(dlg.m_nCurrent, 0);
  EXPECT_FALSE(dlg.m_btnPrev->isEnabled());
  EXPECT_TRUE(dlg.m_pText[0]->isVisibleTo(dlg.GetWindow()));
  EXPECT_EQ(dlg.m_pText[0]->toPlainText().toStdString(), "Line one\nLine two");
  // One line break has three forms: a line feed in the edit, carriage return and line feed in
  // m_strText, and backslash and n in the box.
  EXPECT_EQ(dlg.m_strText, "Line one\r\nLine two");
  EXPECT_EQ(dlg.m_pBorderWidth->currentIndex(), qvdlg::CLineWidthComboBox::customEntry);
  EXPECT_TRUE(dlg.m_pFill->isEnabled());
  EXPECT_TRUE(dlg.m_pBorderColour->isEnabled());
  // A look of its own is not enough for the pointer fields; the pointer has to be switched on as
  // well.
  EXPECT_FALSE(dlg.m_pPointE->isEnabled());
  // Box 3 draws a pointer: its controls are on.
  dlg.m_pList->clearSelection();
  // The old selection is cleared first, so this row is the only one selected when OnListClicked
  // looks.
  dlg.m_pList->topLevelItem(2)->setSelected(true);
  dlg.OnListClicked();
  EXPECT_EQ(dlg.m_nCurrent, 2);
  EXPECT_TRUE(dlg.m_pPointE->isEnabled());
  EXPECT_EQ(dlg.m_pPointE->text().toStdString(), "412500");
  EXPECT_FALSE(dlg.m_btnNext->isEnabled());
  EXPECT_TRUE(messages->Texts().empty());

  // Without a layout the dialog speaks of the project.
  CQVTextBoxSpecDlg project(nullptr);
  Open(project, 1, 0);
  EXPECT_EQ(project.GetDlgItemText(CQVTextBoxSpecDlg::idCountText), "Number of text boxes in the project :");
  EXPECT_EQ(project.GetDlgItemText(CQVTextBoxSpecDlg::idSaveDefaults), "Save attributes as project defaults");
}

TEST_F(TextBoxSpec, TypedLinesComeBackAsBackslashNAndEveryBoxIsNumberedAtOk) {
  CQVTextBoxSpecDlg dlg(nullptr);
  Open(dlg, 2);
  // The list row follows the change in the edit at once, without a step or a handler called by the
  // test.
  Visible(dlg)->setPlainText("North\nSouth");
  EXPECT_EQ(dlg.m_pList->topLevelItem(1)->text(1).toStdString(), "North South");
  // Shown for a box that follows the defaults, a colour does not stay.
  dlg.m_pFill->m_crColour = 0x0000FF;
  // Stepping away and back stores the text and shows the box anew; the group's fill is checked
  // after OK below.
  dlg.OnNext();
  dlg.OnPrev();
  EXPECT_EQ(Visible(dlg)->toPlainText().toStdString(), "North\nSouth");
  dlg.OnOK();
  dlg.GetData(group);
  EXPECT_TRUE(messages->Texts().empty());
  for (int i = 1; i <= 3; ++i) {
    EXPECT_EQ(group.GetAt(i)->m_nIdent, i);
    ASSERT_EQ(group.GetAt(i)->m_objectList.GetCount(), 1);
    // Inside its location each box is number 1, being the only object there, while the location
    // takes the position in the group. Location 2 had no object before and has one now.
    EXPECT_EQ(BoxOf(group, i).m_nIdent, 1);
  }
  EXPECT_EQ(BoxOf(group, 2).m_strText, "North\\nSouth");
  // The box receives the defaults' values even though its override stays 0.
  EXPECT_EQ(BoxOf(group, 2).m_nFillColour, 0x00CCFFu);
  EXPECT_EQ(BoxOf(group, 2).m_nOverride, 0);
  EXPECT_EQ(BoxOf(group, 1).m_strText, "Line one\\nLine two");
  EXPECT_EQ(BoxOf(group, 1).m_nFillColour, 0x112233u);
}

TEST_F(TextBoxSpec, ThePointerOutsideTheRegionAsksAndBadValuesAreRefused) {
  CQVTextBoxSpecDlg dlg(nullptr);
  Open(dlg, 3);
  // The lower limits belong to the region and the upper easting does not: 410000 passes, 416000
  // asks. An answer of 0 means that no question is expected. 10000001 fails the field's own range
  // before the region is considered.
  const struct { const char *e, *n; int answer; bool ok; const char* message; } rows[] = {
      {"409999", "5612000", plat::IdNo, false, "The pointer location is outside the map region.\n\nContinue?"},
      {"416000", "5612000", plat::IdNo, false, "The pointer location is outside the map region.\n\nContinue?"},
      {"410000", "5610000", 0, true, nullptr},
      {"409999", "5612000", plat::IdYes, true, "The pointer location is outside the map region.\n\nContinue?"},
      {"10000001", "5612000", 0, false, "Please enter an integer between 0 and 10000000."},
  };
  for (const auto& r : rows) {
    messages->Clear();
    if (r.answer) messages->QueueAnswer(static_cast<plat::Answer>(r.answer));
    dlg.m_pPointE->setText(r.e);
    dlg.m_pPointN->setText(r.n);
    EXPECT_EQ(dlg.UpdateData(true), r.ok) << r.e;
    if (r.message) {
      ASSERT_FALSE(messages->Texts().empty());
      EXPECT_EQ(messages->Texts().back(), r.message);
    } else {
      EXPECT_TRUE(messages->Texts().empty());
    }
  }
  // A box that draws no pointer is never asked.
  dlg.m_pPointer->setChecked(false);
  // setChecked does not emit a click, so the test calls the click handler itself.
  dlg.OnPointer();
  messages->Clear();
  // 5 is far outside the region but within the field's range, so what is left out here is the
  // region question alone.
  dlg.m_pPointE->setText("5");
  EXPECT_TRUE(dlg.UpdateData(true));
  EXPECT_TRUE(messages->Texts().empty());
  // 256 characters at the most, a line break counting two.
  Visible(dlg)->setPlainText(QString(254, 'x') + "\ny");
  EXPECT_FALSE(dlg.UpdateData(true));
  EXPECT_EQ(messages->Texts().back(), "Please enter no more than 256 characters.");
  Visible(dlg)->setPlainText(QString(253, 'x') + "\ny");
  EXPECT_TRUE(dlg.UpdateData(true));
}

TEST_F(TextBoxSpec, SavedAsDefaultsABoxWithAPointerKeepsItWhileTheOthersFollow) {
  CQVTextBoxSpecDlg dlg(nullptr);
  Open(dlg, 3);
  dlg.m_pFill->m_crColour = 0x445566;
  // No to the first question changes nothing.
  messages->QueueAnswer(plat::IdNo);
  dlg.OnSaveAsDefaults();
  EXPECT_EQ(messages->Texts().back(), "Set the default attributes for this layout's text boxes to be the same as this one?");
  EXPECT_EQ(dlg.m_bDefaultsChanged, 0);
  // Two answers for two questions, used in the order asked: first the copying, then the loss of
  // the pointer location.
  messages->QueueAnswer(plat::IdYes);
  messages->QueueAnswer(plat::IdYes);
  dlg.OnSaveAsDefaults();
  EXPECT_EQ(messages->Texts().back(), "The pointer location settings cannot be saved as default settings.\n\nContinue?");
  EXPECT_EQ(dlg.m_bDefaultsChanged, 1);
  // The defaults change here, before OnOK. They take the look, such as fill and justification,
  // while pointer, override, position and text are left out.
  EXPECT_EQ(defaults.m_nFillColour, 0x445566u);
  EXPECT_EQ(defaults.m_nUsePointer, 0);
  EXPECT_EQ(defaults.m_nOverride, 0);
  EXPECT_EQ(defaults.m_nEasting, 0);
  EXPECT_EQ(defaults.m_strText, "");
  EXPECT_EQ(defaults.m_nJustification, 2);
  dlg.OnOK();
  dlg.GetData(group);
  // The defaults cannot carry a pointer, so this box must keep its override or lose its own.
  EXPECT_EQ(BoxOf(group, 3).m_nOverride, 1);
  EXPECT_EQ(BoxOf(group, 3).m_nUsePointer, 1);
  EXPECT_EQ(BoxOf(group, 3).m_nEasting, 412500);
  // Box 2 has no look of its own and so picks up the new defaults, justification included.
  EXPECT_EQ(BoxOf(group, 2).m_nFillColour, 0x445566u);
  EXPECT_EQ(BoxOf(group, 2).m_nJustification, 2);
  EXPECT_EQ(BoxOf(group, 1).m_nFillColour, 0x112233u);  // it has its own look
  EXPECT_EQ(BoxOf(group, 3).m_strText, "Mast");
}

TEST_F(TextBoxSpec, AllTheSameTheDefaultsAndTheFactoryLookEachKeepTheTexts) {
  CQVTextBoxSpecDlg dlg(nullptr);
  Open(dlg, 1);
  messages->QueueAnswer(plat::IdYes);
  dlg.OnSetAllSame();
  EXPECT_EQ(messages->Texts().back(), "Set the attributes of all the text boxes to be the same as this one?");
  // Box 2, which had been following the defaults, takes the look of box 1 like the others.
  for (const auto& b : dlg.m_boxes) {
    EXPECT_EQ(b->m_nFillColour, 0x112233u);
    EXPECT_EQ(b->m_nJustification, 0);
  }
  EXPECT_EQ(dlg.m_boxes[2]->m_strText, "Mast");
  // Box 3 now draws no pointer: to the layout's defaults without a question.
  dlg.OnNext();
  dlg.OnNext();
  messages->Clear();
  // Taking the look of box 1 removed this box's pointer, so there is nothing to warn about and no
  // answer is queued.
  dlg.OnSetToDefaults();
  EXPECT_TRUE(messages->Texts().empty());
  EXPECT_EQ(dlg.m_pFill->m_crColour, 0x00CCFFu);
  EXPECT_FALSE(dlg.m_pOverride->isChecked());
  EXPECT_EQ(dlg.m_boxes[2]->m_strText, "Mast");
  // With a pointer the reset asks; No keeps the look.
  dlg.m_pOverride->setChecked(true);
  dlg.OnOverride();
  dlg.m_pPointer->setChecked(true);
  dlg.OnPointer();
  // The position lies inside the region, so no region question can use up the No queued for the
  // reset.
  dlg.m_pPointE->setText("412000");
  dlg.m_pPointN->setText("5612000");
  messages->QueueAnswer(plat::IdNo);
  dlg.OnResetDefaults();
  EXPECT_EQ(messages->Texts().back(),
            "Setting to the Quorvane defaults will remove the pointer location settings.\n\nContinue?");
  EXPECT_EQ(dlg.m_boxes[2]->m_nUsePointer, 1);
  messages->QueueAnswer(plat::IdYes);
  dlg.OnResetDefaults();
  EXPECT_EQ(dlg.m_boxes[2]->m_nUsePointer, 0);
  // The reset gives the built-in white, not the 0x00CCFF of the layout's defaults.
  EXPECT_EQ(dlg.m_boxes[2]->m_nFillColour, 0xFFFFFFu);
  EXPECT_EQ(dlg.m_boxes[2]->m_strText, "Mast");
  // Copying a look and going back to defaults change boxes only; the defaults themselves are not
  // marked as changed.
  EXPECT_EQ(dlg.m_bDefaultsChanged, 0);
}

// Answers the line width dialog that the custom entry opens.
void AnswerWidthDialog(const char* width) {
  // Must be called before the dialog opens. The timer fires in the dialog's own event loop, while
  // the call that opened it is still waiting.
  QTimer::singleShot(0, [width] {
    auto* dlg = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dlg, nullptr);
    dlg->findChild<QLineEdit*>()->setText(width);
    dlg->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
  });
}

TEST_F(TextBoxSpec, TheWidthListsAndTheFontDialog) {
  CQVTextBoxSpecDlg dlg(nullptr);
  Open(dlg, 1);
  dlg.OnBorderWidth(3);
  // Index 3 stands for width 4, the same step of one as when the list is filled.
  EXPECT_EQ(dlg.m_nBorderWidth, 4);
  EXPECT_EQ(dlg.m_pBorderWidth->currentIndex(), 3);
  AnswerWidthDialog("15");
  dlg.OnBorderWidth(qvdlg::CLineWidthComboBox::customEntry);
  EXPECT_EQ(dlg.m_nBorderWidth, 15);
  EXPECT_EQ(dlg.m_pBorderWidth->currentIndex(), qvdlg::CLineWidthComboBox::customEntry);

  // The font dialog is not expected to return these two, so values are set here to show that
  // OnFont keeps them.
  dlg.m_font.lfQuality = 4;
  dlg.m_font.lfOutPrecision = 3;
  // Copied first because OnFont overwrites the height.
  const int32_t height = dlg.m_font.lfHeight;
  plat::LogFont chosen;
  dlg.m_runFontDialog = [&](qvdlg::CFontDialog& f) {
    // Heights are scaled on the way in and back again on the way out: 254 goes in as 80, and 80
    // comes back as 254.
    EXPECT_EQ(f.GetLogFont().lfHeight, plat::MulDiv(height, 80, 254));
    QFont font = f.GetFontPart()->currentFont();
    font.setPointSize(20);
    f.GetFontPart()->setCurrentFont(font);
    f.SetColor(0x0000FF);
    // Taken after the edits and inside the callback, the one place where the test can reach the
    // font dialog.
    chosen = f.GetLogFont();
    return true;
  };
  dlg.OnFont();
  EXPECT_EQ(dlg.m_font.lfHeight, plat::MulDiv(chosen.lfHeight, 254, 80));
  EXPECT_EQ(dlg.m_font.lfQuality, 4);
  EXPECT_EQ(dlg.m_font.lfOutPrecision, 3);
  // The colour travels beside the font, not within it.
  EXPECT_EQ(dlg.m_crText, 0x0000FFu);
  dlg.OnOK();
  dlg.GetData(group);
  EXPECT_EQ(BoxOf(group, 1).m_nBorderWeight, 15);
  EXPECT_EQ(BoxOf(group, 1).m_font.lfHeight, dlg.m_font.lfHeight);
  EXPECT_EQ(BoxOf(group, 1).m_nColour, 0x0000FFu);
}

TEST_F(TextBoxSpec, AnEmptyGroupSaysSo) {
  CLayout empty;
  CQVTextBoxSpecDlg dlg(nullptr);
  dlg.SetData(empty, 1, &defaults, 1, &region);
  // False tells the caller not to go on with the dialog; there is no box 1 to show.
  EXPECT_FALSE(dlg.OnInitDialog());
  EXPECT_EQ(messages->Texts().back(), "Layout not set in SetData() - number of items is 0");
}

// The face as the justification's drawing rules give it, pixel by pixel inside the edges.
TEST(JustificationButton, FourLinesForEachJustificationOnARaisedOrSunkenFace) {
  constexpr int kW = 30, kH = 24;
  for (int j = 0; j < 3; ++j)
    for (int selected = 0; selected < 2; ++selected)
      for (int enabled = 0; enabled < 2; ++enabled) {
        CJustBtn btn(j);
        btn.m_bSelected = selected;
        const QPalette& pal = btn.palette();
        // The colours come from the button's own palette, so the expected pixels fit whatever
        // style the test runs under.
        const QRgb face = pal.color(QPalette::Button).rgb(), shadow = pal.color(QPalette::Dark).rgb(),
                   light = pal.color(QPalette::Light).rgb();
        QImage image(kW, kH, QImage::Format_RGB32);
        // A colour the button does not use, so a pixel it fails to paint shows up as a mismatch.
        image.fill(qRgb(1, 2, 3));
        {
          // The inner block ends the painter before the image is read.
          QPainter painter(&image);
          btn.DrawItem(painter, QRect(0, 0, kW, kH), enabled != 0);
        }
        // White needs both states: a disabled button keeps the plain face even when selected.
        const QRgb ground = enabled && selected ? qRgb(255, 255, 255) : face;
        const QRgb ink = enabled ? qRgb(0, 0, 0) : shadow;
        // Stops three pixels short of the edges, which are sampled separately below.
        for (int y = 3; y < kH - 3; ++y)
          for (int x = 3; x < kW - 3; ++x) {
            // The lines k = 0 to 3 lie at y = 5, 8, 11 and 14. For y = 3 and 4 the division also
            // gives 0, so onLine tests y >= 5 itself.
            const int k = (y - 5) / 3;
            // Each line is two pixels shorter than the one above. For k = 3 the x range is 4 to 19
            // with j = 0, 7 to 22 with j = 1 and 10 to 25 with j = 2: shortened on the right, on
            // both sides, or on the left.
            const bool onLine = y >= 5 && (y - 5) % 3 == 0 && k < 4 && x >= 4 + j * k && x < kW - 4 + (j - 2) * k;
            ASSERT_EQ(image.pixel(x, y), onLine ? ink : ground)
                << "j " << j << " selected " << selected << " enabled " << enabled << " at " << x << "," << y;
          }
        const int mid = kH / 2;
        if (!enabled) {
          // A disabled button has no edges, so the face colour reaches the border and the edge
          // checks below are skipped.
          EXPECT_EQ(image.pixel(0, mid), face);
          EXPECT_EQ(image.pixel(kW - 1, mid), face);
          continue;
        }
        // The outermost ring does not depend on the selection: light at the left and top, shadow
        // at the right and bottom.
        EXPECT_EQ(image.pixel(0, mid), light);
        EXPECT_EQ(image.pixel(kW / 2, 0), light);
        EXPECT_EQ(image.pixel(kW - 1, mid), shadow);
        EXPECT_EQ(image.pixel(kW / 2, kH - 1), shadow);
        // One pixel in: sunken when it is the choice, raised otherwise.
        EXPECT_EQ(image.pixel(1, mid), selected ? shadow : light);
        EXPECT_EQ(image.pixel(kW / 2, 1), selected ? shadow : light);
        EXPECT_EQ(image.pixel(kW - 2, mid), selected ? light : shadow);
        EXPECT_EQ(image.pixel(kW / 2, kH - 2), selected ? light : shadow);
        // Raised, the right shadow is three pixels wide, x = 27 to 29. Sunken, 28 is light and 27
        // already belongs to the ground.
        EXPECT_EQ(image.pixel(kW - 3, mid), selected ? ground : shadow);
      }
}

}  // namespace textboxspecdlg_test
