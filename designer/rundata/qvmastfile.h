#pragma once
// The run file of a wind analysis (*.QVW, tag "[WINDANALYSIS]", release-3 layout) in the
// project's WindData folder: the site, met and historical data files with the definitions
// that read them, the correlation method and the output distribution. The designer reads
// one, corrects its file paths and writes it back; later formats belong to the wind
// analysis program and are refused as from a later release.
#include "datadocs/qvdata.h"

#include <cstdint>
#include <string>
#include <vector>

class CQvMastFile : public CQVData {
 public:
  // Definition blocks: a time series has 7 + 6 or 10 + 7 + 9 lines below its four tags,
  // a frequency table 7 + 6 + 7 + 3.
  static constexpr size_t kSeriesLinesFixed = 29;
  static constexpr size_t kSeriesLinesFree = 33;
  static constexpr size_t kTableLines = 23;

  // Without a project it shows "CQvMastFile : the open project must be specified for this
  // class." and is still built.
  explicit CQvMastFile(CQVProject* project);
  ~CQvMastFile() override;

  // Clears the base and the three definition lists; the document is unfilled again.
  void ResetData() override;
  // Refuses to write a document whose definitions did not come from a read: its save shows
  // "The wind analysis run data has not been read from a file, so it cannot be written." and
  // gives false, and no file is touched.
  bool OnSaveDocument(const std::string& path, bool force = false) override;
  bool TextOutputRel3(CDataStream& stream) override;
  bool TextInputRel3(CDataStream& stream) override;

  // The definition blocks, each line kept as read (up to 519 characters). Reading fails
  // when a section line is not where expected or the file ends inside the block; writing
  // fails (writing nothing) when the list does not hold a whole block.
  bool ReadSeriesDefinition(CDataStream& stream, std::vector<std::string>& lines);
  bool WriteSeriesDefinition(CDataStream& stream, const std::vector<std::string>& lines);
  bool ReadTableDefinition(CDataStream& stream, std::vector<std::string>& lines);
  bool WriteTableDefinition(CDataStream& stream, const std::vector<std::string>& lines);
  // Whether the definitions make whole blocks (as after a successful read).
  bool IsComplete() const;

  std::string SiteFileName;
  std::vector<std::string> m_siteDefinition;
  std::string MetFileName;
  std::vector<std::string> m_metDefinition;
  std::string HistFileName;
  int32_t DataType = 0;  // 1 time series, otherwise a frequency table
  std::vector<std::string> m_histDefinition;
  int32_t Method = 0, VeerCorrection = 0, Model = 0, NoOfSectors = 0;
  float StartDirection = 0.0f;
  std::string OutputName;
  std::string Title;
  float Turbulence = 0.0f, TurbCensor = 0.0f;
  int32_t Profile = 0;
  float Exponent = 0.0f, Z0 = 0.0f;
  int32_t HoursInYear = 0, NoOfVels = 0;
  // The wind analysis's own defaults: a field that does not scan keeps them.
  float VelMinimum = 0.0f, VelMaximum = 50.0f, VelInterval = 1.0f;

 private:
  bool m_bFilled = false;
};
