#pragma once
// The view's one handle on the 3D engine: the GUI state, the scene builder and the render
// view, made as the run and the window need them. Frames come back as images for the
// view to paint.
#include "scene3d/engine/scene/sceneinterface.h"

#include <QImage>

#include <memory>
#include <string>

class COSGData;
class COSGView;
class GUIState;

class COSGInterface : public ISceneInterface {
 public:
  COSGInterface();
  ~COSGInterface() override;
  COSGInterface(const COSGInterface&) = delete;
  COSGInterface& operator=(const COSGInterface&) = delete;

  void CreateGUIState();
  void OnCreateData();
  bool Set3DData(QvSceneData* data) override;
  void UpdateTerrain() override;
  void UpdateSky() override;
  void UpdateSun() override;
  void UpdateFog() override;
  void UpdateQuorvanes() override;
  void SetHomeViewpoint() override;
  void UpdateForest() override;
  void UpdateTrees() override;
  void UpdateHedge() override;
  void UpdateModels() override;
  // The render view shut down and deleted; the scene let go of.
  void CloseScene() override;
  void SetViewpointData(ViewpointData* data) override;

  // The render view for the file, made once; then the scene loaded into it for the
  // window's size.
  void OnInitialUpdate(const std::string& file);
  bool InitView(int width, int height);
  // The window's picture at its size: the scene's last frame (loaded and drawn first when
  // the size is new); null when no run is shown.
  QImage Paint(int width, int height);
  // One frame when the controller wants it (or forced), as for a paint.
  bool RenderIfActive(bool force);
  void DestroyView();

  COSGView* GetView() const { return m_pView.get(); }
  COSGData* GetData() const { return m_pData.get(); }
  GUIState* GetGUIState() const { return m_pGUIState.get(); }

 private:
  std::unique_ptr<GUIState> m_pGUIState;
  std::unique_ptr<COSGData> m_pData;
  std::unique_ptr<COSGView> m_pView;
  bool m_bRunSet = false;
};
