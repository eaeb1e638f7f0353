#pragma once
// The run file of an energy-yield calculation (*.QVY, tag "[QVENERGYYIELD]"): the
// wind-flow run, the layout and the turbine file, the wind roses with their positions and
// how they are averaged, the climate, integration and wake-model settings and the yield
// program's chart titles. Written in formats 5 (the default), 4 and 3. Two settings sets
// with fixed titles serve as built-in defaults and are saved without the read-only question.
#include <cstdint>
#include <string>
#include <vector>

#include "datadocs/qvdata.h"
#include "datadocs/settings/yieldrunsettings.h"

struct QVGraphTitles;

class CQVYieldData : public CQVData, public CYieldRunSettings {
public:
  static constexpr const char* kSystemDefaults = "QUORVANE SYSTEM DEFAULTS";
  static constexpr const char* kProjectDefaults = "QUORVANE PROJECT DEFAULTS";

  explicit CQVYieldData(CQVProject* project);
  ~CQVYieldData() override;

  bool OnSaveDocument(const std::string& path, bool force = false) override;
  // Empties the rose list only; the other settings keep their values.
  void ResetData() override;
  bool TextOutputRel5(CDataStream& stream) override;
  bool TextOutputRel4(CDataStream& stream) override;
  bool TextOutputRel3(CDataStream& stream) override;
  bool TextInputRel5(CDataStream& stream) override;
  bool TextInputRel4(CDataStream& stream) override;
  bool TextInputRel3(CDataStream& stream) override;

  // Run switches, never written to the file and cleared whenever run data is read: the
  // earlier formulations of wake meandering and wake-added turbulence.
  int32_t m_nOldMeander = 0, m_nOldTurbulence = 0;
  // The anemometer of the run in hand: its number (the dump name of a multi-anemometer
  // run) and the reference point of the flow speed-ups (flag 1 or more: in use).
  int32_t m_nCurrentAnemometer = 0;
  int32_t m_nUseReference = 0, m_nReferenceEast = 0, m_nReferenceNorth = 0;
  QVGraphTitles* m_pGraphTitles = nullptr;  // not owned

private:
  void WriteBody(CDataStream& s, bool withTitles);
  bool ReadBody(CDataStream& s, bool format5);
};
