#pragma once
// A failed check of a designer dialog's field: its message with an OK button, the focus
// on the field and the dialog kept open; the checks after it do not run.
#include <string>

class QWidget;
namespace plat {
class DataExchange;
}

void RefuseField(plat::DataExchange* dx, QWidget* field, const std::string& text);

// A new file's name that would replace an existing file is taken only when the user
// says Yes (No is the default); No is a failed check on the name field. True when the name may be used.
bool AskBeforeReplacing(plat::DataExchange* dx, QWidget* field, const std::string& path);
