/*
 * Serves osgb nodes out of a terrain archive through OpenSceneGraph's archive interface.
 * OpenTerrainArchive registers the reader, opens the file through the registry, installs the read
 * callback and then loads the master node; later tile requests arrive through readNode or
 * readObject. Both go through ReadMemberNode, which copies a member's bytes out by ReadMember and
 * hands them to the osgb reader. One mutex guards the container and the callback, whose stream and
 * key positions are shared by all reads.
 */
#include "scene3d/engine/terrain/qvterrainarchive.h"

#include "mapdata/archive/lebytes.h"

#include <osg/Node>
#include <osgDB/FileNameUtils>
#include <osgDB/Registry>

#include <algorithm>
#include <sstream>

namespace {

// Tiles and the master are the only members the scene reads; the info member is not osgb.
bool IsNodeMember(const std::string& name) { return qvma::LowerExtension(name) == "osgb"; }

}  // namespace

// Status count at byte 0, name length at byte 4, name from byte 8: an 11-character name makes 19
// bytes.
std::string EncodeTerrainArchiveInfo(int32_t statusCount, const std::string& master) {
  std::string bytes(8 + master.size(), '\0');
  auto* p = reinterpret_cast<uint8_t*>(bytes.data());
  qvma::le::PutI32(p, statusCount);
  qvma::le::PutI32(p + 4, static_cast<int32_t>(master.size()));
  std::copy(master.begin(), master.end(), bytes.begin() + 8);
  return bytes;
}

bool DecodeTerrainArchiveInfo(const std::string& bytes, int32_t& statusCount, std::string& master) {
  if (bytes.size() < 8) return false;
  const auto* p = reinterpret_cast<const uint8_t*>(bytes.data());
  const int32_t length = qvma::le::GetI32(p + 4);
  // The size is known to be at least 8, so the subtraction cannot wrap. Bytes after the name are
  // ignored, and both outputs stay untouched on failure.
  if (length < 0 || static_cast<size_t>(length) > bytes.size() - 8) return false;
  statusCount = qvma::le::GetI32(p);
  master.assign(bytes, 8, static_cast<size_t>(length));
  return true;
}

QVTerrainArchive::QVTerrainArchive() { supportsExtension(kIdent, "Quorvane terrain archive"); }

QVTerrainArchive::~QVTerrainArchive() { close(); }

bool QVTerrainArchive::acceptsExtension(const std::string& extension) const {
  return osgDB::equalCaseInsensitive(extension, kIdent);
}

osgDB::ReaderWriter::ReadResult QVTerrainArchive::openArchive(const std::string& fileName,
                                                              ArchiveStatus status, unsigned int,
                                                              const Options*) const {
  if (!acceptsExtension(osgDB::getLowerCaseFileExtension(fileName)))
    return ReadResult(ReadResult::FILE_NOT_HANDLED);
  // Archives are made by the writer, never through the registry.
  if (status != READ) return ReadResult(ReadResult::FILE_NOT_HANDLED);
  // The registered instance only acts as a factory; each file gets an archive with its own stream,
  // mutex and callback.
  osg::ref_ptr<QVTerrainArchive> archive = new QVTerrainArchive;
  if (!archive->OpenArchiveFile(fileName)) return ReadResult(ReadResult::ERROR_IN_READING_FILE);
  return ReadResult(archive.get());
}

// Path and master name are cleared first and set again only after the info member has been
// decoded, so a failed open leaves both empty.
bool QVTerrainArchive::OpenArchiveFile(const std::string& path) {
  std::lock_guard<std::mutex> lock(m_Mutex);
  m_strPath.clear();
  m_strMaster.clear();
  if (!m_IO.OpenRead(path, kIdent)) return false;
  std::string info;
  int32_t status = 0;
  std::string master;
  if (!m_IO.ReadMemberBytes(kInfoMember, info) || !DecodeTerrainArchiveInfo(info, status, master)) {
    // Decoding records no error itself, so 15437 is set for it unless the container already
    // reported one.
    if (!m_IO.GetErrorBase().IsError()) m_IO.GetErrorBase().SetError(15437, path, "QVTerrainArchive::OpenArchiveFile()");
    m_IO.Close(true);
    return false;
  }
  m_nStatusCount = status;
  m_strMaster = master;
  // Kept unsigned so that the later shift by 16 brings in zeros, even when the top bit is set.
  m_nKeyWord = static_cast<uint32_t>(m_IO.GetHeaderValue());
  m_strPath = path;
  return true;
}

void QVTerrainArchive::setReadStreambufCallback(QVReadStreambufCallback* callback) {
  // Waits for a read in progress, so the callback is not swapped halfway through a member.
  std::lock_guard<std::mutex> lock(m_Mutex);
  m_pCallback = callback;
}

void QVTerrainArchive::close() {
  std::lock_guard<std::mutex> lock(m_Mutex);
  m_IO.Close(true);
}

bool QVTerrainArchive::ReadMember(const std::string& name, std::string& bytes) const {
  bytes.clear();
  // One member at a time: the file's stream and the callback's key position are shared.
  std::lock_guard<std::mutex> lock(m_Mutex);
  if (!m_IO.IsOpen()) return false;
  // Without a callback the bytes come back as stored, still scrambled if the archive uses a key.
  if (!m_pCallback) return m_IO.ReadMemberBytes(name, bytes);
  int64_t size = 0;
  std::streambuf* buffer = m_IO.SeekMember(name, size);
  if (!buffer) return false;
  try {
    bytes.resize(static_cast<size_t>(size));
  } catch (const std::bad_alloc&) {
    return false;
  }
  // init restarts the key position and limits the callback to this member, so it has to come
  // before every sgetn.
  m_pCallback->init(buffer, static_cast<uint64_t>(size));
  const std::streamsize got = m_pCallback->sgetn(bytes.data(), static_cast<std::streamsize>(size));
  // A short read counts as failure, and the partial bytes are dropped.
  if (got != static_cast<std::streamsize>(size)) {
    bytes.clear();
    return false;
  }
  return true;
}

bool QVTerrainArchive::fileExists(const std::string& filename) const {
  std::lock_guard<std::mutex> lock(m_Mutex);
  return m_IO.GetNameMap().count(filename) != 0;
}

// Takes no lock of its own: fileExists locks the mutex, and a std::mutex must not be locked twice
// by one thread.
osgDB::FileType QVTerrainArchive::getFileType(const std::string& filename) const {
  return fileExists(filename) ? osgDB::REGULAR_FILE : osgDB::FILE_NOT_FOUND;
}

bool QVTerrainArchive::getFileNames(FileNameList& fileNames) const {
  std::lock_guard<std::mutex> lock(m_Mutex);
  for (const auto& entry : m_IO.GetNameMap()) fileNames.push_back(entry.first);
  return !fileNames.empty();
}

osgDB::ReaderWriter::ReadResult QVTerrainArchive::ReadMemberNode(const std::string& fileName,
                                                                 const Options* options,
                                                                 bool asNode) const {
  // Other file types and unknown names are declined rather than reported as errors. fileExists and
  // ReadMember each take and release the mutex, so it must not be held here.
  if (!IsNodeMember(fileName) || !fileExists(fileName))
    return ReadResult(ReadResult::FILE_NOT_HANDLED);
  std::string bytes;
  if (!ReadMember(fileName, bytes)) return ReadResult(ReadResult::ERROR_IN_READING_FILE);
  osgDB::ReaderWriter* osgb = osgDB::Registry::instance()->getReaderWriterForExtension("osgb");
  if (!osgb) return ReadResult(ReadResult::ERROR_IN_READING_FILE);
  // Paged tiles named by the master are looked for in this archive.
  osg::ref_ptr<Options> local = options ? static_cast<Options*>(options->clone(osg::CopyOp::SHALLOW_COPY))
                                        : new Options;
  // The path goes into the local copy, leaving the caller's options unchanged, and database paths
  // the caller already set are kept.
  if (local->getDatabasePathList().empty()) local->setDatabasePath(m_strPath);
  // The osgb reader parses this copy after the mutex is released, so other threads can read
  // members meanwhile.
  std::istringstream in(bytes);
  ReadResult result = asNode ? osgb->readNode(in, local.get()) : osgb->readObject(in, local.get());
  if (!result.success()) return ReadResult(ReadResult::ERROR_IN_READING_FILE);
  return result;
}

osgDB::ReaderWriter::ReadResult QVTerrainArchive::readObject(const std::string& fileName,
                                                             const Options* options) const {
  return ReadMemberNode(fileName, options, false);
}

osgDB::ReaderWriter::ReadResult QVTerrainArchive::readNode(const std::string& fileName,
                                                           const Options* options) const {
  return ReadMemberNode(fileName, options, true);
}

// osgDB::Archive leaves these overrides pure virtual, so each needs a body. Images, height fields,
// shaders and all writing are declined.
osgDB::ReaderWriter::ReadResult QVTerrainArchive::readImage(const std::string&, const Options*) const {
  return ReadResult(ReadResult::FILE_NOT_HANDLED);
}
osgDB::ReaderWriter::ReadResult QVTerrainArchive::readHeightField(const std::string&,
                                                                  const Options*) const {
  return ReadResult(ReadResult::FILE_NOT_HANDLED);
}
osgDB::ReaderWriter::ReadResult QVTerrainArchive::readShader(const std::string&, const Options*) const {
  return ReadResult(ReadResult::FILE_NOT_HANDLED);
}
osgDB::ReaderWriter::WriteResult QVTerrainArchive::writeObject(const osg::Object&, const std::string&,
                                                               const Options*) const {
  return WriteResult(WriteResult::FILE_NOT_HANDLED);
}
osgDB::ReaderWriter::WriteResult QVTerrainArchive::writeImage(const osg::Image&, const std::string&,
                                                              const Options*) const {
  return WriteResult(WriteResult::FILE_NOT_HANDLED);
}
osgDB::ReaderWriter::WriteResult QVTerrainArchive::writeHeightField(const osg::HeightField&,
                                                                    const std::string&,
                                                                    const Options*) const {
  return WriteResult(WriteResult::FILE_NOT_HANDLED);
}
osgDB::ReaderWriter::WriteResult QVTerrainArchive::writeNode(const osg::Node&, const std::string&,
                                                             const Options*) const {
  return WriteResult(WriteResult::FILE_NOT_HANDLED);
}
osgDB::ReaderWriter::WriteResult QVTerrainArchive::writeShader(const osg::Shader&, const std::string&,
                                                               const Options*) const {
  return WriteResult(WriteResult::FILE_NOT_HANDLED);
}

void RegisterTerrainArchiveReader() {
  // A local static is initialised once even with several threads calling, so the registry gets one
  // reader however often this runs.
  static const bool registered = [] {
    osgDB::Registry* registry = osgDB::Registry::instance();
    registry->addArchiveExtension(QVTerrainArchive::kIdent);
    registry->addReaderWriter(new QVTerrainArchive);
    return true;
  }();
  (void)registered;
}

// The order is fixed: the callback and its key must be in place before the master is read, because
// its bytes pass through them.
osg::Node* OpenTerrainArchive(const std::string& path,
                              smrt::ref_ptr<QVReadStreambufCallback>* callback) {
  RegisterTerrainArchiveReader();
  osg::ref_ptr<osgDB::Archive> opened = osgDB::openArchive(path, osgDB::ReaderWriter::READ, 4096);
  // The cast also gives null when the open failed or another reader supplied the archive.
  auto* archive = dynamic_cast<QVTerrainArchive*>(opened.get());
  if (!archive || archive->GetStatusCount() > 0) return nullptr;
  const int32_t start = static_cast<int32_t>(archive->GetKeyWord() >> 16);
  smrt::ref_ptr<QVReadStreambufCallback> reader = new QVReadStreambufCallback;
  // Handed back before the master is read, so the caller's pointer is set even if that read fails;
  // the earlier return leaves it untouched.
  if (callback) *callback = reader;
  archive->setReadStreambufCallback(reader.get());
  // Zero means plain members, so a keyed archive that starts at key position 0 needs a multiple of
  // 209. A key word of 0x00D10000 gives 209, which SetKey reduces to 0; 0x00D20000 gives position
  // 1.
  if (start != 0) {
    const auto key = BuildTerrainKey();
    reader->SetKey(key.data(), start);
  }
  osg::ref_ptr<osgDB::Options> options = new osgDB::Options;
  options->setDatabasePath(path);
  osgDB::ReaderWriter::ReadResult result = archive->readNode(archive->getMasterFileName(), options.get());
  // The cache holds a reference that keeps the archive alive after this function's own is
  // released, so the pager can find it by path.
  osgDB::Registry::instance()->addToArchiveCache(path, archive);
  if (!result.validNode()) return nullptr;
  // takeNode gives up the result's reference without deleting the node, so the caller should put
  // the pointer in an osg::ref_ptr.
  return result.takeNode();
}
