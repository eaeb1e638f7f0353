#pragma once
// The scene builder of a 3D run: turns the run data into the scene graph (state and
// lighting, sun, paged terrain, wind farms, vegetation, models and sky), names every part
// in the GUI state's table, and rebuilds parts in place when the run data change.
#include "scene3d/engine/scene/sceneinterface.h"
#include "scene3d/engine/terrain/qvheightgrid.h"
#include "scene3d/engine/terrain/qvreadstreambufcallback.h"

#include <osg/ref_ptr>
#include <osgViewer/View>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace osg {
class Group;
class Matrixd;
class Node;
class Vec3d;
}  // namespace osg
namespace qv {
class Group;
class Model;
}  // namespace qv
class GUIState;
class QVViewer;
class QvSceneData;

class COSGData : public ISceneInterface {
 public:
  COSGData();
  ~COSGData() override;
  COSGData(const COSGData&) = delete;
  COSGData& operator=(const COSGData&) = delete;

  void SetGUIState(GUIState* state) { m_pGUIState = state; }
  // The navigation controller, whose terrain picker follows a replaced terrain.
  void SetViewer(QVViewer* viewer) { m_pQVViewer = viewer; }
  // The viewer's heading in degrees, which the sun follows without a specular share.
  void SetHeading(std::function<double()> heading) { m_Heading = std::move(heading); }

  // The run handed over: the terrain-loaded flag cleared and the scene built.
  bool Set3DData(QvSceneData* data) override;
  void UpdateTerrain() override;
  void UpdateSky() override;
  void UpdateSun() override;
  void UpdateFog() override;
  void UpdateQuorvanes() override;
  void SetHomeViewpoint() override {}
  void UpdateForest() override;
  void UpdateTrees() override;
  void UpdateHedge() override;
  void UpdateModels() override;
  void CloseScene() override;

  // The whole scene for the run data, or null (the trace log says which step failed).
  osg::Group* CreateScene();
  bool LoadHeightData();
  osg::Group* CreateTerrain();
  // The wind farms: one group per farm of the run, one placed turbine model per turbine.
  osg::Group* CreateQuorvanes();
  osg::Group* CreateFarmGroup(size_t farmIndex, const qv::Group& turbines);
  // The vegetation builders: one group per file group of the kind.
  osg::Group* CreateForests();
  osg::Group* CreateTrees();
  osg::Group* CreateHedges();
  // The vegetation's Tab handlers, for the viewer to take (the list only grows).
  const osgViewer::View::EventHandlers& GetEventHandlers() const { return m_EventHandlers; }
  // Cores for the vegetation (0 all, 1 this thread).
  unsigned m_nVegetationThreads = 0;
  osg::Group* CreateModels();
  osg::Group* CreateModelGroup(size_t fileIndex, const qv::Group& models);
  // The file read by the registry, or null with 19007 (no reader), 19008 (not found) or
  // 19009 on the error list.
  osg::Node* ReadNodeFile(const std::string& path);
  // The model placed: origin, up axis, scale, rotation clockwise seen from above, position.
  static osg::Node* MakeModelTransform(osg::Node* model, int32_t upAxis, const osg::Vec3d& origin,
                                       const osg::Vec3d& position, const osg::Vec3d& scale,
                                       double rotation);

  QvSceneData* GetRunData() const { return m_pQvScene; }
  osg::Group* GetRoot() const { return m_pRoot.get(); }
  const QVHeightGrid& GetHeightGrid() const { return m_HeightGrid; }
  QVHeightGrid& GetHeightGrid() { return m_HeightGrid; }
  bool IsTerrainLoaded() const { return m_bTerrainLoaded; }
  QVReadStreambufCallback* GetLastCallback() const { return m_pLastCallback.get(); }

 private:
  void AddPart(osg::Node* node, const char* name);
  void RemovePart(const char* name, const char* prefix);
  std::string ProjectFolder() const;

  QvSceneData* m_pQvScene = nullptr;
  bool m_bTerrainLoaded = false;
  QVHeightGrid m_HeightGrid;
  GUIState* m_pGUIState = nullptr;
  QVViewer* m_pQVViewer = nullptr;
  std::function<double()> m_Heading;
  osg::ref_ptr<osg::Group> m_pRoot;
  smrt::ref_ptr<QVReadStreambufCallback> m_pLastCallback;
  osgViewer::View::EventHandlers m_EventHandlers;
};

// The 3D program's main objects, for callbacks and handlers that have no other path to
// them: entered by each object as it is made, not owned.
struct GlobalClasses {
  ISceneInterface* m_pInterface = nullptr;
  GUIState* m_pGUIState = nullptr;
  static GlobalClasses& Get();
};
