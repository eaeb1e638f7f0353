#pragma once
// The layout file of a project ("[QVLAYOUT]", *.QVL): the object groups, the ident
// display settings per kind of object, the ident and grid fonts and the layout's default
// text-box style. Output release 5 is written in format 4.2; format 3 on request.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "datadocs/layout/layout.h"
#include "datadocs/layout/qvtextbox.h"
#include "datadocs/logfont.h"
#include "datadocs/qvdata.h"

// How the objects of one kind are drawn on the map.
struct CIdentSlot {
  int32_t m_nNumber = 0;  // 1..31 when in use, 0 when not
  int32_t m_bShowIdent = 0;
  int32_t m_bShowText = 0;
  int32_t m_nSymbol = 0;
  int32_t m_nSizeMin = 0;  // tenths of a millimetre
  int32_t m_nSizeMax = 0;
  int32_t m_nWeight = 0;
  int32_t m_nTextPosition = 5;
  int32_t m_nHAlign = 2;
  int32_t m_nVAlign = 2;
  std::string m_strPrefix;
  bool operator==(const CIdentSlot&) const = default;
};

class CQVLayout : public CQVData {
public:
  static constexpr int kSlots = 32;

  explicit CQVLayout(CQVProject* project);
  ~CQVLayout() override;

  void ResetData() override;
  bool TextOutputRel5(CDataStream& s) override { return TextOutputRel5AsRel4(s); }
  bool TextOutputRel4(CDataStream& stream) override;
  bool TextOutputRel3(CDataStream& stream) override;
  bool TextInputRel5(CDataStream& s) override { return TextInputRel5AsRel4(s); }
  bool TextInputRel4(CDataStream& stream) override;
  bool TextInputRel3(CDataStream& stream) override;
  // Gives every group the project folder and checks the turbine files; keeps the data.
  bool ValidateInput() override;

  CLayout* FindLayout(const std::string& name) const;
  CLayout* AddLayout(const std::string& name);
  int GetLayoutCount() const { return static_cast<int>(m_layouts.size()); }
  CLayout* GetLayoutAt(int index) const;  // 0-based
  std::string GetIdentText(int n) const;
  void SetDefaultIdents();
  void CreateDefaultFonts();
  // Warns when some but not all turbines have a file; returns 0 then, else 1.
  int CheckTurbineFiles(const CLayout* group, bool saving);
  bool TextOutputIdents(CDataStream& stream);
  bool TextInputIdents(CDataStream& stream);

  // The Courier New font of idents and grid labels.
  static qv::LogFont DefaultLayoutFont();

  std::vector<std::unique_ptr<CLayout>> m_layouts;
  std::array<CIdentSlot, kSlots> m_slots;
  qv::LogFont m_identFont;
  int32_t m_nIdentFixedSize = 1;
  uint32_t m_nIdentColour = 0;
  qv::LogFont m_gridFont;
  int32_t m_nGridFixedSize = 1;
  uint32_t m_nGridColour = 0;
  CQVTextBox m_textBox;

private:
  std::string ProjectFolder() const;
};
