/*
 * Writes and reads the keyed-text section of a house window, with the keys in one fixed order that
 * both methods must share. The format number of the stream settles whether an end tag closes the
 * section.
 */
#include "datadocs/layout/qvwindow.h"

#include "datadocs/keyio.h"
#include "foundation/files/datastream.h"

void CQVWindow::Reset() {
  m_strTag = kTag;
  m_nIdent = 0;
  m_nEasting = m_nNorthing = 0;
  m_fWidth = m_fDepth = m_fHeight = m_fTilt = m_fDirection = 0;
}

bool CQVWindow::TextOutput(CDataStream& s) {
  s.OutputTag(kTag);
  s.OutputInt("Ident", "%d", m_nIdent);
  s.OutputInt("Easting", "%d", m_nEasting);
  s.OutputInt("Northing", "%d", m_nNorthing);
  // Sizes and angles keep two decimals, so a width of 1.236 comes back as 1.24.
  s.OutputKey("Width", qvdd::Fmt("%.2f", m_fWidth));
  s.OutputKey("Depth", qvdd::Fmt("%.2f", m_fDepth));
  s.OutputKey("Height", qvdd::Fmt("%.2f", m_fHeight));
  s.OutputKey("Tilt", qvdd::Fmt("%.2f", m_fTilt));
  s.OutputKey("Direction", qvdd::Fmt("%.2f", m_fDirection));
  if (s.m_nFormatMajor > 3) s.OutputTag("[ENDWINDOW]");
  return true;
}

bool CQVWindow::TextInput(CDataStream& s) {
  if (!s.InputTag(kTag)) return false;
  if (!s.ReadInt("Ident", m_nIdent, qvfile::FieldKind::code) || !s.ReadInt("Easting", m_nEasting, qvfile::FieldKind::metres) ||
      !s.ReadInt("Northing", m_nNorthing, qvfile::FieldKind::metres) || !s.ReadFloat("Width", m_fWidth, qvfile::FieldKind::metres) ||
      !s.ReadFloat("Depth", m_fDepth, qvfile::FieldKind::metres) || !s.ReadFloat("Height", m_fHeight, qvfile::FieldKind::metres) ||
      !s.ReadFloat("Tilt", m_fTilt, qvfile::FieldKind::degrees) || !s.ReadFloat("Direction", m_fDirection, qvfile::FieldKind::degrees))
    return false;
  // In format 3 the section ends with Direction, and asking for an end tag there would fail on
  // whatever line follows.
  if (s.m_nFormatMajor > 3 && !s.InputTag("[ENDWINDOW]")) return false;
  return true;
}

std::unique_ptr<CQVObject> CQVWindow::Clone() const { return std::make_unique<CQVWindow>(*this); }
