/*
 * Reads and writes a container file made of a 12-byte header, a chain of directory blocks and the
 * members they list. To open one, the code walks the chain from offset 12 and turns its entries
 * into a map by name and a map by position. Reads look a member up by name, check its span against
 * the file size and take its bytes from m_fin. Writes go the other way: the bytes are appended
 * through m_fout first, then an entry goes into the last block and the changed blocks are written
 * again in place. m_nState decides which of the two is allowed.
 */
#include "mapdata/archive/maparchiveio.h"

#include "mapdata/archive/archivelog.h"
#include "mapdata/archive/imageiopng.h"
#include "mapdata/archive/lebytes.h"
#include "mapdata/archive/maparchiveimage.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <new>
#include <ostream>
#include <set>
#include <sstream>

namespace qvma {

namespace {

constexpr int32_t kVersion = 1;
constexpr int32_t kDefaultHeaderValue = 66;
// The header fills bytes 0 to 11: four of ident, four for kVersion and four of header value. The
// first block starts right behind it.
constexpr int64_t kFirstBlock = 12;

// Blocks larger than this are not ones the suite wrote; refusing them keeps a damaged
// size field from allocating gigabytes.
constexpr uint32_t kLargestBlock = 64u << 20;


// Swaps the extension for the given lower-case one, so "L0.PNG" with length 3 and "png" is
// recorded as "L0.png". Callers check the extension with LowerExtension first, so its length is
// known to match. Lookups compare names exactly, so a reader must ask for the lower-case form.
std::string RecordedName(const std::string& name, size_t extensionLength, const char* ext) {
  if (name.size() < extensionLength) return name;
  return name.substr(0, name.size() - extensionLength) + ext;
}

}  // namespace

std::string LowerExtension(const std::string& name) {
  const size_t dot = name.rfind('.');
  if (dot == std::string::npos) return {};
  std::string ext = name.substr(dot + 1);
  // The cast matters for bytes above 127: tolower is undefined for a negative char.
  for (char& c : ext) c = char(std::tolower(static_cast<unsigned char>(c)));
  return ext;
}

// ---------------------------------------------------------------- MapArchiveIndex

MapArchiveIndex::MapArchiveIndex(uint32_t entryAreaSize)
    : m_nSize(entryAreaSize), m_Buffer(entryAreaSize, 0) {}

// Leaves the stream just behind the block on success. The block comes back as a bare pointer that
// the caller has to take over; OpenRead puts it into m_Directory.
MapArchiveIndex* MapArchiveIndex::ReadBlock(std::istream& in, int64_t fileSize) {
  const int64_t position = in.tellg();
  if (!in.good() || position < 0 || position + kHeaderBytes > fileSize) return nullptr;
  uint8_t head[kHeaderBytes];
  if (!in.read(reinterpret_cast<char*>(head), kHeaderBytes)) return nullptr;
  const uint32_t size = le::Get32(head);
  const int64_t next = le::GetI64(head + 4);
  const uint32_t used = le::Get32(head + 12);
  // The sum is formed in 64 bits, so a huge size cannot wrap round and pass. The test of used
  // against size is what lets AddEntriesToMap walk up to m_nUsed without leaving m_Buffer.
  if (size > kLargestBlock || position + kHeaderBytes + int64_t(size) > fileSize || used > size)
    return nullptr;
  // Built with an empty entry area, so that the large allocation happens in the try block below,
  // where running out of memory becomes a null result.
  MapArchiveIndex* block = new (std::nothrow) MapArchiveIndex(0);
  if (!block) return nullptr;
  try {
    block->m_Buffer.assign(size, 0);
  } catch (const std::bad_alloc&) {
    delete block;
    return nullptr;
  }
  block->m_nPosition = position;
  block->m_nSize = size;
  block->m_nNext = next;
  block->m_nUsed = used;
  if (size && !in.read(reinterpret_cast<char*>(block->m_Buffer.data()), size)) {
    delete block;
    return nullptr;
  }
  return block;
}

bool MapArchiveIndex::WriteBlock(std::ostream& out) {
  // Position 0 means not placed yet, which is unambiguous because the file header occupies offset
  // 0. A placed block is overwritten where it stands; this works because its entry area keeps its
  // size.
  if (m_nPosition)
    out.seekp(m_nPosition);
  else
    m_nPosition = out.tellp();
  uint8_t head[kHeaderBytes];
  le::Put32(head, m_nSize);
  le::PutI64(head + 4, m_nNext);
  le::Put32(head + 12, m_nUsed);
  out.write(reinterpret_cast<const char*>(head), kHeaderBytes);
  out.write(reinterpret_cast<const char*>(m_Buffer.data()), std::streamsize(m_Buffer.size()));
  if (!out.good()) return false;
  // Cleared only after a good write, so a block that failed still counts as changed.
  m_bChanged = false;
  return true;
}

bool MapArchiveIndex::AddEntry(int64_t position, int64_t size, const std::string& name) {
  const uint64_t need = uint64_t(m_nUsed) + kEntryBytes + name.size();
  // The bound is strict, so at least one byte of the area stays free. With 4096 bytes and an empty
  // block, a name of 4075 bytes needs 4095 and fits, while one of 4076 needs 4096 and is refused.
  // The 64-bit sum cannot wrap.
  if (need >= m_nSize) return false;
  uint8_t* p = m_Buffer.data() + m_nUsed;
  // Entry layout: position in bytes 0 to 7, size in 8 to 15, name length in 16 to 19, then the
  // name without a terminator.
  le::PutI64(p, position);
  le::PutI64(p + 8, size);
  le::Put32(p + 16, uint32_t(name.size()));
  std::copy(name.begin(), name.end(), p + kEntryBytes);
  m_nUsed = uint32_t(need);
  m_bChanged = true;
  return true;
}

// Entries are packed end to end, so each name length gives the start of the next entry. On failure
// the entries already read stay in the map; OpenRead then discards everything through Close(true).
bool MapArchiveIndex::AddEntriesToMap(ArchiveNameMap& nameMap) const {
  uint32_t offset = 0;
  while (offset < m_nUsed) {
    if (m_nUsed - offset < kEntryBytes) return false;
    const uint8_t* p = m_Buffer.data() + offset;
    const uint32_t length = le::Get32(p + 16);
    // The check before guarantees at least 20 bytes left, so this unsigned subtraction cannot
    // wrap. With 50 bytes in use and offset 0, a length of 30 ends exactly at the limit and
    // passes; 31 is refused.
    if (length > m_nUsed - offset - kEntryBytes) return false;
    std::string name(reinterpret_cast<const char*>(p + kEntryBytes), length);
    nameMap[name] = {le::GetI64(p), le::GetI64(p + 8)};
    offset += kEntryBytes + length;
  }
  return true;
}

// ---------------------------------------------------------------- ReadStreambuf

ReadStreambuf::ReadStreambuf(std::streambuf* source, int64_t budget)
    : m_pSource(source), m_nBudget(budget > 0 ? budget : 0) {
  // An empty get area makes the first read go to underflow or xsgetn.
  setg(m_Buffer, m_Buffer, m_Buffer);
}

// The budget counts bytes not yet taken from the source, not bytes not yet handed to the reader. A
// budget of 10000 gives one fill of 8192, one of 1808, then end of file, provided the source
// delivers in full.
ReadStreambuf::int_type ReadStreambuf::underflow() {
  if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
  if (m_nBudget <= 0 || !m_pSource) return traits_type::eof();
  const std::streamsize want = std::streamsize(std::min<int64_t>(m_nBudget, sizeof m_Buffer));
  const std::streamsize got = m_pSource->sgetn(m_Buffer, want);
  if (got <= 0) {
    // Zeroing the budget makes the end final: later calls do not ask the source again.
    m_nBudget = 0;
    return traits_type::eof();
  }
  m_nBudget -= got;
  setg(m_Buffer, m_Buffer, m_Buffer + got);
  return traits_type::to_int_type(*gptr());
}

std::streamsize ReadStreambuf::xsgetn(char* s, std::streamsize n) {
  std::streamsize done = 0;
  // Buffered bytes first, then large reads straight from the source.
  const std::streamsize buffered = std::min<std::streamsize>(egptr() - gptr(), n);
  if (buffered > 0) {
    std::copy(gptr(), gptr() + buffered, s);
    gbump(int(buffered));
    done = buffered;
  }
  // This loop runs only once the get area is drained, so reading past m_Buffer keeps the bytes in
  // order. A short read from the source is followed by another try; only zero or less ends it.
  while (done < n && m_nBudget > 0 && m_pSource) {
    const std::streamsize want = std::streamsize(std::min<int64_t>(m_nBudget, n - done));
    const std::streamsize got = m_pSource->sgetn(s + done, want);
    if (got <= 0) {
      m_nBudget = 0;
      break;
    }
    m_nBudget -= got;
    done += got;
  }
  return done;
}

// ---------------------------------------------------------------- MapArchiveIO

MapArchiveIO::MapArchiveIO() = default;

// The result of Close is dropped here, so a caller that must know whether the last writes
// succeeded has to call Close itself beforehand.
MapArchiveIO::~MapArchiveIO() { Close(true); }

bool MapArchiveIO::CheckArguments(const std::string& path, const std::string& ident,
                                  const char* where) {
  if (path.empty()) {
    m_Error.SetError(10021, nullptr, where);
    return false;
  }
  if (ident.empty()) {
    m_Error.SetError(15011, "Ident not set", where);
    return false;
  }
  return true;
}

bool MapArchiveIO::OpenRead(const std::string& path, const std::string& ident) {
  static const char* kWhere = "MapArchiveIO::OpenRead()";
  if (m_nState != kClosed) Close(true);
  if (!CheckArguments(path, ident, kWhere)) return false;

  m_fin.clear();
  m_fin.open(path, std::ios::in | std::ios::binary);
  if (!m_fin.is_open()) {
    // Returns without Close, which would reset m_nHeaderValue. OpenWrite may go on to OpenCreate
    // after this failure, and a value given through SetHeaderValue has to last until then.
    m_Error.SetError(10022, path, kWhere);
    return false;
  }
  m_fin.seekg(0, std::ios::end);
  const int64_t fileSize = m_fin.tellg();
  m_fin.seekg(0);

  char head[12] = {};
  m_fin.read(head, sizeof head);
  std::string fileIdent(head, 4);
  // Only four bytes count: a longer ident is cut and a shorter one is padded with zeros, matching
  // what OpenCreate writes. "AB" is therefore compared as 'A', 'B', 0, 0.
  std::string wanted = ident.substr(0, 4);
  wanted.resize(4, '\0');
  if (!m_fin.good() || fileIdent != wanted) {
    m_Error.SetError(15435, path, kWhere);
    Close(true);
    return false;
  }
  m_nHeaderValue = le::GetI32(reinterpret_cast<uint8_t*>(head) + 8);

  // Each block may be met only once: a chain that comes back to a block is damaged.
  std::set<int64_t> seen;
  int64_t position = kFirstBlock;
  for (;;) {
    // An offset below 12 would point into the file header. Together with the set this guarantees
    // that the walk ends, even when the links form a loop.
    if (!seen.insert(position).second || position < kFirstBlock) {
      m_Error.SetError(15437, path, kWhere);
      Close(true);
      return false;
    }
    m_fin.seekg(position);
    MapArchiveIndex* block = MapArchiveIndex::ReadBlock(m_fin, fileSize);
    if (!block) {
      m_Error.SetError(15437, path, kWhere);
      Close(true);
      return false;
    }
    m_Directory.emplace_back(block);
    // A next offset of 0 ends the chain; no block can start there.
    if (block->m_nNext == 0) break;
    position = block->m_nNext;
  }
  m_nFileSize = fileSize;
  if (!BuildMaps()) {
    m_Error.SetError(15437, path, kWhere);
    Close(true);
    return false;
  }
  m_fin.clear();
  // Set only when everything has succeeded. Until then the state is kClosed, so the Close calls on
  // the failure paths shut the stream and drop the partly loaded directory without trying to write
  // it.
  m_nState = kRead;
  m_strPath = path;
  return true;
}

bool MapArchiveIO::BuildMaps() {
  m_NameMap.clear();
  m_PositionMap.clear();
  for (const auto& block : m_Directory) {
    if (!block->AddEntriesToMap(m_NameMap)) return false;
  }
  // Derived from the finished name map rather than from the blocks, so replaced entries drop out.
  // If "a.png" is listed at 5000 and later at 9000, only 9000 appears here.
  for (const auto& [name, entry] : m_NameMap) m_PositionMap[entry.first] = {entry.second, name};
  return true;
}

bool MapArchiveIO::OpenCreate(const std::string& path, const std::string& ident) {
  static const char* kWhere = "MapArchiveIO::OpenCreate()";
  // Close(true) also resets the header value, so SetHeaderValue has to be called after the
  // previous container is closed, not while it is open.
  if (m_nState != kClosed) Close(true);
  if (!CheckArguments(path, ident, kWhere)) return false;

  m_fout.clear();
  m_fout.open(path, std::ios::in | std::ios::out | std::ios::binary | std::ios::trunc);
  if (!m_fout.is_open()) {
    m_Error.SetError(10022, path, kWhere);
    return false;
  }
  if (m_nHeaderValue == 0) m_nHeaderValue = kDefaultHeaderValue;
  uint8_t head[12] = {};
  for (size_t i = 0; i < 4 && i < ident.size(); ++i) head[i] = uint8_t(ident[i]);
  le::PutI32(head + 4, kVersion);
  le::PutI32(head + 8, m_nHeaderValue);
  m_fout.write(reinterpret_cast<const char*>(head), sizeof head);

  smrt::ref_ptr<MapArchiveIndex> block =
      new (std::nothrow) MapArchiveIndex(MapArchiveIndex::kDefaultSize);
  // An empty container still needs this block, because OpenRead expects one at offset 12. The put
  // position is 12 after the header, and WriteBlock takes it as the block's own.
  if (!block || !m_fout.good() || !block->WriteBlock(m_fout)) {
    m_Error.SetError(15438, path, kWhere);
    Close(true);
    return false;
  }
  m_fout.flush();
  m_Directory.push_back(block);
  m_nState = kAddNew;
  m_strPath = path;
  m_fout.seekp(0, std::ios::end);
  return true;
}

bool MapArchiveIO::OpenWrite(const std::string& path, const std::string& ident) {
  static const char* kWhere = "MapArchiveIO::OpenWrite()";
  // Checked ahead of OpenRead so that a bad argument returns at once and cannot be taken for a
  // file that is merely absent.
  if (!CheckArguments(path, ident, kWhere)) return false;
  if (OpenRead(path, ident)) {
    m_fin.close();
    m_fout.clear();
    // Opened without trunc, so the existing members and blocks survive. The directory loaded by
    // OpenRead stays in memory and is extended from there.
    m_fout.open(path, std::ios::in | std::ios::out | std::ios::binary);
    if (!m_fout.is_open()) {
      m_Error.SetError(10022, path, kWhere);
      Close(true);
      return false;
    }
    m_nState = kAddExisting;
    m_strPath = path;
    m_fout.seekp(0, std::ios::end);
    return true;
  }
  // A file that is there but not a container of this kind stays as it is.
  std::error_code ec;
  if (std::filesystem::exists(path, ec)) {
    // The copy keeps the error passed in separate from the object being changed.
    m_Error.AddCaller(qv::ErrorBase(m_Error), kWhere);
    return false;
  }
  return OpenCreate(path, ident);
}

bool MapArchiveIO::ReOpen() {
  static const char* kWhere = "MapArchiveIO::ReOpen()";
  if (m_nState == kKept) {
    m_fin.clear();
    m_fin.open(m_strPath, std::ios::in | std::ios::binary);
    if (!m_fin.is_open()) {
      m_Error.SetError(10022, m_strPath, kWhere);
      return false;
    }
    m_nState = kRead;
    return true;
  }
  // A container that is already open falls through and succeeds with its state unchanged. True
  // therefore does not promise kRead: one opened for writing stays in its writing state.
  if (m_nState == kClosed) {
    m_Error.SetError(15436, nullptr, kWhere);
    return false;
  }
  return true;
}

bool MapArchiveIO::Close(bool discard) {
  bool ok = true;
  if (m_nState == kAddExisting || m_nState == kAddNew) {
    // The changed blocks must go out while m_fout is still open; FlushDirectory does nothing once
    // it is closed.
    FlushDirectory();
    m_fout.flush();
    ok = m_fout.good();
  }
  // Streams opened by an open that then failed are closed too.
  if (m_fin.is_open()) m_fin.close();
  if (m_fout.is_open()) {
    m_fout.close();
    // Closing can itself fail while writing buffered bytes, so the flag is read here, before
    // clear() below wipes it.
    ok = ok && !m_fout.fail();
  }
  m_fin.clear();
  m_fout.clear();
  if (discard) {
    m_nState = kClosed;
    m_strPath.clear();
    m_nHeaderValue = 0;
    m_nFileSize = 0;
    m_Directory.clear();
    m_NameMap.clear();
    m_PositionMap.clear();
  } else if (m_nState != kClosed) {
    m_nState = kKept;
  }
  return ok;
}

// The member's bytes must already be in the file, since a new directory block is placed at the
// end, behind them. Only memory is updated for the entry itself; FlushDirectory carries it to the
// file.
bool MapArchiveIO::AddFileReference(int64_t position, int64_t size, const std::string& name) {
  static const char* kWhere = "MapArchiveIO::AddFileReference()";
  MapArchiveIndex* last = m_Directory.empty() ? nullptr : m_Directory.back().get();
  const uint32_t blockSize = last ? last->m_nSize : MapArchiveIndex::kDefaultSize;
  const uint64_t entry = uint64_t(MapArchiveIndex::kEntryBytes) + name.size();
  bool recorded = false;
  // The same strict bound as in AddEntry. With 10-byte names an entry takes 30 bytes, so a
  // 4096-byte block holds 136 of them (4080 bytes) and the next one opens a new block.
  if (last && uint64_t(last->m_nUsed) + entry < last->m_nSize) {
    recorded = last->AddEntry(position, size, name);
  } else if (entry >= blockSize) {
    // No block of this size can hold the entry; the member stays unrecorded.
    m_Error.SetError(10025, name, kWhere);
    return false;
  } else {
    m_fout.seekp(0, std::ios::end);
    const int64_t at = m_fout.tellp();
    smrt::ref_ptr<MapArchiveIndex> block = new (std::nothrow) MapArchiveIndex(blockSize);
    // Written while still empty, which fixes its position and reserves its full length in the
    // file. The entry added below marks it as changed, so the next flush writes it again with its
    // contents.
    if (!block || at <= 0 || !block->WriteBlock(m_fout)) {
      // The error takes the path before Close(true) clears it.
      m_Error.SetError(15438, m_strPath, kWhere);
      Close(true);
      return false;
    }
    if (last) {
      // The link exists only in memory until the flush; up to then the chain in the file still
      // ends at the earlier block.
      last->m_nNext = at;
      last->m_bChanged = true;
    }
    m_Directory.push_back(block);
    recorded = block->AddEntry(position, size, name);
  }
  if (recorded) {
    m_NameMap[name] = {position, size};
    m_PositionMap[position] = {size, name};
  }
  return recorded;
}

void MapArchiveIO::FlushDirectory() {
  if (!m_fout.is_open()) return;
  for (auto& block : m_Directory) {
    // WriteBlock moves the put position to the block, so whoever appends afterwards must seek to
    // the end again. Its result is not needed here: a failure stays in the state of m_fout, which
    // AppendMember and Close test.
    if (block->m_bChanged) block->WriteBlock(m_fout);
  }
}

// Expects the member's bytes to have been written from start up to the end of the file, and takes
// its size from that distance. Recording comes after the data, so the directory in the file does
// not list a member before its bytes have been sent out.
bool MapArchiveIO::AppendMember(const std::string& recordedName, int64_t start) {
  m_fout.flush();
  m_fout.seekp(0, std::ios::end);
  const int64_t end = m_fout.tellp();
  if (!m_fout.good() || end < start) return false;
  if (!AddFileReference(start, end - start, recordedName)) return false;
  FlushDirectory();
  m_fout.flush();
  m_fout.seekp(0, std::ios::end);
  return m_fout.good();
}

bool MapArchiveIO::WriteMAPX(const std::string& name, int32_t count, const void* data) {
  static const char* kWhere = "MapArchiveIO::WriteMAPX()";
  if (name.empty()) {
    Log() << "MAPX Write failure : file name NULL or empty" << std::endl;
    m_Error.SetError(10025, "File name NULL or empty", kWhere);
    return false;
  }
  if (LowerExtension(name) != "mapx") {
    const std::string text = "Not *.mapx - " + name;
    Log() << "MAPX Write failure : " << text << std::endl;
    m_Error.SetError(10025, text, kWhere);
    return false;
  }
  if (!data || count <= 0) {
    Log() << "MAPX Write failure : data, nbytes = " << data << ", " << count << std::endl;
    m_Error.SetError(10025, "Buffer NULL or number is 0", kWhere);
    return false;
  }
  if (m_nState != kAddExisting && m_nState != kAddNew) {
    m_Error.SetError(10025, name, kWhere);
    return false;
  }
  m_fout.seekp(0, std::ios::end);
  const int64_t start = m_fout.tellp();
  uint8_t head[4];
  // The count is stored ahead of the data, so the recorded member is four bytes longer than count:
  // a 120-byte record becomes a member of 124 bytes.
  le::PutI32(head, count);
  m_fout.write(reinterpret_cast<const char*>(head), 4);
  m_fout.write(static_cast<const char*>(data), count);
  if (!m_fout.good()) {
    m_Error.SetError(10025, name, kWhere);
    return false;
  }
  if (!AppendMember(RecordedName(name, 4, "mapx"), start)) {
    // An error already held is kept, so the 15438 of a failed block write is not hidden behind the
    // general 10025.
    if (!m_Error.IsError()) m_Error.SetError(10025, name, kWhere);
    return false;
  }
  return true;
}

bool MapArchiveIO::WritePNG(const std::string& name, const MapArchiveImage* image) {
  static const char* kWhere = "MapArchiveIO::WritePNG()";
  // A refused name is reported before a missing image.
  if (name.empty() || LowerExtension(name) != "png") return WritePNGBytes(name, {});
  if (!image || !image->m_pData) {
    m_Error.SetError(10025, "Image or data is NULL", kWhere);
    return false;
  }
  // Coded into memory first, so an image that cannot be coded leaves no partial bytes in the
  // container.
  std::ostringstream coded;
  smrt::ref_ptr<ImageIOPNG> coder = new ImageIOPNG;
  if (!coder->WritePNG(coded, image)) {
    AddErrorCaller(coder->GetErrorBase(), kWhere);
    return false;
  }
  return WritePNGBytes(name, coded.str());
}

bool MapArchiveIO::WritePNGBytes(const std::string& name, const std::string& bytes) {
  static const char* kWhere = "MapArchiveIO::WritePNG()";
  if (name.empty()) {
    m_Error.SetError(10025, "File name NULL or empty", kWhere);
    return false;
  }
  if (LowerExtension(name) != "png") {
    m_Error.SetError(10025, "Not *.png - " + name, kWhere);
    return false;
  }
  if (bytes.empty()) {
    m_Error.SetError(10025, "Image or data is NULL", kWhere);
    return false;
  }
  if (m_nState != kAddExisting && m_nState != kAddNew) {
    m_Error.SetError(10025, name, kWhere);
    return false;
  }
  m_fout.seekp(0, std::ios::end);
  const int64_t start = m_fout.tellp();
  m_fout.write(bytes.data(), std::streamsize(bytes.size()));
  if (!m_fout.good() || !AppendMember(RecordedName(name, 3, "png"), start)) {
    if (!m_Error.IsError()) m_Error.SetError(10025, name, kWhere);
    return false;
  }
  return true;
}

// Unlike the MAPX and PNG writers, this records the name exactly as given, with no check or change
// of its extension, and accepts empty bytes as a member of size 0.
bool MapArchiveIO::WriteMemberBytes(const std::string& name, const std::string& bytes) {
  static const char* kWhere = "MapArchiveIO::WriteMemberBytes()";
  if (name.empty() || (m_nState != kAddExisting && m_nState != kAddNew)) {
    m_Error.SetError(10025, name, kWhere);
    return false;
  }
  m_fout.seekp(0, std::ios::end);
  const int64_t start = m_fout.tellp();
  m_fout.write(bytes.data(), std::streamsize(bytes.size()));
  if (!m_fout.good() || !AppendMember(name, start)) {
    if (!m_Error.IsError()) m_Error.SetError(10025, name, kWhere);
    return false;
  }
  return true;
}

// The buffer returned still belongs to m_fin: it must not be deleted, and closing the container or
// reading another member disturbs it. It does not stop at the member's end, so the caller has to
// limit itself to size, for instance with a ReadStreambuf.
std::streambuf* MapArchiveIO::SeekMember(const std::string& name, int64_t& size) {
  static const char* kWhere = "MapArchiveIO::SeekMember()";
  size = 0;
  const auto it = m_NameMap.find(name);
  if (it == m_NameMap.end()) {
    m_Error.SetError(10002, name, kWhere);
    return nullptr;
  }
  if (m_nState != kRead || !InsideFile(it->second.first, it->second.second)) {
    m_Error.SetError(10024, name, kWhere);
    return nullptr;
  }
  m_fin.clear();
  m_fin.seekg(it->second.first);
  if (!m_fin.good()) {
    m_fin.clear();
    m_Error.SetError(10024, name, kWhere);
    return nullptr;
  }
  size = it->second.second;
  return m_fin.rdbuf();
}

bool MapArchiveIO::InsideFile(int64_t position, int64_t size) const {
  // Subtracting avoids the overflow that position + size could cause. In a file of 4124 bytes, a
  // member at 4000 may have 124 bytes; 125 is refused.
  return position >= 0 && size >= 0 && position <= m_nFileSize && size <= m_nFileSize - position;
}

bool MapArchiveIO::ReadMemberBytes(const std::string& name, std::string& bytes) {
  static const char* kWhere = "MapArchiveIO::ReadPNG()";
  bytes.clear();
  const auto it = m_NameMap.find(name);
  if (it == m_NameMap.end()) {
    m_Error.SetError(10002, name, kWhere);
    return false;
  }
  const int64_t size = it->second.second;
  if (m_nState != kRead || !InsideFile(it->second.first, size)) {
    m_Error.SetError(10024, name, kWhere);
    return false;
  }
  try {
    // InsideFile has already limited the size to that of the file, so a damaged entry cannot ask
    // for more than that.
    bytes.resize(size_t(size));
  } catch (const std::bad_alloc&) {
    m_Error.SetError(15015, name, kWhere);
    return false;
  }
  m_fin.clear();
  m_fin.seekg(it->second.first);
  m_fin.read(bytes.data(), std::streamsize(size));
  if (!m_fin.good() && m_fin.gcount() != std::streamsize(size)) {
    m_fin.clear();
    bytes.clear();
    m_Error.SetError(10024, name, kWhere);
    return false;
  }
  m_fin.clear();
  return true;
}

bool MapArchiveIO::ReadMAPX(const std::string& name, int32_t& count, uint8_t*& buffer) {
  static const char* kWhere = "MapArchiveIO::ReadMAPX()";
  count = 0;
  buffer = nullptr;
  const auto it = m_NameMap.find(name);
  if (it == m_NameMap.end()) {
    Log() << "MapArchiveIO::ReadMAPX() failed, file not found in archive" << std::endl;
    m_Error.SetError(10002, name, kWhere);
    return false;
  }
  const int64_t position = it->second.first;
  const int64_t size = it->second.second;
  Log() << "MapArchiveIO::ReadMAPX() - pos=" << position << ", size=" << size << std::endl;
  // The member must lie in the file, so that its count cannot size a buffer beyond it.
  if (m_nState != kRead || !InsideFile(position, size)) {
    m_Error.SetError(10024, name, kWhere);
    return false;
  }
  m_fin.clear();
  m_fin.seekg(position);
  // The limit makes a member shorter than four bytes fail on its count instead of borrowing bytes
  // from whatever follows it.
  ReadStreambuf limited(m_fin.rdbuf(), size);
  std::istream in(&limited);
  uint8_t head[4];
  in.read(reinterpret_cast<char*>(head), 4);
  bool fits = true;
  if (in.good()) {
    const int32_t n = le::GetI32(head);
    // The count must fit the member it heads.
    if (n < 0 || int64_t(n) > size - 4) {
      fits = false;
    } else {
      count = n;
      if (n > 0) {
        buffer = new (std::nothrow) uint8_t[size_t(n)];
        if (!buffer)
          fits = false;
        else
          in.read(reinterpret_cast<char*>(buffer), n);
      }
    }
  }
  if (!in.good() || !fits) {
    Log() << "MAPX read failure : fin state : g,e,f,b = " << int(in.good()) << ", " << int(in.eof())
          << ", " << int(in.fail()) << ", " << int(in.bad()) << std::endl;
    m_Error.SetError(10024, name, kWhere);
    // Covers a buffer that was allocated but only partly filled; deleting null has no effect. The
    // caller gets either a complete buffer or null with a count of 0.
    delete[] buffer;
    buffer = nullptr;
    count = 0;
    return false;
  }
  // A stored count of 0 arrives here with buffer still null and no error set, so callers must look
  // at the error to tell an empty member from a failed read.
  return count > 0;
}

smrt::ref_ptr<MapArchiveImage> MapArchiveIO::ReadPNG(const std::string& name, void* buffer,
                                                     size_t bufferSize) {
  static const char* kWhere = "MapArchiveIO::ReadPNG()";
  const auto it = m_NameMap.find(name);
  if (it == m_NameMap.end()) {
    Log() << "MapArchiveIO::ReadPNG() failed, file not found in archive" << std::endl;
    m_Error.SetError(10002, name, kWhere);
    return nullptr;
  }
  if (m_nState != kRead || !InsideFile(it->second.first, it->second.second)) {
    m_Error.SetError(10024, name, kWhere);
    return nullptr;
  }
  m_fin.clear();
  m_fin.seekg(it->second.first);
  // The decoder sees end of file at the member's end, so damaged picture data cannot lead it into
  // the next member.
  ReadStreambuf limited(m_fin.rdbuf(), it->second.second);
  std::istream in(&limited);
  smrt::ref_ptr<ImageIOPNG> coder = new ImageIOPNG;
  smrt::ref_ptr<MapArchiveImage> image = coder->ReadPNG(in, buffer, bufferSize);
  if (!image) AddErrorCaller(coder->GetErrorBase(), kWhere);
  m_fin.clear();
  return image;
}

void MapArchiveIO::ListMembers() const {
  Log() << "Position/Size/File ordered on position - number = " << m_PositionMap.size() << "\n"
        << "   Position       Size  File\n";
  // Large enough for any values: two 64-bit numbers of at most 20 characters, two spaces and the
  // terminator make 43. The name has no such limit and is therefore sent to the log separately.
  char line[64];
  for (const auto& [position, entry] : m_PositionMap) {
    std::snprintf(line, sizeof line, "%11lld%11lld  ", static_cast<long long>(position),
                  static_cast<long long>(entry.first));
    Log() << line << entry.second << "\n";
  }
  Log().flush();
}

void MapArchiveIO::AddErrorCaller(const qv::ErrorBase& error, const char* caller) {
  m_Error.AddCaller(error, caller);
}

}  // namespace qvma
