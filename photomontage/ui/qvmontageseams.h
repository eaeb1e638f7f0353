#pragma once
// What the photomontage views ask of their document: the aviation lights of a wind farm
// (0 the run's own layout). The photomontage document implements it.
#include "photomontage/lights/aviationlight.h"

#include <cstdint>

class IQvMontageViewDocument {
 public:
  virtual ~IQvMontageViewDocument() = default;
  // Null when the farm has no lights or does not exist.
  virtual const CAviationLightList* GetAviationLights(int32_t farm) const = 0;
};
