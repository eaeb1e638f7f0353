/*
 * Encodes 24-bit pictures into an AVI file through FFmpeg, and keeps the list of codec tags a user
 * can pick from together with its text file. The first AddFrame opens the temporary file and the
 * encoder at that frame's size; each frame then passes through Append to the scaler, the encoder
 * and Drain, which hands the packets to the muxer. Close flushes, ends the file and moves it to
 * its final name, and Fail runs Close too, so an error ends the writer for good. ChooseEncoder and
 * SetDefaults share one table of special tags, so a tag listed from it leads back to the same
 * encoder.
 */
#include "scene3d/engine/avifile.h"

#include "foundation/files/datastream.h"
#include "foundation/files/pathutil.h"
#include "foundation/files/stdiofile.h"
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
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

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
  // toupper is undefined for negative values, so a char above 127 has to pass through unsigned
  // char first.
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// Encoders whose AVI tag is not the one FFmpeg would write for them, under the tag the
// list shows and the file gets.
struct Named {
  const char* tag;
  const char* encoder;
  // AV_PIX_FMT_NONE leaves the choice to PixelFormatFor, which then looks at the encoder's own
  // list.
  AVPixelFormat format;
};
constexpr Named kNamed[] = {{"XVID", "mpeg4", AV_PIX_FMT_YUV420P},
                            {"cvid", "cinepak", AV_PIX_FMT_NONE},
                            {"IYUV", "rawvideo", AV_PIX_FMT_YUV420P}};

// Null when the FFmpeg build has no AVI muxer, so callers test it before use.
const AVOutputFormat* Avi() { return av_guess_format("avi", nullptr, nullptr); }

// The outcome of a lookup: a null codec means that no encoder fits the code, and the other two
// fields then don't count. The codec belongs to FFmpeg and is not freed here.
struct Choice {
  const AVCodec* codec = nullptr;
  uint32_t tag = 0;
  AVPixelFormat format = AV_PIX_FMT_NONE;
};

// A format fixed by the table wins. Otherwise it takes the first of the encoder's formats that the
// scaler can write, or planar 4:2:0 when the encoder publishes no list. If the scaler can write
// none of them the first is returned, and OpenStream then fails when it creates the scaler.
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
  // The table goes first and ignores case, and the file gets the table's spelling: a code of
  // "CVID" is written as "cvid". A tag found here whose encoder is absent from the build returns
  // with a null codec instead of falling through to FFmpeg's own tag table.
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
  // "XVID" gives 0x44495658: X (0x58) in the low byte, D (0x44) in the high one. The unsigned char
  // cast keeps a byte above 127 from sign-extending over the higher bytes.
  for (size_t i = 0; i < 4 && i < text.size(); ++i)
    code |= static_cast<uint32_t>(static_cast<unsigned char>(text[i])) << (8 * i);
  return code;
}

std::string FourCCText(uint32_t code) {
  std::string s;
  for (int i = 0; i < 4; ++i) {
    const char c = static_cast<char>((code >> (8 * i)) & 0xFF);
    // A code of 0 therefore gives an empty text, which SetDefaults takes as having no tag.
    if (!c) break;
    s += c;
  }
  return s;
}

// Owns all FFmpeg objects of one recording. OpenStream fills it step by step and may give up at
// any point, so the destructor has to cope with members that are still null.
struct CAviFile::Writer {
  AVFormatContext* format = nullptr;
  AVCodecContext* encoder = nullptr;
  AVStream* stream = nullptr;
  SwsContext* scaler = nullptr;
  AVFrame* frame = nullptr;
  AVPacket* packet = nullptr;
  int32_t outWidth = 0, outHeight = 0;
  std::vector<uint8_t> padded;
  // Set once avformat_write_header has succeeded; av_write_trailer may not be called without it.
  bool headerWritten = false;

  ~Writer() {
    sws_freeContext(scaler);
    av_frame_free(&frame);
    av_packet_free(&packet);
    avcodec_free_context(&encoder);
    if (format) {
      // The file handle was opened separately with avio_open, and freeing the format context does
      // not close it.
      if (format->pb) avio_closep(&format->pb);
      avformat_free_context(format);
    }
  }
};

CAviFile::CAviFile(const std::string& fileName, uint32_t fourcc, int32_t framesPerSecond)
    : m_strFileName(fileName.substr(0, 259)),
      m_nFourCC(fourcc),
      m_nFramesPerSecond(framesPerSecond > 0 ? framesPerSecond : 25) {
  const fs::path target(m_strFileName);
  // The temporary file lies in the target's own folder, so the rename in Close stays on one
  // volume: "clips/a.avi" is written as "clips/~a.avi.tmp".
  m_strTempName = (target.parent_path() / ("~" + target.filename().string() + ".tmp")).string();
}

CAviFile::~CAviFile() { Close(); }

void CAviFile::Close() {
  const bool wasOpen = m_pWriter != nullptr;
  if (m_pWriter && m_pWriter->headerWritten) {
    // The state reaches 2 only at the end of OpenStream. If opening fails after the header was
    // written, nothing is drained, but the trailer still releases what the muxer set up.
    if (m_nState == 2) Drain(true);
    av_write_trailer(m_pWriter->format);
  }
  // Destroying the writer closes the file, which must come before the rename since Windows does
  // not rename a file held open this way.
  m_pWriter.reset();
  m_nState = 0;
  // Makes a second Close harmless, such as the destructor's after an explicit one, and leaves the
  // disk alone when no frame was ever given.
  if (!wasOpen) return;
  // The old video goes only when a new one with at least one frame is there.
  std::error_code ec;
  if (m_nNextFrame > 0) {
    fs::rename(m_strTempName, m_strFileName, ec);
    if (ec) fs::remove(m_strTempName, ec);
  } else {
    fs::remove(m_strTempName, ec);
  }
}

// Returns kFail so that callers can end with it directly. Close sets the state to 0, so later
// AddFrame calls return at once and this first status text stays.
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
  // The first frame fixes the size for the whole video; a later frame of another size, for
  // instance after a window resize, ends the recording.
  if (width != m_nWidth || height != m_nHeight || bitsPerPixel != 24 || !data)
    return Fail(kWriteText);
  return Append(data);
}

int32_t CAviFile::OpenStream(int32_t w, int32_t h, int32_t bits) {
  // Set before anything can fail, so that Fail finds a writer to free and Close removes the
  // temporary file.
  m_pWriter = std::make_unique<Writer>();
  Writer& wr = *m_pWriter;
  const AVOutputFormat* avi = Avi();
  if (!avi || avformat_alloc_output_context2(&wr.format, avi, nullptr, m_strTempName.c_str()) < 0 ||
      avio_open(&wr.format->pb, m_strTempName.c_str(), AVIO_FLAG_WRITE) < 0) {
    char text[400];
    std::snprintf(text, sizeof text, kFileText, m_strFileName.c_str());
    return Fail(text);
  }
  const Choice choice = ChooseEncoder(m_nFourCC);
  if (!choice.codec) return Fail(kCompressText);
  // The upper limit also keeps a row at 16384 * 3 = 49152 bytes at most, well within the int
  // stride that Append passes to the scaler.
  if (w <= 0 || h <= 0 || w > 16384 || h > 16384 || bits != 24) return Fail(kFormatText);
  // An encoder with subsampled colour needs even sizes: the edge is repeated.
  const AVPixFmtDescriptor* desc = av_pix_fmt_desc_get(choice.format);
  wr.outWidth = w, wr.outHeight = h;
  // With 4:2:0 a 641x481 window becomes 642x482; with 4:2:2 only the width is rounded, to 642x481;
  // formats with full colour keep the size.
  if (desc && desc->log2_chroma_w > 0) wr.outWidth += w % 2;
  if (desc && desc->log2_chroma_h > 0) wr.outHeight += h % 2;
  wr.encoder = avcodec_alloc_context3(choice.codec);
  if (!wr.encoder) return Fail(kCompressText);
  AVCodecContext& e = *wr.encoder;
  e.width = wr.outWidth;
  e.height = wr.outHeight;
  e.time_base = AVRational{1, m_nFramesPerSecond};
  e.framerate = AVRational{m_nFramesPerSecond, 1};
  e.pix_fmt = choice.format;
  e.codec_tag = choice.tag;
  e.gop_size = 1;  // a key frame every frame
  e.flags |= AV_CODEC_FLAG_QSCALE;
  // With the QSCALE flag this asks for a constant quantiser of 2 instead of a bit rate, in
  // encoders that honour it; a larger factor gives smaller files and coarser pictures.
  e.global_quality = FF_QP2LAMBDA * 2;
  // Has to be set before avcodec_open2, which is where the encoder decides whether its headers go
  // into extradata.
  if (wr.format->oformat->flags & AVFMT_GLOBALHEADER) e.flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
  if (avcodec_open2(wr.encoder, choice.codec, nullptr) < 0) return Fail(kCompressText);
  wr.stream = avformat_new_stream(wr.format, nullptr);
  if (!wr.stream || avcodec_parameters_from_context(wr.stream->codecpar, wr.encoder) < 0)
    return Fail(kFormatText);
  wr.stream->time_base = e.time_base;
  wr.stream->avg_frame_rate = e.framerate;
  wr.stream->r_frame_rate = e.framerate;
  // Set after the parameters are copied from the encoder, so the file carries the chosen tag
  // whatever the copy brought.
  wr.stream->codecpar->codec_tag = choice.tag;
  if (avformat_write_header(wr.format, nullptr) < 0) return Fail(kFormatText);
  wr.headerWritten = true;
  // Source and destination have the same size, so the scaler only converts colours and never
  // resizes.
  wr.scaler = sws_getContext(wr.outWidth, wr.outHeight, AV_PIX_FMT_BGR24, wr.outWidth,
                             wr.outHeight, choice.format, SWS_POINT | SWS_ACCURATE_RND,
                             nullptr, nullptr, nullptr);
  wr.frame = av_frame_alloc();
  wr.packet = av_packet_alloc();
  if (!wr.scaler || !wr.frame || !wr.packet) return Fail(kFormatText);
  wr.frame->format = choice.format;
  wr.frame->width = wr.outWidth;
  wr.frame->height = wr.outHeight;
  // Allocates from the format, width and height set just above, so those must come first.
  if (av_frame_get_buffer(wr.frame, 0) < 0) return Fail(kFormatText);
  // A non-empty buffer is also the sign by which Append knows that frames need padding.
  if (wr.outWidth != w || wr.outHeight != h)
    wr.padded.resize(static_cast<size_t>(wr.outWidth) * wr.outHeight * 3);
  m_nWidth = w, m_nHeight = h;
  // Last of all, so that Close drains the encoder only when the writer is complete.
  m_nState = 2;
  return 0;
}

// Moves finished packets from the encoder to the file. An encoder may hold frames back, so one
// frame can yield no packet or several. With flush a null frame announces the end, after which the
// encoder gives up what it still holds and takes no more.
bool CAviFile::Drain(bool flush) {
  Writer& wr = *m_pWriter;
  if (flush && avcodec_send_frame(wr.encoder, nullptr) < 0) return false;
  for (;;) {
    const int r = avcodec_receive_packet(wr.encoder, wr.packet);
    // Both are normal ends: EAGAIN means the encoder wants another frame, EOF that a flush is
    // complete.
    if (r == AVERROR(EAGAIN) || r == AVERROR_EOF) return true;
    if (r < 0) return false;
    // The muxer may replace the stream's time base when it writes the header, so times in encoder
    // units need converting.
    av_packet_rescale_ts(wr.packet, wr.encoder->time_base, wr.stream->time_base);
    wr.packet->stream_index = wr.stream->index;
    // This call takes over the packet's data and leaves it blank, so the same packet serves the
    // next round without an unref.
    if (av_interleaved_write_frame(wr.format, wr.packet) < 0) return false;
  }
}

int32_t CAviFile::Append(const uint8_t* data) {
  Writer& wr = *m_pWriter;
  const size_t inRow = static_cast<size_t>(m_nWidth) * 3;
  const size_t outRow = static_cast<size_t>(wr.outWidth) * 3;
  const uint8_t* src = data;
  if (!wr.padded.empty()) {
    // Bottom-up rows: the repeated top row is the last one, the repeated column the right.
    for (int32_t y = 0; y < wr.outHeight; ++y) {
      // For a 5x3 frame padded to 6x4, row 3 copies row 2; each row then takes its 15 bytes, and
      // bytes 12 to 14 are repeated at 15 to 17.
      const int32_t from = std::min(y, m_nHeight - 1);
      uint8_t* out = wr.padded.data() + outRow * static_cast<size_t>(y);
      std::memcpy(out, data + inRow * static_cast<size_t>(from), inRow);
      if (wr.outWidth > m_nWidth) std::memcpy(out + inRow, out + inRow - 3, 3);
    }
    src = wr.padded.data();
  }
  // The encoder may still hold a reference to the previous picture's buffer; this gives the frame
  // a fresh one in that case, so that picture is not overwritten.
  if (av_frame_make_writable(wr.frame) < 0) return Fail(kWriteText);
  // From the last row up, so the picture stands the right way in the file.
  const uint8_t* planes[1] = {src + outRow * static_cast<size_t>(wr.outHeight - 1)};
  // In the 6x4 example reading starts at byte 54, the last row, and steps back 18 bytes a row.
  const int strides[1] = {-static_cast<int>(outRow)};
  sws_scale(wr.scaler, planes, strides, 0, wr.outHeight, wr.frame->data, wr.frame->linesize);
  // Counted in units of one frame period: at 25 frames per second, frame 50 stands at 2 seconds.
  wr.frame->pts = m_nNextFrame;
  if (avcodec_send_frame(wr.encoder, wr.frame) < 0 || !Drain(false)) return Fail(kWriteText);
  // Counted only after encoder and file both took the frame; Close goes by this number to keep or
  // drop the video.
  ++m_nNextFrame;
  return 0;
}

FourCCData::FourCCData() { Reset(); m_strProjectName = "NONE"; }

FourCCData::~FourCCData() = default;

// Leaves m_Compressors alone, so opening a document does not lose the encoders that SetDefaults
// found.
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
      // Keeps one encoder per codec id, the one ChooseEncoder would get from the same lookup;
      // others for that id are not offered.
      if (chosen != c || (c->capabilities & AV_CODEC_CAP_EXPERIMENTAL)) continue;
      // The query answers 1 for a codec the container can store, 0 for one it can't and a negative
      // value when unknown; only a clear yes counts.
      if (avformat_query_codec(avi, c->id, FF_COMPLIANCE_NORMAL) != 1) continue;
      Compressor comp;
      comp.encoder = c->name;
      comp.description = c->long_name ? c->long_name : c->name;
      comp.handler = av_codec_get_tag(avi->codec_tag, c->id);
      // Replaces FFmpeg's tag with the table's, so that a pick from the list finds this encoder
      // again in ChooseEncoder.
      for (const Named& n : kNamed)
        if (comp.encoder == n.encoder) comp.handler = FourCCFromText(n.tag);
      comp.name = FourCCText(comp.handler);
      if (comp.name.empty()) continue;
      const std::string up = Upper(comp.name);
      // The first entry for a tag wins, whatever its case. The list is not emptied beforehand, so
      // this also keeps a second call from doubling it.
      const bool known = std::any_of(m_Compressors.begin(), m_Compressors.end(),
                                     [&](const Compressor& o) { return Upper(o.name) == up; });
      if (!known) m_Compressors.push_back(comp);
    }
  }
  // Each one found moves to the front, so the last named ends up first: with all four present the
  // list starts XVID, cvid, IYUV, IV50. The rotation keeps the order of the rest.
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
  // A refusal returns before the file is touched.
  if (!m_Header.ConfirmOverwrite(path)) return false;
  const auto named = [&] {
    m_strPathName = path;
    m_strFileName = GetFileNamePart(path);
  };
  return qv3d::WriteKeyedFile(path, "FourCCData::OnSaveDocument()", named,
                             [this](CDataStream& ds) { return SerializeText(ds); });
}

// One routine for both directions, chosen by the stream. Writing supports formats 4 and 5 only and
// fails for others before any output. Reading stops at the first part that fails, and a value
// refused along the way fails it even when TextInput got to its end.
bool FourCCData::SerializeText(CDataStream& ds) {
  if (ds.IsStoring()) return (m_nFormat == 4 || m_nFormat == 5) && TextOutput(ds);
  if (ds.InputFirstLine(kFourCCTag) && qv3d::FormatIn(ds, 4, 0, 1) && TextInput(ds) &&
      !ds.IsValueRefused())
    return true;
  const std::string place = m_strPathName;
  qv3d::SetReadError(ds, 4, 1, "This is not a Quorvane FourCC file or it has been corrupted.",
                     "\n\nFailure caused by line:\n", place);
  // Drops the tags already appended and the path names, so a refused file leaves an empty list and
  // not half of one.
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
  // The count must match the entries that follow, since TextInput reads exactly that many.
  ds.OutputInt("NoOfFourCCs", "%d", static_cast<int32_t>(m_FourCCs.size()));
  for (const std::string& f : m_FourCCs) ds.OutputString("FOURCC", f.c_str());
  ds.OutputTag("[ENDFOURCCS]");
  ds.OutputTag("[ENDQVFOURCCDATA]");
  m_bModified = false;
  return true;
}

// Takes the header with or without its own tag, then the sections in any order. Unknown sections
// are skipped, and the loop ends at the end tag or when no further tag is found.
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
      if (!ds.InputTag("[FOURCCS]") || !ds.ReadULong("NoOfFourCCs", n)) return false;
      for (uint32_t i = 0; i < n; ++i) {
        std::string f;
        if (!ds.InputString("FOURCC", f)) return false;
        // Appends, so the list is that of the file only because OnOpenDocument calls Reset
        // beforehand.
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
