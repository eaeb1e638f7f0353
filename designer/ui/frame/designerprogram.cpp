#include "designer/ui/frame/designerprogram.h"

#include "designer/ui/frame/qvdesignuiapp.h"
#include "designer/ui/frame/qvlayframe.h"
#include "designer/ui/layout/qvlayview.h"
#include "foundation/errors/messagescript.h"
#include "foundation/files/textutil.h"
#include "foundation/globalvars.h"
#include "platform/messagebox.h"
#include "platform/ui/application.h"

#include <QMainWindow>

#include <cstdlib>

int RunDesigner(int argc, char** argv) {
  plat::AppOptions options;
  options.appName = "QvDesignR5";
  options.singleInstance = !EqualsNoCase(ReadUserSetting("MultiInstance"), "YES");
  plat::Application application(argc, argv, options);
  // Another designer runs: it was raised, this one ends without a word.
  if (!application.IsFirstInstance()) return 0;
  plat::SetAppName("Quorvane");
  InstallMessageScriptFromEnvironment();

  CQvDesignUiApp app;
  if (!app.InitInstance(application.Arguments())) {
    app.ExitInstance();
    return 1;
  }
  QMainWindow* window = app.GetMainFrame()->Window();
  application.SetMainWindow(window);
  const char* quit = std::getenv("QV_QUIT_AFTER_PAINT");
  if (quit && *quit) application.QuitAfterFirstPaint(app.GetMainFrame()->GetLayoutView().GetWidget());
  const int code = application.Run();
  app.ExitInstance();
  return code;
}
