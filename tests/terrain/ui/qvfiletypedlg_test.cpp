/*
 * Runs the dialog modally twice, once accepted and once cancelled, and compares the stored choice
 * afterwards. Each run is answered by a callback queued before DoModal, since that call returns
 * only after a button has closed the dialog.
 */
#include "terrain/ui/qvfiletypedlg.h"
#include "platform/messagebox.h"
#include "tests/support/qtapp.h"

#include <QDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

TEST(FileTypeDialog, ChoiceBothWaysAndItsExtension) {
  qvdlg::CQVFileTypeDlg dlg;
  EXPECT_EQ(dlg.GetWindow()->windowTitle(), "File Type");
  ASSERT_EQ(dlg.m_Choices.size(), 5u);
  EXPECT_EQ(dlg.GetDlgItemText(3795), "WAsP height and roughness data (*.MAP)");
  dlg.m_nChoice = 0;
  // The zero-delay timer fires in the dialog's own event loop, so the radio buttons are checked
  // after DoModal has set them from m_nChoice.
  QTimer::singleShot(0, [&] {
    EXPECT_TRUE(dlg.m_Choices[0]->isChecked());  // the first is preselected
    dlg.m_Choices[3]->setChecked(true);
    static_cast<QPushButton*>(dlg.GetDlgItem(plat::IdOk))->click();
  });
  EXPECT_EQ(dlg.DoModal(), plat::IdOk);
  EXPECT_EQ(dlg.m_nChoice, 3);
  EXPECT_EQ(dlg.GetExtension(), "CTB");
  const char* want[] = {"CTH", "CTR", "QVM", "CTB", "MAP"};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(qvdlg::CQVFileTypeDlg::ExtensionOf(i), want[i]);
  EXPECT_EQ(qvdlg::CQVFileTypeDlg::ExtensionOf(5), "");
  EXPECT_EQ(qvdlg::CQVFileTypeDlg::ExtensionOf(-1), "");

  qvdlg::CQVFileTypeDlg cancelled;
  cancelled.m_nChoice = 1;
  QTimer::singleShot(0, [&] {
    cancelled.m_Choices[4]->setChecked(true);
    static_cast<QPushButton*>(cancelled.GetDlgItem(plat::IdCancel))->click();
  });
  EXPECT_EQ(cancelled.DoModal(), plat::IdCancel);
  // Button 4 was checked, yet the choice stays 1: Cancel discards the selection.
  EXPECT_EQ(cancelled.m_nChoice, 1);
}

}  // namespace
