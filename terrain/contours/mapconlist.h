#pragma once
// The contour data set: polylines with levels read from contour files, with the set's
// data and contour type, extent, origin, level range, clip window and transform. It reads
// and writes the suite's own contour file (format 1201) and reads generic column files
// (1211); CMapConData adds the outside map formats.
//
// Data types: 1 height, 2 roughness, 3 feature, 4 boundary. Contour types: 1 normal,
// 2 stepped, 3 region, 4 polyline, 5 point. 0 or below: not set.
#include "mapdata/formats/contourtransform.h"
#include "terrain/contours/gencontour.h"
#include "terrain/contours/mapcontour.h"

#include <cstdint>
#include <istream>
#include <memory>
#include <string>
#include <vector>

class CTextOutput;

class CMapConList {
 public:
  enum : int32_t {
    fmtOwn = 1201,
    fmtGeneric = 1211,
    fmtNtfGB = 1222,
    fmtNtfNI = 1223,
    fmtNtfIR = 1224,
    fmtDxf = 1234,
    fmtWaspMap = 1241,
    fmtColumn = 1242,
    fmtRoughnessColumn = 1243,
    fmtE00 = 1250,
    fmtShapefile = 1251
  };
  enum : int32_t { dtHeight = 1, dtRoughness = 2, dtFeature = 3, dtBoundary = 4 };
  enum : int32_t { ctNormal = 1, ctStepped = 2, ctRegion = 3, ctPolyline = 4, ctPoint = 5 };
  enum : int32_t {
    errFormat = 15201,
    errEndOfFile = 15203,
    errDataType = 15204,
    errContourType = 15205,
    errNothingToWrite = 15209,
    errBadNumber = 15210,
    errNoFileName = 10021
  };
  static constexpr int32_t kEmptyLow = 100000000;
  static constexpr int32_t kEmptyHigh = -100000000;

  CMapConList();
  virtual ~CMapConList();
  CMapConList(const CMapConList&) = delete;
  CMapConList& operator=(const CMapConList&) = delete;

  // Empties files, contours and title; origin 0, empty extent, no level range; resets the
  // generic reader. Kinds, default value and type, flags, clip window and transform stay.
  virtual void Clear();
  // Writes the contours (of source file n when n >= 1) to the name given, or when it is
  // empty to the name of file n of the file list. Returns 1, or 0 with the error number:
  // 15201 format, 15209 no contours, the file-exception cause when the file cannot be
  // written; a name ending in "MAP" (any case) is refused with a message. The file is
  // replaced only when it has been written completely.
  virtual int32_t WriteFile(const std::string& fileName, int32_t format, int32_t sourceFile);
  // Reads a file (1201 or 1211), replacing the contours unless appending to a set that
  // holds some. Returns the number of contours, or -1 with the error number set (15201,
  // the open's file-exception cause, or the reader's error). May ask whether to go on
  // when the kinds are not set (message service).
  virtual int32_t ReadFile(const std::string& fileName, int32_t format, bool append,
                           int32_t lowestFreeType, int32_t highestFreeType);

  // The own format; returns 1 (the output records a failed write).
  int32_t WriteContourFile(CTextOutput& file, int32_t sourceFile);
  // Contour count, or -1 with the error number (15203, 15204, 15205).
  int32_t ReadContourFile(std::istream& file, bool append, int32_t lowestFreeType,
                          int32_t highestFreeType);
  int32_t ReadGenericContourFile(std::istream& file);
  // Clips (drops and deletes the contour at the position, returning 0) or widens the
  // extent and the level range with the contour and the values; returns 1.
  int32_t RegisterContour(double value, double secondValue, size_t position);
  // Repeats the current contour's first point at its end unless it is closed already.
  void CloseContour();
  // Stores the default value, raising a height below 0 to 0 and a roughness below 0.0001
  // to 0.0001 (by the data type); other data keep the value as given.
  void SetDefaultValue(double value);
  std::string GetErrorText() const;

  // The title as written: trailing white space removed, and generated from the kinds when
  // it is empty or holds both generated phrases after its first character.
  std::string OutputTitle() const;
  static const char* DataTypeName(int32_t dataType);
  static const char* ContourTypeName(int32_t contourType);

  int GetCount() const { return static_cast<int>(m_Contours.size()); }
  // Whether every contour's levels and points are finite numbers.
  bool AllFinite() const;
  CMapContour* GetContour(size_t i) const {
    return i < m_Contours.size() ? m_Contours[i].get() : nullptr;
  }
  // Appends a contour made by a caller (tracing, digitising); the set owns it.
  CMapContour* AddContour(std::unique_ptr<CMapContour> contour);
  bool HasLevelRange() const { return m_dLowLevel <= m_dHighLevel; }
  void ResetLevelRange() { m_dLowLevel = 1e20, m_dHighLevel = -1e20; }
  void ResetExtent();
  // Widens the level range by one value.
  void WidenLevels(double value);

  CGenContour m_GenReader;
  double m_dSetting1 = 0.001;
  double m_dSetting2 = 5.0;
  double m_dDefaultValue = 0.0;
  double m_dLowLevel = 1e20;
  double m_dHighLevel = -1e20;
  int32_t m_nDefaultType = 0;
  int32_t m_nDataType = 0;
  int32_t m_nContourType = 0;
  int32_t m_nFormat = 0;
  int32_t m_nOriginEasting = 0;
  int32_t m_nOriginNorthing = 0;
  int32_t m_nWest = kEmptyLow;
  int32_t m_nEast = kEmptyHigh;
  int32_t m_nSouth = kEmptyLow;
  int32_t m_nNorth = kEmptyHigh;
  int32_t m_nFileVersion = 0;
  int32_t m_nError = 0;
  int32_t m_nExtentOnly = 0;
  std::string m_strTitle;
  int32_t m_nClip = 0;
  int32_t m_nClipWest = 0;
  int32_t m_nClipEast = 0;
  int32_t m_nClipSouth = 0;
  int32_t m_nClipNorth = 0;
  ContourTransform m_Transform;
  std::vector<std::string> m_FileList;
  std::vector<std::unique_ptr<CMapContour>> m_Contours;
  CMapContour* m_pCurrent = nullptr;

 protected:
  // The output name of a write: the given one, else file n of the list (the first when n
  // is below 1). False with 10021 when there is none.
  bool OutputName(const std::string& fileName, int32_t sourceFile, std::string& name);
  // Widens the extent with a contour's extent as registering does.
  void WidenExtent(const CMapContour& contour);
  void TrimTitle();
};
