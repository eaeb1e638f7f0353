/*
 * Brings viewpoints and locators into the open documents, either from text files in fixed columns
 * or free format, or from other viewpoint and run files. For text, the Check methods test the
 * settings, the Read methods turn lines into plain records, and the Append methods write those
 * records into the document. The Read methods rely on settings that have passed the checks and
 * empty their list when a line is refused. Documents are changed only in the Append methods, after
 * the tests that can refuse the import, so a refusal leaves even a delete-all request undone.
 */
#include "photomontage/import/pointimport.h"

#include "datadocs/viewpoint.h"
#include "foundation/errors/errorlist.h"
#include "foundation/files/textutil.h"
#include "photomontage/data/qvmontagedata.h"
#include "photomontage/data/qvwiredata.h"
#include "platform/files.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <istream>
#include <limits>
#include <sstream>

namespace {

constexpr const char* kNoFileChosen = "Please select a file";

// A decimal number as the C run time reads it; anything not finite reads as 0.
double ToNumber(const std::string& text) {
  // Reading stops at the first character that cannot belong to a number, so "12.5m" gives 12.5 and
  // blank text gives 0.
  const double v = std::strtod(text.c_str(), nullptr);
  return std::isfinite(v) ? v : 0.0;
}

// Made whole by adding a half and cutting the fraction, held in range.
int32_t ToWhole(double v) {
  v += 0.5;
  // The limits are tested before the cast, because converting a double outside the range of
  // int32_t is undefined. Inside it, 412345.5 becomes 412346.
  if (v >= 2147483647.0) return std::numeric_limits<int32_t>::max();
  if (v <= -2147483648.0) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(v);
}

// One line as the readers see it: the text with its line feed when it had one (a
// carriage return before the line feed dropped).
bool NextLine(std::istream& in, std::string& line) {
  // A last line without a line feed is still returned; false comes only when nothing at all is
  // left.
  if (!std::getline(in, line)) return false;
  if (!in.eof()) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // The line feed counts towards the length tested by Reaches: a line of 12 characters reaches
    // column 13, unless it is the last and has no line feed.
    line += '\n';
  }
  return true;
}

// Columns start..end (1-based, inclusive) of the line, as far as it reaches.
std::string Columns(const std::string& line, int32_t start, int32_t end) {
  // Columns 8 to 13 of "123456 654321" give "654321". A start beyond the end of the line gives
  // empty text, which ToNumber reads as 0.
  start = std::max<int32_t>(start, 1);
  const int64_t last = std::min<int64_t>(end, static_cast<int64_t>(line.size()));
  if (last < start) return {};
  return line.substr(static_cast<size_t>(start - 1), static_cast<size_t>(last - start + 1));
}

bool Reaches(const std::string& line, int32_t end) {
  return static_cast<int64_t>(line.size()) >= end;
}

// Both ends must be above 0. Easting and Northing are read without this test, since a point cannot
// do without them.
bool InUse(const CImportColumn& c) { return c.start > 0 && c.end > 0; }

// Blanks go from both ends, line ends from the back only, and tabs stay. Text of nothing but
// blanks becomes empty.
std::string TrimTitle(std::string t) {
  while (!t.empty() && (t.back() == '\n' || t.back() == '\r' || t.back() == ' ')) t.pop_back();
  const size_t lead = t.find_first_not_of(' ');
  return lead == std::string::npos ? std::string() : t.substr(lead);
}

// The fields of a free-format line up to position last; at titlePos (0 none) the rest of
// the line is the title.
std::vector<std::string> FreeFields(const std::string& line, int32_t last, int32_t titlePos,
                                    std::string* title) {
  // Slot 0 stays unused so that a position from the settings, counted from 1, is the index itself.
  std::vector<std::string> fields(static_cast<size_t>(std::max<int32_t>(last, 0)) + 1);
  std::string rest = line;
  for (int32_t n = 1; n <= last; ++n) {
    // With the title at position 3, two fields are taken and all that is left becomes the title.
    // Fields from there on stay empty and would read as 0, which is why the settings checks want
    // the title after all other values.
    if (titlePos > 0 && n == titlePos) {
      if (title) *title = rest;
      break;
    }
    NextToken(fields[static_cast<size_t>(n)], rest);
  }
  return fields;
}

// A position of 0 means the value is not in the file. It gives 0 here, so a caller that must tell
// "not given" from a real 0 has to test the position itself.
double Field(const std::vector<std::string>& fields, int32_t position) {
  if (position <= 0 || position >= static_cast<int32_t>(fields.size())) return 0.0;
  return ToNumber(fields[static_cast<size_t>(position)]);
}

// The format must hold exactly one %ld, which takes the number.
std::string PointText(const char* format, size_t point) {
  char text[128];
  std::snprintf(text, sizeof text, format, static_cast<long>(point));
  return text;
}

// The file's bytes as a stream; false with the open failure's message.
bool OpenText(const std::string& path, const char* place, std::istringstream& in, CImportResult& r) {
  plat::File file;
  if (!file.Open(path, plat::OpenMode::Read)) {
    r = CImportResult::Fail(GetErrorNumberText(file.Cause(), path.c_str(), place));
    return false;
  }
  std::string bytes;
  char buffer[65536];
  // Reads until a call returns nothing, so the readers get the complete text in memory and the
  // file need not stay open.
  for (size_t n; (n = file.Read(buffer, sizeof buffer)) > 0;) bytes.append(buffer, n);
  in.str(bytes);
  return true;
}

}  // namespace

double CPointTextImport::Bearing(int32_t easting, int32_t northing, int32_t targetEasting,
                                 int32_t targetNorthing) {
  // The easting difference goes first, so the angle runs clockwise from grid north: a target due
  // east gives 90, one due west gives -90 and so 270. Two equal points give 0. Widening to double
  // before subtracting keeps far apart coordinates from overflowing.
  double a = std::atan2(static_cast<double>(targetEasting) - easting,
                        static_cast<double>(targetNorthing) - northing) * 180.0 / M_PI;
  if (a < 0) a += 360.0;
  return a;
}

// Stops at the first problem and returns its message with the number of the field it belongs to,
// so the order of the tests decides what the user sees first.
CImportResult CPointTextImport::CheckViewpointSettings(const CViewpointImportSettings& s) {
  using F = CViewpointImportSettings;
  if (s.FileName.empty()) return CImportResult::Fail("Please specify a file name", F::fieldFile);
  // The order must match pos further down, because the free-format loop uses one index for both
  // tables.
  const std::pair<const CImportColumn*, int32_t> values[] = {
      {&s.Easting, F::fieldEasting},       {&s.Northing, F::fieldNorthing},
      {&s.TargetEasting, F::fieldTargetEasting}, {&s.TargetNorthing, F::fieldTargetNorthing},
      {&s.Height, F::fieldHeight},         {&s.Direction, F::fieldDirection},
      {&s.IncAngle, F::fieldIncAngle},     {&s.Pitch, F::fieldPitch}};
  if (s.Format == 1) {
    for (const auto& [c, field] : values)
      if (c->end < c->start) return CImportResult::Fail("End character cannot be less than start", field);
    const CImportColumn &e = s.Easting, &n = s.Northing;
    // Ranges are inclusive: 1 to 6 and 6 to 12 overlap in column 6, 1 to 6 and 7 to 12 do not.
    if ((e.start <= n.start && e.end >= n.start) || (n.start <= e.start && n.end >= e.start))
      return CImportResult::Fail("There is an overlap between East and North", F::fieldEasting);
    if (s.ReadTitle) {
      // A title start of 0 is named as such before the other values are compared with it.
      if (s.Title.start == 0) return CImportResult::Fail("Title character start cannot be 0", F::fieldTitle);
      // Columns left at 0 pass, since their end lies before a title start of 1 or more.
      for (const auto& [c, field] : values)
        if (c->end >= s.Title.start)
          return CImportResult::Fail("Title must start after all other values", F::fieldTitle);
      if (s.Title.end < s.Title.start)
        return CImportResult::Fail("End character cannot be less than start", F::fieldTitle);
    }
    return {};
  }
  // Free format: positions given (above 0) must differ.
  const int32_t title = s.ReadTitle ? s.Title.start : 0;
  const int32_t pos[] = {s.Easting.start,  s.Northing.start,  s.TargetEasting.start, s.TargetNorthing.start,
                         s.Height.start,   s.Direction.start, s.IncAngle.start,      s.Pitch.start, title};
  // Tells whether value i shares its position with a value from index from onwards. Values not
  // given cannot clash, so several of them may be 0 together.
  auto clash = [&](int32_t i, int32_t from) {
    if (pos[i] <= 0) return false;
    for (int32_t j = from; j < 9; ++j)
      if (j != i && pos[j] == pos[i]) return true;
    return false;
  };
  static const char* const texts[] = {"Others must be a different position to Easting",
                                      "Others must be a different position to Northing",
                                      "Others must be a different position to target Easting",
                                      "Others must be a different position to target Northing",
                                      "Others must be a different position to view height"};
  if (clash(0, 1)) return CImportResult::Fail(texts[0], F::fieldEasting);
  // Each value is compared only with those after it, as the earlier pairs have been tested by
  // then. Direction, included angle and pitch are compared among themselves below.
  for (int32_t i = 1; i < 5; ++i)
    if (clash(i, i + 1)) return CImportResult::Fail(texts[i], values[i].second);
  if (s.Direction.start > 0 && (s.Direction.start == s.IncAngle.start || s.Direction.start == s.Pitch.start))
    return CImportResult::Fail("Direction, included angle and pitch must have different positions",
                               F::fieldDirection);
  if (s.IncAngle.start > 0 && s.IncAngle.start == s.Pitch.start)
    return CImportResult::Fail("Included angle and pitch must have different positions", F::fieldIncAngle);
  // Equal positions fail too, which covers a title sharing a place with direction, included angle
  // or pitch. A title position of 0 is also refused here, as a value at 0 or above is not before
  // it.
  if (s.ReadTitle)
    for (int32_t i = 0; i < 8; ++i)
      if (pos[i] >= title)
        return CImportResult::Fail("Title position must be after all other values", F::fieldTitle);
  return {};
}

// Follows the same plan as the viewpoint check, with the heights of label and marker as the only
// other values and the label in the place of the title.
CImportResult CPointTextImport::CheckLocatorSettings(const CLocatorImportSettings& s) {
  using F = CLocatorImportSettings;
  if (s.FileName.empty()) return CImportResult::Fail("Please specify a file name", F::fieldFile);
  if (s.Format == 1) {
    if (s.Easting.end < s.Easting.start)
      return CImportResult::Fail("End column cannot be less than start", F::fieldEasting);
    if (s.Northing.end < s.Northing.start)
      return CImportResult::Fail("End column cannot be less than start", F::fieldNorthing);
    if (s.LabelHeight.end < s.LabelHeight.start)
      return CImportResult::Fail("End character cannot be less than start", F::fieldLabelHeight);
    if (s.MarkerHeight.end < s.MarkerHeight.start)
      return CImportResult::Fail("End character cannot be less than start", F::fieldMarkerHeight);
    // A start of 0 reads from column 1.
    const int32_t es = std::max(s.Easting.start, 1), ns = std::max(s.Northing.start, 1);
    if ((es <= ns && s.Easting.end >= ns) || (ns <= es && s.Northing.end >= es))
      return CImportResult::Fail("There is an overlap between East and North", F::fieldEasting);
    if (s.ReadLabel) {
      if (s.Label.start == 0) return CImportResult::Fail("Label character start cannot be 0", F::fieldLabel);
      // The height columns count as well as the coordinates: with one ending at column 20, the
      // label can start at column 21 at the earliest.
      for (const CImportColumn* c : {&s.Easting, &s.Northing, &s.LabelHeight, &s.MarkerHeight})
        if (c->end >= s.Label.start)
          return CImportResult::Fail("Label must start after all other values", F::fieldLabel);
      if (s.Label.end < s.Label.start)
        return CImportResult::Fail("End character cannot be less than start", F::fieldLabel);
    }
    return {};
  }
  const int32_t label = s.ReadLabel ? s.Label.start : 0;
  const int32_t pos[] = {s.Easting.start, s.Northing.start, s.LabelHeight.start, s.MarkerHeight.start, label};
  // Index 4 is the label, so the three calls below cover every pair except marker height with
  // label, which the last test catches.
  auto clash = [&](int32_t i, int32_t from) {
    if (pos[i] <= 0) return false;
    for (int32_t j = from; j < 5; ++j)
      if (j != i && pos[j] == pos[i]) return true;
    return false;
  };
  if (clash(0, 1)) return CImportResult::Fail("Others must be a different position to Easting", F::fieldEasting);
  if (clash(1, 2)) return CImportResult::Fail("Others must be a different position to Northing", F::fieldNorthing);
  if (clash(2, 3)) return CImportResult::Fail("Others must be a different position to height", F::fieldLabelHeight);
  if (s.ReadLabel)
    for (int32_t i = 0; i < 4; ++i)
      if (pos[i] >= label)
        return CImportResult::Fail("Label position must be after all other values", F::fieldLabel);
  return {};
}

// Takes each line after the header as one point, up to PointsToRead or the end of the text. It is
// all or nothing: one line that is refused empties the list, so the caller never holds part of a
// file.
CImportResult CPointTextImport::ReadViewpoints(std::istream& in, const CViewpointImportSettings& s,
                                               std::vector<CImportedViewpoint>& points) {
  points.clear();
  std::string line;
  // A file that holds the header and nothing more passes here and is refused at the end for having
  // no points.
  for (int32_t i = 0; i < s.HeaderLines; ++i)
    if (!NextLine(in, line)) return CImportResult::Fail("Unexpected end of file in header");
  const bool fixed = s.Format == 1, titles = s.ReadTitle != 0;
  const CImportColumn* used[] = {&s.Easting, &s.Northing, &s.TargetEasting, &s.TargetNorthing,
                                 &s.Height,  &s.Direction, &s.IncAngle,     &s.Pitch};
  // The highest position asked for; free-format lines are split no further than this. Fixed format
  // does not use it.
  int32_t last = 0;
  for (const CImportColumn* c : used) last = std::max(last, c->start);
  if (titles) last = std::max(last, s.Title.start);
  while (NextLine(in, line)) {
    CImportedViewpoint p;
    if (fixed) {
      // A tab is one character but shows as several columns, so the column numbers in the settings
      // would not fit what the user sees.
      if (line.find('\t') != std::string::npos) {
        points.clear();
        return CImportResult::Fail("There are tabs in the data,\nwhich are not allowed with fixed format.");
      }
      if (!Reaches(line, s.Easting.end) || !Reaches(line, s.Northing.end)) {
        // Taken before the list is emptied, or the message would name point 1 every time.
        const size_t n = points.size() + 1;
        points.clear();
        return CImportResult::Fail(PointText("The text for point %ld is not long enough", n));
      }
      p.Easting = ToWhole(ToNumber(Columns(line, s.Easting.start, s.Easting.end)));
      p.Northing = ToWhole(ToNumber(Columns(line, s.Northing.start, s.Northing.end)));
      // The target is taken only as a pair. If either half is not in use or lies beyond the end of
      // the line, both keep the values p was created with.
      if (InUse(s.TargetEasting) && InUse(s.TargetNorthing) && Reaches(line, s.TargetEasting.end) &&
          Reaches(line, s.TargetNorthing.end)) {
        p.TargetEasting = ToWhole(ToNumber(Columns(line, s.TargetEasting.start, s.TargetEasting.end)));
        p.TargetNorthing = ToWhole(ToNumber(Columns(line, s.TargetNorthing.start, s.TargetNorthing.end)));
      }
      // A value the line does not reach stays as p was created, which AppendViewpoints can tell
      // from a number that was read.
      auto value = [&](const CImportColumn& c, double& v) {
        if (InUse(c) && Reaches(line, c.end)) v = ToNumber(Columns(line, c.start, c.end));
      };
      value(s.Height, p.Height);
      value(s.Direction, p.Direction);
      value(s.IncAngle, p.IncAngle);
      value(s.Pitch, p.Pitch);
      // Only the start has to be within the line; a title shorter than its columns is taken as far
      // as it goes.
      if (titles && Reaches(line, s.Title.start)) p.Title = Columns(line, s.Title.start, s.Title.end);
    } else {
      const auto f = FreeFields(line, last, titles ? s.Title.start : 0, &p.Title);
      p.Easting = ToWhole(Field(f, s.Easting.start));
      p.Northing = ToWhole(Field(f, s.Northing.start));
      // The tests on the position matter: without them Field would put 0 over the starting value,
      // and a height or direction not in the file would count as given.
      if (s.TargetEasting.start > 0) p.TargetEasting = ToWhole(Field(f, s.TargetEasting.start));
      if (s.TargetNorthing.start > 0) p.TargetNorthing = ToWhole(Field(f, s.TargetNorthing.start));
      if (s.Height.start > 0) p.Height = Field(f, s.Height.start);
      if (s.Direction.start > 0) p.Direction = Field(f, s.Direction.start);
      if (s.IncAngle.start > 0) p.IncAngle = Field(f, s.IncAngle.start);
      if (s.Pitch.start > 0) p.Pitch = Field(f, s.Pitch.start);
    }
    // Set last in both formats, so a default that is switched on replaces what was read from the
    // line and does not merely fill a gap.
    if (s.UseDefTargetEasting) p.TargetEasting = s.DefTargetEasting;
    if (s.UseDefTargetNorthing) p.TargetNorthing = s.DefTargetNorthing;
    if (s.UseDefHeight) p.Height = s.DefHeight;
    if (s.UseDefDirection) p.Direction = s.DefDirection;
    if (s.UseDefIncAngle) p.IncAngle = s.DefIncAngle;
    if (s.UseDefPitch) p.Pitch = s.DefPitch;
    // Tested before adding, so a file of exactly kMaxPoints points is accepted and one more
    // refuses it all.
    if (static_cast<int32_t>(points.size()) >= kMaxPoints) {
      points.clear();
      return CImportResult::Fail("Too many points to convert");
    }
    points.push_back(std::move(p));
    // A PointsToRead of 0 reads to the end. Lines after the wanted number are not looked at, so
    // faults in them do not matter.
    if (s.PointsToRead > 0 && static_cast<int32_t>(points.size()) >= s.PointsToRead) break;
  }
  if (points.empty()) return CImportResult::Fail("Did not find any points to convert");
  return {};
}

// Works like ReadViewpoints, including the emptied list on a refused line, but with its own
// messages that speak of the appending file.
CImportResult CPointTextImport::ReadLocators(std::istream& in, const CLocatorImportSettings& s,
                                             std::vector<CImportedLocator>& points) {
  points.clear();
  std::string line;
  for (int32_t i = 0; i < s.HeaderLines; ++i)
    if (!NextLine(in, line)) return CImportResult::Fail("Unexpected end of file in header of appending file");
  const bool fixed = s.Format == 1, labels = s.ReadLabel != 0;
  int32_t last = std::max({s.Easting.start, s.Northing.start, s.LabelHeight.start, s.MarkerHeight.start});
  if (labels) last = std::max(last, s.Label.start);
  while (NextLine(in, line)) {
    CImportedLocator p;
    if (fixed) {
      if (line.find('\t') != std::string::npos) {
        points.clear();
        return CImportResult::Fail(
            "There are tabs in the appending data,\nwhich are not allowed with fixed format.");
      }
      if (!Reaches(line, s.Easting.end) || !Reaches(line, s.Northing.end)) {
        const size_t n = points.size() + 1;
        points.clear();
        return CImportResult::Fail(PointText("The line of text for point %ld is not long enough", n));
      }
      // A start column of 0 reads from column 1.
      p.Easting = ToWhole(ToNumber(Columns(line, s.Easting.start, s.Easting.end)));
      p.Northing = ToWhole(ToNumber(Columns(line, s.Northing.start, s.Northing.end)));
      // A height the line does not reach keeps its starting value; only the coordinates are
      // required.
      if (InUse(s.LabelHeight) && Reaches(line, s.LabelHeight.end))
        p.LabelHeight = ToNumber(Columns(line, s.LabelHeight.start, s.LabelHeight.end));
      if (InUse(s.MarkerHeight) && Reaches(line, s.MarkerHeight.end))
        p.MarkerHeight = ToNumber(Columns(line, s.MarkerHeight.start, s.MarkerHeight.end));
      if (labels && Reaches(line, s.Label.start)) p.Label = Columns(line, s.Label.start, s.Label.end);
    } else {
      const auto f = FreeFields(line, last, labels ? s.Label.start : 0, &p.Label);
      p.Easting = ToWhole(Field(f, s.Easting.start));
      p.Northing = ToWhole(Field(f, s.Northing.start));
      // Unlike the optional values of a viewpoint, a height without a position becomes 0 here
      // unless its default is switched on below.
      p.LabelHeight = Field(f, s.LabelHeight.start);
      p.MarkerHeight = Field(f, s.MarkerHeight.start);
    }
    if (s.UseDefLabelHeight) p.LabelHeight = s.DefLabelHeight;
    if (s.UseDefMarkerHeight) p.MarkerHeight = s.DefMarkerHeight;
    // Labels are trimmed while reading, as AppendLocators stores them unchanged; viewpoint titles
    // are trimmed only in AppendViewpoints.
    if (labels) p.Label = TrimTitle(p.Label);
    if (static_cast<int32_t>(points.size()) >= kMaxPoints) {
      points.clear();
      return CImportResult::Fail("Too many points to convert");
    }
    points.push_back(std::move(p));
    if (s.PointsToRead > 0 && static_cast<int32_t>(points.size()) >= s.PointsToRead) break;
  }
  if (points.empty()) return CImportResult::Fail("Did not find any points in the appending file");
  return {};
}

CImportResult CPointTextImport::ReadViewpointFile(const CViewpointImportSettings& s,
                                                  std::vector<CImportedViewpoint>& points) {
  std::istringstream in;
  CImportResult r;
  // If the file cannot be opened, points keeps what it held, since only ReadViewpoints empties it.
  if (!OpenText(s.FileName, "CQVViewpointAppExDlg::OnOK()", in, r)) return r;
  return ReadViewpoints(in, s, points);
}

CImportResult CPointTextImport::ReadLocatorFile(const CLocatorImportSettings& s,
                                                std::vector<CImportedLocator>& points) {
  std::istringstream in;
  CImportResult r;
  if (!OpenText(s.FileName, "CQVLocatorAppExDlg::OnOK()", in, r)) return r;
  return ReadLocators(in, s, points);
}

namespace {

// Gives 1 for a point off the map region and 0 otherwise, so callers can add the results up.
// Without a map region no point counts as off. The temporary viewpoint is there because IsOnRegion
// takes one.
int32_t CountOffRegion(const CQvWireData& wire, int32_t easting, int32_t northing) {
  if (!wire.GetMapRegion()) return 0;
  CViewPoint v;
  v.ViewEasting = easting;
  v.ViewNorthing = northing;
  return wire.IsOnRegion(v) ? 0 : 1;
}

}  // namespace

CImportResult CPointTextImport::AppendViewpoints(CQvWireData& wire,
                                                 const std::vector<CImportedViewpoint>& points,
                                                 bool deleteAll, bool titles) {
  int32_t off = 0;
  // Counted before the document is touched. If every point is off the region nothing is deleted or
  // added; if only some are, all points are still added and the number is reported.
  for (const auto& p : points) off += CountOffRegion(wire, p.Easting, p.Northing);
  if (!points.empty() && off == static_cast<int32_t>(points.size()))
    return CImportResult::Fail("None of the viewpoints are on the map region.");
  if (deleteAll) wire.RemoveAllViewpoints();
  for (const auto& p : points) {
    CViewPoint* v = wire.AddViewpoint();
    v->ViewEasting = p.Easting;
    v->ViewNorthing = p.Northing;
    // A target coordinate of 0 means not given, and the new viewpoint keeps the one it got from
    // AddViewpoint.
    if (p.TargetEasting != 0) v->TargetEasting = p.TargetEasting;
    if (p.TargetNorthing != 0) v->TargetNorthing = p.TargetNorthing;
    // Values from kNoHeight or kNoAngle upwards mark what the file did not give; those settings of
    // the new viewpoint are left alone.
    if (p.Height < CImportedViewpoint::kNoHeight) v->ViewEyeHeight = p.Height;
    // A given direction wins over a target. Without one, both target coordinates are needed to
    // work it out: from 400000, 300000 to 401000, 301000 the bearing is 45. With neither, the
    // direction stays as AddViewpoint set it.
    if (p.Direction < CImportedViewpoint::kNoAngle) {
      v->ViewDirection = static_cast<float>(p.Direction);
      v->UseTarget = 0;
    } else if (p.TargetEasting != 0 && p.TargetNorthing != 0) {
      v->UseTarget = 1;
      v->ViewDirection = static_cast<float>(Bearing(p.Easting, p.Northing, p.TargetEasting, p.TargetNorthing));
    } else {
      v->UseTarget = 0;
    }
    if (p.IncAngle < CImportedViewpoint::kNoAngle) v->ViewIncAngle = static_cast<float>(p.IncAngle);
    if (p.Pitch < CImportedViewpoint::kNoAngle) v->ViewPitch = static_cast<float>(p.Pitch);
    if (titles) v->Title = TrimTitle(p.Title);
  }
  wire.CheckViewpointsOnRegion();
  // This is a success that carries a message, so a caller has to look at the text even when the
  // result is good.
  if (off > 0) return {true, PointText("%ld points are not on the map region.", static_cast<size_t>(off)), 0};
  return {};
}

void CPointTextImport::AppendLocators(CQvMontageData& run, const std::vector<CImportedLocator>& points,
                                      bool deleteAll) {
  if (deleteAll) run.ClearLocators();
  for (const auto& p : points) {
    run.AddLocator(p.Easting, p.Northing);
    // AddLocator takes only the position, so the rest is written to the last entry of each list.
    // This relies on the call having added an entry to all of them.
    run.LabelHeight.back() = p.LabelHeight;
    run.MarkerHeight.back() = p.MarkerHeight;
    run.Label.back() = p.Label;
  }
  // The former index may lie beyond the list after a delete, so it is set back in every case.
  run.m_nCurrentLocator = 0;
}

CImportResult CPointTextImport::AppendViewpointFile(CQvWireData& wire, CQVProject* project,
                                                    const CMapRegion* region, const std::string& path,
                                                    bool deleteAll) {
  // OK with no file chosen: there is nothing to open, and no file to name.
  if (path.empty()) return CImportResult::Fail(kNoFileChosen);
  // The file is read into a document of its own, so the open one is untouched if reading fails and
  // the source list does not change while viewpoints are added.
  CQvWireData source(project);
  source.SetMapRegion(region);
  if (!source.OnOpenDocument(path)) return CImportResult::Fail("Could not open " + path);
  // This also keeps the comparison of off with count below honest: with no viewpoints both would
  // be 0 and the region would be blamed.
  if (source.GetViewpointCount() == 0)
    return CImportResult::Fail("Could not locate any viewpoints in the appended file");
  int32_t off = 0, count = 0;
  // Tested against the region of the receiving document, in a first pass that changes nothing.
  for (CViewPoint* v = source.GetFirstViewpoint(); v; v = source.GetNextViewpoint(v), ++count)
    off += CountOffRegion(wire, v->ViewEasting, v->ViewNorthing);
  if (off == count) return CImportResult::Fail("None of the viewpoints are on the map region.");
  if (deleteAll) wire.RemoveAllViewpoints();
  for (CViewPoint* v = source.GetFirstViewpoint(); v; v = source.GetNextViewpoint(v)) {
    CViewPoint* to = wire.AddViewpoint();
    // The assignment below overwrites the whole viewpoint, so the Ident from AddViewpoint is kept
    // aside and put back. Otherwise the copy would carry the source's number, which may already be
    // in use here.
    const int32_t ident = to->Ident;
    *to = *v;
    to->Ident = ident;
    // Emptied so that the copy does not share the source's ViewID.
    to->ViewID.clear();
  }
  wire.CheckViewpointsOnRegion();
  if (off > 0)
    return {true, PointText("%ld viewpoints are not on the map region.", static_cast<size_t>(off)), 0};
  return {};
}

CImportResult CPointTextImport::AppendLocatorFile(CQvMontageData& run, CQVProject* project,
                                                  const CMapRegion* region, const std::string& path,
                                                  bool deleteAll) {
  if (path.empty()) return CImportResult::Fail(kNoFileChosen);
  // The whole run file is opened to reach its locators, and both refusals come before the existing
  // ones are cleared. Unlike viewpoints, locators are not tested against the map region.
  CQvMontageData source(project);
  source.GetWireData().SetMapRegion(region);
  if (!source.OnOpenDocument(path)) return CImportResult::Fail("Could not open " + path);
  if (source.GetLocatorCount() == 0)
    return CImportResult::Fail("Could not find any locators in the appending file");
  if (deleteAll) run.ClearLocators();
  for (int32_t i = 0; i < source.GetLocatorCount(); ++i) {
    // One index serves all the lists, as a locator is spread over them at the same place in each.
    const size_t k = static_cast<size_t>(i);
    run.AddLocator(source.Easting[k], source.Northing[k]);
    run.LabelHeight.back() = source.LabelHeight[k];
    run.MarkerHeight.back() = source.MarkerHeight[k];
    run.Label.back() = source.Label[k];
  }
  run.m_nCurrentLocator = 0;
  return {};
}
