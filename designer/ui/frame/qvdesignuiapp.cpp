#include "designer/ui/frame/qvdesignuiapp.h"

#include "designer/layouthold.h"
#include "designer/qvreginstall.h"
#include "designer/ui/frame/qvlayframe.h"
#include "designer/ui/layout/qvlayr5doc.h"
#include "designer/ui/layout/qvlayview.h"
#include "designer/ui/objects/yieldcalcwindows.h"
#include "designer/ui/project/qvprojdoc.h"
#include "foundation/automation/docautomation.h"
#include "foundation/ui/dialogs/pagesetupsheet.h"
#include "foundation/errors/errorlist.h"
#include "foundation/files/textutil.h"
#include "foundation/globalvars.h"
#include "foundation/ui/gridview/gridplanedialogs.h"
#include "platform/helpmap.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "platform/registry.h"
#include "platform/ui/frame/frame.h"
#include "platform/ui/scripted/scriptedrun.h"
#include "platform/ui/frame/help.h"
#include "platform/ui/frame/splashwnd.h"

#include <QApplication>
#include <QColor>
#include <QFont>
#include <QMainWindow>
#include <QPainter>
#include <QPixmap>
#include <QThread>

namespace {

// The splash picture is drawn rather than loaded, so the program needs no artwork file.
QPixmap SplashBitmap() {
  QPixmap picture(480, 240);
  picture.fill(QColor(0x1F, 0x4E, 0x79));
  {
    QPainter p(&picture);
    p.setPen(Qt::white);
    QFont f("Liberation Sans", 26, QFont::Bold);
    p.setFont(f);
    p.drawText(picture.rect().adjusted(0, 0, 0, -40), Qt::AlignCenter, "Quorvane Designer");
    p.setFont(QFont("Liberation Sans", 12));
    p.drawText(picture.rect().adjusted(0, 80, 0, 0), Qt::AlignCenter, "Version 5.1.1.2");
  }
  return picture;
}

}  // namespace

// The program's calculations pump and show their busy windows through its windows.
CQvDesignUiApp::CQvDesignUiApp() { InstallYieldCalcWindows(); }

CQvDesignUiApp::~CQvDesignUiApp() {
  plat::SetHelpRoute({});  // it calls this object
  m_pMainFrame.reset();
}

void CQvDesignUiApp::LoadPageSetup() {
  if (!m_pPageSetup) m_pPageSetup = std::make_unique<qvdlg::CPageSetupSheet>();
  m_pPageSetup->LoadSettings();
}

void CQvDesignUiApp::SavePageSetup() {
  if (m_pPageSetup) m_pPageSetup->SaveSettings();
}

bool CQvDesignUiApp::IsServerFlag(const std::string& word) { return IsAutomationStartFlag(word); }

namespace {

// A scripted run's QV_NO_SPLASH: the start goes on as an automation start does, without the
// splash and the pause behind it, so that the tests' hundreds of starts need not each wait
// it out (and a scripted click is not taken by a splash still up).
bool ScriptedWithoutSplash() { return !plat::ScriptSetting("QV_NO_SPLASH", "QvDesignR5").empty(); }

}  // namespace

void CQvDesignUiApp::CheckBox(const char* text) {
  if (m_bStartupChecks) plat::MessageBox(text, {}, plat::Buttons::Ok, plat::Icon::Information);
}

bool CQvDesignUiApp::InitInstance(const std::vector<std::string>& args) {
  bool server = false;
  std::string file;
  for (const std::string& a : args) {
    if (IsServerFlag(a))
      server = true;
    else if (file.empty())
      // Taken from the folder the designer was started in: start-up moves to the Data
      // folder before the file is opened.
      file = plat::FullPath(a);
  }
  m_bStartupChecks = EqualsNoCase(ReadUserSetting("StartupCheck"), "YES");
  // An automation start shows no splash.
  const bool splash = !server && !ScriptedWithoutSplash();
  plat::CSplashWnd::EnableSplashScreen(splash);
  if (m_nSplash && splash) {
    plat::CSplashWnd::ShowSplashScreen(SplashBitmap());
    QThread::msleep(2100);
  }
  CheckBox("Quorvane startup checks");

  if (CQVRegInstall::IsCheckNeeded() &&
      !(CQVRegInstall::CopyMachineValues() && CQVRegInstall::CheckDataFolders()))
    return false;

  CheckBox("0 Quorvane startup check.");
  WriteDefaultUserSettings();
  GetGlobalVars().LoadSettings();
  SetUpFolders();
  if (GetGlobalVars().GetFolder("QVExe").empty()) {
    plat::MessageBox(
        "The Quorvane program folder has not been found.\n\nPlease check installation.");
    return false;
  }
  // The outside chart and spreadsheet controls are widgets of the suite here: nothing to
  // register or report.
  CheckBox("1 Quorvane startup check.");
  CheckBox("7 Quorvane startup check - AfxOleInit() OK.");
  CheckBox("8 Quorvane startup check - Controls OK.");
  plat::SetProfile(kProfileKey, kProfileName);

  // One rule for every call to the designer's documents.
  InstallLayoutCallGate();
  // Contour settings and grid planes are chosen in their dialogs.
  InstallMapWindowDialogs();
  m_pMainFrame = std::make_unique<CQVLayFrame>();
  CheckBox("9 Quorvane startup check - Templates OK.");
  if (server) {
    plat::MessageBox("Quorvane cannot run as a server");
    return false;
  }
  m_pMainFrame->ActivateFrame();
  CheckBox("10 Quorvane startup check - ProcessShellCommand success.");

  const std::string data = GetGlobalVars().GetFolder("Data");
  if (!data.empty()) plat::SetCurrentFolder(data);
  LoadSettings();
  m_bSettingsLoaded = true;
  m_pMainFrame->GetProjDoc().SetDefaultFolders();
  CheckBox("11 Quorvane startup check - SetDirectories() success.");

  m_pMainFrame->CreateMenu(GetGlobalVars().GetFolder("QVExe"));
  CheckBox("12 Quorvane startup check - CreateMenu() success.");
  m_pMainFrame->GetLayoutView().OnUpdate(nullptr, 0, nullptr);
  m_pMainFrame->GetLayoutView().OnInitialUpdate();
  CheckBox("13 Quorvane startup check - OnInitialUpdate() completed.");

  if (!file.empty()) OpenDocumentFile(file);
  LoadErrorNumberFile();
  SetHelpFile();
  CheckBox("14 Quorvane startup check - completing OK.");
  return true;
}

bool CQvDesignUiApp::OpenDocumentFile(const std::string& path) {
  if (!m_pMainFrame) return false;
  std::string ext = RightPart(path, 3);
  MakeUpper(ext);
  if (ext == "QVP") return m_pMainFrame->OpenProject(path);
  return m_pMainFrame->Frame().Template().OpenDocumentFile(path) != nullptr;
}

void CQvDesignUiApp::SetHelpFile() {
  const std::string exe = GetGlobalVars().GetFolder("QVExe");
  if (!exe.empty()) m_strHelpFile = plat::HelpContentsPath(exe, "qvdesign");
  // F1 and Help in every dialog of the designer reach its help from here on.
  plat::SetHelpRoute([this](int32_t context) { WinHelp(context); });
}

void CQvDesignUiApp::WinHelp(int32_t context) { plat::OpenHelp(m_strHelpFile, context); }

int CQvDesignUiApp::ExitInstance() {
  plat::SetHelpRoute({});
  // The frame goes first: an open project is written as it closes.
  m_pMainFrame.reset();
  if (m_bSettingsLoaded) SaveSettings();
  m_pPageSetup.reset();
  return 0;
}
