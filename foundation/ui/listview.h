#pragma once
// The suite's printable text listing. A derived listing outputs its lines in PrintBody
// with OutputLine and OutputWrappedText; the base runs that body once per pass (painting,
// each printed page, the listing file), counts the lines and outputs only the pass's
// range, so no line store is kept. Pages get the heading (PrintHeader) and a number.
#include "platform/logfont.h"
#include "platform/ui/frame/docview.h"

#include <cstdint>
#include <cstdio>
#include <string>

class QWidget;

class CListView : public plat::ScrollView {
public:
  CListView();
  // A hidden listing view of the document, for printing and listing files.
  CListView(plat::Document* document, QWidget* parent);
  ~CListView() override;

  void OnPrepareDC(plat::DC* dc, plat::PrintInfo* info = nullptr) override;
  void OnInitialUpdate() override;
  void OnDraw(plat::DC* dc) override;
  bool OnPreparePrinting(plat::PrintInfo* info) override;
  void OnPrint(plat::DC* dc, plat::PrintInfo* info) override;
  void OnEndPrintPreview() override;
  virtual void PrintBody(plat::DC* dc);
  virtual void PrintHeader(plat::DC* dc);
  virtual void PrintPageNumber(plat::DC* dc);

  // One line; lastLine ends the printed page there.
  void OutputLine(plat::DC* dc, const std::string& text, bool lastLine = false);
  // A title or comment as display lines: the first with firstPrefix, the rest with
  // continuationPrefix, up to the end or the first empty display line.
  void OutputWrappedText(plat::DC* dc, const std::string& text, const std::string& firstPrefix,
                         const std::string& continuationPrefix);
  // The whole listing into a text file, heading once at the top. Shows "Could not open "
  // and the path when the file cannot be made; false then or when a write failed.
  bool WriteListFile(const std::string& path);
  void UpdateScrollSizes();
  // The listing moved on (or back) by the height of the view, as the PageDown and PageUp
  // keys move it.
  void ScrollPage(bool down);
  // Screen output of lineCount lines from the top, headingLines kept for the heading and
  // no footer; the whole view is painted again.
  void SetScreenListing(int32_t lineCount, int32_t headingLines);
  // Page size, lines per page and the number of pages of a print job. A page with no
  // room for a body line is reported to the user and ends the job (false).
  bool ComputePages(plat::PrintInfo* info);
  // A line as the listing file gets it.
  std::string ApplyColumnSeparators(const std::string& line) const;
  static void TrimSeparatorBlanks(std::string& line, char separator);
  static void ReplaceEveryText(std::string& line, const std::string& text,
                               const std::string& replacement);

  // The print command on this view (in the printer mode, the view's own mode restored
  // afterwards); a PDF file instead of a printer when pdfPath is set. Returns the pages
  // printed, -1 when cancelled or failed.
  int PrintListing(const std::string& pdfPath = {});
  // The print preview of the listing, in the printer mode while it is open.
  void PreviewListing();

  bool m_bShowOnScreen = false;
  bool m_bSplitAtBlanks = false;
  bool m_bSplitAtLabel = true;
  bool m_bColumnSeparators = false;
  bool m_bTabDelimited = false;
  int32_t m_nLinesPerPage = 0;
  int32_t m_nFirstLine = 0, m_nLastLine = 0;
  int32_t m_nHeadLines = 0;
  int32_t m_nFootLines = 0;
  int32_t m_nPageWidth = 0, m_nPageHeight = 0;
  int32_t m_nNumPages = 0;
  int32_t m_nCurrentPage = 0;
  int32_t m_nLineCount = 0;
  int32_t m_nPageLine = 0;
  int32_t m_nLeftMargin = 0, m_nTopMargin = 0, m_nBottomMargin = 0;
  int32_t m_nLineHeight = 0, m_nScreenLineHeight = 0, m_nPrintLineHeight = 0;
  int32_t m_nTotalLines = 2;
  int32_t m_nMaxLineChars = 0;
  int32_t m_nOutputMode = 0;  // 0 idle, 1 screen, 2 printer, 3 listing file, 4 no listing
  char m_chLabelSep = ':';
  char m_chColumnSep = '|';

protected:
  QWidget* m_pOwner = nullptr;
  plat::Document* m_pDocument = nullptr;
  bool m_bInHeading = false;
  bool m_bInPageNumber = false;
  bool m_bAttached = false;
  bool m_bFontsMade = false;
  plat::LogFont m_screenFont, m_printFont, m_oldFont;
  std::string m_listPath;
  FILE* m_pListFile = nullptr;
  bool m_bWriteFailed = false;

private:
  void MakeFonts(plat::DC* dc);
};
