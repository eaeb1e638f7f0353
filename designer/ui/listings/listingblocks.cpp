#include "designer/ui/listings/listingblocks.h"

#include "datadocs/keyio.h"
#include "datadocs/layout/layout.h"
#include "datadocs/layout/location.h"
#include "datadocs/layout/qvlayout.h"
#include "datadocs/layout/qvnoisereceiver.h"
#include "datadocs/layout/qvwindow.h"
#include "datadocs/settings/qvnoisedata.h"
#include "foundation/files/dataheader.h"
#include "foundation/files/textutil.h"
#include "foundation/globalvars.h"
#include "foundation/gridview/gridview.h"
#include "foundation/ui/listview.h"
#include "platform/filechoice.h"
#include "platform/messagebox.h"
#include "platform/paths.h"

#include <algorithm>
#include <cmath>

using qvdd::Fmt;

void OutputFileInfoLines(CListView& v, plat::DC* dc, const CDataHeader& h) {
  v.OutputLine(dc, "Created                   : " + h.GetCreatedText());
  v.OutputLine(dc, "Revised                   : " + h.GetRevisedText());
  v.OutputLine(dc, Fmt("Revision                  : %ld", long(h.Version)));
  v.OutputWrappedText(dc, h.Title, "Title                     : ", "                          : ");
  v.OutputLine(dc, "Author                    : " + h.Author);
  v.OutputWrappedText(dc, h.Comment,
                      "Comment                   : ", "                          : ");
}

int32_t HumidityPercent(int32_t h) { return h <= 1 ? 10 + 5 * h : 10 * h; }
int32_t TemperatureDegrees(int32_t t) { return 5 * t - 20; }

void OutputNoiseSettings(CListView& v, plat::DC* dc, const CQVNoiseData& d) {
  auto line = [&](const std::string& text) { v.OutputLine(dc, text); };
  if (d.UseSpecifiedTurb) {
    line("Turbine noise data        : Specified turbine file");
    line("Turbine file              : " + d.TurbineName);
  } else {
    line("Turbine noise data        : From the layout");
    line("Turbine file (first)      : " + d.TurbineName);
  }
  line("");
  line("NOISE MODEL");
  line(d.NoiseModel ? "Noise standard            : ISO 9613"
                    : "Noise standard            : Danish");
  line(d.SpreadingModel ? std::string("Noise spreading model     : Octaves")
                        : Fmt("Noise spreading model     : %s %.5f dB/m",
                              "Broadband with attenuation", double(d.AttenuationBroad)));
  line(d.LineOfSight ? "Use line-of-sight distance: Yes" : "Use line-of-sight distance: No");
  line("");
  line("ATMOSPHERIC ATTENUATION");
  switch (d.AttenuationModel) {
    case 0:
      line("Source of attenuation     : Danish standard");
      line("Humidity                  : N/A");
      line("Temperature               : N/A");
      line("Attenuation coefficients  : Not used - broadband set");
      break;
    case 1:
      line("Source of attenuation     : Set manually");
      line("Humidity                  : N/A");
      line("Temperature               : N/A");
      line("Attenuation coefficients");
      break;
    default:
      line("Source of attenuation     : ISO 9613");
      line(Fmt("Humidity                  : %ld %%", long(HumidityPercent(d.Humidity))));
      line(Fmt("Temperature               : %ld deg C", long(TemperatureDegrees(d.Temperature))));
      line("Attenuation coefficients");
      break;
  }
  static constexpr const char* kBands[CQVNoiseData::kOctaves] = {
      "  63 Hz                   : %.5f", " 125 Hz                   : %.5f",
      " 250 Hz                   : %.5f", " 500 Hz                   : %.5f",
      "1000 Hz                   : %.5f", "2000 Hz                   : %.5f",
      "4000 Hz                   : %.5f", "8000 Hz                   : %.5f"};
  for (int i = 0; i < CQVNoiseData::kOctaves; ++i)
    line(Fmt(kBands[i], double(d.OctAttenuation[size_t(i)])));
  line("");
  line("GROUND ATTENUATION");
  switch (d.GroundModel) {
    case 0:
      line("Formulation               : None");
      line("Source porosity           : N/A");
      line("Middle porosity           : N/A");
      line("Receiver porosity         : N/A");
      line("Receiver height           : N/A");
      break;
    case 1:
      line("Formulation               : ISO 9613");
      line(Fmt("Source porosity           : %.2f", double(d.PorositySource)));
      line(Fmt("Middle porosity           : %.2f", double(d.PorosityMiddle)));
      line(Fmt("Receiver porosity         : %.2f", double(d.PorosityReceiver)));
      line(Fmt("Receiver height           : %.2f", double(d.HeightReceiver)));
      break;
    default:
      line("Formulation               : Alternate ISO 9613");
      line("Source porosity           : N/A");
      line("Middle porosity           : N/A");
      line("Receiver porosity         : N/A");
      line(Fmt("Receiver height           : %.2f", double(d.HeightReceiver)));
      break;
  }
  line("");
  line("WIND SPEED");
  line(d.UseRefConditions ? "Turbine reference         : Yes" : "Turbine reference         : No");
  line(Fmt("Wind speed                : %.2f", double(d.WindSpeed)));
  line(Fmt("Wind speed height         : %.1f", double(d.Height)));
  if (d.UseRefConditions)
    line("Wind speed profile        : N/A");
  else if (d.UseExponent)
    line(Fmt("Wind profile exponent     : %.4f", double(d.Exponent)));
  else
    line(Fmt("Wind profile Z0           : %.4f", double(d.Z0)));
  line("");
  line("ADDITIONAL FACTORS");
  line(d.UseBaseLevel ? Fmt("Base noise level          : %.2f", double(d.BaseLevelNoise))
                      : std::string("Base noise level          : None"));
  line(d.UseDistanceLimit ? Fmt("Distance limit            : %.2f", double(d.DistanceLimit))
                          : std::string("Distance limit            : None"));
}

int32_t ListingAltitude(CGridView* view, int32_t e, int32_t n) {
  return view ? static_cast<int32_t>(view->GetValueAt(e, n) + 0.5) : 0;
}

int32_t HeaderTextLines(const CDataHeader& h) {
  return std::max(1, CountTextLines(h.Title)) + std::max(1, CountTextLines(h.Comment));
}

bool ExportListing(const std::string& defaultName, const std::string& folder,
                   const std::string& filter,
                   const std::function<bool(const std::string&, bool)>& write) {
  const bool tabs = plat::MessageBox(
                        "Do you want tab delimited text exported?\n\n"
                        "(The default export format is space delimited)",
                        {}, plat::Buttons::YesNo, plat::Icon::Question) == plat::IdYes;
  if (!folder.empty()) plat::SetCurrentFolder(folder);
  plat::FileChoiceRequest request;
  request.kind = plat::FileChoiceRequest::Kind::Save;
  request.initialName = defaultName;
  request.initialFolder = folder.empty() ? plat::CurrentFolder() : folder;
  request.filter = filter;
  request.mustExist = false;
  request.confirmOverwrite = true;
  bool written = false;
  if (const auto path = plat::ChooseFile(request)) written = write(*path, tabs);
  const std::string project = GetGlobalVars().GetFolder("Project");
  if (!project.empty()) plat::SetCurrentFolder(project);
  return written;
}

std::string ListingFileName(const std::string& path, const char* ext) {
  std::string name = plat::FileNamePart(path);
  if (name.empty()) return name;
  if (const size_t dot = name.rfind('.'); dot != std::string::npos) name.erase(dot);
  return name + ext;
}

const CQVNoiseReceiver* HouseNoiseReceiver(const CLocation* house) {
  for (int i = 0; house && i < house->m_objectList.GetCount(); ++i)
    if (auto* r = dynamic_cast<const CQVNoiseReceiver*>(house->m_objectList.GetAt(i))) return r;
  return nullptr;
}

void OutputLayoutHeading(CListView& v, plat::DC* dc, const CQVLayout* layout) {
  const bool separators = v.m_bColumnSeparators;
  v.m_bColumnSeparators = false;
  v.OutputLine(dc, "Project name              : " + (layout ? layout->GetProjectName() : ""));
  v.OutputLine(dc, "Layout name               : " + (layout ? layout->GetFileName() : ""));
  v.OutputLine(dc, "");
  v.m_bColumnSeparators = separators;
}

void ForEachWindow(const CLayout* houses,
                   const std::function<void(const CLocation&, int32_t, const CQVWindow&)>& visit) {
  for (int p = 1; houses && p <= houses->GetCount(); ++p) {
    const CLocation* house = houses->GetAt(p);
    int32_t number = 0;
    for (int i = 0; i < house->m_objectList.GetCount(); ++i)
      if (const auto* w = dynamic_cast<const CQVWindow*>(house->m_objectList.GetAt(i)))
        visit(*house, ++number, *w);
  }
}

int32_t CountAllWindows(const CLayout* houses) {
  int32_t n = 0;
  ForEachWindow(houses, [&n](const CLocation&, int32_t, const CQVWindow&) { ++n; });
  return n;
}
