#pragma once
// The wind analysis run file (*.QVW, tag "[WINDANALYSIS]") in the project's WindData
// folder: the site, met and historical data files, each with its whole definition
// embedded, the correlation method and the output rose. Bound to the run data record it
// reads into and writes from; written in format 5, read in formats 5 and 3 (4 read as 3).
// A definition that fails its own read fails the run file's read, and a failed read
// resets the pages and the definitions alike.
#include "datadocs/qvdata.h"

struct CQVMcpSheetData;
struct QVGraphTitles;

class CWindData : public CQVData {
 public:
  // Without a project it shows "CWindData : the open project must be specified for this
  // class." and is still built.
  explicit CWindData(CQVProject* project);
  ~CWindData() override;

  void Bind(CQVMcpSheetData* sheet) { m_pSheet = sheet; }
  // The results view's chart titles; while none are attached the section is left out.
  void AttachGraphTitles(QVGraphTitles* titles) { m_pGraphTitles = titles; }
  QVGraphTitles* GetGraphTitles() const { return m_pGraphTitles; }
  CQVMcpSheetData* GetSheet() const { return m_pSheet; }

  // The base's reset, then the three pages to their defaults.
  void ResetData() override;
  bool TextOutputRel5(CDataStream& stream) override;
  bool TextOutputRel4(CDataStream& stream) override { return TextOutputRel3(stream); }
  bool TextOutputRel3(CDataStream& stream) override;
  bool TextInput(CDataStream& stream) override;
  bool TextInputRel5(CDataStream& stream) override;
  bool TextInputRel4(CDataStream& stream) override { return TextInputRel3(stream); }
  bool TextInputRel3(CDataStream& stream) override;
  bool ValidateInput() override { return true; }

  // Set by the release-3 reader, cleared by the release-5 one.
  bool m_bOlderGeneration = false;

 private:
  void OutputSeriesDefinition(CDataStream& s, int which, bool closed);
  void OutputHistDefinition(CDataStream& s, bool closed);
  bool InputSeriesDefinition(CDataStream& s, int which);
  bool InputHistDefinition(CDataStream& s);
  bool InputSite(CDataStream& s);
  bool InputMet(CDataStream& s);
  bool InputHist(CDataStream& s);
  bool InputMethod(CDataStream& s);
  bool InputOutput(CDataStream& s, bool censorRequired);
  void OutputBody(CDataStream& s, bool closed);

  CQVMcpSheetData* m_pSheet = nullptr;
  QVGraphTitles* m_pGraphTitles = nullptr;
};
