/*
 * Keeps the page setup in the profile section "PageSetup", runs its property sheet and prints
 * headers and footers from it. LoadSettings and SaveSettings move the fields of the three pages to
 * and from the profile, and DoModal applies the orientation and extends the text histories after
 * OK. For printing, PrintHeaderFooter sets up font and positions, DrawSectionText splits a text
 * into lines, and ExpandHeaderText fills in its codes. The page number, map scale and titles are
 * members that must be set before printing.
 */
#include "foundation/ui/dialogs/pagesetupsheet.h"

#include "platform/crt.h"
#include "platform/messagebox.h"
#include "platform/registry.h"
#include "platform/ui/drawing/dc.h"
#include "platform/ui/frame/docview.h"
#include "platform/ui/dialogs/propertysheet.h"
#include "platform/ui/printing/printsetupdialog.h"

#include <cmath>
#include <cstdio>
#include <limits>

namespace qvdlg {
namespace {

constexpr const char* kSection = "PageSetup";
constexpr size_t kHistoryKeys = 20;

// A "%d" value; one that does not read or lies outside min..max gives the missing key's.
int32_t ReadInt(const char* key, int32_t missing, int32_t min, int32_t max) {
  const std::string text = plat::GetProfileString(kSection, key, std::to_string(missing));
  int value = 0;
  if (std::sscanf(text.c_str(), "%d", &value) != 1 || value < min || value > max) return missing;
  return value;
}

float ReadFloat(const char* key, float missing, float min, float max) {
  const std::string text = plat::GetProfileString(kSection, key);
  float value = 0;
  if (text.empty() || std::sscanf(text.c_str(), "%f", &value) != 1) return missing;
  if (!(value >= min && value <= max)) return missing;  // NaN too
  return value;
}

void WriteInt(const char* key, int32_t value) {
  plat::WriteProfileString(kSection, key, std::to_string(value));
}

// Two decimals are kept, so 1.256 is read back as 1.26.
void WriteFloat(const char* key, float value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.2f", static_cast<double>(value));
  plat::WriteProfileString(kSection, key, text);
}

// The entries after "<none>" up to the first empty or missing key.
void LoadHistory(const std::string& prefix, std::vector<std::string>& history) {
  history.assign(1, "<none>");
  for (size_t i = 1; i <= kHistoryKeys; ++i) {
    const std::string value = plat::GetProfileString(kSection, prefix + std::to_string(i));
    if (value.empty()) break;
    history.push_back(value);
  }
}

// The entries after "<none>", at most 20. The list stays as it is, so a second save
// writes the same.
void SaveHistory(const std::string& prefix, const std::vector<std::string>& history) {
  for (size_t i = 1; i < history.size() && i <= kHistoryKeys; ++i)
    plat::WriteProfileString(kSection, prefix + std::to_string(i), history[i]);
}

}  // namespace

// The pages are members passed by address, so the sheet must not be used once this object is gone.
CPageSetupSheet::CPageSetupSheet(QWidget* parent)
    : m_pSheet(std::make_unique<plat::PropertySheet>("Page Setup", parent)) {
  m_pSheet->AddPage(&m_pageGen);
  m_pSheet->AddPage(&m_pageHead);
  m_pSheet->AddPage(&m_pageFoot);
}

// Defined here because unique_ptr needs the complete PropertySheet type to delete it.
CPageSetupSheet::~CPageSetupSheet() = default;

// Orientation and histories are applied only after OK; any other result skips them.
int CPageSetupSheet::DoModal() {
  if (m_bFirstShow) {
    m_bFirstShow = false;
  } else {
    // Pages shown before start again from their fields, as a sheet made afresh does.
    if (m_pageGen.m_bInitialised) m_pageGen.OnInitDialog();
    if (m_pageHead.m_bInitialised) m_pageHead.OnInitDialog();
    if (m_pageFoot.m_bInitialised) m_pageFoot.OnInitDialog();
  }
  const int result = m_pSheet->DoModal();
  if (result == plat::IdOk) {
    m_pageGen.ApplyOrientation();
    m_pageHead.AddTextToHistory();
    m_pageFoot.AddTextToHistory();
  }
  return result;
}

// The printer dialog follows only after OK in the sheet, and its settings are taken only after OK
// there too. The result is the sheet's, even when the printer dialog is cancelled.
int CPageSetupSheet::DoPageSetup() {
  const int result = DoModal();
  if (result == plat::IdOk && plat::DoPrintSetup() == plat::IdOk)
    m_pageGen.TakePrinterSetup();
  return result;
}

// Values out of range fall back to the default instead of being clamped: a "MargTop" of 150 gives
// 2.0, not 100.
void CPageSetupSheet::LoadSettings() {
  CPageSetupGen& g = m_pageGen;
  g.m_nLocation = ReadInt("Location", 4, 0, 8);
  g.m_fMargBottom = ReadFloat("MargBottom", 2.0f, 0.0f, 100.0f);
  g.m_fMargLeft = ReadFloat("MargLeft", 2.0f, 0.0f, 100.0f);
  g.m_fMargRight = ReadFloat("MargRight", 2.0f, 0.0f, 100.0f);
  g.m_fMargTop = ReadFloat("MargTop", 2.0f, 0.0f, 100.0f);
  g.m_fHeadLocation = ReadFloat("HeadLocation", 1.0f, 0.0f, 100.0f);
  g.m_fFootLocation = ReadFloat("FootLocation", 1.5f, 0.0f, 100.0f);
  g.m_nBorder = ReadInt("Border", 5, 0, 100);
  g.m_nScale = ReadInt("Scale", 100, 1, 1000);
  g.m_nMargUnits = ReadInt("MargUnits", 1, 0, 1);
  g.m_nFitToPage = ReadInt("FitToPage", 0, 0, 1);
  g.m_nOrientation = ReadInt("Orientation", 0, 0, 1);
  g.m_bInches = 0;
  LoadFont("PageFont", "PageFace", g.m_font);
  g.m_nPaperSize = ReadInt("PaperSize", 0, 0, std::numeric_limits<int32_t>::max());
  // 0 is also what a missing or unreadable key gives. ExchangePaperSize(1) then has the chance to
  // fill the size in, and 9 is used if it is still 0.
  if (g.m_nPaperSize == 0) {
    g.ExchangePaperSize(1);
    if (g.m_nPaperSize == 0) g.m_nPaperSize = 9;
  } else {
    g.ExchangePaperSize(0);
  }
  // Needs the orientation read above, so it comes after the profile values are in place.
  g.ApplyOrientation();

  LoadSections("Head", m_pageHead);
  LoadSections("Foot", m_pageFoot);

  // Pages that already have controls are initialised again, after all fields are loaded, so that
  // they show the new values.
  if (g.m_bInitialised) g.OnInitDialog();
  if (m_pageHead.m_bInitialised) m_pageHead.OnInitDialog();
  if (m_pageFoot.m_bInitialised) m_pageFoot.OnInitDialog();
}

// Keys must match those in LoadSettings; a setting added to one needs adding to the other.
void CPageSetupSheet::SaveSettings() {
  const CPageSetupGen& g = m_pageGen;
  WriteInt("Location", g.m_nLocation);
  WriteFloat("MargBottom", g.m_fMargBottom);
  WriteFloat("MargLeft", g.m_fMargLeft);
  WriteFloat("MargRight", g.m_fMargRight);
  WriteFloat("MargTop", g.m_fMargTop);
  WriteFloat("HeadLocation", g.m_fHeadLocation);
  WriteFloat("FootLocation", g.m_fFootLocation);
  WriteInt("Border", g.m_nBorder);
  WriteInt("Scale", g.m_nScale);
  WriteInt("MargUnits", g.m_nMargUnits);
  WriteInt("FitToPage", g.m_nFitToPage);
  WriteInt("Orientation", g.m_nOrientation);
  WriteInt("PaperSize", g.m_nPaperSize);
  SaveFont("PageFont", "PageFace", g.m_font);

  SaveSections("Head", m_pageHead);
  SaveSections("Foot", m_pageFoot);
}

// "Head" or "Foot": the texts, the history and the font of a page.
void CPageSetupSheet::LoadSections(const std::string& prefix, CPageSetupHead& page) {
  page.m_strLeft = plat::GetProfileString(kSection, prefix + "Left");
  page.m_strCentre = plat::GetProfileString(kSection, prefix + "Centre");
  page.m_strRight = plat::GetProfileString(kSection, prefix + "Right");
  LoadHistory(prefix, page.m_history);
  LoadFont(prefix + "Font", prefix + "Face", page.m_font);
}

void CPageSetupSheet::SaveSections(const std::string& prefix, const CPageSetupHead& page) {
  plat::WriteProfileString(kSection, prefix + "Left", page.m_strLeft);
  plat::WriteProfileString(kSection, prefix + "Centre", page.m_strCentre);
  plat::WriteProfileString(kSection, prefix + "Right", page.m_strRight);
  SaveHistory(prefix, page.m_history);
  SaveFont(prefix + "Font", prefix + "Face", page.m_font);
}

void CPageSetupSheet::LoadFont(const std::string& key, const std::string& faceKey,
                               plat::LogFont& font) {
  const std::string numbers = plat::GetProfileString(kSection, key);
  if (numbers.empty()) return;
  // Parsing into a local font leaves the page's font unchanged when the numbers are missing or do
  // not parse.
  plat::LogFont lf;
  if (!plat::ParseLogFont(numbers, lf)) return;
  plat::SetFaceName(lf, plat::GetProfileString(kSection, faceKey));
  font = lf;
}

void CPageSetupSheet::SaveFont(const std::string& key, const std::string& faceKey,
                               const plat::LogFont& font) {
  plat::WriteProfileString(kSection, key, plat::FormatLogFont(font));
  plat::WriteProfileString(kSection, faceKey, font.lfFaceName);
}

// Replaces each occurrence in place. A tab is special: it is filled up to the next multiple of the
// replacement's length, counted from the start of text, so text should be a single line. With four
// spaces, "ab\tc" gets two and c lands in column 4. The replacement for a tab must not contain a
// tab, as that search starts over each time.
void CPageSetupSheet::ReplaceAllText(std::string& text, const std::string& find,
                                     const std::string& replacement) {
  if (find.empty()) return;
  if (find == "\t") {
    const size_t w = replacement.size();
    for (size_t pos = text.find('\t'); pos != std::string::npos; pos = text.find('\t'))
      text.replace(pos, 1, w == 0 ? std::string() : replacement.substr(0, w - pos % w));
    return;
  }
  // The search goes on after each replacement: a replacement holding the text it replaces
  // (a run title with "%T" in it) must not repeat for ever.
  for (size_t pos = text.find(find); pos != std::string::npos;
       pos = text.find(find, pos + replacement.size())) {
    text.replace(pos, find.size(), replacement);
  }
}

std::string CPageSetupSheet::ExpandHeaderText(const std::string& text, const std::tm& time) const {
  std::string s = text;
  // Hides the doubled percent signs until the end, so that "%%p" is not taken for a page number:
  // on page 3, "100%% %p" becomes "100@@ 3" and finally "100% 3".
  ReplaceAllText(s, "%%", "@@");
  // These codes must be gone before FormatTime reads the remaining ones. Each replacement sees the
  // text put in before it, so a run name holding "%T" gets the run title.
  ReplaceAllText(s, "%p", m_nPageNumber >= 1 ? std::to_string(m_nPageNumber) : std::string());
  ReplaceAllText(s, "%R", m_strRunName);
  ReplaceAllText(s, "%T", m_strRunTitle);
  ReplaceAllText(s, "%W", m_strProjectTitle);
  std::string scale;
  // A print scale of 200 percent halves the map scale number: 50000 * 100 / 200 gives "1:25000".
  // With fit to page the code becomes empty. The product is 64-bit because a large map scale times
  // 100 can exceed 32 bits, and a scale below 1 counts as 100, which also avoids dividing by zero.
  if (m_nMapScale >= 1 && m_pageGen.m_nFitToPage == 0) {
    const int64_t percent = m_pageGen.m_nScale >= 1 ? m_pageGen.m_nScale : 100;
    scale = "1:" + std::to_string(static_cast<int64_t>(m_nMapScale) * 100 / percent);
  }
  ReplaceAllText(s, "%s", scale);
  // The time codes, in blocks of 64 characters; a block that would give more than 127
  // characters gives none.
  std::string out;
  for (size_t i = 0; i < s.size(); i += 64) {
    std::string block = plat::FormatTime(s.substr(i, 64).c_str(), time);
    if (block.size() > 127) block.clear();
    out += block;
  }
  ReplaceAllText(out, "@@", "%");
  return out;
}

void CPageSetupSheet::DrawSectionText(plat::DC* dc, int alignment, int x, int y, int lineStep,
                                      const std::string& text) {
  const std::string expanded = ExpandHeaderText(text, plat::LocalTime(std::time(nullptr)));
  size_t start = 0;
  while (start <= expanded.size()) {
    size_t end = expanded.find('\n', start);
    const bool last = end == std::string::npos;
    if (last) end = expanded.size();
    std::string line = expanded.substr(start, end - start);
    // Texts with "\r\n" line ends would otherwise carry the carriage return into the measured
    // width.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    ReplaceAllText(line, "\t", "    ");
    const int width = dc->GetTextExtent(line).cx;
    dc->TextOut(x - alignment * width / 2, y, line);
    y += lineStep;
    if (last) break;
    start = end + 1;
  }
}

void CPageSetupSheet::PrintHeaderFooter(plat::DC* dc, const plat::LogFont& font,
                                        const std::string& left, const std::string& centre,
                                        const std::string& right, bool header) {
  const int widthMm = dc->GetDeviceCaps(plat::HORZSIZE);
  const int heightMm = dc->GetDeviceCaps(plat::VERTSIZE);
  const int rx = dc->GetDeviceCaps(plat::LOGPIXELSX);
  const int ry = dc->GetDeviceCaps(plat::LOGPIXELSY);
  // One inch in logical units. At 1440 these are twips and the font fits as it is; at 600 a height
  // of -240 becomes -100.
  const plat::Size perInch = dc->Map().DPtoLP(plat::Size{rx, ry});
  // The fonts are kept in twips.
  plat::LogFont lf = font;
  if (perInch.cx != 1440 || perInch.cy != 1440) {
    lf.lfHeight = plat::MulDiv(font.lfHeight, perInch.cy, 1440);
    lf.lfWidth = plat::MulDiv(font.lfWidth, perInch.cx, 1440);
  }
  // The font has to be selected before the metrics and text widths are taken, since both depend on
  // it.
  const plat::LogFont previous = dc->SelectFont(lf);
  const plat::TextMetric tm = dc->GetTextMetrics();

  const CPageSetupGen& g = m_pageGen;
  // Margins are in centimetres and sizes in millimetres, hence 2.54 and 0.1. At 300 dots per inch
  // a left margin of 2 gives 236; on 210 mm width a right margin of 2 gives (21 - 2) * 300 / 2.54,
  // or 2244. The points are device pixels until DPtoLP converts them.
  plat::Point at[2] = {
      {static_cast<int>(g.m_fMargLeft * static_cast<float>(rx) / 2.54f),
       static_cast<int>(g.m_fHeadLocation * static_cast<float>(ry) / 2.54f)},
      {static_cast<int>((static_cast<float>(widthMm) * 0.1f - g.m_fMargRight) *
                        static_cast<float>(rx) / 2.54f),
       static_cast<int>((static_cast<float>(heightMm) * 0.1f - g.m_fFootLocation) *
                        static_cast<float>(ry) / 2.54f)}};
  dc->DPtoLP(at, 2);
  const int lineY = header ? at[0].y : at[1].y;
  // Each line one font height lower on the paper, whichever way the mapping's y runs.
  const int step = dc->Map().ScaleY() < 0 ? -tm.tmHeight : tm.tmHeight;

  // DrawSectionText works out the alignment itself and expects x to be the left edge of the line.
  // The previous values are kept and put back below, so drawing that follows finds the device
  // context as it was.
  const unsigned align = dc->SetTextAlign(plat::TA_LEFT | plat::TA_TOP);
  const int bkMode = dc->SetBkMode(plat::TRANSPARENT);
  const plat::ColorRef colour = dc->SetTextColor(plat::Rgb(0, 0, 0));
  DrawSectionText(dc, 0, at[0].x, lineY, step, left);
  DrawSectionText(dc, 1, (at[0].x + at[1].x) / 2, lineY, step, centre);
  DrawSectionText(dc, 2, at[1].x, lineY, step, right);
  dc->SetTextColor(colour);
  dc->SetBkMode(bkMode);
  dc->SetTextAlign(align);
  dc->SelectFont(previous);
}

// The PrintInfo is not used: the page number comes from m_nPageNumber, which must be up to date
// for each page.
void CPageSetupSheet::PrintHeader(plat::DC* dc, plat::PrintInfo*) {
  PrintHeaderFooter(dc, m_pageHead.m_font, m_pageHead.m_strLeft, m_pageHead.m_strCentre,
                    m_pageHead.m_strRight, true);
}

void CPageSetupSheet::PrintFooter(plat::DC* dc, plat::PrintInfo*) {
  PrintHeaderFooter(dc, m_pageFoot.m_font, m_pageFoot.m_strLeft, m_pageFoot.m_strCentre,
                    m_pageFoot.m_strRight, false);
}

}  // namespace qvdlg
