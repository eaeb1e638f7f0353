#pragma once
// The contour viewer's file rules apart from its windows: the data set the view shows,
// how a file name becomes that data set and back (the reader or writer by extension),
// and what the document's Save, Save As, Append, File Information and merged New do
// with it. Messages go through the message service and file choices through the
// file-choice service; the two dialogs the reading may need come from ContourFileDialogs,
// which the windows install (tests script it).
//
// The document keeps its path, title and modified flag; these operations take them and
// return what they become (ContourSaveOutcome), so that the document only applies them.
#include "terrain/contours/mapcondata.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The dialogs of the reading and of Save As. Without them (null) both count as cancelled.
class ContourFileDialogs {
 public:
  virtual ~ContourFileDialogs() = default;
  // The shape data representation dialog: 1 height, 2 roughness, 3 feature, 4 boundary
  // (the chosen button plus 1), or nothing on Cancel.
  virtual std::optional<int32_t> ChooseShapeRepresentation() = 0;
  // The file-type dialog with the text given, the first choice preselected: "CTH", "CTR",
  // "QVM", "CTB" or "MAP", or nothing on Cancel.
  virtual std::optional<std::string> ChooseFileType(const std::string& text) = 0;
};

// How a file is to be read, as its extension and the reading's dialogs decide: the
// reader's extension (the file's own, or the type chosen for an unknown one), the
// shapefile representation (0 for other files) and the WAsP map's choice of roughness.
struct ContourReadChoice {
  std::string ext;
  int32_t shapeRep = 0;
  bool mapAsRoughness = false;
};

// The document's state after a save: what OnSaveDocument answers, whether a file was
// written, the modified flag and the document's path (path name, title and stored path).
struct ContourSaveOutcome {
  bool saved = false;
  bool written = false;
  bool modified = false;
  std::string path;
};

// Title and kinds of the data set, as the file properties dialog edits them.
struct ContourFileProperties {
  std::string title;
  int32_t dataType = 0;
  int32_t contourType = 0;
  double defaultValue = 0.0;
};

// What the new-contour-file dialog gives a merged New: the files it is based on (read in
// order, the first replacing), the data and contour types (1 to 5 taken, else the
// defaults), the region (taken when proper) and the file to write.
struct ContourMergeRequest {
  std::vector<std::string> files;
  int32_t dataType = 0;
  int32_t contourType = 0;
  int32_t west = 0, south = 0, east = 0, north = 0;
  std::string outputFile;
};

class CQvIsolineFile {
 public:
  CQvIsolineFile();
  ~CQvIsolineFile();
  CQvIsolineFile(const CQvIsolineFile&) = delete;
  CQvIsolineFile& operator=(const CQvIsolineFile&) = delete;

  void SetDialogs(ContourFileDialogs* dialogs) { m_pDialogs = dialogs; }

  // ------------------------------------------------------------------ the view's data
  // Reads the file into the data set by its extension (the representation dialog for SHP,
  // the file-type dialog for unknown extensions, the height-or-roughness question for
  // MAP). True when the file was read and holds a contour; otherwise the reason is shown
  // (nothing for a cancelled dialog) and the data-loaded flag stays clear.
  bool ReadContourFile(const std::string& fileName);
  // The dialogs and the question alone, so that an open asks them before it closes the
  // open file: nothing when one was cancelled or the name is empty. Changes no data.
  std::optional<ContourReadChoice> ChooseReading(const std::string& fileName);
  // Reads as chosen, with no dialog; otherwise as ReadContourFile.
  bool ReadContourFile(const std::string& fileName, const ContourReadChoice& choice);
  // Writes the data set by the path's extension (DXF, E00, MAP, else the own format). False
  // without data or path, or with the data set's error text shown when the write failed.
  bool WriteContourFile(const std::string& path);
  // The view's reset: the shapefile reader deleted, the data set cleared, not loaded.
  void ResetData();

  // ------------------------------------------------------------ the document's rules
  // OnSaveDocument (path) of a document at docPath: File > Save, or (fromSaveAs) the save
  // to the path chosen in Save As. A shapefile is refused; Save of a file whose writer is
  // not its reader (TCN, RBS, NTF, a WAsP map read under another extension) runs Save As
  // instead and leaves the original alone; Save onto a name that File Information made
  // up asks before replacing an existing file. A failed write answers false and keeps the
  // modified flag and docPath. MAP, DXF and E00 keep docPath (with a message).
  ContourSaveOutcome SaveDocument(const std::string& path, const std::string& docPath,
                                  bool modified, bool fromSaveAs = false);
  // File > Save As: the filter by the kind of data, the save dialog in the current folder
  // (offering the own extension of the data for a file its writer cannot read back),
  // then SaveDocument of the choice (modified). A cancelled dialog, or a shapefile whose
  // representation still had to be chosen, leaves docPath and the flag as they were.
  ContourSaveOutcome SaveDocumentAs(const std::string& docPath, bool modified);
  // File > Append Contour File: the open dialog by the document's extension, then the
  // chosen file appended (a WAsP map to a WAsP map document, else the own format). True
  // when contours were appended: the document is then modified and the region follows
  // the data set's extent. Failures are shown.
  bool AppendFile(const std::string& docPath);
  // The data set's title and kinds for the properties dialog.
  ContourFileProperties GetProperties() const;
  // File Information's OK: stores the values; a new data type closes every contour of
  // roughness and boundary data and renames the document to the type's own extension
  // without touching the disk (a later Save asks before replacing a file of that name).
  // Returns the document's path afterwards; modified is set when anything changed.
  std::string ApplyProperties(const ContourFileProperties& values, const std::string& docPath,
                              bool& modified);
  // A merged New: reads the files into a temporary data set and writes it as an own
  // contour file. True when written (the caller then opens outputFile); otherwise the
  // reason is shown.
  bool WriteMergedFile(const ContourMergeRequest& request);

  // The data set, which also owns the shapefile reader after a shapefile was read.
  CMapConData m_ConData;
  int32_t m_nFormat = 0;          // format code of the last reading
  int32_t m_nFileFormat = 0;      // format of the document's file: the reading's, or the last save's
  int32_t m_nShapeRep = 0;        // 0 not chosen, 1 height, 2 roughness, 3 feature, 4 boundary
  int32_t m_bDataLoaded = 0;
  double m_dValueLow = 0.0, m_dValueHigh = 0.0;
  // A name File Information made up for a new data type, not yet checked against the disk.
  std::string m_strUncheckedName;

 private:
  ContourFileDialogs* m_pDialogs = nullptr;
};
