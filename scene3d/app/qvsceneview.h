#pragma once
// The 3D program's view: it holds the document's way to the scene and shows the scene's
// frames in its window, drawn on demand; mouse and keys go to the viewer's events.
#include "platform/ui/docview.h"
#include "scene3d/app/sceneinterface.h"

#include <functional>
#include <memory>
#include <string>

class CDistAngle;
class COSGInterface;
class QvSceneData;
class QObject;
class QTimer;
namespace osgGA {
class EventQueue;
}

class CQvSceneView : public plat::View {
 public:
  CQvSceneView();
  ~CQvSceneView() override;

  // Null while the view has no way to the scene: the document then reads no run.
  ISceneInterface* GetInterface() const { return m_pInterface.get(); }
  void SetInterface(std::unique_ptr<ISceneInterface> scene);
  // The engine's handle when the view draws the scene (null for another interface).
  COSGInterface* GetOSGInterface() const { return m_pOSG; }

  void OnInitialUpdate() override;
  void OnDraw(plat::DC* dc) override;
  // The render loop while the mouse is over the window: a zero-interval timer of the
  // user-interface thread does one step a tick, so that every other event is handled by
  // the main loop between two frames.
  // Starting releases a playback held while the mouse was away or a menu was open.
  void StartRendering();
  void StopRendering();
  bool IsRendering() const;
  // One step: a frame when the controller wants one, none while a modal dialog is open;
  // while a menu is open playback is held and nothing drawn. True when a frame was drawn.
  bool LoopStep();
  // Told after each frame the loop draws (the bars follow the camera).
  void SetAfterFrame(std::function<void()> after) { m_AfterFrame = std::move(after); }
  // The mouse has left: the loop stops unless an animation plays on.
  void OnMouseLeave();
  void OnLButtonDown(unsigned flags, plat::Point p) override;
  void OnRButtonDown(unsigned flags, plat::Point p) override;
  void OnLButtonUp(unsigned flags, plat::Point p) override;
  void OnRButtonUp(unsigned flags, plat::Point p) override;
  void OnMouseMove(unsigned flags, plat::Point p) override;
  bool OnKeyDown(unsigned key, unsigned repeat, unsigned flags) override;
  bool OnSetCursor() override;
  // The wheel turned by whole notches (forwards positive): while a path plays, told to
  // the speed listener; false when nothing took it.
  bool OnMouseWheel(int notches);
  void SetWheelSpeed(std::function<void(int notches)> speed) { m_WheelSpeed = std::move(speed); }
  // A press that went to the camera, until its release.
  bool IsNavigating() const { return m_bNavigating; }

  // The plan view's measuring tool: on, its line put into the run's measuring group; off,
  // the line taken out and the tool forgotten.
  void SetDistanceTool(bool on, QvSceneData* run);
  CDistAngle* GetDistanceTool() const { return m_pDistAngle.get(); }
  // The tool dropped without touching the run (the run closed or went).
  void ForgetDistanceTool();
  // One step of a measurement from the pressed point to a window point: the line and the
  // status text follow when both points lie on the terrain; (0, 0) ends the measurement.
  void MeasureTo(plat::Point p);
  const std::string& GetMeasureText() const { return m_strMeasure; }
  // Where the measurement's text goes (the status line).
  void SetStatusOutput(std::function<void(const std::string&)> out) { m_StatusOut = std::move(out); }
  // Keys that run the frame's commands (F, R); true when one was taken.
  void SetKeyCommands(std::function<bool(unsigned key)> keys) { m_KeyCommands = std::move(keys); }
  // A frame drawn now and shown at the next paint.
  void Redraw();

 private:
  void StartMeasuring(plat::Point p);

  osgGA::EventQueue* Events() const;
  // A frame for the events queued, then the window repainted.
  void AfterInput();

  // The cursor the view's state asks for, set on its window.
  void ShowCursor();

  std::unique_ptr<ISceneInterface> m_pInterface;
  COSGInterface* m_pOSG = nullptr;
  bool m_bNavigating = false;
  // Owned by the view's window, so it stops with it.
  QTimer* m_pLoop = nullptr;
  std::unique_ptr<QObject> m_pHover;
  std::unique_ptr<CDistAngle> m_pDistAngle;
  plat::Point m_DistStart{0, 0};
  bool m_bInMeasure = false;
  std::string m_strMeasure;
  std::function<void(const std::string&)> m_StatusOut;
  std::function<bool(unsigned)> m_KeyCommands;
  std::function<void()> m_AfterFrame;
  std::function<void(int)> m_WheelSpeed;
  int m_nWheelEighths = 0;
  // Playback held by the loop while a menu was open.
  bool m_bHeldForMenu = false;
};
