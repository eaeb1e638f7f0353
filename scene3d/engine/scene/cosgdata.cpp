/*
 * Builds the scene graph of a run and rebuilds single parts of it on request. Set3DData stores the
 * run and CreateScene assembles the root: light model, fog, sun, heights, terrain, then the
 * objects that stand on the terrain, and the sky. Heights are loaded before those objects, because
 * the grid's origin and ground heights place them. Parts are registered with the GUI state by
 * name, and the update methods use these names to take out the old part before adding the new one.
 * Missing heights or terrain abandon the scene; another part that fails is traced and left out.
 */
#include "scene3d/engine/scene/cosgdata.h"

#include "foundation/errors/errorlist.h"
#include "foundation/errors/logstream.h"
#include "foundation/files/pathutil.h"
#include "foundation/files/saturate.h"
#include "foundation/globalvars.h"
#include "mapdata/objects/group.h"
#include "platform/crt.h"
#include "platform/messagebox.h"
#include "scene3d/data/qvscenedata.h"
#include "scene3d/data/sceneobjects.h"
#include "scene3d/data/turbinelayout.h"
#include "scene3d/engine/scene/cwturbosg.h"
#include "scene3d/engine/view/guistate.h"
#include "scene3d/engine/terrain/qvterrainarchive.h"
#include "scene3d/engine/view/qvviewer.h"
#include "scene3d/engine/scene/scenelights.h"
#include "scene3d/engine/scene/vegetation.h"

#include <osg/Fog>
#include <osg/Geode>
#include <osg/Group>
#include <osg/LightModel>
#include <osg/MatrixTransform>
#include <osg/PositionAttitudeTransform>
#include <osgDB/ReadFile>
#include <osgDB/Registry>
#include <osgUtil/Optimizer>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <numbers>

#ifndef GL_MULTISAMPLE_ARB
#define GL_MULTISAMPLE_ARB 0x809D
#endif

namespace {

std::ostream& Trace() { return GetLogStream(3); }

void Inform(const std::string& text) {
  plat::MessageBox(text, {}, plat::Buttons::Ok, plat::Icon::Information);
}

// Shows what the error list holds and empties it.
void InformErrors() {
  if (GetErrorList().GetError() > 0) Inform(GetErrorList().GetText());
  GetErrorList().ClearError();
}

// The format must take exactly one int. "Terrain%04d" with 7 gives Terrain0007; numbers above 9999
// simply get longer. Text beyond 63 characters is cut.
std::string Numbered(const char* format, size_t n) {
  char text[64];
  std::snprintf(text, sizeof text, format, static_cast<int>(n));
  return text;
}

// Tells a kind that has files from one that is absent or empty, so that no empty part is added to
// the scene for it.
bool HasFileGroups(const QvSceneData& run, int32_t type) {
  const qv::Group* group = run.FindGroup(type);
  return group && group->GetNumChildren() > 0;
}

}  // namespace

GlobalClasses& GlobalClasses::Get() {
  // Constructed on the first call and shared by later callers.
  static GlobalClasses classes;
  return classes;
}

// Starting values for the grid's curvature. LoadHeightData copies them and puts the run's own
// settings in their place before it loads.
COSGData::COSGData() {
  QVCurvature& c = m_HeightGrid.m_Curvature;
  c = QVCurvature{};
  c.m_bCurvature = true;
  c.m_bRefraction = false;
  c.m_nRadiusKM = 6370;
  c.m_dRefractCoeff = 0.075;
  c.m_dHeightShift = 5000.0;
}

COSGData::~COSGData() {
  // The registry is shared by the whole process, so archives cached there would outlive this
  // object if they were not dropped here.
  osgDB::Registry::instance()->clearArchiveCache();
  m_pQvScene = nullptr;
  m_HeightGrid.ClearTiles();
}

std::string COSGData::ProjectFolder() const { return GetGlobalVars().GetFolder("Project"); }

// A null node or a missing root is ignored, which lets the update methods pass on a builder's
// result unchecked. The name set here is the one RemovePart later searches for.
void COSGData::AddPart(osg::Node* node, const char* name) {
  if (!node || !m_pRoot) return;
  m_pRoot->addChild(node);
  node->setName(name);
  if (m_pGUIState) m_pGUIState->RegisterItem(name, node);
}

// Takes the part called name off the root and drops the GUI items that start with prefix. The
// prefix reaches the part's members too: "Quorvane" covers Quorvanes, Quorvane0001 and
// Quorvane0001T0001.
void COSGData::RemovePart(const char* name, const char* prefix) {
  if (!m_pRoot) return;
  osg::Node* node = m_pGUIState ? m_pGUIState->FindNode(name) : nullptr;
  // Without a GUI state, or when it does not know the name, the root's direct children are
  // searched by node name.
  if (!node) {
    for (unsigned i = 0; i < m_pRoot->getNumChildren(); ++i)
      if (m_pRoot->getChild(i)->getName() == name) node = m_pRoot->getChild(i);
  }
  if (node) m_pRoot->removeChild(node);
  if (m_pGUIState) m_pGUIState->RemoveItemsWithPrefix(prefix);
}

// Replaces the run and builds its scene at once. The result is true when CreateScene got through;
// m_pRoot holds the scene after the local reference ends.
bool COSGData::Set3DData(QvSceneData* data) {
  if (!data) return false;
  m_pQvScene = data;
  m_bTerrainLoaded = false;
  osg::ref_ptr<osg::Group> scene = CreateScene();
  return scene.valid();
}

// Lets go of the scene, the cached archives and the height tiles but keeps the run, so CreateScene
// can be called again without new data.
void COSGData::CloseScene() {
  m_pRoot = nullptr;
  m_pLastCallback = nullptr;
  osgDB::Registry::instance()->clearArchiveCache();
  m_HeightGrid.ClearTiles();
  m_bTerrainLoaded = false;
}

// The returned group belongs to m_pRoot. Null means that there is no run, or that heights or
// terrain could not be loaded, in which case m_pRoot is null as well.
osg::Group* COSGData::CreateScene() {
  if (!m_pQvScene) {
    Inform("m_pQvScene is NULL in COSGData::CreateScene()\n");
    return nullptr;
  }
  QvSceneData& run = *m_pQvScene;
  Trace() << "\nCOSGData::CreateScene()\n";
  const std::string project = ProjectFolder();
  std::error_code ec;
  // The error_code form does not throw, so a folder that cannot be entered leaves the working
  // directory as it was and the build goes on.
  if (!project.empty()) std::filesystem::current_path(project, ec);

  m_pRoot = new osg::Group;
  osg::StateSet* state = m_pRoot->getOrCreateStateSet();
  state->setMode(GL_MULTISAMPLE_ARB, osg::StateAttribute::ON);
  osg::ref_ptr<osg::LightModel> lightModel = new osg::LightModel;
  // OpenGL adds a grey ambient term of 0.2 by default. Black removes it, so ambient light comes
  // from the light sources alone.
  lightModel->setAmbientIntensity(osg::Vec4(0, 0, 0, 1));
  state->setAttributeAndModes(lightModel.get(), osg::StateAttribute::ON);
  if (run.m_nFogMode > 0) {
    osg::ref_ptr<osg::Fog> fog = CreateFog(run);
    if (fog) state->setAttributeAndModes(fog.get(), osg::StateAttribute::ON);
  }
  Trace() << "COSGData::CreateScene() - scene->setStateSet() done\n";

  osg::ref_ptr<osg::Node> sun = CreateSun(run, state, m_Heading);
  if (sun) {
    AddPart(sun.get(), "Sun");
    Trace() << "COSGData::CreateScene() - CreateSun() done\n";
  } else {
    Trace() << "COSGData::CreateScene() - CreateSun() failed\n";
  }

  // The terrain and the parts after it need the grid's origin and heights. Dropping the root on
  // failure also discards the sun added above and makes AddPart and most update methods return
  // early.
  if (!LoadHeightData()) {
    Trace() << "\nCOSGData::CreateScene() - LoadHeightData() failed\n";
    m_pRoot = nullptr;
    return nullptr;
  }
  Trace() << "COSGData::CreateScene() - LoadHeightData() done\n";

  osg::ref_ptr<osg::Group> terrain = CreateTerrain();
  if (!terrain) {
    Trace() << "COSGData::CreateScene() - CreateTerrain() failed\n";
    m_pRoot = nullptr;
    return nullptr;
  }
  Trace() << "COSGData::CreateScene() - CreateTerrain() done\n";
  AddPart(terrain.get(), "TerrainGroup");

  // Turbines come from layout files and not from file groups, so they are tested here and stay out
  // of the table below.
  if (!run.m_LayoutFiles.empty()) {
    osg::ref_ptr<osg::Group> farms = CreateQuorvanes();
    if (farms) {
      AddPart(farms.get(), "Quorvanes");
      Trace() << "COSGData::CreateScene() - CreateQuorvanes() done\n";
    } else {
      Trace() << "COSGData::CreateScene() - CreateQuorvanes() failed\n";
    }
  }

  struct Part {
    int32_t type;
    const char* name;
    const char* builder;
    osg::Group* (COSGData::*make)();
  };
  // The table's order is the order in which the parts join the root. The builder column serves the
  // trace text.
  static const Part kParts[] = {{qv::kForestType, "Forests", "CreateForests", &COSGData::CreateForests},
                                {qv::kTreeType, "Trees", "CreateTrees", &COSGData::CreateTrees},
                                {qv::kHedgeType, "Hedges", "CreateHedges", &COSGData::CreateHedges},
                                {qv::kModelType, "Models", "CreateModels", &COSGData::CreateModels}};
  for (const Part& part : kParts) {
    if (!HasFileGroups(run, part.type)) continue;
    // The builder's result carries no reference of its own, so it goes straight into a ref_ptr; a
    // null result is traced as failed and the loop moves on.
    osg::ref_ptr<osg::Group> group = (this->*part.make)();
    if (group) AddPart(group.get(), part.name);
    Trace() << "COSGData::CreateScene() - " << part.builder << "() " << (group ? "done" : "failed") << "\n";
  }

  osg::ref_ptr<osg::Node> sky = CreateSky(run, &m_HeightGrid, project);
  if (sky) {
    AddPart(sky.get(), "Sky");
    Trace() << "COSGData::CreateScene() - CreateSky() done\n";
  } else {
    Trace() << "COSGData::CreateScene() - CreateSky() failed\n";
  }
  return m_pRoot.get();
}

// Heights come from the run's height files, yet a run without terrain archives is refused here,
// since there would be no terrain to put on them.
bool COSGData::LoadHeightData() {
  if (!m_pQvScene || m_pQvScene->m_TDBArchives.empty()) return false;
  const QvSceneData& run = *m_pQvScene;
  QVCurvature settings = m_HeightGrid.m_Curvature;
  settings.m_bCurvature = run.m_bUseCurvature;
  settings.m_bRefraction = run.m_bUseRefraction;
  settings.m_nRadiusKM = run.m_nRadiusKM;
  settings.m_dRefractCoeff = run.m_dRefractCoeff;
  // The terrain runs' height shift, which their archives were written with.
  settings.m_dHeightShift = run.m_dHeightShift;
  // Tiles and grid of an earlier run are emptied first, so that they cannot mix with the region
  // loaded next.
  m_HeightGrid.ClearTiles();
  m_HeightGrid.Clear();
  m_HeightGrid.m_strBaseFolder = ProjectFolder();
  return m_HeightGrid.LoadRegion(run.m_HeightFiles, run.m_nWest, run.m_nSouth, run.m_nEast,
                                 run.m_nNorth, settings);
}

// One archive that cannot be opened fails the whole terrain: the group built so far is discarded,
// error 19004 with the path stays in the error list and null is returned. Names count from 1, so
// the first archive becomes Terrain0001.
osg::Group* COSGData::CreateTerrain() {
  osgDB::Registry::instance()->clearArchiveCache();
  if (!m_pQvScene || m_pQvScene->m_TDBArchives.empty()) return nullptr;
  osg::ref_ptr<osg::Group> group = new osg::Group;
  const std::string project = ProjectFolder();
  for (size_t i = 0; i < m_pQvScene->m_TDBArchives.size(); ++i) {
    const std::string path = MakeFullPath(project, m_pQvScene->m_TDBArchives[i]);
    osg::ref_ptr<osg::Node> node = OpenTerrainArchive(path, &m_pLastCallback);
    if (!node) {
      GetErrorList().SetError(19004, path.c_str(), "COSGData::CreateTerrain()");
      return nullptr;
    }
    // A new, empty state set replaces whatever state the archive's top node came with, so the node
    // itself adds no state to what it inherits from the root.
    node->setStateSet(new osg::StateSet);
    const std::string name = Numbered("Terrain%04d", i + 1);
    node->setName(name);
    group->addChild(node.get());
    if (m_pGUIState) m_pGUIState->RegisterItem(name, node.get());
  }
  m_bTerrainLoaded = true;
  // release() gives the group up without deleting it; the caller must take it into a ref_ptr or it
  // leaks.
  return group.release();
}

// Returns the node without a reference held, or null with an error in the list. A format that no
// plugin handles gives 19007, a file not found 19008 and other failures 19009; the reader's
// message follows the path in the error text.
osg::Node* COSGData::ReadNodeFile(const std::string& path) {
  osgDB::ReaderWriter::ReadResult result = osgDB::Registry::instance()->readNode(
      path, osgDB::Registry::instance()->getOptions(), true);
  if (result.validNode()) return result.takeNode();
  const std::string subject = path + "\n" + result.message();
  int32_t error = 19009;
  if (result.status() == osgDB::ReaderWriter::ReadResult::NOT_IMPLEMENTED ||
      result.status() == osgDB::ReaderWriter::ReadResult::FILE_NOT_HANDLED)
    error = 19007;
  else if (result.status() == osgDB::ReaderWriter::ReadResult::FILE_NOT_FOUND)
    error = 19008;
  GetErrorList().SetError(error, subject.c_str(), "COSGData::ReadNodeFile()");
  return nullptr;
}

// OSG multiplies points from the left, so the steps apply in the order written: origin to zero, up
// axis to Z, scale, turn, move. With origin (1,0,0), scale 2, rotation 90 and position
// (100,200,10), the point (1,3,0) goes to (0,3,0), (0,6,0), (6,0,0) and ends at (106,200,10).
osg::Node* COSGData::MakeModelTransform(osg::Node* model, int32_t upAxis, const osg::Vec3d& origin,
                                        const osg::Vec3d& position, const osg::Vec3d& scale,
                                        double rotation) {
  constexpr double kHalfPi = std::numbers::pi / 2;
  osg::Matrixd m = osg::Matrixd::translate(-origin);
  // Value 1 turns the model's X axis up and 2 its Y axis; other values leave Z up. Scaling comes
  // after this turn, so the third factor stretches the height whichever axis was up in the file.
  if (upAxis == 1) m = m * osg::Matrixd::rotate(-kHalfPi, osg::Vec3d(0, 1, 0));
  if (upAxis == 2) m = m * osg::Matrixd::rotate(kHalfPi, osg::Vec3d(1, 0, 0));
  m = m * osg::Matrixd::scale(scale);
  // Turning about -Z makes a positive rotation clockwise seen from above, like a compass bearing:
  // 90 takes +Y to +X.
  m = m * osg::Matrixd::rotate(rotation * std::numbers::pi / 180.0, osg::Vec3d(0, 0, -1));
  m = m * osg::Matrixd::translate(position);
  osg::ref_ptr<osg::MatrixTransform> transform = new osg::MatrixTransform(m);
  // Static marks the matrix as one that will not change, which permits the visitor below to work
  // it into the vertices.
  transform->setDataVariance(osg::Object::STATIC);
  transform->addChild(model);
  // The transform needs a parent, because removing it means putting its children in its place
  // there. The placed model is then the first child of this group.
  osg::ref_ptr<osg::Group> group = new osg::Group;
  group->addChild(transform.get());
  osgUtil::Optimizer::FlattenStaticTransformsVisitor flatten;
  group->accept(flatten);
  flatten.removeTransforms(group.get());
  return group.release();
}

// Places the models of one file. A model that fails is reported and skipped, so the group may hold
// fewer children than the file; CreateModels compares the two counts.
osg::Group* COSGData::CreateModelGroup(size_t fileIndex, const qv::Group& models) {
  osg::ref_ptr<osg::Group> group = new osg::Group;
  const std::string project = ProjectFolder();
  static const char* kWhere = "COSGData::CreateModels()";
  for (size_t j = 0; j < models.GetNumChildren(); ++j) {
    const auto* model = dynamic_cast<const qv::Model*>(models.GetChild(j));
    if (!model) continue;
    const double x = model->ToMetres(model->X()) - m_HeightGrid.m_originX;
    const double y = model->ToMetres(model->Y()) - m_HeightGrid.m_originY;
    // The model's height is taken above the ground: 5 m on ground at 230 m gives 235. GetHeight
    // expects scene coordinates, hence x and y have the origin subtracted first.
    const double z = model->ToMetres(model->H()) + m_HeightGrid.GetHeight(x, y);
    const std::string path = model->File().empty() ? std::string() : MakeFullPath(project, model->File());
    if (model->File().empty())
      GetErrorList().SetError(10021, Numbered("Model number %d", j + 1).c_str(), kWhere);
    else if (!std::filesystem::exists(path))
      GetErrorList().SetError(10002, path.c_str(), kWhere);
    if (GetErrorList().GetError() > 0) {
      // Showing the errors also empties the list. Left in place, they would make this test fail
      // for the next model as well.
      InformErrors();
      continue;
    }
    osg::ref_ptr<osg::Node> node = ReadNodeFile(path);
    if (!node) {
      InformErrors();
      Inform("Trying to read model using assimp importer");
      // OSG picks its reader plugin by the last extension, so adding .assimp hands the same file
      // to the assimp plugin.
      node = ReadNodeFile(path + ".assimp");
      if (!node) {
        InformErrors();
        continue;
      }
    }
    osg::ref_ptr<osg::Node> placed = MakeModelTransform(
        node.get(), model->UpAxis, {model->XOrigin, model->YOrigin, model->ZOrigin}, {x, y, z},
        {model->XScale, model->YScale, model->ZScale}, model->Rotation);
    osg::Group* holder = placed->asGroup();
    if (!holder || holder->getNumChildren() == 0) continue;
    // The wrapping group has done its work; its first child is moved over directly. The name joins
    // file and model number, so the third model of the first file is ModelGroup0001M0003.
    osg::Node* first = holder->getChild(0);
    const std::string name = Numbered("ModelGroup%04d", fileIndex + 1) + Numbered("M%04d", j + 1);
    first->setName(name);
    group->addChild(first);
    if (m_pGUIState) m_pGUIState->RegisterItem(name, first);
  }
  return group.release();
}

osg::Group* COSGData::CreateModels() {
  if (!m_pQvScene) return nullptr;
  const qv::Group* files = m_pQvScene->FindGroup(qv::kModelType);
  if (!files) return nullptr;
  osg::ref_ptr<osg::Group> models = new osg::Group;
  std::vector<std::string> names;
  m_pQvScene->GetGroupItemNames(qv::kModelType, names);
  for (size_t i = 0; i < files->GetNumChildren(); ++i) {
    const qv::Group* file = files->GetChild(i) ? files->GetChild(i)->AsGroup() : nullptr;
    if (!file) continue;
    osg::ref_ptr<osg::Group> group = CreateModelGroup(i, *file);
    // Fewer nodes than entries means that some models were left out. The user is told which file
    // is concerned, and the models that did load are still added.
    if (group->getNumChildren() < file->GetNumChildren()) {
      char text[1024];
      std::snprintf(text, sizeof text, "Error occured in file : %s\n\n",
                    i < names.size() ? names[i].c_str() : "");
      Inform(text);
    }
    const std::string name = Numbered("ModelGroup%04d", i + 1);
    group->setName(name);
    models->addChild(group.get());
    if (m_pGUIState) m_pGUIState->RegisterItem(name, group.get());
  }
  return models.release();
}

namespace {
// The file groups of a kind, in order.
std::vector<const qv::Group*> FileGroups(const QvSceneData& run, int32_t type) {
  // Null entries and children that are not groups are left out, so a position in the result need
  // not match the position in the run.
  std::vector<const qv::Group*> groups;
  if (const qv::Group* files = run.FindGroup(type))
    for (size_t i = 0; i < files->GetNumChildren(); ++i)
      if (const qv::Group* g = files->GetChild(i) ? files->GetChild(i)->AsGroup() : nullptr) groups.push_back(g);
  return groups;
}
}  // namespace

osg::Group* COSGData::CreateForests() {
  if (!m_pQvScene) return nullptr;
  QVForest builder(&m_HeightGrid, &m_EventHandlers);
  builder.m_nThreads = m_nVegetationThreads;
  osg::ref_ptr<osg::Group> forests = new osg::Group;
  int made = 0;
  for (const qv::Group* file : FileGroups(*m_pQvScene, qv::kForestType)) {
    // The builder gets the number that the group will have if it succeeds; made rises only then.
    // If the second of three files yields nothing, the groups are still called ForestGroup0001 and
    // ForestGroup0002, without a gap.
    osg::ref_ptr<osg::Group> group = builder.CreateForestGroup(made + 1, *file, m_pGUIState);
    if (!group) continue;
    const std::string name = Numbered("ForestGroup%04d", static_cast<size_t>(++made));
    group->setName(name);
    forests->addChild(group.get());
    if (m_pGUIState) m_pGUIState->RegisterItem(name, group.get());
  }
  return forests.release();
}

osg::Group* COSGData::CreateTrees() {
  if (!m_pQvScene) return nullptr;
  QVTree builder(&m_HeightGrid, &m_EventHandlers);
  osg::ref_ptr<osg::Group> trees = new osg::Group;
  int made = 0;
  for (const qv::Group* file : FileGroups(*m_pQvScene, qv::kTreeType)) {
    osg::ref_ptr<osg::Node> radio = builder.CreateTreeGroup(*file);
    // Tree errors are shown file by file, whether or not a group came back, which also empties the
    // list for the next file.
    InformErrors();
    if (!radio) continue;
    const std::string name = Numbered("TreeGroup%04d", static_cast<size_t>(++made));
    radio->setName(name);
    trees->addChild(radio.get());
    if (m_pGUIState) m_pGUIState->RegisterItem(name, radio.get());
  }
  return trees.release();
}

osg::Group* COSGData::CreateHedges() {
  if (!m_pQvScene) return nullptr;
  QVHedge builder(&m_HeightGrid, &m_EventHandlers);
  builder.m_nThreads = m_nVegetationThreads;
  osg::ref_ptr<osg::Group> hedges = new osg::Group;
  int made = 0;
  for (const qv::Group* file : FileGroups(*m_pQvScene, qv::kHedgeType)) {
    // Numbered as in CreateForests: the builder is told the number before made is raised, so its
    // items and the group name agree.
    osg::ref_ptr<osg::Group> group = builder.CreateHedgeGroup(made + 1, *file, m_pGUIState);
    if (!group) continue;
    const std::string name = Numbered("HedgeGroup%04d", static_cast<size_t>(++made));
    group->setName(name);
    hedges->addChild(group.get());
    if (m_pGUIState) m_pGUIState->RegisterItem(name, group.get());
  }
  return hedges.release();
}

// Reads the layouts, stores their turbines in the run and builds one group per layout that opens.
// A layout that fails is reported and skipped, and its number stays unused.
osg::Group* COSGData::CreateQuorvanes() {
  if (!m_pQvScene) return nullptr;
  QvSceneData& run = *m_pQvScene;
  osg::ref_ptr<osg::Group> farms = new osg::Group;
  qv::Group& held = run.GetTurbineGroup();
  // The run keeps its turbine group between builds, so it is emptied first; otherwise an update
  // would add the same turbines again.
  held.RemoveChildren(0, held.GetNumChildren());
  GetErrorList().ClearError();
  const std::string project = ProjectFolder();
  for (size_t i = 0; i < run.m_LayoutFiles.size(); ++i) {
    const std::string layoutPath = MakeFullPath(project, run.m_LayoutFiles[i]);
    // The turbine file and flag lists may be shorter than the layout list. A missing entry counts
    // as no file and as a flag that is not set.
    const std::string file = i < run.m_TurbineFiles.size() ? run.m_TurbineFiles[i] : std::string();
    const std::string turbinePath = file.empty() ? std::string() : MakeFullPath(project, file);
    const bool useFile = i < run.m_UseTurbineFile.size() && run.m_UseTurbineFile[i] == 1;
    TurbineLayout layout(layoutPath, turbinePath, useFile);
    if (layout.OnOpenDocument(layoutPath) && layout.GetTurbines()) {
      InformErrors();
      held.AddChild(layout.GetTurbines());
      // CreateFarmGroup returns a group even when no turbine could be built, so farm needs no null
      // test.
      osg::ref_ptr<osg::Group> farm = CreateFarmGroup(i, *layout.GetTurbines());
      const std::string name = Numbered("Quorvane%04d", i + 1);
      farm->setName(name);
      farms->addChild(farm.get());
      if (m_pGUIState) m_pGUIState->RegisterItem(name, farm.get());
    }
    // Reports what a failed open or the building of the turbines left in the list, so that it is
    // not put down to the next layout.
    InformErrors();
  }
  return farms.release();
}

// Needs a run, which CreateQuorvanes has checked. Turbines stand on the ground height of the grid,
// and numbers follow their place in the layout, so a skipped one leaves a gap: the third of the
// second farm is Quorvane0002T0003.
osg::Group* COSGData::CreateFarmGroup(size_t farmIndex, const qv::Group& turbines) {
  osg::ref_ptr<osg::Group> group = new osg::Group;
  const std::string prefix = Numbered("Quorvane%04d", farmIndex + 1);
  CWTurbOSG builder;
  builder.m_dHubHeight = 1.0;
  builder.m_dDiameter = 1.0;
  builder.m_dConeAngle = 0;
  builder.m_dYaw = 0;
  builder.m_dOverhang = 0.0675;
  builder.m_dAxisAngle = 5;
  builder.m_dRotorSpeed = 15;
  builder.m_nDownwind = 0;
  const QvSceneData& run = *m_pQvScene;
  // The same run gives every turbine the same start angle at every build.
  plat::Srand(static_cast<uint32_t>(farmIndex) +
              static_cast<uint32_t>(SaturateToInt32(run.m_dBladeAngle)));
  const std::string project = ProjectFolder();
  for (size_t k = 0; k < turbines.GetNumChildren(); ++k) {
    const qv::Node* t = turbines.GetChild(k);
    if (!t) continue;
    const double x = t->ToMetres(t->X()) - m_HeightGrid.m_originX;
    const double y = t->ToMetres(t->Y()) - m_HeightGrid.m_originY;
    const double z = m_HeightGrid.GetHeight(x, y);
    // A draw of 8192 gives about 90 degrees. It is taken before the model is built, so a turbine
    // that fails still uses up its draw and those after it keep their angles.
    const double start = run.m_bBladeRandom ? static_cast<float>(plat::Rand() * 360.0 / 32767.0) : run.m_dBladeAngle;
    osg::ref_ptr<osg::Node> model =
        t->File().empty() ? builder.CreateDefaultTurbine(70.0, 80.0, run.m_dYawAngle, 15.0, start)
                          : builder.CreateTurbine(MakeFullPath(project, t->File()), run.m_dYawAngle, start);
    if (!model) continue;
    osg::ref_ptr<osg::PositionAttitudeTransform> place = new osg::PositionAttitudeTransform;
    place->setPosition(osg::Vec3d(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)));
    place->addChild(model.get());
    const std::string name = prefix + Numbered("T%04d", k + 1);
    place->setName(name);
    group->addChild(place.get());
    if (m_pGUIState) m_pGUIState->RegisterItem(name, place.get());
  }
  return group.release();
}

// Builds the new terrain before touching the old, so a failure leaves the current one in the
// scene. The height grid is not reloaded here.
void COSGData::UpdateTerrain() {
  osg::ref_ptr<osg::Group> terrain = CreateTerrain();
  if (!terrain) return;
  // The pick handler is pointed at the new group before the old one leaves the root.
  if (m_pQVViewer) m_pQVViewer->RetargetTerrainHandler(terrain.get());
  RemovePart("TerrainGroup", "Terrain");
  // The archive nodes were registered by CreateTerrain before the old names were dropped.
  if (m_pGUIState) {
    // Old and new archives share the names Terrain0001 and up, so removing by prefix dropped the
    // new entries too and they are entered again.
    for (unsigned i = 0; i < terrain->getNumChildren(); ++i)
      m_pGUIState->RegisterItem(terrain->getChild(i)->getName(), terrain->getChild(i));
  }
  AddPart(terrain.get(), "TerrainGroup");
}

// The rebuilt sky goes to the end of the root's children, as do the parts of the other update
// methods, so the child order can differ from that of CreateScene.
void COSGData::UpdateSky() {
  if (!m_pQvScene || !m_pRoot) return;
  RemovePart("Sky", "Sky");
  osg::ref_ptr<osg::Node> sky = CreateSky(*m_pQvScene, &m_HeightGrid, ProjectFolder());
  AddPart(sky.get(), "Sky");
}

// The sun gets the root's state set again, as in CreateScene. If none is made, AddPart ignores the
// null and the scene stays without one.
void COSGData::UpdateSun() {
  if (!m_pQvScene || !m_pRoot) return;
  RemovePart("Sun", "Sun");
  osg::ref_ptr<osg::Node> sun = CreateSun(*m_pQvScene, m_pRoot->getOrCreateStateSet(), m_Heading);
  AddPart(sun.get(), "Sun");
}

void COSGData::UpdateFog() {
  if (!m_pQvScene || !m_pRoot) return;
  osg::StateSet* state = m_pRoot->getOrCreateStateSet();
  // Fog is state on the root and not a node, so RemovePart cannot take it out. Attribute and mode
  // are both removed, otherwise a fog mode of 0 would leave the old fog switched on.
  state->removeAttribute(osg::StateAttribute::FOG);
  state->removeMode(GL_FOG);
  if (m_pQvScene->m_nFogMode > 0) {
    osg::ref_ptr<osg::Fog> fog = CreateFog(*m_pQvScene);
    if (fog) state->setAttributeAndModes(fog.get(), osg::StateAttribute::ON);
  }
}

void COSGData::UpdateQuorvanes() {
  if (!m_pQvScene || !m_pRoot) return;
  // Removal comes before the build: the builder registers names with this same prefix, and a later
  // removal would drop the new entries.
  RemovePart("Quorvanes", "Quorvane");
  if (!m_pQvScene->m_LayoutFiles.empty()) {
    osg::ref_ptr<osg::Group> farms = CreateQuorvanes();
    AddPart(farms.get(), "Quorvanes");
  }
}

void COSGData::UpdateForest() {
  if (!m_pQvScene || !m_pRoot) return;
  // "Forest" without the s matches the part Forests as well as ForestGroup0001; the full part name
  // would miss the groups.
  RemovePart("Forests", "Forest");
  if (HasFileGroups(*m_pQvScene, qv::kForestType)) {
    osg::ref_ptr<osg::Group> group = CreateForests();
    AddPart(group.get(), "Forests");
  }
}

void COSGData::UpdateTrees() {
  if (!m_pQvScene || !m_pRoot) return;
  RemovePart("Trees", "Tree");
  // When the last tree file is gone the old part has already been removed, and no empty one takes
  // its place.
  if (HasFileGroups(*m_pQvScene, qv::kTreeType)) {
    osg::ref_ptr<osg::Group> group = CreateTrees();
    AddPart(group.get(), "Trees");
  }
}

void COSGData::UpdateHedge() {
  if (!m_pQvScene || !m_pRoot) return;
  RemovePart("Hedges", "Hedge");
  if (HasFileGroups(*m_pQvScene, qv::kHedgeType)) {
    osg::ref_ptr<osg::Group> group = CreateHedges();
    AddPart(group.get(), "Hedges");
  }
}

// Reads the model files from disk again, so messages about missing or unreadable files can appear
// once more on an update.
void COSGData::UpdateModels() {
  if (!m_pQvScene || !m_pRoot) return;
  RemovePart("Models", "Model");
  if (HasFileGroups(*m_pQvScene, qv::kModelType)) {
    osg::ref_ptr<osg::Group> group = CreateModels();
    AddPart(group.get(), "Models");
  }
}
