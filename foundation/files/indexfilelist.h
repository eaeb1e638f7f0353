#pragma once
// What the tagged file index lists: the files of a folder that really are of the wanted
// kind, recognised from their contents, each with the title from its header, narrowed by
// a keyword. A keyed text file must carry the tag on its first line and is listed with
// the Title of its [HEADER] block; a binary grid file must carry the grid magic and the
// first three letters of the tag as its type code, and is listed with its header title.
// Only the beginning of each file is read: a first line longer than a tag line, as in an
// image without line ends, ends the read.
#include <cstdint>
#include <string>
#include <vector>

class CIndexFileList {
 public:
  enum KindFlags : int32_t { kindText = 1, kindGrid = 2, kindGridOther = 4 };
  static constexpr size_t kKeywordLimit = 64;

  struct Entry {
    std::string name;   // as listed: without its extension when that is hidden
    std::string title;  // as read
  };

  CIndexFileList(const std::string& tag, int32_t kindFlags);

  // The patterns of a file type's display text: what stands between its first '(' and
  // its first ')' ("Layout data (*.QVL)" gives "*.QVL"); empty without both.
  static std::string PatternsOf(const std::string& displayText);

  // Rebuilds the list from the plain files of the folder that match the patterns
  // (separated by ';'): the candidate names sorted, then those of the wanted kind with a
  // title, and with an active keyword only those whose title holds it (case ignored).
  void Fill(const std::string& folder, const std::string& patternList);
  // Sets the keyword (cut at 64 characters); the search is active when it is not empty.
  void SetKeyword(const std::string& keyword);

  // True when the file is of the wanted kind (by the kind flags), with its title. A file
  // that cannot be opened or lacks the tag gives false; a file that opens but is of
  // another kind also gives what is wrong with it in why, when given.
  bool ReadTitle(const std::string& path, std::string& title) const;
  bool ReadTitle(const std::string& path, std::string& title, std::string* why) const;
  // The message for a file that opens but is not of the wanted kind (DamagedFileText with
  // the kind name, GridRefusalText); empty for a file of the kind.
  std::string RefusalText(const std::string& path) const;
  // Keyed text file: false for an empty path (error 10021) or a file that cannot be
  // opened (10022), both kept in the object; false when the first line lacks the tag or
  // the header cannot be read.
  bool ReadTextFileTitle(const std::string& path, std::string& title,
                         std::string* why = nullptr) const;
  // Grid file: the first 256 bytes must be there, begin with "IIDAGD" and, with a tag,
  // carry its first three upper-cased letters at bytes 8 to 10; the title is bytes 16 to
  // 95 up to the first zero byte.
  bool ReadGridFileTitle(const std::string& path, std::string& title,
                         std::string* why = nullptr) const;

  // Whether a file-name field's text survives a refill: empty, or the beginning of a
  // candidate name (case ignored).
  bool KeepsFileName(const std::string& text) const;
  // The name to put in the file-name field for a listed name: with the hidden extension
  // added back.
  std::string FileNameOf(const std::string& listedName) const;

  const std::vector<Entry>& GetEntries() const { return m_Entries; }
  const std::vector<std::string>& GetCandidates() const { return m_Candidates; }
  const std::string& GetExtension() const { return m_strExtension; }
  int32_t GetError() const { return m_nError; }

  int32_t m_nFlags;
  std::string m_strTag;
  // The word for the files' kind in messages ("radar"); empty: none.
  std::string m_strKindName;
  bool m_bShowExtension = true;
  bool m_bKeywordActive = false;
  std::string m_strKeyword;  // upper case

 private:
  // The grid errors of a refused grid file.
  static constexpr int32_t kGridHeaderShort = 15111, kNotGrid = 15112, kGridOtherType = 15120;

  std::string m_strExtension;             // with its dot; hidden from the listed names
  std::vector<std::string> m_Candidates;  // the matching names, sorted
  std::vector<Entry> m_Entries;
  mutable int32_t m_nError = 0;
};

// The order the index's lists keep: case ignored, then byte by byte.
bool IndexNameLess(const std::string& a, const std::string& b);
