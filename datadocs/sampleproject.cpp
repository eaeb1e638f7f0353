/*
 * Creates a small demonstration wind farm on disk and lists the projects and layouts found under a
 * folder as text. WriteSampleProject writes the turbine file, then the project, then a layout
 * built on that project, and stops at the first one that cannot be written, leaving the earlier
 * files in place. DescribeSamples works from files alone: it opens each project, then the layouts
 * in that project's folder, so it can describe other projects as well as the sample.
 */
#include "datadocs/sampleproject.h"

#include "datadocs/keyio.h"
#include "datadocs/qvlayout.h"
#include "datadocs/qvnoisereceiver.h"
#include "datadocs/qvproject.h"
#include "datadocs/qvwindow.h"
#include "foundation/datastream.h"
#include "foundation/filesearch.h"
#include "foundation/stdiofile.h"
#include "platform/paths.h"

#include <algorithm>

namespace {

// The file holds a first line and a header only, with no turbine figures.
bool WriteTurbineFile(const std::string& path) {
  qvio::StdioFile f;
  if (!f.Open(path, qvio::StdioFile::modeWrite)) return false;
  {
    // The stream has its own block so that it is destroyed while the file beneath it is still
    // open.
    CDataStream s(f, CDataStream::store);
    s.OutputFirstLine("[TURBINEDATA]", 5, 0);
    CDataHeader h;
    h.Title = "QV 2000 - 80 m rotor";
    h.Author = "Quorvane sample";
    h.Output(s);
  }
  f.Close();
  return !f.WriteFailed();
}

}  // namespace

bool WriteSampleProject(const std::string& folder) {
  const std::string site = plat::JoinPath(folder, "Sample");
  plat::CreateFolders(plat::JoinPath(site, "Turbines"));
  if (!WriteTurbineFile(plat::JoinPath(site, "Turbines/QV2000.WTD"))) return false;

  CQVProject project;
  // The path is set first because the save below takes it from the project, and the layout is
  // later built on the same object.
  project.SetPathName(plat::JoinPath(site, "Sample.QVP"));
  project.m_header.Title = "Sample wind farm";
  project.m_header.Author = "Quorvane sample";
  project.m_strProjectName = "SAMPLE";
  project.m_strAbbreviation = "SMP";
  project.SetFilePrefix("*L");
  project.m_mapRegion.SetTitle("Sample site");
  project.m_mapRegion.SetRegion(410000, 5610000, 416000, 5616000);
  project.m_mapRegion.SetGridSpacing(50);
  project.m_nNoOfMapRegions = project.m_nActiveMapRegion = 1;
  // The reference point is the centre of the map region: halfway from 410000 to 416000 is 413000,
  // and from 5610000 to 5616000 is 5613000.
  project.m_nReferenceEast = 413000;
  project.m_nReferenceNorth = 5613000;
  project.m_nLatitudeDeg = 50;
  project.m_nLatitudeMin = 39;
  project.m_dLatitudeSec = 10.5;
  project.m_nLongitudeDeg = -3;
  project.m_nLongitudeMin = 45;
  project.m_dTrueDirection = -0.8;
  project.m_dDefaultHeight = 120;
  project.m_dDefaultRoughness = 0.03;
  // Must name the folder created above; the turbine records below repeat it in their file names,
  // so all three change together.
  project.m_strTurbinePath = ".\\Turbines";
  if (!project.OnSaveDocument(project.GetPathName())) return false;

  CQVLayout layout(&project);
  layout.m_header.Title = "Six turbines, a mast and three houses";
  CLayout* turbines = layout.AddLayout("TURBINES");
  const int32_t pos[6][2] = {{412200, 5612400}, {412600, 5612550}, {413000, 5612700},
                             {412400, 5613100}, {412800, 5613250}, {413200, 5613400}};
  // These positions, like those of the mast and the houses, lie inside the map region set above;
  // keep them there if either is changed.
  for (const auto& p : pos) {
    CLocation* r = turbines->AddLocation(p[0], p[1]);
    r->m_nHeight = 80;
    r->m_nAltitude = 210;
    r->m_strFile = ".\\Turbines\\QV2000.WTD";
  }
  CLocation* mast = layout.AddLayout("ANEMOMETERS")->AddLocation(412000, 5613000, 0, "Mast");
  mast->m_nHeight = 60;
  CLayout* houses = layout.AddLayout("HOUSES");
  CLocation* farm = houses->AddLocation(414100, 5612000, 0, "Hillside");
  auto window = std::make_unique<CQVWindow>();
  window->m_nIdent = 1;
  window->m_fWidth = 1.2f;
  window->m_fDepth = 1.0f;
  window->m_fHeight = 2.0f;
  window->m_fDirection = 290.0f;
  // The list takes over the object, so its fields are filled in before the move and window is
  // empty afterwards.
  farm->m_objectList.Add(std::move(window));
  auto receiver = std::make_unique<CQVNoiseReceiver>();
  receiver->m_nIdent = 2;
  receiver->m_fHeight = 4.0f;
  receiver->m_fPorosity = 0.5f;
  farm->m_objectList.Add(std::move(receiver));
  houses->AddLocation(411300, 5613900, 0, "Mill");
  houses->AddLocation(413900, 5614300, 0, "Ridge");
  return layout.OnSaveDocument(plat::JoinPath(site, "Layout1.QVL"));
}

// Looks in the folder itself and in its direct subfolders, no deeper. The result is empty when no
// project can be opened.
std::string DescribeSamples(const std::string& given) {
  // Stored paths resolve against absolute project folders.
  const std::string folder =
      plat::IsAbsolutePath(given) ? given : plat::JoinPath(plat::CurrentFolder(), given);
  std::vector<std::string> projects;
  CFileSearch search;
  std::vector<std::string> names;
  search.FindFiles(plat::JoinPath(folder, "*.QVP"), names);
  for (const auto& n : names) projects.push_back(plat::JoinPath(folder, n));
  std::vector<std::string> subs;
  search.FindFolders(plat::JoinPath(folder, "*"), subs);
  std::sort(subs.begin(), subs.end());
  for (const auto& sub : subs) {
    // Following these two entries would list the folder's own projects a second time and bring in
    // those of its parent.
    if (sub == "." || sub == "..") continue;
    search.FindFiles(plat::JoinPath(plat::JoinPath(folder, sub), "*.QVP"), names);
    std::sort(names.begin(), names.end());
    for (const auto& n : names) projects.push_back(plat::JoinPath(plat::JoinPath(folder, sub), n));
  }

  std::string out;
  for (const auto& path : projects) {
    CQVProject project;
    // A project that does not open is left out and the listing goes on; layouts are treated the
    // same way below.
    if (!project.OnOpenDocument(path)) continue;
    out += "Project " + project.GetProjectName() + " (" + project.GetAbbreviation() + ") \"" +
           project.GetTitle() + "\"\n";
    out += "  Project folder:  " + project.GetFolder() + "\n";
    const std::pair<const char*, const std::string*> folders[] = {
        {"Height data", &project.m_strAltitudePath}, {"Roughness data", &project.m_strRoughnessPath},
        {"Turbine data", &project.m_strTurbinePath}, {"Turbine geometry", &project.m_strGeometryPath},
        {"Maps", &project.m_strMapPath}};
    for (const auto& [label, path] : folders)
      if (!path->empty()) out += qvdd::Fmt("  %-17s%s\n", (std::string(label) + ":").c_str(), path->c_str());
    const CMapRegion& r = project.GetMapRegion();
    out += qvdd::Fmt("  Map region:      %d %d to %d %d, spacing %d m\n", r.GetXMin(), r.GetYMin(),
                     r.GetXMax(), r.GetYMax(), r.GetSpacing());
    std::vector<std::string> layouts;
    search.FindFiles(plat::JoinPath(project.GetFolder(), "*.QVL"), layouts);
    std::sort(layouts.begin(), layouts.end());
    for (const auto& name : layouts) {
      CQVLayout layout(&project);
      if (!layout.OnOpenDocument(plat::JoinPath(project.GetFolder(), name))) continue;
      out += "  Layout " + name + " \"" + layout.m_header.Title + "\"\n";
      for (int i = 0; i < layout.GetLayoutCount(); ++i) {
        const CLayout* g = layout.GetLayoutAt(i);
        int objects = 0;
        // Records are numbered from 1, whereas the layouts in the loop above count from 0. For the
        // sample's HOUSES this adds 2 for Hillside, its window and receiver, and 0 for the other
        // two houses.
        for (int n = 1; n <= g->GetCount(); ++n) objects += g->GetAt(n)->m_objectList.GetCount();
        out += qvdd::Fmt("    %-12s %3d records, %d attached objects\n", g->GetSectionName().c_str(),
                         g->GetCount(), objects);
      }
    }
  }
  return out;
}
