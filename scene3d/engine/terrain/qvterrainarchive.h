#pragma once
// Terrain archives (*.tdba): the paged terrain tiles of one terrain database and their
// master node, osgb members in the suite's archive container. The archive's header value
// is its key word (upper 16 bits: where the key starts, 0 for plain members); an info
// member names the master file and holds the status count. Members are read under the
// archive's mutex through its read callback, which unscrambles them.
#include "mapdata/archive/maparchiveio.h"
#include "scene3d/engine/terrain/qvreadstreambufcallback.h"

#include <osgDB/Archive>

#include <cstdint>
#include <mutex>
#include <string>

class QVTerrainArchive : public osgDB::Archive {
 public:
  static constexpr const char* kIdent = "tdba";
  static constexpr const char* kInfoMember = "tdba.info";

  QVTerrainArchive();
  const char* className() const override { return "QVTerrainArchive"; }
  bool acceptsExtension(const std::string& extension) const override;

  // The registry makes a new archive for a path through this.
  ReadResult openArchive(const std::string& fileName, ArchiveStatus status,
                         unsigned int indexBlockSizeHint = 4096,
                         const Options* options = nullptr) const override;
  // Opens an archive file for reading; false with the error on the container.
  bool OpenArchiveFile(const std::string& path);

  void setReadStreambufCallback(QVReadStreambufCallback* callback);
  QVReadStreambufCallback* getReadStreambufCallback() const { return m_pCallback.get(); }
  int32_t GetStatusCount() const { return m_nStatusCount; }
  uint32_t GetKeyWord() const { return m_nKeyWord; }
  const qv::ErrorBase& GetErrorBase() const { return m_IO.GetErrorBase(); }
  // A member's bytes as the callback delivers them; false for a missing or unreadable one.
  bool ReadMember(const std::string& name, std::string& bytes) const;

  void close() override;
  std::string getArchiveFileName() const override { return m_strPath; }
  std::string getMasterFileName() const override { return m_strMaster; }
  bool fileExists(const std::string& filename) const override;
  osgDB::FileType getFileType(const std::string& filename) const override;
  bool getFileNames(FileNameList& fileNames) const override;

  ReadResult readObject(const std::string& fileName, const Options* options = nullptr) const override;
  ReadResult readImage(const std::string&, const Options* = nullptr) const override;
  ReadResult readHeightField(const std::string&, const Options* = nullptr) const override;
  ReadResult readNode(const std::string& fileName, const Options* options = nullptr) const override;
  ReadResult readShader(const std::string&, const Options* = nullptr) const override;
  WriteResult writeObject(const osg::Object&, const std::string&, const Options* = nullptr) const override;
  WriteResult writeImage(const osg::Image&, const std::string&, const Options* = nullptr) const override;
  WriteResult writeHeightField(const osg::HeightField&, const std::string&,
                               const Options* = nullptr) const override;
  WriteResult writeNode(const osg::Node&, const std::string&, const Options* = nullptr) const override;
  WriteResult writeShader(const osg::Shader&, const std::string&, const Options* = nullptr) const override;

 protected:
  ~QVTerrainArchive() override;

 private:
  ReadResult ReadMemberNode(const std::string& fileName, const Options* options, bool asNode) const;

  mutable std::mutex m_Mutex;
  mutable qvma::MapArchiveIO m_IO;
  smrt::ref_ptr<QVReadStreambufCallback> m_pCallback;
  std::string m_strPath;
  std::string m_strMaster;
  int32_t m_nStatusCount = 0;
  uint32_t m_nKeyWord = 0;
};

// Registers the archive as the process's reader of "tdba" (once; no plug-in file).
void RegisterTerrainArchiveReader();

// The info member's bytes: status count and master file name, little-endian int32 fields.
std::string EncodeTerrainArchiveInfo(int32_t statusCount, const std::string& master);
// False when the bytes are not an info member (short, or a name that runs past them).
bool DecodeTerrainArchiveInfo(const std::string& bytes, int32_t& statusCount, std::string& master);

// Opens a terrain archive for the scene: the extension registered, the archive opened for
// reading (refused when its status count is above 0), a read callback installed (keyed
// from the key word's upper 16 bits when they are not 0) and handed back, and the master
// node read with the archive path as database path; the archive stays in the registry's
// archive cache for the pager. Null when any of that fails.
osg::Node* OpenTerrainArchive(const std::string& path,
                              smrt::ref_ptr<QVReadStreambufCallback>* callback = nullptr);
