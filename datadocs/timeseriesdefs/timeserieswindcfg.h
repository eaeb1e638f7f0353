#pragma once
// The time-series definition file (*.TSW, tag "[TIMESERIESWIND]"), and the same block
// embedded in the shadow flicker and wind analysis run files: bound to the sheet whose
// definition it reads into and writes from. Written in format 5 (closed sections) or 3
// (open sections); format 5 is read with its sections in any order. The real-world
// variant's wind speed, direction and sun factor travel in the slots of wind speed 1,
// direction and temperature.
#include "datadocs/qvdata.h"

struct CTimeSeriesSheetData;
struct CTimeSeriesDefinition;

class CTimeSeriesWindCfg : public CQVData {
public:
  CTimeSeriesWindCfg();
  explicit CTimeSeriesWindCfg(CTimeSeriesSheetData* sheet);
  ~CTimeSeriesWindCfg() override;

  // Binds the definition of the sheet and copies its real-world flag; every read and
  // write needs a sheet.
  void AttachSheet(CTimeSeriesSheetData* sheet);

  bool TextOutputRel5(CDataStream& stream) override;
  bool TextOutputRel4(CDataStream& stream) override { return TextOutputRel3(stream); }
  bool TextOutputRel3(CDataStream& stream) override;
  bool TextInput(CDataStream& stream) override;
  bool TextInputRel5(CDataStream& stream) override;
  bool TextInputRel4(CDataStream& stream) override { return TextInputRel3(stream); }
  bool TextInputRel3(CDataStream& stream) override;
  bool ValidateInput() override { return true; }

  // Inside another run file: the tag line alone instead of the first line and header.
  bool m_bEmbedded = false;
  bool m_bRealWorld = false;

private:
  void OutputGeneral(CDataStream& s);
  void OutputDateTime(CDataStream& s);
  void OutputParameters(CDataStream& s);
  void OutputOther(CDataStream& s);
  bool InputGeneral(CDataStream& s);
  bool InputDateTime(CDataStream& s);
  bool InputParameters(CDataStream& s);
  bool InputOther(CDataStream& s);
  bool InputHeader(CDataStream& s);

  CTimeSeriesSheetData* m_pSheet = nullptr;
};
