/*
 * Judges how many turbines show above the terrain from a viewpoint, and turns a viewpoint set into
 * listing items, one per logical line of output. The figures come from a horizon model that holds
 * a single viewpoint, so that state is borrowed for the calculation and put back. The body builder
 * pairs figure i with the i-th viewpoint of the set's list, so figures have to be computed in list
 * order. The options choose between a table, one parameter a line and several a line. The line
 * count is arithmetic on the same options, not a count of the items built, so a line added to a
 * layout must be added there too.
 */
#include "photomontage/data/viewpointlisting.h"

#include "datadocs/viewpoint.h"
#include "foundation/files/dataheader.h"
#include "photomontage/data/qvwiredata.h"
#include "photomontage/horizon/horizonmodel.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>

namespace {

// Text beyond 1399 characters is cut off by vsnprintf, so a very long title shortens its row
// instead of overrunning the buffer.
std::string Format(const char* format, ...) {
  char buffer[1400];
  va_list args;
  va_start(args, format);
  std::vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);
  return buffer;
}

CListingItem Line(std::string text) { return {CListingItem::Line, std::move(text), {}, {}}; }
CListingItem Raw(std::string text) { return {CListingItem::Raw, std::move(text), {}, {}}; }

// Accepts both kinds of separator. A path without one is returned whole, and a path that ends in
// one gives an empty name.
std::string FileNameOf(const std::string& path) {
  const size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

CViewpointVisibility ComputeViewpointVisibility(CHorizonModel& m, const CViewPoint& v) {
  const int32_t easting = m.ViewEasting, northing = m.ViewNorthing;
  const double eye = m.m_dEyeHeight, eyeHeight = m.ViewEyeHeight;
  m.ViewEasting = v.ViewEasting;
  m.ViewNorthing = v.ViewNorthing;
  m.ViewEyeHeight = v.ViewEyeHeight;
  // The position has to be set before this call: GetTerrainHeightAt measures the curvature drop
  // from ViewEasting and ViewNorthing, and would otherwise take it from the model's previous
  // viewpoint.
  m.m_dEyeHeight = v.ViewEyeHeight + m.GetTerrainHeightAt(v.ViewEasting, v.ViewNorthing);
  CViewpointVisibility r;
  // A start value beyond which no turbine counts as nearest. If none comes closer, NearestFarm is
  // still 0 after the loop and the distance is reported as 0.
  r.MinDistance = 10000000;
  for (size_t i = 0; i < m.m_Turbines.size(); ++i) {
    const CHorizonModel::Turbine& t = m.m_Turbines[i];
    const double blocking = m.GetScreeningHeight(static_cast<int32_t>(i) + 1);
    const double ground = m.GetTerrainHeightAt(t.e, t.n);
    double hub = t.hub, diameter = t.diameter;
    // Hub height and diameter are replaced as a pair, even when just one of them is negative in
    // the turbine table.
    if (v.UseSpecGeom || hub < 0 || diameter < 0) hub = v.TurbineHuhHeight, diameter = v.TurbineDiameter;
    const double h = hub + ground;
    // Both sides are absolute heights. With ground at 100, hub 80 and diameter 80, the nacelle is
    // at 180 and the tip at 220: a blocking height of 200 counts the blade tip but not the
    // nacelle.
    if (blocking <= h + diameter / 2) ++r.BladeTips;
    if (blocking <= h) ++r.Nacelles;
    const double de = t.e - v.ViewEasting, dn = t.n - v.ViewNorthing;
    const double d = std::sqrt(de * de + dn * dn);
    // Capped before the cast, as a double outside the int32_t range has no defined conversion. The
    // distance is cut to whole metres and compared strictly, so of two turbines at 812.9 and 812.1
    // the first in the table stays the nearest.
    const int32_t whole = d >= 2147483647.0 ? 2147483647 : static_cast<int32_t>(d);
    if (whole < r.MinDistance) {
      r.MinDistance = whole;
      // One is added to the table's farm index, which leaves 0 free to mean that no turbine was
      // found.
      r.NearestFarm = t.farm + 1;
      r.NearestTurbine = t.ident;
    }
  }
  if (r.NearestFarm == 0) r.MinDistance = 0;
  // The four saved values go back on the way out. A return added above this point would leave the
  // model standing at the listed viewpoint.
  m.ViewEasting = easting;
  m.ViewNorthing = northing;
  m.m_dEyeHeight = eye;
  m.ViewEyeHeight = eyeHeight;
  return r;
}

std::vector<CListingItem> ViewpointListingHeading(const std::string& projectName,
                                                  const std::string& viewpointFile,
                                                  const std::string& layoutFile) {
  return {Line("Project name       : " + projectName), Line("Viewpoint file name: " + viewpointFile),
          Line("Layout name        : " + layoutFile), Line("")};
}

std::vector<CListingItem> ViewpointListingBody(CQvWireData& wire,
                                               const std::vector<CViewpointVisibility>& visibility,
                                               const CViewpointListingOptions& o,
                                               const CDataHeader* header) {
  const CDataHeader& h = header ? *header : wire.m_header;
  const std::string cont = "                   : ";
  std::vector<CListingItem> out = {
      Line("Created            : " + h.GetCreatedText()),
      Line("Revised            : " + h.GetRevisedText()),
      Line(Format("Revision           : %ld", static_cast<long>(h.Version))),
      {CListingItem::Wrapped, h.Title, "Title              : ", cont},
      Line("Author             : " + h.Author),
      {CListingItem::Wrapped, h.Comment, "Comment            : ", cont},
      Line("")};
  if (o.Mode == 2) {
    out.push_back(Line("VIEWPOINT INFORMATION"));
    out.push_back(Line(""));
    out.push_back({CListingItem::TableOn, {}, {}, {}});
    // Each of the four column heads belongs to one of the four row formats in the loop below,
    // chosen by the same two options. A change of columns or widths has to be made in both places.
    if (o.Data && o.Visibility) {
      out.push_back(Line(" ID |Easting|Northing|Height|Direction|Included |Pitch |No.Blade |Number  |Minimum |Nearest |Nearest |Title"));
      out.push_back(Line("    |       |        |      |           |Angle  |Angle   |Tips  |Nacelles|Distance|Wind Farm|Turbine"));
    } else if (o.Data) {
      out.push_back(Line(" ID |Easting|Northing|Height|Direction|Included |Pitch |Title"));
      out.push_back(Line("    |       |        |      |           |Angle  |Angle"));
    } else if (o.Visibility) {
      out.push_back(Line(" ID |Easting|Northing|No.Blade |Number  |Minimum |Nearest |Nearest |Title"));
      out.push_back(Line("    |       |          |Tips  |Nacelles|Distance|Wind Farm|Turbine"));
    } else {
      out.push_back(Line(" ID |Easting|Northing |Title"));
      // The blank second line keeps the head two lines high in each variant, which
      // ViewpointListingLineCount relies on for its n + 4.
      out.push_back(Line(" "));
    }
  }
  size_t i = 0;
  for (CViewPoint* v = wire.GetFirstViewpoint(); v; v = wire.GetNextViewpoint(v), ++i) {
    // Matched by position in the list, not by Ident.
    const CViewpointVisibility s = i < visibility.size() ? visibility[i] : CViewpointVisibility{};
    // Widened to long and double to agree with the %ld and floating-point conversions: Format
    // takes variable arguments, so a type that differs from its conversion would not be corrected.
    const long id = v->Ident, e = v->ViewEasting, n = v->ViewNorthing;
    const double eye = v->ViewEyeHeight, dir = v->ViewDirection, inc = v->ViewIncAngle, pitch = v->ViewPitch;
    const long tips = s.BladeTips, nac = s.Nacelles, dist = s.MinDistance, farm = s.NearestFarm,
               turb = s.NearestTurbine;
    const char* title = v->Title.c_str();
    if (o.Mode == 2) {
      if (o.Data && o.Visibility)
        out.push_back(Line(Format("%3ld|%8ld|%8ld|%6.1f|%7.2f|%9.2f|%7.2f|%6ld|%8ld|%9ld|%8ld|%8ld   |%s", id, e,
                                  n, eye, dir, inc, pitch, tips, nac, dist, farm, turb, title)));
      else if (o.Data)
        out.push_back(Line(Format("%3ld|%8ld|%8ld|%6.1f|%7.2f|%9.2f|%7.2f |%s", id, e, n, eye, dir, inc, pitch, title)));
      else if (o.Visibility)
        out.push_back(Line(Format("%3ld|%8ld|%8ld|%5ld|%8ld|%9ld|%8ld|%8ld   |%s", id, e, n, tips, nac, dist, farm,
                                  turb, title)));
      else
        out.push_back(Line(Format("%3ld|%8ld|%8ld |%s", id, e, n, title)));
      continue;
    }
    out.push_back(Line(Format("VIEWPOINT %ld", id)));
    if (o.Mode == 1) {
      out.push_back(Line(Format("Title              : %s", title)));
      out.push_back(Line(Format("Viewpoint easting  : %ld", e)));
      out.push_back(Line(Format("Viewpoint northing : %ld", n)));
      // Unused target or turbine values still get their lines, so this part is eight lines long
      // for each viewpoint, as the line count assumes.
      if (o.Data) {
        out.push_back(Line(Format("Viewpoint height   : %.2f", eye)));
        out.push_back(Line(Format("Included angle     : %.2f", inc)));
        out.push_back(Line(Format("Direction          : %.2f", dir)));
        out.push_back(Line(Format("Pitch angle        : %.2f", pitch)));
        if (v->UseTarget) {
          out.push_back(Line(Format("Target easting     : %ld", static_cast<long>(v->TargetEasting))));
          out.push_back(Line(Format("Target northing    : %ld", static_cast<long>(v->TargetNorthing))));
        } else {
          out.push_back(Line("Target easting     : not used"));
          out.push_back(Line("Target northing    : not used"));
        }
        if (v->UseSpecGeom) {
          out.push_back(Line(Format("Turbine hub height : %.2f", static_cast<double>(v->TurbineHuhHeight))));
          out.push_back(Line(Format("Turbine diameter   : %.2f", static_cast<double>(v->TurbineDiameter))));
        } else {
          out.push_back(Line("Turbine hub height : not used"));
          out.push_back(Line("Turbine diameter   : not used"));
        }
      }
      if (o.Visibility) {
        out.push_back(Line(Format("Visible nacelles   : %ld", nac)));
        out.push_back(Line(Format("Visible blade tips : %ld", tips)));
        out.push_back(Line(Format("Minimum distance   : %ld", dist)));
        out.push_back(Line(Format("Nearest wind farm  : %ld", farm)));
        out.push_back(Line(Format("Nearest turbine    : %ld", turb)));
      }
      out.push_back(Line(""));
      continue;
    }
    // Reached for any Mode other than 1 and 2. Tabs has an effect only here, putting labels and
    // values in cells of their own, while the other branch pads them to fixed widths. Both give
    // the same number of lines.
    if (o.Tabs) {
      out.push_back(Raw(Format("Title :\t%s", title)));
      out.push_back(Raw(Format("%s\t%ld\t%s\t%ld\t%s\t%.2f", "Viewpoint easting :", e, "Northing :", n,
                               "Height :", eye)));
      if (o.Data) {
        out.push_back(Raw(Format("%s\t%.2f\t%s\t%.2f\t%s\t%.2f", "Included angle :", inc, "Direction :", dir,
                                 "Pitch angle :", pitch)));
        out.push_back(v->UseTarget ? Raw(Format("%s\t%ld\t%s\t%ld", "Target easting :",
                                                static_cast<long>(v->TargetEasting), "Northing :",
                                                static_cast<long>(v->TargetNorthing)))
                                   : Raw("Target point is not used"));
        out.push_back(v->UseSpecGeom ? Raw(Format("%s\t%.2f\t%s\t%.2f", "Turbine hub height :",
                                                  static_cast<double>(v->TurbineHuhHeight), "Diameter :",
                                                  static_cast<double>(v->TurbineDiameter)))
                                     : Raw("Turbine geometry specification is not used"));
      }
      if (o.Visibility) {
        out.push_back(Raw(Format("%s\t%ld\t%s\t%ld", "Visible nacelles :", nac, "Blade tips :", tips)));
        out.push_back(Raw(Format("%s\t%ld\t%s\t%ld\t%s\t%ld", "Minimum distance :", dist, "to wind farm :", farm,
                                 "turbine :", turb)));
      }
    } else {
      out.push_back(Line(Format("Title              : %s", title)));
      out.push_back(Line(Format("%s%9ld%s%9ld%s%7.2f", "Viewpoint easting  :", e, "   Northing     :", n,
                                "   Height       :", eye)));
      if (o.Data) {
        out.push_back(Line(Format("%s%9.2f%s%9.2f%s%7.2f", "Included angle     :", inc, "   Direction    :", dir,
                                  "   Pitch angle  :", pitch)));
        out.push_back(v->UseTarget ? Line(Format("%s%9ld%s%9ld", "Target easting     :",
                                                 static_cast<long>(v->TargetEasting), "   Northing     :",
                                                 static_cast<long>(v->TargetNorthing)))
                                   : Line("Target point is not used"));
        out.push_back(v->UseSpecGeom ? Line(Format("%s%9.2f%s%9.2f", "Turbine hub height :",
                                                   static_cast<double>(v->TurbineHuhHeight), "   Diameter     :",
                                                   static_cast<double>(v->TurbineDiameter)))
                                     : Line("Turbine geometry specification is not used"));
      }
      if (o.Visibility) {
        out.push_back(Line(Format("%s%9ld%s%9ld", "Visible nacelles   :", nac, "   Blade tips   :", tips)));
        out.push_back(Line(Format("%s%9ld%s%9ld%s%7ld", "Minimum distance   :", dist, "   to wind farm :", farm,
                                  "   turbine      :", turb)));
      }
    }
    out.push_back(Line(""));
  }
  if (o.Mode == 2) out.push_back({CListingItem::TableOff, {}, {}, {}});
  return out;
}

// Three viewpoints in Mode 0 with data and visibility give 3 * (7 + 2) = 27 lines. A title and a
// comment of one line each and the fixed 5 make it 34. The page heading's own lines are not
// included.
int32_t ViewpointListingLineCount(int32_t n, const CViewpointListingOptions& o, int32_t titleLines,
                                  int32_t commentLines) {
  const int32_t d = o.Data ? 1 : 0, v = o.Visibility ? 1 : 0;
  int32_t lines = 0;
  if (o.Mode == 2)
    lines = n + 4;
  else if (o.Mode == 1)
    lines = n * (13 + 5 * v - 8 * (1 - d));
  else
    lines = n * (7 + 2 * v - 3 * (1 - d));
  // An empty title or comment still takes up its labelled line, hence the minimum of 1. The 5 are
  // the created, revised, revision and author lines and the empty line after them.
  return lines + std::max(titleLines, 1) + std::max(commentLines, 1) + 5;
}

std::string ViewpointListingFileName(const std::string& viewpointPath) {
  std::string name = FileNameOf(viewpointPath);
  // The folder is already gone, so a full stop in a folder name cannot be taken for the extension:
  // "site.v2/lane" gives "lane.WVX", and "A.B.VPT" gives "A.B.WVX".
  if (const size_t dot = name.rfind('.'); dot != std::string::npos) name.erase(dot);
  return name + ".WVX";
}
