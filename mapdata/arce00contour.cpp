/*
 * Reads contour arcs from an ARC/INFO E00 export and finds a height for each from an attribute the
 * user picks. OpenE00 reads the sections in one pass, while ChooseHeightAttribute reads as far as
 * the attribute tables, asks for the attribute, then rewinds to the arcs and links each arc to its
 * record. ReadArcHeight is then called once per arc, in file order, because a running arc index
 * selects the record.
 */
#include "mapdata/arce00contour.h"

#include <cstdlib>

#include "mapdata/arcattributechoice.h"
#include "platform/messagebox.h"

CArcE00Contour::CArcE00Contour() = default;

CArcE00Contour::~CArcE00Contour() = default;

void CArcE00Contour::Clear() {
  CArcE00::Clear();
  m_ArcToRecord.clear();
  m_bReady = false;
  m_bAllMatched = false;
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
    if (!ReadSection(true, false)) return m_nError ? m_nError : errEndOfFile;
  }
  m_bReady = true;
  return 0;
}

// True also when the sections end without arcs; otherwise the stream stands just past the arc
// section's header.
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
  bool arcSeen = false;
  for (;;) {
    int32_t code = ReadSectionHeader();
    if (code < 0) return m_nError;
    if (code == secEOS) break;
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
    // A dismissed or out-of-range choice leaves 0, which means no attribute; the first attribute
    // is 1.
    if (choice && *choice >= 0 && *choice <= m_nAttCount) m_nChosen = *choice;
  } else {
    plat::Answer a = plat::MessageBox(
        "There are no attributes in the E00 file that could be contour height.\n"
        "All contours will be set to zero height.\n\nContinue?",
        {}, plat::Buttons::YesNo, plat::Icon::Question);
    if (a != plat::IdYes) return m_nError = errZeroHeightsDeclined;
  }
  if (arcSeen) {
    // The first pass may have left end-of-file or fail bits set, and seekg does not move a failed
    // stream. The stream must be seekable.
    m_pFile->clear();
    m_pFile->seekg(0);
    m_nLineCount = 0;
    if (!CheckExportHeader()) return m_nError;
    if (!SkipToArc()) return m_nError;
  }
  m_ArcToRecord.clear();
  m_bAllMatched = false;
  if (m_nChosen > 0 && !arcs.empty() && !m_ArcIds.empty()) {
    m_bAllMatched = true;
    size_t records = m_ArcIds.size();
    for (size_t i = 0; i < arcs.size(); ++i) {
      // Records usually follow the arcs' order, so the same index is tried before the full search.
      // With 3 records, arc 4 tries record 2, the last one.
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
      // One arc without a record drops the whole mapping, so no arc gets a height from the
      // attributes.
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

// Leaves height untouched when no number is found, so the caller must preset it. A point count of
// 0 returns 0 without advancing the arc index; a negative one returns -1.
int32_t CArcE00Contour::ReadArcHeight(int32_t& pointCount, double& height) {
  int32_t n = ReadArcHeader();
  pointCount = n;
  if (n < 0) return -1;
  if (n == 0) return 0;
  ++m_nCurrentArc;
  if (m_nChosen > 0 && m_bAllMatched && static_cast<size_t>(m_nCurrentArc) < m_ArcToRecord.size()) {
    const std::string& text = m_AttTexts[static_cast<size_t>(m_ArcToRecord[m_nCurrentArc])];
    size_t pos = static_cast<size_t>(m_AttPositions[m_nChosen - 1]);
    size_t width = static_cast<size_t>(m_AttWidths[m_nChosen - 1]);
    // A record text may be too short to reach the chosen column, and substr throws when its start
    // is past the end.
    if (pos < text.size()) {
      double v;
      if (qvfmt::ParseDouble(text.substr(pos, width).c_str(), v)) height = v;
    }
  }
  return 0;
}
