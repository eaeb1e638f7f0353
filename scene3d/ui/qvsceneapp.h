#pragma once
// The 3D program's application object on the tool-program base: its main frame with the
// one document, File > Open of 3D run files, and the program's life as a process.
#include "toolbase/ui/qvtoolapp.h"

#include <memory>
#include <string>

class CQvSceneFrame;
class CQvSceneR5Doc;

class CQvSceneApp : public CQvToolApp {
 public:
  CQvSceneApp();
  ~CQvSceneApp() override;

  CQvSceneFrame* GetMainFrame() const { return m_pMainFrame.get(); }
  // Null before start-up made the frame.
  CQvSceneR5Doc* GetDocument() const;
  QWidget* GetMainWindow() const override;
  // The graphics card's OpenGL version, measured as start-up ends; 0 before or without one.
  float GetOpenGLVersion() const { return m_fOpenGLVersion; }
  std::string GetAboutText() const override;

 protected:
  // The frame, its document with no run open, and the window shown.
  bool ProcessShellCommand() override;
  // The open run is closed first, with its questions.
  bool OpenDocumentFile(const std::string& path) override;
  void CloseWindows() override;

 private:
  std::unique_ptr<CQvSceneFrame> m_pMainFrame;
  float m_fOpenGLVersion = 0.0f;
};

// The event type of a window message of the scene ("WM_OSGSETFOCUS",
// "WM_OSGMFCSTARTRENDERING"), registered by name when the program starts; 0 for others.
int SceneEventType(const std::string& name);

// QvSceneR5 from main to exit.
int RunSceneProgram(int argc, char** argv);
