#pragma once
// The Qt implementations of the message-box and file-choice services. A program's
// bootstrap installs both; tests keep the scripted ones.
#include "platform/filechoice.h"
#include "platform/messagebox.h"

#include <string>
#include <vector>

class QWidget;

namespace plat {

class QtMessageService : public MessageService {
public:
  Answer Show(const std::string& text, const std::string& caption, Buttons buttons,
              Icon icon) override;
};

class QtFileChoiceService : public FileChoiceService {
public:
  std::optional<std::string> Choose(const FileChoiceRequest& request) override;
};

// Installs both Qt services.
void InstallQtServices();

// The window that message boxes and dialogs are made modal to (the main frame); may be null.
void SetDialogParent(QWidget* parent);
QWidget* DialogParent();

// A filter in the class library's form ("Text (*.txt)|*.txt|All (*.*)|*.*||") as the
// list of Qt name filters ("Text (*.txt)", "All (*)"). An entry whose pattern is not in
// its label gets the pattern appended, so that Qt applies it.
std::vector<std::string> QtNameFilters(const std::string& filter);
// The display name of each entry ("Text (*.txt)"), in order.
std::vector<std::string> FilterLabels(const std::string& filter);

}  // namespace plat
