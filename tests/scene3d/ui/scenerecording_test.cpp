// Recording the sample's flight through the 3D program's window: from a view of odd size,
// at the path's own speed.
#include "platform/filechoice.h"
#include "platform/ui/frame/frame.h"
#include "platform/ui/frame/pump.h"
#include "scene3d/ui/cosginterface.h"
#include "scene3d/ui/qvsceneframe.h"
#include "scene3d/ui/qvsceneview.h"
#include "scene3d/ui/qvscener5doc.h"
#include "scene3d/ui/scenebars.h"
#include "scene3d/data/animationdata.h"
#include "scene3d/engine/animation/avifile.h"
#include "scene3d/engine/view/cosgview.h"
#include "scene3d/engine/view/guistate.h"
#include "scene3d/engine/terrain/qvheightgrid.h"
#include "scene3d/engine/view/qvviewer.h"
#include "tests/scene3d/ui/sceneprogram.h"
#include "tests/scene3d/engine/patheyes.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QMainWindow>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <gtest/gtest.h>
#include <osg/Camera>
#include <osgViewer/Viewer>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

class SceneRecording : public qvtest::SceneProgramTest {};

using qvtest::EyeAtDraw;

// The mean difference of two pictures of the same size, rows top-down red, green, blue
// against rows bottom-up red, green, blue, alpha; and the share of pixels off by more than 24.
struct Difference {
  double mean = 0, far = 0;
};
Difference Compare(const uint8_t* video, const std::vector<uint8_t>& drawn, int w, int h) {
  Difference d;
  size_t far = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      int most = 0;
      for (int c = 0; c < 3; ++c) {
        const int e = std::abs(int(video[(size_t(y) * w + x) * 3 + c]) - int(drawn[(size_t(h - 1 - y) * w + x) * 4 + c]));
        d.mean += e;
        most = std::max(most, e);
      }
      if (most > 24) ++far;
    }
  d.mean /= 3.0 * w * h;
  d.far = double(far) / (double(w) * h);
  return d;
}

std::string Output(const std::string& command) {
  std::string out;
  FILE* p = popen(command.c_str(), "r");
  if (!p) return out;
  char buffer[4096];
  for (size_t n; (n = fread(buffer, 1, sizeof buffer, p)) > 0;) out.append(buffer, n);
  pclose(p);
  return out;
}

}  // namespace

// A view of odd width and height: Record narrows the frame window by a pixel each way, its
// top-left corner kept, and the video is the view's new even size. Flown at the path's own
// 50 m/s and stopped after a few frames, each frame's eye lies 2 m further along the path,
// and the video's frames hold the view's pictures, the right way up. A maximised window
// is not narrowed: the user is told, and the video is padded.
TEST_F(SceneRecording, AnOddViewIsNarrowedAndTheFlightGoesAtThePathsSpeed) {
  CQvSceneApp app;
  ASSERT_TRUE(Start(app));
  CQvSceneFrame& frame = *app.GetMainFrame();
  auto* window = static_cast<QMainWindow*>(app.GetMainWindow());
  CQvSceneR5Doc& doc = *app.GetDocument();
  ASSERT_TRUE(doc.OnOpenDocument(run));
  CQvSceneView& view = frame.GetView();
  COSGInterface* osg = view.GetOSGInterface();
  ASSERT_TRUE(doc.OpenAnimationFile(folder + "/Quorvane3D/ASMP001.qva"));
  const qv::Animation* path = doc.GetAnimationData().GetSelectedAnimation();
  ASSERT_NE(path, nullptr);
  ASSERT_DOUBLE_EQ(path->Speed, 50);
  // The bars a drawn frame and the recording show, shown now so the view keeps its size
  // from here on.
  CVideoBar& bar = *frame.GetVideoBar();
  bar.Bar()->show();
  frame.GetViewBar()->Bar()->show();
  // The view made odd both ways by the window's size, wide enough for every bar to keep
  // to its row.
  window->resize(1101, 641);
  for (int n = 0; n < 50; ++n) QApplication::processEvents();
  for (int round = 0; round < 4; ++round) {
    const plat::Rect r = view.GetClientRect();
    if (r.Width() % 2 == 1 && r.Height() % 2 == 1) break;
    window->resize(window->width() + (r.Width() % 2 == 0), window->height() + (r.Height() % 2 == 0));
    for (int n = 0; n < 50; ++n) QApplication::processEvents();
  }
  const int oddW = view.GetClientRect().Width(), oddH = view.GetClientRect().Height();
  ASSERT_EQ(oddW % 2, 1);
  ASSERT_EQ(oddH % 2, 1);
  ASSERT_FALSE(osg->Paint(oddW, oddH).isNull()) << "the scene was not loaded";
  ASSERT_EQ(osg->GetView()->GetSurface()->Width(), oddW);
  const QPoint corner = window->pos();
  const QSize size = window->size();
  // Frames decoded without loss of layout: rawvideo.
  FourCCData codecs;
  codecs.SetDefaults();
  ASSERT_NE(std::find(codecs.m_FourCCs.begin(), codecs.m_FourCCs.end(), "IYUV"), codecs.m_FourCCs.end());
  osg->GetGUIState()->m_DefaultCodec = "IYUV";

  messages->Clear();
  plat::ScopedScriptedFileChoice choices;
  choices->QueueAnswer(folder + "/Quorvane3D/Odd");
  std::vector<osg::Vec3d> eyes;
  plat::Rect asked;
  // The narrowing lets events through before the frame rate is asked for: the dialog is
  // watched for until it comes.
  QTimer answer;
  answer.setInterval(5);
  QObject::connect(&answer, &QTimer::timeout, [&] {
    auto* dlg = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!dlg || dlg->windowTitle() != "Video Frames per Second") return;
    answer.stop();
    // Asked for after the view took its new size.
    asked = view.GetClientRect();
    osg->GetView()->GetSurface()->GetViewer()->getCamera()->setFinalDrawCallback(new EyeAtDraw(&eyes));
    dlg->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
  });
  answer.start();
  frame.UpdateCommandUI();
  QAction* record = plat::FindCommandAction(window, 3605);
  ASSERT_NE(record, nullptr);
  ASSERT_TRUE(record->isEnabled());
  record->trigger();
  ASSERT_FALSE(answer.isActive()) << "the frame rate was not asked for";
  EXPECT_EQ(asked.Width(), oddW - 1);
  EXPECT_EQ(asked.Height(), oddH - 1);
  EXPECT_EQ(window->pos(), corner);
  EXPECT_EQ(window->size(), QSize(size.width() - 1, size.height() - 1));
  ASSERT_TRUE(osg->GetView()->IsRecording());
  const int w = osg->GetView()->GetSurface()->Width(), h = osg->GetView()->GetSurface()->Height();
  EXPECT_EQ(w, oddW - 1);
  EXPECT_EQ(h, oddH - 1);
  // The picture of the last frame written, taken before Stop draws one more.
  std::vector<uint8_t> drawn;
  for (int n = 0, seen = 0; n < 200000 && seen < 12; ++n) {
    QApplication::processEvents();
    if (osg->GetView()->GetFramesWritten() == seen) continue;
    seen = osg->GetView()->GetFramesWritten();
    drawn = osg->GetView()->GetSurface()->Colour();
  }
  ASSERT_TRUE(plat::IsBusy()) << "the recording ended early";
  osg::Camera* camera = osg->GetView()->GetSurface()->GetViewer()->getCamera();
  camera->setFinalDrawCallback(nullptr);
  bar.Action(CVideoBar::idStop)->trigger();
  EXPECT_FALSE(osg->GetView()->IsRecording());
  EXPECT_TRUE(messages->Texts().empty()) << messages->Texts()[0];
  const int32_t frames = osg->GetView()->GetFramesWritten();
  ASSERT_GE(frames, 12);
  ASSERT_EQ(eyes.size(), static_cast<size_t>(frames));

  // Frame k where the path is k steps of 50 / 25 m along it.
  ASSERT_TRUE(qvtest::EyesFollowPath(eyes, *path, *osg->GetView()->GetQVViewer()->GetHeightGrid(), 50.0 / 25));

  // The video at the view's even size, every frame written.
  const std::string video = folder + "/Quorvane3D/Odd.avi";
  std::string probe = Output("ffprobe -v error -count_frames -select_streams v:0 -show_entries "
                          "stream=codec_name,codec_tag_string,width,height,nb_read_frames -of csv=p=0 '" +
                             video + "'");
  while (!probe.empty() && (probe.back() == '\n' || probe.back() == '\r')) probe.pop_back();
  EXPECT_EQ(probe, "rawvideo,IYUV," + std::to_string(w) + "," + std::to_string(h) + "," + std::to_string(frames));

  // Its frames decoded: the last against the view's last picture, the first (after the
  // camera's jump to the path's start) with its terrain paged in like the next. A frame
  // shifted by a pixel a row, flipped or of another size is far off; the colour
  // conversion's rounding and halved colour resolution are not.
  const fs::path raw = dir / "frames.rgb";
  Output("ffmpeg -v error -y -i '" + video + "' -f rawvideo -pix_fmt rgb24 '" + raw.string() + "'");
  std::ifstream in(raw, std::ios::binary);
  const std::vector<uint8_t> decoded((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const size_t frameBytes = size_t(w) * h * 3;
  ASSERT_EQ(decoded.size(), frameBytes * frames);
  ASSERT_EQ(drawn.size(), size_t(w) * h * 4);
  const Difference last = Compare(&decoded[frameBytes * (frames - 1)], drawn, w, h);
  EXPECT_LT(last.mean, 2.0);
  EXPECT_LT(last.far, 0.01);
  std::vector<uint8_t> second(size_t(w) * h * 4);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      for (int c = 0; c < 3; ++c) second[(size_t(h - 1 - y) * w + x) * 4 + c] = decoded[frameBytes + (size_t(y) * w + x) * 3 + c];
  const Difference first = Compare(&decoded[0], second, w, h);
  EXPECT_LT(first.mean, 2.0);
  EXPECT_LT(first.far, 0.01);
  // The picture has both sky and ground, so a shift shows.
  std::vector<uint8_t> flipped(drawn.size());
  for (int y = 0; y < h; ++y) std::copy_n(&drawn[size_t(y) * w * 4], size_t(w) * 4, &flipped[size_t(h - 1 - y) * w * 4]);
  const Difference upsideDown = Compare(&decoded[frameBytes * (frames - 1)], flipped, w, h);
  EXPECT_GT(upsideDown.mean, 10.0);
  EXPECT_GT(upsideDown.far, 0.1);
  for (const auto& e : fs::directory_iterator(folder + "/Quorvane3D")) EXPECT_NE(e.path().extension(), ".tmp") << e.path();

  // Maximised, the window keeps its size: the user is told, and the recorder pads the
  // frames to even sides.
  window->setWindowState(Qt::WindowMaximized);
  for (int n = 0; n < 50; ++n) QApplication::processEvents();
  ASSERT_TRUE(window->isMaximized());
  // The view's height made odd inside the maximised window by a taller status bar.
  if (view.GetClientRect().Height() % 2 == 0) {
    window->statusBar()->setFixedHeight(window->statusBar()->height() + 1);
    for (int n = 0; n < 50; ++n) QApplication::processEvents();
  }
  const plat::Rect maximised = view.GetClientRect();
  ASSERT_EQ(maximised.Height() % 2, 1);
  const QSize before = window->size();
  messages->Clear();
  choices->QueueAnswer(folder + "/Quorvane3D/Padded");
  answer.start();
  frame.UpdateCommandUI();
  record->trigger();
  ASSERT_FALSE(answer.isActive()) << "the frame rate was not asked for";
  EXPECT_EQ(window->size(), before);
  ASSERT_TRUE(osg->GetView()->IsRecording());
  EXPECT_EQ(osg->GetView()->GetSurface()->Width(), maximised.Width());
  EXPECT_EQ(osg->GetView()->GetSurface()->Height(), maximised.Height());
  ASSERT_EQ(messages->Texts().size(), 1u);
  EXPECT_EQ(messages->Texts()[0], "The 3D display window has an odd dimension and you may\n"
                                  "get an error message suggesting reducing the screen size.\n\n"
                                  "You could try full screen using the 'R' key to start recording.");
  for (int n = 0; n < 200000 && osg->GetView()->GetFramesWritten() < 2; ++n) QApplication::processEvents();
  osg->GetView()->GetSurface()->GetViewer()->getCamera()->setFinalDrawCallback(nullptr);
  bar.Action(CVideoBar::idStop)->trigger();
  probe = Output("ffprobe -v error -select_streams v:0 -show_entries stream=width,height -of csv=p=0 '" +
                 folder + "/Quorvane3D/Padded.avi'");
  EXPECT_EQ(probe, std::to_string(maximised.Width() + maximised.Width() % 2) + "," +
                       std::to_string(maximised.Height() + 1) + "\n");
}
