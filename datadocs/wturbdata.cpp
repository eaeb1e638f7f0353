/*
 * Loads a turbine type's header from its file; OnOpenDocument resets first and sets the path,
 * title and non-empty flag only once the header has been read.
 */
#include "datadocs/wturbdata.h"

#include "foundation/datastream.h"
#include "foundation/stdiofile.h"
#include "platform/paths.h"

CWTurbData::CWTurbData() { ResetData(); }
CWTurbData::~CWTurbData() = default;

void CWTurbData::ResetData() {
  m_header.Clear();
  m_bEmpty = true;
  m_strPathName.clear();
  m_strFileTitle.clear();
}

bool CWTurbData::OnOpenDocument(const std::string& path) {
  ResetData();
  qvio::StdioFile file;
  if (!file.Open(path, qvio::StdioFile::modeRead)) return false;
  CDataStream s(file, CDataStream::load);
  bool ok = s.InputFirstLine("[TURBINEDATA]");
  // The header fields may also follow the first line directly, without a [HEADER] key.
  if (ok) ok = s.IsNextKey("[HEADER]") ? m_header.Input(s) : m_header.InputFields(s);
  file.Close();
  if (!ok) {
    ResetData();
    return false;
  }
  m_strPathName = path;
  m_strFileTitle = plat::FileNamePart(path);
  m_bEmpty = false;
  return true;
}
