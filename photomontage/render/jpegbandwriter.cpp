#include "photomontage/render/jpegbandwriter.h"

#include "foundation/threading/parallelfor.h"
#include "platform/files.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <condition_variable>
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

// The library's module interfaces: the file's writing keeps the library's markers and
// passes and puts its own entropy coder in place of the library's.
#define JPEG_INTERNALS
#include <jpeglib.h>

extern "C" {
// The library's own table builder (exported, not in its public header): the same tables
// from the same counts.
void jpeg_gen_optimal_table(j_compress_ptr cinfo, JHUFF_TBL* htbl, long freq[]);
}

namespace {

// GDAL's JPEG driver: its default quality for a copy, with optimised tables.
constexpr int kQuality = 90;
constexpr int kComponents = 3;
// Block rows and columns of a component in one 16 by 16 unit: Y 2, Cb and Cr 1 (4:2:0).
constexpr int kBlocksPer16[kComponents] = {2, 1, 1};
// The four Huffman tables: luminance DC and AC, chrominance DC and AC.
constexpr int kTables = 4;
constexpr int DcTable(int component) { return component == 0 ? 0 : 2; }
constexpr int AcTable(int component) { return component == 0 ? 1 : 3; }
// The largest magnitudes' bit counts of 8-bit samples: DC differences 11, AC values 10.
constexpr int kMaxDcBits = 11, kMaxAcBits = 10;

struct ErrorManager {
  jpeg_error_mgr pub;
  std::jmp_buf jump;
  char text[JMSG_LENGTH_MAX];
};

void ErrorExit(j_common_ptr c) {
  auto* e = reinterpret_cast<ErrorManager*>(c->err);
  // Code 0 is a stop of our own, whose reason the caller gives.
  if (c->err->msg_code == 0)
    e->text[0] = 0;
  else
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

// One Huffman symbol of a block with its extra bits, packed: the symbol in bits 0-7, the
// table in 8-9, the number of extra bits in 12-15 and their value from bit 16.
inline uint32_t Symbol(int table, int symbol, int bits, uint32_t value) {
  return uint32_t(symbol) | uint32_t(table) << 8 | uint32_t(bits) << 12 | (value & ((1u << bits) - 1)) << 16;
}

// The bit count of a magnitude and the bits that stand for the value (a negative value
// as the low bits of value - 1).
inline int MagnitudeBits(int value) {
  const unsigned m = unsigned(value < 0 ? -value : value);
  return m ? 32 - std::countl_zero(m) : 0;
}
inline uint32_t ValueBits(int value) { return uint32_t(value < 0 ? value - 1 : value); }

// A chunk as symbols: every block's in the scan's order, the counts of each table's
// symbols, and the DC values it starts and ends with. Each component's first DC
// difference needs the chunk before, so its symbol is filled in when the chunks meet.
struct ChunkSymbols {
  std::vector<uint32_t> symbols;
  uint32_t counts[kTables][256] = {};
  int firstDc[kComponents] = {}, lastDc[kComponents] = {};
  size_t firstAt[kComponents] = {};
  // Set once the tables are known: the chunk's bit count, and its coded bytes.
  uint64_t bits = 0, start = 0;
  std::vector<uint8_t> raw, body;
};

// Appends one block's symbols; false for a coefficient beyond what 8-bit samples give.
bool BlockSymbols(const JCOEF* block, int component, int& lastDc, bool first, ChunkSymbols& chunk) {
  const int dcTable = DcTable(component), acTable = AcTable(component);
  std::vector<uint32_t>& out = chunk.symbols;
  if (first) {
    chunk.firstDc[component] = block[0];
    chunk.firstAt[component] = out.size();
    out.push_back(0);
  } else {
    const int diff = block[0] - lastDc;
    const int bits = MagnitudeBits(diff);
    if (bits > kMaxDcBits) return false;
    out.push_back(Symbol(dcTable, bits, bits, ValueBits(diff)));
    ++chunk.counts[dcTable][bits];
  }
  lastDc = block[0];
  // The AC values in zig-zag order, and which of them are not zero.
  JCOEF zigzag[DCTSIZE2];
  uint64_t nonzero = 0;
  for (int k = 1; k < DCTSIZE2; ++k) {
    zigzag[k] = block[jpeg_natural_order[k]];
    nonzero |= uint64_t(zigzag[k] != 0) << k;
  }
  int last = 0;
  while (nonzero) {
    const int k = std::countr_zero(nonzero);
    nonzero &= nonzero - 1;
    int run = k - last - 1;
    for (; run > 15; run -= 16) {
      out.push_back(Symbol(acTable, 0xF0, 0, 0));
      ++chunk.counts[acTable][0xF0];
    }
    const int bits = MagnitudeBits(zigzag[k]);
    if (bits > kMaxAcBits) return false;
    const int symbol = run << 4 | bits;
    out.push_back(Symbol(acTable, symbol, bits, ValueBits(zigzag[k])));
    ++chunk.counts[acTable][symbol];
    last = k;
  }
  if (last < DCTSIZE2 - 1) {
    out.push_back(Symbol(acTable, 0, 0, 0));
    ++chunk.counts[acTable][0];
  }
  return true;
}

// A table's codes and their lengths by symbol, from its bit counts and symbols as the
// JPEG standard builds them.
struct Codes {
  uint32_t code[256] = {};
  uint8_t length[256] = {};
};

Codes MakeCodes(const JHUFF_TBL& table) {
  Codes c;
  uint32_t code = 0;
  int p = 0;
  for (int length = 1; length <= 16; ++length) {
    for (int i = 0; i < table.bits[length]; ++i, ++p) {
      c.code[table.huffval[p]] = code++;
      c.length[table.huffval[p]] = uint8_t(length);
    }
    code <<= 1;
  }
  return c;
}

}  // namespace

struct CJpegBandWriter::Impl {
  int32_t width = 0, height = 0, chunks = 0;
  // 16 by 16 units across the picture (a partial one at the right counts).
  size_t across = 0;
  std::vector<ChunkSymbols> symbols;
  std::mutex lock;
  std::condition_variable changed;
  std::vector<char> done;
  bool abandoned = false;
  bool failed = false;  // a chunk whose coefficients no table can code

  // False once a chunk will never come.
  bool WaitForAll() {
    std::unique_lock<std::mutex> held(lock);
    changed.wait(held, [&] { return abandoned || std::all_of(done.begin(), done.end(), [](char c) { return c != 0; }); });
    return !abandoned;
  }
};

namespace {

// One chunk's coefficients, in buffers of the thread that codes it.
struct ChunkContext {
  std::unique_ptr<JBLOCK[]> store[kComponents];
  std::vector<JBLOCKROW> rows[kComponents];
  int requested = 0;
};

jvirt_barray_ptr RequestChunkArray(j_common_ptr c, int, boolean, JDIMENSION, JDIMENSION, JDIMENSION) {
  auto* ctx = static_cast<ChunkContext*>(c->client_data);
  return Handle(ctx->requested++);
}

JBLOCKARRAY AccessChunkArray(j_common_ptr c, jvirt_barray_ptr handle, JDIMENSION start, JDIMENSION, boolean) {
  auto* ctx = static_cast<ChunkContext*>(c->client_data);
  return ctx->rows[ComponentOf(handle)].data() + start;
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
bool CodeRows(ChunkContext* ctx, int32_t width, int32_t first, int32_t count,
              const std::function<const uint8_t*(int32_t)>& row, char* text) {
  jpeg_compress_struct c;
  ErrorManager e;
  NullDestination dest;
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
  c.client_data = ctx;
  c.mem->request_virt_barray = RequestChunkArray;
  c.mem->access_virt_barray = AccessChunkArray;
  dest.pub.init_destination = NullInit;
  dest.pub.empty_output_buffer = NullEmpty;
  dest.pub.term_destination = NullTerm;
  c.dest = &dest.pub;
  Defaults(c, width, count, JCS_EXT_BGR);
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

// The chunk's 16 by 16 units in the scan's order: four Y blocks, then Cb, then Cr.
bool ChunkToSymbols(const ChunkContext& ctx, size_t across, size_t units, ChunkSymbols& out) {
  out.symbols.clear();
  out.symbols.reserve(units * across * 6 * 8);
  int lastDc[kComponents] = {};
  bool first[kComponents] = {true, true, true};
  for (size_t r = 0; r < units; ++r)
    for (size_t col = 0; col < across; ++col)
      for (int k = 0; k < kComponents; ++k) {
        const size_t n = size_t(kBlocksPer16[k]);
        for (size_t y = 0; y < n; ++y)
          for (size_t x = 0; x < n; ++x) {
            const JCOEF* block = ctx.rows[k][r * n + y][col * n + x];
            if (!BlockSymbols(block, k, lastDc[k], first[k], out)) return false;
            first[k] = false;
          }
      }
  std::copy_n(lastDc, kComponents, out.lastDc);
  return true;
}

// ------------------------------------------------------------ the file

// The file, through a buffer of its own that the chunks' bytes bypass.
struct FileDestination {
  jpeg_destination_mgr pub;
  std::FILE* file = nullptr;
  bool failed = false;
  JOCTET buffer[65536];

  void Put(const void* data, size_t n) {
    if (n && !failed && std::fwrite(data, 1, n, file) != n) failed = true;
  }
  void Flush() {
    Put(buffer, sizeof buffer - pub.free_in_buffer);
    pub.next_output_byte = buffer;
    pub.free_in_buffer = sizeof buffer;
  }
};

void FileInit(j_compress_ptr c) {
  auto* d = reinterpret_cast<FileDestination*>(c->dest);
  d->pub.next_output_byte = d->buffer;
  d->pub.free_in_buffer = sizeof d->buffer;
}

boolean FileEmpty(j_compress_ptr c) {
  auto* d = reinterpret_cast<FileDestination*>(c->dest);
  d->Put(d->buffer, sizeof d->buffer);
  FileInit(c);
  return TRUE;
}

void FileTerm(j_compress_ptr c) { reinterpret_cast<FileDestination*>(c->dest)->Flush(); }

// The whole picture's scan, coded by chunks in place of the library's entropy coder: its
// statistics pass ends by building the tables from the chunks' counts, its output pass by
// writing the chunks' bits.
struct PictureCoder {
  jpeg_entropy_encoder pub;
  CJpegBandWriter::Impl* d = nullptr;
  FileDestination* dest = nullptr;
  unsigned threads = 1;
  bool gathering = false;
  Codes codes[kTables];
  // The chunks' coding: the next one to take, and which are done.
  std::atomic<size_t> next{0};
  std::vector<std::thread> helpers;
  std::mutex lock;
  std::condition_variable changed;
  std::vector<char> coded;
  bool stop = false;
  std::atomic<bool> mismatch{false};

  ~PictureCoder() { StopHelpers(); }

  void StopHelpers() {
    {
      std::lock_guard<std::mutex> held(lock);
      stop = true;
    }
    changed.notify_all();
    for (std::thread& t : helpers) t.join();
    helpers.clear();
  }

  // Fills in each chunk's first DC symbols, sums the counts into the library's tables and
  // sets each chunk's bit position.
  bool MakeTables(j_compress_ptr c) {
    if (!d->WaitForAll() || d->failed) return false;
    long freq[kTables][257] = {};
    int previous[kComponents] = {};
    for (ChunkSymbols& chunk : d->symbols) {
      for (int k = 0; k < kComponents; ++k) {
        const int diff = chunk.firstDc[k] - previous[k];
        const int bits = MagnitudeBits(diff);
        if (bits > kMaxDcBits) return false;
        chunk.symbols[chunk.firstAt[k]] = Symbol(DcTable(k), bits, bits, ValueBits(diff));
        ++chunk.counts[DcTable(k)][bits];
        previous[k] = chunk.lastDc[k];
      }
      for (int t = 0; t < kTables; ++t)
        for (int s = 0; s < 256; ++s) freq[t][s] += chunk.counts[t][s];
    }
    JHUFF_TBL** slots[kTables] = {&c->dc_huff_tbl_ptrs[0], &c->ac_huff_tbl_ptrs[0], &c->dc_huff_tbl_ptrs[1],
                                  &c->ac_huff_tbl_ptrs[1]};
    for (int t = 0; t < kTables; ++t) {
      if (!*slots[t]) *slots[t] = jpeg_alloc_huff_table(reinterpret_cast<j_common_ptr>(c));
      jpeg_gen_optimal_table(c, *slots[t], freq[t]);
      codes[t] = MakeCodes(**slots[t]);
    }
    uint64_t start = 0;
    for (ChunkSymbols& chunk : d->symbols) {
      uint64_t bits = 0;
      for (int t = 0; t < kTables; ++t)
        for (int s = 0; s < 256; ++s)
          if (chunk.counts[t][s]) {
            // A DC symbol is its own count of extra bits, an AC symbol's low four bits.
            const int extra = (t == 0 || t == 2) ? s : (s & 15);
            bits += uint64_t(chunk.counts[t][s]) * (codes[t].length[s] + extra);
          }
      chunk.start = start, chunk.bits = bits;
      start += bits;
    }
    coded.assign(d->symbols.size(), 0);
    return true;
  }

  // Chunk i's bits from its bit position on, in whole bytes: the first shares its leading
  // bits with the chunk before (left 0 here), the last may be partial. The bytes wholly the
  // chunk's, but for the first when it is shared, are kept with their 0xFF bytes stuffed.
  void CodeChunkBits(size_t i) {
    ChunkSymbols& chunk = d->symbols[i];
    const int phase = int(chunk.start % 8);
    const uint64_t total = uint64_t(phase) + chunk.bits;
    chunk.raw.assign(size_t((total + 7) / 8) + 8, 0);
    uint8_t* out = chunk.raw.data();
    uint64_t acc = 0;
    int held = phase;
    for (uint32_t s : chunk.symbols) {
      const Codes& table = codes[(s >> 8) & 3];
      const uint32_t symbol = s & 0xFF;
      const int extra = int((s >> 12) & 15);
      const int length = table.length[symbol] + extra;
      acc = acc << length | uint64_t(table.code[symbol]) << extra | (s >> 16);
      held += length;
      while (held >= 8) {
        held -= 8;
        *out++ = uint8_t(acc >> held);
      }
    }
    if (held > 0) *out++ = uint8_t(acc << (8 - held));
    chunk.raw.resize(size_t(out - chunk.raw.data()));
    // The counts gave the bits' length: a chunk that came out otherwise is not written.
    if (chunk.raw.size() != size_t((total + 7) / 8)) mismatch = true;
    std::vector<uint32_t>().swap(chunk.symbols);
    const size_t whole = size_t(total / 8);
    const size_t from = phase ? 1 : 0;
    chunk.body.clear();
    if (whole > from) {
      chunk.body.reserve((whole - from) * 101 / 100 + 16);
      const uint8_t* p = chunk.raw.data() + from;
      const uint8_t* end = chunk.raw.data() + whole;
      while (p < end) {
        const uint8_t* ff = static_cast<const uint8_t*>(std::memchr(p, 0xFF, size_t(end - p)));
        const uint8_t* stop = ff ? ff + 1 : end;
        chunk.body.insert(chunk.body.end(), p, stop);
        if (ff) chunk.body.push_back(0);
        p = stop;
      }
    }
  }

  void Coded(size_t i) {
    {
      std::lock_guard<std::mutex> held(lock);
      coded[i] = 1;
    }
    changed.notify_all();
  }

  // Takes the next chunk not yet taken and codes it; false when none is left.
  bool CodeNext() {
    const size_t i = next.fetch_add(1);
    if (i >= d->symbols.size()) return false;
    CodeChunkBits(i);
    Coded(i);
    return true;
  }

  void StartHelpers() {
    const unsigned n = std::min<size_t>(threads, d->symbols.size());
    for (unsigned t = 1; t < n; ++t)
      helpers.emplace_back([this] {
        while (!StopRequested() && CodeNext()) {
        }
      });
  }

  bool StopRequested() {
    std::lock_guard<std::mutex> held(lock);
    return stop;
  }

  void PutStuffed(uint8_t byte) {
    static const uint8_t kStuffing = 0;
    dest->Put(&byte, 1);
    if (byte == 0xFF) dest->Put(&kStuffing, 1);
  }

  // The chunks' bytes in order as each is done (this thread coding the next ones while it
  // waits), then the last byte filled with 1 bits.
  bool Stream() {
    dest->Flush();
    uint8_t pending = 0;
    for (size_t i = 0; i < d->symbols.size(); ++i) {
      for (;;) {
        {
          std::lock_guard<std::mutex> held(lock);
          if (coded[i]) break;
        }
        if (!CodeNext()) {
          std::unique_lock<std::mutex> held(lock);
          changed.wait(held, [&] { return coded[i] != 0; });
          break;
        }
      }
      if (mismatch) return false;
      ChunkSymbols& chunk = d->symbols[i];
      const int phase = int(chunk.start % 8);
      const uint64_t total = uint64_t(phase) + chunk.bits;
      const size_t whole = size_t(total / 8);
      if (phase) {
        pending |= chunk.raw[0];
        if (whole >= 1) {
          PutStuffed(pending);
          pending = 0;
        }
      }
      dest->Put(chunk.body.data(), chunk.body.size());
      if (total % 8 && !(phase && whole == 0)) pending = chunk.raw[whole];
      std::vector<uint8_t>().swap(chunk.raw);
      std::vector<uint8_t>().swap(chunk.body);
      if (dest->failed) return false;
    }
    const int left = d->symbols.empty() ? 0 : int((d->symbols.back().start + d->symbols.back().bits) % 8);
    if (left) PutStuffed(uint8_t(pending | (0xFF >> left)));
    return !dest->failed;
  }
};

void CoderStart(j_compress_ptr c, boolean gather) {
  reinterpret_cast<PictureCoder*>(c->entropy)->gathering = gather != 0;
}

boolean CoderMcu(j_compress_ptr, JBLOCKROW*) { return TRUE; }

// Split from the callback so that no object lives in a frame the error's jump leaves.
bool CoderFinishes(PictureCoder* coder, j_compress_ptr c) {
  if (coder->gathering) {
    if (!coder->MakeTables(c)) return false;
    coder->StartHelpers();
    return true;
  }
  const bool ok = coder->Stream();
  coder->StopHelpers();
  return ok;
}

void CoderFinish(j_compress_ptr c) {
  if (!CoderFinishes(reinterpret_cast<PictureCoder*>(c->entropy), c)) {
    c->err->msg_code = 0;  // no message: the reason is the caller's
    (*c->err->error_exit)(reinterpret_cast<j_common_ptr>(c));
  }
}

// The library walks the picture's blocks for its passes; the coder reads none of them.
struct EmptyRows {
  std::unique_ptr<JBLOCK[]> row;
  JBLOCKROW rows[2] = {};
};

JBLOCKARRAY AccessEmptyRows(j_common_ptr c, jvirt_barray_ptr, JDIMENSION, JDIMENSION, boolean) {
  return static_cast<EmptyRows*>(c->client_data)->rows;
}

bool CodePicture(CJpegBandWriter::Impl* d, PictureCoder* coder, FileDestination* dest, EmptyRows* empty,
                 char* text) {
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
  c.client_data = empty;
  c.mem->access_virt_barray = AccessEmptyRows;
  dest->pub.init_destination = FileInit;
  dest->pub.empty_output_buffer = FileEmpty;
  dest->pub.term_destination = FileTerm;
  c.dest = &dest->pub;
  Defaults(c, d->width, d->height, JCS_RGB);
  jpeg_write_coefficients(&c, arrays);
  coder->pub.start_pass = CoderStart;
  coder->pub.encode_mcu = CoderMcu;
  coder->pub.finish_pass = CoderFinish;
  c.entropy = &coder->pub;
  jpeg_finish_compress(&c);
  jpeg_destroy_compress(&c);
  return !dest->failed;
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
  d.across = size_t(width + 15) / 16;
  d.done.assign(size_t(d.chunks), 0);
  d.symbols.clear();
  d.symbols.resize(size_t(d.chunks));
  d.abandoned = d.failed = false;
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
  // The chunk's blocks, padded to whole 16 by 16 units as the coder's own arrays are.
  const size_t units = size_t(count + 15) / 16;
  ChunkContext ctx;
  for (int k = 0; k < kComponents; ++k) {
    // Every block is written by the first pass, padding included.
    const size_t n = size_t(kBlocksPer16[k]), perRow = d.across * n, rows = units * n;
    ctx.store[k] = std::make_unique_for_overwrite<JBLOCK[]>(perRow * rows);
    ctx.rows[k].resize(rows);
    for (size_t r = 0; r < rows; ++r) ctx.rows[k][r] = ctx.store[k].get() + r * perRow;
  }
  char text[JMSG_LENGTH_MAX] = {};
  if (!CodeRows(&ctx, d.width, first, count, row, text)) {
    Abandon();
    return false;
  }
  if (!ChunkToSymbols(ctx, d.across, units, d.symbols[size_t(c)])) {
    {
      std::lock_guard<std::mutex> held(d.lock);
      d.failed = true;
    }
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

bool CJpegBandWriter::Write(const std::string& path, std::string& error, unsigned threads) {
  Impl& d = *d_;
  // Staged beside the old picture and renamed into place once complete: a rendering that
  // fails or is abandoned leaves the old one as it was.
  plat::AtomicWriter out;
  if (!out.Begin(path)) {
    error = "Unable to create " + path;
    return false;
  }
  std::FILE* file = out.Stream();
  auto dest = std::make_unique<FileDestination>();
  dest->file = file;
  PictureCoder coder;
  coder.d = &d;
  coder.dest = dest.get();
  coder.threads = threads ? threads : qvma::UsableCores();
  EmptyRows empty;
  empty.row = std::make_unique<JBLOCK[]>(d.across * 2);
  empty.rows[0] = empty.rows[1] = empty.row.get();
  char text[JMSG_LENGTH_MAX] = {};
  bool ok = CodePicture(&d, &coder, dest.get(), &empty, text);
  coder.StopHelpers();
  if (ok) {
    ok = out.Commit();
  } else {
    out.Abandon();
  }
  if (!ok) {
    bool abandoned;
    {
      std::lock_guard<std::mutex> held(d.lock);
      abandoned = d.abandoned && !d.failed;
    }
    if (error.empty())
      error = abandoned ? std::string() : "Error writing " + path + (*text ? "\n\n" + std::string(text) : "");
  }
  return ok;
}
