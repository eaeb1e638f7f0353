#pragma once
// What the run files of the energy-yield, layout optimisation and wind-flow programs share:
// the wind roses of a run (all three), and the files, rose averaging, climate, integration
// and wake-model settings of a yield calculation (yield and optimisation runs). One writer
// and one reader of each keep the three files alike.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class CDataStream;

struct CRunRoses {
  static constexpr int32_t kMaxRoses = 1000;

  int32_t AverageType = 1, AveragePower = 2;
  int32_t NoOfRoses = 0;
  std::vector<int32_t> m_use, m_east, m_north;
  std::vector<double> m_confidence;
  std::vector<std::string> m_roseFiles;
  int32_t m_nRosesInUse = 0;

  // No roses; the averaging keeps its values.
  void ClearRoses();
  // NoOfRoses as the number of [ROSE] blocks that follow, as far as the count and every
  // list last (so the file reads back), then the blocks.
  void WriteRoseList(CDataStream& stream) const;
  static void WriteRoseBlock(CDataStream& stream, int32_t use, int32_t east, int32_t north,
                             double confidence, const std::string& file);
  // NoOfRoses (0 to kMaxRoses, else false) and its blocks; counts the roses in use. With
  // forceSingle a lone rose is in use with confidence 100 whatever the file says.
  bool ReadRoseList(CDataStream& stream, bool forceSingle);
};

struct CYieldRunSettings : CRunRoses {
  int32_t RunMode = 0;
  std::string FlowFile, LayoutFile, TurbineFile;
  int32_t UseTurbineFile = 0;
  int32_t UseConfidence = 1, AutoHalfDistance = 1, HalfDistance = 1000;
  float Altitude = 0.0f, Temperature = 15.0f;
  int32_t TempLocation = 0;
  int32_t StepsPerSector = 5, NoOfTurbSectors = 12;
  float FirstWindSpeed = 0.0f, LastWindSpeed = 30.0f, BinWidth = 1.0f;
  int32_t WakeDeficit = 1, WakeCombination = 1, WakeMeander = 0, Turbulence = 1, Thrust = 0;
  std::string m_strSingleRoseFile;  // the one rose of a release-3 run
  int32_t m_nOldStepCount = 60;     // steps around the compass of old release-3 runs
  int32_t m_nMultiAnemometer = 0;   // more than one rose in use
  bool m_bChangedOnRead = false;    // an old run whose settings were changed on reading

  // [GENERAL] to [ENDMODELS] of formats 4 and 5.
  void WriteRunSections(CDataStream& stream, const std::string& project) const;
  // Reads the section whose tag line is next when it is one of these six; handled tells
  // whether it was. False for a key or end tag out of place. UseConfidence and its two
  // keys are optional before format 5, and so is ProjectFile, which comes back in
  // projectFile when present.
  bool ReadRunSection(CDataStream& stream, const std::string& tag, bool format5,
                      std::string& project, std::optional<std::string>& projectFile,
                      bool& handled);
  // The release-3 lines from [GENERAL] to the end of [OVERRIDES], with the run's one rose.
  void WriteRel3RunLines(CDataStream& stream, const std::string& project,
                         const std::string& rose) const;
  // The same lines read (keys by their full upper-case names); an old file's steps around
  // the compass become 5 steps per sector with a message. False at the first line out of
  // place.
  bool ReadRel3RunLines(CDataStream& stream, std::string& project, std::string& rose);
};
