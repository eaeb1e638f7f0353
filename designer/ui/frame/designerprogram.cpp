/*
 * Runs the designer from start to exit: the instance check, start-up, the hooks for scripted runs,
 * the message loop and shutdown. The hooks hold plain pointers to the main frame, which the app
 * object owns and ExitInstance destroys, so they are usable only until the loop has ended.
 */
#include "designer/ui/frame/designerprogram.h"

#include "designer/mainmenu.h"
#include "designer/ui/frame/qvdesignuiapp.h"
#include "designer/ui/frame/qvlayframe.h"
#include "designer/ui/layout/qvlayr5doc.h"
#include "designer/ui/layout/qvlayview.h"
#include "designer/ui/project/qvprojdoc.h"
#include "foundation/files/textutil.h"
#include "foundation/globalvars.h"
#include "mapview/ui/mapviewpicture.h"
#include "platform/messagebox.h"
#include "platform/ui/frame/application.h"
#include "platform/ui/frame/frame.h"
#include "platform/ui/scripted/scriptedrun.h"

#include <QMainWindow>

#include <string>

int RunDesigner(int argc, char** argv) {
  plat::AppOptions options;
  options.appName = "QvDesignR5";
  options.multiInstance = EqualsNoCase(ReadUserSetting("MultiInstance"), "YES");
  plat::Application application(argc, argv, options);
  // Another designer runs: it was raised, this one ends without a word.
  if (!application.IsFirstInstance()) return 0;
  plat::SetAppName("Quorvane");

  // Declared after the application object and therefore destroyed before it, so the windows go
  // while the application still exists.
  CQvDesignUiApp app;
  application.BeginStartup();
  if (!app.InitInstance(application.Arguments())) {
    // A failed start also goes through ExitInstance, because the main frame may already have been
    // created by then.
    app.ExitInstance();
    return 1;
  }
  CQVLayFrame* frame = app.GetMainFrame();
  QMainWindow* window = frame->Window();
  application.SetMainWindow(window);

  plat::ScriptTarget target;
  target.window = window;
  target.paintWidget = frame->GetLayoutView().GetWidget();
  target.openCommand = [](const std::string& path) {
    // The last three characters decide, in either case: "site.qvp" gives QVP and opens as a
    // project, while "site.qvl" opens as a layout.
    std::string ext = RightPart(path, 3);
    MakeUpper(ext);
    return ext == "QVP" ? designer_cmd::kOpenProject : designer_cmd::kOpenLayout;
  };
  target.findCommand = [frame](int id) { return frame->GetAction(id); };
  target.updateCommands = [frame] { frame->UpdateCommandUI(); };
  // The project and the layout and whether they hold changes: the window's title names the
  // project alone.
  target.documents = [frame] {
    const CQVLayR5Doc& layout = frame->GetLayoutDoc();
    const CQVProjDoc& project = frame->GetProjDoc();
    std::string text;
    if (frame->IsProjectOpen()) text = project.GetPathName() + (project.IsModified() ? " (modified)" : "");
    // The line break is added even with no project open, so the project is always the first line
    // and the layout the second. A changed layout alone gives an empty line, then its path with "
    // (modified)".
    text += "\n";
    if (layout.IsLayoutOpen()) text += layout.GetPathName() + (layout.IsModified() ? " (modified)" : "");
    return text;
  };
  // Where the map lies in the picture, and what the status bar's three panes say.
  target.describe = [frame](QWidget* w) {
    std::string text = MapViewPicture(frame->GetLayoutView(), w);
    for (int pane = 0; pane < 3; ++pane)
      text += "pane " + std::to_string(pane) + " " + frame->Frame().GetPaneText(pane) + "\n";
    return text;
  };
  // The target is handed over only now, when the frame, its view and its actions exist.
  application.StartupEnded(target);

  const int code = application.Run();
  // The exit code is taken before shutdown, so the result of ExitInstance does not replace it.
  app.ExitInstance();
  return code;
}
