#pragma once
// A failed check of a designer dialog's field: its message with an OK button, the focus
// on the field and the dialog kept open; the checks after it do not run.
#include <string>

class QWidget;
namespace plat {
class DataExchange;
}

void RefuseField(plat::DataExchange* dx, QWidget* field, const std::string& text);
