/*
 * Reads and writes a time-series definition as keyed lines in tagged sections, working directly on
 * the definition of the attached sheet. TextInput picks the reader by the format number: format 3
 * expects a fixed sequence of sections, format 5 loops over whatever tags it meets. Output and
 * input helpers form pairs that must agree on keys and their order. The general section decides
 * which form of date and time follows, so it is written first. In format 5 the real-world
 * parameters are moved into the ordinary slots before writing and back after reading.
 */
#include "datadocs/timeseriesdefs/timeserieswindcfg.h"

#include "datadocs/keyio.h"
#include "datadocs/settings/settingsio.h"
#include "datadocs/timeseriesdefs/tsdefinition.h"
#include "foundation/files/datastream.h"

#include <cstdio>

using qvdd::Fmt;
using qvdd::RF;
using qvdd::RL;
using qvdd::RLIn;

namespace {
constexpr const char* kTag = "[TIMESERIESWIND]";
constexpr const char* kEndTag = "[ENDTIMESERIESWIND]";

// Line templates of the seven parameters: name, code, position, end, minimum, maximum,
// scale, offset.
constexpr const char* kParamFormats[kTSParameters] = {
    "Vel1  %4ld%4ld%4ld%10.3f%10.3f%10.4f%10.3f", "Vel2  %4ld%4ld%4ld%10.3f%10.3f%10.4f%10.3f",
    "StDev1%4ld%4ld%4ld%10.1f%10.1f%10.3f%10.1f", "StDev2%4ld%4ld%4ld%10.1f%10.1f%10.3f%10.1f",
    "Dir   %4ld%4ld%4ld%10.2f%10.2f%10.3f%10.2f", "Temp  %4ld%4ld%4ld%10.2f%10.2f%10.3f%10.2f",
    "Pres  %4ld%4ld%4ld%10.1f%10.1f%10.3f%10.1f"};

// Joins the numbers with single spaces, so {2000, 1, 1} becomes "2000 1 1".
template <size_t N>
std::string Group(const std::array<int32_t, N>& v) {
  std::string s;
  for (size_t i = 0; i < N; ++i) s += (i ? " " : "") + std::to_string(v[i]);
  return s;
}

// A group of three or four numbers, column places or a date's or time's parts; those that
// cannot be scanned keep their values.
template <size_t N>
bool ReadGroup(CDataStream& s, const char* key, std::array<int32_t, N>& v) {
  // Only a negative result counts as failure; a count of zero is accepted.
  return qvdd::ReadLongs(s, key, v.data(), static_cast<int>(N), qvfile::FieldKind::time) >= 0;
}

// A layout text is at most 16 characters.
bool ReadMask(CDataStream& s, const char* key, std::string& mask) {
  if (!s.InputString(key, mask)) return false;
  // A longer text is cut, not refused, to the length that the page checks also accept as the
  // maximum.
  if (mask.size() > 16) mask.resize(16);
  return true;
}
}  // namespace

CTimeSeriesWindCfg::CTimeSeriesWindCfg() : CQVData("time series", kTag, 5, 0, nullptr) {
  m_nOutputFormat = 5;
}

// Delegates first, so the base class and output format are set before the sheet is bound.
CTimeSeriesWindCfg::CTimeSeriesWindCfg(CTimeSeriesSheetData* sheet) : CTimeSeriesWindCfg() {
  AttachSheet(sheet);
}

CTimeSeriesWindCfg::~CTimeSeriesWindCfg() = default;

// The sheet is not owned and must outlive its use here. Its real-world flag is copied now, so a
// later change on the sheet needs another call. A null sheet detaches, after which reads and
// writes return false.
void CTimeSeriesWindCfg::AttachSheet(CTimeSeriesSheetData* sheet) {
  m_pSheet = sheet;
  m_bRealWorld = sheet && sheet->RealWorld != 0;
}

// This and the other section helpers use m_pSheet without a test; the public readers and writers
// check it before calling them.
void CTimeSeriesWindCfg::OutputGeneral(CDataStream& s) {
  const CTSRecordInfo& g = m_pSheet->Definition.Info;
  s.OutputInt("FixedFormat", "%ld", g.FixedFormat);
  s.OutputInt("NoOfHeaders", "%ld", g.NoOfHeaders);
  s.OutputInt("LineTitle", "%ld", g.LineTitle);
  s.OutputInt("NoofRecords", "%ld", g.NoofRecords);
  s.OutputInt("NoOfParameters", "%ld", g.NoOfParameters);
  s.OutputInt("MaximumRecords", "%ld", g.MaximumRecords);
  s.OutputDouble("SampleTime", g.SampleTime, "%.1f");
}

void CTimeSeriesWindCfg::OutputDateTime(CDataStream& s) {
  const CTimeSeriesDefinition& d = m_pSheet->Definition;
  // Only the value 1 selects character positions; any other value means free format. InputDateTime
  // makes the same test, so both sides agree on the keys that follow.
  if (d.Info.FixedFormat == 1) {
    const CTSDateFixed& f = d.DateFixed;
    s.OutputInt("FirstYear", "%ld", f.FirstYear);
    s.OutputInt("TimeLocation", "%ld", f.TimeLocation);
    s.OutputKey("DateP1", Group(f.DateP1));
    s.OutputKey("DateP2", Group(f.DateP2));
    s.OutputKey("TimeP1", Group(f.TimeP1));
    s.OutputKey("TimeP2", Group(f.TimeP2));
    return;
  }
  const CTSDateFree& f = d.DateFree;
  s.OutputInt("FirstYear", "%ld", f.FirstYear);
  s.OutputInt("TimeLocation", "%ld", f.TimeLocation);
  s.OutputInt("DateSpec", "%ld", f.DateSpec);
  s.OutputKey("DatePos", Group(f.DatePos));
  s.OutputKey("DateStart", Group(f.DateStart));
  s.OutputKey("DateDefn", f.DateDefn);
  s.OutputInt("TimeSpec", "%ld", f.TimeSpec);
  s.OutputKey("TimePos", Group(f.TimePos));
  s.OutputKey("TimeStart", Group(f.TimeStart));
  s.OutputKey("TimeDefn", f.TimeDefn);
}

void CTimeSeriesWindCfg::OutputParameters(CDataStream& s) {
  const CTimeSeriesDefinition& d = m_pSheet->Definition;
  // All seven lines carry the same key, so their order alone tells the reader which parameter a
  // line belongs to.
  for (int i = 0; i < kTSParameters; ++i) {
    const CTSParameter& p = d.Params[static_cast<size_t>(i)];
    // The templates give fixed widths: six characters of name, three integers of 4 and four
    // numbers of 10. InputParameters scans with the same widths, so both must change together. The
    // casts match the %ld and %f conversions.
    s.OutputKey("Param", Fmt(kParamFormats[i], static_cast<long>(i == kTSDir ? 21 : 4),
                             static_cast<long>(p.Position), static_cast<long>(p.End),
                             static_cast<double>(p.Minimum), static_cast<double>(p.Maximum),
                             static_cast<double>(p.Scale), static_cast<double>(p.Offset)));
  }
}

void CTimeSeriesWindCfg::OutputOther(CDataStream& s) {
  const CTSOther& o = m_pSheet->Definition.Other;
  s.OutputDouble("VelHeight1", o.VelHeight1, "%.2f");
  s.OutputDouble("VelHeight2", o.VelHeight2, "%.2f");
  s.OutputInt("StdDeviation", "%ld", o.StdDeviation);
  s.OutputInt("UnitsTemp", "%ld", o.UnitsTemp);
  s.OutputInt("UnitsVel", "%ld", o.UnitsVel);
  s.OutputInt("VelRepresentation", "%ld", o.VelRepresentation);
  s.OutputDouble("VelRepUnits", o.VelRepUnits, "%.2f");
  s.OutputInt("DirRepresentation", "%ld", o.DirRepresentation);
  s.OutputDouble("DirRepUnits", o.DirRepUnits, "%.2f");
}

bool CTimeSeriesWindCfg::TextOutputRel5(CDataStream& s) {
  if (!m_pSheet) return false;
  // An embedded block starts with its tag alone, since the enclosing file carries the first line
  // and header.
  if (m_bEmbedded) {
    s.OutputTag(kTag);
  } else {
    s.OutputFirstLine(kTag, 5, 0);
    if (!m_header.Output(s)) return false;
  }
  s.OutputTag("[GENERAL]");
  OutputGeneral(s);
  s.OutputTag("[ENDGENERAL]");
  s.OutputTag("[DATEANDTIME]");
  OutputDateTime(s);
  s.OutputTag("[ENDDATEANDTIME]");
  // This changes the sheet's own definition, not a copy: the parameter table, both heights and
  // StdDeviation are reset, then speed, direction, sun and height are filled in. It must precede
  // both the parameters and the other section, because VelHeight1 is written in the latter. Scales
  // and offsets stay those of the slots.
  if (m_bRealWorld) {
    m_pSheet->Definition.ResetParameters();
    m_pSheet->Definition.CopyRealWorldToParameters();
  }
  s.OutputTag("[PARAMETERS]");
  OutputParameters(s);
  s.OutputTag("[ENDPARAMETERS]");
  s.OutputTag("[OTHER]");
  OutputOther(s);
  s.OutputTag("[ENDOTHER]");
  s.OutputTag(kEndTag);
  return true;
}

bool CTimeSeriesWindCfg::TextOutputRel3(CDataStream& s) {
  if (!m_pSheet) return false;
  // Sections have no end lines in this format. An embedded block also leaves out the general tag,
  // so its general fields follow the block tag directly; TextInputRel3 expects exactly that.
  if (m_bEmbedded) {
    s.OutputTag(kTag);
  } else {
    s.OutputFirstLine(kTag, 3, 1);
    if (!m_header.Output(s)) return false;
    s.OutputTag("[GENERAL]");
  }
  OutputGeneral(s);
  s.OutputTag("[DATEANDTIME]");
  OutputDateTime(s);
  s.OutputTag("[PARAMETERS]");
  OutputParameters(s);
  s.OutputTag("[OTHER]");
  OutputOther(s);
  return true;
}

bool CTimeSeriesWindCfg::InputGeneral(CDataStream& s) {
  CTSRecordInfo& g = m_pSheet->Definition.Info;
  // The counts that lay out the series' records hold what the wizard lets a planner enter.
  if (!(RL(s, "FixedFormat", g.FixedFormat, qvfile::FieldKind::code) && RLIn(s, "NoOfHeaders", 0, 100000, g.NoOfHeaders) &&
        RLIn(s, "LineTitle", 0, 100000, g.LineTitle) &&
        RLIn(s, "NoofRecords", 0, 100, g.NoofRecords) &&
        RLIn(s, "NoOfParameters", 1, 100, g.NoOfParameters) &&
        RLIn(s, "MaximumRecords", 0, 1000000000, g.MaximumRecords) &&
        RF(s, "SampleTime", g.SampleTime, qvfile::FieldKind::time)))
    return false;
  // The sheet's copy of the flag is what the step back from the parameter page looks at, so it has
  // to follow each read.
  m_pSheet->FixedFormat = g.FixedFormat;
  return true;
}

// Chooses the form by the FixedFormat held at this moment, normally the one just read from the
// general section. The chain stops at the first failing key, and the fields read before it keep
// their new values.
bool CTimeSeriesWindCfg::InputDateTime(CDataStream& s) {
  CTimeSeriesDefinition& d = m_pSheet->Definition;
  if (d.Info.FixedFormat == 1) {
    CTSDateFixed& f = d.DateFixed;
    return RL(s, "FirstYear", f.FirstYear, qvfile::FieldKind::time) && RL(s, "TimeLocation", f.TimeLocation, qvfile::FieldKind::code) &&
           ReadGroup(s, "DateP1", f.DateP1) && ReadGroup(s, "DateP2", f.DateP2) &&
           ReadGroup(s, "TimeP1", f.TimeP1) && ReadGroup(s, "TimeP2", f.TimeP2);
  }
  CTSDateFree& f = d.DateFree;
  return RL(s, "FirstYear", f.FirstYear, qvfile::FieldKind::time) && RL(s, "TimeLocation", f.TimeLocation, qvfile::FieldKind::code) &&
         RL(s, "DateSpec", f.DateSpec, qvfile::FieldKind::code) && ReadGroup(s, "DatePos", f.DatePos) &&
         ReadGroup(s, "DateStart", f.DateStart) && ReadMask(s, "DateDefn", f.DateDefn) &&
         RL(s, "TimeSpec", f.TimeSpec, qvfile::FieldKind::code) && ReadGroup(s, "TimePos", f.TimePos) &&
         ReadGroup(s, "TimeStart", f.TimeStart) && ReadMask(s, "TimeDefn", f.TimeDefn);
}

bool CTimeSeriesWindCfg::InputParameters(CDataStream& s) {
  CTimeSeriesDefinition& d = m_pSheet->Definition;
  // One pass for each slot, in the order of the parameter enum. A line with another key uses up
  // the pass of its slot, and running out of data fails the read.
  for (auto& p : d.Params) {
    std::string text;
    // A line of another key is passed over; its parameter keeps its values.
    if (!s.InputString("Param", text)) {
      if (s.IsEndOfData()) return false;
      continue;
    }
    char name[8] = {};
    // The locals start from the present values, and only fields that were really scanned are
    // stored below.
    long code = 0, position = p.Position, end = p.End;
    float v[4] = {p.Minimum, p.Maximum, p.Scale, p.Offset};
    // The name is limited to six characters so that it cannot run into the code, and fits the
    // buffer with its terminator. Name and code are scanned only to reach the fields behind them;
    // neither is compared with the slot.
    const int n = std::sscanf(text.c_str(), "%6s%4ld%4ld%4ld%10f%10f%10f%10f", name, &code,
                              &position, &end, &v[0], &v[1], &v[2], &v[3]);
    // The count includes name and code, so 3 means that the position was found. A line ending
    // after the position gives n = 3: Position changes, while End, range, scale and offset stay.
    if (n >= 3) p.Position = static_cast<int32_t>(position);
    if (n >= 4) p.End = static_cast<int32_t>(end);
    if (n >= 5) p.Minimum = v[0];
    if (n >= 6) p.Maximum = v[1];
    if (n >= 7) p.Scale = v[2];
    if (n >= 8) p.Offset = v[3];
  }
  return true;
}

// The keys are asked for in the order in which OutputOther writes them, and the first failure ends
// the read.
bool CTimeSeriesWindCfg::InputOther(CDataStream& s) {
  CTSOther& o = m_pSheet->Definition.Other;
  return RF(s, "VelHeight1", o.VelHeight1, qvfile::FieldKind::metres) && RF(s, "VelHeight2", o.VelHeight2, qvfile::FieldKind::metres) &&
         RL(s, "StdDeviation", o.StdDeviation, qvfile::FieldKind::code) && RL(s, "UnitsTemp", o.UnitsTemp, qvfile::FieldKind::code) &&
         RL(s, "UnitsVel", o.UnitsVel, qvfile::FieldKind::code) && RL(s, "VelRepresentation", o.VelRepresentation, qvfile::FieldKind::code) &&
         RF(s, "VelRepUnits", o.VelRepUnits, qvfile::FieldKind::code) && RL(s, "DirRepresentation", o.DirRepresentation, qvfile::FieldKind::code) &&
         RF(s, "DirRepUnits", o.DirRepUnits, qvfile::FieldKind::code);
}

bool CTimeSeriesWindCfg::InputHeader(CDataStream& s) {
  // Accepts a header in its own tagged section as well as one given as bare fields after the first
  // line.
  return s.IsNextKey("[HEADER]") ? m_header.Input(s) : m_header.InputFields(s);
}

bool CTimeSeriesWindCfg::TextInput(CDataStream& s) {
  if (!m_pSheet) return false;
  // A stand-alone file supplies its format in the first line, and one later than supported is
  // refused. An embedded block has no such line and relies on the format numbers already in the
  // stream.
  if (!m_bEmbedded) {
    if (!s.InputFirstLine(kTag)) return false;
    if (IsLaterFormat(s.m_nFormatMajor, s.m_nFormatMinor)) return false;
  }
  // Remembers which format was read before the choice is made, so it is set even when the format
  // is then refused.
  m_nFormatRead = s.m_nFormatMajor;
  switch (s.m_nFormatMajor) {
    case 3: return TextInputRel3(s);
    case 4: return TextInputRel4(s);
    case 5: return TextInputRel5(s);
    default: return false;
  }
}

bool CTimeSeriesWindCfg::TextInputRel5(CDataStream& s) {
  if (!m_pSheet) return false;
  if (m_bEmbedded) {
    if (!s.InputTag(kTag)) return false;
  } else if (!InputHeader(s)) {
    return false;
  }
  std::string tag;
  bool ended = false;
  // PeekTag leaves the tag in the stream, which is why each branch consumes it before reading its
  // fields. A section that does not appear is no error; its values stay as they were.
  while (!ended && qvdd::PeekTag(s, tag)) {
    bool ok = true;
    if (tag == kEndTag) {
      s.InputTag(tag.c_str());
      break;
    }
    if (tag == "[GENERAL]") {
      s.InputTag(tag.c_str());
      ok = InputGeneral(s) && s.InputTag("[ENDGENERAL]");
    } else if (tag == "[DATEANDTIME]") {
      s.InputTag(tag.c_str());
      ok = InputDateTime(s) && s.InputTag("[ENDDATEANDTIME]");
    } else if (tag == "[PARAMETERS]") {
      s.InputTag(tag.c_str());
      ok = InputParameters(s) && s.InputTag("[ENDPARAMETERS]");
    } else if (tag == "[OTHER]") {
      s.InputTag(tag.c_str());
      ok = InputOther(s) && s.InputTag("[ENDOTHER]");
    } else if (m_bEmbedded && tag.rfind("[END", 0) == 0) {
      break;  // the enclosing file's end line: this block lacks its own
    } else {
      // An unknown section is passed over by consuming its tag and moving to the next one; in a
      // stand-alone file its end line is then passed over the same way. An empty tag leaves
      // nothing to consume. When no further tag is found, the loop ends normally.
      if (!tag.empty()) s.InputTag(tag.c_str());
      ended = !s.SkipToNextTag();
    }
    // A failed section ends the read at once; sections read before it have already changed the
    // sheet's definition.
    if (!ok) return false;
  }
  // Done after the loop because the parameters and VelHeight1 come from two sections, which may
  // arrive in either order.
  if (m_bRealWorld) m_pSheet->Definition.CopyParametersToRealWorld();
  return true;
}

bool CTimeSeriesWindCfg::TextInputRel3(CDataStream& s) {
  if (!m_pSheet) return false;
  // Mirrors the writer: the embedded form goes straight from the block tag to the general fields,
  // the stand-alone form has header and general tag between them.
  if (m_bEmbedded) {
    if (!s.InputTag(kTag)) return false;
  } else {
    if (!InputHeader(s)) return false;
    if (!s.InputTag("[GENERAL]")) return false;
  }
  // The sections must come in this order; a missing one makes its InputTag fail and the whole read
  // return false.
  return InputGeneral(s) && s.InputTag("[DATEANDTIME]") && InputDateTime(s) && s.InputTag("[PARAMETERS]") &&
         InputParameters(s) && s.InputTag("[OTHER]") && InputOther(s);
}
