#include "datadocs/docsave.h"

#include "foundation/errors/errorlist.h"
#include "foundation/files/datastream.h"
#include "foundation/files/stdiofile.h"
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

bool ReadWhole(const std::string& path, std::string& bytes) {
  FILE* in = std::fopen(path.c_str(), "rb");
  if (!in) return false;
  char buf[65536];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, in)) > 0) bytes.append(buf, n);
  bool ok = !std::ferror(in);
  std::fclose(in);
  return ok;
}

}  // namespace

void ShowErrorNumber(int number, const std::string& subject, const char* where) {
  plat::MessageBox(GetErrorNumberText(number, subject.c_str(), where));
}

bool LoadKeyedText(const std::string& path, const char* where, int openError,
                   const std::function<bool(CDataStream&)>& read) {
  qvio::StdioFile file;
  if (!file.Open(path, qvio::StdioFile::modeRead)) {
    ShowErrorNumber(openError != 0 ? openError : file.GetError(), path, where);
    return false;
  }
  bool ok;
  {
    CDataStream stream(file, CDataStream::load);
    ok = read(stream);
  }
  file.Close();
  return ok;
}

bool SaveKeyedText(const std::string& path, const char* where,
                   const std::function<bool(CDataStream&)>& write, const char* failureText) {
  auto fail = [&](int number) {
    if (failureText) plat::MessageBox(failureText);
    else ShowErrorNumber(number, path, where);
    return false;
  };
  // The target is checked first, so a file that may not be written is refused before the
  // document changes anything (its header counts the save).
  if (path.empty()) return fail(qvio::StdioFile::errNoFileName);
  {
    plat::AtomicWriter probe;
    if (!probe.Begin(path, true)) return fail(qvio::StdioFile::errCannotOpen);
    probe.Abandon();
  }
  // The document is written to a scratch file first: a writer that gives up half way
  // leaves the target as it was.
  ScratchFile scratch;
  qvio::StdioFile file;
  if (scratch.Path().empty() || !file.Open(scratch.Path(), qvio::StdioFile::modeWrite))
    return fail(qvio::StdioFile::errCannotOpen);
  bool ok;
  {
    CDataStream stream(file, CDataStream::store);
    ok = write(stream);
  }
  file.Close();
  if (!ok) return false;
  std::string bytes;
  if (file.WriteFailed() || !ReadWhole(scratch.Path(), bytes))
    return fail(qvio::StdioFile::errWriteFailed);
  // The text file replaces the target only once all of it is written.
  qvio::StdioFile target;
  if (!target.Open(path, qvio::StdioFile::modeWrite)) return fail(target.GetError());
  target.WriteText(bytes);
  target.Close();
  if (target.WriteFailed()) return fail(qvio::StdioFile::errWriteFailed);
  return true;
}
