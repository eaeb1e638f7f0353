#pragma once
// The [HEADER] block that follows the first line of every keyed text file: title,
// author, comment, creation and revision stamps, the number of saves, the access flag
// (0 read-only: overwriting asks first) and a format value carried through.
#include <cstdint>
#include <string>

class CDataStream;

class CDataHeader {
 public:
  CDataHeader();
  ~CDataHeader();

  // Empty texts, Version 0, Access 1, Format 1.
  void Clear();
  // Stamps the revision date and time (and the creation stamp of a new file), adds one
  // to Version and writes the block. Always true; a failed write shows on the stream.
  bool Output(CDataStream& ds);
  // "[HEADER]", the ten keys in order and "[ENDHEADER]". False at the first tag or key
  // that is not the expected one; what was read before it stays set.
  bool Input(CDataStream& ds);
  // The ten keys without the two tag lines.
  bool InputFields(CDataStream& ds);
  // True when the file may be written: at once unless Access is 0, else the user's Yes.
  bool ConfirmOverwrite(const std::string& path);
  bool ConfirmReadOnlyOverwrite(const std::string& path);
  // TimeCreated (TimeRevised), two blanks and DateCreated (DateRevised).
  std::string GetCreatedText() const { return TimeCreated + "  " + DateCreated; }
  std::string GetRevisedText() const { return TimeRevised + "  " + DateRevised; }

  std::string Title;
  std::string Author;
  std::string Comment;
  std::string DateCreated;  // "%d-%b-%Y"
  std::string TimeCreated;  // "%H:%M:%S"
  std::string DateRevised;
  std::string TimeRevised;
  int16_t Version = 0;
  int16_t Access = 1;
  int16_t Format = 1;
};
