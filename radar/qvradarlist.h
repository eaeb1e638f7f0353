#pragma once
// A radar list file (*.WRD, tag "[QVRADARLIST]"): radar locations kept apart from any run,
// so that the same radars can be taken into many runs and projects. It belongs to no
// project; written in format 4.1.
#include "datadocs/qvdata.h"
#include "radar/radarlocation.h"

#include <cstdint>
#include <vector>

class CQVRadarList : public CQVData {
public:
  // More radars than this in one section make the file corrupt.
  static constexpr int32_t kMaxRadars = 100000;

  CQVRadarList();
  ~CQVRadarList() override;

  // Base reset, every record dropped, output format 5.
  void ResetData() override;
  bool TextOutputRel5(CDataStream& stream) override { return TextOutputRel4(stream); }
  bool TextOutputRel4(CDataStream& stream) override;
  bool TextOutputRel3(CDataStream&) override { return false; }
  bool TextInputRel5(CDataStream& stream) override { return TextInputRel4(stream); }
  // Reads the body, appending records (two [RADARS] sections give both sets). False at a
  // missing key or end line, or a count outside 0 to kMaxRadars.
  bool TextInputRel4(CDataStream& stream) override;
  bool TextInputRel3(CDataStream&) override { return false; }
  bool ValidateInput() override { return true; }

  std::vector<CRadarLocation> m_Radars;
};
