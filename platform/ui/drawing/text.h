#pragma once
// Conversions between the suite's 8-bit texts and Qt strings. Texts in files and in
// messages are Windows-1252 (the files move between this suite and the Windows one);
// paths are the file system's own encoding.
#include <string>

class QString;

namespace plat {

QString ToQString(const std::string& text);        // Windows-1252 to Unicode
std::string FromQString(const QString& text);      // Unicode to Windows-1252, '?' where none
QString PathToQString(const std::string& path);
std::string PathFromQString(const QString& path);

}  // namespace plat
