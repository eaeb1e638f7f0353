#pragma once
// The animation's side of turbine rendering (the frame writer), as the renderer sees it.
#include <cstdint>

class CDIBImage;

class IQvMontageFrameWriter {
 public:
  virtual ~IQvMontageFrameWriter() = default;
  virtual int32_t GetNoOfFrames() const = 0;
  virtual double GetTimeStep() const = 0;                     // seconds between two frames
  virtual double GetRotationStep(int32_t turbine) const = 0;  // degrees per frame
  // The rows of a turbine that move with the rotor (top row, count, left, width).
  virtual void AddBlock(bool add, int32_t top, int32_t rows, int32_t left, int32_t width,
                        int32_t pictureHeight) = 0;
  // Stores a finished frame; false when it cannot.
  virtual bool CopyDIB(const CDIBImage& picture, int32_t frame) = 0;
};
