#pragma once
// The flow model's files of one direction, all under one run base (the direction's path
// without extension): the run listing ".flo" and the height listing ".res" (text, CR LF),
// the model grids it reads (".fth" heights, ".ftr" roughness) and the component grids it
// writes level by level (".FHU", ".FHV", ".FRU"). The spectra of the solve are kept in
// memory by the model, so that its rows can be shared out over the cores.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace plat {
class AtomicWriter;
}
namespace qvio {
class StdioFile;
}
class QvStreamModel;

class QvStreamRunFiles {
 public:
  // Component numbers.
  enum : int { kFHU = 13, kFHV = 14, kFRU = 18 };
  static constexpr int32_t kListingWriteError = 10025;

  QvStreamRunFiles();
  ~QvStreamRunFiles();
  QvStreamRunFiles(const QvStreamRunFiles&) = delete;
  QvStreamRunFiles& operator=(const QvStreamRunFiles&) = delete;

  // The title is blank-padded or cut to 80 characters.
  void SetTitle(const std::string& runName, const std::string& title);
  void SetGrid(int ni, int nj, int nk, const float* heights);
  // 0 when the listings were created, 3 when one was not.
  int OpenRunFiles(float direction, const std::string& runBase);
  void WriteListing(const QvStreamModel& model, const std::string& runBase, float direction);
  // One line of the height listing, as formatted by the model ("\n" ends it).
  void WriteHeightLine(const std::string& line);
  // Kind 3 reads the heights (".fth"), 4 the roughness (".ftr") into field (ni nj floats).
  // Every failure shows its "Grid check" message and gives false.
  bool ReadModelGrid(int kind, int ni, int nj, float* field);
  // Level k (1-based) of component 13, 14 or 18 (others write nothing and are true). The
  // last level writes the axes and closes the file. False, with the error number (10000 +
  // the file cause) and its text kept for the model, when the file could not be created
  // or written.
  bool WriteComponentGrid(int component, int level, const float* field);
  void CloseRunFiles();
  // Where the "Grid check" messages go; null gives back the message box.
  void SetMessageFunction(std::function<void(const std::string&)> show) { m_fnShow = std::move(show); }

  const std::string& GetRunBase() const { return m_strRunBase; }
  const std::string& GetTitle() const { return m_strTitle; }
  int32_t GetWriteError() const { return m_nWriteError; }
  int32_t GetComponentError() const { return m_nComponentError; }
  const std::string& GetComponentErrorText() const { return m_strComponentError; }
  // The axes read from the last model grid that had them.
  const std::vector<float>& XAxis() const { return m_x; }
  const std::vector<float>& YAxis() const { return m_y; }

 private:
  void Append(qvio::StdioFile* file, const std::string& text);
  bool FailComponent(int slot, const std::string& path, int cause);

  std::string m_strRunName, m_strTitle, m_strRunBase;
  std::unique_ptr<qvio::StdioFile> m_pListing, m_pHeights;
  // Each component grid replaces the last run's once its last level is written.
  std::unique_ptr<plat::AtomicWriter> m_pComponent[3];
  std::string m_strComponentPath[3];
  int m_ni = 0, m_nj = 0, m_nk = 0;
  std::vector<float> m_heights;
  std::vector<float> m_x, m_y;
  int32_t m_nWriteError = 0;
  int32_t m_nComponentError = 0;
  std::string m_strComponentError;
  std::function<void(const std::string&)> m_fnShow;
};
