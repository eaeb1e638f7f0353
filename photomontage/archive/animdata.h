#pragma once
// The description of an animation of rotating blades (*.mva, "[ANIMDATA]"): how many
// frames, how fast they play, and the rectangles of the picture (blocks) that change from
// frame to frame. It names, creates and opens the animation's frame archive
// ("<base>-F1To<frames>.pnga") and its background picture ("<base>Ani.png"). The frame
// writer and the player derive from it; the animation viewer reads the same files.
#include "datadocs/qvdata.h"
#include "photomontage/archive/archiveio.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CAnimData : public CQVData {
 public:
  CAnimData();
  ~CAnimData() override;

  void ResetData() override;
  bool TextInput(CDataStream& stream) override;
  bool TextOutputRel5(CDataStream& stream) override;
  bool TextInputRel5(CDataStream& stream) override;
  bool ValidateInput() override { return true; }
  virtual void SetDefaults();
  // Room for n blocks; no frames or blocks yet, no base path.
  virtual void AllocateFrames(int32_t n);

  // The base path is the description's full path without ".mva".
  void SetFileNames(const std::string& basePath);
  // base + "-F1To<NoOfFrames>.pnga" (".bmpa" for ImageType 1).
  std::string GetArchiveName() const;
  bool CreateArchive();
  bool OpenArchive();
  bool StoreFile(int32_t clientWidth, int32_t clientHeight);
  // Reads the description (name ending ".mva"; empty for the stored base path), checks
  // that its counts can be played, and opens its frame archive. Errors go to the error
  // list: 10024 for a description that cannot be read or played.
  bool LoadFile(const std::string& name);
  // The checks LoadFile makes on counts read from a file, against a memory budget in
  // bytes for the decoded blocks: false with the reason.
  bool CheckPlayable(uint64_t budget, std::string& reason) const;
  // Half the physical memory.
  static uint64_t BlockMemoryBudget();

  qvar::ArchiveIO* GetArchive() { return m_pArchive.get(); }
  void CloseArchive(bool forget);
  const std::string& GetBasePath() const { return m_strBasePath; }
  const std::string& GetBackgroundPath() const { return m_strBackgroundPath; }

  int32_t ArchiveType = 1;
  int32_t ImageType = 2;
  int32_t PlayMode = 2;
  int32_t ClientWidth = 0, ClientHeight = 0;
  int32_t NoOfFrames = 0;
  int32_t FramesPerSec = 10;
  double SpeedUp = 0.0;
  double TimeStep = 0.0;
  int32_t NoOfBlocks = 0;
  std::vector<int32_t> HorizontalOrig, VerticalOrig, HorizontalLength, VerticalLength;
  int32_t NoOfArchives = 0;
  std::vector<std::string> m_ArchiveNames;

 protected:
  std::string m_strBasePath;
  std::string m_strBackgroundPath;
  std::unique_ptr<qvar::ArchiveIO> m_pArchive;
  int32_t m_nBlockRoom = 0;

 private:
  bool InputGeneral(CDataStream& s);
  bool InputFrames(CDataStream& s);
  bool InputArchives(CDataStream& s);
  bool InputBlocks(CDataStream& s);
  bool OpenOrCreate(bool create, const char* where);
};
