#pragma once
// The run files of a batch export of photomontage images: each file checked before it is
// listed, list files read a whole line per entry, the list without repeats (letter case
// ignored), the checks of the dialog's OK, and each run's output and legend paths.
#include <cstdint>
#include <string>
#include <vector>

// The cleaned path (trailing white space removed, either separator read, the platform's
// form), or empty after a message when the file is not a readable "QVV" run file. An
// empty name gives an empty result without a message.
std::string CheckBatchRunFile(const std::string& path);

// The entries of a list file's text: every line whole, ended by LF, CR LF or the end.
std::vector<std::string> SplitBatchList(const std::string& text);
// Reads the list file; false (lines untouched) when it cannot be opened, cause the
// file-exception cause.
bool ReadBatchListFile(const std::string& path, std::vector<std::string>& lines, int32_t* cause);
// Writes every entry followed by a line feed; false when the file cannot be created.
bool WriteBatchListFile(const std::string& path, const std::vector<std::string>& entries,
                        int32_t* cause);

class CBatchRunList {
 public:
  // Checks the path and adds the cleaned one unless the list holds it (case ignored).
  bool Add(const std::string& path);
  bool Contains(const std::string& path) const;
  // Every line of the list file through Add; false when the file cannot be opened.
  bool ReadListFile(const std::string& path, int32_t* cause);
  void Remove(const std::vector<int32_t>& indexes);
  void Clear() { m_Entries.clear(); }
  const std::vector<std::string>& Entries() const { return m_Entries; }

 private:
  std::vector<std::string> m_Entries;
};

// The message that keeps the batch dialog open, empty when OK may close it.
std::string BatchExportError(size_t files, bool toFolder, const std::string& folder,
                             const std::string& pattern);
// folder (empty: the run's own) + "/" + the pattern with every "%R" and "%r" replaced by
// the run file's name without folder and extension.
std::string BatchOutputPath(const std::string& runPath, const std::string& folder,
                            const std::string& pattern);
// The legend beside an output: "Leg" before its extension.
std::string BatchLegendPath(const std::string& outputPath);
