/*
 * Holds the defaults of a map text box and writes and reads its section, either short or with the
 * whole style. Override decides the form: it stands before the style keys, so the reader knows
 * from its value whether they follow. The two style methods wrap the plain ones for a box that
 * serves as default style.
 */
#include "datadocs/layout/qvtextbox.h"

#include "datadocs/keyio.h"
#include "foundation/files/datastream.h"

qv::LogFont CQVTextBox::DefaultFont() { return qv::MakeLogFont("Arial", -41, 400, 0x22); }

void CQVTextBox::Reset() {
  m_strTag = kTag;
  m_nIdent = 0;
  m_nEasting = m_nNorthing = 0;
  m_nOverride = 0;
  m_nUseBorder = 1;
  m_nUsePointer = 0;
  m_nFillColour = 0xFFFFFF;
  m_nBorderColour = 0;
  m_nPointerColour = 0;
  m_nPointFrom = 4;
  m_nBorderWeight = 1;
  m_nPointerWeight = 2;
  m_nJustification = 1;
  m_strText.clear();
  m_font = DefaultFont();
  m_nFixedSize = 1;
  m_nColour = 0;
}

bool CQVTextBox::TextOutput(CDataStream& s) {
  s.OutputTag(kTag);
  s.OutputInt("Ident", "%d", m_nIdent);
  s.OutputKey("Text", m_strText);
  s.OutputInt("Override", "%d", m_nOverride);
  if (m_nOverride != 0) {
    // Colours are eight hex digits, zero-filled: the default fill 0xFFFFFF is written as 00ffffff.
    s.OutputKey("FillColour", qvdd::Fmt("%08x", m_nFillColour));
    s.OutputInt("UseBorder", "%d", m_nUseBorder);
    s.OutputKey("BorderColour", qvdd::Fmt("%08x", m_nBorderColour));
    s.OutputInt("BorderWeight", "%d", m_nBorderWeight);
    s.OutputInt("UsePointer", "%d", m_nUsePointer);
    s.OutputKey("PointerColour", qvdd::Fmt("%08x", m_nPointerColour));
    s.OutputInt("PointerWeight", "%d", m_nPointerWeight);
    s.OutputInt("PointFrom", "%d", m_nPointFrom);
    s.OutputInt("Easting", "%d", m_nEasting);
    s.OutputInt("Northing", "%d", m_nNorthing);
    s.OutputInt("Justification", "%d", m_nJustification);
    TextOutputFontSection(s, m_font, m_nFixedSize, m_nColour);
  }
  s.OutputTag("[ENDTEXTBOX]");
  return true;
}

// The object is not reset first, and a failure part way leaves the fields read so far changed.
bool CQVTextBox::TextInput(CDataStream& s) {
  if (!s.InputTag(kTag) || !s.ReadInt("Ident", m_nIdent, qvfile::FieldKind::code) || !s.InputString("Text", m_strText) ||
      !s.ReadInt("Override", m_nOverride, qvfile::FieldKind::code))
    return false;
  if (m_nOverride != 0) {
    if (!s.ReadHex("FillColour", m_nFillColour) || !s.ReadInt("UseBorder", m_nUseBorder, qvfile::FieldKind::code) ||
        !s.ReadHex("BorderColour", m_nBorderColour) ||
        !s.ReadInt("BorderWeight", m_nBorderWeight, qvfile::FieldKind::code) || !s.ReadInt("UsePointer", m_nUsePointer, qvfile::FieldKind::code) ||
        !s.ReadHex("PointerColour", m_nPointerColour) ||
        !s.ReadInt("PointerWeight", m_nPointerWeight, qvfile::FieldKind::code) || !s.ReadInt("PointFrom", m_nPointFrom, qvfile::FieldKind::code) ||
        !s.ReadInt("Easting", m_nEasting, qvfile::FieldKind::metres) || !s.ReadInt("Northing", m_nNorthing, qvfile::FieldKind::metres) ||
        !s.ReadInt("Justification", m_nJustification, qvfile::FieldKind::code))
      return false;
    // The font block may be absent and the font then stays; one that is present must read fully.
    if (s.IsNextKey("[FONT]") && !TextInputFontSection(s, m_font, m_nFixedSize, m_nColour))
      return false;
  }
  return s.InputTag("[ENDTEXTBOX]");
}

std::unique_ptr<CQVObject> CQVTextBox::Clone() const { return std::make_unique<CQVTextBox>(*this); }

bool CQVTextBox::TextOutputStyle(CDataStream& s) {
  // TextOutput writes the style keys only with Override set, so it is switched on for this write
  // and put to 0 even if the write fails. A box whose own Override matters must not go through
  // here.
  m_nOverride = 1;
  bool ok = TextOutput(s);
  m_nOverride = 0;
  return ok;
}

bool CQVTextBox::TextInputStyle(CDataStream& s) {
  bool ok = TextInput(s);
  m_nOverride = 0;
  return ok;
}
