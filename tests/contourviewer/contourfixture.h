#pragma once
// Small contour data sets for the contour viewer's tests, and scripted answers for the
// dialogs its reading asks.
#include "contourviewer/isolinefile.h"
#include "terrain/contours/mapcondata.h"

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace qvtest {

using Points = std::vector<std::pair<double, double>>;

inline std::unique_ptr<CMapContour> MakeContour(double value, const Points& points,
                                                double value2 = 0.0) {
  auto c = std::make_unique<CMapContour>(value, static_cast<int32_t>(points.size()));
  c->m_dValue2 = value2;
  for (const auto& [e, n] : points) {
    c->m_Eastings.push_back(e);
    c->m_Northings.push_back(n);
  }
  c->CalcExtents();
  return c;
}

// Appends the contours with their levels registered, as a reader leaves them.
inline void AddContours(CMapConList& set, const std::vector<std::pair<double, Points>>& contours) {
  for (const auto& [value, points] : contours) {
    set.AddContour(MakeContour(value, points, value * 2));
    set.RegisterContour(value, value * 2, static_cast<size_t>(set.GetCount() - 1));
  }
}

// Writes a data set of the kinds with the contours in the format; true when written.
inline bool WriteContours(const std::string& path, int32_t format, int32_t dataType,
                          int32_t contourType,
                          const std::vector<std::pair<double, Points>>& contours) {
  CMapConData set;
  set.m_nDataType = dataType;
  set.m_nContourType = contourType;
  set.m_strTitle = "Test contours";
  AddContours(set, contours);
  return set.WriteFile(path, format, 0) == 1;
}

// Three height contours: two lines and a closed ring.
inline std::vector<std::pair<double, Points>> ThreeContours() {
  return {{100, {{1000, 2000}, {1100, 2050}, {1200, 2000}}},
          {110, {{1000, 2100}, {1200, 2150}}},
          {120, {{1050, 2200}, {1150, 2200}, {1150, 2300}, {1050, 2200}}}};
}

class ScriptedContourDialogs : public ContourFileDialogs {
 public:
  std::optional<int32_t> ChooseShapeRepresentation() override {
    ++representationAsked;
    return Take(representations);
  }
  std::optional<std::string> ChooseFileType(const std::string& text) override {
    fileTypeTexts.push_back(text);
    return Take(fileTypes);
  }

  std::deque<std::optional<int32_t>> representations;
  std::deque<std::optional<std::string>> fileTypes;
  int representationAsked = 0;
  std::vector<std::string> fileTypeTexts;

 private:
  template <class T>
  static std::optional<T> Take(std::deque<std::optional<T>>& queue) {
    if (queue.empty()) return std::nullopt;
    std::optional<T> answer = queue.front();
    queue.pop_front();
    return answer;
  }
};

}  // namespace qvtest
