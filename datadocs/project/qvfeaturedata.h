#pragma once
// Map features: lines and areas digitised over the map or read from the project's
// feature files (*.QVM, the suite's own contour file layout), and the optimisation
// boundaries of a layout. Their vertices are the records of one "FEATURES" group, in
// the order of the features; the last feature is the one being edited.
#include "datadocs/layout/layout.h"

#include <cstdint>
#include <istream>
#include <memory>
#include <string>
#include <vector>

class CTextOutput;

struct CQVFeature {
  int32_t m_nType = 0;   // feature code modulo 10000: 100 and above areas, 0 custom
  int32_t m_nValue = 0;  // feature code divided by 10000 (2: rectangle boundary)
  int32_t m_nValue2 = 0;
  int32_t m_nCount = 0;       // vertices
  int32_t m_nFirst = 0;       // 1-based position of the first vertex in the vertex group
  int32_t m_nAttribute1 = 0;  // above 0: a custom feature is closed
  int32_t m_nAttribute2 = 0;
  int32_t m_nAttribute3 = 1;
  int32_t m_nAttribute4 = 0;
  int32_t m_nFileKey = 0;  // 0-based index of the stored file

  bool IsClosed() const { return m_nType >= 100 || (m_nType == 0 && m_nAttribute1 > 0); }
};

class CQVFeatureData {
 public:
  enum : int32_t { vertexFromFile = 10000, vertexEdited = 100000 };
  enum : int32_t {
    errEndOfFile = 15203,
    errDataType = 15204,
    errContourType = 15205,
    errBadNumber = 15210
  };
  static constexpr size_t kMaxTitle = 259;

  CQVFeatureData();
  virtual ~CQVFeatureData();
  CQVFeatureData(const CQVFeatureData&) = delete;
  CQVFeatureData& operator=(const CQVFeatureData&) = delete;

  // Deletes features, vertices, stored names and title; header values stay.
  void RemoveAll();
  // Reads a feature file (appending to the set when asked). Returns the number of
  // features of the set, or -1 with the error number: the file-exception cause, 15203
  // for a missing line, 15204/15205 for a data/contour type outside 1 to 5. Features
  // read before a failure stay.
  int32_t InputData(const std::string& path, bool append);
  // Writes every feature of more than one vertex. A file that cannot be written is
  // reported in a message box and false returned; the old file then stays as it was.
  bool OutputData(const std::string& path);
  // Writes the features of each stored file back to it; false when any failed.
  bool OutputDataToStoredNames();
  // The head of a file: header values, version, and the layout of its records. Returns
  // 0 for the current layout, the number of features of an old-layout file (made now),
  // or -1 with the error number.
  int32_t ReadHeader(const std::string& path);

  // Editing; the operations on the current feature do nothing without one or while
  // the editing flag is 0.
  void AddFeature(int32_t easting, int32_t northing, int32_t type, int32_t value2, int32_t a1,
                  int32_t a2, int32_t a3, int32_t a4);
  void StartFeature(const std::string& fileName, const std::string& title, int32_t fileKey,
                    int32_t easting, int32_t northing, int32_t type, int32_t value2, int32_t a1,
                    int32_t a2, int32_t a3, int32_t a4);
  void AddVertex(int32_t easting, int32_t northing);
  // Inserts a vertex after vertex-group record position.
  void AddVertexWithHeight(int position, int32_t easting, int32_t northing);
  // Deletes the vertex at the position; the current feature's new count, or 0 when it
  // had one vertex and was removed with it.
  int32_t RemoveLastVertex(int position);
  void RemoveLastFeature();
  // Makes the feature at list position index (0-based) the last one and the current.
  void BringToFront(size_t index);
  int32_t GetCurrentType() const;
  int32_t GetCurrentValue() const;
  void SetCurrentValue(int32_t value);
  void ExtendExtent(int32_t easting, int32_t northing);

  // Area in square metres of the closed feature holding vertex n (1-based), -1 for an
  // open feature, 0 when no feature holds it.
  double GetValueOfVertex(int n) const;
  // Length in metres of the feature holding vertex n (closed features with their
  // closing side), 0 when no feature holds it.
  double GetTypeOfVertex(int n) const;
  double CalcArea(int first, int last) const;
  double CalcLength(int first, int last, bool closed) const;

  CQVFeature* GetCurrent() const { return m_Features.empty() ? nullptr : m_Features.back().get(); }
  const CQVFeature* GetFeature(size_t i) const {
    return i < m_Features.size() ? m_Features[i].get() : nullptr;
  }
  size_t GetFeatureCount() const { return m_Features.size(); }
  CLayout& Vertices() { return m_Vertices; }
  const CLayout& Vertices() const { return m_Vertices; }

  float m_fDefaultValue = 0.0f;
  int32_t m_nDefaultType = 0;
  int32_t m_nDataType = -1;
  int32_t m_nContourType = 0;
  int32_t m_nFeatures = 0;
  int32_t m_nOriginEasting = 0;
  int32_t m_nOriginNorthing = 0;
  int32_t m_nWest = -1;
  int32_t m_nEast = 0;
  int32_t m_nSouth = 0;
  int32_t m_nNorth = 0;
  int32_t m_nError = 0;
  int32_t m_nFileVersion = 0;
  int32_t m_bOldFormat = 0;
  std::string m_strTitle;
  int32_t m_bNotFromFile = 1;
  int32_t m_bEditing = 0;
  int32_t m_bModified = 0;
  std::vector<std::string> m_FileNames;
  std::vector<std::string> m_FileTitles;

 private:
  bool Editable() const { return m_bEditing && !m_Features.empty(); }
  void Renumber(const CQVFeature& f);
  void RecomputeFirsts();
  void MakeFeatureSet(const std::string& path);
  bool WriteFeatures(const std::string& path, const std::string& title, int32_t fileKey,
                     const char* where);
  const CQVFeature* FeatureOfVertex(int n) const;
  CLocation* AddVertexRecord(int32_t easting, int32_t northing, int32_t type, int32_t ident);

  CLayout m_Vertices;
  std::vector<std::unique_ptr<CQVFeature>> m_Features;
  std::vector<std::unique_ptr<CQVFeature>> m_OldFeatures;  // made by an old-layout head read
};
