/*
 * Writes pieces of a DXF file as pairs of lines, a group code and then its value, through the
 * output the caller put in m_pFile. WriteHeader goes first, then WriteTables, then one
 * WritePolylineStart for each contour, followed by its WriteVertex calls. Extent, layer count and
 * current layer are taken from the members at the moment of the call, so they must be set before
 * it.
 */
#include "mapdata/formats/dxfoutput.h"

#include "mapdata/formats/textoutput.h"

CDXFOutput::CDXFOutput() = default;

CDXFOutput::~CDXFOutput() = default;

void CDXFOutput::Reset() {
  m_strTitle.clear();
  m_strComment.clear();
  m_nSpare = 0;
  m_nCurrentLayer = 1;
  m_nSettingA = 4;
  m_nLayerCount = 1;
  m_nSettingB = 64;
  m_dXMin = m_dYMin = m_dZMin = m_dXMax = m_dYMax = m_dZMax = 0.0;
  m_pFile = nullptr;
}

// Each line needs its own 999, or a reader would take the second line as a group code. "a\nb"
// gives 999, a, 999, b; an empty text writes nothing.
void CDXFOutput::WriteComment(const std::string& text) {
  size_t start = 0;
  while (start < text.size()) {
    size_t nl = text.find('\n', start);
    m_pFile->Write("999\n");
    if (nl == std::string::npos) {
      m_pFile->Write(text.substr(start));
      m_pFile->Write("\n");
      return;
    }
    m_pFile->Write(text.data() + start, nl + 1 - start);
    start = nl + 1;
  }
}

void CDXFOutput::WriteHeader() {
  if (!m_pFile) return;
  WriteComment(m_strTitle);
  if (!m_strComment.empty()) {
    m_pFile->Write("999\n");
    m_pFile->Write(m_strComment);
    m_pFile->Write("\n");
  }
  m_pFile->Write(
      "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1006\n  9\n$INSBASE\n"
      " 10\n0.0\n 20\n0.0\n 30\n0.0\n  9\n$EXTMIN\n");
  m_pFile->Printf(" 10\n%.6lf\n 20\n%.6lf\n 30\n%.6lf\n", m_dXMin, m_dYMin, m_dZMin);
  m_pFile->Write("  9\n$EXTMAX\n");
  m_pFile->Printf(" 10\n%.6lf\n 20\n%.6lf\n 30\n%.6lf\n", m_dXMax, m_dYMax, m_dZMax);
  m_pFile->Write("  0\nENDSEC\n");
}

void CDXFOutput::WriteTables() {
  if (!m_pFile) return;
  m_pFile->Write(
      "  0\nSECTION\n  2\nTABLES\n  0\nTABLE\n  2\nLTYPE\n 70\n1\n  0\nLTYPE\n"
      "  2\nCONTINUOUS\n 70\n64\n  3\nSolid line\n 72\n65\n 73\n0\n 40\n0.0\n"
      "  0\nENDTAB\n  0\nTABLE\n  2\nLAYER\n");
  m_pFile->Printf(" 70\n%d\n", m_nLayerCount);
  // Layers are named by their number, so m_nCurrentLayer has to lie between 1 and m_nLayerCount
  // for entities to find theirs in the table.
  for (int32_t i = 1; i <= m_nLayerCount; ++i) {
    m_pFile->Printf("  0\nLAYER\n  2\n%d\n 70\n64\n 62\n7\n  6\nCONTINUOUS\n", i);
  }
  m_pFile->Write("  0\nENDTAB\n  0\nENDSEC\n");
}

void CDXFOutput::WritePolylineStart(double elevation) {
  if (!m_pFile) return;
  // Only code 30 of this point carries data, the elevation. Code 66 announces vertices, which run
  // until a SEQEND that no method here writes.
  m_pFile->Printf("  0\nPOLYLINE\n  8\n%d\n 66\n1\n 10\n0.0\n 20\n0.0\n 30\n%.6lf\n",
                  m_nCurrentLayer, elevation);
}

void CDXFOutput::WriteVertex(double x, double y, double z) {
  if (!m_pFile) return;
  m_pFile->Printf("  0\nVERTEX\n  8\n%d\n 10\n%.6lf\n 20\n%.6lf\n 30\n%.6lf\n", m_nCurrentLayer, x,
                  y, z);
}

void CDXFOutput::WritePoint(double x, double y, double z) {
  if (!m_pFile) return;
  m_pFile->Printf("  0\nPOINT\n  8\n%d\n 10\n%.6lf\n 20\n%.6lf\n 30\n%.6lf\n", m_nCurrentLayer, x,
                  y, z);
}
