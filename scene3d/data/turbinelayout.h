#pragma once
// The turbines of a wind farm for the 3D scene: read from a designer layout file (formats
// 3.x and 4.x up to 4.2), keeping only each turbine's position, ident and the turbine data
// file that describes it. Errors go to the process-wide error list; the caller shows them.
#include "foundation/files/dataheader.h"
#include "mapdata/objects/group.h"
#include "mapdata/objects/node.h"

#include <cstdint>
#include <string>

class CDataStream;

namespace qv {

// One turbine position; X and Y at 100 units a metre.
class Turbine : public Node {
 public:
  Turbine();
  Turbine(const Turbine& other) = default;
  const char* ClassName() const override { return "Turbine"; }
  Object* Clone() const override { return new Turbine(*this); }
  bool IsSameKindAs(const Object* other) const override {
    return dynamic_cast<const Turbine*>(other) != nullptr;
  }
};

}  // namespace qv

class TurbineLayout {
 public:
  // The wind farm's layout, its single turbine data file (may be empty) and whether every
  // turbine takes that file.
  TurbineLayout(const std::string& layoutPath, const std::string& turbineFile, bool useTurbineFile);
  virtual ~TurbineLayout();
  TurbineLayout(const TurbineLayout&) = delete;
  TurbineLayout& operator=(const TurbineLayout&) = delete;

  // True when the file was read and declares turbines. 19006 (some turbines without data)
  // is reported but does not fail the read.
  virtual bool OnOpenDocument(const std::string& path);
  // False with 19005 when the layout declares no turbines.
  bool CheckData();

  // The turbines in layout order, or null when none were read. The caller that keeps
  // the group adds it to the run's turbine group, which then holds it.
  qv::Group* GetTurbines() const { return m_pTurbines.get(); }
  int32_t GetNumber() const { return m_nNumber; }
  const std::string& GetLayoutPath() const { return m_strLayoutPath; }
  const std::string& GetTurbineFile() const { return m_strTurbineFile; }
  bool GetUseTurbineFile() const { return m_bUseTurbineFile; }

  CDataHeader m_Header;

 private:
  bool TextInputRel4(CDataStream& ds);
  bool TextInputRel3(CDataStream& ds);
  bool ReadLocation(CDataStream& ds, int64_t& withData);
  void ReportMissingData(int64_t withData, const char* place);

  std::string m_strLayoutPath;
  std::string m_strTurbineFile;
  bool m_bUseTurbineFile = false;
  int32_t m_nNumber = 0;
  smrt::ref_ptr<qv::Group> m_pTurbines;
};
