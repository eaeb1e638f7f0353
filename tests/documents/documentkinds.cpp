/*
 * Builds the list of document types with which tests open, and open then save, sample documents.
 * An entry carries a name, a file and two callables that build a fresh document on each call and
 * hand the work to Run, which turns the result, recorded messages and error list into an Outcome.
 * Types that take the project as constructor argument read it from one shared pointer.
 * UseSampleFolder fills that pointer and the global folders, so it has to run before those entries
 * are used.
 */
#include "tests/documents/documentkinds.h"

#include "datadocs/timeseries/tablefreqdistcfg.h"
#include "datadocs/timeseries/tabledefinition.h"
#include "datadocs/layout/qvlayout.h"
#include "datadocs/project/qvproject.h"
#include "datadocs/settings/graphtitles.h"
#include "datadocs/settings/qvflowdata.h"
#include "datadocs/settings/qvnoisedata.h"
#include "datadocs/settings/qvrosedata.h"
#include "datadocs/settings/qvyielddata.h"
#include "datadocs/turbines/wturbdata.h"
#include "designer/rundata/qvoptimdata.h"
#include "flicker/calc/flikdata.h"
#include "datadocs/timeseriesdefs/timeserieswindcfg.h"
#include "datadocs/timeseriesdefs/tsdefinition.h"
#include "foundation/errors/errorlist.h"
#include "foundation/globalvars.h"
#include "photomontage/data/qvmontagedata.h"
#include "photomontage/data/qvwiredata.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "radar/radardata.h"
#include "scene3d/data/animationdata.h"
#include "scene3d/data/qvobjectdata.h"
#include "scene3d/data/qvreliefdata.h"
#include "scene3d/data/qvscenedata.h"
#include "windanalysis/winddata.h"
#include "tests/support/tempdir.h"
#include "windanalysis/mcpsheetdata.h"
#include "zvi/zvidata.h"

namespace doctest {
namespace {

// The sample's project, open for the documents that belong to it.
CQVProject*& OwningProject() {
  // Null until UseSampleFolder runs. The accessor returns a reference to the pointer itself, which
  // lets that function delete and replace the project.
  static CQVProject* project = nullptr;
  return project;
}

// Runs the open (and save) with the messages recorded and the error list emptied first;
// what the error list holds afterwards counts as a message.
Outcome Run(const std::function<bool()>& body) {
  plat::ScopedScriptedMessages messages;
  GetErrorList().ClearError();
  Outcome out;
  out.ok = body();
  out.messages = messages->Texts();
  // Appended after the recorded messages, so an outcome can have ok true and still carry a
  // message.
  if (GetErrorList().GetError() != 0) out.messages.push_back(GetErrorList().GetText());
  // The error list is global, so it is emptied again to keep this document's error from reaching
  // code that runs later.
  GetErrorList().ClearError();
  return out;
}

// A project's document with graph titles where its program gives them.
template <class Doc>
bool OpenDoc(Doc& doc, const std::string& path, bool save) {
  // The save runs only after a successful open and writes to the path just opened, so pass a copy
  // when the original must stay unchanged.
  return doc.OnOpenDocument(path) && (!save || doc.OnSaveDocument(path, true));
}

template <class Doc>
DocumentKind ProjectDocument(const char* name, const char* file) {
  auto body = [](const std::string& path, bool save) {
    return Run([&] {
      // The project is looked up when the callable runs, not when the table is built. A later
      // UseSampleFolder therefore takes effect without rebuilding the table.
      Doc doc(OwningProject());
      QVGraphTitles titles;
      // The two checks are made at compile time and independently: a type with neither member
      // compiles with both lines dropped.
      if constexpr (requires { doc.m_pGraphTitles; }) doc.m_pGraphTitles = &titles;
      if constexpr (requires { doc.AttachGraphTitles(&titles); }) doc.AttachGraphTitles(&titles);
      return OpenDoc(doc, path, save);
    });
  };
  return {name, file, [body](const std::string& p) { return body(p, false); },
          [body](const std::string& p) { return body(p, true); }};
}

// Documents with an open and a save of their own (no forced overwrite).
template <class Make>
DocumentKind OwnDocument(const char* name, const char* file, Make make) {
  // The factory is captured by value because the callables outlive this call. Only -> is used on
  // what it returns, so a unique_ptr and a ref_ptr both fit.
  auto body = [make](const std::string& path, bool save) {
    return Run([&] {
      auto doc = make();
      return doc->OnOpenDocument(path) && (!save || doc->OnSaveDocument(path));
    });
  };
  return {name, file, [body](const std::string& p) { return body(p, false); },
          [body](const std::string& p) { return body(p, true); }};
}

// Gives the wind data the one-argument save that OwnDocument calls, passing the overwrite flag
// itself.
struct WindRun {
  CQVMcpSheetData run;
  QVGraphTitles titles;
  // Declared last so that the run and titles it is bound to are built before it and destroyed
  // after it.
  CWindData doc{OwningProject()};
  WindRun() {
    doc.Bind(&run);
    doc.AttachGraphTitles(&titles);
  }
  bool OnOpenDocument(const std::string& p) { return doc.OnOpenDocument(p); }
  bool OnSaveDocument(const std::string& p) { return doc.OnSaveDocument(p, true); }
};

struct SeriesConfig {
  CTimeSeriesSheetData sheet;
  // Takes the address of the sheet, so the sheet must stay declared above it.
  CTimeSeriesWindCfg cfg{&sheet};
  bool OnOpenDocument(const std::string& p) { return cfg.OnOpenDocument(p); }
  bool OnSaveDocument(const std::string& p) { return cfg.OnSaveDocument(p, true); }
};

// Same pattern as SeriesConfig, with the table's own sheet type.
struct TableConfig {
  CTableSheetData sheet;
  CTableFreqDistCfg cfg{&sheet};
  bool OnOpenDocument(const std::string& p) { return cfg.OnOpenDocument(p); }
  bool OnSaveDocument(const std::string& p) { return cfg.OnSaveDocument(p, true); }
};

}  // namespace

// Can be called again to switch samples. The global flags and folders stay changed after it
// returns, and they are set first so that they already apply when the project is opened.
void UseSampleFolder(const std::string& sample) {
  auto& g = GetGlobalVars();
  g.AllowProjectCheck = false;
  g.AllowProjectSearch = false;
  g.CheckProjectBlank = false;
  g.SetFolder("Project", sample);
  // The tree images and the sky of the staged data folder.
  const std::string data = plat::JoinPath(plat::FolderPart(qvtest::ProgramFolder()), "Data");
  g.SetFolder("Data", data);
  g.SetFolder("TreeData", plat::JoinPath(data, "TreeData"));
  // Keeps messages from opening the project out of the outcomes, since Run records only its own.
  plat::ScopedScriptedMessages quiet;
  // Deleting null does nothing, so the first call is fine. On later calls no document built on the
  // old project may still be alive.
  delete OwningProject();
  OwningProject() = new CQVProject;
  OwningProject()->OnOpenDocument(plat::JoinPath(sample, "Sample.QVP"));
}

const std::vector<DocumentKind>& DocumentKinds() {
  // Built once, on the first call. This creates callables only and opens nothing; they work on the
  // path passed to them, not on the file name stored beside them.
  static const std::vector<DocumentKind> kinds = {
      OwnDocument("project", "Sample.QVP", [] { return std::make_unique<CQVProject>(); }),
      ProjectDocument<CQVLayout>("layout", "Layout1.QVL"),
      OwnDocument("turbine", "Turbines/QV2000.WTD", [] { return std::make_unique<CWTurbData>(); }),
      ProjectDocument<CQVRoseData>("wind rose", "WindData/RSMP001.QVR"),
      ProjectDocument<CQVNoiseData>("noise run", "Noise/NSMP001.qvn"),
      ProjectDocument<CQVYieldData>("energy yield run", "EnergyYield/YSMP001.QVY"),
      ProjectDocument<CQVFlowData>("wind flow run", "ZedeRazo/FSMP001.QVF"),
      ProjectDocument<CQVOptimData>("optimisation run", "Optimisation/OSMP001.QVO"),
      ProjectDocument<CZVIData>("ZVI run", "ZVI/ZSMP001.QVZ"),
      ProjectDocument<CRadarData>("radar run", "Radar/SMP01.QVD"),
      ProjectDocument<CFlikData>("shadow flicker run", "ShadowFlicker/KSMP001.QVK"),
      OwnDocument("wind analysis run", "WindData/WSMP001.QVW",
                  [] { return std::make_unique<WindRun>(); }),
      OwnDocument("time series", "WindData/SMPMAST.TSW",
                  [] { return std::make_unique<SeriesConfig>(); }),
      OwnDocument("frequency table", "WindData/SMPTABLE.TFW",
                  [] { return std::make_unique<TableConfig>(); }),
      ProjectDocument<CQvMontageData>("photomontage run", "Photomontage/SMP01.QVV"),
      ProjectDocument<CQvWireData>("viewpoints", "Photomontage/SMP01.VPT"),
      OwnDocument("3D run", "Quorvane3D/3SMP001.qv3", [] { return std::make_unique<QvSceneData>(); }),
      OwnDocument("3D terrain run", "Terrain/TSMP001.tdb",
                  [] { return std::make_unique<CQvReliefData>(); }),
      OwnDocument("3D animation", "Quorvane3D/ASMP001.qva",
                  [] { return std::make_unique<AnimationData>(); }),
      OwnDocument("3D forests", "Objects/Forests/SMP001.qof",
                  [] { return smrt::ref_ptr<QVObjectData>(new QVObjectData); }),
      OwnDocument("3D trees", "Objects/Trees/SMP001.qot",
                  [] { return smrt::ref_ptr<QVObjectData>(new QVObjectData); }),
      OwnDocument("3D hedges", "Objects/Hedges/SMP001.qoh",
                  [] { return smrt::ref_ptr<QVObjectData>(new QVObjectData); }),
  };
  return kinds;
}

}  // namespace doctest
