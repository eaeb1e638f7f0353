#include "datadocs/docsave.h"

#include "foundation/datastream.h"
#include "foundation/errorlist.h"
#include "foundation/stdiofile.h"
#include "platform/files.h"
#include "platform/messagebox.h"
#include "platform/paths.h"

#include <cstdio>
#include <cstdlib>
#include <unistd.h>
#include <vector>

namespace {

// A scratch file of its own in the temporary folder; removed with the object.
class ScratchFile {
public:
  ScratchFile() {
    std::string pattern = plat::JoinPath(plat::TempFolder(), "qvsaveXXXXXX");
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    int fd = mkstemp(buf.data());
    if (fd >= 0) {
      ::close(fd);
      path_ = buf.data();
    }
  }
  ~ScratchFile() {
    if (!path_.empty()) std::remove(path_.c_str());
  }
  const std::string& Path() const { return path_; }

private:
  std::string path_;
};

bool CopyInto(const std::string& from, FILE* to) {
  FILE* in = std::fopen(from.c_str(), "rb");
  if (!in) return false;
  char buf[65536];
  bool ok = true;
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, in)) > 0)
    if (std::fwrite(buf, 1, n, to) != n) {
      ok = false;
      break;
    }
  if (std::ferror(in)) ok = false;
  std::fclose(in);
  return ok;
}

}  // namespace

void ShowErrorNumber(int number, const std::string& subject, const char* where) {
  plat::MessageBox(GetErrorNumberText(number, subject.c_str(), where));
}

bool SaveKeyedText(const std::string& path, const char* where,
                   const std::function<bool(CDataStream&)>& write, const char* failureText) {
  auto fail = [&](int number) {
    if (failureText) plat::MessageBox(failureText);
    else ShowErrorNumber(number, path, where);
    return false;
  };
  plat::AtomicWriter writer;
  if (path.empty()) return fail(qvio::StdioFile::errNoFileName);
  if (!writer.Begin(path, true)) return fail(qvio::StdioFile::errCannotOpen);
  ScratchFile scratch;
  qvio::StdioFile file;
  if (scratch.Path().empty() || !file.Open(scratch.Path(), qvio::StdioFile::modeWrite)) {
    writer.Abandon();
    return fail(qvio::StdioFile::errCannotOpen);
  }
  bool ok;
  {
    CDataStream stream(file, CDataStream::store);
    ok = write(stream);
  }
  file.Close();
  if (!ok) {
    writer.Abandon();
    return false;
  }
  if (file.WriteFailed() || !CopyInto(scratch.Path(), writer.Stream()) || !writer.Commit()) {
    writer.Abandon();
    return fail(qvio::StdioFile::errWriteFailed);
  }
  return true;
}
