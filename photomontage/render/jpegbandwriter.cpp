#include "photomontage/render/jpegbandwriter.h"

#include <algorithm>
#include <condition_variable>
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <new>
#include <vector>

#include <jpeglib.h>

namespace {

// GDAL's JPEG driver: its default quality for a copy, with optimised tables.
constexpr int kQuality = 90;
constexpr int kComponents = 3;
// Block rows of a component per 16 picture rows: Y 2, Cb and Cr 1 (4:2:0).
constexpr int kBlockRowsPer16[kComponents] = {2, 1, 1};

struct ErrorManager {
  jpeg_error_mgr pub;
  std::jmp_buf jump;
  char text[JMSG_LENGTH_MAX];
};

void ErrorExit(j_common_ptr c) {
  auto* e = reinterpret_cast<ErrorManager*>(c->err);
  (*c->err->format_message)(c, e->text);
  std::longjmp(e->jump, 1);
}

void Silent(j_common_ptr) {}

// The coefficient arrays are ours, not the library's: a handle names the component.
jvirt_barray_ptr Handle(int component) {
  return reinterpret_cast<jvirt_barray_ptr>(static_cast<uintptr_t>(component + 1) * 64);
}

int ComponentOf(jvirt_barray_ptr handle) {
  return static_cast<int>(reinterpret_cast<uintptr_t>(handle) / 64) - 1;
}

// A chunk's coding writes its headers nowhere.
struct NullDestination {
  jpeg_destination_mgr pub;
  JOCTET buffer[4096];
};

void NullInit(j_compress_ptr c) {
  auto* d = reinterpret_cast<NullDestination*>(c->dest);
  d->pub.next_output_byte = d->buffer;
  d->pub.free_in_buffer = sizeof d->buffer;
}

boolean NullEmpty(j_compress_ptr c) {
  NullInit(c);
  return TRUE;
}

void NullTerm(j_compress_ptr) {}

}  // namespace

struct CJpegBandWriter::Impl {
  int32_t width = 0, height = 0, chunks = 0;
  std::unique_ptr<JBLOCK[]> store[kComponents];
  std::vector<JBLOCKROW> rows[kComponents];  // every block row of the padded picture
  std::mutex lock;
  std::condition_variable changed;
  std::vector<char> done;
  bool abandoned = false;

  int32_t ChunkOfBlockRow(int component, JDIMENSION row) const {
    const int64_t pixel = int64_t(row) * 16 / kBlockRowsPer16[component];
    return static_cast<int32_t>(std::min<int64_t>(pixel / kChunkRows, chunks - 1));
  }
  // False once the chunk will never come.
  bool WaitFor(int32_t chunk) {
    std::unique_lock<std::mutex> held(lock);
    changed.wait(held, [&] { return done[size_t(chunk)] || abandoned; });
    return done[size_t(chunk)] != 0;
  }
};

namespace {

struct ChunkContext {
  CJpegBandWriter::Impl* d;
  int32_t firstRow;
  int requested;
};

// The chunk's coefficients go straight into the picture's store, at the chunk's rows.
jvirt_barray_ptr RequestChunkArray(j_common_ptr c, int, boolean, JDIMENSION, JDIMENSION, JDIMENSION) {
  auto* ctx = static_cast<ChunkContext*>(c->client_data);
  return Handle(ctx->requested++);
}

JBLOCKARRAY AccessChunkArray(j_common_ptr c, jvirt_barray_ptr handle, JDIMENSION start, JDIMENSION, boolean) {
  auto* ctx = static_cast<ChunkContext*>(c->client_data);
  const int k = ComponentOf(handle);
  const JDIMENSION first = JDIMENSION(ctx->firstRow / 16 * kBlockRowsPer16[k]);
  return ctx->d->rows[k].data() + first + start;
}

// The whole picture's coding waits for each chunk as it reaches it.
JBLOCKARRAY AccessPictureArray(j_common_ptr c, jvirt_barray_ptr handle, JDIMENSION start, JDIMENSION, boolean) {
  auto* d = static_cast<CJpegBandWriter::Impl*>(c->client_data);
  const int k = ComponentOf(handle);
  if (!d->WaitFor(d->ChunkOfBlockRow(k, start))) {
    c->err->msg_code = 0;  // no message: the reason is the caller's
    (*c->err->error_exit)(c);
  }
  return d->rows[k].data() + start;
}

void Defaults(jpeg_compress_struct& c, int32_t width, int32_t height, J_COLOR_SPACE space) {
  c.image_width = JDIMENSION(width);
  c.image_height = JDIMENSION(height);
  c.input_components = kComponents;
  c.in_color_space = space;
  jpeg_set_defaults(&c);
  jpeg_set_quality(&c, kQuality, TRUE);
  c.optimize_coding = TRUE;
}

// C-style on purpose: the library's errors jump back here past no destructor.
bool CodeRows(CJpegBandWriter::Impl* d, int32_t first, int32_t count,
              const std::function<const uint8_t*(int32_t)>& row, char* text) {
  jpeg_compress_struct c;
  ErrorManager e;
  NullDestination dest;
  ChunkContext ctx{d, first, 0};
  std::memset(&c, 0, sizeof c);
  c.err = jpeg_std_error(&e.pub);
  e.pub.error_exit = ErrorExit;
  e.pub.output_message = Silent;
  if (setjmp(e.jump)) {
    std::strcpy(text, e.text);
    jpeg_destroy_compress(&c);
    return false;
  }
  jpeg_create_compress(&c);
  c.client_data = &ctx;
  c.mem->request_virt_barray = RequestChunkArray;
  c.mem->access_virt_barray = AccessChunkArray;
  dest.pub.init_destination = NullInit;
  dest.pub.empty_output_buffer = NullEmpty;
  dest.pub.term_destination = NullTerm;
  c.dest = &dest.pub;
  Defaults(c, d->width, count, JCS_EXT_BGR);
  jpeg_start_compress(&c, TRUE);
  JSAMPROW lines[16];
  while (c.next_scanline < c.image_height) {
    const JDIMENSION n = std::min<JDIMENSION>(16, c.image_height - c.next_scanline);
    for (JDIMENSION i = 0; i < n; ++i)
      lines[i] = const_cast<JSAMPROW>(row(first + int32_t(c.next_scanline + i)));
    jpeg_write_scanlines(&c, lines, n);
  }
  // The first pass has put every coefficient in the store: the rest is not wanted.
  jpeg_abort_compress(&c);
  jpeg_destroy_compress(&c);
  return true;
}

bool CodePicture(CJpegBandWriter::Impl* d, std::FILE* file, char* text) {
  jpeg_compress_struct c;
  ErrorManager e;
  std::memset(&c, 0, sizeof c);
  c.err = jpeg_std_error(&e.pub);
  e.pub.error_exit = ErrorExit;
  e.pub.output_message = Silent;
  jvirt_barray_ptr arrays[kComponents] = {Handle(0), Handle(1), Handle(2)};
  if (setjmp(e.jump)) {
    std::strcpy(text, e.text);
    jpeg_destroy_compress(&c);
    return false;
  }
  jpeg_create_compress(&c);
  c.client_data = d;
  c.mem->access_virt_barray = AccessPictureArray;
  jpeg_stdio_dest(&c, file);
  Defaults(c, d->width, d->height, JCS_RGB);
  jpeg_write_coefficients(&c, arrays);
  jpeg_finish_compress(&c);
  jpeg_destroy_compress(&c);
  return true;
}

}  // namespace

CJpegBandWriter::CJpegBandWriter() : d_(std::make_unique<Impl>()) {}

CJpegBandWriter::~CJpegBandWriter() = default;

bool CJpegBandWriter::Begin(int32_t width, int32_t height, std::string& error) {
  Impl& d = *d_;
  if (width <= 0 || height <= 0 || width > JPEG_MAX_DIMENSION || height > JPEG_MAX_DIMENSION) {
    error = "A JPEG picture is 1 to 65500 pixels a side, not " + std::to_string(width) + " by " +
            std::to_string(height) + ".";
    return false;
  }
  d.width = width, d.height = height;
  d.chunks = (height + kChunkRows - 1) / kChunkRows;
  d.done.assign(size_t(d.chunks), 0);
  d.abandoned = false;
  // Padded to whole 16 by 16 units, as the coder's own arrays are.
  const size_t across = size_t(width + 15) / 16, down = size_t(height + 15) / 16;
  for (int k = 0; k < kComponents; ++k) {
    const size_t perRow = across * size_t(kBlockRowsPer16[k]), count = down * size_t(kBlockRowsPer16[k]);
    d.store[k].reset(new (std::nothrow) JBLOCK[perRow * count]);
    if (!d.store[k]) {
      error = "Not enough memory to code the picture as JPEG.";
      return false;
    }
    d.rows[k].resize(count);
    for (size_t r = 0; r < count; ++r) d.rows[k][r] = d.store[k].get() + r * perRow;
  }
  return true;
}

int32_t CJpegBandWriter::GetChunkCount() const { return d_->chunks; }

void CJpegBandWriter::GetChunkRows(int32_t c, int32_t& first, int32_t& count) const {
  first = c * kChunkRows;
  count = std::min(kChunkRows, d_->height - first);
}

bool CJpegBandWriter::CodeChunk(int32_t c, const std::function<const uint8_t*(int32_t y)>& row) {
  Impl& d = *d_;
  if (c < 0 || c >= d.chunks) return false;
  int32_t first = 0, count = 0;
  GetChunkRows(c, first, count);
  char text[JMSG_LENGTH_MAX] = {};
  if (!CodeRows(&d, first, count, row, text)) {
    Abandon();
    return false;
  }
  {
    std::lock_guard<std::mutex> held(d.lock);
    d.done[size_t(c)] = 1;
  }
  d.changed.notify_all();
  return true;
}

void CJpegBandWriter::Abandon() {
  {
    std::lock_guard<std::mutex> held(d_->lock);
    d_->abandoned = true;
  }
  d_->changed.notify_all();
}

bool CJpegBandWriter::Write(const std::string& path, std::string& error) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) {
    error = "Unable to create " + path;
    return false;
  }
  char text[JMSG_LENGTH_MAX] = {};
  bool ok = CodePicture(d_.get(), file, text);
  ok = std::fclose(file) == 0 && ok;
  if (!ok) {
    std::remove(path.c_str());
    bool abandoned;
    {
      std::lock_guard<std::mutex> held(d_->lock);
      abandoned = d_->abandoned;
    }
    if (error.empty()) error = abandoned ? std::string() : "Error writing " + path + (*text ? "\n\n" + std::string(text) : "");
  }
  return ok;
}
