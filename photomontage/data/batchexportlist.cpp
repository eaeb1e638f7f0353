/*
 * Turns user-given names and list files into a checked list of run files, and works out the names
 * a batch writes. A list file passes through ReadBatchListFile and SplitBatchList, then each line
 * goes through Add, which admits only what CheckBatchRunFile returns non-empty and Contains does
 * not find. Entries are therefore held in cleaned form, and the index-based Remove refers to
 * positions in that list. The naming functions at the end share no state with the list.
 */
#include "photomontage/data/batchexportlist.h"
#include "photomontage/data/montageexport.h"

#include "foundation/errors/errorlist.h"
#include "photomontage/output/replaceintext.h"
#include "platform/files.h"
#include "platform/messagebox.h"
#include "platform/paths.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace {

// Goes byte by byte; the cast to unsigned char is needed because toupper is undefined for negative
// char values.
std::string Upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

}  // namespace

std::string CheckBatchRunFile(const std::string& given) {
  // Only trailing white space goes; leading blanks stay part of the name.
  std::string path = given;
  while (!path.empty() && std::isspace(static_cast<unsigned char>(path.back()))) path.pop_back();
  if (path.empty()) return {};
  path = plat::NormalisePath(path);
  // A dot before the last slash belongs to a folder: "runs.qvv/site" has its dot at 4 and its
  // slash at 8, so the type is empty and the file is refused.
  const size_t dot = path.rfind('.');
  const size_t slash = path.rfind('/');
  const std::string type =
      dot == std::string::npos || (slash != std::string::npos && dot < slash)
          ? std::string()
          : Upper(path.substr(dot + 1));
  if (type != "QVV") {
    plat::MessageBox("File type is not QVV for file:\n" + path + "\n" + type);
    return {};
  }
  if (!plat::PathExists(path) || plat::IsFolder(path)) {
    plat::MessageBox("Could not find photomontage run file:\n" + path);
    return {};
  }
  // Cleared first so that a stale value from an earlier call is not reported as the cause of this
  // open.
  errno = 0;
  // Opened only to prove that it can be read; the handle is closed again before the path is
  // returned.
  FILE* f = std::fopen(plat::ResolvePath(path).c_str(), "rb");
  if (!f) {
    const int cause = plat::CauseFromErrno(errno);
    char subject[600];
    std::snprintf(subject, sizeof subject, "\n\nCould not open run file:\n%s\n", path.c_str());
    plat::MessageBox(GetErrorNumberText(cause, subject, "CQVExportBatchDlg::CheckFileName()"));
    return {};
  }
  std::fclose(f);
  return path;
}

// Blank lines are kept as empty entries, but a final line feed adds none: "a\r\n\nb\n" gives "a",
// "" and "b". Add later drops the empty ones silently.
std::vector<std::string> SplitBatchList(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    // Only one carriage return is removed, the one belonging to the line ending.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
    start = end + 1;
  }
  return lines;
}

bool ReadBatchListFile(const std::string& path, std::vector<std::string>& lines, int32_t* cause) {
  errno = 0;
  std::ifstream in(plat::ResolvePath(path), std::ios::binary);
  // The folder test is separate because opening a folder as a stream can succeed on some
  // platforms; errno may then still be 0, hence the ENOENT fallback.
  if (!in || plat::IsFolder(path)) {
    if (cause) *cause = plat::CauseFromErrno(errno ? errno : ENOENT);
    return false;
  }
  std::ostringstream text;
  // Streaming an empty file sets the fail bit on text, which is not tested, so an empty list file
  // counts as read and gives no lines.
  text << in.rdbuf();
  lines = SplitBatchList(text.str());
  return true;
}

bool WriteBatchListFile(const std::string& path, const std::vector<std::string>& entries,
                        int32_t* cause) {
  plat::AtomicWriter out;
  if (!out.Begin(path)) {
    if (cause) *cause = out.Cause();
    return false;
  }
  bool ok = true;
  // Once one write fails, the && skips the remaining ones.
  for (const std::string& e : entries) ok = ok && std::fprintf(out.Stream(), "%s\n", e.c_str()) >= 0;
  // The writer is either abandoned or committed: after Abandon, ok is false and Commit is not
  // reached.
  if (!ok) out.Abandon();
  ok = ok && out.Commit();
  // A failure for which the writer holds no cause is reported as a full disk.
  if (!ok && cause) *cause = out.Cause() != plat::CauseNone ? out.Cause() : plat::CauseDiskFull;
  return ok;
}

bool CBatchRunList::Contains(const std::string& path) const {
  const std::string wanted = Upper(path);
  return std::any_of(m_Entries.begin(), m_Entries.end(),
                     [&](const std::string& e) { return Upper(e) == wanted; });
}

// False covers both a refused file and a repeat; only the refusal can bring up a message. The
// check runs before Contains so that the cleaned form is what gets compared and stored.
bool CBatchRunList::Add(const std::string& path) {
  const std::string clean = CheckBatchRunFile(path);
  if (clean.empty() || Contains(clean)) return false;
  m_Entries.push_back(clean);
  return true;
}

// Adds to the entries already held. Results of Add are ignored, so true means that the file was
// read, not that any line was accepted.
bool CBatchRunList::ReadListFile(const std::string& path, int32_t* cause) {
  std::vector<std::string> lines;
  if (!ReadBatchListFile(path, lines, cause)) return false;
  for (const std::string& line : lines) Add(line);
  return true;
}

void CBatchRunList::Remove(const std::vector<int32_t>& indexes) {
  std::vector<int32_t> sorted = indexes;
  // Descending order keeps the remaining indexes valid, since each erase shifts only later
  // entries. Repeats must go too, or the second erase would take a neighbour: {1, 3, 1} becomes 3,
  // 1.
  std::sort(sorted.rbegin(), sorted.rend());
  sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
  for (int32_t i : sorted)
    if (i >= 0 && i < static_cast<int32_t>(m_Entries.size())) m_Entries.erase(m_Entries.begin() + i);
}

std::string BatchExportError(size_t files, bool toFolder, const std::string& folder,
                             const std::string& pattern) {
  // Tests run in order and the first failure gives the message. The folder counts only when
  // toFolder is set.
  if (files == 0) return "At least one input file name must be specified";
  if (toFolder && folder.empty()) return "Folder name must be specified";
  if (pattern.empty()) return "Please specify an output file name.";
  if (pattern.find("%R") == std::string::npos && pattern.find("%r") == std::string::npos)
    return "Please specify %R or %r in the output file name.";
  return {};
}

std::string BatchOutputPath(const std::string& runPath, const std::string& folder,
                            const std::string& pattern) {
  const std::string run = plat::NormalisePath(runPath);
  const size_t slash = run.rfind('/');
  std::string name = slash == std::string::npos ? run : run.substr(slash + 1);
  // Only the last extension goes, so "runs/north.a.qvv" gives the name "north.a". With an empty
  // folder and the pattern "%R_view.png", the output is "north.a_view.png" in "runs".
  if (const size_t dot = name.rfind('.'); dot != std::string::npos) name.erase(dot);
  const std::string place =
      !folder.empty() ? folder : (slash == std::string::npos ? std::string(".") : run.substr(0, slash));
  const std::string file = ReplaceInText(ReplaceInText(pattern, "%R", name), "%r", name);
  return plat::JoinPath(place, file);
}

std::string BatchLegendPath(const std::string& outputPath) {
  // "Leg" before the extension however long it is ("view.jpeg": "viewLeg.jpeg").
  const size_t ext = ExportExtensionStart(outputPath);
  // A path without an extension just gets "Leg" at its end, unlike MontageLegendFileName, which
  // then appends "Leg.bmp".
  return outputPath.substr(0, ext) + "Leg" + outputPath.substr(ext);
}
