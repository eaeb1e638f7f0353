/*
 * Opens, creates, saves and closes a project, passing all file traffic through SerializeText,
 * which serves reading and writing alike. An open reads into this object; a save writes, reads the
 * result into a second object through the same open, and moves that object's data here. Open and
 * create end by writing the working copy and publishing the folder, and a save gets both from its
 * read-back.
 */
#include "datadocs/project/qvprojectexc.h"

#include "datadocs/docsave.h"
#include "foundation/files/datastream.h"
#include "foundation/files/stdiofile.h"
#include "foundation/globalvars.h"
#include "platform/messagebox.h"
#include "platform/paths.h"

#include <utility>

namespace {
constexpr const char* kCopyFailed = "Could not save project copy.";
}  // namespace

CQVProjectExc::CQVProjectExc() = default;

CQVProjectExc::~CQVProjectExc() { ResetData(); }

// Cuts three characters without looking for a dot: "Site.QVP" gives "Site.QP$", while "a.json"
// would give "a.jQP$". The length test also keeps the unsigned subtraction from wrapping; the
// empty result tells WriteWorkingCopy to fail.
std::string CQVProjectExc::CopyPathOf(const std::string& path) {
  if (path.size() < 3) return {};
  return path.substr(0, path.size() - 3) + "QP$";
}

std::string CQVProjectExc::GetCopyPathName() const { return CopyPathOf(m_strPathName); }

bool CQVProjectExc::OnOpenDocument(const std::string& path) {
  ResetData();
  // ResetData belongs to the base class and cannot reach these four, so they are cleared
  // separately.
  m_nReleaseMajor = m_nReleaseMinor = m_nFormatMajor = m_nFormatMinor = 0;
  if (path.empty() || !plat::PathExists(path)) {
    plat::MessageBox("Could not find the project file\n" + path);
    return false;
  }
  SetPathName(path);
  m_bEmpty = true;
  // The stream is only at hand inside the callback, so its numbers are carried out in this array.
  // The members take them after success, which leaves them at 0 when the read fails.
  int32_t release[4] = {0, 0, 0, 0};
  const bool ok = LoadKeyedText(path, "CQVProjectExc::OnOpenDocument()", 0,
                                [&](CDataStream& s) {
                                  const bool read = SerializeText(s);
                                  release[0] = s.m_nReleaseMajor;
                                  release[1] = s.m_nReleaseMinor;
                                  release[2] = s.m_nFormatMajor;
                                  release[3] = s.m_nFormatMinor;
                                  return read;
                                });
  m_bEmpty = !ok;
  if (!ok) return false;
  m_nReleaseMajor = release[0];
  m_nReleaseMinor = release[1];
  m_nFormatMajor = release[2];
  m_nFormatMinor = release[3];
  // The result is not used: the project counts as open even when its working copy could not be
  // written.
  WriteWorkingCopy(path);
  GetGlobalVars().SetProjectFolder(GetFolder());
  return true;
}

bool CQVProjectExc::WriteProjectFile(const std::string& path, const char* where) {
  return SaveKeyedText(path, where, [this](CDataStream& s) { return SerializeText(s); });
}

// The path argument is not stored. The folder published below comes from the stored path, so the
// caller sets that with SetPathName first.
bool CQVProjectExc::OnCreateDocument(const std::string& path) {
  m_nReleaseMajor = m_nReleaseMinor = m_nFormatMajor = m_nFormatMinor = 0;
  if (!WriteProjectFile(path, "CQVProjectExc::OnCreateDocument()")) return false;
  // Nothing is read back here, so the numbers are set by hand: with output format 4 they become
  // release 5.0, format 4.0.
  m_nReleaseMajor = 5;
  m_nFormatMajor = m_nOutputFormat;
  WriteWorkingCopy(path);
  GetGlobalVars().SetProjectFolder(GetFolder());
  return true;
}

bool CQVProjectExc::OnSaveDocument(const std::string& path) {
  if (!m_header.ConfirmOverwrite(path)) return false;
  if (!WriteProjectFile(path, "CQVProjectExc::OnSaveDocument()")) return false;
  // The saved file is read back as the other programs will read it; the data in memory
  // are replaced only by a read that succeeded.
  CQVProjectExc back;
  // This open also writes the working copy and publishes the folder. If it fails, the file on disk
  // has already been replaced, though memory has not.
  if (!back.OnOpenDocument(path)) return false;
  TakeData(back);
  return true;
}

// The argument refers to this object's own member. That holds because the read-back resets only
// the second object, and TakeData overwrites the member after its last use.
bool CQVProjectExc::SaveProject() { return OnSaveDocument(m_strPathName); }

bool CQVProjectExc::WriteWorkingCopy(const std::string& path) {
  const std::string copy = CopyPathOf(path);
  if (copy.empty()) {
    plat::MessageBox(kCopyFailed);
    return false;
  }
  return SaveKeyedText(copy, "CQVProjectExc::WriteWorkingCopy()",
                       [this](CDataStream& s) { return SerializeText(s); }, kCopyFailed);
}

void CQVProjectExc::CloseProject(bool save) {
  // Cleared before the question, so the key is gone even when the user declines the overwrite.
  GetGlobalVars().SetProjectFolder(std::string());
  if (!save) return;
  if (!m_header.ConfirmOverwrite(m_strPathName)) return;
  WriteProjectFile(m_strPathName, "CQVProjectExc::OnSaveDocument()");
}

// Copying is deleted in the base class, so each field is listed by hand. A field added to either
// class needs a line here, or a save keeps its old value instead of the one read back.
void CQVProjectExc::TakeData(CQVProjectExc& o) {
  m_bEmpty = o.m_bEmpty;
  m_nOutputFormat = o.m_nOutputFormat;
  m_header = o.m_header;
  m_strProjectName = std::move(o.m_strProjectName);
  m_strPrefix = std::move(o.m_strPrefix);
  m_strAbbreviation = std::move(o.m_strAbbreviation);
  m_nAutoFileNames = o.m_nAutoFileNames;
  m_nMissingFileState = o.m_nMissingFileState;
  m_nHeightFileType = o.m_nHeightFileType;
  m_nRoughnessFileType = o.m_nRoughnessFileType;
  m_nFeatureFileType = o.m_nFeatureFileType;
  m_heightFiles = std::move(o.m_heightFiles);
  m_roughnessFiles = std::move(o.m_roughnessFiles);
  m_featureFiles = std::move(o.m_featureFiles);
  m_dDefaultHeight = o.m_dDefaultHeight;
  m_dDefaultRoughness = o.m_dDefaultRoughness;
  m_nNoOfMapRegions = o.m_nNoOfMapRegions;
  m_nActiveMapRegion = o.m_nActiveMapRegion;
  m_mapRegion = o.m_mapRegion;
  m_nDefinitionType = o.m_nDefinitionType;
  m_nLatitudeDeg = o.m_nLatitudeDeg;
  m_nLatitudeMin = o.m_nLatitudeMin;
  m_dLatitudeSec = o.m_dLatitudeSec;
  m_nLongitudeDeg = o.m_nLongitudeDeg;
  m_nLongitudeMin = o.m_nLongitudeMin;
  m_dLongitudeSec = o.m_dLongitudeSec;
  m_nReferenceEast = o.m_nReferenceEast;
  m_nReferenceNorth = o.m_nReferenceNorth;
  m_dTrueDirection = o.m_dTrueDirection;
  m_dLongitude = o.m_dLongitude;
  m_dLatitude = o.m_dLatitude;
  m_dTimeZone = o.m_dTimeZone;
  m_nEarthCurve = o.m_nEarthCurve;
  m_nEarthRefract = o.m_nEarthRefract;
  m_nEarthRadiusKM = o.m_nEarthRadiusKM;
  m_dEarthRCoeff = o.m_dEarthRCoeff;
  m_strBackgroundMap = std::move(o.m_strBackgroundMap);
  m_bUseMapArchive = o.m_bUseMapArchive;
  m_bUseMapArchiveSingle = o.m_bUseMapArchiveSingle;
  m_mapGroups = std::move(o.m_mapGroups);
  m_backgroundMaps = std::move(o.m_backgroundMaps);
  // Destroys the layouts held until now; a raw CLayout pointer into them must not be kept across a
  // save.
  m_layouts = std::move(o.m_layouts);
  m_textBox = o.m_textBox;
  m_strAltitudePath = std::move(o.m_strAltitudePath);
  m_strRoughnessPath = std::move(o.m_strRoughnessPath);
  m_strTurbinePath = std::move(o.m_strTurbinePath);
  m_strGeometryPath = std::move(o.m_strGeometryPath);
  m_strMapPath = std::move(o.m_strMapPath);
  // Saving to a different path therefore makes that file the current project.
  m_strPathName = std::move(o.m_strPathName);
  m_strFolder = std::move(o.m_strFolder);
  m_strFileName = std::move(o.m_strFileName);
  m_nReleaseMajor = o.m_nReleaseMajor;
  m_nReleaseMinor = o.m_nReleaseMinor;
  m_nFormatMajor = o.m_nFormatMajor;
  m_nFormatMinor = o.m_nFormatMinor;
  // Moved-from strings and vectors have unspecified contents, so the source is reset to a defined
  // state.
  o.ResetData();
}
