#pragma once
// A noise receiver at a house, with its own height and ground porosity that can replace
// the noise run's values.
#include "datadocs/layout/qvobject.h"

class CQVNoiseReceiver : public CQVObject {
public:
  static constexpr const char* kTag = "[NOISERECEIVER]";
  CQVNoiseReceiver() { Reset(); }
  CQVNoiseReceiver(const CQVNoiseReceiver&) = default;
  CQVNoiseReceiver& operator=(const CQVNoiseReceiver&) = default;

  void Reset() override;
  // The section always ends with "[ENDNOISERECEIVER]", in every format.
  bool TextOutput(CDataStream& stream) override;
  bool TextInput(CDataStream& stream) override;
  std::unique_ptr<CQVObject> Clone() const override;

  int32_t m_nEasting = 0;
  int32_t m_nNorthing = 0;
  float m_fHeight = 0;        // receiver height above ground, metres
  float m_fPorosity = 0;      // 0 hard to 1 soft
  int32_t m_bUseHeight = 0;   // 1: this height replaces the run's receiver height
  int32_t m_bUsePorosity = 0; // 1: this porosity replaces the run's ground porosity
};
