/*
 * Shows the digitising instructions and runs the digitising menu. PopupDigitiseMenu builds the
 * menu anew at each call, so enabled is asked afresh for every entry that has a text.
 */
#include "gridviewer/ui/digitisemenu.h"

#include "platform/messagebox.h"

#include <QAction>
#include <QMenu>
#include <QPoint>
#include <QString>
#include <QWidget>

void ShowDigitisingInstructions() {
  plat::MessageBox(
      "You are now in digitising mode.\n\n"
      "Click on the right button to show the digitising menu,\n"
      "which allows you to start, end and close contours.\n"
      "Use the same menu to exit from digitising mode.\n\n"
      "The status bar shows the coordinates of the last point.\n",
      {}, plat::Buttons::Ok, plat::Icon::Information);
}

int PopupDigitiseMenu(QWidget* target, plat::Point client, const std::vector<DigitiseMenuItem>& items,
                      const std::function<bool(int)>& enabled) {
  // 0 also stands for no choice, so an entry with the id 0 could not be told from a dismissed
  // menu.
  if (!target) return 0;
  QMenu menu(target);
  for (const DigitiseMenuItem& item : items) {
    if (!item.text) {
      menu.addSeparator();
      continue;
    }
    QAction* a = menu.addAction(QString::fromLatin1(item.text));
    a->setData(item.id);
    a->setEnabled(enabled(item.id));
  }
  // Centred across the click, its top at the click, as menus tracked from a point open.
  const QPoint at = target->mapToGlobal(QPoint(client.x, client.y)) -
                    QPoint(menu.sizeHint().width() / 2, 0);
  // exec returns once the menu has closed. The actions belong to menu, so the id is read before it
  // goes out of scope.
  QAction* chosen = menu.exec(at);
  return chosen ? chosen->data().toInt() : 0;
}
