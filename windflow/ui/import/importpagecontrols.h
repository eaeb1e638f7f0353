#pragma once
// What the import wizards' pages build their controls with, and how they show a message
// of the model's steps.
#include "platform/messagebox.h"
#include "platform/ui/dialogs/dialog.h"
#include "windflow/import/importpages.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace qvimportui {

inline QVBoxLayout* PageLayout(plat::Dialog& page) {
  return static_cast<QVBoxLayout*>(page.GetWindow()->layout());
}

inline QLineEdit* AddEdit(plat::Dialog& page, int id, bool readOnly) {
  auto* e = new QLineEdit;
  e->setReadOnly(readOnly);
  page.AddControl(id, e);
  return e;
}

inline QLabel* AddText(plat::Dialog& page, int id) {
  auto* l = new QLabel;
  page.AddControl(id, l);
  return l;
}

inline void Show(const CQVImportMessage& m) {
  plat::MessageBox(m.text, {}, plat::Buttons::Ok,
                   m.information ? plat::Icon::Information : plat::Icon::Exclamation);
}

}  // namespace qvimportui
