#include "foundation/ui/listview.h"

#include "foundation/files/textutil.h"
#include "platform/files.h"
#include "platform/messagebox.h"

#include <QImage>
#include <QPainter>
#include <QWidget>

#include <algorithm>
#include <cstdlib>
#include <string>

namespace {

plat::LogFont ListingFont(int32_t height) {
  plat::LogFont f;
  f.lfHeight = -height;
  f.lfWeight = plat::FW_NORMAL;
  f.lfCharSet = plat::ANSI_CHARSET;
  f.lfPitchAndFamily = plat::FIXED_PITCH | plat::FF_MODERN;
  plat::SetFaceName(f, "Courier New");
  return f;
}

}  // namespace

CListView::CListView() { SetScrollSizes(plat::MM_TEXT, {0, 0}); }

CListView::CListView(plat::Document* document, QWidget* parent)
    : m_pOwner(parent), m_pDocument(document) {
  Create(parent, false);
  if (QWidget* w = GetWidget()) w->setObjectName("LIST");
  if (document) {
    document->AddView(this);
    m_bAttached = true;
  }
  SetScrollSizes(plat::MM_TEXT, {0, 0});
}

CListView::~CListView() {
  // Taking a temporary listing away must never close its document.
  if (m_bAttached && m_pDocument && GetDocument() == m_pDocument) {
    bool autoDelete = m_pDocument->m_bAutoDelete;
    m_pDocument->m_bAutoDelete = false;
    m_pDocument->RemoveView(this);
    m_pDocument->m_bAutoDelete = autoDelete;
  }
  if (m_pListFile) std::fclose(m_pListFile);
}

void CListView::MakeFonts(plat::DC* dc) {
  if (m_bFontsMade) return;
  m_bFontsMade = true;
  m_printFont = ListingFont(200);
  m_oldFont = dc->SelectFont(m_printFont);
  plat::TextMetric tm = dc->GetTextMetrics();
  m_nPrintLineHeight = tm.tmHeight + tm.tmExternalLeading;
  m_screenFont = ListingFont(20);
  dc->SelectFont(m_screenFont);
  tm = dc->GetTextMetrics();
  m_nScreenLineHeight = tm.tmHeight + tm.tmExternalLeading;
  dc->SelectFont(m_oldFont);
}

void CListView::OnPrepareDC(plat::DC* dc, plat::PrintInfo* info) {
  if (!dc) return;
  if (info || dc->IsPrinting()) {
    MakeFonts(dc);
    dc->SetMapMode(plat::MM_TWIPS);
    m_nLineHeight = m_nPrintLineHeight;
    m_nLeftMargin = m_nTopMargin = m_nBottomMargin = 1134;
    return;
  }
  dc->SetBkMode(plat::TRANSPARENT);
  ScrollView::OnPrepareDC(dc, info);
  dc->SetMapMode(plat::MM_ANISOTROPIC);
  dc->SetWindowExt(144, 144);
  dc->SetViewportExt(dc->GetDeviceCaps(plat::LOGPIXELSX), -dc->GetDeviceCaps(plat::LOGPIXELSY));
  MakeFonts(dc);
  m_nLineHeight = m_nScreenLineHeight;
  m_nLeftMargin = m_nTopMargin = 14;
  m_nBottomMargin = 0;
  m_nCurrentPage = 0;
  if (m_bShowOnScreen || m_nOutputMode == 1) {
    m_nFirstLine = 1;
    m_nLastLine = m_nTotalLines;
    m_nLinesPerPage = m_nHeadLines + m_nTotalLines + 1;
    m_nPageWidth = 1152;
    if (m_nMaxLineChars > 0) {
      plat::LogFont keep = dc->SelectFont(m_screenFont);
      plat::Size ext = dc->GetTextExtent(std::string(static_cast<size_t>(m_nMaxLineChars), 'W'));
      dc->SelectFont(keep);
      m_nPageWidth = std::max(m_nPageWidth, ext.cx + 2 * m_nLeftMargin);
    }
  } else {
    m_nFirstLine = m_nLastLine = 0;
    m_nLinesPerPage = 1;
    m_nPageWidth = 200;
  }
  m_nPageHeight = m_nLineHeight * m_nLinesPerPage + m_nTopMargin + m_nBottomMargin;
  if (m_nOutputMode == 4) {
    SetScrollSizes(plat::MM_TEXT, {0, 0});
    return;
  }
  plat::Size total = dc->Map().LPtoDP(plat::Size{m_nPageWidth, m_nPageHeight});
  SetScrollSizes(plat::MM_TEXT, total, {total.cx / 10, total.cy / 10},
                 {total.cx / 100, total.cy / 100});
}

void CListView::UpdateScrollSizes() {
  if (m_nOutputMode == 4) {
    SetScrollSizes(plat::MM_TEXT, {0, 0});
    return;
  }
  QWidget* w = GetWidget();
  // The screen's resolution: the window's when there is one.
  QImage probe(1, 1, QImage::Format_RGB32);
  QPainter painter(&probe);
  plat::DC dc(&painter, w ? w->logicalDpiX() : 96, w ? w->logicalDpiY() : 96);
  OnPrepareDC(&dc, nullptr);
}

void CListView::OnInitialUpdate() {
  UpdateScrollSizes();
  ScrollView::OnInitialUpdate();
}

void CListView::SetScreenListing(int32_t lineCount, int32_t headingLines) {
  m_nOutputMode = 1;
  m_nTotalLines = lineCount;
  m_nHeadLines = headingLines;
  m_nFootLines = 0;
  m_nFirstLine = 1;
  m_nLastLine = lineCount;
  Invalidate();
}

void CListView::OnDraw(plat::DC* dc) {
  if (!m_bShowOnScreen && m_nOutputMode != 1) return;
  plat::LogFont previous = dc->SelectFont(m_screenFont);
  int32_t mode = m_nOutputMode;
  m_nOutputMode = 1;
  PrintBody(dc);
  m_nOutputMode = mode;
  dc->SelectFont(previous);
}

bool CListView::OnPreparePrinting(plat::PrintInfo* info) {
  m_nLeftMargin = m_nTopMargin = m_nBottomMargin = 1134;
  m_nLastLine = 0;
  m_nNumPages = 0;
  return DoPreparePrinting(info);
}

bool CListView::ComputePages(plat::PrintInfo* info) {
  m_nPageWidth = info->m_rectDraw.right - info->m_rectDraw.left;
  m_nPageHeight = std::abs(info->m_rectDraw.bottom - info->m_rectDraw.top);
  m_nLinesPerPage = m_nLineHeight > 0
                        ? (m_nPageHeight - m_nBottomMargin - m_nTopMargin) / m_nLineHeight
                        : 0;
  int32_t body = m_nLinesPerPage - m_nFootLines - m_nHeadLines;
  if (body <= 0) {
    plat::MessageBox("The listing cannot be printed: a page has no room for its lines.\n\n"
                     "Please choose larger paper or fewer heading lines.",
                     {}, plat::Buttons::Ok, plat::Icon::Exclamation);
    info->m_bContinuePrinting = false;
    m_nNumPages = 0;
    return false;
  }
  m_nNumPages = (m_nTotalLines - 1) / body + 1;
  info->SetMaxPage(static_cast<unsigned>(std::max(1, m_nNumPages)));
  return true;
}

void CListView::OnPrint(plat::DC* dc, plat::PrintInfo* info) {
  if (m_nNumPages == 0 && !ComputePages(info)) return;
  int32_t n = static_cast<int32_t>(info->m_nCurPage);
  int32_t b = m_nLinesPerPage - (m_nFootLines + m_nHeadLines);
  m_nCurrentPage = n;
  m_nFirstLine = (n - 1) * b + 1;
  m_nLastLine = std::min(n * b, m_nTotalLines);
  plat::LogFont previous = dc->SelectFont(m_printFont);
  PrintBody(dc);
  dc->SelectFont(previous);
  if (m_nLastLine >= m_nTotalLines) info->m_bContinuePrinting = false;
}

void CListView::OnEndPrintPreview() { ScrollView::OnEndPrintPreview(); }

void CListView::PrintBody(plat::DC*) {
  m_nLineCount = 0;
  m_nPageLine = -1;
}

void CListView::PrintHeader(plat::DC*) { m_nPageLine = 0; }

void CListView::PrintPageNumber(plat::DC* dc) {
  if (m_nCurrentPage > 0 && dc)
    dc->TextOut(m_nPageWidth / 2, m_nBottomMargin - m_nLineHeight - m_nPageHeight,
                std::to_string(m_nCurrentPage));
  m_nPageLine = -2;
}

void CListView::OutputLine(plat::DC* dc, const std::string& input, bool lastLine) {
  if (m_nPageLine == -1) {
    m_bInHeading = true;
    PrintHeader(dc);
    m_bInHeading = false;
  }
  if (!m_bInHeading && !m_bInPageNumber) {
    ++m_nLineCount;
    if (m_nLineCount < m_nFirstLine || m_nLineCount > m_nLastLine) return;
  }
  std::string text = input;
  if (m_bColumnSeparators && m_nOutputMode != 3) std::replace(text.begin(), text.end(), m_chColumnSep, ' ');
  switch (m_nOutputMode) {
    case 1:
    case 2:
      if (dc) dc->TextOut(m_nLeftMargin, -(m_nLineHeight * m_nPageLine + m_nTopMargin), text);
      ++m_nPageLine;
      if (m_nOutputMode == 2 && !m_bInHeading && !m_bInPageNumber &&
          (lastLine || m_nPageLine >= m_nLinesPerPage || m_nLineCount == m_nLastLine)) {
        m_bInPageNumber = true;
        PrintPageNumber(dc);
        m_bInPageNumber = false;
      }
      break;
    case 3:
      if (m_pListFile) {
        std::string out = text.empty() ? text : ApplyColumnSeparators(text);
        out += "\r\n";
        if (std::fwrite(out.data(), 1, out.size(), m_pListFile) != out.size()) m_bWriteFailed = true;
      }
      break;
    default: break;
  }
}

void CListView::OutputWrappedText(plat::DC* dc, const std::string& text,
                                  const std::string& firstPrefix,
                                  const std::string& continuationPrefix) {
  std::string rest = text.substr(0, 1039);
  std::string line;
  TakeTextLine(line, rest);
  OutputLine(dc, firstPrefix + line, false);
  while (TakeTextLine(line, rest) > 0) OutputLine(dc, continuationPrefix + line, false);
}

void CListView::ReplaceEveryText(std::string& line, const std::string& text,
                                 const std::string& replacement) {
  if (text.empty() || replacement.find(text) != std::string::npos) {
    // A replacement that holds the text would never finish: replace once over the line.
    if (text.empty()) return;
    size_t pos = 0;
    while ((pos = line.find(text, pos)) != std::string::npos) {
      line.replace(pos, text.size(), replacement);
      pos += replacement.size();
    }
    return;
  }
  size_t pos;
  while ((pos = line.find(text)) != std::string::npos) line.replace(pos, text.size(), replacement);
}

void CListView::TrimSeparatorBlanks(std::string& line, char separator) {
  std::string sep(1, separator);
  ReplaceEveryText(line, " " + sep, sep);
  ReplaceEveryText(line, sep + " ", sep);
  while (!line.empty() && line.back() == ' ') line.pop_back();
  size_t lead = line.find_first_not_of(' ');
  line = lead == std::string::npos ? std::string() : line.substr(lead);
}

std::string CListView::ApplyColumnSeparators(const std::string& input) const {
  if (input.empty()) return input;
  std::string line = input;
  if (!m_bTabDelimited) {
    if (m_bColumnSeparators) std::replace(line.begin(), line.end(), m_chColumnSep, ' ');
    return line;
  }
  if (m_bColumnSeparators) {
    TrimSeparatorBlanks(line, m_chColumnSep);
    std::replace(line.begin(), line.end(), m_chColumnSep, '\t');
    return line;
  }
  std::string result;
  std::string rest = line;
  bool first = true;
  if (m_bSplitAtLabel) {
    size_t sep = line.find(m_chLabelSep);
    if (sep == std::string::npos) return line;
    result = line.substr(0, sep);
    while (!result.empty() && result.back() == ' ') result.pop_back();
    result += " :";
    rest = line.substr(sep + 1);
    first = false;
  }
  while (!rest.empty()) {
    size_t lead = rest.find_first_not_of(' ');
    if (lead == std::string::npos) break;
    rest.erase(0, lead);
    std::string cell;
    size_t blank = rest.find(' ');
    if (m_bSplitAtBlanks && blank != std::string::npos) {
      cell = rest.substr(0, blank);
      rest.erase(0, blank);
    } else {
      cell = rest;
      rest.clear();
    }
    if (!first) result += '\t';
    result += cell;
    first = false;
  }
  return result;
}

void CListView::ScrollPage(bool down) {
  UpdateScrollSizes();  // the listing may have changed since the last paint
  const plat::Rect client = GetClientRect();
  const int height = client.bottom - client.top;
  const int at = DeviceScrollOffset().y + (down ? height : -height);
  OnVScroll(plat::SB_THUMBPOSITION, at < 0 ? 0 : at);
  Invalidate();
}

bool CListView::WriteListFile(const std::string& path) {
  m_nOutputMode = 3;
  m_listPath = path;
  plat::AtomicWriter writer;
  if (!writer.Begin(path, true)) {
    plat::MessageBox("Could not open " + path);
    return false;
  }
  m_pListFile = writer.Stream();
  m_bWriteFailed = false;
  m_nFirstLine = 1;
  m_nLastLine = 99999;
  PrintBody(nullptr);
  m_pListFile = nullptr;
  if (m_bWriteFailed || !writer.Commit()) {
    writer.Abandon();
    plat::MessageBox("Could not write " + path, {}, plat::Buttons::Ok, plat::Icon::Stop);
    return false;
  }
  return true;
}

int CListView::PrintListing(const std::string& pdfPath) {
  // A window that shows its listing prints in the printer mode and goes back afterwards.
  int32_t mode = m_nOutputMode;
  m_nOutputMode = 2;
  m_nNumPages = 0;
  plat::PrintInfo info;
  info.m_strPdfPath = pdfPath;
  int pages = DoPrint(info);
  m_nOutputMode = mode;
  Invalidate();
  return pages;
}

void CListView::PreviewListing() {
  int32_t mode = m_nOutputMode;
  m_nOutputMode = 2;
  m_nNumPages = 0;
  DoPrintPreview();
  m_nOutputMode = mode;
  Invalidate();
}
