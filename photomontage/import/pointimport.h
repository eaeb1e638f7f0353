#pragma once
// Survey lists of viewpoints and locators read from text files, in fixed character
// columns or in free fields, and appended to the open viewpoint set or run; viewpoints
// from another viewpoint file and locators from another run file. The dialogs hold the
// settings and show the messages; everything else is here.
#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

class CMapRegion;
class CQVProject;
class CQvMontageData;
class CQvWireData;

// A column range: in fixed format 1-based character columns, both inclusive; in free
// format start is the field number and end is unused. A start of 0 means not in the file.
struct CImportColumn {
  int32_t start = 0, end = 0;
};

// What a failed check or read says, and (for a check) which field takes the focus.
struct CImportResult {
  bool ok = true;
  std::string message;
  int32_t field = 0;
  static CImportResult Fail(std::string text, int32_t focus = 0) { return {false, std::move(text), focus}; }
};

struct CViewpointImportSettings {
  // Fields named as the focus of a failed check.
  enum Field : int32_t {
    fieldNone = 0, fieldFile, fieldEasting, fieldNorthing, fieldTargetEasting, fieldTargetNorthing,
    fieldHeight, fieldDirection, fieldIncAngle, fieldPitch, fieldTitle
  };
  int32_t ReadTitle = 0;
  int32_t DeleteAll = 0;
  int32_t Format = 0;  // 0 free, 1 fixed
  int32_t HeaderLines = 0;
  int32_t PointsToRead = 0;  // 0 all
  CImportColumn Easting{1, 1}, Northing{1, 1}, Title, TargetEasting, TargetNorthing, Height,
      Direction, IncAngle, Pitch;
  int32_t DefTargetEasting = 0, DefTargetNorthing = 0;
  double DefHeight = 0.0, DefDirection = 0.0, DefIncAngle = 90.0, DefPitch = 0.0;
  int32_t UseDefTargetEasting = 0, UseDefTargetNorthing = 0, UseDefHeight = 0;
  int32_t UseDefDirection = 0, UseDefIncAngle = 0, UseDefPitch = 0;
  std::string FileName;
};

struct CLocatorImportSettings {
  enum Field : int32_t {
    fieldNone = 0, fieldFile, fieldEasting, fieldNorthing, fieldLabelHeight, fieldMarkerHeight,
    fieldLabel
  };
  int32_t DeleteAll = 0;
  int32_t ReadLabel = 0;
  int32_t Format = 0;
  int32_t HeaderLines = 0;
  int32_t PointsToRead = 0;
  CImportColumn Easting{0, 1}, Northing{0, 1}, LabelHeight{0, 1}, MarkerHeight{0, 1}, Label{0, 1};
  double DefLabelHeight = 0.0, DefMarkerHeight = 0.0;
  int32_t UseDefLabelHeight = 0, UseDefMarkerHeight = 0;
  std::string FileName;
};

// One point as read: optional values not given are 0 (targets), 9999 (eye height) or 999
// (angles).
struct CImportedViewpoint {
  static constexpr double kNoHeight = 9999.0, kNoAngle = 999.0;
  int32_t Easting = 0, Northing = 0, TargetEasting = 0, TargetNorthing = 0;
  double Height = kNoHeight, Direction = kNoAngle, IncAngle = kNoAngle, Pitch = kNoAngle;
  std::string Title;
};

struct CImportedLocator {
  int32_t Easting = 0, Northing = 0;
  double LabelHeight = 0.0, MarkerHeight = 0.0;
  std::string Label;
};

class CPointTextImport {
 public:
  // The point buffer's size: one more point is refused.
  static constexpr int32_t kMaxPoints = 9999;

  // The dialogs' checks on OK, before the file is opened.
  static CImportResult CheckViewpointSettings(const CViewpointImportSettings& s);
  static CImportResult CheckLocatorSettings(const CLocatorImportSettings& s);

  // Reads the points of a text file. Lines are read whole; a carriage return before the
  // line feed is dropped, and the line feed counts in the length tests. On failure the
  // points are cleared.
  static CImportResult ReadViewpoints(std::istream& in, const CViewpointImportSettings& s,
                                      std::vector<CImportedViewpoint>& points);
  static CImportResult ReadLocators(std::istream& in, const CLocatorImportSettings& s,
                                    std::vector<CImportedLocator>& points);
  // The same from the settings' file; an open failure names the place given.
  static CImportResult ReadViewpointFile(const CViewpointImportSettings& s,
                                         std::vector<CImportedViewpoint>& points);
  static CImportResult ReadLocatorFile(const CLocatorImportSettings& s,
                                       std::vector<CImportedLocator>& points);

  // Appends read viewpoints to the set (after deleting all with the flag, identifiers
  // then start at 1). Refused when every point lies off the set's map region; a message
  // counting the points off the region is given back with ok set.
  static CImportResult AppendViewpoints(CQvWireData& wire, const std::vector<CImportedViewpoint>& points,
                                        bool deleteAll, bool titles);
  static void AppendLocators(CQvMontageData& run, const std::vector<CImportedLocator>& points,
                             bool deleteAll);

  // Viewpoints of another viewpoint file, and locators of another run file, appended.
  static CImportResult AppendViewpointFile(CQvWireData& wire, CQVProject* project,
                                           const CMapRegion* region, const std::string& path,
                                           bool deleteAll);
  static CImportResult AppendLocatorFile(CQvMontageData& run, CQVProject* project,
                                         const CMapRegion* region, const std::string& path,
                                         bool deleteAll);

  // The bearing in degrees (0..360) from the point to the target.
  static double Bearing(int32_t easting, int32_t northing, int32_t targetEasting, int32_t targetNorthing);
};
