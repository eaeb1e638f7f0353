#pragma once
// The frame writer: the rendered frames of an animation stored as blocks, one rectangle
// per turbine (overlapping ones merged), each block of each frame a PNG member of the
// frame archive whose first row is the block's bottom row. The rotor steps are chosen so
// that every rotor turns a whole number of blade spacings over the animation, and the last
// frame joins the first when it loops.
#include "photomontage/animation/qvmontageframewriter.h"
#include "photomontage/archive/animdata.h"

#include <cstdint>
#include <string>
#include <vector>

class CAnimate : public CAnimData, public IQvMontageFrameWriter {
 public:
  CAnimate();
  ~CAnimate() override;

  void ResetData() override;
  void AllocateFrames(int32_t n) override;

  // Degrees per frame for each turbine, from NoOfFrames, TimeStep and SpeedUp. A turbine
  // with no blades or no speed stands still.
  void SetRotationSteps(int32_t turbines, const float* rpm, const int32_t* blades);
  // Clips the rows to the picture, records the block with the add flag and returns the
  // clipped row count. A block left with no rows or columns is not recorded.
  int32_t ClipBlock(bool add, int32_t top, int32_t rows, int32_t left, int32_t width,
                    int32_t pictureHeight);
  // Merges blocks that overlap or touch until none do (the earlier block takes the pair).
  void MergeBlocks();
  // The size estimate in MB, NoOfFrames x whole megapixels of the blocks; above 1800 the
  // user is told (the animation is still written).
  int32_t CheckSize();
  // Member name of a block of a frame: "L%02d_X%02d_Y00.png".
  static std::string MemberName(int32_t frame, int32_t block);
  // One block as RGB rows, bottom row first, 4-byte aligned; columns and rows outside the
  // picture are white. False unless the picture is 24-bit.
  bool ConvertBlock(const CDIBImage& picture, int32_t block, std::vector<uint8_t>& rgb) const;
  // A block image (24 bits, RGB, rows in the order given) written as a member.
  bool WriteImage(int32_t frame, int32_t block, int32_t width, int32_t height, int32_t bits,
                  uint8_t* pixels);

  int32_t GetNoOfFrames() const override { return NoOfFrames; }
  double GetTimeStep() const override { return TimeStep; }
  double GetRotationStep(int32_t turbine) const override;
  void AddBlock(bool add, int32_t top, int32_t rows, int32_t left, int32_t width,
                int32_t pictureHeight) override {
    ClipBlock(add, top, rows, left, width, pictureHeight);
  }
  // Stores the blocks of one frame; at frame 0 it merges the blocks, checks the size and
  // creates the archive, after the last frame it closes it. The blocks are coded on every
  // core and written in block order, so the archive is the same on any number.
  bool CopyDIB(const CDIBImage& picture, int32_t frame) override;

  std::vector<double> m_RotationStep;
  unsigned m_nThreads = 0;  // 0 all cores
};
