#pragma once
// Colour scales: tables of up to 256 colours (0xAARRGGBB) addressed by a colour index,
// kept as small keyed text files ("*.CSC", tag "[COLOURSCALE]", format 4.0). Six scales
// are built in (Kelmor01 to Kelmor06) and made in code.
#include "foundation/files/dataheader.h"

#include <cstdint>
#include <string>
#include <vector>

class CDataStream;

class CColourScale {
 public:
  CColourScale();
  virtual ~CColourScale();

  // Releases the colours; Name empty, Type 1, sea colour, level switch and StartIndex 0,
  // StartLevel 0, EndIndex 255, EndLevel 255; the scale counts as empty.
  void Reset();
  // Reset, with the header, path and project cleared and the modified flag 0.
  void Clear();
  // n opaque black colours; none for n of 0 or below.
  void AllocateColours(int32_t n);
  // Stores 0xAARRGGBB from the low byte of each channel; an index outside the table is
  // ignored.
  void SetColour(int32_t index, int32_t red, int32_t green, int32_t blue, int32_t alpha);
  // The colour at the index, clamped into the table; opaque black without colours.
  uint32_t GetColour(int32_t index) const;
  int32_t GetColourCount() const { return static_cast<int32_t>(m_Colours.size()); }
  const std::vector<uint32_t>& GetColours() const { return m_Colours; }

  // Reads a scale file. Without a name (10021) or when it cannot be opened (10022) shows
  // "Could not open :<path>" and returns false; a bad file shows why and clears the scale.
  virtual bool OpenDocument(const std::string& path);
  // Writes the scale to the path as given. False, with a message, for an empty path, a
  // refused overwrite of a read-only header, a file that cannot be opened or a failed write.
  virtual bool OnSaveDocument(const std::string& path);
  bool SerializeText(CDataStream& ds);
  bool TextOutput(CDataStream& ds);
  bool TextInput(CDataStream& ds);

  // The path last read or written, in upper case (for comparisons); empty when built in.
  const std::string& GetPathName() const { return m_strPathName; }
  bool IsEmpty() const { return m_bEmpty != 0; }
  bool IsModified() const { return m_bModified != 0; }

  int32_t m_bModified = 0;
  int32_t m_bEmpty = 1;
  CDataHeader m_Header;
  std::string m_strPathName;
  std::string Project;
  std::string Name;
  int32_t Type = 1;
  int32_t SeaColour = 0;
  int32_t LevelsSpecified = 0;
  int32_t StartIndex = 0;
  double StartLevel = 0.0;
  int32_t EndIndex = 255;
  double EndLevel = 255.0;

 private:
  std::vector<uint32_t> m_Colours;
};

// The built-in scales.
class CColourScaleDefault {
 public:
  virtual ~CColourScaleDefault() = default;
  static constexpr int32_t kScaleCount = 6;
  int32_t GetCount() const { return kScaleCount; }
  // Makes built-in scale 1 to 6 into the scale; false for another number.
  bool MakeScale(int32_t number, CColourScale& scale) const;
};

// Fills the 256 colours of a scale that holds 256 colours from the first colour at index
// 0 to the second at 255; other scales stay as they are.
void MakeTwoColourScale(CColourScale& scale, int32_t red1, int32_t green1, int32_t blue1,
                        int32_t red2, int32_t green2, int32_t blue2);
