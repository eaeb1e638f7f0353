#pragma once
// One turbine type, read from a turbine data file (*.WTD, first line "[TURBINEDATA]").
// This holds what the turbine list of a layout needs: the file's path and name, its
// header block (whose Title names the type) and the empty flag. The performance, noise
// and geometry data join this class with the turbine data reader.
#include <string>

#include "foundation/dataheader.h"

class CWTurbData {
public:
  CWTurbData();
  virtual ~CWTurbData();
  CWTurbData(const CWTurbData&) = delete;
  CWTurbData& operator=(const CWTurbData&) = delete;

  // Reads the file's first line and header block. False, with the document reset, when
  // the file cannot be opened or is not a turbine data file.
  virtual bool OnOpenDocument(const std::string& path);
  virtual void ResetData();

  std::string GetTitle() const { return m_header.Title; }
  const std::string& GetPathName() const { return m_strPathName; }
  const std::string& GetFileTitle() const { return m_strFileTitle; }
  bool IsEmpty() const { return m_bEmpty; }

  CDataHeader m_header;
  int32_t m_nDataRelease = 5;
  bool m_bEmpty = true;
  std::string m_strPathName;
  std::string m_strFileTitle;
};
