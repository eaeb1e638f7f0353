/*
 * Wraps the opening, closing and failure reporting of keyed text files, so that the user sees the
 * message here and callers just test a bool. A save runs OpenForSaving, the writes, then
 * CloseSaved, whose result tells whether the writing succeeded. After a failed read,
 * ShowReadFailure uses FormatTooNew to choose its message.
 */
#include "terrain/levels/keyedfile.h"

#include "foundation/files/datastream.h"
#include "foundation/files/stdiofile.h"
#include "platform/messagebox.h"

#include <cctype>
#include <cstdio>

namespace qvterrain {

bool OpenForReading(qvio::StdioFile& file, const std::string& path, const char* where) {
  if (file.Open(path, qvio::StdioFile::modeRead)) return true;
  plat::MessageBox("Could not open :" + path + "\n\n" + where);
  return false;
}

bool OpenForSaving(qvio::StdioFile& file, const std::string& path, const char* where) {
  if (file.Open(path, qvio::StdioFile::modeWrite)) return true;
  plat::MessageBox("Could not open for saving :" + path + "\n\n" + where);
  return false;
}

bool CloseSaved(qvio::StdioFile& file, CDataStream& ds, const std::string& path,
                const char* where) {
  // The failure flags are read after closing, so an error that shows up while the file is being
  // closed counts too.
  file.Close();
  bool failed = ds.WriteFailed() || file.WriteFailed();
  if (failed)
    plat::MessageBox("Could not write to the file (the disc may be full or the file not open) :" +
                         path + "\n\n" + where,
                     {}, plat::Buttons::Ok, plat::Icon::Exclamation);
  return !failed;
}

void ShowNoFileName() { plat::MessageBox("No file name has been specified"); }

bool FormatTooNew(const CDataStream& ds, int32_t maxMajor, int32_t maxMinor) {
  // The minor number matters when the majors are equal: with a limit of 2.1, format 2.3 is too new
  // but 1.9 is not.
  return ds.m_nFormatMajor > maxMajor ||
         (ds.m_nFormatMajor == maxMajor && ds.m_nFormatMinor > maxMinor);
}

void ShowReadFailure(const CDataStream& ds, int32_t maxMajor, int32_t maxMinor,
                     const char* corruptText) {
  std::string text;
  // The format is tested first, because a newer file can fail on a line that is not corrupt at
  // all.
  if (FormatTooNew(ds, maxMajor, maxMinor)) {
    text = "The file format is from a later release of Quorvane\n";
    text += "and cannot be used by this release.";
  } else {
    text = corruptText;
    text += "\n\nFailure caused by line:\n";
    text += ds.GetLastLine();
  }
  plat::MessageBox(text, {}, plat::Buttons::Ok, plat::Icon::Exclamation);
}

void OutputLong(CDataStream& ds, const char* key, int32_t value) {
  // The longest value, -2147483648, takes 12 bytes with its terminator. The cast makes the
  // argument match "%ld" where long has 64 bits.
  char text[32];
  std::snprintf(text, sizeof text, "%ld", static_cast<long>(value));
  ds.OutputKey(key, text);
}

std::string Upper(std::string text) {
  // toupper is undefined for negative values other than EOF, which a signed char above 127 would
  // give, hence the unsigned char.
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

}  // namespace qvterrain
