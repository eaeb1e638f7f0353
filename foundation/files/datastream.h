#pragma once
// Sequential reader and writer of the suite's keyed text files, bound to one open
// qvio::StdioFile that it neither owns nor closes.
//
// Byte form: the first line is the document's tag padded to column 26, then
// "Release=5.0 Format=M.m"; a tag line is a section tag alone ("[GENERAL]"); a key line
// is the key, "=", blanks to column 26 and the value; every line ends with CR LF.
// Reading matches keys by prefix in upper case, strictly in the order written.
#include "foundation/files/fieldkind.h"
#include "platform/logfont.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <type_traits>
#include <vector>

namespace qvio {
class StdioFile;
}

class CDataStream {
 public:
  enum Direction : int32_t { store = 0, load = 1 };
  // Longest line read as a first line or tag line, and as a key line (also when looked
  // at ahead or skipped over).
  static constexpr size_t kTagLineLimit = 259;
  static constexpr size_t kKeyLineLimit = 519;

  CDataStream(qvio::StdioFile& file, int32_t direction);

  bool IsLoading() const { return m_nDirection == load; }
  bool IsStoring() const { return m_nDirection == store; }
  const std::string& GetLastValue() const { return m_strLastValue; }
  const std::string& GetLastLine() const { return m_strLastLine; }
  const std::string& GetTagRemainder() const { return m_strTagRemainder; }
  bool IsEndOfData() const { return m_bEndOfData; }
  qvio::StdioFile& GetFile() { return m_File; }
  // The file's error number (10025 once a write failed); a save that sees it has failed.
  int32_t GetError() const;
  bool WriteFailed() const;

  // Writing. OutputFirstLine must come first; a second call writes nothing and shows
  // "VERIFY failure : m_bFirstLine is false.". A format below 3.0 is written as 3.1.
  void OutputFirstLine(const char* tag, int32_t formatMajor, int32_t formatMinor);
  void OutputFirstTag(const char* tag);
  // Writes the text and a line end; nothing, with a message, before the first line.
  void OutputTag(const char* text);
  void OutputKey(const char* key, const char* value);
  void OutputKey(const char* key, const std::string& value) { OutputKey(key, value.c_str()); }
  void OutputString(const char* key, const char* value) { OutputKey(key, value); }
  void OutputStdString(const char* key, const std::string& value) { OutputKey(key, value); }
  void OutputInt(const char* key, const char* format, int32_t value);
  void OutputDouble(const char* key, double value, const char* format);
  // A label padded with blanks to 25 characters, the value and a line end.
  void OutputColumns(const char* label, const char* value);
  void OutputColumns(const char* label, const std::string& value) {
    OutputColumns(label, value.c_str());
  }
  // The text alone, no line end.
  void OutputText(const char* text);

  // Reading. InputFirstLine must come first: true when the first line carries the tag
  // (given in upper case), and then the release and format numbers are set.
  bool InputFirstLine(const char* tag);
  // True when the next line's tag is exactly the wanted one; before the first line it
  // reads nothing, shows "Data read has not been modified to INPUTFIRSTLINE." and fails.
  bool InputTag(const char* tag);
  // True when the next line's key begins with the wanted key (case ignored); the value
  // is returned. A line that does not match is consumed and the value is empty.
  bool InputString(const char* key, std::string& value);
  // As InputString, then scans the value with the format into the target. True when the
  // key matched, also when the value cannot be scanned (the target is then unchanged).
  // A number that no field of the type can hold (not finite, or a whole number beyond the
  // type's range), or none that a field of its kind can (qvfile::FieldKind), is refused:
  // false, the target unchanged, and the reading stops at its line (IsValueRefused). The
  // format must match the target's type; a "%s" must carry a width. Every number names its
  // kind: there is no read without one.
  template <class T>
  bool InputValue(const char* key, const char* format, T* target, const qvfile::FieldKind& kind) {
    const char* v = InputKeyLine(key, kKeyLineLimit);
    if (!v) return false;
    if constexpr (std::is_floating_point_v<T>) {
      T value{};
      if (std::sscanf(v, format, &value) == 1) {
        if (!qvfile::FieldHolds(kind, value)) return Refused(kind);
        *target = value;
        return Taken(kind, true);
      }
      return Taken(kind, false);
    } else if constexpr (std::is_integral_v<T>) {
      // "%ld" from the Windows suite scans 32 bits there: scan into a long and narrow.
      if (!WholeNumberFits(v, format, std::is_signed_v<T>, sizeof(T))) return Refused(kind);
      if constexpr (std::is_same_v<T, int32_t> || std::is_same_v<T, uint32_t>) {
        if (FormatTakesLong(format)) {
          std::conditional_t<std::is_same_v<T, int32_t>, long, unsigned long> wide = 0;
          if (std::sscanf(v, format, &wide) == 1) {
            if (!qvfile::FieldHolds(kind, static_cast<double>(static_cast<T>(wide))))
              return Refused(kind);
            *target = static_cast<T>(wide);
            return Taken(kind, true);
          }
          return Taken(kind, false);
        }
      }
      T value{};
      if (std::sscanf(v, format, &value) == 1) {
        if (!qvfile::FieldHolds(kind, static_cast<double>(value))) return Refused(kind);
        *target = value;
        return Taken(kind, true);
      }
      return Taken(kind, false);
    } else {
      std::sscanf(v, format, target);
      return true;
    }
  }
  // "%lf", "%f" and "%d" of a field of the kind: a value no field of the kind holds is
  // refused at its line.
  bool ReadDouble(const char* key, double& target, const qvfile::FieldKind& kind);
  bool ReadFloat(const char* key, float& target, const qvfile::FieldKind& kind);
  bool ReadInt(const char* key, int32_t& target, const qvfile::FieldKind& kind);
  bool ReadUShort(const char* key, uint16_t& target, const qvfile::FieldKind& kind);  // "%hu"
  bool ReadULong(const char* key, uint32_t& target, const qvfile::FieldKind& kind);   // "%lu"
  // "%08x": a colour or a set of bits, any 32 of them.
  bool ReadHex(const char* key, uint32_t& target);
  // Reads "%d": any value but 0 turns the flag on.
  bool ReadFlag(const char* key, bool& flag);
  // Whether a printf or scanf format's first conversion has the "l" size ("%ld", "%5lu").
  static bool FormatTakesLong(const char* format);
  // A key line whose value is a list of numbers (two or more, separated by blanks, tabs or
  // commas) with one no field can hold (not finite, a whole number beyond 32 bits) is refused
  // as it is read: the line is not delivered and the reading stops there, as for a value a
  // typed reader refuses.
  //
  // Refuses the value of the line read last, for a range only the field knows (a count
  // beyond what the file can hold): from now on nothing more is read, and the last line
  // stays the one that held the value, for the reader's message. Returns false.
  bool RefuseValue();
  // Refuses a value read earlier, on the line given (a count whose records ran out): as
  // RefuseValue, with that line as the last one.
  bool RefuseLine(const std::string& line);
  // Before each record of a counted list: true when the record's tag (or key) comes next.
  // When the list's end tag comes instead, or the end of the data, the count promised more
  // records than the file holds: it is refused at its own line, countLine. Any other line
  // is left held for the caller's failure, at that line. Without an end tag (a list of key
  // lines) every other line ends the list.
  bool RecordFollows(const char* record, const char* endTag, const std::string& countLine);
  bool IsValueRefused() const { return m_bValueRefused; }
  // Whether a whole number in the value's first conversion fits a field of the size and
  // signedness: the magnitude of an unsigned one may not exceed its range (a negative one
  // wraps, as the C library and the Windows suite read it); a signed one must lie within.
  // A number written with a fraction or an exponent ("1e308") must lie within as well,
  // although only its whole digits are scanned. True for a value the format will not scan
  // as a decimal number (hex, a literal, a width).
  static bool WholeNumberFits(const char* value, const char* format, bool isSigned, size_t bytes);
  // Looks at the next line without consuming it: the next read delivers it again.
  bool IsNextKey(const char* keyOrTag);
  // Drops a held-back line and reads on to the next line that begins with "[", which is
  // held back. False at the end of the data.
  bool SkipToNextTag();

  // A list of numbers of one kind on one key line, separated by blanks, tabs or commas: all
  // of them, at least minimum, each within its kind; else refused at its line (false). False
  // without the key, the line consumed.
  bool ReadNumbers(const char* key, std::vector<double>& values, const qvfile::FieldKind& kind,
                   size_t minimum = 1);
  // The numbers a reader scanned itself from the value of the line read last (a line of
  // several fields, InputString): each must be of the kind. True when all are; else the
  // line is refused (false). A line of fields of several kinds takes one call per kind.
  bool TakeNumbers(const qvfile::FieldKind& kind, std::initializer_list<double> values);
  // The font record a reader scanned from the line read last (plat::ParseLogFont): sizes
  // and angles in pixels or tenths of a degree, a weight up to 1000.
  bool TakeFont(const plat::LogFont& font);
  template <class T>
  bool TakeNumbers(const qvfile::FieldKind& kind, const T* values, size_t n) {
    for (size_t i = 0; i < n; ++i)
      if (!qvfile::FieldHolds(kind, static_cast<double>(values[i]))) return Refused(kind);
    return Taken(kind, true);
  }

  // Read only by the documents.
  int32_t m_nDirection;
  int32_t m_nReleaseMajor = 0;
  int32_t m_nReleaseMinor = 0;
  int32_t m_nFormatMajor = 0;
  int32_t m_nFormatMinor = 0;

  // The steps the readers above are made of. InputLine reads one line (or delivers the
  // held-back one): the value (empty for a tag line), or null at the end of the data;
  // key receives the upper-cased key or the bracketed tag (other lines: the whole line).
  const char* InputLine(std::string& key, size_t limit = kKeyLineLimit);
  // The value when the next line's key matches, else null (the line is consumed).
  const char* InputKeyLine(const char* key, size_t limit = kKeyLineLimit);

 private:
  void ParseRelease();
  void ParseFormat();
  // The read of a field of the kind, told to the field observer.
  bool Taken(const qvfile::FieldKind& kind, bool scanned);
  bool Refused(const qvfile::FieldKind& kind);
  void Write(const std::string& text);

  qvio::StdioFile& m_File;
  bool m_bFirstLine = true;
  bool m_bHoldLine = false;
  bool m_bEndOfData = false;
  bool m_bValueRefused = false;
  std::string m_strLastLine;
  std::string m_strTagRemainder;
  std::string m_strLastValue;
  std::string m_strValue;  // the value of the line read last
};
