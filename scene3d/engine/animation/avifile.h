#pragma once
// Writing a video file frame by frame: an AVI file through FFmpeg, with an encoder chosen
// by the four-character code the user picked, and the list of codecs on offer with its
// keyed text file ("[QVFOURCCDATA]").
#include "foundation/files/dataheader.h"
#include "platform/files.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CDataStream;

// The code of a FOURCC text: its first four bytes, the first lowest; a shorter text ends
// with its terminating zero.
uint32_t FourCCFromText(const std::string& text);
// The bytes of a code in memory order up to the first zero byte.
std::string FourCCText(uint32_t code);

class CAviFile {
 public:
  static constexpr int32_t kFail = -1;

  // Nothing is opened until the first frame. The frames go into a temporary file beside the
  // target, which replaces the target at Close only when a frame was written and every
  // frame given was encoded and the file ended.
  CAviFile(const std::string& fileName, uint32_t fourcc, int32_t framesPerSecond);
  virtual ~CAviFile();
  CAviFile(const CAviFile&) = delete;
  CAviFile& operator=(const CAviFile&) = delete;

  void Close();
  // Rows bottom-up, no row padding: 24 bits blue-green-red, or 32 bits red-green-blue-alpha
  // as the view's frames are read back. The frame is converted before the call returns (the
  // caller may reuse its rows) and encoded on the writer's own thread. 0 or kFail with the
  // status text set and the writer closed.
  int32_t AddFrame(int32_t width, int32_t height, const uint8_t* data, int32_t bitsPerPixel);
  const std::string& GetStatusText() const { return m_strStatus; }
  int32_t GetFramesWritten() const { return m_nNextFrame; }
  const std::string& GetFileName() const { return m_strFileName; }

 private:
  struct Writer;
  int32_t OpenStream(int32_t width, int32_t height, int32_t bitsPerPixel);
  int32_t Append(const uint8_t* data, int32_t bitsPerPixel);
  int32_t Fail(const std::string& text);

  std::string m_strFileName;
  plat::StagedFile m_staged;  // the new video, beside the old one until complete
  uint32_t m_nFourCC;
  int32_t m_nFramesPerSecond;
  int32_t m_nState = 1;  // 1 not yet opened, 2 open, 0 closed or failed
  int32_t m_nNextFrame = 0;
  int32_t m_nWidth = 0, m_nHeight = 0;
  std::string m_strStatus = "Method Succeeded";
  std::unique_ptr<Writer> m_pWriter;
  // The rows of an odd-sized frame with its edge repeated.
  std::vector<uint8_t> m_Padded;
};

// The video codecs the program offers: FFmpeg's encoders that an AVI file takes, each under
// its AVI tag, the preferred ones first.
class FourCCData {
 public:
  struct Compressor {
    uint32_t handler = 0;
    std::string name;         // the tag text as the list shows it
    std::string description;  // the encoder's long name
    std::string encoder;      // FFmpeg's encoder name
  };

  FourCCData();
  virtual ~FourCCData();
  virtual bool OnOpenDocument(const std::string& path);
  virtual bool OnSaveDocument(const std::string& path);
  void Reset();
  void SetDefaults();
  bool SerializeText(CDataStream& ds);
  bool TextOutput(CDataStream& ds);
  bool TextInput(CDataStream& ds);

  bool m_bModified = false;
  int32_t m_nFormat = 5;
  std::string m_strPathName;
  std::string m_strFileName;
  std::string m_strProjectName = "NONE";
  CDataHeader m_Header;
  std::vector<std::string> m_FourCCs;
  std::vector<Compressor> m_Compressors;
};
