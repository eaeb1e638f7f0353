#pragma once
// The 3D program's view: it holds the document's way to the scene and shows the scene's
// frames in its window, drawn on demand; mouse and keys go to the viewer's events.
#include "platform/ui/frame/docview.h"
#include "scene3d/engine/scene/sceneinterface.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

class CDistAngle;
class COSGInterface;
class CQvSceneR5Doc;
class GUIState;
class QvSceneData;
class QObject;
class QTimer;
namespace osgGA {
class EventQueue;
}
namespace qv {
class Group;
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
  // Every document update: a selection whose animation or viewpoint file closed is dropped;
  // with the run gone, the selection and any digitising go too.
  void OnUpdate(plat::View* sender, long hint, void* hintObject) override;
  void OnDraw(plat::DC* dc) override;
  // The render loop while the mouse is over the window: a zero-interval timer of the
  // user-interface thread does one step a tick, so that every other event is handled by
  // the main loop between two frames.
  // Starting releases a playback held while the mouse was away or a menu was open.
  void StartRendering();
  void StopRendering();
  bool IsRendering() const;
  // The loop's wait before its next step in milliseconds (0: at once).
  int LoopWait() const;
  // One step: a frame when the controller wants one, none while a modal dialog is open;
  // while a menu is open playback is held and nothing drawn. True when a frame was drawn.
  bool LoopStep();
  // Told after each frame the loop draws (the bars follow the camera).
  void SetAfterFrame(std::function<void()> after) { m_AfterFrame = std::move(after); }
  // The mouse has left: the loop stops unless an animation plays on.
  void OnMouseLeave();
  // A mouse move at a point of the screen, as the frame sends one after a switch of its
  // size: over the view the loop starts, the viewer takes the move and a frame is drawn.
  void PointerMovedTo(int x, int y);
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
  const std::function<void(const std::string&)>& StatusOutput() const { return m_StatusOut; }
  // Keys that run the frame's commands (F, R); true when one was taken.
  void SetKeyCommands(std::function<bool(unsigned key)> keys) { m_KeyCommands = std::move(keys); }
  // A path plays on: neither paused nor ended (a recording too).
  bool IsPlaying() const;
  bool IsRecording() const;
  // The frame's full screen switch: a left click while a path plays (not paused) runs it.
  void SetFullScreenToggle(std::function<bool()> toggle) { m_FullScreen = std::move(toggle); }
  // A frame drawn now and shown at the next paint.
  void Redraw();

  // Digitising and editing the run's objects in the plan view (scenedigitise.cpp).
  enum : int {
    idNewLine = 32771, idDeleteLine = 32772, idEndLine = 32773, idCloseLine = 32774,
    idDigitiseZoomIn = 32775, idDigitiseZoomOut = 32776, idDigitiseProperties = 32777,
    idDigitiseExit = 32778
  };
  // Edit > Forests, Trees, Hedges, Models > Add: the object file chosen, then digitising.
  bool AddWithObjectFile(int32_t type);
  // Edit > Animations > Add, and Viewpoints > Add in the plan view.
  void BeginDigitising(int32_t type, qv::Group* group);
  // Edit > Viewpoints > Add in the 3D view: the present view, after the question. The
  // camera's values come from the view bar.
  struct PresentView {
    double east = 0, north = 0, height = 0, heading = 0, includedAngle = 40, pitch = 0;
  };
  // Nothing when the view bar's values are out of range.
  void SetPresentView(std::function<std::optional<PresentView>()> now) { m_PresentView = std::move(now); }
  bool AddPresentView();
  // Edit > ... > Delete: the question, then the selected object removed.
  bool DeleteSelectedObject(int32_t type);
  // The digitising menu's commands (the ids above).
  void OnDigitiseCommand(int id);
  // The digitising menu at a window point, as the right button opens it.
  void OpenDigitiseMenu(plat::Point p);
  // The objects of a type digitised since Add, saved as the user chooses; true when saved.
  bool SaveObjectFiles(int32_t type, const std::string& name);
  // The properties of the selected object; true when something was edited.
  bool SelectedProperties();
  // The scene nodes of an object kind built again from the run's object files (3D view).
  void RebuildObjects(int32_t type);
  bool IsLineStarted() const { return m_bLineStarted; }
  bool IsMenuPending() const { return m_bMenuPending; }
  // The object types edited in the plan view whose scene nodes wait for its end.
  std::set<int32_t>& EditedTypes() { return m_EditedTypes; }
  // The object files of the Add in progress (names relative to the project folder).
  const std::vector<std::string>& GetObjectFiles() const { return m_ObjectFiles; }
  // Where a window point (y down) lies on the map; false off the terrain.
  bool ClickToMap(plat::Point p, double& east, double& north) const;

 private:
  void StartMeasuring(plat::Point p);
  CQvSceneR5Doc* Doc() const;
  GUIState* Gui() const;
  QWidget* DialogParent() const;
  // The left press in the plan view while digitising: a point of the new line.
  void DigitiseClick(plat::Point p);
  // The left press in the plan view otherwise: selects, adds a point or starts a drag.
  // False when the click was not taken.
  bool EditClick(unsigned flags, plat::Point p);
  void AddPointAtClick(plat::Point p);
  void EndDrag(plat::Point p);
  void DeleteKey();
  // The geometry being digitised finished open or closed into the digitise group.
  void FinishLine(bool closed);
  void ExitDigitising();
  // Digitising over: the digitise group emptied and released, the selection cleared.
  void EndDigitising();
  // The same without a frame drawn.
  void DropDigitising();
  // The run's group of the selection's type at its group index (the viewpoints and
  // animation paths for theirs).
  qv::Group* SelectionGroup() const;
  void MarkTypeEdited(int32_t type);
  // A point of the selection added, moved or deleted: its animation or viewpoint file, or
  // its object file's group and kind, marked changed.
  void MarkSelectionEdited(int32_t type);

  osgGA::EventQueue* Events() const;
  // A frame for the events queued (forced, or when the controller wants one), then the
  // window repainted.
  void AfterInput(bool force = false);
  void SetViewerButtonHeld(bool held);
  // The loop's pause between steps while nothing is drawn.
  static constexpr int kIdleStepMs = 15;

  // The cursor the view's state asks for, set on its window.
  void ShowCursor();
  // The selection and its edit mode dropped.
  void DropSelection();

  std::unique_ptr<ISceneInterface> m_pInterface;
  COSGInterface* m_pOSG = nullptr;
  bool m_bNavigating = false;
  // The navigation press holds the viewer's button until its release.
  bool m_bSteering = false;
  // Owned by the view's window, so it stops with it.
  QTimer* m_pLoop = nullptr;
  std::unique_ptr<QObject> m_pHover;
  std::unique_ptr<CDistAngle> m_pDistAngle;
  plat::Point m_DistStart{0, 0};
  bool m_bInMeasure = false;
  std::string m_strMeasure;
  std::function<void(const std::string&)> m_StatusOut;
  std::function<bool(unsigned)> m_KeyCommands;
  std::function<bool()> m_FullScreen;
  std::function<void()> m_AfterFrame;
  std::function<void(int)> m_WheelSpeed;
  int m_nWheelEighths = 0;
  // Playback held by the loop while a menu was open.
  bool m_bHeldForMenu = false;
  bool m_bLineStarted = false;
  bool m_bMenuPending = false;
  plat::Point m_MenuPoint{0, 0};
  std::vector<std::string> m_ObjectFiles, m_ObjectTitles;
  int32_t m_nObjectFile = 0;
  std::set<int32_t> m_EditedTypes;
  std::function<std::optional<PresentView>()> m_PresentView;
};
