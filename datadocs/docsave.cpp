#include "datadocs/docsave.h"

#include "foundation/errors/errorlist.h"
#include "foundation/files/datastream.h"
#include "foundation/files/stdiofile.h"
#include "platform/files.h"
#include "platform/messagebox.h"
#include "platform/paths.h"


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
  // The file layer writes beside the target and replaces it only once all of it is
  // written: a writer that gives up half way leaves the target as it was.
  qvio::StdioFile file;
  if (!file.Open(path, qvio::StdioFile::modeWrite)) return fail(file.GetError());
  bool ok;
  {
    CDataStream stream(file, CDataStream::store);
    ok = write(stream);
  }
  if (!ok) {
    file.Abandon();
    return false;
  }
  file.Close();
  if (file.WriteFailed()) return fail(qvio::StdioFile::errWriteFailed);
  return true;
}
