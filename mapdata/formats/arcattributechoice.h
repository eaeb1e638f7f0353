#pragma once
// The attribute choice of the E00 and shapefile contour imports: which attribute holds
// the contour height. The UI installs a function that shows its attribute dialog; without
// one the choice is the dialog's initial state, "<none>" (0). Tests script the answers.
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

struct ArcAttributeChoiceRequest {
  std::vector<std::string> names;  // the attributes, in field order
  std::vector<std::string> texts;  // values: per record (positions given) or per attribute
  int32_t count = 0;               // number of attributes
  int32_t rows = 0;                // records (E00) or preview rows (shapefile)
  // With positions and widths each text is a whole record and attribute a (1-based) is
  // the part at positions[a-1] of widths[a-1]; without them attribute a's values are the
  // texts (a-1) x rows to a x rows - 1.
  std::vector<int32_t> positions;
  std::vector<int32_t> widths;
};

// The chosen attribute (1-based, 0 for "<none>"), or nothing when the dialog was cancelled.
using ArcAttributeChooser = std::function<std::optional<int32_t>(const ArcAttributeChoiceRequest&)>;

// Installs the chooser; returns the one it replaces. An empty function restores the default.
ArcAttributeChooser SetArcAttributeChooser(ArcAttributeChooser chooser);
std::optional<int32_t> ChooseArcAttribute(const ArcAttributeChoiceRequest& request);
// The values the dialog lists for attribute a (1-based): at most 100.
std::vector<std::string> ArcAttributeValues(const ArcAttributeChoiceRequest& request, int32_t a);

// Asks "There are no attributes in the <kind> file that could be contour height." with
// Yes and No; true for Yes. kind is "E00" or "shape".
bool AcceptZeroHeights(const char* kind);

// Installs a scripted chooser for a scope: answers from a queue, then "<none>"; records
// every request.
class ScopedScriptedAttributeChoice {
 public:
  ScopedScriptedAttributeChoice();
  ~ScopedScriptedAttributeChoice();
  ScopedScriptedAttributeChoice(const ScopedScriptedAttributeChoice&) = delete;
  ScopedScriptedAttributeChoice& operator=(const ScopedScriptedAttributeChoice&) = delete;
  void QueueAnswer(std::optional<int32_t> answer) { m_Answers.push_back(answer); }
  const std::vector<ArcAttributeChoiceRequest>& Requests() const { return m_Requests; }

 private:
  std::deque<std::optional<int32_t>> m_Answers;
  std::vector<ArcAttributeChoiceRequest> m_Requests;
  ArcAttributeChooser m_Previous;
};
