#include "designer/ui/fieldcheck.h"

#include "platform/messagebox.h"
#include "platform/ui/dialog.h"

void RefuseField(plat::DataExchange* dx, QWidget* field, const std::string& text) {
  plat::MessageBox(text);
  dx->PrepareCtrl(field);
  dx->Fail();
}
