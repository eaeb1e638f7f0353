#pragma once
// A window of a house, for the shadow-flicker and noise calculations: position relative
// to the house, size, height of its centre, tilt and facing direction.
#include "datadocs/layout/qvobject.h"

class CQVWindow : public CQVObject {
public:
  static constexpr const char* kTag = "[WINDOW]";
  CQVWindow() { Reset(); }
  CQVWindow(const CQVWindow&) = default;
  CQVWindow& operator=(const CQVWindow&) = default;

  void Reset() override;
  // [WINDOW] ... ; "[ENDWINDOW]" only from format 4 on, where it is also required.
  bool TextOutput(CDataStream& stream) override;
  bool TextInput(CDataStream& stream) override;
  std::unique_ptr<CQVObject> Clone() const override;

  int32_t m_nEasting = 0;   // metres, relative to the house
  int32_t m_nNorthing = 0;
  float m_fWidth = 0;       // metres
  float m_fDepth = 0;       // the window's own height, metres
  float m_fHeight = 0;      // centre above ground, metres
  float m_fTilt = 0;        // degrees from vertical, top backwards positive
  float m_fDirection = 0;   // degrees from north, clockwise
};
