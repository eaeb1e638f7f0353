/*
 * Reads and writes a wind analysis run as tagged text in two layouts: format 5, whose sections are
 * closed by end tags, and format 3, whose open sections follow one another in a fixed order. Apart
 * from the header, project name and graph titles, the values live in the sheet data bound to the
 * object, so binding has to come before reading or writing. Both layouts share OutputBody and the
 * section readers, and leave the series and table definitions to embedded configuration objects. A
 * read that fails resets the bound data as a whole.
 */
#include "windanalysis/winddata.h"

#include "datadocs/timeseries/tablefreqdistcfg.h"
#include "datadocs/keyio.h"
#include "datadocs/settings/graphtitles.h"
#include "datadocs/settings/settingsio.h"
#include "datadocs/timeseriesdefs/timeserieswindcfg.h"
#include "foundation/files/datastream.h"
#include "platform/messagebox.h"
#include "windanalysis/mcppagechecks.h"
#include "windanalysis/mcpsheetdata.h"

using qvdd::Fmt;
using qvdd::RF;
using qvdd::RL;

namespace {

constexpr const char* kTag = "[WINDANALYSIS]";
// The analysis page's bin widths (0.01 to 100 m/s, written with three decimals).
constexpr qvfile::FieldKind kBinWidth = qvfile::FieldKind::Within(0.01, 1000, "a speed bin width");
constexpr const char* kEndTag = "[ENDWINDANALYSIS]";

// 0 is the site, 1 the met station, and any other number the historical series.
CTimeSeriesSheetData& Series(CQVMcpSheetData& d, int which) {
  return which == 0 ? d.Site : which == 1 ? d.Met : d.HistSeries;
}

// The cast makes the argument a long, as %ld expects; int32_t need not be one.
std::string Long(int32_t v) { return Fmt("%ld", static_cast<long>(v)); }
std::string Real(const char* format, float v) { return Fmt(format, static_cast<double>(v)); }

}  // namespace

CWindData::CWindData(CQVProject* project) : CQVData("wind analysis", kTag, 5, 0, project) {
  if (!project) plat::MessageBox("CWindData : the open project must be specified for this class.");
  m_nOutputFormat = 5;
}

CWindData::~CWindData() = default;

void CWindData::ResetData() {
  CQVData::ResetData();
  // The sheet data are not owned here, so they must still exist when this runs; the document's
  // destructor resets the run data early for that reason.
  if (m_pSheet) m_pSheet->ResetPages();
}

// An embedded definition is written in the enclosing file's generation.
void CWindData::OutputSeriesDefinition(CDataStream& s, int which, bool closed) {
  CTimeSeriesWindCfg cfg(&Series(*m_pSheet, which));
  cfg.m_bEmbedded = true;
  closed ? cfg.TextOutputRel5(s) : cfg.TextOutputRel3(s);
}

void CWindData::OutputHistDefinition(CDataStream& s, bool closed) {
  // InputHistDefinition makes the same choice by the same test. Were the two to differ, a table
  // would be read as a series or the reverse.
  if (m_pSheet->HistoryIsSeries()) {
    OutputSeriesDefinition(s, 2, closed);
    return;
  }
  CTableFreqDistCfg cfg(&m_pSheet->HistTable);
  cfg.m_bEmbedded = true;
  closed ? cfg.TextOutputRel5(s) : cfg.TextOutputRel3(s);
}

bool CWindData::InputSeriesDefinition(CDataStream& s, int which) {
  CTimeSeriesWindCfg cfg(&Series(*m_pSheet, which));
  cfg.m_bEmbedded = true;
  return cfg.TextInput(s);
}

bool CWindData::InputHistDefinition(CDataStream& s) {
  if (m_pSheet->HistoryIsSeries()) return InputSeriesDefinition(s, 2);
  CTableFreqDistCfg cfg(&m_pSheet->HistTable);
  cfg.m_bEmbedded = true;
  return cfg.TextInput(s);
}

// Writes the sections common to both layouts. The section readers take the keys one after another
// in this same order, so a key added or moved here needs the same change in its reader. With
// closed false the end tags are left out, as TextInputRel3 expects the next opening tag straight
// after a section's last value.
void CWindData::OutputBody(CDataStream& s, bool closed) {
  CQVMcpSheetData& d = *m_pSheet;
  auto end = [&](const char* tag) {
    if (closed) s.OutputTag(tag);
  };
  s.OutputTag("[GENERAL]");
  s.OutputKey("Project", m_strProjectName);
  end("[ENDGENERAL]");
  s.OutputTag("[SITEDATA]");
  s.OutputKey("SiteFileName", d.Files.SiteFileName);
  OutputSeriesDefinition(s, 0, closed);
  end("[ENDSITEDATA]");
  s.OutputTag("[METDATA]");
  s.OutputKey("MetFileName", d.Files.MetFileName);
  OutputSeriesDefinition(s, 1, closed);
  end("[ENDMETDATA]");
  s.OutputTag("[HISTDATA]");
  s.OutputKey("HistFileName", d.Files.HistFileName);
  // Written ahead of the definition because InputHist reads it first and then chooses between a
  // series and a table.
  s.OutputKey("DataType", Long(d.Files.DataType));
  OutputHistDefinition(s, closed);
  end("[ENDHISTDATA]");
  const CQVMcpMethodValues& m = d.Method;
  s.OutputTag("[METHOD]");
  s.OutputKey("Method", Long(m.Method));
  s.OutputKey("VeerCorrection", Long(m.VeerCorrection));
  s.OutputKey("Model", Long(m.Model));
  s.OutputKey("NoOfSectors", Long(m.NoOfSectors));
  s.OutputKey("StartDirection", Real("%.2f", m.StartDirection));
  end("[ENDMETHOD]");
  const CQVMcpOutputValues& o = d.Output;
  s.OutputTag("[OUTPUT]");
  s.OutputKey("OutputName", o.OutputName);
  s.OutputKey("Title", o.Title);
  s.OutputKey("Turbulence", Real("%.2f", o.Turbulence));
  s.OutputKey("TurbCensor", Real("%.3f", o.TurbCensor));
  s.OutputKey("Profile", Long(o.Profile));
  // The decimals limit what survives a save: an exponent of 0.14286 comes back as 0.1429.
  s.OutputKey("Exponent", Real("%.4f", o.Exponent));
  s.OutputKey("Z0", Real("%.4f", o.Z0));
  s.OutputKey("HoursInYear", Long(o.HoursInYear));
  s.OutputKey("NoOfVels", Long(o.NoOfVels));
  s.OutputKey("VelMinimum", Real("%.3f", o.VelMinimum));
  s.OutputKey("VelMaximum", Real("%.3f", o.VelMaximum));
  s.OutputKey("VelInterval", Real("%.3f", o.VelInterval));
  end("[ENDOUTPUT]");
}

bool CWindData::TextOutputRel5(CDataStream& s) {
  // Without bound data nothing is written, not even the first line.
  if (!m_pSheet) return false;
  s.OutputFirstLine(kTag, 5, 0);
  if (!m_header.Output(s)) return false;
  OutputBody(s, true);
  // Optional, and found again by its tag in the reader's loop; the format 3 writer leaves the
  // titles out.
  if (m_pGraphTitles) m_pGraphTitles->TextOutput(s);
  s.OutputTag(kEndTag);
  return true;
}

// The program writes format 5; the older layout serves files for older readers.
bool CWindData::TextOutputRel3(CDataStream& s) {
  if (!m_pSheet) return false;
  s.OutputFirstLine(kTag, 3, 1);
  if (!m_header.Output(s)) return false;
  OutputBody(s, false);
  return true;
}

// The bound data are written into directly during the read, so a failure halfway has already
// replaced some of them. That is why the whole set is reset and not only the section that failed.
bool CWindData::TextInput(CDataStream& s) {
  // (A value refused where the reader passes lines over ends the read too.)
  if (CQVData::TextInput(s) && !s.IsValueRefused()) return true;
  // What a damaged definition left behind would read its data wrongly.
  if (m_pSheet) m_pSheet->ResetAll();
  return false;
}

bool CWindData::InputSite(CDataStream& s) {
  return s.InputString("SiteFileName", m_pSheet->Files.SiteFileName) &&
         InputSeriesDefinition(s, 0);
}

bool CWindData::InputMet(CDataStream& s) {
  return s.InputString("MetFileName", m_pSheet->Files.MetFileName) && InputSeriesDefinition(s, 1);
}

bool CWindData::InputHist(CDataStream& s) {
  return s.InputString("HistFileName", m_pSheet->Files.HistFileName) &&
         RL(s, "DataType", m_pSheet->Files.DataType, qvfile::FieldKind::code) && InputHistDefinition(s);
}

bool CWindData::InputMethod(CDataStream& s) {
  // The number of sectors may be -1 here, so code that divides by it or steps through sectors has
  // to apply its own lower limit, as the view does.
  CQVMcpMethodValues& m = m_pSheet->Method;
  return RL(s, "Method", m.Method, qvfile::FieldKind::code) && RL(s, "VeerCorrection", m.VeerCorrection, qvfile::FieldKind::code) &&
         RL(s, "Model", m.Model, qvfile::FieldKind::code) &&
         qvdd::RLIn(s, "NoOfSectors", -1, kMcpMaxSectors, m.NoOfSectors) &&
         RF(s, "StartDirection", m.StartDirection, qvfile::FieldKind::degrees);
}

bool CWindData::InputOutput(CDataStream& s, bool censorRequired) {
  CQVMcpOutputValues& o = m_pSheet->Output;
  if (!s.InputString("OutputName", o.OutputName) || !s.InputString("Title", o.Title) ||
      !RF(s, "Turbulence", o.Turbulence, qvfile::FieldKind::factor))
    return false;
  // Format 5 must have this key. A format 3 file may lack it, so there it is read only when it
  // comes next.
  if (censorRequired || s.IsNextKey("TurbCensor")) {
    if (!RF(s, "TurbCensor", o.TurbCensor, qvfile::FieldKind::windSpeed)) return false;
  } else {
    // Set explicitly, or the value of a run read earlier would remain.
    o.TurbCensor = 0.0f;
  }
  return RL(s, "Profile", o.Profile, qvfile::FieldKind::code) && RF(s, "Exponent", o.Exponent, qvfile::FieldKind::factor) && RF(s, "Z0", o.Z0, qvfile::FieldKind::roughness) &&
         RL(s, "HoursInYear", o.HoursInYear, qvfile::FieldKind::time) && qvdd::RLIn(s, "NoOfVels", 0, INT32_MAX, o.NoOfVels) &&
         RF(s, "VelMinimum", o.VelMinimum, qvfile::FieldKind::windSpeed) && RF(s, "VelMaximum", o.VelMaximum, qvfile::FieldKind::windSpeed) &&
         RF(s, "VelInterval", o.VelInterval, kBinWidth);
}

// Goes from tag to tag and picks the reader by name, so sections may come in any order or be
// absent; an absent section leaves its values as they were. The read ends at the closing tag or
// when no further tag is found, and both count as success.
bool CWindData::TextInputRel5(CDataStream& s) {
  if (!m_pSheet) return false;
  m_bOlderGeneration = false;
  // The header may stand in its own [HEADER] section or as bare fields directly after the first
  // line.
  if (!(s.IsNextKey("[HEADER]") ? m_header.Input(s) : m_header.InputFields(s))) return false;
  std::string tag;
  while (qvdd::PeekTag(s, tag)) {
    bool ok = true;
    // Takes the opening tag, reads the body and then requires the given end tag. The outcome goes
    // into ok, which is tested at the foot of the loop, so a missing end tag ends the read like a
    // bad value.
    auto section = [&](const char* end, auto&& body) {
      s.InputTag(tag.c_str());
      ok = body() && s.InputTag(end);
    };
    if (tag == kEndTag) {
      s.InputTag(tag.c_str());
      return true;
    }
    if (tag == "[GENERAL]") {
      section("[ENDGENERAL]", [&] {
        if (!s.InputString("Project", m_strProjectName)) return false;
        SetProjectPathName("");
        return true;
      });
    } else if (tag == "[SITEDATA]") {
      section("[ENDSITEDATA]", [&] { return InputSite(s); });
    } else if (tag == "[METDATA]") {
      section("[ENDMETDATA]", [&] { return InputMet(s); });
    } else if (tag == "[HISTDATA]") {
      section("[ENDHISTDATA]", [&] { return InputHist(s); });
    } else if (tag == "[METHOD]") {
      section("[ENDMETHOD]", [&] { return InputMethod(s); });
    } else if (tag == "[OUTPUT]") {
      section("[ENDOUTPUT]", [&] { return InputOutput(s, true); });
    } else if (tag == "[GRAPHTITLES]" && m_pGraphTitles) {
      // The opening tag has only been looked at so far, not taken as in section(), so the titles'
      // own reader has to take it. With no titles attached the section is skipped below as an
      // unknown one.
      ok = m_pGraphTitles->TextInput(s);
    } else {
      // An unknown section is passed over up to the next tag, so it does not stop the rest from
      // loading. Taking its tag first matters: the loop would otherwise meet the same tag again.
      if (!tag.empty()) s.InputTag(tag.c_str());
      if (!s.SkipToNextTag()) return true;
    }
    if (!ok) return false;
  }
  return true;
}

// Without end tags there is nothing to steer by, so every section must be present and in this
// order; the first that is missing or refused ends the read.
bool CWindData::TextInputRel3(CDataStream& s) {
  if (!m_pSheet) return false;
  m_bOlderGeneration = true;
  if (!(s.IsNextKey("[HEADER]") ? m_header.Input(s) : m_header.InputFields(s))) return false;
  if (!s.InputTag("[GENERAL]") || !s.InputString("Project", m_strProjectName)) return false;
  SetProjectPathName("");
  return s.InputTag("[SITEDATA]") && InputSite(s) && s.InputTag("[METDATA]") && InputMet(s) &&
         s.InputTag("[HISTDATA]") && InputHist(s) && s.InputTag("[METHOD]") && InputMethod(s) &&
         s.InputTag("[OUTPUT]") && InputOutput(s, false);
}
