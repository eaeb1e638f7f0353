#pragma once
// A failed check of a designer dialog's field: its message with an OK button, the focus
// on the field and the dialog kept open; the checks after it do not run.
#include <cstdint>
#include <string>

class QLineEdit;
class QWidget;
namespace plat {
class DataExchange;
}

void RefuseField(plat::DataExchange* dx, QWidget* field, const std::string& text);

// A new file's name that would replace an existing file is taken only when the user
// says Yes (No is the default); No is a failed check on the name field. True when the name may be used.
bool AskBeforeReplacing(plat::DataExchange* dx, QWidget* field, const std::string& path);

// The fields of a site or map region: the four extents (-10000000 to 10000000 m), the two
// origins (0 to 10000000 m) and the grid spacing (0.1 to 10000 m), exchanged in that
// order with their ranges.
struct RegionFields {
  QLineEdit *west, *south, *east, *north, *originX, *originY, *spacing;
};
struct RegionValues {
  int32_t west, south, east, north, originX, originY;
  double spacing;
};
void ExchangeRegionFields(plat::DataExchange* dx, const RegionFields& fields, RegionValues& values);
