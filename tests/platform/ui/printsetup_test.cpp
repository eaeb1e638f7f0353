#include "platform/ui/printing/printsetupdialog.h"

#include "platform/messagebox.h"
#include "platform/ui/dialogs/dialog.h"
#include "platform/ui/printing/defaultprinter.h"
#include "tests/support/qtapp.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QPageLayout>
#include <QPrinter>
#include <QTimer>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// Every test starts from the PDF printer on A4, portrait (no system printer is asked).
class PrintSetup : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::SetDefaultPrinterEnabled(true);
    plat::ResetDefaultPrinter(false);
  }
  void TearDown() override {
    plat::SetDefaultPrinterEnabled(true);
    plat::ResetDefaultPrinter(false);
  }
  // Types the values into the waiting "Print Setup" as a scripted run does, then presses
  // the button; DoPrintSetup's answer.
  static int Answer(const std::vector<std::pair<int, std::string>>& values, int button,
                    std::string* shownPaper = nullptr, std::string* shownPrinter = nullptr) {
    QTimer::singleShot(0, [=] {
      auto* d = plat::DialogOfWindow(QApplication::activeModalWidget());
      ASSERT_NE(d, nullptr);
      EXPECT_EQ(d->GetWindow()->windowTitle().toStdString(), "Print Setup");
      if (shownPaper) *shownPaper = d->GetDlgItemText(plat::PrintSetupDialog::idPaperSize);
      if (shownPrinter) *shownPrinter = d->GetDlgItemText(plat::PrintSetupDialog::idPrinter);
      for (const auto& [id, text] : values)
        EXPECT_TRUE(plat::TypeIntoControl(d->GetDlgItem(id), text)) << id << " " << text;
      d->GetDlgButton(button)->click();
    });
    return plat::DoPrintSetup();
  }
};

// OK writes the paper and orientation chosen into the default printer settings, which the
// next job takes; Cancel leaves them as they were.
TEST_F(PrintSetup, OkSetsThePaperAndOrientationOfLaterJobsCancelKeepsThem) {
  std::string paper, printer;
  EXPECT_EQ(Answer({{plat::PrintSetupDialog::idPaperSize, "A3"},
                    {plat::PrintSetupDialog::idLandscape, "1"}},
                   plat::IdOk, &paper, &printer),
            plat::IdOk);
  EXPECT_EQ(paper, "A4");  // what the settings held
  EXPECT_EQ(printer, plat::PrintSetupDialog::kPdfPrinter);
  EXPECT_EQ(plat::GetDefaultPaperSize(), 8);
  EXPECT_EQ(plat::GetDefaultOrientation(), 2);
  QPrinter job(QPrinter::HighResolution);
  plat::ApplyDefaultPrinter(job);
  EXPECT_EQ(job.pageLayout().pageSize().id(), QPageSize::A3);
  EXPECT_EQ(job.pageLayout().orientation(), QPageLayout::Landscape);
  EXPECT_EQ(job.outputFormat(), QPrinter::PdfFormat);

  EXPECT_EQ(Answer({{plat::PrintSetupDialog::idPaperSize, "Letter"},
                    {plat::PrintSetupDialog::idPortrait, "1"}},
                   plat::IdCancel, &paper),
            plat::IdCancel);
  EXPECT_EQ(paper, "A3");  // the dialog shows the settings as they are now
  EXPECT_EQ(plat::GetDefaultPaperSize(), 8);
  EXPECT_EQ(plat::GetDefaultOrientation(), 2);
}

// A paper the list does not name is not taken, and a program without printer settings has
// nothing to set up: the dialog does not come up.
TEST_F(PrintSetup, OnlyListedPapersAndNothingWithoutSettings) {
  bool typed = true;
  QTimer::singleShot(0, [&] {
    auto* d = plat::DialogOfWindow(QApplication::activeModalWidget());
    ASSERT_NE(d, nullptr);
    typed = plat::TypeIntoControl(d->GetDlgItem(plat::PrintSetupDialog::idPaperSize), "A17");
    d->GetDlgButton(plat::IdOk)->click();
  });
  EXPECT_EQ(plat::DoPrintSetup(), plat::IdOk);
  EXPECT_FALSE(typed);
  EXPECT_EQ(plat::GetDefaultPaperSize(), 9);

  plat::SetDefaultPrinterEnabled(false);
  EXPECT_EQ(plat::DoPrintSetup(), plat::IdCancel);
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

}  // namespace
