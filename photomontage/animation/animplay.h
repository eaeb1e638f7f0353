#pragma once
// Playing a stored animation: every block of every frame loaded from the frame archive
// into bitmaps, then, frame after frame, the blocks copied onto the picture and the
// visible part drawn, one frame per TimeStep by the monotonic clock, optionally panning
// left and right. The same loaded blocks serve the export of every block as an image.
#include "photomontage/archive/animdata.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class CDIBImage;

class CAnimPlay : public CAnimData {
 public:
  CAnimPlay();
  ~CAnimPlay() override;

  void ResetData() override;
  void AllocateFrames(int32_t n) override;

  bool CreateDIBArray();
  // Every block of every frame loaded; 1 on success, 0 with the error on the list.
  int32_t OpenDIBArray();
  // Reads a member into its bitmap. A member whose size differs from its block is
  // refused (10024).
  bool LoadDIB(int32_t frame, int32_t block);
  // A new bitmap holding one block, or null.
  std::unique_ptr<CDIBImage> ExtractBlockDIB(int32_t frame, int32_t block);
  void FreeDIBArray();

  std::vector<std::vector<std::unique_ptr<CDIBImage>>> m_pDIB;

 private:
  bool ReadBlock(int32_t frame, int32_t block, CDIBImage& bitmap, const char* caller);
};

// What playback needs of the view.
class IAnimationView {
 public:
  virtual ~IAnimationView() = default;
  virtual int32_t GetClientWidth() const = 0;
  virtual int32_t GetScrollableWidth() const = 0;
  virtual int32_t GetScrollX() const = 0;
  virtual int32_t GetScrollY() const = 0;
  virtual void ScrollTo(int32_t x, int32_t y) = 0;
  // Draws the picture into the window at (0, 0) from the scroll position.
  virtual void DrawPicture(const CDIBImage& picture, int32_t scrollX, int32_t scrollY) = 0;
  // Dispatches the waiting window messages (the view's Stop Animation sets the stop flag).
  virtual void PumpMessages() = 0;
};

class CAnimRel5 {
 public:
  using Clock = std::function<std::chrono::steady_clock::time_point()>;
  virtual ~CAnimRel5() = default;

  // Plays until stopped; false with the error on the list when it could not start.
  bool ViewAnimate(const std::string& descriptionPath, CDIBImage& picture, IAnimationView& view);
  // Writes every block of every frame as "<base>FR%03ldBL%03ld" + .png, .bmp or .jpg
  // (image type 0, 1, 2); 1 when all were written.
  int32_t BlockExport(const std::string& descriptionPath, int32_t imageType);

  int32_t m_bStop = 1;
  int32_t m_bPan = 0;
  int32_t m_nPanTime = 10;  // seconds for one sweep across the scrollable width
  // The monotonic clock and the sleep of the pacing (replaceable for tests).
  Clock m_Now = [] { return std::chrono::steady_clock::now(); };
  std::function<void(std::chrono::milliseconds)> m_Sleep;

  // The last playback: frames shown, the busy share and the rate reported.
  int64_t m_nShown = 0;
  double m_dBusy = 0;
  int64_t m_nMaxRate = 0;
};
