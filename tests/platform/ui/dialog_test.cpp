/*
 * Drives the dialog layer through small dialogs and pages built in code, checking how values
 * travel between Qt widgets and members, how failed checks are reported, and how sheets, stored
 * sizes, title widths and read-only looks behave. Where no event loop is needed, a test calls
 * OnInitDialog and UpdateData itself. Where DoModal blocks, a zero-delay timer is queued first, so
 * that its lambda runs inside the modal loop, presses the buttons and lets the loop end. Results
 * are then compared after DoModal has returned, with the dialog objects still alive.
 */
#include "platform/ui/dialogs/dialog.h"

#include "platform/messagebox.h"
#include "platform/ui/dialogs/propertysheet.h"
#include "tests/support/qtapp.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>
#include <memory>

namespace {

class TurbineDialog : public plat::Dialog {
public:
  TurbineDialog() : plat::Dialog(nullptr, "Turbine") {
    count = new QLineEdit;
    height = new QLineEdit;
    name = new QLineEdit;
    check = new QCheckBox("Fixed");
    for (QWidget* w : {static_cast<QWidget*>(count), static_cast<QWidget*>(height),
                       static_cast<QWidget*>(name), static_cast<QWidget*>(check)})
      GetWindow()->layout()->addWidget(w);
    // This gives the count field its number, by which GetDlgItemText(4001) finds it later; the
    // other fields are reached through their pointers.
    AddControl(4001, count);
    AddOkCancel();
  }
  // One routine serves both directions, with dx carrying which one is running. Each check stands
  // directly after the transfer of its own field: a refusal puts the focus on that field and ends
  // the exchange, so moving a check further down would tie its failure to another field.
  void DoDataExchange(plat::DataExchange* dx) override {
    plat::DDX_Text(dx, count, m_nCount);
    plat::DDV_MinMaxInt(dx, m_nCount, 1, 10);
    plat::DDX_Text(dx, height, m_dHeight);
    plat::DDV_MinMaxDouble(dx, m_dHeight, 0.5, 200.0);
    plat::DDX_Text(dx, name, m_strName);
    plat::DDV_MaxChars(dx, m_strName, 8);
    plat::DDX_Check(dx, check, m_nFixed);
  }
  int32_t m_nCount = 3;
  double m_dHeight = 80.5;
  std::string m_strName = "T1";
  int32_t m_nFixed = 1;
  QLineEdit *count, *height, *name;
  QCheckBox* check;
};

TEST(Dialog, LoadsAndStoresMembers) {
  TurbineDialog dlg;
  // Called directly, this fills the controls from the members without showing the dialog or
  // entering a loop.
  dlg.OnInitDialog();
  EXPECT_EQ(dlg.count->text(), "3");
  EXPECT_EQ(dlg.height->text(), "80.5");
  EXPECT_EQ(dlg.name->text(), "T1");
  EXPECT_TRUE(dlg.check->isChecked());
  // Blanks around a number are accepted when it is read, but the control keeps its text as typed,
  // which is why the item text below is still " 7 ". The height takes exponent form, so "1e2"
  // becomes 100.0.
  dlg.count->setText(" 7 ");
  dlg.height->setText("1e2");
  dlg.check->setChecked(false);
  ASSERT_TRUE(dlg.UpdateData(true));
  EXPECT_EQ(dlg.m_nCount, 7);
  EXPECT_EQ(dlg.m_dHeight, 100.0);
  EXPECT_EQ(dlg.m_nFixed, 0);
  EXPECT_EQ(dlg.GetDlgItemText(4001), " 7 ");
}

TEST(Dialog, ChecksRefuseBadInputWithTheClassLibraryTexts) {
  plat::ScopedScriptedMessages messages;
  // Each row spoils one field and keeps the others valid, so the message can come from that field
  // alone. 99999999999 is beyond the int32_t maximum of 2147483647 and is reported as no integer,
  // not as out of range. "1,5" fails because a comma is no decimal point here, and "ABCDEFGHI" has
  // nine characters against a limit of eight.
  struct Case {
    const char* count;
    const char* height;
    const char* name;
    const char* message;
    int field;  // 0 count, 1 height, 2 name
  } cases[] = {
      {"abc", "10", "x", "Please enter an integer.", 0},
      {"12", "10", "x", "Please enter an integer between 1 and 10.", 0},
      {"99999999999", "10", "x", "Please enter an integer.", 0},
      {"5", "1,5", "x", "Please enter a number.", 1},
      {"5", "0.25", "x", "Please enter a number between 0.5 and 200.", 1},
      {"5", "10", "ABCDEFGHI", "Please enter no more than 8 characters.", 2},
  };
  for (const auto& c : cases) {
    messages->Clear();
    TurbineDialog dlg;
    dlg.OnInitDialog();
    dlg.count->setText(c.count);
    dlg.height->setText(c.height);
    dlg.name->setText(c.name);
    int32_t before = dlg.m_nCount;
    EXPECT_FALSE(dlg.UpdateData(true)) << c.count << " " << c.height;
    ASSERT_EQ(messages->Texts().size(), 1u) << c.message;  // one message, later checks skipped
    EXPECT_EQ(messages->Texts()[0], c.message);
    // The order must match the numbers in Case::field.
    QWidget* fields[] = {dlg.count, dlg.height, dlg.name};
    EXPECT_EQ(dlg.GetWindow()->focusWidget(), fields[c.field]) << c.message;
    // A text that is no number leaves the member; a number out of range is stored before
    // its check refuses it, as the class library does.
    if (std::string(c.message) == "Please enter an integer.") {
      // Reached for "abc" and "99999999999", where the count must still be 3. The row with "12"
      // has a longer message and does not come here.
      EXPECT_EQ(dlg.m_nCount, before);
    }
  }
}

TEST(Dialog, FailedCheckOnOkKeepsTheDialogOpenWithTheFocusOnTheField) {
  plat::ScopedScriptedMessages messages;
  TurbineDialog dlg;
  bool stillOpen = false;
  QWidget* focus = nullptr;
  // Queued before DoModal, since that call does not return until the dialog ends. The lambda may
  // capture locals by reference because they outlive the loop.
  QTimer::singleShot(0, [&] {
    dlg.count->setText("42");
    dlg.GetWindow()->findChild<QPushButton*>(QString(), Qt::FindChildrenRecursively);
    static_cast<QPushButton*>(dlg.GetDlgItem(plat::IdOk))->click();
    // click() returns after the button's handler has run, so this sees the state left by the
    // refused 42. The later OK with 5 passes the check and ends the loop; without it DoModal would
    // keep waiting.
    stillOpen = dlg.GetWindow()->isVisible();
    focus = dlg.GetWindow()->focusWidget();
    dlg.count->setText("5");
    static_cast<QPushButton*>(dlg.GetDlgItem(plat::IdOk))->click();
  });
  EXPECT_EQ(dlg.DoModal(), plat::IdOk);
  EXPECT_TRUE(stillOpen);
  EXPECT_EQ(focus, dlg.count);
  EXPECT_EQ(dlg.m_nCount, 5);
  EXPECT_EQ(messages->Texts(), std::vector<std::string>{"Please enter an integer between 1 and 10."});
}

TEST(Dialog, CancelLeavesTheMembers) {
  TurbineDialog dlg;
  QTimer::singleShot(0, [&] {
    // 9 lies within 1 to 10, so a member still at 3 shows that Cancel skipped the transfer, not
    // that a check refused the value.
    dlg.count->setText("9");
    static_cast<QPushButton*>(dlg.GetDlgItem(plat::IdCancel))->click();
  });
  EXPECT_EQ(dlg.DoModal(), plat::IdCancel);
  EXPECT_EQ(dlg.m_nCount, 3);
}

// A page with one integer from 0 to 100 that counts its OnOK and OnSetActive calls, so a test can
// tell how often the sheet notified it.
class CountPage : public plat::PropertyPage {
public:
  explicit CountPage(const std::string& title) : plat::PropertyPage(title) {
    edit = new QLineEdit;
    GetWindow()->layout()->addWidget(edit);
  }
  void DoDataExchange(plat::DataExchange* dx) override {
    plat::DDX_Text(dx, edit, value);
    plat::DDV_MinMaxInt(dx, value, 0, 100);
  }
  void OnOK() override { ++oks; }
  bool OnSetActive() override {
    ++activations;
    return plat::PropertyPage::OnSetActive();
  }
  QLineEdit* edit;
  int32_t value = 10;
  int oks = 0, activations = 0;
};

TEST(PropertySheet, TabsRefuseToLeaveAPageThatFailsItsChecks) {
  plat::ScopedScriptedMessages messages;
  // Declared before the sheet, which works with them by address, so they are destroyed after it.
  CountPage a("First"), b("Second");
  plat::PropertySheet sheet("Settings");
  sheet.AddPage(&a);
  sheet.AddPage(&b);
  QTimer::singleShot(0, [&] {
    a.edit->setText("500");
    // Leaving a page runs its exchange first: 500 is above 100, so the switch is refused and the
    // index stays 0. With 50 the same call succeeds.
    EXPECT_FALSE(sheet.SetActivePage(1));
    EXPECT_EQ(sheet.GetActiveIndex(), 0);
    a.edit->setText("50");
    EXPECT_TRUE(sheet.SetActivePage(1));
    b.edit->setText("7");
    // Finishing stores the 7 typed on the active page and calls OnOK once on both pages, including
    // the one already left.
    sheet.PressFinish();
  });
  EXPECT_EQ(sheet.DoModal(), plat::IdOk);
  EXPECT_EQ(a.value, 50);
  EXPECT_EQ(b.value, 7);
  EXPECT_EQ(a.oks, 1);
  EXPECT_EQ(b.oks, 1);
  EXPECT_EQ(messages->Texts().size(), 1u);
}

// A sheet and its pages whose parent window goes first: Qt deletes their windows with it,
// and the objects must not delete them again.
TEST(PropertySheet, ParentWindowClosedBeforeTheSheetAndItsPages) {
  auto* parent = new QWidget;
  auto a = std::make_unique<CountPage>("First");
  auto sheet = std::make_unique<plat::PropertySheet>("Settings", parent);
  sheet->AddPage(a.get());
  // On the stack, so its destructor runs at the end of the test, long after its window has gone
  // with the parent.
  plat::Dialog alone(parent, "Alone");
  delete parent;
  EXPECT_EQ(sheet->GetWindow(), nullptr);
  // The page was given no parent of its own; its window came under the deleted one through the
  // sheet.
  EXPECT_EQ(a->GetWindow(), nullptr);
  EXPECT_EQ(alone.GetWindow(), nullptr);
  sheet.reset();
  a.reset();
}

TEST(PropertySheet, WizardStepsWithRenamedButtons) {
  CountPage a("Step 1"), b("Step 2"), c("Step 3");
  plat::PropertySheet sheet("New Project");
  sheet.AddPage(&a);
  sheet.AddPage(&b);
  sheet.AddPage(&c);
  sheet.SetWizardMode();
  sheet.SetButtonText(plat::ID_WIZNEXT, "Continue");
  std::vector<int> seen;
  QTimer::singleShot(0, [&] {
    auto* next = sheet.GetWindow()->findChild<QPushButton*>();
    (void)next;
    // Index by index: Next goes 0 to 1, Back returns to 0, and two more Next calls reach 2, giving
    // 1, 0, 2. Every step may be left because the default value 10 passes the page's check.
    sheet.PressNext();
    seen.push_back(sheet.GetActiveIndex());
    sheet.PressBack();
    seen.push_back(sheet.GetActiveIndex());
    sheet.PressNext();
    sheet.PressNext();
    seen.push_back(sheet.GetActiveIndex());
    sheet.SetFinishText("Create");
    sheet.PressFinish();
  });
  EXPECT_EQ(sheet.DoModal(), plat::IdOk);
  EXPECT_EQ(seen, (std::vector<int>{1, 0, 2}));
  bool renamed = false, finish = false;
  // The sheet's window outlives DoModal, so its buttons can still be searched for both texts.
  for (auto* btn : sheet.GetWindow()->findChildren<QPushButton*>()) {
    renamed |= btn->text() == "Continue";
    finish |= btn->text() == "Create";
  }
  EXPECT_TRUE(renamed);
  EXPECT_TRUE(finish);
}

}  // namespace

#include "platform/registry.h"
#include "platform/ui/dialogs/dialogsize.h"

namespace {

TEST(DialogSize, ScaledByTheResolutionRatioAndNeverBelowTheMinimum) {
  plat::SetProfile("Kelmor Release 5", "DialogSizeTest");
  // Nothing is expected under this name yet, so the defaults come back unscaled, a height of 0
  // included.
  plat::DialogSize d = plat::LoadDialogSize("IndexDlg", 640, 0, 1920);
  EXPECT_EQ(d.width, 640);
  EXPECT_EQ(d.height, 0);
  plat::SaveDialogSize("IndexDlg", {700, 450}, 1280);
  EXPECT_EQ(plat::GetProfileInt("DIALOGSIZE", "IndexDlgPixels", 0), 1280);
  // Saved at 1280 and loaded at 1920, the size grows by 1.5: 700 becomes 1050 and 450 becomes 675.
  d = plat::LoadDialogSize("IndexDlg", 640, 0, 1920);
  EXPECT_EQ(d.width, 1050);
  EXPECT_EQ(d.height, 675);
  d = plat::LoadDialogSize("IndexDlg", 640, 0, 0);  // no window yet: unscaled
  EXPECT_EQ(d.width, 700);
  plat::SaveDialogSize("IndexDlg", {10, 10}, 0);  // keeps the stored resolution
  EXPECT_EQ(plat::GetProfileInt("DIALOGSIZE", "IndexDlgPixels", 0), 1280);
  // Each side is raised on its own: 10 goes up to 200, while 300 already exceeds 100 and stays.
  d = plat::AtLeast({10, 300}, {200, 100});
  EXPECT_EQ(d.width, 200);
  EXPECT_EQ(d.height, 300);
}

}  // namespace

#include "platform/ui/dialogs/controllooks.h"

#include <QFont>
#include <QFontMetrics>
#include <QPalette>
#include <QPlainTextEdit>

namespace {

// A dialog shows as wide as its title needs, the frame's icon and three buttons beside it
// (each as wide as a title bar is high, some one and a half text heights, and a text height
// of frame and space on each side); a dialog whose controls need more keeps its own width,
// and a sheet is widened as a dialog is.
TEST(DialogSize, ADialogIsWideEnoughForItsWholeTitle) {
  plat::Dialog level(nullptr, "Contour or Region Level");
  level.GetWindow()->layout()->addWidget(new QLineEdit);
  level.AddOkCancel();
  QFont bold = level.GetWindow()->font();
  bold.setBold(true);
  const int text = QFontMetrics(bold).horizontalAdvance("Contour or Region Level");
  const int h = QFontMetrics(bold).height();
  // The division is in integers: with a text height of 15, each of the four items takes 22, so 88
  // + 30 = 118 is added to the text.
  EXPECT_GE(plat::TitleWidth(level.GetWindow()), text + 4 * (3 * h / 2) + 2 * h);
  int shown = 0;
  QTimer::singleShot(0, [&] {
    // The width is read inside the loop, while the dialog is on screen; EndDialog then lets
    // DoModal return.
    shown = level.GetWindow()->width();
    level.EndDialog(plat::IdCancel);
  });
  level.DoModal();
  EXPECT_GE(shown, plat::TitleWidth(level.GetWindow()));

  plat::Dialog wide(nullptr, "A");
  auto* field = new QLineEdit;
  field->setMinimumWidth(400);
  wide.GetWindow()->layout()->addWidget(field);
  QTimer::singleShot(0, [&] {
    shown = wide.GetWindow()->width();
    wide.EndDialog(plat::IdCancel);
  });
  wide.DoModal();
  EXPECT_GE(shown, 400);
  // Shows that the 400 came from the field's minimum width and not from the title.
  EXPECT_LT(plat::TitleWidth(wide.GetWindow()), 400);

  CountPage page("Page");
  plat::PropertySheet sheet("A sheet whose title is a good deal longer than its one small page");
  sheet.AddPage(&page);
  QTimer::singleShot(0, [&] {
    shown = sheet.GetWindow()->width();
    sheet.PressCancel();
  });
  sheet.DoModal();
  EXPECT_GE(shown, plat::TitleWidth(sheet.GetWindow()));
}

// A read-only field shows the dialog's face behind its text, an editable one the field
// colour; the look follows the field when it is made editable and read-only again.
TEST(ControlLooks, AReadOnlyFieldShowsTheDialogsFace) {
  plat::InstallControlLooks();
  plat::InstallControlLooks();  // once is enough
  plat::Dialog dlg(nullptr, "Export");
  auto* output = new QLineEdit;
  output->setReadOnly(true);
  auto* title = new QLineEdit;
  auto* notes = new QPlainTextEdit;
  notes->setReadOnly(true);
  for (QWidget* w : {static_cast<QWidget*>(output), static_cast<QWidget*>(title),
                     static_cast<QWidget*>(notes)})
    dlg.GetWindow()->layout()->addWidget(w);
  dlg.GetWindow()->show();
  // show() starts no loop, so the pending events are handled here before any palette is read.
  QApplication::processEvents();
  const QColor face = dlg.GetWindow()->palette().color(QPalette::Window);
  // Taken from the editable field before it is made read-only further down, as the reference for
  // the normal colour. Were it equal to the face, the comparisons below would prove nothing, hence
  // the ASSERT.
  const QColor field = title->palette().color(QPalette::Base);
  ASSERT_NE(face, field);
  EXPECT_EQ(output->palette().color(QPalette::Base), face);
  // Colours are held per colour group, so the inactive one is checked by name; otherwise the look
  // could change when the window loses activation.
  EXPECT_EQ(output->palette().color(QPalette::Inactive, QPalette::Base), face);
  EXPECT_EQ(notes->palette().color(QPalette::Base), face);
  // A QPlainTextEdit paints its text on the viewport, a widget with a palette of its own.
  EXPECT_EQ(notes->viewport()->palette().color(QPalette::Base), face);
  output->setReadOnly(false);
  EXPECT_EQ(output->palette().color(QPalette::Base), field);
  title->setReadOnly(true);
  EXPECT_EQ(title->palette().color(QPalette::Base), face);
  // A field read-only before it was first shown gets the look as it is shown.
  auto* later = new QLineEdit;
  later->setReadOnly(true);
  dlg.GetWindow()->layout()->addWidget(later);
  QApplication::processEvents();
  // Polishes the field now if the events have not done so yet, so that its palette is settled when
  // read.
  later->ensurePolished();
  EXPECT_EQ(later->palette().color(QPalette::Base), face);
  dlg.GetWindow()->hide();
}

}  // namespace
