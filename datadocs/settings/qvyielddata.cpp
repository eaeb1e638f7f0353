/*
 * Saves and loads the settings of an energy-yield run as a tagged text document. Formats 5 and 4
 * share one body writer and one body reader, with a flag that settles whether chart titles take
 * part. Format 3 goes its own way, with plain run lines and a single rose. The readers also set
 * the multi-anemometer flag from the roses they end up with.
 */
#include "datadocs/settings/qvyielddata.h"

#include "datadocs/keyio.h"
#include "datadocs/settings/graphtitles.h"
#include "datadocs/settings/settingsio.h"
#include "foundation/files/datastream.h"
#include "platform/messagebox.h"

#include <optional>

CQVYieldData::CQVYieldData(CQVProject* project)
    : CQVData("energy yield", "[QVENERGYYIELD]", 5, 0, project) {
  if (!project)
    plat::MessageBox("CQVYieldData : the open project must be specified for this class.");
  m_nOutputFormat = 5;
}

CQVYieldData::~CQVYieldData() = default;

bool CQVYieldData::OnSaveDocument(const std::string& path, bool force) {
  // The titles must match exactly, so a defaults set saved under another title follows the
  // caller's force again.
  if (!force && (m_header.Title == kSystemDefaults || m_header.Title == kProjectDefaults))
    force = true;
  return CQVData::OnSaveDocument(path, force);
}

void CQVYieldData::ResetData() {
  CQVData::ResetData();
  ClearRoses();
  m_nMultiAnemometer = 0;
  m_bChangedOnRead = false;
  m_nOldMeander = m_nOldTurbulence = 0;
}

void CQVYieldData::WriteBody(CDataStream& s, bool withTitles) {
  WriteRunSections(s, m_strProjectName);
  if (withTitles && m_pGraphTitles) m_pGraphTitles->TextOutput(s);
  // ReadBody stops at this tag, so a new section has to be written above it.
  s.OutputTag("[ENDQVENERGYYIELD]");
}

bool CQVYieldData::TextOutputRel5(CDataStream& s) {
  s.OutputFirstLine(m_strTag.c_str(), 5, 0);
  if (!m_header.Output(s)) return false;
  WriteBody(s, true);
  return true;
}

bool CQVYieldData::TextOutputRel4(CDataStream& s) {
  s.OutputFirstLine(m_strTag.c_str(), 4, 0);
  if (!m_header.Output(s)) return false;
  WriteBody(s, false);
  return true;
}

bool CQVYieldData::TextOutputRel3(CDataStream& s) {
  s.OutputFirstLine(m_strTag.c_str(), 3, 1);
  if (!m_header.Output(s)) return false;
  // Format 3 has room for one rose: of a longer list the first file name alone is written, and an
  // empty list gives an empty name.
  WriteRel3RunLines(s, m_strProjectName, m_roseFiles.empty() ? std::string() : m_roseFiles.front());
  return true;
}

// Works section by section: PeekTag leaves the tag line in place, and ReadRunSection gets the
// first chance at it. Data that ends without the end tag is accepted too.
bool CQVYieldData::ReadBody(CDataStream& s, bool format5) {
  if (!(s.IsNextKey("[HEADER]") ? m_header.Input(s) : m_header.InputFields(s))) return false;
  std::string tag;
  bool ok = true;
  while (ok && qvdd::PeekTag(s, tag)) {
    if (tag == "[ENDQVENERGYYIELD]") {
      s.InputTag(tag.c_str());
      break;
    }
    bool handled = false;
    std::optional<std::string> projectFile;
    ok = ReadRunSection(s, tag, format5, m_strProjectName, projectFile, handled);
    if (projectFile) SetProjectPathName(*projectFile);
    if (handled) continue;
    if (tag == "[GRAPHTITLES]" && format5 && m_pGraphTitles) {
      ok = m_pGraphTitles->TextInput(s);
    } else {
      // Steps over a section nobody took, such as chart titles when no title object is attached.
      s.InputTag(tag.c_str());
      if (!s.SkipToNextTag()) break;
    }
  }
  if (!ok) return false;
  // Counts roses in use, not listed: three listed with one in use gives 0.
  m_nMultiAnemometer = m_nRosesInUse > 1 ? 1 : 0;
  return true;
}

bool CQVYieldData::TextInputRel5(CDataStream& s) { return ReadBody(s, true); }
bool CQVYieldData::TextInputRel4(CDataStream& s) { return ReadBody(s, false); }

bool CQVYieldData::TextInputRel3(CDataStream& s) {
  if (!(s.IsNextKey("[HEADER]") ? m_header.Input(s) : m_header.InputFields(s))) return false;
  std::string rose;
  if (!ReadRel3RunLines(s, m_strProjectName, rose)) return false;
  SetProjectPathName("");
  ClearRoses();
  if (!rose.empty()) {
    // The rose lists run in parallel, so each gets exactly one entry here.
    NoOfRoses = 1;
    m_use = {1};
    m_east = {0};
    m_north = {0};
    m_confidence = {100.0};
    m_roseFiles = {rose};
    m_nRosesInUse = 1;
  }
  m_nMultiAnemometer = 0;
  m_strSingleRoseFile.clear();  // the rose list holds it now
  return true;
}
