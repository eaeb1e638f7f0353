#pragma once
// How the 3D document reaches its scene: the run data handed over to build it, the updates
// of what a run-data edit changed (called in this order), and the scene let go of when the
// run closes. Until the viewer is there the view holds CNoScene.

class QvSceneData;
class ViewpointData;

class ISceneInterface {
 public:
  virtual ~ISceneInterface() = default;
  // Builds the scene from the run; false when it could not be built (errors on the list).
  virtual bool Set3DData(QvSceneData* data) = 0;
  virtual void UpdateTerrain() = 0;
  virtual void UpdateSky() = 0;
  virtual void UpdateSun() = 0;
  virtual void UpdateFog() = 0;
  virtual void UpdateQuorvanes() = 0;
  virtual void SetHomeViewpoint() = 0;
  virtual void UpdateForest() = 0;
  virtual void UpdateTrees() = 0;
  virtual void UpdateHedge() = 0;
  virtual void UpdateModels() = 0;
  virtual void CloseScene() = 0;
  // The document's viewpoints, for the control panel's Previous and Next.
  virtual void SetViewpointData(ViewpointData*) {}
};

// No scene yet: every run is taken, nothing is drawn.
class CNoScene : public ISceneInterface {
 public:
  bool Set3DData(QvSceneData*) override { return true; }
  void UpdateTerrain() override {}
  void UpdateSky() override {}
  void UpdateSun() override {}
  void UpdateFog() override {}
  void UpdateQuorvanes() override {}
  void SetHomeViewpoint() override {}
  void UpdateForest() override {}
  void UpdateTrees() override {}
  void UpdateHedge() override {}
  void UpdateModels() override {}
  void CloseScene() override {}
};
