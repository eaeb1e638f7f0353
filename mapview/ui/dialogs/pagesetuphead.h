#pragma once
// "Header", a page of the page set-up: the left, centre and right texts printed at the
// top of each page (field codes kept as typed), their font (twips) and a history of
// earlier texts. A history entry is the three texts joined by "  \33  " (two blanks, the
// escape character, two blanks); the first entry is "<none>". The footer page is the same
// page with its own controls (CPageSetupFoot).
#include "platform/logfont.h"
#include "platform/ui/dialogs/propertysheet.h"

#include <string>
#include <vector>

class QComboBox;
class QPushButton;
class QTextEdit;

namespace qvdlg {

// The separator of a history entry's three texts.
extern const char* const kHistorySeparator;

class CPageSetupHead : public plat::PropertyPage {
public:
  CPageSetupHead();
  bool OnInitDialog() override;  // fills the history box; entry 1 shown when a text is set
  void DoDataExchange(plat::DataExchange* dx) override;

  // Puts the three texts (when any is set) at the top of the history, below "<none>",
  // dropping an equal entry further down (case ignored), then rebuilds the history list.
  // Only once the page has been shown.
  void AddTextToHistory();
  // Fills the three texts from a history entry (entry 0, "<none>", empties them).
  void OnSelectHistory(int index);
  void OnSelectFont();

  plat::LogFont m_font;
  std::string m_strLeft, m_strCentre, m_strRight;  // line breaks as CR LF
  std::vector<std::string> m_history{"<none>"};
  bool m_bInitialised = false;

  QTextEdit *m_pLeft = nullptr, *m_pCentre = nullptr, *m_pRight = nullptr;
  QComboBox* m_pHistory = nullptr;
  QPushButton* m_pFont = nullptr;

protected:
  struct Ids {
    int font, left, centre, right, history;
    const char* fontText;
  };
  CPageSetupHead(const std::string& title, const Ids& ids);

private:
  void FillHistoryBox();
};

}  // namespace qvdlg
