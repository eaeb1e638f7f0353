/*
 * Carries a ContourSettings through a modal dialog and back, and hooks that editor and the
 * attribute chooser into the model code. The settings are copied into the dialog's own fields, the
 * dialog edits those, and they are copied back after OK alone. On any other result the caller's
 * structure is left as it was.
 */
#include "terrain/ui/contourdialogs.h"

#include "mapdata/formats/arcattributechoice.h"
#include "platform/messagebox.h"
#include "terrain/levels/colourscalelist.h"
#include "terrain/levels/contourcontrol.h"
#include "terrain/ui/arce00attdlg.h"
#include "terrain/ui/contourdisplaysheet.h"
#include "terrain/ui/contourintervaldlg.h"

namespace qvdlg {
namespace {

// A template because it fills both the interval dialog and the sheet's Lines page, which share
// these field names through ContourLineFields.
template <class Fields>
void LinesToFields(const ContourSettings& s, Fields& f) {
  f.Grid = s.Grid;
  f.Display = s.Display;
  f.Limit = s.Limit;
  f.All = s.All;
  f.Interval = s.Interval;
  f.Minimum = s.Minimum;
  f.Maximum = s.Maximum;
  f.Width = s.Width;
  f.Type = s.Type;
  f.Label = s.Label;
  f.LabelInterval = s.LabelInterval;
  f.LabelWidth = s.LabelWidth;
  f.LabelType = s.LabelType;
  f.Colour = s.Colour;
}

template <class Fields>
void FieldsToLines(const Fields& f, ContourSettings& s) {
  // Grid is not copied back: it is an input that picks the dialog and governs the "Show all" box.
  s.Display = f.Display;
  s.Limit = f.Limit;
  s.All = f.All;
  s.Interval = f.Interval;
  s.Minimum = f.Minimum;
  s.Maximum = f.Maximum;
  s.Width = f.Width;
  s.Type = f.Type;
  s.Label = f.Label;
  s.LabelInterval = f.LabelInterval;
  s.LabelWidth = f.LabelWidth;
  s.LabelType = f.LabelType;
  s.Colour = f.Colour;
}

}  // namespace

bool EditContourSettings(ContourSettings& s) {
  if (!s.Grid) {
    CContourIntervalDlg dlg;
    LinesToFields(s, dlg);
    if (dlg.DoModal() != plat::IdOk) return false;
    FieldsToLines(dlg, s);
    return true;
  }
  CContourDisplaySheet sheet;
  LinesToFields(s, sheet.m_LinePage);
  CContourShadePage& p = sheet.m_ShadePage;
  p.Display = s.ShadeDisplay;
  p.Full = s.Full;
  p.AND = s.AND;
  p.Block = s.Block;
  p.Transparency = s.Transparency;
  p.Intensity = s.Intensity;
  p.Index1 = s.Index1;
  p.Index2 = s.Index2;
  p.IntervalType = s.IntervalType;
  // ShadeInterval maps to the page's Interval, as the settings' own Interval belongs to the lines.
  p.Interval = s.ShadeInterval;
  p.StartLevel = s.ShadeMinimum;
  p.EndLevel = s.ShadeMaximum;
  p.StartLimit = s.StartLimit;
  p.EndLimit = s.EndLimit;
  // The data range goes in only; "Reset levels from data" reads it.
  p.DataMinimum = s.DataMinimum;
  p.DataMaximum = s.DataMaximum;
  p.m_pColourScales = s.ColourScales;
  // Without a list the scale is null, and the page then clears its Display when it opens.
  p.m_pScale = s.ColourScales ? s.ColourScales->GetScale(s.ColourScale) : nullptr;
  p.ScaleIndex = s.ColourScale;
  if (sheet.DoModal() != plat::IdOk) return false;
  FieldsToLines(sheet.m_LinePage, s);
  s.ShadeDisplay = p.Display;
  s.Full = p.Full;
  s.AND = p.AND;
  s.Block = p.Block;
  s.Transparency = p.Transparency;
  s.Intensity = p.Intensity;
  s.Index1 = p.Index1;
  s.Index2 = p.Index2;
  s.IntervalType = p.IntervalType;
  s.ShadeInterval = p.Interval;
  s.ShadeMinimum = p.StartLevel;
  s.ShadeMaximum = p.EndLevel;
  s.StartLimit = p.StartLimit;
  s.EndLimit = p.EndLimit;
  s.ColourScale = p.ScaleIndex;
  return true;
}

void InstallContourDialogs() {
  CContourControl::SetSettingsEditor(&EditContourSettings);
  SetArcAttributeChooser(&CArcE00AttDlg::Choose);
}

}  // namespace qvdlg
