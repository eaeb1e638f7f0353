/*
 * Finds the contour height of each arc in an E00 export. ChooseHeightAttribute runs through the
 * file once to collect the arc headers and the attribute table, lets the height attribute be
 * chosen, then rewinds and stops at the ARC section. From there ReadArcHeight hands out one arc
 * per call, and the caller must take that arc's points before calling again, because both read the
 * same stream.
 */
#include "mapdata/formats/arce00contour.h"

#include "mapdata/formats/arcattributechoice.h"

#include <cstdlib>

CArcE00Contour::CArcE00Contour() = default;

CArcE00Contour::~CArcE00Contour() = default;

void CArcE00Contour::Clear() {
  CArcE00::Clear();
  m_ArcToRecord.clear();
  m_bReady = false;
  m_bAllMatched = false;
  m_bArcsLeft = false;
  m_nChosen = 0;
  m_nCurrentArc = -1;
}

int32_t CArcE00Contour::OpenE00(std::istream& file) {
  Clear();
  m_pFile = &file;
  if (!CheckExportHeader()) return m_nError;
  for (;;) {
    int32_t code = ReadSectionHeader();
    if (code < 0) return m_nError;
    if (code == secEOS) {
      if (m_nError) return m_nError;
      break;
    }
    // A section can fail with m_nError still 0; the fallback code keeps that from being returned
    // as success.
    if (!ReadSection(true, false)) return m_nError ? m_nError : errEndOfFile;
  }
  m_bReady = true;
  return 0;
}

// Stops right behind the ARC header line, so that the next ReadArcHeader meets the first arc.
// Reaching the end of the sections also returns true; the caller tells the two apart by
// m_nSection.
bool CArcE00Contour::SkipToArc() {
  for (;;) {
    int32_t code = ReadSectionHeader();
    if (code < 0) return false;
    if (code == secARC || code == secEOS) return true;
    if (!ReadSection(false, true)) return false;
  }
}

int32_t CArcE00Contour::ChooseHeightAttribute(std::istream& file) {
  Clear();
  m_pFile = &file;
  if (!CheckExportHeader()) return m_nError;
  bool arcSeen = false, atEnd = false;
  for (;;) {
    int32_t code = ReadSectionHeader();
    if (code < 0) return m_nError;
    if (code == secEOS) {
      atEnd = true;
      break;
    }
    bool isInfo = code == secIFO;
    if (code == secARC) arcSeen = true;
    if (!ReadSection(false, !isInfo)) return m_nError ? m_nError : errEndOfFile;
    if (isInfo) break;
  }
  std::vector<CArcARCDef> arcs = m_ArcDefs;
  if (m_nAttCount > 0) {
    ArcAttributeChoiceRequest request;
    request.names = m_AttNames;
    request.texts = m_AttTexts;
    request.count = m_nAttCount;
    request.rows = m_nAttRecords;
    request.positions = m_AttPositions;
    request.widths = m_AttWidths;
    std::optional<int32_t> choice = ChooseArcAttribute(request);
    if (choice && *choice >= 0 && *choice <= m_nAttCount) m_nChosen = *choice;
  } else {
    if (!AcceptZeroHeights("E00")) return m_nError = errZeroHeightsDeclined;
  }
  if (arcSeen) {
    // The first pass may have left the stream in a failed state, in which seekg does nothing. A
    // line still pushed back would be delivered ahead of the file's first line.
    m_pFile->clear();
    m_pFile->seekg(0);
    m_bLinePushed = false;
    m_nLineCount = 0;
    if (!CheckExportHeader()) return m_nError;
  }
  // An export whose ARC section follows its IFO section is read on from here; its arcs
  // found no records above and keep the caller's height.
  if ((arcSeen || !atEnd) && !SkipToArc()) return m_nError;
  m_bArcsLeft = (arcSeen || !atEnd) && m_nSection == secARC;
  m_ArcToRecord.clear();
  m_bAllMatched = false;
  if (m_nChosen > 0 && !arcs.empty() && !m_ArcIds.empty()) {
    m_bAllMatched = true;
    size_t records = m_ArcIds.size();
    for (size_t i = 0; i < arcs.size(); ++i) {
      // Records mostly follow arc order, so the same index is tried before a search from the
      // start. With record ids 5, 7, 9 and a first arc of id 9, the guess 0 holds 5 and the search
      // yields 2. Of duplicate ids outside the guess, the first wins.
      size_t guess = i < records ? i : records - 1;
      int32_t found = -1;
      if (m_ArcIds[guess] == arcs[i].userId) {
        found = static_cast<int32_t>(guess);
      } else {
        for (size_t r = 0; r < records; ++r) {
          if (m_ArcIds[r] == arcs[i].userId) {
            found = static_cast<int32_t>(r);
            break;
          }
        }
      }
      // One arc without a record drops the whole index, so heights come from the table for all
      // arcs or for none.
      if (found < 0) {
        m_bAllMatched = false;
        m_ArcToRecord.clear();
        break;
      }
      m_ArcToRecord.push_back(found);
    }
  }
  m_ArcDefs.clear();
  m_nCurrentArc = -1;
  m_bReady = true;
  return 0;
}

int32_t CArcE00Contour::ReadArcHeight(int32_t& pointCount, double& height) {
  if (!m_bArcsLeft) {
    pointCount = 0;
    return 0;
  }
  int32_t n = ReadArcHeader();
  if (n == 0) m_bArcsLeft = false;
  pointCount = n;
  if (n < 0) return -1;
  if (n == 0) return 0;
  ++m_nCurrentArc;
  if (m_nChosen > 0 && m_bAllMatched && static_cast<size_t>(m_nCurrentArc) < m_ArcToRecord.size()) {
    const std::string& text = m_AttTexts[static_cast<size_t>(m_ArcToRecord[m_nCurrentArc])];
    // m_nChosen counts from 1, the arrays from 0. A text that ends before the attribute, or one
    // that is no number, leaves the caller's height untouched.
    size_t pos = static_cast<size_t>(m_AttPositions[m_nChosen - 1]);
    size_t width = static_cast<size_t>(m_AttWidths[m_nChosen - 1]);
    if (pos < text.size()) {
      double v;
      if (qvfmt::ParseDouble(text.substr(pos, width).c_str(), v)) height = v;
    }
  }
  return 0;
}
