// The frame writer: rotor steps, blocks clipped and merged, every block of every frame a
// member that GDAL's PNG driver reads back (bottom row first) as the picture's pixels, the
// same archive on one core and on all, and frames rendered through the pipeline each
// starting again from the photograph.
#include "photomontage/animation/animate.h"
#include "photomontage/animation/animplay.h"
#include "photomontage/archive/archiveimage.h"
#include "photomontage/archive/archiveobject.h"

#include <gdal.h>
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>

#include "foundation/errors/errorlist.h"
#include "tests/photomontage/render/renderpipefixture.h"

namespace {

using namespace pipetest;

struct Member {
  int64_t position = 0, size = 0;
};

// The members of a frame archive, found from its bytes alone: the directory blocks from
// byte 12 on, each capacity, next, used and entries (position, size, name length, name).
std::map<std::string, Member> Directory(const std::string& bytes) {
  std::map<std::string, Member> out;
  auto get = [&](size_t at, size_t n) {
    uint64_t v = 0;
    for (size_t i = 0; i < n; ++i) v |= uint64_t(uint8_t(bytes.at(at + i))) << (8 * i);
    return v;
  };
  size_t block = 12;
  while (block) {
    const uint64_t used = get(block + 12, 4);
    for (size_t at = block + 16; at < block + 16 + used;) {
      const Member m{int64_t(get(at, 8)), int64_t(get(at + 8, 8))};
      const size_t length = get(at + 16, 4);
      out[bytes.substr(at + 20, length)] = m;
      at += 20 + length;
    }
    block = get(block + 4, 8);
  }
  return out;
}

// A member decoded by GDAL through /vsisubfile/, as RGB rows in the PNG's order.
std::vector<uint8_t> GdalRead(const std::string& path, const Member& m, int& w, int& h) {
  GDALAllRegister();
  const std::string name = "/vsisubfile/" + std::to_string(m.position) + "_" +
                           std::to_string(m.size) + "," + path;
  GDALDatasetH ds = GDALOpen(name.c_str(), GA_ReadOnly);
  if (!ds) return {};
  w = GDALGetRasterXSize(ds), h = GDALGetRasterYSize(ds);
  std::vector<uint8_t> rgb(size_t(w) * h * 3);
  int bands[3] = {1, 2, 3};
  const CPLErr e = GDALDatasetRasterIO(ds, GF_Read, 0, 0, w, h, rgb.data(), w, h, GDT_Byte, 3,
                                       bands, 3, 3 * w, 1);
  GDALClose(ds);
  return e == CE_None && GDALGetRasterCount(ds) >= 0 ? rgb : std::vector<uint8_t>{};
}

void Noise(CDIBImage& pic, uint32_t seed) {
  std::mt19937 gen(seed);
  for (int32_t y = 0; y < pic.GetHeight(); ++y) {
    uint8_t* row = pic.GetImageRow(y);
    for (int32_t i = 0; i < 3 * pic.GetWidth(); ++i) row[i] = uint8_t(gen());
  }
}

// A writer of frames over a folder, with three blocks: one reaching past the left edge,
// one past the bottom, and one inside.
struct Writer {
  plat::ScopedScriptedMessages messages;
  qvtest::TempDir dir;
  CAnimate anim;
  static constexpr int32_t W = 90, H = 60;
  explicit Writer(int32_t frames = 3) {
    anim.AllocateFrames(3);
    anim.SetFileNames(dir / "Run1");
    anim.NoOfFrames = frames;
    anim.TimeStep = 0.1;
    anim.AddBlock(true, 5, 20, -4, 17, H);
    anim.AddBlock(true, 50, 25, 30, 11, H);
    anim.AddBlock(true, 2, 9, 60, 30, H);
  }
  // Frames of noise, each handed over in turn; the pictures kept for comparison.
  std::vector<std::unique_ptr<CDIBImage>> Run() {
    std::vector<std::unique_ptr<CDIBImage>> frames;
    for (int32_t f = 0; f < anim.NoOfFrames; ++f) {
      auto pic = std::make_unique<CDIBImage>();
      EXPECT_TRUE(pic->CreateImage(24, W, H, 1));
      Noise(*pic, 17 + f);
      EXPECT_TRUE(anim.CopyDIB(*pic, f)) << GetErrorList().GetText();
      frames.push_back(std::move(pic));
    }
    return frames;
  }
};

TEST(Animate, RotationStepsTurnWholeBladeSpacings) {
  const struct {
    double timeStep;
    int32_t frames;
    float rpm;
    int32_t blades;
    double speedUp, step;
  } cases[] = {
      {0.1, 20, 15, 3, 0, 12},     // 1.5 passings round to 2: 2 x 120 / 20
      {0.1, 20, 15, 3, 100, 18},   // twice as fast: 3 passings
      {0.05, 24, 20, 2, 0, 7.5},   // 0.8 passings round to 1: 180 / 24
      {0.1, 20, 0, 3, 0, 0},       // no speed: stands still
      {0.1, 20, 15, 0, 0, 0},      // no blades
      {0.1, 20, 15, 3, -100, 0},   // slowed to nothing
  };
  for (const auto& c : cases) {
    CAnimate a;
    a.NoOfFrames = c.frames, a.TimeStep = c.timeStep, a.SpeedUp = c.speedUp;
    const float rpm[2] = {c.rpm, 15};
    const int32_t blades[2] = {c.blades, 3};
    a.SetRotationSteps(2, rpm, blades);
    EXPECT_DOUBLE_EQ(a.GetRotationStep(0), c.step) << c.rpm << " rpm " << c.blades << " blades";
    // The other turbine keeps its own step whatever the first one does.
    const double other = std::trunc(c.timeStep * c.frames * 360 / (60 / ((c.speedUp / 100 + 1) * 15)) / 120 + 0.5) * 120 / c.frames;
    EXPECT_DOUBLE_EQ(a.GetRotationStep(1), other);
  }
}

TEST(Animate, BlocksAreClippedToThePictureRowsAndMerged) {
  CAnimate a;
  a.AllocateFrames(8);
  EXPECT_EQ(a.ClipBlock(true, -20, 50, 5, 10, 100), 30);  // starts 20 rows above the top
  EXPECT_EQ(a.VerticalOrig[0], 0);
  EXPECT_EQ(a.ClipBlock(true, 90, 30, 200, 10, 100), 10);  // cut at the last row
  EXPECT_EQ(a.ClipBlock(false, 10, 5, 0, 10, 100), 5);     // counted, not recorded
  EXPECT_EQ(a.ClipBlock(true, 120, 5, 0, 10, 100), -20);   // below the picture: not recorded
  EXPECT_EQ(a.NoOfBlocks, 2);
  EXPECT_EQ(a.VerticalLength, (std::vector<int32_t>{30, 10}));

  // Three blocks of which only the first and third overlap; then two sharing a column.
  CAnimate m;
  m.AllocateFrames(8);
  m.AddBlock(true, 0, 10, 0, 10, 100);
  m.AddBlock(true, 0, 10, 50, 10, 100);
  m.AddBlock(true, 5, 10, 5, 10, 100);
  m.MergeBlocks();
  ASSERT_EQ(m.NoOfBlocks, 2);
  EXPECT_EQ(m.HorizontalOrig, (std::vector<int32_t>{0, 50}));
  EXPECT_EQ(m.HorizontalLength, (std::vector<int32_t>{15, 10}));
  EXPECT_EQ(m.VerticalLength, (std::vector<int32_t>{15, 10}));
  m.AddBlock(true, 9, 10, 59, 4, 100);  // shares the second block's last column and row
  m.MergeBlocks();
  ASSERT_EQ(m.NoOfBlocks, 2);
  EXPECT_EQ(m.HorizontalLength[1], 13);
  EXPECT_EQ(m.VerticalLength[1], 19);
}

TEST(Animate, LargeAnimationsAreAnnouncedAndStillWritten) {
  plat::ScopedScriptedMessages messages;
  CAnimate a;
  a.AllocateFrames(1);
  a.NoOfFrames = 100;
  a.AddBlock(true, 0, 4000, 0, 4750, 5000);  // 19 megapixels
  EXPECT_EQ(a.CheckSize(), 1900);
  ASSERT_EQ(messages->Texts().size(), 1u);
  EXPECT_EQ(messages->Texts()[0].rfind("Size of archive file estimated to be 1901MB.\n\n", 0), 0u);
  EXPECT_EQ(a.NoOfArchives, 1);
  a.NoOfFrames = 94;
  messages->Clear();
  a.CheckSize();
  EXPECT_TRUE(messages->Texts().empty());
}

TEST(Animate, EveryMemberDecodedByGdalIsItsBlockBottomRowFirst) {
  Writer w;
  const auto frames = w.Run();
  EXPECT_EQ(w.anim.GetArchive()->GetState(), 4);  // closed after the last frame, name kept
  const std::string path = w.dir / "Run1-F1To3.pnga";
  const std::string bytes = qvtest::ReadAll(path);
  const auto members = Directory(bytes);
  ASSERT_EQ(members.size(), 9u);
  for (int32_t f = 0; f < 3; ++f)
    for (int32_t b = 0; b < 3; ++b) {
      SCOPED_TRACE(CAnimate::MemberName(f, b));
      ASSERT_TRUE(members.count(CAnimate::MemberName(f, b)));
      int gw = 0, gh = 0;
      const std::vector<uint8_t> rgb = GdalRead(path, members.at(CAnimate::MemberName(f, b)), gw, gh);
      ASSERT_FALSE(rgb.empty());
      const int32_t left = w.anim.HorizontalOrig[b], top = w.anim.VerticalOrig[b];
      ASSERT_EQ(gw, w.anim.HorizontalLength[b]);
      ASSERT_EQ(gh, w.anim.VerticalLength[b]);
      int wrong = 0;
      for (int r = 0; r < gh; ++r)
        for (int x = 0; x < gw; ++x) {
          const int32_t y = top + gh - 1 - r, px = left + x;
          const uint8_t* got = &rgb[(size_t(r) * gw + x) * 3];
          uint8_t want[3] = {255, 255, 255};  // beside the picture
          if (px >= 0 && px < w.W && y < w.H) {
            const uint8_t* p = frames[f]->GetImageRow(y) + 3 * px;
            want[0] = p[2], want[1] = p[1], want[2] = p[0];
          }
          wrong += std::memcmp(got, want, 3) != 0;
        }
      EXPECT_EQ(wrong, 0);
    }
}

TEST(Animate, OneCoreAndAllCoresWriteTheSameArchive) {
  Writer one(4), all(4);
  one.anim.m_nThreads = 1;
  all.anim.m_nThreads = 0;
  one.Run();
  all.Run();
  const std::string a = qvtest::ReadAll(one.dir / "Run1-F1To4.pnga");
  ASSERT_GT(a.size(), 4124u);
  EXPECT_EQ(a, qvtest::ReadAll(all.dir / "Run1-F1To4.pnga"));
}

TEST(Animate, NoArchiveNoFrame) {
  plat::ScopedScriptedMessages messages;
  qvtest::TempDir dir;
  CAnimate a;
  a.AllocateFrames(1);
  a.SetFileNames(dir / "missing/folder/Run");
  a.NoOfFrames = 2;
  a.AddBlock(true, 0, 4, 0, 4, 10);
  CDIBImage pic;
  ASSERT_TRUE(pic.CreateImage(24, 10, 10, 1));
  GetErrorList().ClearError();
  EXPECT_FALSE(a.CopyDIB(pic, 0));
  EXPECT_EQ(GetErrorList().GetError(), 10022);
  EXPECT_NE(GetErrorList().GetWhere().find("CAnimate::CopyDIB()"), std::string::npos);
  GetErrorList().ClearError();
  EXPECT_FALSE(a.CopyDIB(pic, 1));
  EXPECT_EQ(GetErrorList().GetError(), 15446);
}

// Frames rendered through the pipeline: the blades turn, and every frame starts from the
// photograph again, so no frame keeps the blades of the one before.
TEST(Animate, RenderedFramesTurnTheBladesOverAFreshPicture) {
  RenderFixture fx;
  CAnimate anim;
  anim.AllocateFrames(2);
  anim.SetFileNames(fx.dir / "Photomontage/Spin");
  anim.NoOfFrames = 4;
  anim.TimeStep = 1.0;  // three blade passings: 90 degrees a frame
  const float rpm[2] = {15, 15};
  const int32_t blades[2] = {3, 3};
  anim.SetRotationSteps(2, rpm, blades);
  ASSERT_GT(anim.GetRotationStep(0), 0);
  fx.pipe.m_pFrameWriter = &anim;
  CDIBImage pic;
  ASSERT_TRUE(pic.CreateImage(24, fx.W, fx.H, 2, 90, 140, 200));
  fx.pipe.RenderTurbines(&pic);
  fx.pipe.m_pFrameWriter = nullptr;
  EXPECT_TRUE(fx.messages->Texts().empty());
  ASSERT_GE(anim.NoOfBlocks, 1);
  const std::string path = fx.dir / "Photomontage/Spin-F1To4.pnga";
  const auto members = Directory(qvtest::ReadAll(path));
  ASSERT_EQ(members.size(), size_t(4 * anim.NoOfBlocks));
  std::vector<std::vector<uint8_t>> block0;
  std::vector<int> turbinePixels;
  for (int32_t f = 0; f < 4; ++f) {
    int gw = 0, gh = 0;
    block0.push_back(GdalRead(path, members.at(CAnimate::MemberName(f, 0)), gw, gh));
    ASSERT_FALSE(block0.back().empty());
    int n = 0;
    for (size_t i = 0; i < block0.back().size(); i += 3)
      n += !(block0.back()[i] == 90 && block0.back()[i + 1] == 140 && block0.back()[i + 2] == 200);
    turbinePixels.push_back(n);
  }
  for (int32_t f = 1; f < 4; ++f) {
    EXPECT_NE(block0[f], block0[f - 1]) << "frame " << f;  // the blades moved
    // Blades left over from earlier frames would grow the count frame by frame.
    EXPECT_LT(std::abs(turbinePixels[f] - turbinePixels[0]), turbinePixels[0] / 5 + 5) << f;
  }
}

// A window that records what playback draws, on a clock the test moves: each drawing
// costs a set time, each sleep passes as asked.
struct FakeView : IAnimationView {
  int32_t width = 90, scrollable = 90, x = 0;
  std::chrono::steady_clock::time_point now{};
  std::chrono::milliseconds drawCost{40};
  int64_t stopAfter = 5;
  CAnimRel5* player = nullptr;
  std::vector<std::vector<uint8_t>> drawn;  // the picture's rows top-down at every drawing
  std::vector<double> drawnAt;
  std::vector<int64_t> sleeps;
  int32_t GetClientWidth() const override { return width; }
  int32_t GetScrollableWidth() const override { return scrollable; }
  int32_t GetScrollX() const override { return x; }
  int32_t GetScrollY() const override { return 0; }
  void ScrollTo(int32_t nx, int32_t) override { x = nx; }
  void DrawPicture(const CDIBImage& p, int32_t, int32_t) override {
    std::vector<uint8_t> all;
    for (int32_t y = 0; y < p.GetHeight(); ++y)
      all.insert(all.end(), p.GetImageRow(y), p.GetImageRow(y) + 3 * p.GetWidth());
    drawn.push_back(std::move(all));
    drawnAt.push_back(std::chrono::duration<double, std::milli>(now.time_since_epoch()).count());
    now += drawCost;
  }
  void PumpMessages() override {
    if (int64_t(drawn.size()) >= stopAfter) player->m_bStop = 1;  // Stop Animation
  }
  void Attach(CAnimRel5& p) {
    player = &p;
    p.m_Now = [this] { return now; };
    p.m_Sleep = [this](std::chrono::milliseconds ms) {
      sleeps.push_back(ms.count());
      now += ms;
    };
  }
};

// A stored animation of three frames over a base picture.
struct Stored : Writer {
  std::vector<std::unique_ptr<CDIBImage>> frames;
  CDIBImage base;
  Stored() {
    frames = Run();
    anim.StoreFile(W, H);
    base.CreateImage(24, W, H, 2, 10, 20, 30);
  }
  std::string Description() const { return dir / "Run1.mva"; }
};

TEST(AnimationPlayback, EachDrawnFrameHasItsBlocksOverTheBasePicture) {
  Stored st;
  CAnimRel5 player;
  FakeView view;
  view.Attach(player);
  CDIBImage picture;
  ASSERT_TRUE(picture.CreateFrom(24, &st.base, true, false, false, false));
  ASSERT_TRUE(player.ViewAnimate(st.Description(), picture, view)) << GetErrorList().GetText();
  ASSERT_EQ(view.drawn.size(), 5u);
  for (size_t n = 0; n < view.drawn.size(); ++n) {
    const int32_t k = int32_t(n % 3);
    int wrong = 0;
    for (int32_t y = 0; y < st.H; ++y)
      for (int32_t x = 0; x < st.W; ++x) {
        // The last block drawn over a pixel gives it; outside every block the base stays.
        const uint8_t* want = st.base.GetImageRow(y) + 3 * x;
        for (int32_t b = 0; b < st.anim.NoOfBlocks; ++b) {
          const int32_t l = st.anim.HorizontalOrig[b], t = st.anim.VerticalOrig[b];
          if (x >= l && x < l + st.anim.HorizontalLength[b] && y >= t && y < t + st.anim.VerticalLength[b])
            want = st.frames[size_t(k)]->GetImageRow(y) + 3 * x;
        }
        wrong += std::memcmp(&view.drawn[n][(size_t(y) * st.W + x) * 3], want, 3) != 0;
      }
    EXPECT_EQ(wrong, 0) << "drawing " << n;
  }
  EXPECT_EQ(st.messages->Texts().back(),
            "Animation ended.\n\nThe maximum frame rate is 7\nfor this photomontage and display setting");
}

TEST(AnimationPlayback, FramesArePacedByTheMonotonicClock) {
  Stored st;
  const struct {
    int cost;
    std::vector<int64_t> sleeps;
    const char* message;
  } cases[] = {
      {40, {60, 60, 60, 60, 60}, "The maximum frame rate is 7"},  // busy 0.4: 3 / 0.4
      {150, {}, "The number of frames is too high.\nCannot display at the frame rate."},
  };
  for (const auto& c : cases) {
    CAnimRel5 player;
    FakeView view;
    view.drawCost = std::chrono::milliseconds(c.cost);
    view.Attach(player);
    CDIBImage picture;
    ASSERT_TRUE(picture.CreateFrom(24, &st.base, true, false, false, false));
    st.messages->Clear();
    ASSERT_TRUE(player.ViewAnimate(st.Description(), picture, view));
    EXPECT_EQ(view.sleeps, c.sleeps) << c.cost;
    // Frame n is not shown before (n - 1) time steps have passed.
    for (size_t n = 0; n < view.drawnAt.size(); ++n) EXPECT_GE(view.drawnAt[n], 100.0 * n) << n;
    ASSERT_FALSE(st.messages->Texts().empty());
    EXPECT_NE(st.messages->Texts().back().find(c.message), std::string::npos) << st.messages->Texts().back();
  }
}

TEST(AnimationPlayback, PlaybackRefusesWhatCannotBeShown) {
  Stored st;
  // Member (2, 0) replaced in a second archive by one of another size, one damaged, or left out.
  const std::string archive = st.dir / "Run1-F1To3.pnga";
  const std::string good = qvtest::ReadAll(archive);
  struct Case {
    const char* what;
    int32_t width, error;
    std::function<void(qvar::ArchiveIO&)> member;
  };
  auto image = [](int32_t w, int32_t h) {
    auto* im = new qvar::ArchiveImage;
    im->SetImage(uint32_t(w), uint32_t(h), qvma::kRGB, 4, new uint8_t[size_t((w * 3 + 3) / 4 * 4) * h]());
    return std::unique_ptr<qvar::ArchiveImage>(im);
  };
  const Case cases[] = {
      {"other width", 90, 10024, [&](qvar::ArchiveIO& io) {
         auto im = image(st.anim.HorizontalLength[0] - 2, st.anim.VerticalLength[0]);
         qvar::ArchiveWriteImage w;
         w.m_pari = im.get();
         io.WriteFile("L02_X00_Y00.png", w);
       }},
      {"damaged", 90, 10024, [&](qvar::ArchiveIO& io) {
         std::string bytes = "\x89PNG\r\n\x1a\n" + std::string(40, '\x11');
         qvar::ArchiveWriteBytes w;
         w.m_pBytes = &bytes;
         io.WriteFile("L02_X00_Y00.png", w);
       }},
      {"missing", 90, 10002, [](qvar::ArchiveIO&) {}},
      {"other display", 88, 10024, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    {
      std::ofstream(archive, std::ios::binary | std::ios::trunc) << good;
    }
    if (c.member) {
      // The other members copied over, member (2, 0) as the case has it.
      qvar::ArchiveIO in, out;
      ASSERT_TRUE(in.OpenRead(archive));
      ASSERT_TRUE(out.OpenCreate(st.dir / "copy.pnga"));
      for (const auto& [name, entry] : in.GetNameMap()) {
        if (name == "L02_X00_Y00.png") continue;
        std::string bytes = good.substr(size_t(entry.first), size_t(entry.second));
        qvar::ArchiveWriteBytes w;
        w.m_pBytes = &bytes;
        ASSERT_TRUE(out.WriteFile(name, w));
      }
      c.member(out);
      out.Close(true);
      in.Close(true);
      std::filesystem::rename(st.dir / "copy.pnga", archive);
    }
    CAnimRel5 player;
    FakeView view;
    view.width = c.width;
    view.Attach(player);
    CDIBImage picture;
    ASSERT_TRUE(picture.CreateFrom(24, &st.base, true, false, false, false));
    GetErrorList().ClearError();
    EXPECT_FALSE(player.ViewAnimate(st.Description(), picture, view));
    EXPECT_TRUE(view.drawn.empty());
    EXPECT_EQ(GetErrorList().GetError(), c.error);
    if (c.member) {
      EXPECT_NE(GetErrorList().GetSubject().find("L02_X00_Y00.png"), std::string::npos)
          << GetErrorList().GetSubject();
    }
  }
}

TEST(AnimationPlayback, BlockExportWritesEveryBlockOfEveryFrame) {
  Stored st;
  st.messages->Clear();
  CAnimRel5 player;
  EXPECT_EQ(player.BlockExport(st.Description(), 0), 1) << GetErrorList().GetText();
  const auto texts = st.messages->Texts();
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0].rfind("The images will be stored in folder:\n\n" + st.dir.Path() +
                               "\n\nwith names:\n\nRun1FRxxxBLyyy.png", 0),
            0u);
  EXPECT_EQ(texts[1], "Exported 3 frames, each with 3 blocks.\n\ngiving a total of 9 images");
  for (int32_t f = 1; f <= 3; ++f)
    for (int32_t b = 1; b <= 3; ++b) {
      char name[32];
      std::snprintf(name, sizeof name, "Run1FR%03dBL%03d.png", f, b);
      CDIBImage back;
      ASSERT_TRUE(back.OpenDIB(st.dir / name)) << name;
      const int32_t l = st.anim.HorizontalOrig[b - 1], t = st.anim.VerticalOrig[b - 1];
      ASSERT_EQ(back.GetWidth(), st.anim.HorizontalLength[b - 1]);
      int wrong = 0;
      for (int32_t y = 0; y < back.GetHeight(); ++y)
        for (int32_t x = 0; x < back.GetWidth(); ++x) {
          const int32_t px = l + x, py = t + y;
          if (px < 0 || px >= st.W || py >= st.H) continue;
          wrong += std::memcmp(back.GetImageRow(y) + 3 * x, st.frames[size_t(f - 1)]->GetImageRow(py) + 3 * px, 3) != 0;
        }
      EXPECT_EQ(wrong, 0) << name;
    }
}

}  // namespace
