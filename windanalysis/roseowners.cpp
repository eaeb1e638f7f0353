/*
 * Finds the runs that would overwrite a given rose by reading the text of each run file in a
 * folder. RunsWritingRose lists the folder and asks ReadRunOutputName for each file's output name,
 * which that function draws line by line through NextLine. Any file that fails on the way is left
 * out of the result without a message.
 */
#include "windanalysis/roseowners.h"

#include "foundation/files/pathutil.h"
#include "foundation/files/textinput.h"
#include "platform/paths.h"

#include <algorithm>
#include <cstdint>
#include <fstream>

namespace {

// A run's lines are short: a longer one is not a run's.
constexpr std::streamsize kLineLimit = 1024;

// A line of more than 1023 characters fails the getline, so it ends the scan just as the end of
// the file does.
bool NextLine(std::ifstream& in, std::string& line) {
  char buffer[kLineLimit];
  if (!in.getline(buffer, kLineLimit)) return false;
  line = buffer;
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return true;
}

bool StartsWith(const std::string& text, const char* start) { return text.rfind(start, 0) == 0; }

}  // namespace

bool ReadRunOutputName(const std::string& path, std::string& outputName) {
  std::ifstream in;
  int32_t cause = 0;
  if (!OpenTextInput(path, in, cause)) return false;
  std::string line;
  if (!NextLine(in, line) || !StartsWith(line, "[WINDANALYSIS]")) return false;
  bool output = false;
  while (NextLine(in, line)) {
    if (StartsWith(line, "[OUTPUT]")) output = true;
    else if (StartsWith(line, "[ENDOUTPUT]")) return false;
    else if (output && StartsWith(line, "OutputName=")) {
      // 11 is the length of "OutputName=". Blanks on both sides go: "OutputName= A.QVR " gives
      // "A.QVR", and a value of blanks alone gives false.
      const size_t at = line.find_first_not_of(' ', 11);
      outputName = at == std::string::npos ? std::string() : line.substr(at);
      while (!outputName.empty() && outputName.back() == ' ') outputName.pop_back();
      return !outputName.empty();
    }
  }
  return false;
}

std::vector<std::string> RunsWritingRose(const std::string& folder, const std::string& baseFolder,
                                         const std::string& rose, const std::string& ownRun) {
  std::vector<std::string> runs;
  for (const plat::DirEntry& e : plat::ListFolder(folder, "*.QVW")) {
    if (e.isFolder) continue;
    const std::string path = plat::JoinPath(folder, e.name);
    if (!ownRun.empty() && plat::SameFile(path, ownRun)) continue;
    std::string name;
    if (ReadRunOutputName(path, name) && plat::SameFile(MakeFullPath(baseFolder, name), rose))
      runs.push_back(e.name);
  }
  // Sorted so that the result does not hang on the order in which the folder is listed.
  std::sort(runs.begin(), runs.end());
  return runs;
}
