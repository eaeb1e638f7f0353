/*
 * Reads and writes the keyed text file of a 3D scene run and holds its settings and object groups
 * in memory. On opening, the document goes back to defaults, SerializeText checks the first line,
 * and TextInput hands each section to InputSection. Object files are loaded into the group tree
 * while their section is being read, but terrain runs are opened only afterwards, by
 * ValidateInput, because the home viewpoint is judged against their extents. The tree has two
 * levels of groups above the objects: a container for each type under m_pObjectRoot, and in it a
 * group for each file. Failures go through the process-wide error list. Edited object files are
 * written back by SaveObjectFiles, separately from the run file itself.
 */
#include "scene3d/data/qvscenedata.h"

#include "foundation/errors/errorlist.h"
#include "foundation/files/datastream.h"
#include "foundation/files/pathutil.h"
#include "foundation/files/stdiofile.h"
#include "foundation/files/textutil.h"
#include "foundation/globalvars.h"
#include "platform/messagebox.h"
#include "scene3d/data/keyedfile.h"
#include "scene3d/data/qvobjectdata.h"
#include "scene3d/data/qvreliefdata.h"
#include "scene3d/data/sceneobjects.h"

#include <cmath>
#include <cstdio>
#include <numbers>

namespace {

constexpr const char* kSceneTag = "[QUORVANE3DDATA]";

// Shown at once, and so not again by the caller of the run's read.
void ShowErrorText() {
  plat::MessageBox(GetErrorList().GetText(), {}, plat::Buttons::Ok, plat::Icon::Stop);
  // The list is empty after this, so SerializeText cannot tell from the error code that a failure
  // was reported; it compares the count of messages shown instead.
  GetErrorList().ClearError();
}

void RemoveAllChildren(qv::Group& g) {
  if (g.GetNumChildren()) g.RemoveChildren(0, g.GetNumChildren());
}

}  // namespace

// All three scene nodes must exist before SetDefaults runs, since it dereferences each of them.
QvSceneData::QvSceneData()
    : m_pHome(new qv::Viewpoint),
      m_pObjectRoot(new qv::Group),
      m_pTurbineGroup(MakeTypeGroup(1, 1, qv::kTurbineType, "Turbine")) {
  SetDefaults();
}

QvSceneData::~QvSceneData() = default;

// Returns a new group that nothing owns yet; the caller must put it in a reference-counted pointer
// or add it to a parent.
qv::Group* QvSceneData::MakeTypeGroup(int32_t base, int32_t geomType, int32_t type,
                                      const std::string& name) {
  auto* g = new qv::Group;
  g->Base() = base;
  g->GeomType() = geomType;
  g->Type() = type;
  g->SetName(name);
  return g;
}

// Leaves names, header and path alone, which Reset clears first. The three nodes themselves are
// kept and only their contents are replaced, so pointers to child groups taken earlier must not be
// used after this.
void QvSceneData::SetDefaults() {
  m_nOutputRelease = 5;
  m_strProjectName.clear();
  m_TDBFiles.clear();
  m_TDBArchives.clear();
  m_HeightFiles.clear();
  m_bUseCurvature = true;
  m_bUseRefraction = false;
  m_nRadiusKM = 6370;
  m_dRefractCoeff = 0.075;
  m_dHeightShift = 5000.0;
  // The extents stay zero until CheckTDBFiles copies them from the first terrain run. With no
  // terrain run at all, ValidateInput therefore ends with the home position at 0, 0.
  m_nWest = m_nSouth = m_nEast = m_nNorth = 0;
  m_nSpacing = 50;
  m_nFixedSpacing = 1;
  m_nSkyType = m_nSkyImageType = 0;
  m_nAutoOffset = 1;
  m_nOffset = 0;
  m_ColourHorizon = 0xA0AADCFF;
  m_ColourOverhead = 0x283C8CFF;
  m_strSkyImageFile.clear();
  m_nNoOfQuorvanes = 0;
  m_LayoutFiles.clear();
  m_TurbineFiles.clear();
  m_UseTurbineFile.clear();
  m_Display.clear();
  m_dBladeAngle = 20.0;
  m_dYawAngle = 180.0;
  m_dPitchAngle = 0.0;
  m_bBladeRandom = true;
  m_nFogMode = 0;
  m_dFogDensity = 0.0001;
  m_dFogStart = 0.0;
  m_dFogEnd = 10000.0;
  m_FogColour = 0x7F7F7FFF;
  m_nSunDirectionType = 0;
  m_nMonth = m_nDay = 1;
  m_nHour = m_nMinute = 0;
  // Used as a direction, not a position: east 1000, north -1000, up 1000 normalises to about 0.58,
  // -0.58, 0.58, which GetSunDirection reports as azimuth 135 and elevation about 35.3 degrees.
  m_nZSun = 1000, m_nXSun = 1000, m_nYSun = -1000;
  m_nAmbient = 60, m_nDiffuse = 40, m_nSpecular = 100;
  m_nSunType = 1;
  m_dLongitude = m_dLatitude = m_dTimeZone = 0.0;
  RemoveAllChildren(*m_pTurbineGroup);
  RemoveAllChildren(*m_pObjectRoot);
  // The order of these containers is the order in which TextOutput writes the object sections.
  // Types outside these four get a container from AddObjectFile, appended behind them.
  m_pObjectRoot->AddChild(MakeTypeGroup(2, 5, qv::kForestType, "Forest"));
  m_pObjectRoot->AddChild(MakeTypeGroup(1, 1, qv::kTreeType, "Tree"));
  m_pObjectRoot->AddChild(MakeTypeGroup(2, 3, qv::kHedgeType, "Hedge"));
  m_pObjectRoot->AddChild(MakeTypeGroup(1, 1, qv::kModelType, "Model"));
  m_pHome->Reset();
  m_pHome->H() = m_pHome->ToUnits(40.0);
  m_bHomeRead = false;
}

void QvSceneData::Reset() {
  m_Header.Clear();
  m_strPathName.clear();
  m_strFileName.clear();
  SetDefaults();
}

void QvSceneData::SetFilePath(const std::string& path) {
  m_strPathName = path;
  m_strFileName = GetFileNamePart(path);
}

std::string QvSceneData::ProjectPath(const std::string& name) const {
  return MakeFullPath(GetGlobalVars().GetFolder("Project"), name);
}

bool QvSceneData::OnOpenDocument(const std::string& path) {
  Reset();
  const auto named = [&] {
    SetFilePath(path);
  };
  return qv3d::ReadKeyedFile(path, "QvSceneData::OnOpenDocument()", named,
                            [this](CDataStream& ds) { return SerializeText(ds); });
}

bool QvSceneData::OnSaveDocument(const std::string& path) {
  // A refusal returns before the name is touched, so the document keeps its old path.
  if (!m_Header.ConfirmOverwrite(path)) return false;
  const auto named = [&] {
    SetFilePath(path);
  };
  return qv3d::WriteKeyedFile(path, "QvSceneData::OnSaveDocument()", named,
                             [this](CDataStream& ds) { return SerializeText(ds); });
}

// Serves both directions. Storing is refused for any output release but 4 and 5. When reading, a
// bad first line resets the whole document, whereas a later failure returns false with the
// sections read so far still in place.
bool QvSceneData::SerializeText(CDataStream& ds) {
  if (ds.IsStoring()) return (m_nOutputRelease == 4 || m_nOutputRelease == 5) && TextOutput(ds);
  if (!ds.InputFirstLine(kSceneTag) || !qv3d::FormatIn(ds, 4, 0, 2)) {
    const std::string place = m_strPathName;
    qv3d::SetReadError(ds, 4, 2, "This is not a Quorvane 3D file or it has been corrupted.",
                       "\nFailure caused by line:\n", place);
    // Must follow SetReadError, as Reset also clears the stored path.
    Reset();
    return false;
  }
  // Taken before the sections are read, so that a rise in the count shows that a message box has
  // already told the user about a failing object file.
  const uint64_t shown = plat::MessagesShown();
  // A refused value fails the read even when every section was otherwise parsed to its end.
  if (!TextInput(ds) || ds.IsValueRefused()) {
    // A section that stops the read says where, unless a file it names has said so.
    if (GetErrorList().GetError() == 0 && plat::MessagesShown() == shown)
      qv3d::SetReadError(ds, 4, 2, "This is not a Quorvane 3D file or it has been corrupted.",
                         "\nFailure caused by line:\n", m_strPathName);
    return false;
  }
  // Runs only after the last section, because sections may come in any order and the check needs
  // both the terrain list and the home viewpoint.
  return ValidateInput();
}

// Within a section the keys must be written in the order InputSection asks for them, and every
// count must come before its entries. A key added here needs its counterpart there at the same
// place.
bool QvSceneData::TextOutput(CDataStream& ds) {
  using qv3d::OutputFormatted;
  ds.OutputFirstLine(kSceneTag, 4, 2);
  if (!m_Header.Output(ds)) return false;
  ds.OutputTag("[GENERAL]");
  ds.OutputString("Project", m_strProjectName.c_str());
  ds.OutputTag("[ENDGENERAL]");
  ds.OutputTag("[TDB]");
  ds.OutputInt("NoOfTDBs", "%d", static_cast<int32_t>(m_TDBFiles.size()));
  for (const std::string& f : m_TDBFiles) ds.OutputString("TDBFile", f.c_str());
  ds.OutputTag("[ENDTDB]");
  ds.OutputTag("[SKY]");
  ds.OutputInt("Type", "%d", m_nSkyType);
  ds.OutputInt("ImageType", "%d", m_nSkyImageType);
  ds.OutputInt("AutoOffset", "%d", m_nAutoOffset);
  ds.OutputInt("Offset", "%d", m_nOffset);
  OutputFormatted(ds, "ColourHorizon", "%08x", m_ColourHorizon);
  OutputFormatted(ds, "ColourOverhead", "%08x", m_ColourOverhead);
  ds.OutputString("ImageFile", m_strSkyImageFile.c_str());
  ds.OutputTag("[ENDSKY]");
  ds.OutputTag("[LIGHTING]");
  // Same order as the chain of reads for this section in InputSection.
  const std::pair<const char*, int32_t> lighting[] = {
      {"DirectionType", m_nSunDirectionType}, {"Month", m_nMonth}, {"Day", m_nDay},
      {"Hour", m_nHour}, {"Minute", m_nMinute}, {"XSun", m_nXSun}, {"YSun", m_nYSun},
      {"ZSun", m_nZSun}, {"Ambient", m_nAmbient}, {"Diffuse", m_nDiffuse},
      {"Specular", m_nSpecular}, {"SunType", m_nSunType}};
  for (const auto& [key, value] : lighting) ds.OutputInt(key, "%d", value);
  ds.OutputTag("[ENDLIGHTING]");
  ds.OutputTag("[FOG]");
  ds.OutputInt("Mode", "%d", m_nFogMode);
  OutputFormatted(ds, "Start", "%.2f", m_dFogStart);
  OutputFormatted(ds, "End", "%.2f", m_dFogEnd);
  // Six decimals are needed here: the default density of 0.0001 would be written as 0.00 with the
  // two decimals used for the distances.
  OutputFormatted(ds, "Density", "%.6f", m_dFogDensity);
  OutputFormatted(ds, "Colour", "%08x", m_FogColour);
  ds.OutputTag("[ENDFOG]");
  // The viewpoint holds positions in its own units and the file holds metres, so East, North,
  // EyeHeight and the targets are converted here and converted back on reading. The angles are
  // written as they are.
  const qv::Viewpoint& h = *m_pHome;
  ds.OutputTag("[HOMEVIEWPOINT]");
  OutputFormatted(ds, "East", "%.2f", h.ToMetres(h.X()));
  OutputFormatted(ds, "North", "%.2f", h.ToMetres(h.Y()));
  OutputFormatted(ds, "EyeHeight", "%.2f", h.ToMetres(h.H()));
  OutputFormatted(ds, "IncAngle", "%.2f", h.IncAngle);
  OutputFormatted(ds, "Direction", "%.2f", h.Direction);
  OutputFormatted(ds, "Pitch", "%.2f", h.Pitch);
  OutputFormatted(ds, "EastTarget", "%.2f", h.ToMetres(h.TargetEast));
  OutputFormatted(ds, "NorthTarget", "%.2f", h.ToMetres(h.TargetNorth));
  ds.OutputTag("[ENDHOMEVIEWPOINT]");
  ds.OutputTag("[QUORVANES]");
  ds.OutputInt("NoOfQuorvanes", "%d", static_cast<int32_t>(m_LayoutFiles.size()));
  // The layout list decides how many wind farms are written. The three lists beside it may be
  // shorter; a missing entry is written as no turbine file, not used, and displayed.
  for (size_t i = 0; i < m_LayoutFiles.size(); ++i) {
    ds.OutputTag("[QUORVANE]");
    ds.OutputString("LayoutFile", m_LayoutFiles[i].c_str());
    ds.OutputString("TurbineFile", i < m_TurbineFiles.size() ? m_TurbineFiles[i].c_str() : "");
    ds.OutputInt("UseTurbineFile", "%d", i < m_UseTurbineFile.size() ? m_UseTurbineFile[i] : 0);
    ds.OutputInt("Display", "%d", i < m_Display.size() ? m_Display[i] : 1);
    ds.OutputTag("[ENDQUORVANE]");
  }
  ds.OutputTag("[ENDQUORVANES]");
  ds.OutputTag("[TURBINE]");
  qv3d::OutputFlag(ds, "BladeRandom", m_bBladeRandom);
  OutputFormatted(ds, "BladeAngle", "%.2f", m_dBladeAngle);
  OutputFormatted(ds, "YawAngle", "%.2f", m_dYawAngle);
  OutputFormatted(ds, "PitchAngle", "%.2f", m_dPitchAngle);
  ds.OutputTag("[ENDTURBINE]");
  for (size_t t = 0; t < m_pObjectRoot->GetNumChildren(); ++t) {
    const qv::Group* type = m_pObjectRoot->GetChild(t)->AsGroup();
    // A type without files gets no section. The four standard containers still exist after
    // reading, since SetDefaults makes them.
    if (!type || type->GetNumChildren() == 0) continue;
    ds.OutputTag("[OBJECTS]");
    ds.OutputInt("Type", "%d", type->Type());
    ds.OutputInt("NoOfFiles", "%d", static_cast<int32_t>(type->GetNumChildren()));
    for (size_t f = 0; f < type->GetNumChildren(); ++f)
      ds.OutputString("File", type->GetChild(f)->File().c_str());
    ds.OutputTag("[ENDOBJECTS]");
  }
  ds.OutputTag("[ENDQUORVANE3DDATA]");
  return true;
}

// Reads one section if its tag is recognised. A false return stops the whole read; a true return
// with known false means that nothing was consumed and the caller has to skip the tag. The chained
// reads stop at the first failure, so fields before the failing one have already been changed.
bool QvSceneData::InputSection(CDataStream& ds, bool& known) {
  known = true;
  if (ds.IsNextKey("[GENERAL]"))
    return ds.InputTag("[GENERAL]") && ds.InputString("Project", m_strProjectName) &&
           ds.InputTag("[ENDGENERAL]");
  if (ds.IsNextKey("[TDB]")) {
    int64_t n = 0;
    if (!ds.InputTag("[TDB]") || !qv3d::ReadCount(ds, "NoOfTDBs", n)) return false;
    for (int64_t i = 0; i < n; ++i) {
      std::string f;
      if (!ds.InputString("TDBFile", f)) return false;
      m_TDBFiles.push_back(f);
    }
    return ds.InputTag("[ENDTDB]");
  }
  if (ds.IsNextKey("[SKY]"))
    return ds.InputTag("[SKY]") && ds.ReadInt("Type", m_nSkyType, qvfile::FieldKind::code) &&
           ds.ReadInt("ImageType", m_nSkyImageType, qvfile::FieldKind::code) && ds.ReadInt("AutoOffset", m_nAutoOffset, qvfile::FieldKind::code) &&
           ds.ReadInt("Offset", m_nOffset, qvfile::FieldKind::metres) && ds.ReadHex("ColourHorizon", m_ColourHorizon) &&
           ds.ReadHex("ColourOverhead", m_ColourOverhead) &&
           ds.InputString("ImageFile", m_strSkyImageFile) && ds.InputTag("[ENDSKY]");
  if (ds.IsNextKey("[LIGHTING]"))
    return ds.InputTag("[LIGHTING]") && ds.ReadInt("DirectionType", m_nSunDirectionType, qvfile::FieldKind::code) &&
           ds.ReadInt("Month", m_nMonth, qvfile::FieldKind::time) && ds.ReadInt("Day", m_nDay, qvfile::FieldKind::time) &&
           ds.ReadInt("Hour", m_nHour, qvfile::FieldKind::time) && ds.ReadInt("Minute", m_nMinute, qvfile::FieldKind::time) &&
           ds.ReadInt("XSun", m_nXSun, qvfile::FieldKind::metres) && ds.ReadInt("YSun", m_nYSun, qvfile::FieldKind::metres) &&
           ds.ReadInt("ZSun", m_nZSun, qvfile::FieldKind::metres) && ds.ReadInt("Ambient", m_nAmbient, qvfile::FieldKind::percent) &&
           ds.ReadInt("Diffuse", m_nDiffuse, qvfile::FieldKind::percent) && ds.ReadInt("Specular", m_nSpecular, qvfile::FieldKind::percent) &&
           ds.ReadInt("SunType", m_nSunType, qvfile::FieldKind::code) && ds.InputTag("[ENDLIGHTING]");
  if (ds.IsNextKey("[FOG]"))
    return ds.InputTag("[FOG]") && ds.ReadInt("Mode", m_nFogMode, qvfile::FieldKind::code) &&
           ds.ReadDouble("Start", m_dFogStart, qvfile::FieldKind::metres) &&
           ds.ReadDouble("End", m_dFogEnd, qvfile::FieldKind::metres) &&
           ds.ReadDouble("Density", m_dFogDensity, qvfile::FieldKind::fraction) &&
           ds.ReadHex("Colour", m_FogColour) &&
           ds.InputTag("[ENDFOG]");
  if (ds.IsNextKey("[HOMEVIEWPOINT]")) {
    using qvfile::FieldKind;
    // All eight values and the end tag are read before any is applied, so a section that breaks
    // off leaves the default viewpoint untouched.
    double v[8] = {};
    const char* keys[] = {"East", "North", "EyeHeight", "IncAngle", "Direction", "Pitch",
                          "EastTarget", "NorthTarget"};
    // Runs parallel to keys; the two arrays and the assignments from v below must be changed
    // together.
    const FieldKind kinds[] = {FieldKind::metres,  FieldKind::metres,  FieldKind::metres,
                               FieldKind::degrees, FieldKind::degrees, FieldKind::degrees,
                               FieldKind::metres,  FieldKind::metres};
    if (!ds.InputTag("[HOMEVIEWPOINT]")) return false;
    for (int i = 0; i < 8; ++i)
      if (!ds.ReadDouble(keys[i], v[i], kinds[i])) return false;
    if (!ds.InputTag("[ENDHOMEVIEWPOINT]")) return false;
    qv::Viewpoint& h = *m_pHome;
    h.X() = h.ToUnits(v[0]);
    h.Y() = h.ToUnits(v[1]);
    h.H() = h.ToUnits(v[2]);
    h.IncAngle = v[3], h.Direction = v[4], h.Pitch = v[5];
    h.TargetEast = h.ToUnits(v[6]);
    h.TargetNorth = h.ToUnits(v[7]);
    // Lets ValidateInput tell a viewpoint that came from the file from the default one.
    m_bHomeRead = true;
    return true;
  }
  if (ds.IsNextKey("[QUORVANES]")) {
    int32_t n = 0;
    if (!ds.InputTag("[QUORVANES]") || !ds.ReadInt("NoOfQuorvanes", n, qvfile::FieldKind::count)) return false;
    // The two number lists follow the wind farms as they are read.
    m_nNoOfQuorvanes = n;
    m_UseTurbineFile.clear();
    m_Display.clear();
    for (int32_t i = 0; i < n; ++i) {
      std::string layout, turbine;
      int32_t use = 0, display = 0;
      if (!(ds.InputTag("[QUORVANE]") && ds.InputString("LayoutFile", layout) &&
            ds.InputString("TurbineFile", turbine) && ds.ReadInt("UseTurbineFile", use, qvfile::FieldKind::code) &&
            ds.ReadInt("Display", display, qvfile::FieldKind::code) && ds.InputTag("[ENDQUORVANE]")))
        return false;
      m_LayoutFiles.push_back(layout);
      m_TurbineFiles.push_back(turbine);
      m_UseTurbineFile.push_back(use);
      m_Display.push_back(1);  // every wind farm of a run read is shown
    }
    // With a negative count such as -1 the loop reads no wind farm, the stored count becomes 0,
    // and the end tag is still required.
    if (n < 0) m_nNoOfQuorvanes = 0;
    return ds.InputTag("[ENDQUORVANES]");
  }
  if (ds.IsNextKey("[TURBINE]")) {
    // Read as a number and turned into a flag only once the whole section has been accepted; any
    // nonzero value means random.
    int32_t random = 0;
    if (!(ds.InputTag("[TURBINE]") && ds.ReadInt("BladeRandom", random, qvfile::FieldKind::code) &&
          ds.ReadDouble("BladeAngle", m_dBladeAngle, qvfile::FieldKind::degrees) &&
          ds.ReadDouble("YawAngle", m_dYawAngle, qvfile::FieldKind::degrees) &&
          ds.ReadDouble("PitchAngle", m_dPitchAngle, qvfile::FieldKind::degrees) &&
          ds.InputTag("[ENDTURBINE]")))
      return false;
    m_bBladeRandom = random != 0;
    return true;
  }
  if (ds.IsNextKey("[OBJECTS]")) {
    int32_t type = 0;
    int64_t n = 0;
    if (!ds.InputTag("[OBJECTS]") || !ds.ReadInt("Type", type, qvfile::FieldKind::code) ||
        !qv3d::ReadCount(ds, "NoOfFiles", n))
      return false;
    // Turns a three-digit type code into the four-digit form by moving the hundreds to thousands
    // and keeping the last two digits: 200 gives 200 + 900 * 2 = 2000, and 305 gives 3005. Codes
    // below 100 and codes from 1000 up are unchanged.
    if (type < 1000) type += 900 * (type / 100);
    for (int64_t i = 0; i < n; ++i) {
      std::string f;
      if (!ds.InputString("File", f)) return false;
      // The object file is opened at this point, so one that cannot be loaded ends the read of the
      // run. SetGroupFiles, by contrast, shows the error and carries on with the next name.
      if (!AddObjectFile(type, f)) {
        ShowErrorText();
        return false;
      }
    }
    return ds.InputTag("[ENDOBJECTS]");
  }
  known = false;
  return true;
}

// The header may stand in its own section or as bare fields directly after the first line.
// Sections are then taken in whatever order they come until the closing tag.
bool QvSceneData::TextInput(CDataStream& ds) {
  if (!(ds.IsNextKey("[HEADER]") ? m_Header.Input(ds) : m_Header.InputFields(ds))) return false;
  for (;;) {
    if (ds.IsNextKey("[ENDQUORVANE3DDATA]")) {
      ds.InputTag("[ENDQUORVANE3DDATA]");
      return true;
    }
    bool known = false;
    if (!InputSection(ds, known)) return false;
    // An unknown section is passed over tag by tag, its end tag included. If no further tag is
    // found the read counts as complete, so a missing closing tag is accepted.
    if (!known && !ds.SkipToNextTag()) return true;
  }
}

// Must call CheckTDBFiles first, as the extents used below are filled there.
bool QvSceneData::ValidateInput() {
  if (!CheckTDBFiles()) return false;
  qv::Viewpoint& h = *m_pHome;
  const double east = h.ToMetres(h.X()), north = h.ToMetres(h.Y());
  const bool inside =
      east >= m_nWest && east <= m_nEast && north >= m_nSouth && north <= m_nNorth;
  // A home position that was not read, or lies beyond the extents, is moved to the middle from
  // west to east and a quarter of the way up from the south. With south 2000 and north 6000, north
  // becomes 1500 + 1500 = 3000. Positions exactly on the edge count as inside. Eye height, angles
  // and target are kept.
  if (!m_bHomeRead || !inside) {
    h.X() = h.ToUnits((m_nWest + m_nEast) / 2.0);
    h.Y() = h.ToUnits(0.75 * m_nSouth + 0.25 * m_nNorth);
  }
  return true;
}

// Opens each terrain run from the project folder and rebuilds the archive and height file lists.
// The first run supplies the curvature, extent and spacing settings of the scene, and each later
// run must agree with its curvature settings, because they apply to the scene as a whole. On
// failure the lists hold only what the earlier runs gave.
bool QvSceneData::CheckTDBFiles() {
  m_TDBArchives.clear();
  m_HeightFiles.clear();
  const std::string data = GetGlobalVars().GetFolder("Data");
  for (size_t i = 0; i < m_TDBFiles.size(); ++i) {
    const std::string path = ProjectPath(m_TDBFiles[i]);
    CQvReliefData run;
    if (!run.OnOpenDocument(path)) {
      // The reader's reason follows the place; the path is the subject already.
      qv::ErrorList& list = GetErrorList();
      // The reader's own error is folded into this text before SetError replaces it with the
      // general one for terrain files.
      std::string where = "QvSceneData::CheckTDBFiles()";
      if (list.IsError()) {
        const std::string reason =
            list.GetWhere() == path ? list.GetSubject() : list.GetText();
        if (!reason.empty()) where += "\n\n" + reason;
      }
      list.SetError(19001, path, where);
      return false;
    }
    if (i == 0) {
      m_bUseCurvature = run.UseCurvature;
      m_bUseRefraction = run.UseRefraction;
      m_nRadiusKM = run.RadiusKM;
      m_dRefractCoeff = run.RefractCoeff;
      m_dHeightShift = run.HeightShift;
      // Extents and spacing come from the first run alone; later runs are not compared on them, so
      // the order of the terrain files matters.
      m_nWest = run.MapWest, m_nSouth = run.MapSouth;
      m_nEast = run.MapEast, m_nNorth = run.MapNorth;
      m_nSpacing = run.Spacing;
      m_nFixedSpacing = run.FixedSpacing;
    } else if (run.UseCurvature != m_bUseCurvature || run.UseRefraction != m_bUseRefraction ||
               run.RadiusKM != m_nRadiusKM || run.RefractCoeff != m_dRefractCoeff ||
               run.HeightShift != m_dHeightShift) {
      GetErrorList().SetError(19002, path.c_str(), "QvSceneData::CheckTDBFiles()");
      return false;
    }
    for (const std::string& h : run.HeightFiles) {
      const std::string full = MakeFullPath(data, h);
      // Terrain runs may share height files, so a path is added once, compared without regard to
      // case.
      bool seen = false;
      for (const std::string& known : m_HeightFiles) seen = seen || StringsEqualNoCase(known, full);
      if (!seen) m_HeightFiles.push_back(full);
    }
    // One archive for each terrain run, duplicates included, so a finished list has the same
    // indices as m_TDBFiles.
    m_TDBArchives.push_back(MakeFullPath(data, run.OutputFile));
  }
  return true;
}

// Gives a unit vector pointing towards the sun, x east, y north and z up, with azimuth clockwise
// from north and elevation above the horizon, both in degrees. Direction type 0 uses the stored
// vector; any other type works it out from date, time and place. Elevation is negative when the
// sun is below the horizon.
void QvSceneData::GetSunDirection(float& x, float& y, float& z, float& azimuth,
                                  float& elevation) const {
  double vx = m_nXSun, vy = m_nYSun, vz = m_nZSun;
  if (m_nSunDirectionType != 0) {
    static const int kMonthDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    int day = m_nDay;
    // Adds the lengths of the months already past to get the day of the year: 21 March gives 21 +
    // 31 + 28 = 80. February has 28 days whatever the year, and the upper limit on m keeps the
    // index inside the table.
    for (int m = 1; m < m_nMonth && m <= 12; ++m) day += kMonthDays[m - 1];
    constexpr double rad = std::numbers::pi / 180.0;
    // The declination is zero on day 80 and swings 23.5 degrees either way over the year; day 172,
    // 21 June, comes out at almost the full 23.5.
    const double decl = 23.5 * rad * std::sin(2 * std::numbers::pi * (day - 80) / 365.0);
    const double t = m_nHour + m_nMinute / 60.0;
    // Hour angle at 15 degrees an hour, positive before noon so that the morning sun has a
    // positive east part. Longitude counts positive to the east and the time zone in hours ahead:
    // noon at longitude 15 in zone 1 gives 0 - 15 + 15 = 0, the sun on the meridian.
    const double hour = ((12 - t) * 15 - m_dLongitude + m_dTimeZone * 15) * rad;
    const double lat = m_dLatitude * rad;
    vx = std::sin(hour) * std::cos(decl);
    vy = std::sin(decl) * std::cos(lat) - std::cos(hour) * std::cos(decl) * std::sin(lat);
    vz = std::cos(hour) * std::cos(decl) * std::cos(lat) + std::sin(decl) * std::sin(lat);
  }
  // A stored vector of 0, 0, 0 has no length; the tests below then return zeros for the vector and
  // both angles instead of dividing by zero.
  const float length = static_cast<float>(std::sqrt(vx * vx + vy * vy + vz * vz));
  x = length > 0 ? static_cast<float>(vx) / length : 0.0f;
  y = length > 0 ? static_cast<float>(vy) / length : 0.0f;
  z = length > 0 ? static_cast<float>(vz) / length : 0.0f;
  constexpr float deg = static_cast<float>(180.0 / std::numbers::pi);
  // Rounding can push z just past 1, where asin would return NaN, hence the clamp.
  elevation = std::asin(std::fmax(-1.0f, std::fmin(1.0f, z))) * deg;
  // Passing east before north makes the angle run clockwise from north. Negative results are
  // shifted by a full turn, so due west becomes 270 rather than -90.
  azimuth = std::atan2(x, y) * deg;
  if (azimuth < 0) azimuth += 360.0f;
}

// Extends all four wind farm lists together so that one index serves them all.
void QvSceneData::AddLayout(const std::string& layoutPath) {
  m_LayoutFiles.push_back(layoutPath);
  m_TurbineFiles.emplace_back();
  m_UseTurbineFile.push_back(0);
  m_Display.push_back(1);
  m_nNoOfQuorvanes = static_cast<int32_t>(m_LayoutFiles.size());
}

// Returns the first container with this type code, or null. The tree keeps ownership, so the
// result is valid only while the container stays in it.
qv::Group* QvSceneData::FindGroup(int32_t type) const {
  for (size_t i = 0; i < m_pObjectRoot->GetNumChildren(); ++i) {
    qv::Node* n = m_pObjectRoot->GetChild(i);
    if (n->Type() == type && n->AsGroup()) return n->AsGroup();
  }
  return nullptr;
}

// Loads an object file from the project folder and returns a new group copied from its first
// group, or null with the error left in the list. The caller takes ownership.
qv::Group* QvSceneData::InputObjectGroup(const std::string& fileName) {
  smrt::ref_ptr<QVObjectData> doc(new QVObjectData);
  const std::string path = ProjectPath(fileName);
  if (!doc->OnOpenDocument(path)) return nullptr;
  if (doc->Groups.empty()) {
    GetErrorList().SetError(15025, path.c_str(), "QvSceneData::InputObjectGroup()");
    return nullptr;
  }
  auto* group = new qv::Group(*doc->Groups.front());
  // The document travels with the group as user data; OutputObjectFile needs it to save the file
  // again.
  group->SetUserData(doc.get());
  group->Modified() = false;
  return group;
}

// Loads one file and hangs it under the container for its type. On failure it returns false with
// the error in the list, leaving the tree unchanged and the message to the caller.
bool QvSceneData::AddObjectFile(int32_t type, const std::string& fileName) {
  smrt::ref_ptr<qv::Group> file(InputObjectGroup(fileName));
  if (!file) return false;
  if (file->Type() != type) {
    char text[160];
    std::snprintf(text, sizeof text,
                  "Group file type (%d) is different from input type (%d).\n\n"
                  "Continuing using the file type.",
                  file->Type(), type);
    plat::MessageBox(text, {}, plat::Buttons::Ok, plat::Icon::Exclamation);
    // The type in the file wins, so the group may land in another container than the one asked
    // for.
    type = file->Type();
  }
  qv::Group* typeGroup = FindGroup(type);
  if (!typeGroup) {
    typeGroup = MakeTypeGroup(file->Base(), 0, type, file->Name());
    m_pObjectRoot->AddChild(typeGroup);
  }
  // Taken before the group is added, so it equals the position the file is about to get; with two
  // files already present it is 2. Each object carries it as the index of its file within the
  // type.
  const auto index = static_cast<int32_t>(typeGroup->GetNumChildren());
  for (size_t i = 0; i < file->GetNumChildren(); ++i) file->GetChild(i)->GroupIndex() = index;
  file->Modified() = false;
  typeGroup->AddChild(file.get());
  typeGroup->Modified() = false;
  return true;
}

// Replaces the files of a type. A name that fails to load is reported and left out, so later files
// move up and positions need not match those in names. The result is true even then.
bool QvSceneData::SetGroupFiles(int32_t type, const std::vector<std::string>& names) {
  if (qv::Group* g = FindGroup(type)) RemoveAllChildren(*g);
  for (const std::string& name : names)
    if (!AddObjectFile(type, name)) ShowErrorText();
  return true;
}

int QvSceneData::GetGroupItemNames(int32_t type, std::vector<std::string>& names) const {
  names.clear();
  if (const qv::Group* g = FindGroup(type))
    for (size_t i = 0; i < g->GetNumChildren(); ++i) names.push_back(g->GetChild(i)->File());
  return static_cast<int>(names.size());
}

qv::Group* QvSceneData::GetFileGroup(int32_t type, size_t index) const {
  const qv::Group* g = FindGroup(type);
  if (!g || index >= g->GetNumChildren()) return nullptr;
  return g->GetChild(index)->AsGroup();
}

// Counts the objects inside the files, not the files: two files with 3 and 5 objects give 8.
int QvSceneData::CountGroupObjects(int32_t type) const {
  int count = 0;
  if (const qv::Group* g = FindGroup(type))
    for (size_t i = 0; i < g->GetNumChildren(); ++i)
      if (const qv::Group* f = g->GetChild(i)->AsGroup())
        count += static_cast<int>(f->GetNumChildren());
  return count;
}

// Marks a file as edited so that SaveObjectFiles writes it; a type or index that does not exist is
// ignored.
void QvSceneData::SetFileGroupModified(int32_t type, size_t index) {
  if (qv::Group* f = GetFileGroup(type, index)) f->Modified() = true;
}

// Moves the objects of every later file into the first one, keeping their order: files with 3, 2
// and 4 objects leave one file with 9. Fewer than two files leave the type as it was, its file
// name included.
void QvSceneData::MergeGroupFiles(int32_t type, const char* fileName) {
  qv::Group* g = FindGroup(type);
  if (!g || g->GetNumChildren() < 2) return;
  qv::Group* first = g->GetChild(0)->AsGroup();
  if (!first) return;
  while (g->GetNumChildren() > 1) {
    smrt::ref_ptr<qv::Node> later(g->GetChild(1));
    if (qv::Group* f = later->AsGroup()) {
      while (f->GetNumChildren()) {
        // This reference keeps the object alive between its removal from one group and its
        // addition to the other, when the old parent may have been its only owner.
        smrt::ref_ptr<qv::Node> object(f->GetChild(0));
        f->RemoveChildren(0, 1);
        // All objects now belong to the file at position 0.
        object->GroupIndex() = 0;
        first->AddChild(object.get());
      }
    }
    g->RemoveChildren(1, 1);
  }
  if (fileName) g->SetFile(fileName);
}

// Writes only the files marked as modified. A failure is shown and the loop goes on; that file
// keeps its mark, so the next call tries it again, and the result is true all the same.
bool QvSceneData::SaveObjectFiles() {
  for (size_t t = 0; t < m_pObjectRoot->GetNumChildren(); ++t) {
    qv::Group* type = m_pObjectRoot->GetChild(t)->AsGroup();
    if (!type) continue;
    for (size_t f = 0; f < type->GetNumChildren(); ++f) {
      qv::Group* file = type->GetChild(f)->AsGroup();
      if (!file || !file->Modified()) continue;
      if (OutputObjectFile(file))
        file->Modified() = false;
      else
        ShowErrorText();
    }
  }
  return true;
}

bool QvSceneData::OutputObjectFile(qv::Group* fileGroup) {
  const std::string path = ProjectPath(fileGroup->File());
  // Only a group that carries its document, as InputObjectGroup sets it up, can be saved; for
  // others an error is set and nothing is written.
  auto* doc = dynamic_cast<QVObjectData*>(fileGroup->m_userData.get());
  if (!doc) {
    GetErrorList().SetError(10025, path.c_str(), "QvSceneData::OutputObjectFile()");
    return false;
  }
  // The document still holds what it had from the last read or save, so it is emptied before the
  // current group goes in.
  doc->RemoveAll();
  doc->AddGroup(fileGroup);
  // The result is held back so that the parent links are restored below whether or not the save
  // succeeded.
  const bool saved = doc->OnSaveDocument(path);
  // The document's copy took the objects as its children; they stay the run's.
  for (auto& child : fileGroup->m_children) child->m_parent = fileGroup;
  return saved;
}
