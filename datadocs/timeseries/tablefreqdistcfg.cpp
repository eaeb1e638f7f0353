/*
 * Saves and loads a table definition as text, either as a file of its own or embedded in another
 * file. The object holds no table values itself: its Output and Input helpers work directly on the
 * definition behind m_pDef, and both formats share them. Format 5 closes each section with an end
 * tag and reads the sections in any order, while format 3 has no end tags and a fixed order.
 * TextInput chooses the reader from the format number held by the stream.
 */
#include "datadocs/timeseries/tablefreqdistcfg.h"

#include "datadocs/timeseries/tabledefinition.h"
#include "datadocs/settings/settingsio.h"
#include "foundation/files/datastream.h"

using qvdd::RF;
using qvdd::RL;
using qvdd::RLIn;

namespace {
constexpr const char* kTag = "[TABLEWINDFREQDIST]";
}

// The definition and sheet belong to the caller and must outlive this object, since only their
// pointers are kept. The sheet may be null, in which case only the definition is filled.
CTableFreqDistCfg::CTableFreqDistCfg(CTableDefinition* definition, CTableSheetData* sheet)
    : CQVData("wind frequency table", kTag, 5, 0, nullptr), m_pDef(definition), m_pSheet(sheet) {
  m_nOutputFormat = 5;
}

// Binds to the definition inside the sheet, so a read updates both the definition and the sheet's
// shared flag.
CTableFreqDistCfg::CTableFreqDistCfg(CTableSheetData* sheet)
    : CTableFreqDistCfg(&sheet->Definition, sheet) {}

CTableFreqDistCfg::~CTableFreqDistCfg() = default;

// Only the base class is reset; the values behind m_pDef are not changed here.
void CTableFreqDistCfg::ResetData() { CQVData::ResetData(); }

// The keys must stay in the order InputGeneral reads them, and the same holds for the three other
// pairs of helpers.
void CTableFreqDistCfg::OutputGeneral(CDataStream& s) {
  const CTableGeneral& g = m_pDef->General;
  s.OutputInt("FixedFormat", "%ld", g.FixedFormat);
  s.OutputInt("NoOfHeaders", "%ld", g.NoOfHeaders);
  s.OutputInt("LineTitle", "%ld", g.LineTitle);
  s.OutputInt("NoOfFooters", "%ld", g.NoOfFooters);
  s.OutputInt("NoofRecords", "%ld", g.NoofRecords);
  s.OutputInt("NoOfParameters", "%ld", g.NoOfParameters);
  s.OutputInt("MaximumRecords", "%ld", g.MaximumRecords);
}

void CTableFreqDistCfg::OutputFormat(CDataStream& s) {
  const CTableRowFormat& f = m_pDef->Format;
  s.OutputInt("ParamStart", "%ld", f.ParamStart);
  s.OutputInt("FirstChar", "%ld", f.FirstChar);
  s.OutputInt("FirstPar", "%ld", f.FirstPar);
  s.OutputInt("CharsPerVal", "%ld", f.CharsPerVal);
  // Three decimals are kept, so a factor of 0.12345 is read back as 0.123.
  s.OutputDouble("DataFact", f.DataFact, "%.3f");
  s.OutputDouble("DataOffset", f.DataOffset, "%.3f");
}

void CTableFreqDistCfg::OutputOrientation(CDataStream& s) {
  const CTableOrientation& o = m_pDef->Orientation;
  s.OutputInt("DirAlongCols", "%ld", o.DirAlongCols);
  s.OutputInt("DirLocation", "%ld", o.DirLocation);
  s.OutputDouble("DirBinWidth", o.DirBinWidth, "%.2f");
  s.OutputDouble("DirMinimum", o.DirMinimum, "%.2f");
  s.OutputInt("VelLocation", "%ld", o.VelLocation);
  s.OutputDouble("VelBinWidth", o.VelBinWidth, "%.3f");
  s.OutputDouble("VelMinimum", o.VelMinimum, "%.3f");
}

void CTableFreqDistCfg::OutputOther(CDataStream& s) {
  const CTableUnitValues& u = m_pDef->Units;
  s.OutputInt("UnitsData", "%ld", u.UnitsData);
  s.OutputInt("UnitsVel", "%ld", u.UnitsVel);
  s.OutputDouble("NoOfCalms", u.NoOfCalms, "%.2f");
}

// An embedded definition has no format number and no header of its own, because the file around it
// supplies them. The only failure reported is that of the header.
bool CTableFreqDistCfg::TextOutputRel5(CDataStream& s) {
  if (m_bEmbedded) {
    s.OutputTag(kTag);
  } else {
    s.OutputFirstLine(kTag, 5, 0);
    if (!m_header.Output(s)) return false;
  }
  s.OutputTag("[GENERAL]");
  OutputGeneral(s);
  s.OutputTag("[ENDGENERAL]");
  s.OutputTag("[TABLEFORMAT]");
  OutputFormat(s);
  s.OutputTag("[ENDTABLEFORMAT]");
  s.OutputTag("[TABLEORIENTATION]");
  OutputOrientation(s);
  s.OutputTag("[ENDTABLEORIENTATION]");
  s.OutputTag("[OTHER]");
  OutputOther(s);
  s.OutputTag("[ENDOTHER]");
  s.OutputTag("[ENDTABLEWINDFREQDIST]");
  return true;
}

// Embedded, the general values follow the opening tag directly, without [GENERAL]; TextInputRel3
// relies on the same difference. No end tag is written, so the definition ends with its last
// value.
bool CTableFreqDistCfg::TextOutputRel3(CDataStream& s) {
  if (m_bEmbedded) {
    s.OutputTag(kTag);
  } else {
    s.OutputFirstLine(kTag, 3, 1);
    if (!m_header.Output(s)) return false;
    s.OutputTag("[GENERAL]");
  }
  OutputGeneral(s);
  s.OutputTag("[TABLEFORMAT]");
  OutputFormat(s);
  s.OutputTag("[TABLEORIENTATION]");
  OutputOrientation(s);
  s.OutputTag("[OTHER]");
  OutputOther(s);
  return true;
}

bool CTableFreqDistCfg::InputGeneral(CDataStream& s) {
  CTableGeneral& g = m_pDef->General;
  // The counts that lay out the table's rows hold what the sheet lets a planner enter.
  if (!(RL(s, "FixedFormat", g.FixedFormat, qvfile::FieldKind::code) && RLIn(s, "NoOfHeaders", 0, 100000, g.NoOfHeaders) &&
        RLIn(s, "LineTitle", 0, 100000, g.LineTitle) &&
        RLIn(s, "NoOfFooters", 0, 10000, g.NoOfFooters) &&
        RLIn(s, "NoofRecords", 0, 100, g.NoofRecords) &&
        RLIn(s, "NoOfParameters", 1, 100, g.NoOfParameters) &&
        RLIn(s, "MaximumRecords", 0, 100, g.MaximumRecords)))
    return false;
  // Done only after every general value was read, so a failed read does not change the flag the
  // pages share.
  if (m_pSheet) m_pSheet->FixedFormat = g.FixedFormat;
  return true;
}

// The range of 1 to 1000 for the positions and the width is not tested here; the table reader's
// InRanges does that when the definition is used.
bool CTableFreqDistCfg::InputFormat(CDataStream& s) {
  CTableRowFormat& f = m_pDef->Format;
  return RL(s, "ParamStart", f.ParamStart, qvfile::FieldKind::code) && RL(s, "FirstChar", f.FirstChar, qvfile::FieldKind::code) &&
         RL(s, "FirstPar", f.FirstPar, qvfile::FieldKind::code) && RL(s, "CharsPerVal", f.CharsPerVal, qvfile::FieldKind::code) &&
         RF(s, "DataFact", f.DataFact, qvfile::FieldKind::code) && RF(s, "DataOffset", f.DataOffset, qvfile::FieldKind::code);
}

// The width's lower limit keeps zero out, which matters because the number of direction bins is
// 360 divided by it: 30 degrees gives 12 bins.
bool CTableFreqDistCfg::InputOrientation(CDataStream& s) {
  CTableOrientation& o = m_pDef->Orientation;
  return RL(s, "DirAlongCols", o.DirAlongCols, qvfile::FieldKind::code) && RL(s, "DirLocation", o.DirLocation, qvfile::FieldKind::code) &&
         RF(s, "DirBinWidth", o.DirBinWidth, qvfile::FieldKind::Within(0.01, 360, "a direction bin width")) && RF(s, "DirMinimum", o.DirMinimum, qvfile::FieldKind::degrees) &&
         RL(s, "VelLocation", o.VelLocation, qvfile::FieldKind::code) && RF(s, "VelBinWidth", o.VelBinWidth, qvfile::FieldKind::Within(0.01, 1000, "a speed bin width")) &&
         RF(s, "VelMinimum", o.VelMinimum, qvfile::FieldKind::windSpeed);
}

bool CTableFreqDistCfg::InputOther(CDataStream& s) {
  CTableUnitValues& u = m_pDef->Units;
  return RL(s, "UnitsData", u.UnitsData, qvfile::FieldKind::code) && RL(s, "UnitsVel", u.UnitsVel, qvfile::FieldKind::code) &&
         RF(s, "NoOfCalms", u.NoOfCalms, qvfile::FieldKind::count);
}

// An embedded definition has no first line to read, so the stream must already hold the format
// number of the file around it.
bool CTableFreqDistCfg::TextInput(CDataStream& s) {
  if (!m_bEmbedded) {
    if (!s.InputFirstLine(kTag)) return false;
    if (IsLaterFormat(s.m_nFormatMajor, s.m_nFormatMinor)) return false;
  }
  // Stored before the choice below, so the number is recorded even when the format is refused.
  m_nFormatRead = s.m_nFormatMajor;
  // The major number alone selects the reader; 2 or 6, for instance, is refused.
  switch (s.m_nFormatMajor) {
    case 3: return TextInputRel3(s);
    case 4: return TextInputRel4(s);
    case 5: return TextInputRel5(s);
    default: return false;
  }
}

// A section that is absent leaves its part of the definition as it was, so a caller who wants
// start values resets the definition first. Within a section the keys must keep their order.
bool CTableFreqDistCfg::TextInputRel5(CDataStream& s) {
  if (m_bEmbedded) {
    // TextInput reads the opening tag only for a file of its own, so an embedded definition takes
    // it here.
    if (!s.InputTag(kTag)) return false;
  } else if (!(s.IsNextKey("[HEADER]") ? m_header.Input(s) : m_header.InputFields(s))) {
    return false;
  }
  std::string tag;
  // Peeking leaves the tag in the stream, so each branch has to consume it, or the loop would meet
  // the same tag again.
  while (qvdd::PeekTag(s, tag)) {
    bool ok = true;
    if (tag == "[ENDTABLEWINDFREQDIST]") {
      s.InputTag(tag.c_str());
      return true;
    }
    if (tag == "[GENERAL]") {
      s.InputTag(tag.c_str());
      ok = InputGeneral(s) && s.InputTag("[ENDGENERAL]");
    } else if (tag == "[TABLEFORMAT]") {
      s.InputTag(tag.c_str());
      ok = InputFormat(s) && s.InputTag("[ENDTABLEFORMAT]");
    } else if (tag == "[TABLEORIENTATION]") {
      s.InputTag(tag.c_str());
      ok = InputOrientation(s) && s.InputTag("[ENDTABLEORIENTATION]");
    } else if (tag == "[OTHER]") {
      s.InputTag(tag.c_str());
      ok = InputOther(s) && s.InputTag("[ENDOTHER]");
    } else {
      // A section with an unknown name is passed over rather than refused. If no further tag
      // follows, the read still succeeds.
      s.InputTag(tag.c_str());
      if (!s.SkipToNextTag()) return true;
    }
    if (!ok) return false;
  }
  // Running out of tags before the closing one also counts as success.
  return true;
}

// Sections must come in the written order and none may be absent, since there is no loop over tags
// as in format 5.
bool CTableFreqDistCfg::TextInputRel3(CDataStream& s) {
  if (m_bEmbedded) {
    if (!s.InputTag(kTag)) return false;
  } else {
    if (!(s.IsNextKey("[HEADER]") ? m_header.Input(s) : m_header.InputFields(s))) return false;
    if (!s.InputTag("[GENERAL]")) return false;
  }
  // Reading stops right after NoOfCalms, so a file that embeds the definition goes on from there.
  return InputGeneral(s) && s.InputTag("[TABLEFORMAT]") && InputFormat(s) &&
         s.InputTag("[TABLEORIENTATION]") && InputOrientation(s) && s.InputTag("[OTHER]") &&
         InputOther(s);
}
