// Videos written through FFmpeg and read back by ffprobe and ffmpeg: codec, tag, size,
// frame count and rate, the colours of a frame, the codec list and its file, and a failed
// recording that keeps the old video.
#include "scene3d/engine/animation/avifile.h"

#include "foundation/errors/errorlist.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <sched.h>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::string Shell(const std::string& command) {
  std::string out;
  FILE* p = popen(command.c_str(), "r");
  if (!p) return out;
  std::array<char, 4096> buf{};
  size_t n = 0;
  while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) out.append(buf.data(), n);
  pclose(p);
  return out;
}

std::string Probe(const std::string& path) {
  return Shell("ffprobe -v error -count_frames -select_streams v:0 -show_entries "
             "stream=codec_name,codec_tag_string,width,height,nb_read_frames,r_frame_rate "
             "-of csv=p=0 '" + path + "'");
}

// Quadrant colours as red, green, blue: top-left, top-right, bottom-left, bottom-right.
constexpr uint8_t kQuadrants[4][3] = {{200, 40, 40}, {40, 180, 60}, {50, 60, 210}, {230, 220, 90}};

// A frame of the four quadrants, rows bottom-up: 24 bits blue-green-red as a bitmap holds
// them, 32 bits red-green-blue-alpha as the view's read-back gives them.
std::vector<uint8_t> QuadrantFrame(int w, int h, int bits = 24) {
  const size_t n = static_cast<size_t>(bits / 8);
  std::vector<uint8_t> px(static_cast<size_t>(w) * h * n);
  for (int row = 0; row < h; ++row) {
    const int y = h - 1 - row;  // from the top
    for (int x = 0; x < w; ++x) {
      const uint8_t* c = kQuadrants[(y < h / 2 ? 0 : 2) + (x < w / 2 ? 0 : 1)];
      uint8_t* p = &px[(static_cast<size_t>(row) * w + x) * n];
      if (bits == 32)
        p[0] = c[0], p[1] = c[1], p[2] = c[2], p[3] = 255;
      else
        p[0] = c[2], p[1] = c[1], p[2] = c[0];
    }
  }
  return px;
}

bool Record(const std::string& path, const char* fourcc, int w, int h, int frames,
            std::string* status = nullptr, int bits = 24) {
  CAviFile avi(path, FourCCFromText(fourcc), 25);
  const std::vector<uint8_t> frame = QuadrantFrame(w, h, bits);
  for (int i = 0; i < frames; ++i)
    if (avi.AddFrame(w, h, frame.data(), bits) != 0) {
      if (status) *status = avi.GetStatusText();
      return false;
    }
  return true;
}

TEST(AviFile, VideosReadBackWithTheirCodecSizeRateAndColours) {
  qvtest::TempDir dir;
  struct Case {
    const char* fourcc;
    int w, h;
    const char* probe;
    int tolerance;
    int bits = 24;
  };
  const Case cases[] = {
      {"XVID", 320, 240, "mpeg4,XVID,320,240,25/1,50", 6},
      {"XVID", 321, 241, "mpeg4,XVID,322,242,25/1,50", 6},
      {"IYUV", 320, 240, "rawvideo,IYUV,320,240,25/1,50", 4},
      // The view's read-back as it comes, and an odd one padded.
      {"XVID", 320, 240, "mpeg4,XVID,320,240,25/1,50", 6, 32},
      {"XVID", 321, 241, "mpeg4,XVID,322,242,25/1,50", 6, 32},
      {"IYUV", 321, 240, "rawvideo,IYUV,322,240,25/1,50", 4, 32},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.probe) + " from " + std::to_string(c.bits) + " bits");
    const std::string path = dir / "clip.avi";
    ASSERT_TRUE(Record(path, c.fourcc, c.w, c.h, 50, nullptr, c.bits));  // 2 seconds at 25 a second
    EXPECT_EQ(Probe(path), std::string(c.probe) + "\n");
    // Frame 10 decoded to RGB: each quadrant's mean away from its edges.
    const std::string raw = Shell("ffmpeg -v error -i '" + path +
                                "' -vf 'select=eq(n\\,10)' -frames:v 1 -f rawvideo "
                                "-pix_fmt rgb24 -");
    const int W = c.w + c.w % 2, H = c.h + c.h % 2;
    ASSERT_EQ(raw.size(), static_cast<size_t>(W) * H * 3);
    for (int q = 0; q < 4; ++q) {
      const int x0 = (q % 2) ? c.w / 2 + 16 : 16, y0 = (q / 2) ? c.h / 2 + 16 : 16;
      double sum[3] = {0, 0, 0};
      int n = 0;
      for (int y = y0; y < y0 + c.h / 2 - 32; ++y)
        for (int x = x0; x < x0 + c.w / 2 - 32; ++x, ++n)
          for (int k = 0; k < 3; ++k)
            sum[k] += static_cast<unsigned char>(raw[(static_cast<size_t>(y) * W + x) * 3 + k]);
      for (int k = 0; k < 3; ++k)
        EXPECT_NEAR(sum[k] / n, kQuadrants[q][k], c.tolerance) << "quadrant " << q << " channel " << k;
    }
  }
}

// The encoder works on every core it is given, in a fixed number of slices: the file is the
// same byte for byte on one core as on all of them, and its padded edge repeats the picture.
TEST(AviFile, TheVideoIsTheSameOnOneCoreAsOnAll) {
  qvtest::TempDir dir;
  cpu_set_t all;
  ASSERT_EQ(sched_getaffinity(0, sizeof all, &all), 0);
  const std::string many = dir / "many.avi", one = dir / "one.avi";
  ASSERT_TRUE(Record(many, "XVID", 321, 241, 30, nullptr, 32));
  cpu_set_t single;
  CPU_ZERO(&single);
  for (int c = 0; c < CPU_SETSIZE; ++c)
    if (CPU_ISSET(c, &all)) {
      CPU_SET(c, &single);
      break;
    }
  ASSERT_EQ(sched_setaffinity(0, sizeof single, &single), 0);
  const bool recorded = Record(one, "XVID", 321, 241, 30, nullptr, 32);
  sched_setaffinity(0, sizeof all, &all);
  ASSERT_TRUE(recorded);
  EXPECT_EQ(qvtest::ReadAll(one), qvtest::ReadAll(many));
  // The padded right column and bottom row are the picture's own edge: the bottom-right
  // quadrant's colour.
  const std::string raw = Shell("ffmpeg -v error -i '" + one + "' -frames:v 1 -f rawvideo -pix_fmt rgb24 -");
  ASSERT_EQ(raw.size(), size_t(322) * 242 * 3);
  for (auto [x, y] : {std::pair{321, 200}, {300, 241}, {321, 241}})
    for (int k = 0; k < 3; ++k)
      EXPECT_NEAR(static_cast<unsigned char>(raw[(size_t(y) * 322 + x) * 3 + k]), kQuadrants[3][k], 12)
          << x << " " << y << " channel " << k;
}

TEST(AviFile, AFailedRecordingKeepsTheOldVideo) {
  qvtest::TempDir dir;
  const std::string path = dir / "ASMP001.avi";
  ASSERT_TRUE(Record(path, "XVID", 64, 48, 3));
  const std::string old = qvtest::ReadAll(path);
  std::string status;
  EXPECT_FALSE(Record(path, "IV50", 64, 48, 1, &status));
  EXPECT_EQ(status, "Unable to create compressed video stream.\n\nCheck the available codecs in "
                    "File / Preferences\n\nIf problems persist then please contact Kelmor.");
  EXPECT_EQ(qvtest::ReadAll(path), old);
  size_t files = 0;
  for (const auto& e : fs::directory_iterator(dir.Path())) files += e.is_regular_file();
  EXPECT_EQ(files, 1u);  // no temporary file left
  // A recording stopped after 10 frames replaces it with a 10-frame video.
  ASSERT_TRUE(Record(path, "XVID", 64, 48, 10));
  EXPECT_EQ(Probe(path), "mpeg4,XVID,64,48,25/1,10\n");
  // A folder that cannot take the file: the file-name text.
  EXPECT_FALSE(Record((dir / "missing") + "/x.avi", "XVID", 64, 48, 1, &status));
  EXPECT_EQ(status.rfind("Unable to create the video file : \n\n", 0), 0u);
  // Every further frame of a failed writer fails.
  CAviFile avi(path, FourCCFromText("IV50"), 25);
  const auto frame = QuadrantFrame(8, 8);
  EXPECT_EQ(avi.AddFrame(8, 8, frame.data(), 24), CAviFile::kFail);
  EXPECT_EQ(avi.AddFrame(8, 8, frame.data(), 24), CAviFile::kFail);
}

TEST(FourCC, CodesAndTheCodecList) {
  EXPECT_EQ(FourCCFromText("XVID"), 0x44495658u);
  EXPECT_EQ(FourCCFromText("ab1"), 0x00316261u);  // the fourth byte is the text's end
  EXPECT_EQ(FourCCText(0x00316261u), "ab1");
  FourCCData list;
  list.SetDefaults();
  ASSERT_GE(list.m_FourCCs.size(), 3u);
  // Preferred first, in their order; IV50 has no encoder.
  EXPECT_EQ(list.m_FourCCs[0], "XVID");
  EXPECT_EQ(list.m_FourCCs[1], "cvid");
  EXPECT_EQ(list.m_FourCCs[2], "IYUV");
  EXPECT_EQ(std::count(list.m_FourCCs.begin(), list.m_FourCCs.end(), "IV50"), 0);
  const size_t n = list.m_FourCCs.size();
  list.SetDefaults();
  EXPECT_EQ(list.m_FourCCs.size(), n);  // no duplicates the second time
  // Every code listed records frames; the ones made for broadcast sizes at one of those.
  qvtest::TempDir dir;
  for (const std::string& f : list.m_FourCCs) {
    std::string status;
    bool ok = Record(dir / "c.avi", f.c_str(), 64, 48, 2, &status);
    for (auto [w, h] : {std::pair{352, 288}, {720, 576}})
      if (!ok) ok = Record(dir / "c.avi", f.c_str(), w, h, 2, &status);
    EXPECT_TRUE(ok) << f << ": " << status;
  }
}

TEST(FourCC, TheCodecListFileRoundTrips) {
  qvtest::TempDir dir;
  GetErrorList().ClearError();
  FourCCData list;
  EXPECT_EQ(list.m_strProjectName, "NONE");
  list.m_FourCCs = {"XVID", "cvid", "MJPG"};
  const std::string path = dir / "codecs.qvc";
  ASSERT_TRUE(list.OnSaveDocument(path));
  const std::string bytes = qvtest::ReadAll(path);
  EXPECT_EQ(bytes.rfind("[QVFOURCCDATA]           Release=5.0 Format=4.1\r\n", 0), 0u) << bytes;
  EXPECT_NE(bytes.find("NoOfFourCCs=             3\r\nFOURCC=                  XVID\r\n"),
            std::string::npos);
  FourCCData back;
  ASSERT_TRUE(back.OnOpenDocument(path));
  EXPECT_EQ(back.m_FourCCs, list.m_FourCCs);
  EXPECT_EQ(back.m_strProjectName, "NONE");
  std::string later = bytes;
  later.replace(later.find("4.1"), 3, "4.2");
  dir.Write("later.qvc", later);
  EXPECT_FALSE(back.OnOpenDocument(dir / "later.qvc"));
  EXPECT_EQ(GetErrorList().GetError(), 15019);
  EXPECT_TRUE(back.m_FourCCs.empty());
  std::string cut = bytes.substr(0, bytes.find("[ENDFOURCCS]"));
  dir.Write("cut.qvc", cut);
  EXPECT_FALSE(back.OnOpenDocument(dir / "cut.qvc"));
  EXPECT_EQ(GetErrorList().GetError(), 15020);
}

}  // namespace
