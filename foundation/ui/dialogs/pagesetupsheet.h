#pragma once
// "Page Setup": the sheet of the general, header and footer pages and the keeper of the
// page layout of printed maps. It loads and saves the layout in the profile section
// "PageSetup", and prints each page's header and footer with their field codes expanded
// (%p page number, %R run name, %T run title, %W project title, %s map scale, %% a percent
// sign, the C library's time codes).
#include "mapview/ui/dialogs/pagesetupfoot.h"
#include "mapview/ui/dialogs/pagesetupgen.h"
#include "mapview/ui/dialogs/pagesetuphead.h"

#include <cstdint>
#include <ctime>
#include <memory>
#include <string>

class QWidget;

namespace plat {
class DC;
class PropertySheet;
struct PrintInfo;
}  // namespace plat

namespace qvdlg {

class CPageSetupSheet {
public:
  explicit CPageSetupSheet(QWidget* parent = nullptr);
  ~CPageSetupSheet();
  CPageSetupSheet(const CPageSetupSheet&) = delete;
  CPageSetupSheet& operator=(const CPageSetupSheet&) = delete;

  // Runs the sheet (1 OK, 2 Cancel). On OK the orientation goes to the default printer
  // settings and the header and footer texts to their histories.
  int DoModal();
  plat::PropertySheet* GetSheet() const { return m_pSheet.get(); }
  // File > Page Setup: the sheet and, when it ends with OK, the printer set-up (printer,
  // paper, orientation). After that one's OK the general page takes its paper and
  // orientation, so that the next sheet shows them and the profile keeps them. The
  // sheet's result.
  int DoPageSetup();

  // The profile section "PageSetup". Values outside the pages' ranges load as the value a
  // missing key gives. Loading brings the default printer settings in step.
  void LoadSettings();
  void SaveSettings();
  // A font as its thirteen numbers under key and its face under faceKey; an empty or
  // missing key leaves the font as it is.
  void LoadFont(const std::string& key, const std::string& faceKey, plat::LogFont& font);
  void SaveFont(const std::string& key, const std::string& faceKey, const plat::LogFont& font);

  // The three sections of the header or footer on the page being printed.
  void PrintHeader(plat::DC* dc, plat::PrintInfo* info);
  void PrintFooter(plat::DC* dc, plat::PrintInfo* info);
  // The text with its field codes replaced and its time codes formatted with the time.
  std::string ExpandHeaderText(const std::string& text, const std::tm& time) const;
  // The expanded text line by line from y on, by lineStep logical units a line; alignment
  // 0 left, 1 centred, 2 right at x.
  void DrawSectionText(plat::DC* dc, int alignment, int x, int y, int lineStep,
                       const std::string& text);
  // Replaces every occurrence; a tab moves to the next multiple of the replacement's
  // length, counted from the start of the string.
  static void ReplaceAllText(std::string& text, const std::string& find,
                             const std::string& replacement);

  CPageSetupGen m_pageGen;
  CPageSetupHead m_pageHead;
  CPageSetupFoot m_pageFoot;
  std::string m_strRunName, m_strRunTitle, m_strProjectTitle;
  bool m_bFirstShow = true;
  int32_t m_nPageNumber = 0;
  int32_t m_nMapScale = 0;

private:
  void LoadSections(const std::string& prefix, CPageSetupHead& page);
  void SaveSections(const std::string& prefix, const CPageSetupHead& page);
  void PrintHeaderFooter(plat::DC* dc, const plat::LogFont& font, const std::string& left,
                         const std::string& centre, const std::string& right, bool header);
  std::unique_ptr<plat::PropertySheet> m_pSheet;  // after the pages: it goes first
};

}  // namespace qvdlg
