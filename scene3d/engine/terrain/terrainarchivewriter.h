#pragma once
// Writes the terrain archive a terrain-database run names: square tiles of CellSize metres
// with TerrainSize posts a side over the run's map region, heights looked up bilinearly in
// its height files with the earth-curvature offset and drop the scene's height grid uses,
// coloured with the run's default colour; a master node pages each tile in. Members are
// osgb, scrambled with the terrain key when the key word's upper 16 bits are not 0.
#include <cstdint>
#include <string>

namespace osg {
class Node;
}
class CQvReliefData;
class QVHeightGrid;

class TerrainArchiveWriter {
 public:
  // The container's own default header value: plain members.
  static constexpr uint32_t kPlainKeyWord = 66u;
  // The sample's archives: the key starts at position 211 mod 209 = 2.
  static constexpr uint32_t kSampleKeyWord = (211u << 16) | 66u;

  // threads as ParallelFor: 0 every core, 1 the calling thread; the bytes are the same.
  explicit TerrainArchiveWriter(uint32_t keyWord = kPlainKeyWord, unsigned threads = 0)
      : m_nKeyWord(keyWord), m_nThreads(threads) {}

  // Writes the archive to path (the run's OutputFile from the Data folder when empty); the
  // run's height files resolve against the Data folder. Written to a temporary file and
  // renamed into place. False with the error on the error list.
  bool Write(const CQvReliefData& run, const std::string& dataFolder, const std::string& path = {});

  // The number of tile columns and rows over the run's map region.
  static void CellCount(const CQvReliefData& run, int32_t& cols, int32_t& rows);
  static std::string TileName(int32_t col, int32_t row);
  // The master member of an archive path: its file title with ".osgb".
  static std::string MasterName(const std::string& archivePath);
  // The tile of cell (col, row) in grid coordinates (metres from the region's south-west
  // corner); the grid must have been filled for the run's region. The caller takes the
  // first reference.
  static osg::Node* BuildTile(const CQvReliefData& run, const QVHeightGrid& grid, int32_t col,
                              int32_t row);
  // XORs bytes with the terrain key from the key word's start, as the read callback undoes.
  static void Scramble(std::string& bytes, uint32_t keyWord);

  int32_t TilesWritten() const { return m_nTiles; }

 private:
  uint32_t m_nKeyWord;
  unsigned m_nThreads;
  int32_t m_nTiles = 0;
};
