#include "foundation/files/filerefusal.h"

#include "foundation/errors/errorlist.h"
#include "foundation/files/datastream.h"
#include "foundation/files/stdiofile.h"
#include "platform/files.h"
#include "platform/paths.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr size_t kShownLine = 100;  // characters of a failing line that a message quotes

// A line with control characters in it is binary, not a damaged line of text.
bool IsText(const std::string& line) {
  for (char c : line) {
    const auto u = static_cast<unsigned char>(c);
    if ((u < 0x20 && c != '\t' && c != '\r' && c != '\n') || u == 0x7F) return false;
  }
  return true;
}

std::string Shown(const std::string& line) {
  std::string shown;
  for (char c : line.substr(0, kShownLine))
    if (c != '\r' && c != '\n') shown += c;
  if (line.size() > kShownLine) shown += "...";
  return shown;
}

// The first six bytes are the grid magic.
bool BeginsAsGrid(const std::string& path) {
  plat::File file;
  char head[6] = {};
  return file.Open(path, plat::OpenMode::Read) && file.Read(head, sizeof head) == sizeof head &&
         std::memcmp(head, "IIDAGD", sizeof head) == 0;
}

}  // namespace

std::string DamagedFileText(const std::string& path, const std::string& kind,
                            CDataStream& stream) {
  std::string text = path + "\n\nis not a " +
                     (kind.empty() ? std::string("file of the kind asked for") : kind + " file") +
                     " or it has been corrupted.";
  FILE* fp = stream.GetFile().GetStream();
  const bool atEnd = !fp || std::feof(fp);
  if (!stream.IsEndOfData() && IsText(stream.GetLastLine()))
    text += "\n\nFailure has been caused by line:\n" + Shown(stream.GetLastLine());
  else if (!stream.IsEndOfData())
    text += "\n\nIt is not text: it holds control characters.";
  else if (plat::FileSize(path) == 0)
    text += "\n\nThe file is empty.";
  else if (atEnd)
    text += "\n\nThe file ends before its data is complete.";
  else
    // The reading stopped at a line longer than any of a text file of this kind.
    text += "\n\nIt is not text: a line is longer than any such file holds.";
  return text;
}

std::string GridRefusalText(int32_t error, const std::string& path) {
  if (plat::FileSize(path) == 0) return "The file is empty\n\n" + path;
  if (!BeginsAsGrid(path)) return "The file is not a grid file\n\n" + path;
  // The direct-access head of a grid is part of its header.
  return GetErrorNumberText(error == 15101 || error == 15102 ? 15111 : error, path.c_str(),
                            nullptr);
}
