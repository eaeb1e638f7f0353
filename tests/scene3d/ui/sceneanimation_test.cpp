// The video file's name as typed and the frame-rate dialog's estimates of the video.
#include "scene3d/ui/sceneanimation.h"

#include "tests/support/qtapp.h"

#include <QDialog>
#include <QLabel>
#include <gtest/gtest.h>

#include <utility>

namespace {

TEST(VideoFile, TypedNamesEndInAvi) {
  const std::pair<const char*, const char*> cases[] = {
      {"Quorvane3D/ASMP001", "Quorvane3D/ASMP001.avi"},
      {"Quorvane3D/flight.mpg", "Quorvane3D/flight.avi"},
      {"Quorvane3D/flight.v1.mov", "Quorvane3D/flight.v1.avi"},
      {"Quorvane3D/FLIGHT.AVI", "Quorvane3D/FLIGHT.AVI"},
      {"Quorvane.3D/flight", "Quorvane.3D/flight.avi"},
  };
  for (auto [typed, want] : cases) EXPECT_EQ(VideoFileName(typed), want) << typed;
}

TEST(VideoFile, TheFrameRateDialogEstimatesTheVideo) {
  // 1500 m at 50 m/s: 30 s, 750 frames at 25 a second, 375 s to make at 2 a second.
  EXPECT_EQ(VideoLengthText(1500, 50, 25), "At 30 secs long the animation will have 750 frames.");
  EXPECT_EQ(VideoGenerationText(1500, 50, 25),
            "Using a typical factor of 2 fps, generation will take 6 min 15 secs.");
  EXPECT_EQ(VideoLengthText(7319, 50, 5), "At 2 min 26 secs long the animation will have 730 frames.");
  EXPECT_EQ(VideoGenerationText(100, 50, 25), "Using a typical rate of 2 fps, generation will take 25 secs.");
  CVideoFPSDlg dialog;
  dialog.m_strCodec = "XVID";
  dialog.m_dLength = 1500;
  dialog.OnInitDialog();
  bool shown = false;
  for (QLabel* l : dialog.GetWindow()->findChildren<QLabel*>())
    shown |= l->text() == "At 30 secs long the animation will have 750 frames.";
  EXPECT_TRUE(shown);
}

}  // namespace
