#pragma once
// One object group of a layout ("section"): turbines, anemometers, houses and so on.
// Records are kept in order (positions numbered from 1) with the group's extent and the
// highest ident given out. Written and read as a [LAYOUT] block (format 4, also used by
// format 5 files) or as a bare section of a format-3 file.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "datadocs/layout/location.h"

class CDataStream;
class CMapRegion;
class CQVObjectList;

// One warning naming the objects that the groups' last reads had to leave out; nothing
// when there were none.
void ReportDroppedObjects(const std::string& path,
                          const std::vector<std::unique_ptr<class CLayout>>& groups);

// The [LAYOUTS] block of the layout and project files: NoOfLayouts and each group's
// block. Reading appends the groups (with the folder) and fails at the first group that
// cannot be read. The check runs after each group is written.
void TextOutputLayouts(CDataStream& stream, const std::vector<std::unique_ptr<class CLayout>>& groups,
                       void (*check)(const class CLayout&, void*) = nullptr, void* context = nullptr);
bool TextInputLayouts(CDataStream& stream, std::vector<std::unique_ptr<class CLayout>>& groups,
                      const std::string& folder);

// The section codes of the known group names (exact, case-sensitive); 0 for any other.
int32_t SectionCodeForName(const std::string& name);

// One entry of a wind-aligned list: the position rotated into the wind's frame in
// hundredths of a metre (x downwind, y crosswind) and the 1-based position in the group.
struct CWindAlignedEntry {
  int32_t x = 0;
  int32_t y = 0;
  int32_t ident = 0;
};

struct CLayoutBounds {  // west, south, east, north in whole metres
  int32_t west = 0;
  int32_t south = 0;
  int32_t east = 0;
  int32_t north = 0;
};

class CLayout {
public:
  enum : int32_t {
    TURBINES = 1001, ANEMOMETERS, HOUSES, BUILDINGS, TREES, VIEWPOINTS, LOCATORS, TARGETS,
    MODELS, TEXTBOXES,
    FEATURES = 2001, OPTBOUNDS, ANIMATIONS, FORESTS, HEDGES,
    TRACKS = 3001
  };

  CLayout() = default;
  ~CLayout();
  CLayout(const CLayout&) = delete;
  CLayout& operator=(const CLayout&) = delete;

  // Group contents.
  int32_t SetSectionName(const std::string& name);  // returns and stores the code
  const std::string& GetSectionName() const { return m_strSectionName; }
  int32_t GetSectionCode() const { return m_nSectionCode; }
  void SetFolder(const std::string& folder) { m_strFolder = folder; }
  const std::string& GetFolder() const { return m_strFolder; }
  int GetCount() const { return static_cast<int>(m_locations.size()); }
  int32_t GetHighestIdent() const { return m_nHighestIdent; }
  // The highest ident given out; groups that number their records in runs (feature
  // vertices) set it back.
  void SetHighestIdent(int32_t ident) { m_nHighestIdent = ident; }
  CLayoutBounds GetExtent() const { return {m_nMinEasting, m_nMinNorthing, m_nMaxEasting, m_nMaxNorthing}; }
  CLocation* GetAt(int n) const;  // record n (1-based), null outside; the cursor stays
  void Clear();
  void RemoveAll();
  // Ident 0 means the next free ident. Returns the new record.
  CLocation* AddLocation(int32_t easting, int32_t northing, int32_t ident = 0,
                         const char* label = nullptr);
  // Below 1: at the head; 1 <= position < count: after record position; else at the end.
  CLocation* InsertLocation(int position, int32_t easting, int32_t northing);
  int32_t SetLocationData(int n, int32_t easting, int32_t northing, int32_t ident,
                          const char* label);
  int32_t SetLocationPosition(int n, int32_t easting, int32_t northing);
  int32_t GetLocation(int n, int32_t& easting, int32_t& northing);
  // Returns the record under the cursor and advances; after the last record the cursor
  // is none, so the next call starts over at the first.
  int32_t GetNextLocation(int32_t& easting, int32_t& northing);
  int32_t GetLocationIdent(int n) const;
  std::string GetLocationLabel(int n) const;
  CLocationRect GetLocationRect(int n) const;
  // Deletes the record under the cursor (the record the last accessor addressed; after
  // GetLocation and GetNextLocation the one after it); 0 when no cursor is set.
  // Deletes record n (1-based); false outside. The cursor is cleared.
  bool RemoveAt(int n);
  int32_t RemoveCurrentLocation();
  int CountWithoutFile() const;
  int CountOutsideBounds(const CLayoutBounds* bounds) const;
  // Records outside the region's metre bounds (a record on a bound is inside); 0 for none.
  int CountOutsideRegion(const CMapRegion* region) const;

  // File names of records.
  std::string GetLocationFullPath(int n) const;
  std::string GetLocationRelativePath(int n) const;
  int GetFileList(std::vector<std::string>* list) const;

  // Renumbering.
  void SaveIdents();
  void NegateIdents();
  int MoveLocationToEnd(int n, int32_t ident);
  void RestoreNegativeIdents();
  void RenumberFrom(int position, int32_t first);

  // Rebuilds the wind-aligned list: records rotated about (x, y) so that the list runs
  // upwind to downwind for wind from the direction (degrees); idents are the positions.
  void BuildWindAlignedList(float direction, float x, float y);
  // The same list into the caller's vector, leaving the group untouched, so that several
  // directions can be worked on at once.
  void BuildWindAlignedEntries(float direction, float x, float y,
                               std::vector<CWindAlignedEntry>& out) const;
  const std::vector<std::unique_ptr<CLocation>>& GetWindAlignedList() const { return m_windAligned; }

  // Block I/O by the stream's format (3; 4 and 5). Store mode with another format shows
  // "Output release number not set - please contact Kelmor".
  bool SerializeText(CDataStream& stream);
  bool TextOutputRel4(CDataStream& stream);
  bool TextInputRel4(CDataStream& stream);
  // Writes only TURBINES, HOUSES and ANEMOMETERS; false for any other group.
  bool TextOutputRel3(CDataStream& stream, int houseListCount, const std::vector<int32_t>* houseListNumbers);
  bool TextInputRel3(CDataStream& stream, const std::vector<std::unique_ptr<CQVObjectList>>* lists);
  void TextOutputTypeData(CDataStream& stream, int32_t typeCount, const std::vector<std::string>& typeNames);
  bool TextInputTypeData(CDataStream& stream, int32_t& typeCount, int32_t& kind,
                         std::vector<int32_t>& numbers, std::vector<float>& reals,
                         std::vector<std::string>& names);

  // Objects of the records' lists that could not be read in the last read ("ident 3:
  // [WINDOW] 2 of 2"), for one warning by the document.
  const std::vector<std::string>& DroppedObjects() const { return m_dropped; }

private:
  void Widen(int32_t easting, int32_t northing);
  int CursorCheck(int n) const;

  int32_t m_nHighestIdent = 0;
  int32_t m_nMaxEasting = 0;
  int32_t m_nMinEasting = 0;
  int32_t m_nMinNorthing = 0;
  int32_t m_nMaxNorthing = 0;
  int32_t m_nSectionCode = 0;
  std::string m_strSectionName;
  std::vector<std::unique_ptr<CLocation>> m_locations;
  std::vector<std::unique_ptr<CLocation>> m_windAligned;
  // 0-based index into m_locations, -1 for none; the record accessors move it.
  mutable int m_nCursor = -1;
  std::string m_strFolder;
  std::vector<std::string> m_dropped;
};
