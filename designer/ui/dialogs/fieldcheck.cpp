/*
 * Shared field checks for dialogs' data exchange. A refusal shows its message, names the field
 * through PrepareCtrl and then fails the exchange, in that order.
 */
#include "designer/ui/dialogs/fieldcheck.h"

#include "platform/messagebox.h"
#include "platform/paths.h"
#include "platform/ui/dialogs/dialog.h"

#include <QLineEdit>

void RefuseField(plat::DataExchange* dx, QWidget* field, const std::string& text) {
  plat::MessageBox(text);
  dx->PrepareCtrl(field);
  dx->Fail();
}

bool AskBeforeReplacing(plat::DataExchange* dx, QWidget* field, const std::string& path) {
  // A path that does not exist yet is accepted without a question.
  if (!plat::PathExists(path)) return true;
  const plat::Answer answer =
      plat::MessageBox("The file\n\n" + path + "\n\nalready exists. Do you want to replace it?", {},
                       plat::Buttons::YesNoDefaultNo, plat::Icon::Question);
  if (answer == plat::IdYes) return true;
  dx->PrepareCtrl(field);
  dx->Fail();
  return false;
}

void ExchangeRegionFields(plat::DataExchange* dx, const RegionFields& f, RegionValues& v) {
  constexpr int32_t kExtentLimit = 10000000;
  struct Field {
    QLineEdit* edit;
    int32_t* value;
    int32_t min;
  } const fields[] = {{f.west, &v.west, -kExtentLimit}, {f.south, &v.south, -kExtentLimit},
                      {f.east, &v.east, -kExtentLimit}, {f.north, &v.north, -kExtentLimit},
                      {f.originX, &v.originX, 0},      {f.originY, &v.originY, 0}};
  // The range check is given only the value, not the edit field, so it directly follows that
  // field's own exchange. The origins differ from the extents only in their lower limit, 0.
  for (const Field& field : fields) {
    plat::DDX_Text(dx, field.edit, *field.value);
    plat::DDV_MinMaxInt(dx, *field.value, field.min, kExtentLimit);
  }
  plat::DDX_Text(dx, f.spacing, v.spacing);
  plat::DDV_MinMaxDouble(dx, v.spacing, 0.1, 10000.0);
}
