#pragma once
// A text box drawn on the map, with a pointer to a point. Its own position is that of its
// record in the "TEXTBOXES" group; the layout and the project keep one as their default
// style.
#include "datadocs/layout/qvobject.h"
#include "datadocs/logfont.h"

class CQVTextBox : public CQVObject {
public:
  static constexpr const char* kTag = "[TEXTBOX]";
  CQVTextBox() { Reset(); }
  CQVTextBox(const CQVTextBox&) = default;
  CQVTextBox& operator=(const CQVTextBox&) = default;

  void Reset() override;
  // With Override 0 only Ident, Text and Override are written (and read: the other
  // attributes then keep their values); otherwise every attribute and the [FONT] block.
  bool TextOutput(CDataStream& stream) override;
  bool TextInput(CDataStream& stream) override;
  std::unique_ptr<CQVObject> Clone() const override;
  // As the default style of a layout or project: written with every attribute (Override
  // 1 for the write) and kept with Override 0 after reading.
  bool TextOutputStyle(CDataStream& stream);
  bool TextInputStyle(CDataStream& stream);

  // The default font: Arial, height -41, weight 400, pitch and family 0x22.
  static qv::LogFont DefaultFont();

  int32_t m_nEasting = 0;  // the point the pointer is drawn to
  int32_t m_nNorthing = 0;
  int32_t m_nOverride = 0;  // 1: own attributes instead of the layout's default box
  int32_t m_nUseBorder = 1;
  int32_t m_nUsePointer = 0;
  uint32_t m_nFillColour = 0xFFFFFF;
  uint32_t m_nBorderColour = 0;
  uint32_t m_nPointerColour = 0;
  int32_t m_nPointFrom = 4;  // 0 top left ... 4 centre ... 8 bottom right
  int32_t m_nBorderWeight = 1;
  int32_t m_nPointerWeight = 2;
  int32_t m_nJustification = 1;
  std::string m_strText;  // a line break is kept as backslash and n
  qv::LogFont m_font;
  int32_t m_nFixedSize = 1;
  uint32_t m_nColour = 0;
};
