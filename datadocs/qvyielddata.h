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

struct QVGraphTitles;

class CQVYieldData : public CQVData {
public:
  static constexpr int32_t kMaxRoses = 1000;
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

  std::string m_strSingleRoseFile;
  std::string FlowFile, LayoutFile, TurbineFile;
  int32_t UseTurbineFile = 0, RunMode = 0;
  int32_t m_nOldStepCount = 60;
  int32_t StepsPerSector = 5;
  float Altitude = 0.0f, Temperature = 15.0f;
  float FirstWindSpeed = 0.0f, LastWindSpeed = 30.0f, BinWidth = 1.0f;
  int32_t TempLocation = 0;
  int32_t WakeDeficit = 1, WakeCombination = 1, WakeMeander = 0;
  int32_t NoOfTurbSectors = 12, Turbulence = 1, Thrust = 0;
  int32_t AverageType = 1, AveragePower = 2;
  int32_t HalfDistance = 1000, AutoHalfDistance = 1, UseConfidence = 1;
  int32_t NoOfRoses = 0;
  std::vector<int32_t> m_use, m_east, m_north;
  std::vector<double> m_confidence;
  std::vector<std::string> m_roseFiles;
  int32_t m_nMultiAnemometer = 0;
  int32_t m_nRosesInUse = 0;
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
  bool ReadRoses(CDataStream& s, bool format5);
};
