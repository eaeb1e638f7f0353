#pragma once
// The rows the designer's new-file dialogs share: the intro text, project, location, file
// name with "Generate next file name", title and "Initialise from previous file", and the
// hidden list of names; added to the dialog's own layout in that order.
#include <functional>

class QLabel;
class QLineEdit;
class QListWidget;
namespace plat {
class Dialog;
}

struct NewFileNameTexts {
  const char* intro;
  const char* locationLabel;
  const char* nameLabel;
  const char* titleLabel;
  int generateId;
  int initialiseId;
};

struct NewFileNameRows {
  QLabel* projectName;
  QLabel* location;
  QLineEdit* fileName;
  QLineEdit* title;
  QLabel* initialiseFrom;
  QListWidget* names;
  QLabel* initialiseLabel;  // "Copy / Initialise from : "
};

NewFileNameRows AddNewFileNameRows(plat::Dialog& dialog, const NewFileNameTexts& texts,
                                   std::function<void()> generate,
                                   std::function<void()> initialise);
