#pragma once
// Answers the "Contour Display" sheet as a planner does who wants the grid shaded too:
// the Shading page's Display box ticked, then OK.
#include <QCheckBox>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QWidget>

namespace qvtest {

// False when the sheet has no Shading page with a Display box or no OK button.
inline bool TickShadingAndAccept(QWidget* sheet) {
  if (!sheet) return false;
  auto* tabs = sheet->findChild<QTabBar*>();
  auto* stack = sheet->findChild<QStackedWidget*>();
  if (!tabs || !stack) return false;
  QCheckBox* display = nullptr;
  for (int i = 0; i < tabs->count(); ++i) {
    if (tabs->tabText(i) != "Shading" || !stack->widget(i)) continue;
    tabs->setCurrentIndex(i);
    for (auto* c : stack->widget(i)->findChildren<QCheckBox*>())
      if (c->text() == "Display") display = c;
  }
  if (!display) return false;
  if (!display->isChecked()) display->click();
  for (auto* b : sheet->findChildren<QPushButton*>())
    if (b->text() == "OK") {
      b->click();
      return true;
    }
  return false;
}

}  // namespace qvtest
