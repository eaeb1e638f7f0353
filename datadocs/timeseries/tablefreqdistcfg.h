#pragma once
// The frequency-table definition file (*.TFW, tag "[TABLEWINDFREQDIST]"): the general
// values, row format, orientation and units of a generic frequency table, bound to the
// definition it reads into and writes from (the wizard's pages edit the same values).
// Written in format 5 (closed sections) or 3 (open sections); format 5 is read with its
// sections in any order. Reading [GENERAL] also sets the sheet's shared fixed-format flag.
#include "datadocs/qvdata.h"

struct CTableDefinition;
struct CTableSheetData;

class CTableFreqDistCfg : public CQVData {
public:
  // The definition is not owned; the sheet may be null (no shared flag to follow).
  CTableFreqDistCfg(CTableDefinition* definition, CTableSheetData* sheet);
  explicit CTableFreqDistCfg(CTableSheetData* sheet);
  ~CTableFreqDistCfg() override;

  void ResetData() override;
  bool TextOutputRel5(CDataStream& stream) override;
  bool TextOutputRel4(CDataStream& stream) override { return TextOutputRel3(stream); }
  bool TextOutputRel3(CDataStream& stream) override;
  bool TextInput(CDataStream& stream) override;
  bool TextInputRel5(CDataStream& stream) override;
  bool TextInputRel4(CDataStream& stream) override { return TextInputRel3(stream); }
  bool TextInputRel3(CDataStream& stream) override;
  bool ValidateInput() override { return true; }

  // Inside another keyed file: one tag line instead of the first line and header block.
  bool m_bEmbedded = false;

private:
  void OutputGeneral(CDataStream& s);
  void OutputFormat(CDataStream& s);
  void OutputOrientation(CDataStream& s);
  void OutputOther(CDataStream& s);
  bool InputGeneral(CDataStream& s);
  bool InputFormat(CDataStream& s);
  bool InputOrientation(CDataStream& s);
  bool InputOther(CDataStream& s);

  CTableDefinition* m_pDef;
  CTableSheetData* m_pSheet;
};
