#pragma once
// What the photomontage views ask of their document: the aviation lights of a wind farm
// (0 the run's own layout). The photomontage document implements it.
#include <cstdint>

class CAviationLightList;

class IQvMontageViewDocument {
 public:
  virtual ~IQvMontageViewDocument() = default;
  // Null when the farm has no lights or does not exist.
  virtual const CAviationLightList* GetAviationLights(int32_t farm) const = 0;
};
