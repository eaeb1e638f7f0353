#pragma once
// Wind rose and wind step files for the editor and listing tests: made, saved and read
// back, so that the editors get documents as the designer opens them.
#include "datadocs/settings/qvrosedata.h"
#include "platform/messagebox.h"
#include "platform/ui/dialogs/tableeditor.h"
#include "tests/support/qtapp.h"
#include "tests/support/tempdir.h"

#include <QApplication>
#include <QDialog>
#include <QTableWidget>
#include <QTableWidgetItem>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace windtest {

struct WindEditTest : ::testing::Test {
  qvtest::TempDir dir;
  plat::ScopedScriptedMessages msgs;

  // A rose of the layout (1 Rayleigh, 2 Weibull, 3 frequency table) with n equal sectors,
  // changed by edit, saved as name and read back.
  std::unique_ptr<CQVRoseData> RoseFile(const std::string& name, int layout, int n,
                                        const std::function<void(CQVRoseData&)>& edit = {}) {
    CQVRoseData made(nullptr);
    EXPECT_TRUE(made.CreateFromParameters(layout, layout == 1 ? 1 : 2, 8766, n, 0.1f, 3, 0.14f,
                                          7.0f, 7.9f, 2.1f));
    made.m_header.Title = "Test rose";
    made.m_header.Author = "A. Planner";
    made.m_header.Comment = "Measured at the mast";
    if (edit) edit(made);
    return SaveAndRead(made, name);
  }

  std::unique_ptr<CQVRoseData> StepFile(const std::string& name, int n) {
    CQVRoseData made(nullptr);
    EXPECT_TRUE(made.CreateStepFromParameters(0, n, 350, 4, 12, 0.08f, 0.15f, 3, 0.1f, 0.2f));
    made.m_header.Title = "Test steps";
    return SaveAndRead(made, name);
  }

  std::unique_ptr<CQVRoseData> SaveAndRead(CQVRoseData& made, const std::string& name) {
    EXPECT_TRUE(made.OnSaveDocument(dir / name, true)) << Texts();
    auto read = std::make_unique<CQVRoseData>(nullptr);
    EXPECT_TRUE(read->OnOpenDocument(dir / name)) << Texts();
    return read;
  }

  std::string Texts() {
    std::string all;
    for (const auto& t : msgs->Texts()) all += t + "\n---\n";
    return all;
  }

  static QTableWidget* Table(plat::TableEditor& sheet) {
    return static_cast<QTableWidget*>(sheet.GetWidget());
  }
  // What the user's typing does to a cell: the sheet's change hook runs.
  static void Type(plat::TableEditor& sheet, int row, int col, const std::string& text) {
    QTableWidgetItem* it = Table(sheet)->item(row - 1, col - 1);
    ASSERT_NE(it, nullptr) << row << "," << col;
    it->setText(QString::fromStdString(text));
  }
  static double Number(plat::TableEditor& sheet, int row, int col) {
    double v = -9999;
    sheet.GetNumber(row, col, v);
    return v;
  }
};

}  // namespace windtest
