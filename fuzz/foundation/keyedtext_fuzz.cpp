// Keyed text files and their header blocks, read key by key the way every document reader
// does: the first line, the header block (in both its tagged and bare forms), then keys,
// values of each scanned kind and tags to the end of the data.
#include <cstdint>
#include <string>

#include "foundation/files/dataheader.h"
#include "foundation/files/datastream.h"
#include "foundation/files/stdiofile.h"
#include "fuzz/support/fuzzsupport.h"

namespace {

volatile double g_sink;

void ReadAll(const std::string& path, bool tagged) {
  qvio::StdioFile f;
  if (!f.Open(path, qvio::StdioFile::modeRead)) return;
  CDataStream s(f, CDataStream::load);
  if (!s.InputFirstLine("")) return;
  CDataHeader header;
  if (!(tagged ? header.Input(s) : header.InputFields(s))) return;
  double sum = 0;
  // Each turn consumes a line at least, so the walk ends with the data.
  for (int turn = 0; !s.IsEndOfData() && turn < 100000; ++turn) {
    std::string value;
    int32_t i = 0;
    double d = 0;
    uint32_t u = 0;
    float fl = 0;
    switch (turn % 6) {
      case 0: s.InputString("", value); sum += value.size(); break;
      case 1: s.ReadInt("", i, qvfile::FieldKind::code); sum += i; break;
      case 2: s.ReadDouble("", d, qvfile::FieldKind::factor); sum += d; break;
      case 3: s.ReadHex("", u); sum += u; break;
      case 4: s.ReadFloat("", fl, qvfile::FieldKind::metres); sum += fl; break;
      default:
        if (!s.SkipToNextTag()) return;
        s.InputTag("");
        sum += s.GetTagRemainder().size();
    }
  }
  g_sink = sum + header.Title.size();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  qvfuzz::Setup();
  const std::string path = qvfuzz::WriteInput(data, size, "input.txt");
  ReadAll(path, true);
  ReadAll(path, false);
  return 0;
}
