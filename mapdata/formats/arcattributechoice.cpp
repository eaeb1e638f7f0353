/*
 * Routes the question of which attribute holds the height to one chooser function shared by the
 * whole process, and cuts out the values to list for an attribute. Scripted choices swap that
 * function for a scope and put the former one back.
 */
#include "mapdata/formats/arcattributechoice.h"

#include "platform/messagebox.h"

#include <algorithm>
#include <utility>

namespace {

ArcAttributeChooser& Chooser() {
  static ArcAttributeChooser chooser;
  return chooser;
}

}  // namespace

ArcAttributeChooser SetArcAttributeChooser(ArcAttributeChooser chooser) {
  return std::exchange(Chooser(), std::move(chooser));
}

std::optional<int32_t> ChooseArcAttribute(const ArcAttributeChoiceRequest& request) {
  if (Chooser()) return Chooser()(request);
  return 0;
}

std::vector<std::string> ArcAttributeValues(const ArcAttributeChoiceRequest& request, int32_t a) {
  std::vector<std::string> values;
  if (a < 1 || a > request.count) return values;
  size_t ai = static_cast<size_t>(a - 1);
  if (ai < request.positions.size() && ai < request.widths.size()) {
    size_t pos = static_cast<size_t>(std::max(0, request.positions[ai]));
    size_t width = static_cast<size_t>(std::max(0, request.widths[ai]));
    for (size_t i = 0; i < request.texts.size() && values.size() < 100; ++i) {
      const std::string& t = request.texts[i];
      // A record too short for the column yields an empty string, so the values stay in step with
      // the records.
      values.push_back(pos < t.size() ? t.substr(pos, width) : std::string());
    }
    return values;
  }
  // Values lie attribute by attribute: with 3 rows, attribute 2 starts at text 3 and ends at text
  // 5.
  size_t first = ai * static_cast<size_t>(std::max(0, request.rows));
  for (size_t i = first; i < first + static_cast<size_t>(std::max(0, request.rows)) &&
                         i < request.texts.size() && values.size() < 100;
       ++i) {
    values.push_back(request.texts[i]);
  }
  return values;
}

bool AcceptZeroHeights(const char* kind) {
  std::string text = std::string("There are no attributes in the ") + kind +
                     " file that could be contour height.\n"
                     "All contours will be set to zero height.\n\nContinue?";
  return plat::MessageBox(text, {}, plat::Buttons::YesNo, plat::Icon::Question) == plat::IdYes;
}

ScopedScriptedAttributeChoice::ScopedScriptedAttributeChoice() {
  // The installed function holds this object's address, so the object must outlive its
  // installation; nested scopes have to end in reverse order for the right chooser to return.
  m_Previous = SetArcAttributeChooser([this](const ArcAttributeChoiceRequest& r) {
    m_Requests.push_back(r);
    if (m_Answers.empty()) return std::optional<int32_t>(0);
    std::optional<int32_t> a = m_Answers.front();
    m_Answers.pop_front();
    return a;
  });
}

ScopedScriptedAttributeChoice::~ScopedScriptedAttributeChoice() {
  SetArcAttributeChooser(std::move(m_Previous));
}
