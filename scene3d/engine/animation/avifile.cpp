#include "scene3d/engine/animation/avifile.h"

#include "foundation/files/datastream.h"
#include "foundation/files/pathutil.h"
#include "foundation/files/stdiofile.h"
#include "foundation/threading/parallelfor.h"
#include "scene3d/data/keyedfile.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libavutil/pixdesc.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <system_error>
#include <thread>
#include <condition_variable>
#include <deque>
#include <mutex>


namespace {

constexpr const char* kFourCCTag = "[QVFOURCCDATA]";
constexpr const char* kFileText = "Unable to create the video file : \n\n%s";
constexpr const char* kCompressText =
    "Unable to create compressed video stream.\n\nCheck the available codecs in File / "
    "Preferences\n\nIf problems persist then please contact Kelmor.";
constexpr const char* kFormatText =
    "Unable to set video stream format - try reducing the size of the window.";
constexpr const char* kWriteText = "Unable to Write Video Stream to the output Movie File";

std::string Upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// Encoders whose AVI tag is not the one FFmpeg would write for them, under the tag the
// list shows and the file gets.
struct Named {
  const char* tag;
  const char* encoder;
  AVPixelFormat format;
};
constexpr Named kNamed[] = {{"XVID", "mpeg4", AV_PIX_FMT_YUV420P},
                            {"cvid", "cinepak", AV_PIX_FMT_NONE},
                            {"IYUV", "rawvideo", AV_PIX_FMT_YUV420P}};

const AVOutputFormat* Avi() { return av_guess_format("avi", nullptr, nullptr); }

struct Choice {
  const AVCodec* codec = nullptr;
  uint32_t tag = 0;
  AVPixelFormat format = AV_PIX_FMT_NONE;
};

AVPixelFormat PixelFormatFor(const AVCodec* codec, AVPixelFormat wanted) {
  if (wanted != AV_PIX_FMT_NONE) return wanted;
  const AVPixelFormat* f = codec->pix_fmts;
  if (!f) return AV_PIX_FMT_YUV420P;
  for (const AVPixelFormat* p = f; *p != AV_PIX_FMT_NONE; ++p)
    if (sws_isSupportedOutput(*p)) return *p;
  return f[0];
}

// The encoder for a code, or none; the codec's default encoder for its id.
Choice ChooseEncoder(uint32_t fourcc) {
  Choice c;
  const std::string text = Upper(FourCCText(fourcc));
  for (const Named& n : kNamed) {
    if (text != Upper(n.tag)) continue;
    c.codec = avcodec_find_encoder_by_name(n.encoder);
    c.tag = FourCCFromText(n.tag);
    if (c.codec) c.format = PixelFormatFor(c.codec, n.format);
    return c;
  }
  const AVOutputFormat* avi = Avi();
  if (!avi) return c;
  const AVCodecID id = av_codec_get_id(avi->codec_tag, fourcc);
  if (id == AV_CODEC_ID_NONE) return c;
  c.codec = avcodec_find_encoder(id);
  if (!c.codec || c.codec->type != AVMEDIA_TYPE_VIDEO ||
      (c.codec->capabilities & AV_CODEC_CAP_EXPERIMENTAL)) {
    c.codec = nullptr;
    return c;
  }
  c.tag = fourcc;
  c.format = PixelFormatFor(c.codec, AV_PIX_FMT_NONE);
  return c;
}

}  // namespace

uint32_t FourCCFromText(const std::string& text) {
  uint32_t code = 0;
  for (size_t i = 0; i < 4 && i < text.size(); ++i)
    code |= static_cast<uint32_t>(static_cast<unsigned char>(text[i])) << (8 * i);
  return code;
}

std::string FourCCText(uint32_t code) {
  std::string s;
  for (int i = 0; i < 4; ++i) {
    const char c = static_cast<char>((code >> (8 * i)) & 0xFF);
    if (!c) break;
    s += c;
  }
  return s;
}

namespace {
// The encoder's slices: a fixed number, so that the file is the same whatever number of
// cores encodes them.
constexpr int kSlices = 8;
// Frames converted and waiting for the encoder at most, beside the one it encodes.
constexpr size_t kQueued = 3;
// Bands of rows each frame is converted in.
constexpr int32_t kConvertBands = 4;
}  // namespace

// The writer's two halves: the caller converts each frame from its rows straight into a
// frame of the encoder's pixel format; the encoder's own thread encodes and writes them in
// order, so that drawing the next frame and encoding this one overlap.
struct CAviFile::Writer {
  AVFormatContext* format = nullptr;
  AVCodecContext* encoder = nullptr;
  AVStream* stream = nullptr;
  // The conversion in bands of rows, each with its own context, converted side by side.
  std::vector<SwsContext*> scalers;
  std::vector<int32_t> bandTops;  // each band's first row from the top, then the height
  AVPixelFormat scalerSource = AV_PIX_FMT_NONE;
  AVPacket* packet = nullptr;
  AVPixelFormat pixels = AV_PIX_FMT_NONE;
  int32_t outWidth = 0, outHeight = 0;
  bool headerWritten = false;

  std::thread thread;
  std::mutex mutex;
  std::condition_variable changed;
  std::deque<AVFrame*> queued;  // converted, in frame order
  std::vector<AVFrame*> spare;  // encoded, to be filled again
  bool ending = false, failed = false, running = false;

  ~Writer() {
    Stop();
    for (SwsContext* s : scalers) sws_freeContext(s);
    for (AVFrame* f : queued) av_frame_free(&f);
    for (AVFrame* f : spare) av_frame_free(&f);
    av_packet_free(&packet);
    avcodec_free_context(&encoder);
    if (format) {
      if (format->pb) avio_closep(&format->pb);
      avformat_free_context(format);
    }
  }

  // The encoder's packets so far into the file; false on a failure.
  bool Drain() {
    for (;;) {
      const int r = avcodec_receive_packet(encoder, packet);
      if (r == AVERROR(EAGAIN) || r == AVERROR_EOF) return true;
      if (r < 0) return false;
      av_packet_rescale_ts(packet, encoder->time_base, stream->time_base);
      packet->stream_index = stream->index;
      if (av_interleaved_write_frame(format, packet) < 0) return false;
    }
  }

  void Encode() {
    std::unique_lock<std::mutex> lock(mutex);
    for (;;) {
      changed.wait(lock, [this] { return ending || !queued.empty(); });
      if (queued.empty()) break;
      AVFrame* frame = queued.front();
      queued.pop_front();
      const bool wasFailed = failed;
      lock.unlock();
      const bool ok = wasFailed || (avcodec_send_frame(encoder, frame) >= 0 && Drain());
      lock.lock();
      if (!ok) failed = true;
      spare.push_back(frame);
      changed.notify_all();
    }
    lock.unlock();
    // The encoder's last packets.
    const bool ok = !failed && avcodec_send_frame(encoder, nullptr) >= 0 && Drain();
    lock.lock();
    if (!ok) failed = true;
  }

  void Start() {
    running = true;
    thread = std::thread([this] { Encode(); });
  }

  // Every frame given encoded; false when one could not be.
  bool Stop() {
    if (running) {
      {
        std::lock_guard<std::mutex> lock(mutex);
        ending = true;
      }
      changed.notify_all();
      thread.join();
      running = false;
    }
    return !failed;
  }

  // A frame to fill: a spare one once the encoder has taken it, or a new one while fewer
  // than the queue's bound are out; null after the encoder failed.
  AVFrame* Free() {
    std::unique_lock<std::mutex> lock(mutex);
    changed.wait(lock, [this] { return failed || !spare.empty() || queued.size() < kQueued; });
    if (failed) return nullptr;
    AVFrame* frame = nullptr;
    if (!spare.empty()) {
      frame = spare.back();
      spare.pop_back();
    }
    lock.unlock();
    if (!frame) frame = av_frame_alloc();
    if (!frame) return nullptr;
    // The encoder may still hold the last picture's planes: new ones then, never a copy.
    if (frame->buf[0] && !av_frame_is_writable(frame)) av_frame_unref(frame);
    if (!frame->buf[0]) {
      frame->format = pixels;
      frame->width = outWidth;
      frame->height = outHeight;
      if (av_frame_get_buffer(frame, 0) < 0) {
        av_frame_free(&frame);
        return nullptr;
      }
    }
    return frame;
  }

  void Queue(AVFrame* frame) {
    {
      std::lock_guard<std::mutex> lock(mutex);
      queued.push_back(frame);
    }
    changed.notify_all();
  }
};

CAviFile::CAviFile(const std::string& fileName, uint32_t fourcc, int32_t framesPerSecond)
    : m_strFileName(fileName.substr(0, 259)),
      m_nFourCC(fourcc),
      m_nFramesPerSecond(framesPerSecond > 0 ? framesPerSecond : 25) {}

CAviFile::~CAviFile() { Close(); }

void CAviFile::Close() {
  const bool wasOpen = m_pWriter != nullptr;
  bool complete = true;
  if (m_pWriter) {
    // The frames given are encoded before the file ends.
    complete = m_pWriter->Stop();
    if (m_pWriter->headerWritten && av_write_trailer(m_pWriter->format) < 0) complete = false;
  }
  m_pWriter.reset();
  if (!complete && m_nState == 2) m_strStatus = kWriteText;
  m_nState = 0;
  if (!wasOpen) return;
  // The old video goes only when a new, complete one with at least one frame is there.
  if (m_nNextFrame > 0 && complete) {
    if (!m_staged.Commit()) m_strStatus = kWriteText;
  } else {
    m_staged.Abandon();
  }
}

int32_t CAviFile::Fail(const std::string& text) {
  m_strStatus = text.substr(0, 259);
  Close();
  return kFail;
}

int32_t CAviFile::AddFrame(int32_t width, int32_t height, const uint8_t* data,
                           int32_t bitsPerPixel) {
  if (m_nState == 0) return kFail;
  if (m_nState == 1) {
    if (OpenStream(width, height, bitsPerPixel) != 0) return kFail;
  }
  if (width != m_nWidth || height != m_nHeight || (bitsPerPixel != 24 && bitsPerPixel != 32) || !data)
    return Fail(kWriteText);
  return Append(data, bitsPerPixel);
}

int32_t CAviFile::OpenStream(int32_t w, int32_t h, int32_t bits) {
  m_pWriter = std::make_unique<Writer>();
  Writer& wr = *m_pWriter;
  const AVOutputFormat* avi = Avi();
  if (!avi || !m_staged.Begin(m_strFileName) ||
      avformat_alloc_output_context2(&wr.format, avi, nullptr, m_staged.Path().c_str()) < 0 ||
      avio_open(&wr.format->pb, m_staged.Path().c_str(), AVIO_FLAG_WRITE) < 0) {
    char text[400];
    std::snprintf(text, sizeof text, kFileText, m_strFileName.c_str());
    return Fail(text);
  }
  const Choice choice = ChooseEncoder(m_nFourCC);
  if (!choice.codec) return Fail(kCompressText);
  if (w <= 0 || h <= 0 || w > 16384 || h > 16384 || (bits != 24 && bits != 32)) return Fail(kFormatText);
  // An encoder with subsampled colour needs even sizes: the edge is repeated.
  const AVPixFmtDescriptor* desc = av_pix_fmt_desc_get(choice.format);
  wr.outWidth = w, wr.outHeight = h;
  if (desc && desc->log2_chroma_w > 0) wr.outWidth += w % 2;
  if (desc && desc->log2_chroma_h > 0) wr.outHeight += h % 2;
  wr.pixels = choice.format;
  // The picture in a fixed number of slices, encoded side by side on the cores there are;
  // an encoder that takes no such slices is opened without them.
  const auto open = [&](bool sliced) {
    avcodec_free_context(&wr.encoder);
    wr.encoder = avcodec_alloc_context3(choice.codec);
    if (!wr.encoder) return false;
    AVCodecContext& e = *wr.encoder;
    e.width = wr.outWidth;
    e.height = wr.outHeight;
    e.time_base = AVRational{1, m_nFramesPerSecond};
    e.framerate = AVRational{m_nFramesPerSecond, 1};
    e.pix_fmt = choice.format;
    e.codec_tag = choice.tag;
    e.gop_size = 1;  // a key frame every frame
    e.flags |= AV_CODEC_FLAG_QSCALE;
    e.global_quality = FF_QP2LAMBDA * 2;
    e.thread_count = 1;
    if (sliced) {
      e.slices = kSlices;
      e.thread_type = FF_THREAD_SLICE;
      e.thread_count = std::min(static_cast<int>(qvma::UsableCores()), kSlices);
    }
    if (wr.format->oformat->flags & AVFMT_GLOBALHEADER) e.flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    return avcodec_open2(wr.encoder, choice.codec, nullptr) >= 0;
  };
  const bool sliced = (choice.codec->capabilities & AV_CODEC_CAP_SLICE_THREADS) != 0;
  if (!(sliced && open(true)) && !open(false)) return Fail(kCompressText);
  const AVCodecContext& e = *wr.encoder;
  wr.stream = avformat_new_stream(wr.format, nullptr);
  if (!wr.stream || avcodec_parameters_from_context(wr.stream->codecpar, wr.encoder) < 0)
    return Fail(kFormatText);
  wr.stream->time_base = e.time_base;
  wr.stream->avg_frame_rate = e.framerate;
  wr.stream->r_frame_rate = e.framerate;
  wr.stream->codecpar->codec_tag = choice.tag;
  if (avformat_write_header(wr.format, nullptr) < 0) return Fail(kFormatText);
  wr.headerWritten = true;
  wr.packet = av_packet_alloc();
  if (!wr.packet) return Fail(kFormatText);
  m_nWidth = w, m_nHeight = h;
  wr.Start();
  m_nState = 2;
  return 0;
}

int32_t CAviFile::Append(const uint8_t* data, int32_t bits) {
  Writer& wr = *m_pWriter;
  const AVPixelFormat source = bits == 32 ? AV_PIX_FMT_RGBA : AV_PIX_FMT_BGR24;
  const AVPixFmtDescriptor* desc = av_pix_fmt_desc_get(wr.pixels);
  if (!desc) return Fail(kWriteText);
  if (wr.scalerSource != source) {
    for (SwsContext* s : wr.scalers) sws_freeContext(s);
    wr.scalers.clear();
    wr.bandTops.clear();
    // A fixed number of bands, each starting at a whole multiple of 16 rows (the colour
    // planes' rows and swscale's dither stay in step), so that the file is the same on any
    // number of cores; one band for a format whose rows are not bytes.
    const int32_t bands =
        desc->flags & (AV_PIX_FMT_FLAG_BITSTREAM | AV_PIX_FMT_FLAG_PAL) ? 1 : kConvertBands;
    for (int32_t b = 0; b < bands; ++b) {
      const int32_t top = wr.outHeight * b / bands / 16 * 16;
      if (wr.bandTops.empty() || top > wr.bandTops.back()) wr.bandTops.push_back(top);
    }
    wr.bandTops.push_back(wr.outHeight);
    for (size_t b = 0; b + 1 < wr.bandTops.size(); ++b) {
      const int32_t rows = wr.bandTops[b + 1] - wr.bandTops[b];
      SwsContext* s = sws_getContext(wr.outWidth, rows, source, wr.outWidth, rows, wr.pixels,
                                     SWS_POINT | SWS_ACCURATE_RND, nullptr, nullptr, nullptr);
      if (!s) return Fail(kWriteText);
      wr.scalers.push_back(s);
    }
    wr.scalerSource = source;
  }
  const size_t bytes = static_cast<size_t>(bits / 8);
  const size_t inRow = static_cast<size_t>(m_nWidth) * bytes;
  const size_t outRow = static_cast<size_t>(wr.outWidth) * bytes;
  const uint8_t* src = data;
  if (wr.outWidth != m_nWidth || wr.outHeight != m_nHeight) {
    // An odd side (a maximised view): the rows copied with the edge repeated, so that the
    // subsampled colour of the last column and row is the picture's own. Bottom-up rows:
    // the repeated top row is the last one, the repeated column the right.
    m_Padded.resize(outRow * static_cast<size_t>(wr.outHeight));
    for (int32_t y = 0; y < wr.outHeight; ++y) {
      const int32_t from = std::min(y, m_nHeight - 1);
      uint8_t* out = m_Padded.data() + outRow * static_cast<size_t>(y);
      std::memcpy(out, data + inRow * static_cast<size_t>(from), inRow);
      if (wr.outWidth > m_nWidth) std::memcpy(out + inRow, out + inRow - bytes, bytes);
    }
    src = m_Padded.data();
  }
  AVFrame* frame = wr.Free();
  if (!frame) return Fail(kWriteText);
  // From the last row up, so the picture stands the right way in the file; straight from
  // the rows into the encoder's planes.
  const int strides[1] = {-static_cast<int>(outRow)};
  qvma::ParallelFor(
      wr.scalers.size(),
      [&](size_t b) {
        const int32_t top = wr.bandTops[b], rows = wr.bandTops[b + 1] - top;
        const uint8_t* planes[1] = {src + outRow * static_cast<size_t>(wr.outHeight - 1 - top)};
        uint8_t* out[AV_NUM_DATA_POINTERS] = {};
        for (int p = 0; p < AV_NUM_DATA_POINTERS && frame->data[p]; ++p) {
          const int shift = p == 1 || p == 2 ? desc->log2_chroma_h : 0;
          out[p] = frame->data[p] + static_cast<ptrdiff_t>(top >> shift) * frame->linesize[p];
        }
        sws_scale(wr.scalers[b], planes, strides, 0, rows, out, frame->linesize);
      },
      static_cast<unsigned>(std::min<size_t>(wr.scalers.size(), qvma::UsableCores())));
  frame->pts = m_nNextFrame;
  wr.Queue(frame);
  ++m_nNextFrame;
  return 0;
}

FourCCData::FourCCData() { Reset(); m_strProjectName = "NONE"; }

FourCCData::~FourCCData() = default;

void FourCCData::Reset() {
  m_Header.Clear();
  m_strPathName.clear();
  m_strFileName.clear();
  m_strProjectName.clear();
  m_bModified = false;
  m_nFormat = 5;
  m_FourCCs.clear();
}

void FourCCData::SetDefaults() {
  const AVOutputFormat* avi = Avi();
  if (avi) {
    void* it = nullptr;
    while (const AVCodec* c = av_codec_iterate(&it)) {
      if (!av_codec_is_encoder(c) || c->type != AVMEDIA_TYPE_VIDEO) continue;
      const AVCodec* chosen = avcodec_find_encoder(c->id);
      if (chosen != c || (c->capabilities & AV_CODEC_CAP_EXPERIMENTAL)) continue;
      if (avformat_query_codec(avi, c->id, FF_COMPLIANCE_NORMAL) != 1) continue;
      Compressor comp;
      comp.encoder = c->name;
      comp.description = c->long_name ? c->long_name : c->name;
      comp.handler = av_codec_get_tag(avi->codec_tag, c->id);
      for (const Named& n : kNamed)
        if (comp.encoder == n.encoder) comp.handler = FourCCFromText(n.tag);
      comp.name = FourCCText(comp.handler);
      if (comp.name.empty()) continue;
      const std::string up = Upper(comp.name);
      const bool known = std::any_of(m_Compressors.begin(), m_Compressors.end(),
                                     [&](const Compressor& o) { return Upper(o.name) == up; });
      if (!known) m_Compressors.push_back(comp);
    }
  }
  for (const char* preferred : {"IV50", "IYUV", "CVID", "XVID"}) {
    auto found = std::find_if(m_Compressors.begin(), m_Compressors.end(),
                              [&](const Compressor& o) { return Upper(o.name) == preferred; });
    if (found != m_Compressors.end() && found != m_Compressors.begin())
      std::rotate(m_Compressors.begin(), found, found + 1);
  }
  m_FourCCs.clear();
  for (const Compressor& c : m_Compressors) m_FourCCs.push_back(c.name);
}

bool FourCCData::OnOpenDocument(const std::string& path) {
  Reset();
  const auto named = [&] {
    m_strPathName = path;
    m_strFileName = GetFileNamePart(path);
  };
  return qv3d::ReadKeyedFile(path, "FourCCData::OnOpenDocument()", named,
                            [this](CDataStream& ds) { return SerializeText(ds); });
}

bool FourCCData::OnSaveDocument(const std::string& path) {
  if (!m_Header.ConfirmOverwrite(path)) return false;
  const auto named = [&] {
    m_strPathName = path;
    m_strFileName = GetFileNamePart(path);
  };
  return qv3d::WriteKeyedFile(path, "FourCCData::OnSaveDocument()", named,
                             [this](CDataStream& ds) { return SerializeText(ds); });
}

bool FourCCData::SerializeText(CDataStream& ds) {
  if (ds.IsStoring()) return (m_nFormat == 4 || m_nFormat == 5) && TextOutput(ds);
  if (ds.InputFirstLine(kFourCCTag) && qv3d::FormatIn(ds, 4, 0, 1) && TextInput(ds) &&
      !ds.IsValueRefused())
    return true;
  const std::string place = m_strPathName;
  qv3d::SetReadError(ds, 4, 1, "This is not a Quorvane FourCC file or it has been corrupted.",
                     "\n\nFailure caused by line:\n", place);
  Reset();
  return false;
}

bool FourCCData::TextOutput(CDataStream& ds) {
  ds.OutputFirstLine(kFourCCTag, 4, 1);
  m_Header.Output(ds);
  ds.OutputTag("[GENERAL]");
  ds.OutputString("Project", m_strProjectName.c_str());
  ds.OutputTag("[ENDGENERAL]");
  ds.OutputTag("[FOURCCS]");
  ds.OutputInt("NoOfFourCCs", "%d", static_cast<int32_t>(m_FourCCs.size()));
  for (const std::string& f : m_FourCCs) ds.OutputString("FOURCC", f.c_str());
  ds.OutputTag("[ENDFOURCCS]");
  ds.OutputTag("[ENDQVFOURCCDATA]");
  m_bModified = false;
  return true;
}

bool FourCCData::TextInput(CDataStream& ds) {
  if (!(ds.IsNextKey("[HEADER]") ? m_Header.Input(ds) : m_Header.InputFields(ds))) return false;
  for (;;) {
    if (ds.IsNextKey("[ENDQVFOURCCDATA]")) {
      ds.InputTag("[ENDQVFOURCCDATA]");
      break;
    }
    if (ds.IsNextKey("[GENERAL]")) {
      if (!(ds.InputTag("[GENERAL]") && ds.InputString("Project", m_strProjectName) &&
            ds.InputTag("[ENDGENERAL]")))
        return false;
      continue;
    }
    if (ds.IsNextKey("[FOURCCS]")) {
      uint32_t n = 0;
      if (!ds.InputTag("[FOURCCS]") || !ds.ReadULong("NoOfFourCCs", n, qvfile::FieldKind::count)) return false;
      for (uint32_t i = 0; i < n; ++i) {
        std::string f;
        if (!ds.InputString("FOURCC", f)) return false;
        m_FourCCs.push_back(f);
      }
      if (!ds.InputTag("[ENDFOURCCS]")) return false;
      continue;
    }
    if (!ds.SkipToNextTag()) break;
  }
  m_bModified = false;
  return true;
}
