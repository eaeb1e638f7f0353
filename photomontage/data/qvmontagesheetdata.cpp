/*
 * Carries a photomontage run's settings to and from the editing sheet's data, and checks each
 * page's values before they are accepted. LoadMontageSheet fills the sheet record and its
 * wind-farm table from the run, its wire data and the view's colours; StoreMontageSheet writes
 * them back and reports what changed. In the table slot 0 is the main wind farm and slots 1 to
 * count are the additional ones. The page checks return a problem holding a message and the
 * control concerned, or an empty one when all is well. Several of them show message boxes or read
 * files while they run.
 */
#include "photomontage/data/qvmontagesheetdata.h"

#include "datadocs/layout/layout.h"
#include "datadocs/layout/qvlayout.h"
#include "datadocs/project/qvproject.h"
#include "foundation/files/pathutil.h"
#include "foundation/images/geoimage.h"
#include "photomontage/data/qvmontagedata.h"
#include "photomontage/data/qvwiredata.h"
#include "platform/messagebox.h"
#include "platform/paths.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>

// The advice FindRepeated adds when the main wind farm's layout turns up again as an additional
// one. The sheet and the multiple-layout view differ only in where they send the user, so the
// caller passes the matching set.
const CQvMontageFarmTexts kSheetFarmTexts = {"\n\nChange the main wind farm in the File page",
                                             "\nor the repeated wind farm in the cunulative page."};
const CQvMontageFarmTexts kMultiLayoutFarmTexts = {"\n\nChange the main wind farm in the Designer",
                                                   "\nor the repeated wind farm in multiple layouts."};

namespace {

CQvMontagePageProblem Problem(const std::string& text, int control) { return {text, control}; }

// The cast to unsigned char matters: toupper is undefined for negative values, which a plain char
// holds for bytes above 127 where char is signed.
std::string Upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

std::string Full(const std::string& folder, const std::string& name) {
  return folder.empty() ? name : MakeFullPath(folder, name);
}

bool Exists(const std::string& folder, const std::string& name) {
  return plat::FindExisting(Full(folder, name)).has_value();
}

// Lists differ in their number of lights or in any light, in order.
bool SameLights(const CAviationLightList& a, const CAviationLightList& b) {
  // The sizes are compared first so that the loop cannot index past the end of the shorter list.
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (!a[i]->IsEqual(b[i].get())) return false;
  return true;
}

// Files page: a name given, its full path short enough, the file there.
CQvMontagePageProblem CheckFile(const std::string& folder, const std::string& name,
                                const char* missing, int control, bool mustExist = true) {
  // The length limit applies to the joined path, not to the name alone: 259 characters pass, 260
  // are refused. It is tested even when mustExist is false, so an optional file can still be
  // turned down for its length.
  const std::string full = Full(folder, name);
  if (full.size() >= 260)
    return Problem("The full file path must be less than 260 characters long:\n\n" + full, control);
  if (mustExist && !plat::FindExisting(full)) return Problem(missing + name, control);
  return {};
}

}  // namespace

// ---- The wind-farm table

CQvMontageFarmTable::CQvMontageFarmTable() {
  // The default colours must be filled before ResetFrom, which copies them into the entries.
  defaultTurbine.fill(0xFF0000);
  defaultFill.fill(0xFFFFFF);
  ResetFrom(0);
}

// Slot 0 and the slots from 9 up take the main colours, while slots 1 to 8 take the group colours
// shifted by one: slot 3 gets groupPen[2]. Only the defaults change here; entries keep their
// colours until ResetFrom runs, so call this before Load.
void CQvMontageFarmTable::SetSheetDefaults(uint32_t turbine, uint32_t fill,
                                           const uint32_t groupPen[8], const uint32_t groupFill[8]) {
  for (int32_t i = 0; i < kSize; ++i) {
    const bool group = i >= 1 && i <= 8;
    defaultTurbine[i] = group ? groupPen[i - 1] : turbine;
    defaultFill[i] = group ? groupFill[i - 1] : fill;
  }
}

// Here the group colours start at slot 0 without a shift, unlike the sheet's defaults: slot 3 gets
// groupPen[3], and slots from 8 up take the plain colours.
void CQvMontageFarmTable::SetMultiLayoutDefaults(uint32_t turbine, uint32_t fill,
                                                 const uint32_t groupPen[8],
                                                 const uint32_t groupFill[8]) {
  for (int32_t i = 0; i < kSize; ++i) {
    defaultTurbine[i] = i < 8 ? groupPen[i] : turbine;
    defaultFill[i] = i < 8 ? groupFill[i] : fill;
  }
}

// Puts the slots from first to the end back to unused: no names, shown, no markers, default
// colours, no lights. A negative first counts as 0, and a first of kSize or more changes nothing,
// so a full table can pass count + 1.
void CQvMontageFarmTable::ResetFrom(int32_t first) {
  for (int32_t i = std::max(first, 0); i < kSize; ++i) {
    CQvMontageFarmEntry& e = farms[i];
    e.LayoutFile.clear();
    e.Label.clear();
    e.Display = 1;
    e.Markers = 0;
    e.ColourTurbine = defaultTurbine[i];
    e.ColourFill = defaultFill[i];
    ClearAviationLights(e.Lights);
  }
}

void CQvMontageFarmTable::Load(const CQvWireData& wire) {
  // The count is of additional wind farms, so slot 0 comes on top of it and kSize - 1 is the most
  // the array can hold. The clamp keeps a bad stored number from indexing outside the table.
  count = std::clamp(wire.m_nNoOfQuorvanes, 0, kSize - 1);
  for (int32_t i = 0; i <= count; ++i) {
    const CQvWireData::Farm& f = wire.m_Farms[static_cast<size_t>(i)];
    CQvMontageFarmEntry& e = farms[i];
    e.Display = f.Display;
    e.Markers = f.Markers;
    e.LayoutFile = f.LayoutFile;
    e.Label = f.Label;
    e.ColourTurbine = f.ColourTurbine;
    e.ColourFill = f.ColourFill;
    ClearAviationLights(e.Lights);
    CopyAviationLights(f.Lights, e.Lights);
  }
  // Clears what an earlier load may have left above the new count.
  ResetFrom(count + 1);
  // A main wind farm on its own gets its markers in the table whatever the run says;
  // SwitchOnLoneMainMarkers keeps the same rule when the sheet is stored.
  if (count == 0) farms[0].Markers = 1;
}

// Writes every slot, with those above count going out as defaults so that no removed wind farm
// lingers in the run. Returns whether anything differed. The run's own count is compared but not
// written: the caller must set m_nNoOfQuorvanes.
bool CQvMontageFarmTable::Store(CQvWireData& wire) const {
  bool differed = wire.m_nNoOfQuorvanes != count;
  bool lightsDiffer = false;
  for (int32_t i = 0; i < kSize && !lightsDiffer; ++i)
    lightsDiffer = !SameLights(farms[i].Lights, wire.m_Farms[static_cast<size_t>(i)].Lights);
  // The lights are rebuilt for all wind farms or for none: one difference in any slot clears every
  // list in the run and copies the used ones again, and equal lists are left alone.
  if (lightsDiffer) {
    differed = true;
    for (auto& f : wire.m_Farms) ClearAviationLights(f.Lights);
    for (int32_t i = 0; i <= count; ++i)
      if (!farms[i].Lights.empty())
        CopyAviationLights(farms[i].Lights, wire.m_Farms[static_cast<size_t>(i)].Lights);
  }
  for (int32_t i = 0; i < kSize; ++i) {
    CQvWireData::Farm& f = wire.m_Farms[static_cast<size_t>(i)];
    const CQvMontageFarmEntry& e = farms[i];
    const bool used = i <= count;
    const std::string layout = used ? e.LayoutFile : std::string();
    const std::string label = used ? e.Label : std::string();
    const int32_t display = used ? e.Display : 1, markers = used ? e.Markers : 0;
    const uint32_t pen = used ? e.ColourTurbine : defaultTurbine[i];
    const uint32_t fill = used ? e.ColourFill : defaultFill[i];
    // The comparison has to come before the assignments below, which make both sides equal. Once
    // differed is true it stays true.
    differed = differed || f.LayoutFile != layout || f.Label != label || f.Display != display ||
               f.Markers != markers || f.ColourTurbine != pen || f.ColourFill != fill;
    f.LayoutFile = layout;
    f.Label = label;
    f.Display = display;
    f.Markers = markers;
    f.ColourTurbine = pen;
    f.ColourFill = fill;
  }
  return differed;
}

// Gives the first nine slots a pen each; later slots repeat the first pen, and every fill is the
// same. As with the other default setters, existing entries are not recoloured.
void CQvMontageFarmTable::SetListDefaults() {
  static const uint32_t kPens[9] = {0xFF0000, 0x0000FF, 0x00C000, 0xC000C0, 0xE0C000,
                                    0x00E8E8, 0x008000, 0x0080FF, 0x000000};
  for (int32_t i = 0; i < kSize; ++i) {
    defaultTurbine[i] = i < 9 ? kPens[i] : 0xFF0000;
    defaultFill[i] = 0xFFFFFF;
  }
}

namespace {

// With lights false the target keeps the lights it has, so a caller that moves entries must deal
// with them itself, as Delete does.
void CopyEntry(const CQvMontageFarmEntry& from, CQvMontageFarmEntry& to, bool lights) {
  to.LayoutFile = from.LayoutFile;
  to.Label = from.Label;
  to.Display = from.Display;
  to.Markers = from.Markers;
  to.ColourTurbine = from.ColourTurbine;
  to.ColourFill = from.ColourFill;
  if (lights) {
    ClearAviationLights(to.Lights);
    CopyAviationLights(from.Lights, to.Lights);
  }
}

// Lights are left out of this comparison; StoreTo compares them separately with SameLights.
bool SameEntry(const CQvMontageFarmEntry& a, const CQvMontageFarmEntry& b) {
  return a.LayoutFile == b.LayoutFile && a.Label == b.Label && a.Display == b.Display &&
         a.Markers == b.Markers && a.ColourTurbine == b.ColourTurbine && a.ColourFill == b.ColourFill;
}

}  // namespace

// Copies the main wind farm and n additional ones from another table, lights included, and resets
// the rest. Unlike the load from wire data, it does not switch on the markers of a lone main wind
// farm.
void CQvMontageFarmTable::Load(int32_t n, const CQvMontageFarmTable& other) {
  count = std::clamp(n, 0, kSize - 1);
  for (int32_t i = 0; i <= count; ++i) CopyEntry(other.farms[i], farms[i], true);
  ResetFrom(count + 1);
}

// Hands the additional wind farms back to the other table and tells whether anything changed. Slot
// 0's names, colours and switches are neither compared nor copied, so the other table keeps its
// own main wind farm.
bool CQvMontageFarmTable::StoreTo(int32_t n, int32_t otherN, CQvMontageFarmTable& other) const {
  bool changed = n != otherN;
  other.count = n;
  bool lightsDiffer = false;
  for (int32_t i = 0; i < kSize && !lightsDiffer; ++i)
    lightsDiffer = !SameLights(farms[i].Lights, other.farms[i].Lights);
  for (int32_t i = 1; i < kSize; ++i) {
    // Compared before the copy, since afterwards the two entries would be equal.
    changed = changed || !SameEntry(farms[i], other.farms[i]);
    CopyEntry(farms[i], other.farms[i], lightsDiffer);
  }
  return changed || lightsDiffer;
}

// Closes the gap by moving each later slot down one: deleting 2 puts slot 3 into 2, slot 4 into 3,
// and so on. The main wind farm in slot 0 cannot be deleted, and an index out of range does
// nothing. The count is not changed here.
void CQvMontageFarmTable::Delete(int32_t k) {
  if (k < 1 || k >= kSize) return;
  // Lights move with their wind farm; one without leaves its new place without.
  for (int32_t j = k; j < kSize - 1; ++j) {
    CopyEntry(farms[j + 1], farms[j], false);
    ClearAviationLights(farms[j].Lights);
    CopyAviationLights(farms[j + 1].Lights, farms[j].Lights);
  }
}

// Slot 0 is passed over, so the main wind farm keeps its own setting; slots above count are set
// too.
void CQvMontageFarmTable::SetAllDisplay(int32_t value) {
  for (int32_t i = 1; i < kSize; ++i) farms[i].Display = value;
}

void CQvMontageFarmTable::SetAllMarkers(int32_t value) {
  for (int32_t i = 1; i < kSize; ++i) farms[i].Markers = value;
}

std::string CQvMontageFarmTable::FindRepeated(const CQvMontageFarmTexts& texts,
                                              int32_t* later) const {
  const int32_t n = std::clamp(count, 0, kSize - 1);
  for (int32_t i = 0; i <= n; ++i)
    for (int32_t j = i + 1; j <= n; ++j) {
      // Names match without regard to case. The lowest i wins: with slots A, B, b, a the main wind
      // farm's match at slot 3 is reported, not the pair at 1 and 2. The caller gets the later
      // slot of the pair, the one to be edited.
      if (Upper(farms[i].LayoutFile) != Upper(farms[j].LayoutFile)) continue;
      if (later) *later = j;
      if (i == 0)
        return farms[i].LayoutFile + "\nis the main wind farm and is also an additional one." +
               texts.changeMain + texts.changeRepeat;
      return farms[i].LayoutFile + "\nis a repeated additional wind farm." +
             "\n\nEdit the additional wind farms.";
    }
  return {};
}

// ---- Conversions

std::string MontageStoredName(const std::string& projectFolder, const std::string& name) {
  // Without a project folder there is nothing to be relative to, so the name stays as given.
  if (name.empty() || projectFolder.empty()) return name;
  const std::string full = MakeFullPath(projectFolder, name);
  std::string base = projectFolder;
  while (base.size() > 1 && (base.back() == '/' || base.back() == '\\')) base.pop_back();
  // The character after the folder must be a separator, or a neighbour with a longer name would
  // count as inside: for the folder /p/site, /p/site/a.dat is inside and /p/site2/a.dat is not.
  // Trailing separators were stripped from base so that this position is the right one.
  const bool inside = full.size() > base.size() && Upper(full.substr(0, base.size())) == Upper(base) &&
                      (full[base.size()] == '/' || full[base.size()] == '\\');
  return inside ? MakeRelativePath(base, full) : full;
}

std::string MontageShownName(const std::string& stored) {
  std::string shown = stored;
  for (char& c : shown)
    if (c == '\\') c = '/';
  return shown;
}

// The run keeps red in the top byte and a fourth byte at the bottom; the page wants red lowest and
// no fourth byte. So 0x112233FF becomes 0x332211.
uint32_t MontageFogColourToPage(uint32_t run) {
  return ((run >> 24) & 0xFF) | (((run >> 16) & 0xFF) << 8) | (((run >> 8) & 0xFF) << 16);
}

// The reverse of MontageFogColourToPage: 0x332211 becomes 0x112233FF. The lowest byte is always
// set to 0xFF, so any other value the run held there does not survive a load and store.
uint32_t MontageFogColourFromPage(uint32_t page) {
  return ((page & 0xFF) << 24) | (((page >> 8) & 0xFF) << 16) | (((page >> 16) & 0xFF) << 8) | 0xFF;
}

// ---- Load and store

void LoadMontageSheet(CQvMontageData& run, CQVProject* project, const std::string& projectFolder,
                      const CQvMontageViewColours& view, CQvMontageSheetData& d) {
  // The run's layout name and the view's colours are put into the wire data's slot 0 first,
  // because the table is later loaded from there. Loading therefore changes the run's wire data
  // even if the sheet is never stored.
  CQvWireData& wire = run.GetWireData();
  CQvWireData::Farm& main = wire.m_Farms[0];
  main.LayoutFile = run.LayoutFile;
  main.ColourTurbine = view.turbine;
  main.ColourFill = view.fill;

  d.project = project;
  d.projectFolder = projectFolder;
  d.turbineFolder = project ? project->m_strTurbinePath : std::string();
  d.LayoutFile = run.LayoutFile;
  d.PhotoFile = run.PhotoFile;
  d.TurbineFile = run.TurbineFile;
  d.UseTurbineFile = run.UseTurbineFile;
  d.PhotoAngle = run.PhotoAngle;
  d.UseTiledPhoto = run.UseTiledPhoto;
  d.ProfileDesc = wire.ProfileDesc;
  d.UseProfileDesc = wire.UseProfileDesc;
  d.mainLabel = main.Label;

  d.XSun = run.XSun;
  d.YSun = run.YSun;
  d.ZSun = run.ZSun;
  d.Ambient = run.Ambient;
  d.AmbientVar = run.AmbientVar;
  d.Diffuse = run.Diffuse;
  d.Specular = run.Specular;
  d.SunType = run.SunType;
  d.DirectionType = run.DirectionType;
  d.Year = run.Year;
  d.Month = run.Month;
  d.Day = run.Day;
  d.Hour = run.Hour;
  d.Minute = run.Minute;

  d.BrightShift = run.BrightShift;
  d.RedShift = run.RedShift;
  d.GreenShift = run.GreenShift;
  d.BlueShift = run.BlueShift;
  d.BlurLevel = run.BlurLevel;
  d.FogModel = run.m_nFogModel;
  d.FogColourSource = run.m_nFogColourSource;
  d.Start = run.Start;
  d.End = run.End;
  d.Density = run.Density;
  d.AVLights = run.AVLights;
  d.FogColour = MontageFogColourToPage(run.FogColour);

  d.UseCurvature = wire.UseCurvature;
  d.UseRefraction = wire.UseRefraction;
  d.RadiusKM = wire.RadiusKM;
  d.RefractCoeff = wire.RefractCoeff;

  d.labelFont = run.m_LabelFont;
  d.labelColour = run.m_nLabelColour;
  d.ShowLabel = run.ShowLabel;
  d.ShowLegend = run.ShowLegend;
  d.Title = TitleForEdit(run.Title);
  d.locators.clear();
  // The three lists may differ in length; only locators present in all of them reach the page.
  const size_t n = std::min({run.LabelHeight.size(), run.MarkerHeight.size(), run.Label.size()});
  for (size_t i = 0; i < n; ++i)
    d.locators.push_back({static_cast<float>(run.LabelHeight[i]),
                          static_cast<float>(run.MarkerHeight[i]), run.Label[i]});

  // The defaults must be set before Load, which uses them to colour the slots above the count.
  d.farms.SetSheetDefaults(view.turbine, view.fill, view.groupPen, view.groupFill);
  d.farms.Load(wire);
}

// Acts only when there are no additional wind farms and the main one's markers are off, and tells
// the user. Since loading the table already turns them on in that case, the message is for a
// change made since, such as the last additional wind farm being removed.
bool SwitchOnLoneMainMarkers(CQvWireData& wire) {
  if (wire.m_nNoOfQuorvanes != 0 || wire.m_Farms[0].Markers != 0) return false;
  wire.m_Farms[0].Markers = 1;
  plat::MessageBox(
      "Because there is only the main wind farm\n"
      "display markers has been switched on.\n\n"
      "Use Options / Markers and Identifiers\n"
      "to control their display.",
      "", plat::Buttons::Ok, plat::Icon::Information);
  return true;
}

CQvMontageStoreResult StoreMontageSheet(const CQvMontageSheetData& d, CQvMontageData& run,
                                        CQvMontageViewColours& view) {
  CQvWireData& wire = run.GetWireData();
  CQvMontageStoreResult r;
  // Both flags compare the run's old values with the new ones, so they must be worked out before
  // the assignments below overwrite the run.
  r.photoChanged = run.PhotoFile != d.PhotoFile || run.PhotoAngle != d.PhotoAngle ||
                   run.UseTiledPhoto != d.UseTiledPhoto;
  r.layoutChanged = run.LayoutFile != d.LayoutFile || wire.ProfileDesc != d.ProfileDesc ||
                    wire.UseProfileDesc != d.UseProfileDesc;
  run.LayoutFile = d.LayoutFile;
  run.PhotoFile = d.PhotoFile;
  run.TurbineFile = d.TurbineFile;
  run.UseTurbineFile = d.UseTurbineFile;
  run.PhotoAngle = d.PhotoAngle;
  run.UseTiledPhoto = d.UseTiledPhoto;
  wire.ProfileDesc = d.ProfileDesc;
  wire.UseProfileDesc = d.UseProfileDesc;

  run.XSun = d.XSun;
  run.YSun = d.YSun;
  run.ZSun = d.ZSun;
  run.Ambient = d.Ambient;
  run.AmbientVar = d.AmbientVar;
  run.Diffuse = d.Diffuse;
  run.Specular = d.Specular;
  run.SunType = d.SunType;
  run.DirectionType = d.DirectionType;
  run.Year = d.Year;
  run.Month = d.Month;
  run.Day = d.Day;
  run.Hour = d.Hour;
  run.Minute = d.Minute;

  run.BrightShift = d.BrightShift;
  run.RedShift = d.RedShift;
  run.GreenShift = d.GreenShift;
  run.BlueShift = d.BlueShift;
  run.BlurLevel = d.BlurLevel;
  run.m_nFogModel = d.FogModel;
  run.m_nFogColourSource = d.FogColourSource;
  run.Start = d.Start;
  run.End = d.End;
  run.Density = d.Density;
  run.AVLights = d.AVLights;
  run.FogColour = MontageFogColourFromPage(d.FogColour);

  wire.UseCurvature = d.UseCurvature;
  wire.UseRefraction = d.UseRefraction;
  wire.RadiusKM = d.RadiusKM;
  wire.RefractCoeff = d.RefractCoeff;

  run.m_LabelFont = d.labelFont;
  run.m_nLabelColour = d.labelColour;
  run.ShowLabel = d.ShowLabel;
  run.ShowLegend = d.ShowLegend;
  run.Title = TitleForStore(d.Title);
  // The locators' positions are not on the page and stay; only as many as both hold.
  const size_t n = std::min(d.locators.size(), run.Easting.size());
  run.LabelHeight.assign(n, 0.0);
  run.MarkerHeight.assign(n, 0.0);
  run.Label.assign(n, std::string());
  for (size_t i = 0; i < n; ++i) {
    run.LabelHeight[i] = d.locators[i].LabelHeight;
    run.MarkerHeight[i] = d.locators[i].MarkerHeight;
    run.Label[i] = d.locators[i].Label;
  }

  // The order matters from here on. Store writes the main wind farm's markers and colours, the
  // count follows, and only then can SwitchOnLoneMainMarkers judge both; the view's colours are
  // read back from the stored slot 0.
  d.farms.Store(wire);
  wire.m_nNoOfQuorvanes = d.farms.count;
  r.markersSwitchedOn = SwitchOnLoneMainMarkers(wire);
  view.turbine = wire.m_Farms[0].ColourTurbine;
  view.fill = wire.m_Farms[0].ColourFill;
  // Store has just written the table's own name for slot 0, which may be older than the one on the
  // files page; the run's layout name has the last word.
  wire.m_Farms[0].LayoutFile = run.LayoutFile;
  return r;
}

// ---- Files page

CQvMontagePageProblem CheckMontageFiles(const std::string& folder, const CQvMontageFileValues& d) {
  if (!folder.empty()) plat::SetCurrentFolder(folder);
  if (d.LayoutFile.empty()) return Problem("A layout file must be specified", 3101);
  if (auto p = CheckFile(folder, d.LayoutFile, "Could not find layout file\n", 3101)) return p;
  if (d.PhotoFile.empty()) return Problem("A photo file must be specified", 3104);
  if (auto p = CheckFile(folder, d.PhotoFile, "Could not find photo file\n", 3104)) return p;
  {
    const std::string full = Full(folder, d.PhotoFile);
    qvma::GeoImage image;
    if (!image.OpenImage(plat::FindExisting(full).value_or(full)))
      return Problem(image.GetErrorText(), 3104);
    // The photo is really opened, as its colour depth cannot be told from its name; an image with
    // a palette band is refused. The result is kept in a local so that the image is closed on
    // either outcome.
    const bool trueColour = image.m_trueColour && image.m_paletteBand == 0;
    image.Close();
    if (!trueColour) return Problem("Photo must be 24-bit full colour image file", 3104);
  }
  if (d.UseTurbineFile && d.TurbineFile.empty())
    return Problem("Specify a wind turbine file or un-check the box", 3106);
  if (auto p = CheckFile(folder, d.TurbineFile, "Could not find turbine file\n", 3106,
                         d.UseTurbineFile != 0))
    return p;
  return {};
}

// ---- Sunlight page

CQvMontagePageProblem CheckMontageSun(const CQvMontageSheetData& d) {
  // A sun at the origin gives no direction for the light to come from.
  if (d.XSun == 0 && d.YSun == 0 && d.ZSun == 0)
    return Problem("Sun location cannot be at wind farm", 3143);
  // The date matters only when DirectionType is 1; otherwise the checks below, and their
  // questions, are skipped.
  if (d.DirectionType != 1) return {};
  auto ask = [](const char* text) {
    return plat::MessageBox(text, "", plat::Buttons::YesNo, plat::Icon::Question) == plat::IdYes;
  };
  // The answer No is the refusal; its message has been the question.
  if (d.Year < 1900 && !ask("The year is set to before 1900.\n\nIs this intended?"))
    return CQvMontagePageProblem::Silent(3157);
  // A year of 0 is also before 1900, so it meets both questions and needs Yes to each.
  if (d.Year == 0 && !ask("Setting the year to 0 uses an approximate sun's position.\n\nIs this intended?"))
    return CQvMontagePageProblem::Silent(3157);
  if (d.Month == 2 && d.Day > 29) return Problem("Invalid day for February", 3159);
  if (d.Day == 31) {
    switch (d.Month) {
      case 4: return Problem("Invalid day for April", 3159);
      case 6: return Problem("Invalid day for June", 3159);
      case 9: return Problem("Invalid day for September", 3159);
      case 11: return Problem("Invalid day for November", 3159);
      default: break;
    }
  }
  return {};
}

// Choices count from 1: choice 2 sets Ambient 75, AmbientVar 20, Diffuse 15 and Specular 50. Any
// choice outside 1 to 4 returns false and leaves the values as they were.
bool MontageLightingPreset(int32_t choice, CQvMontageSheetData& d) {
  static const int32_t presets[4][4] = {{75, 20, 25, 100}, {75, 20, 15, 50}, {75, 20, 0, 0},
                                        {20, 20, 0, 0}};
  if (choice < 1 || choice > 4) return false;
  const int32_t* p = presets[choice - 1];
  d.Ambient = p[0];
  d.AmbientVar = p[1];
  d.Diffuse = p[2];
  d.Specular = p[3];
  return true;
}

void MontageSunFromDateTime(CQvMontageSheetData& d) {
  // The sun is worked out on a scratch run, so the run being edited stays untouched until the
  // sheet is stored. Without a project the scratch run's own site values are used.
  CQvMontageData run(d.project);
  run.DirectionType = d.DirectionType;
  run.Year = d.Year;
  run.Month = d.Month;
  run.Day = d.Day;
  run.Hour = d.Hour;
  run.Minute = d.Minute;
  if (d.project) {
    run.m_dSiteLongitude = d.project->m_dLongitude;
    run.m_dSiteLatitude = d.project->m_dLatitude;
    run.m_dSiteTimeZone = d.project->m_dTimeZone;
    run.m_dNorthOffset = d.project->m_dTrueDirection;
  }
  double x = 0, y = 0, z = 0, azimuth = 0, elevation = 0;
  run.GetSunDirection(x, y, z, azimuth, elevation);
  // The direction is scaled by 1000 and cut towards zero to fit whole numbers: 0.7071 becomes 707
  // and -0.7071 becomes -707.
  d.XSun = static_cast<int32_t>(1000.0f * static_cast<float>(x));
  d.YSun = static_cast<int32_t>(1000.0f * static_cast<float>(y));
  d.ZSun = static_cast<int32_t>(1000.0f * static_cast<float>(z));
}

// ---- Earth's radius

CQvMontagePageProblem CheckEarthRadiusValues(const CQvEarthRadiusValues& v) {
  if (v.RadiusKM < 2000 || v.RadiusKM > 10000)
    return Problem("Please enter an integer between 2000 and 10000.", idcEarthRadius);
  // Written as a negated range so that a value that is not a number, which fails every comparison,
  // is refused too. Both ends are allowed.
  if (!(v.RefractCoeff >= 0 && v.RefractCoeff <= 0.5))
    return Problem("Please enter a number between 0 and 0.5.", idcEarthCoeff);
  return {};
}

// Refraction can be chosen only with curvature on, and its coefficient needs both. With curvature
// off everything is disabled, but UseRefraction itself keeps its value.
CQvEarthRadiusEnabling EarthRadiusEnabling(const CQvEarthRadiusValues& v) {
  CQvEarthRadiusEnabling e;
  e.radius = e.refraction = v.UseCurvature != 0;
  e.coeff = v.UseCurvature != 0 && v.UseRefraction != 0;
  return e;
}

bool ResetEarthRadiusFromProject(const CQVProject* project, CQvEarthRadiusValues& v) {
  if (!project) return false;
  v.UseCurvature = project->m_nEarthCurve;
  v.UseRefraction = project->m_nEarthRefract;
  v.RadiusKM = project->m_nEarthRadiusKM;
  v.RefractCoeff = project->m_dEarthRCoeff;
  return true;
}

// ---- Labels page

CQvMontagePageProblem ReadLocatorHeight(const std::string& text, float* height, int control) {
  // Only the first 31 characters are read, and of those only the leading number: "12.5m" gives
  // 12.5. Text that does not start with a number is no problem and leaves the height alone.
  const std::string t = text.substr(0, 31);
  float value = 0;
  if (std::sscanf(t.c_str(), "%f", &value) != 1) return {};  // empty: the height stays
  // The negated form also catches "nan", which sscanf accepts as a number. The height is written
  // only after this test.
  if (!(value >= -1000.0f && value <= 1000.0f))
    return Problem("Please specify a height between -1000m and 1000m.", control);
  *height = value;
  return {};
}

// ---- Cumulative page

CQvMontagePageProblem CheckFarmLayout(const std::string& projectFolder, const std::string& file,
                                      int control) {
  if (file.empty()) return Problem("A layout file must be specified", control);
  if (!Exists(projectFolder, file)) return Problem("Could not find layout file\n\n" + file, control);
  return {};
}

namespace {

// Reads a layout bound to the project; its own messages are its reasons.
bool ReadLayout(CQVProject* project, const std::string& folder, const std::string& file,
                CQVLayout& layout) {
  layout.m_bProjectCheck = false;
  const std::string full = Full(folder, file);
  return layout.OnOpenDocument(plat::FindExisting(full).value_or(full));
}

}  // namespace

// Each failure shows its own message and gives an empty list, so an empty result means the user
// has already been told why.
std::vector<int32_t> GetMontageTurbineIDs(CQVProject* project, const std::string& projectFolder,
                                          const std::string& layoutName) {
  static const char* kWhere = "\n\nCQvMontageCumPage::GetTurbineIDs()";
  auto say = [](const std::string& text) { plat::MessageBox(text); };
  if (layoutName.empty()) {
    say("A layout file must be specified");
    return {};
  }
  if (!Exists(projectFolder, layoutName)) {
    say("Could not find layout file\n\n" + layoutName + kWhere);
    return {};
  }
  CQVLayout layout(project);
  if (!ReadLayout(project, projectFolder, layoutName, layout)) {
    say("Error reading layout file\n\n" + layoutName + kWhere);
    return {};
  }
  CLayout* group = layout.FindLayout("TURBINES");
  if (!group) {
    say("Could not locate TURBINES in the layout file.\n\n" + layoutName + kWhere);
    return {};
  }
  if (group->GetCount() == 0) {
    say(std::string("There are no turbine locations specified in the layout.") + kWhere);
    return {};
  }
  std::vector<int32_t> ids;
  // The group numbers its locations from 1, so the loop runs up to and including the count.
  for (int i = 1; i <= group->GetCount(); ++i) ids.push_back(group->GetLocationIdent(i));
  return ids;
}

// Stops at the first fault and points current at the slot to be edited; when all is well current
// is not touched. Repeats are looked for first, as that needs no file. The main wind farm takes
// part in that search, but its file is not opened here.
CQvMontagePageProblem CheckCumulativeLeave(CQVProject* project, const std::string& projectFolder,
                                           const CQvMontageFarmTable& t,
                                           const CQvMontageFarmTexts& texts, int32_t* current,
                                           int control) {
  int32_t later = 0;
  const std::string repeated = t.FindRepeated(texts, &later);
  if (!repeated.empty()) {
    *current = later;
    return Problem(repeated, control);
  }
  for (int32_t i = 1; i <= t.count; ++i) {
    const std::string& file = t.farms[i].LayoutFile;
    if (auto p = CheckFarmLayout(projectFolder, file, control)) {
      *current = i;
      return p;
    }
    CQVLayout layout(project);
    if (!ReadLayout(project, projectFolder, file, layout)) {
      *current = i;
      return CQvMontagePageProblem::Silent(control);  // the layout's read said why
    }
  }
  return {};
}
