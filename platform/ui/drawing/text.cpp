/*
 * Converts text one byte to one UTF-16 unit and back through a shared table for 0x80-0x9F, so any
 * byte string survives ToQString followed by FromQString. Paths bypass the table and use Qt's file
 * name encoding.
 */
#include "platform/ui/drawing/text.h"

#include <QFile>
#include <QString>

namespace plat {
namespace {

// 0x80-0x9F of Windows-1252; 0 where the code page leaves a hole (kept as the C1 control).
const char16_t kHigh[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                            0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                            0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                            0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

}  // namespace

QString ToQString(const std::string& text) {
  QString out;
  out.reserve(static_cast<qsizetype>(text.size()));
  for (unsigned char c : text) {
    // Byte 0x80 becomes U+20AC, while the hole 0x81 falls through to U+0081.
    if (c >= 0x80 && c < 0xA0 && kHigh[c - 0x80]) out.append(QChar(kHigh[c - 0x80]));
    else out.append(QChar(static_cast<char16_t>(c)));
  }
  return out;
}

std::string FromQString(const QString& text) {
  std::string out;
  out.reserve(static_cast<size_t>(text.size()));
  // Runs over UTF-16 units, so a character outside the basic plane yields two question marks.
  for (QChar ch : text) {
    char16_t u = ch.unicode();
    if (u < 0x80 || (u >= 0xA0 && u < 0x100)) {
      out.push_back(static_cast<char>(u));
      continue;
    }
    char mapped = '?';
    // The table's zeros cannot match here, because U+0000 was already copied above.
    for (int i = 0; i < 32; ++i)
      if (kHigh[i] == u) mapped = static_cast<char>(0x80 + i);
    if (u >= 0x80 && u < 0xA0) mapped = static_cast<char>(u);
    out.push_back(mapped);
  }
  return out;
}

QString PathToQString(const std::string& path) { return QFile::decodeName(path.c_str()); }
std::string PathFromQString(const QString& path) { return QFile::encodeName(path).toStdString(); }

}  // namespace plat
