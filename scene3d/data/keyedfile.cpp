/*
 * Carries the opening, closing and error reporting around a document's own serialisation, with
 * small helpers for single keys. ReadKeyedFile and WriteKeyedFile open the file, call named, then
 * run serialize on a stream over it. Failures to open or write are entered in the error list here;
 * a failure in the content is only returned, and the serialisation can report it with
 * SetReadError.
 */
#include "scene3d/data/keyedfile.h"

#include "foundation/errors/errorlist.h"
#include "foundation/files/datastream.h"
#include "foundation/files/stdiofile.h"
#include "platform/paths.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <vector>

namespace qv3d {

namespace {

bool Open(qvio::StdioFile& file, const std::string& path, int mode, const char* place) {
  if (file.Open(path, mode)) return true;
  // The file's own error wins; errCannotOpen stands in when it gives none.
  GetErrorList().SetError(file.GetError() ? file.GetError() : qvio::StdioFile::errCannotOpen,
                          path.c_str(), place);
  return false;
}

}  // namespace

bool OpenToRead(qvio::StdioFile& file, const std::string& path, const char* place) {
  return Open(file, path, qvio::StdioFile::modeRead, place);
}

bool OpenToSave(qvio::StdioFile& file, const std::string& path, const char* place) {
  return Open(file, path, qvio::StdioFile::modeWrite, place);
}

bool CloseSaved(qvio::StdioFile& file, const std::string& path, const char* place) {
  // Buffered data may reach the disk only on closing, so the checks for a failed write come after
  // it.
  file.Close();
  if (!file.WriteFailed() && file.GetError() == 0) return true;
  GetErrorList().SetError(qvio::StdioFile::errWriteFailed, path.c_str(), place);
  return false;
}

bool ReadKeyedFile(const std::string& path, const char* place,
                   const std::function<void()>& named,
                   const std::function<bool(CDataStream&)>& serialize) {
  qvio::StdioFile file;
  if (!OpenToRead(file, path, place)) return false;
  // Called once the file is open, so a failed open does not rename the document, and before
  // reading, so that errors can name the path.
  named();
  CDataStream ds(file, CDataStream::load);
  return serialize(ds);
}

bool WriteKeyedFile(const std::string& path, const char* place,
                    const std::function<void()>& named,
                    const std::function<bool(CDataStream&)>& serialize) {
  qvio::StdioFile file;
  if (!OpenToSave(file, path, place)) return false;
  named();
  bool ok = false;
  {
    CDataStream ds(file, CDataStream::store);
    ok = serialize(ds);
  }
  // CloseSaved stands first so that the file is closed and checked even when serialize failed.
  return CloseSaved(file, path, place) && ok;
}

void SetReadError(const CDataStream& ds, int32_t major, int32_t minor, const char* corrupt,
                  const char* separator, const std::string& place) {
  // Against 4.2, formats 4.3 and 5.0 are later and 3.9 is not. This is decided before the end of
  // data is looked at, so a later file gets its own message even if the reading ran out.
  const bool later = ds.m_nFormatMajor > major ||
                     (ds.m_nFormatMajor == major && ds.m_nFormatMinor > minor);
  std::string text;
  if (later) {
    text = "The file format is from a later release of Quorvane\n";
    text += "and cannot be used by this release.";
  } else if (ds.IsEndOfData()) {
    // No line is at fault: the file is empty or stops short.
    text = corrupt;
    // The place must be the file's path, as its size is looked up here.
    text += plat::FileSize(place) == 0 ? "\n\nThe file is empty."
                                       : "\n\nThe file ends before its data is complete.";
  } else {
    text = corrupt;
    text += separator;
    text += ds.GetLastLine();
  }
  // The text names the kind of file; the number's own text serves every kind.
  GetErrorList().SetErrorText(later ? 15019 : 15020, text, place);
}

bool FormatIn(const CDataStream& ds, int32_t major, int32_t minorLow, int32_t minorHigh) {
  return ds.m_nFormatMajor == major && ds.m_nFormatMinor >= minorLow &&
         ds.m_nFormatMinor <= minorHigh;
}

void OutputFormatted(CDataStream& ds, const char* key, const char* format, ...) {
  char text[128];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  ds.OutputKey(key, text);
}

void OutputFlag(CDataStream& ds, const char* key, bool flag) { ds.OutputInt(key, "%d", flag ? 1 : 0); }

bool ReadCount(CDataStream& ds, const char* key, int64_t& count) {
  long long v = 0;
  if (!ds.InputValue(key, "%lld", &v, qvfile::FieldKind::code)) return false;
  // The files' counts are 32-bit fields (one below 1 reads no items).
  if (v > INT32_MAX) return ds.RefuseValue();
  // Set only on success. Negative values get through, so callers must allow for them, as
  // Animation::ReadKeys does by clamping before it reserves.
  count = v;
  return true;
}

bool ReadPoint(CDataStream& ds, double& east, double& north) {
  // Zeroed first, so a failed read leaves (0, 0).
  east = north = 0;
  std::vector<double> v;
  if (!ds.ReadNumbers("Point", v, qvfile::FieldKind::metres, 2)) return false;
  east = v[0], north = v[1];
  return true;
}

}  // namespace qv3d
