/*
 * Builds the sample project's 3D files in a fixed order: the terrain run, the forest, tree and
 * hedge files, the animation file and last the 3D run that names the terrain and the objects.
 * WriteSampleScene drives the rest and stops at the first file that fails, leaving those already
 * written in place. It needs Sample.QVP to be there already, since the project's name goes into
 * the files and its abbreviation into their names. The Project and Data folders are global state,
 * switched for the length of the call by FolderScope.
 */
#include "scene3d/data/samplescene.h"

#include "datadocs/project/qvproject.h"
#include "datadocs/project/sampleproject.h"
#include "datadocs/viewpoint.h"
#include "foundation/files/pathutil.h"
#include "foundation/globalvars.h"
#include "photomontage/data/samplemontage.h"
#include "platform/paths.h"
#include "radar/samplerun.h"
#include "scene3d/data/animationdata.h"
#include "scene3d/data/qvobjectdata.h"
#include "scene3d/data/qvreliefdata.h"
#include "scene3d/data/qvscenedata.h"
#include "scene3d/data/sceneobjects.h"

namespace {

// Metres. The square is 6000 m on a side, so the terrain run's 1000 m cells fit it six by six with
// nothing left over.
constexpr int32_t kWest = 410000, kSouth = 5610000, kEast = 416000, kNorth = 5616000;

// The program's folders for the writers, put back afterwards.
class FolderScope {
 public:
  // The old folder is read in the initialiser list, before SetFolder replaces it in the body; the
  // other way round the destructor would put back the new one.
  FolderScope(const std::string& key, const std::string& path)
      : key_(key), old_(GetGlobalVars().GetFolder(key.c_str())) {
    GetGlobalVars().SetFolder(key, path);
  }
  // Runs on each way out of the scope, so an early return after a failed write restores the folder
  // too.
  ~FolderScope() { GetGlobalVars().SetFolder(key_, old_); }

 private:
  std::string key_, old_;
};

bool WriteObjects(const std::string& path, const std::string& project, const char* title,
                  qv::Group& objects) {
  // The folder has to be there before the document is saved into it.
  plat::CreateFolders(GetFolderPart(path));
  smrt::ref_ptr<QVObjectData> doc(new QVObjectData);
  doc->Project = project;
  doc->Header.Title = title;
  doc->Header.Author = "Quorvane sample";
  doc->AddNodes(&objects);
  return doc->OnSaveDocument(path);
}

bool WriteForest(const std::string& path, const std::string& project) {
  smrt::ref_ptr<qv::Group> g(new qv::Group);
  auto* forest = new qv::Forest;
  forest->Ident() = 1;
  forest->SetLabel("Forestry block");
  for (const auto& [e, n] : SampleForestOutline()) forest->AddPoint(e, n, 0);
  forest->Tree = 1;  // the built-in mixed woodland
  forest->HeightMin = 20.0, forest->HeightMax = 28.0;
  g->AddChild(forest);
  return WriteObjects(path, project, "The forestry block on the ridge's south-east flank", *g);
}

bool WriteTrees(const std::string& path, const std::string& project) {
  smrt::ref_ptr<qv::Group> g(new qv::Group);
  // The row climbs from 410700, 5611000 to 411000, 5611225, and i % 3 gives heights of 14, 15, 16,
  // 14, 15 and 16 m.
  for (int32_t i = 0; i < 6; ++i) {
    auto* tree = new qv::Tree;
    tree->Ident() = i + 1;
    tree->X() = tree->ToUnits(410700 + 60 * i);
    tree->Y() = tree->ToUnits(5611000 + 45 * i);
    tree->H() = tree->ToUnits(14.0 + i % 3);
    tree->SetFile("Oak.png");
    g->AddChild(tree);
  }
  return WriteObjects(path, project, "Oaks along the lane", *g);
}

bool WriteHedges(const std::string& path, const std::string& project) {
  smrt::ref_ptr<qv::Group> g(new qv::Group);
  auto* hedge = new qv::Hedge;
  hedge->Ident() = 1;
  hedge->SetLabel("Field hedge");
  hedge->Style = 1;  // a textured wall
  // Only the first point spells out std::pair: the list's element type is deduced from it, and the
  // bare braces after it follow.
  for (const auto& [e, n] : {std::pair{411200, 5611300}, {411650, 5611450}, {412000, 5611800}})
    hedge->AddPoint(e, n, 0);
  g->AddChild(hedge);
  return WriteObjects(path, project, "The hedge of the field below the ridge", *g);
}

}  // namespace

// One continuous flight round the six turbines at 150 m, looking along the path.
bool WriteAnimations(const std::string& path, const std::string& project) {
  AnimationData data;
  data.m_Header.Title = "Round the wind farm";
  data.m_Header.Author = "Quorvane sample";
  data.m_strProjectName = project;
  smrt::ref_ptr<qv::Animation> round(new qv::Animation);
  round->SetTitle("Round the wind farm at 150 m");
  round->EyeHeightFixed = 0;
  round->EyeHeight = 150.0;
  round->Speed = 50.0;
  round->LookAt = 0;
  round->ViewPitchFixed = 1;
  round->ViewPitch = -10.0;
  // The fifth point repeats the first, which closes the circuit.
  for (auto [e, n] : {std::pair{411700, 5611900}, {413600, 5612000}, {413700, 5613800},
                      {411900, 5613700}, {411700, 5611900}})
    round->AddPoint(e, n, 0);
  data.GetGroup().AddChild(round.get());
  return data.OnSaveDocument(path);
}

// These names are written out, while WriteSampleScene builds its own from the project's
// abbreviation and SampleFileBase, so a change to either must be made in both places.
std::vector<std::string> SampleSceneFiles() {
  return {"Sample/Quorvane3D/3SMP001.qv3", "Sample/Quorvane3D/ASMP001.qva",
          "Sample/Objects/Forests/SMP001.qof",
          "Sample/Objects/Hedges/SMP001.qoh",
          "Sample/Objects/Trees/SMP001.qot", "Sample/Terrain/TSMP001.tdb"};
}

bool WriteSampleScene(const std::string& folder) {
  const std::string site = plat::JoinPath(folder, "Sample");
  CQVProject project;
  if (!project.OnOpenDocument(plat::JoinPath(site, "Sample.QVP"))) return false;
  // Set after the project has been read and kept until the function returns, so that each document
  // below is saved with both folders in place.
  const FolderScope projectFolder("Project", site), dataFolder("Data", folder);
  const std::string name = project.GetProjectName();

  // The terrain run over the project's region, from the site's height grid.
  const std::string terrainBase = SampleFileBase(project, 13);
  const std::string terrainRun = plat::JoinPath(site, "Terrain/" + terrainBase + "001.tdb");
  plat::CreateFolders(plat::JoinPath(site, "Terrain"));
  CQvReliefData terrain;
  terrain.m_Header.Title = "The sample site's terrain";
  terrain.m_Header.Author = "Quorvane sample";
  terrain.Project = name;
  terrain.OutputFile = MakeRelativePath(folder, GetFolderPart(terrainRun) + "/" + terrainBase + "001.tdba");
  // This cell size, the 21 posts and the 50 m Spacing belong together: 21 posts bound 20
  // intervals, and 20 times 50 m is 1000 m. Change one and the others must follow.
  terrain.CellSize = 1000.0;
  // A post at each of the height grid's 50 m steps: finer posts add nothing but vertices.
  terrain.TerrainSize = 21;
  terrain.DefaultColour = 0x4C9A3CFF;
  terrain.GeoWest = terrain.MapWest = kWest;
  terrain.GeoSouth = terrain.MapSouth = kSouth;
  terrain.GeoEast = terrain.MapEast = kEast;
  terrain.GeoNorth = terrain.MapNorth = kNorth;
  terrain.Spacing = 50;
  terrain.Easting = kWest;
  terrain.Northing = kSouth;
  terrain.HeightFiles = {MakeRelativePath(folder, plat::JoinPath(site, "SampleHill.GTH"))};
  if (!terrain.OnSaveDocument(terrainRun)) return false;

  const std::string module = plat::JoinPath(site, "Quorvane3D");
  // The object folders are the project's own, beside the 3D folder.
  const std::string objects = plat::JoinPath(site, "Objects");
  const std::string base = project.GetAbbreviation() + "001";
  const std::string forests = plat::JoinPath(objects, "Forests/" + base + ".qof");
  const std::string trees = plat::JoinPath(objects, "Trees/" + base + ".qot");
  const std::string hedges = plat::JoinPath(objects, "Hedges/" + base + ".qoh");
  if (!WriteForest(forests, name) || !WriteTrees(trees, name) || !WriteHedges(hedges, name))
    return false;

  QvSceneData run;
  run.m_Header.Title = "The sample wind farm from the south-west";
  run.m_Header.Author = "Quorvane sample";
  run.SetProjectName(name);
  // Relative to the project folder, unlike the names inside the terrain run, which are relative to
  // the Data folder.
  run.m_TDBFiles = {MakeRelativePath(site, terrainRun)};
  // Comes before the two lines below, which write to element 0 of the turbine lists and so need
  // the layout's entry to exist.
  run.AddLayout("Layout1.QVL");
  run.m_TurbineFiles[0] = MakeRelativePath(site, plat::JoinPath(site, "Turbines/QV2000.WTD"));
  run.m_UseTurbineFile[0] = 1;
  // The sun of a June afternoon at the project's place.
  run.m_nSunDirectionType = 1;
  run.m_nMonth = 6, run.m_nDay = 21, run.m_nHour = 15, run.m_nMinute = 0;
  // Home: the photomontage's viewpoint by the lane, raised to see over the fields.
  CViewPoint lane;
  SetSampleViewpoint(lane);
  qv::Viewpoint& home = run.GetHomeViewpoint();
  // Positions are held in the node's own units, so the metres of the montage viewpoint go through
  // ToUnits; the two angles are copied as they are.
  home.X() = home.ToUnits(lane.ViewEasting);
  home.Y() = home.ToUnits(lane.ViewNorthing);
  home.TargetEast = home.ToUnits(lane.TargetEasting);
  home.TargetNorth = home.ToUnits(lane.TargetNorthing);
  home.Direction = lane.ViewDirection;
  home.IncAngle = lane.ViewIncAngle;
  const std::pair<int32_t, std::string> files[] = {
      {qv::kForestType, forests}, {qv::kTreeType, trees}, {qv::kHedgeType, hedges}};
  // Each group added here carries just a file name; the objects themselves went to disk in
  // WriteForest, WriteTrees and WriteHedges.
  for (const auto& [type, path] : files) {
    auto* fileGroup = new qv::Group;
    fileGroup->SetFile(MakeRelativePath(site, path));
    run.FindGroup(type)->AddChild(fileGroup);
  }
  plat::CreateFolders(module);
  if (!WriteAnimations(plat::JoinPath(module, "A" + base + ".qva"), name)) return false;
  return run.OnSaveDocument(plat::JoinPath(module, SampleFileBase(project, 12) + "001.qv3"));
}
