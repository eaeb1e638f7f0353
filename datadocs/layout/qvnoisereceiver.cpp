/*
 * Writes and reads the keyed-text section of a noise receiver and copies the object. Reading takes
 * the keys in the exact order of writing, so a change to one method needs the same change in the
 * other.
 */
#include "datadocs/layout/qvnoisereceiver.h"

#include "datadocs/keyio.h"
#include "foundation/files/datastream.h"

void CQVNoiseReceiver::Reset() {
  m_strTag = kTag;
  m_nIdent = 0;
  m_nEasting = m_nNorthing = 0;
  m_fHeight = m_fPorosity = 0;
  m_bUseHeight = m_bUsePorosity = 0;
}

bool CQVNoiseReceiver::TextOutput(CDataStream& s) {
  s.OutputTag(kTag);
  s.OutputInt("Ident", "%d", m_nIdent);
  s.OutputInt("Easting", "%d", m_nEasting);
  s.OutputInt("Northing", "%d", m_nNorthing);
  // Two decimals for the height and three for the porosity, so a porosity of 0.1234 comes back as
  // 0.123.
  s.OutputKey("Height", qvdd::Fmt("%.2f", m_fHeight));
  s.OutputKey("Porosity", qvdd::Fmt("%.3f", m_fPorosity));
  s.OutputInt("UseHeight", "%d", m_bUseHeight);
  s.OutputInt("UsePorosity", "%d", m_bUsePorosity);
  s.OutputTag("[ENDNOISERECEIVER]");
  return true;
}

bool CQVNoiseReceiver::TextInput(CDataStream& s) {
  // The chain stops at the first key that fails; fields read before it keep their new values.
  return s.InputTag(kTag) && s.ReadInt("Ident", m_nIdent, qvfile::FieldKind::code) && s.ReadInt("Easting", m_nEasting, qvfile::FieldKind::metres) &&
         s.ReadInt("Northing", m_nNorthing, qvfile::FieldKind::metres) && s.ReadFloat("Height", m_fHeight, qvfile::FieldKind::metres) &&
         s.ReadFloat("Porosity", m_fPorosity, qvfile::FieldKind::fraction) && s.ReadInt("UseHeight", m_bUseHeight, qvfile::FieldKind::code) &&
         s.ReadInt("UsePorosity", m_bUsePorosity, qvfile::FieldKind::code) && s.InputTag("[ENDNOISERECEIVER]");
}

std::unique_ptr<CQVObject> CQVNoiseReceiver::Clone() const {
  return std::make_unique<CQVNoiseReceiver>(*this);
}
