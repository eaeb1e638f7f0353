/*
 * Creates the shared rows, places them in a three-column grid under the intro text and hands the
 * widgets back, while registering the fields under control ids is left to the caller.
 */
#include "designer/ui/dialogs/newfilenamerows.h"

#include "platform/ui/dialogs/dialog.h"

#include <QDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

NewFileNameRows AddNewFileNameRows(plat::Dialog& dialog, const NewFileNameTexts& texts,
                                   std::function<void()> generate,
                                   std::function<void()> initialise) {
  auto* layout = static_cast<QVBoxLayout*>(dialog.GetWindow()->layout());
  auto* intro = new QLabel(texts.intro);
  intro->setWordWrap(true);
  layout->addWidget(intro);

  // The initialisers follow the field order of NewFileNameRows. Several fields are of the same
  // type, so a swapped pair would still compile and show texts in the wrong row.
  NewFileNameRows rows{new QLabel, new QLabel, new QLineEdit, new QLineEdit, new QLabel,
                       new QListWidget, new QLabel("Copy / Initialise from : ")};
  rows.names->setSortingEnabled(true);
  // A hidden widget takes no room in the layout, so the list leaves no gap below the grid.
  rows.names->hide();
  auto* grid = new QGridLayout;
  grid->addWidget(new QLabel("Project :"), 0, 0);
  // Spans columns 1 and 2, because only the file name and initialise rows have a button in column
  // 2.
  grid->addWidget(rows.projectName, 0, 1, 1, 2);
  grid->addWidget(new QLabel(texts.locationLabel), 1, 0);
  grid->addWidget(rows.location, 1, 1, 1, 2);
  grid->addWidget(new QLabel(texts.nameLabel), 2, 0);
  grid->addWidget(rows.fileName, 2, 1);
  grid->addWidget(
      dialog.AddCommandButton(texts.generateId, "&Generate next file name", std::move(generate)),
      2, 2);
  grid->addWidget(new QLabel(texts.titleLabel), 3, 0);
  grid->addWidget(rows.title, 3, 1, 1, 2);
  grid->addWidget(rows.initialiseLabel, 4, 0);
  grid->addWidget(rows.initialiseFrom, 4, 1);
  grid->addWidget(dialog.AddCommandButton(texts.initialiseId, "&Initialise from previous file",
                                          std::move(initialise)),
                  4, 2);
  // Joining the window's layout gives the widgets created above their parent, which then owns
  // them.
  layout->addLayout(grid);
  layout->addWidget(rows.names);
  return rows;
}
