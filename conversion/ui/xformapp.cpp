#include "conversion/ui/xformapp.h"

#include "conversion/ui/xformsheet.h"
#include "platform/registry.h"

#include <QCoreApplication>
#include <QDialog>

CQvXformApp::CQvXformApp() : CQvToolApp(kConversionProgram) {}

CQvXformApp::~CQvXformApp() = default;

QWidget* CQvXformApp::GetMainWindow() const { return m_pSheet ? m_pSheet->GetWindow() : nullptr; }

bool CQvXformApp::ProcessShellCommand() {
  // The wizard's remembered formats live under the program's title.
  plat::SetProfile("Kelmor Release 5", "Data Conversion");
  m_pSheet = std::make_unique<CQvXformSheet>();
  m_pSheet->m_Help = [this](int32_t context) { WinHelp(context); };
  QDialog* window = m_pSheet->GetWindow();
  // Finish, Cancel or closing the wizard ends the program.
  QObject::connect(window, &QDialog::finished, [] { QCoreApplication::quit(); });
  m_pSheet->SetActivePage(xfPageInput);
  // Modal as the wizard always is: nothing else of the program takes input beside it.
  window->setWindowModality(Qt::ApplicationModal);
  window->show();
  return true;
}

void CQvXformApp::CloseWindows() { m_pSheet.reset(); }

int RunConversionProgram(int argc, char** argv) {
  return RunToolProgram(argc, argv, kConversionProgram,
                        [] { return std::make_unique<CQvXformApp>(); });
}
