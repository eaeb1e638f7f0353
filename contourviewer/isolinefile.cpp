/*
 * Moves one contour data set between files and the user's dialogs. Reading first settles the open
 * questions in ChooseReading, then loads with that choice and raises m_bDataLoaded once contours
 * are there. SaveDocument and SaveDocumentAs call each other: a plain Save that must not reuse its
 * name goes to the dialog, which comes back with fromSaveAs set so that the checks are not
 * repeated. Those checks rest on m_nFileFormat, the format of the open file, and
 * m_strUncheckedName, a name ApplyProperties made up without asking about an existing file.
 * Merging works on a data set of its own.
 */
#include "contourviewer/isolinefile.h"

#include "contourviewer/contourfiletable.h"
#include "foundation/errors/errorlist.h"
#include "mapdata/formats/arcshape.h"
#include "platform/filechoice.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "terrain/contours/contourfilekind.h"

#include <cctype>
#include <cstdio>
#include <string>

namespace {

void Inform(const std::string& text) {
  plat::MessageBox(text, {}, plat::Buttons::Ok, plat::Icon::Information);
}

// Returns to the current folder of its construction, as the file dialogs' callers do.
class KeepCurrentFolder {
 public:
  KeepCurrentFolder() : m_strFolder(plat::CurrentFolder()) {}
  ~KeepCurrentFolder() {
    // An empty folder name means that none was obtained, and then the current folder is left as it
    // is.
    if (!m_strFolder.empty()) plat::SetCurrentFolder(m_strFolder);
  }
  KeepCurrentFolder(const KeepCurrentFolder&) = delete;
  KeepCurrentFolder& operator=(const KeepCurrentFolder&) = delete;
  const std::string& Folder() const { return m_strFolder; }

 private:
  std::string m_strFolder;
};

// The chosen name with ".ext" added when its file name has no extension.
std::string WithExtension(const std::string& path, const std::string& ext) {
  // Looks at the file name alone, so a dot in a folder name does not count: "a.b/site" with CTH
  // becomes "a.b/site.CTH".
  if (ext.empty() || plat::FileNamePart(path).find('.') != std::string::npos) return path;
  return path + "." + ext;
}

// " height", " roughness" ... as the append messages name the open data.
std::string DataTypeWord(int32_t dataType) {
  std::string word = std::string(" ") + CMapConList::DataTypeName(dataType);
  // The cast to unsigned char is needed because tolower is undefined for negative character
  // values.
  for (char& c : word) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return word;
}

}  // namespace

CQvIsolineFile::CQvIsolineFile() = default;

CQvIsolineFile::~CQvIsolineFile() = default;

// ------------------------------------------------------------------------ reading

bool CQvIsolineFile::ReadContourFile(const std::string& fileName) {
  // Lowered before any question is asked, so after a cancelled dialog WriteContourFile refuses to
  // write.
  m_bDataLoaded = 0;
  if (fileName.empty()) return false;
  m_nShapeRep = 0;
  const std::optional<ContourReadChoice> choice = ChooseReading(fileName);
  return choice && ReadContourFile(fileName, *choice);
}

std::optional<ContourReadChoice> CQvIsolineFile::ChooseReading(const std::string& fileName) {
  if (fileName.empty()) return std::nullopt;
  ContourReadChoice choice;
  choice.ext = CContourFileTable::Extension(fileName);
  if (choice.ext == "SHP") {
    // With no dialogs attached the answer is empty, which counts as cancelling; so does a
    // representation outside 1 to 4.
    const std::optional<int32_t> rep =
        m_pDialogs ? m_pDialogs->ChooseShapeRepresentation() : std::nullopt;
    if (!rep || *rep < 1 || *rep > 4) return std::nullopt;
    choice.shapeRep = *rep;
  }
  if (!CContourFileTable::IsReadable(choice.ext)) {
    const std::optional<std::string> chosen =
        m_pDialogs
            ? m_pDialogs->ChooseFileType("Unrecognised file type - please select from list below.")
            : std::nullopt;
    if (!chosen || !CContourFileTable::IsReadable(*chosen)) return std::nullopt;
    // The chosen type stands in for the extension from here on; the file name itself is not
    // changed.
    choice.ext = *chosen;
  }
  // Asked after the type question, so a file the user has just declared to be a MAP gets it too.
  // Anything but No means height data.
  if (choice.ext == "MAP") {
    const std::string question = std::string("Either height data or roughness data ") +
                                 "can be read and displayed.\n" +
                                 "The default is to read and display height data.\n\n" +
                                 "Is this correct?  " +
                                 "Answer NO to read and display roughness data.\n";
    choice.mapAsRoughness =
        plat::MessageBox(question, {}, plat::Buttons::YesNo, plat::Icon::Question) == plat::IdNo;
  }
  return choice;
}

bool CQvIsolineFile::ReadContourFile(const std::string& fileName, const ContourReadChoice& choice) {
  m_bDataLoaded = 0;
  if (fileName.empty()) return false;
  m_nShapeRep = choice.shapeRep;
  const ContourFileKind kind = ContourFileKindOf(choice.ext, choice.mapAsRoughness, m_nShapeRep);
  m_ConData.m_nDataType = kind.dataType;
  m_ConData.m_nContourType = kind.contourType;
  // A kind without a default value of its own keeps the one the data set already has.
  m_ConData.SetDefaultValue(kind.defaultValue.value_or(m_ConData.m_dDefaultValue));
  // Negative means failure. The box then shows the data set's own text for error numbers below 1,
  // and the numbered error text with the file name for the others.
  if (m_ConData.ReadFile(fileName, kind.format, false, 0, 0) < 0) {
    // What is wrong, and with which file.
    plat::MessageBox(m_ConData.m_nError < 1 ? m_ConData.GetErrorText()
                                            : GetErrorNumberText(m_ConData.m_nError, fileName, ""));
    return false;
  }
  // Set once the read has succeeded; SaveDocument compares m_nFileFormat with the writer a path
  // would get.
  m_nFormat = m_nFileFormat = kind.format;
  // The shapefile reader sets the contour type from the shapes; the choice holds.
  if (kind.format == CMapConList::fmtShapefile) m_ConData.m_nContourType = kind.contourType;
  // A file that reads without error but holds no contours still counts as a failure, and
  // m_bDataLoaded stays 0.
  if (m_ConData.GetCount() < 1) {
    plat::MessageBox("No contours read\n\n" + fileName);
    return false;
  }
  m_bDataLoaded = 1;
  m_dValueLow = m_ConData.m_dLowLevel;
  m_dValueHigh = m_ConData.m_dHighLevel;
  m_strUncheckedName.clear();
  return true;
}

bool CQvIsolineFile::WriteContourFile(const std::string& path) {
  if (!m_bDataLoaded || path.empty()) return false;
  // The writer follows from the path's extension, not from the format that was read. A result
  // other than 1 is a failure.
  if (m_ConData.WriteFile(path, CContourFileTable::WriteFormat(path), 0) != 1) {
    plat::MessageBox(m_ConData.GetErrorText());
    return false;
  }
  return true;
}

void CQvIsolineFile::ResetData() {
  m_ConData.DeleteShapeReader();
  m_ConData.Clear();
  m_bDataLoaded = 0;
  m_nShapeRep = 0;
  m_nFormat = m_nFileFormat = 0;
  m_strUncheckedName.clear();
}

// ------------------------------------------------------------------------- saving

ContourSaveOutcome CQvIsolineFile::SaveDocument(const std::string& path,
                                                const std::string& docPath, bool modified,
                                                bool fromSaveAs) {
  // The answer for every refusal or failure: nothing written, with the caller's modified flag and
  // document path handed back unchanged.
  ContourSaveOutcome kept{false, false, modified, docPath};
  const std::string ext = CContourFileTable::Extension(path);
  if (ext == "SHP") {
    Inform("Shape files cannot be saved directly.\n\nPlease use File Save As.");
    return kept;
  }
  if (!fromSaveAs && modified) {
    // The own writer would put its format under a name that another reader opens.
    if (CContourFileTable::WriteFormat(path) != m_nFileFormat)
      return SaveDocumentAs(docPath, modified);
    // The name was derived from a new data type, not picked in a dialog, so an existing file of
    // that name needs the user's consent. Declining leads to Save As. A path that comes from Save
    // As skips this, its dialog having asked already.
    if (!m_strUncheckedName.empty() && path == m_strUncheckedName && plat::PathExists(path)) {
      if (!plat::ConfirmReplace(path)) return SaveDocumentAs(docPath, modified);
    }
  }
  // An unmodified document counts as saved without being written, hence written stays false until
  // WriteContourFile succeeds.
  ContourSaveOutcome done{true, false, false, docPath};
  if (modified) {
    if (!WriteContourFile(path)) return kept;
    done.written = true;
  }
  // Taking over the writer's format lets the next Save pass the format test above; a TCN document
  // saved as CTH would otherwise be sent to Save As again. After MAP, DXF or E00 the document
  // keeps its old path and format.
  if (ext != "MAP" && ext != "DXF" && ext != "E00") {
    done.path = path;
    // The document is now the file written, in the writer's format: Save writes it again.
    if (done.written) m_nFileFormat = CContourFileTable::WriteFormat(path);
    if (path != m_strUncheckedName || done.written) m_strUncheckedName.clear();
  } else {
    Inform(
        "The data format has been saved but it cannot be retained internally.\n\n"
        "The original data file is still active.");
  }
  return done;
}

ContourSaveOutcome CQvIsolineFile::SaveDocumentAs(const std::string& docPath, bool modified) {
  const ContourSaveOutcome kept{false, false, modified, docPath};
  const std::string ext = CContourFileTable::Extension(docPath);
  // The representation decides which filter the dialog offers, so it is settled first. This call
  // just stores it and returns; the export happens when Save As is chosen again.
  if (ext == "SHP" && m_nShapeRep == 0) {
    Inform("Shape file representation needs setting for export.");
    const std::optional<int32_t> rep =
        m_pDialogs ? m_pDialogs->ChooseShapeRepresentation() : std::nullopt;
    if (rep && *rep >= 1 && *rep <= 4) {
      m_nShapeRep = *rep;
      Inform("Select File Save As again to export the file.");
    }
    return kept;
  }
  // Lives until the function returns, so the SaveDocument call at the end still runs in the folder
  // the dialog left current, and each way out below restores the old one.
  KeepCurrentFolder folder;
  plat::FileChoiceRequest request;
  request.kind = plat::FileChoiceRequest::Kind::Save;
  request.title = "Save As";
  request.filter = CContourFileTable::SaveAsFilter(ext, m_ConData.m_nDataType, m_nShapeRep);
  // A file whose writer is not its reader (TCN, RBS, NTF, a shapefile) is offered the
  // own extension of its data, so that a name typed without one, or the name offered,
  // does not put the own format under a name another reader opens.
  std::string saveExt = ext;
  std::string name = plat::FileNamePart(docPath);
  if (CContourFileTable::WriteFormat(docPath) != m_nFileFormat) {
    saveExt = CContourFileTable::OwnExtension(m_ConData.m_nDataType);
    // Replaces the last three characters and keeps the dot: SITE.TCN becomes SITE.CTH when the
    // data's own extension is CTH.
    if (name.size() > 3) name = name.substr(0, name.size() - 3) + saveExt;
  }
  request.defaultExtension = saveExt;
  request.initialFolder = folder.Folder();
  request.initialName = name;
  request.mustExist = false;
  request.confirmOverwrite = true;
  const std::optional<std::string> chosen = plat::ChooseFile(request);
  if (!chosen || chosen->empty()) return kept;
  // Modified is passed as true so that the file is written even when the data has not changed. The
  // second true skips the checks that could lead back here.
  return SaveDocument(WithExtension(*chosen, saveExt), docPath, true, true);
}

// ------------------------------------------------------------------------ append

bool CQvIsolineFile::AppendFile(const std::string& docPath) {
  const std::string ext = CContourFileTable::Extension(docPath);
  if (ext == "SHP") {
    Inform(std::string("Cannot append to an open shape file.\n\n") +
           "Use File Save As specifying a Quorvane file type before appending.");
    return false;
  }
  KeepCurrentFolder folder;
  plat::FileChoiceRequest request;
  request.kind = plat::FileChoiceRequest::Kind::Open;
  request.title = "Open";
  request.filter = CContourFileTable::AppendFilter(ext);
  request.initialFolder = folder.Folder();
  const std::optional<std::string> chosen = plat::ChooseFile(request);
  if (!chosen || chosen->empty()) return false;
  // A WAsP map document takes WAsP maps with its own data type; its title stays.
  const bool wasp = m_nFileFormat == CMapConList::fmtWaspMap;
  // Copied before the read and put back before its result is examined, so a failed append keeps
  // the title too.
  const std::string title = m_ConData.m_strTitle;
  const int32_t format = wasp ? CMapConList::fmtWaspMap : CMapConList::fmtOwn;
  const int32_t read = m_ConData.ReadFile(*chosen, format, true, 0, 0);
  if (wasp) m_ConData.m_strTitle = title;
  if (read < 0) {
    char text[160];
    // The two mismatches are worded from the open data's type, which the appended file had to
    // match. The type word brings its own leading space, hence "a%s" in the format.
    if (m_ConData.m_nError == CMapConList::errDataType) {
      std::snprintf(text, sizeof text, "The file being appended is not a%s data file.",
                    DataTypeWord(m_ConData.m_nDataType).c_str());
      plat::MessageBox(text);
    } else if (m_ConData.m_nError == CMapConList::errContourType) {
      std::snprintf(text, sizeof text, "The file being appended is not of %s contour type.",
                    CMapConList::ContourTypeName(m_ConData.m_nContourType));
      plat::MessageBox(text);
    } else {
      plat::MessageBox("Error reading " + *chosen + ".\n\n" + m_ConData.GetErrorText());
    }
    return false;
  }
  return true;
}

// ------------------------------------------------------------ file information

ContourFileProperties CQvIsolineFile::GetProperties() const {
  return {m_ConData.m_strTitle, m_ConData.m_nDataType, m_ConData.m_nContourType,
          m_ConData.m_dDefaultValue};
}

std::string CQvIsolineFile::ApplyProperties(const ContourFileProperties& values,
                                            const std::string& docPath, bool& modified) {
  const ContourFileProperties before = GetProperties();
  // A new title marks the document modified but does not affect its path. The flag is raised here
  // and never lowered, so earlier changes are not forgotten.
  if (values.title != before.title) {
    m_ConData.m_strTitle = values.title;
    modified = true;
  }
  if (values.dataType == before.dataType && values.contourType == before.contourType &&
      values.defaultValue == before.defaultValue)
    return docPath;
  modified = true;
  m_ConData.m_nDataType = values.dataType;
  m_ConData.m_nContourType = values.contourType;
  m_ConData.m_dDefaultValue = values.defaultValue;
  // A change of contour type or default value alone keeps the file name, as the own extension
  // depends on the data type.
  if (values.dataType == before.dataType) return docPath;
  if (values.dataType == CMapConList::dtRoughness || values.dataType == CMapConList::dtBoundary) {
    // CloseContour works on the data set's current contour, so the loop makes each contour current
    // in turn and then restores the one that was.
    CMapContour* const current = m_ConData.m_pCurrent;
    for (int k = 0; k < m_ConData.GetCount(); ++k) {
      m_ConData.m_pCurrent = m_ConData.GetContour(static_cast<size_t>(k));
      m_ConData.CloseContour();
    }
    m_ConData.m_pCurrent = current;
  }
  // SITE.CTH changed to data type 2 becomes SITE.CTR. A path of three characters or fewer is kept
  // whole and gets the extension appended.
  const std::string stem = docPath.size() > 3 ? docPath.substr(0, docPath.size() - 3) : docPath;
  m_strUncheckedName = stem + CContourFileTable::OwnExtension(values.dataType);
  return m_strUncheckedName;
}

// ---------------------------------------------------------------------- merged New

bool CQvIsolineFile::WriteMergedFile(const ContourMergeRequest& request) {
  if (request.files.empty()) return false;
  // A separate data set, so the open document is untouched whether the merge succeeds or fails.
  CMapConData merged;
  if (request.dataType >= 1 && request.dataType <= 5) merged.m_nDataType = request.dataType;
  // A contour type outside 1 to 5 is derived from the data type: normal for height and feature
  // data, region for the rest. It looks at merged's type, not the request's, because an
  // out-of-range request has left the default in place.
  if (request.contourType >= 1 && request.contourType <= 5)
    merged.m_nContourType = request.contourType;
  else
    merged.m_nContourType =
        merged.m_nDataType == CMapConList::dtHeight || merged.m_nDataType == CMapConList::dtFeature
            ? CMapConList::ctNormal
            : CMapConList::ctRegion;
  for (size_t i = 0; i < request.files.size(); ++i) {
    // The first file starts the data set and the later ones are appended to it. One failure ends
    // the merge before any output is written.
    if (merged.ReadFile(request.files[i], CMapConList::fmtOwn, i > 0, 0, 0) < 0) {
      plat::MessageBox("Error reading " + request.files[i] + "\n\n" + merged.GetErrorText());
      return false;
    }
  }
  if (merged.GetCount() < 1) {
    plat::MessageBox("No contours read from the files.");
    return false;
  }
  merged.m_nOriginEasting = merged.m_nOriginNorthing = 0;
  // The requested bounds replace the data set's when they enclose an area; four zeros, for
  // instance, leave them as they are.
  if (request.west < request.east && request.south < request.north) {
    merged.m_nWest = request.west;
    merged.m_nEast = request.east;
    merged.m_nSouth = request.south;
    merged.m_nNorth = request.north;
  }
  if (merged.WriteFile(request.outputFile, CMapConList::fmtOwn, 0) != 1) {
    plat::MessageBox(merged.GetErrorText());
    return false;
  }
  return true;
}
