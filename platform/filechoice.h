#pragma once
// File-choice service: open and save file dialogs and folder choice. Model code asks
// for a file in the middle of some reads (a missing owning project, the next volume),
// so the service sits here; the UI installs the Qt dialogs, the console one answers
// "cancelled", tests queue answers.
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace plat {

struct FileChoiceRequest {
  enum class Kind { Open, Save, Folder } kind = Kind::Open;
  std::string title;
  std::string initialFolder;
  std::string initialName;
  // Filter in the class library's form: "Project Files (*.QVP)|*.QVP|All Files (*.*)|*.*||".
  std::string filter;
  std::string defaultExtension;
  bool mustExist = true;
  bool confirmOverwrite = true;
  // The filter entry shown first, counted from 1 (0: the first). When the user confirms,
  // the entry in use is written through chosenFilterIndex; a service that cannot tell
  // leaves it as it was.
  int32_t filterIndex = 0;
  int32_t* chosenFilterIndex = nullptr;
};

class FileChoiceService {
public:
  virtual ~FileChoiceService() = default;
  // The chosen path, or nothing when the user cancelled.
  virtual std::optional<std::string> Choose(const FileChoiceRequest& request) = 0;
};

std::optional<std::string> ChooseFile(const FileChoiceRequest& request);
// The title the dialog shows: the request's, else the class library's for its kind, "Open"
// or "Save As" (a folder choice without one keeps the toolkit's).
std::string FileChoiceTitle(const FileChoiceRequest& request);

// A filter in the class library's form split at its bars: label and pattern in turn, the
// empty parts of the closing "||" dropped.
std::vector<std::string> SplitFilter(const std::string& filter);
// The pattern of each entry ("*.txt", "*.*"), in order.
std::vector<std::string> FilterPatterns(const std::string& filter);
// The extension a save dialog gives a name typed without one while the filter entry
// (counted from 1; 0: the first) is in use: the extension of the entry's first pattern when
// that names one ("*.DXF" gives "DXF"), else the request's default extension.
std::string SaveExtension(const FileChoiceRequest& request, int32_t entry);
// The path with the default extension added when its name has none.
std::string WithDefaultExtension(const std::string& path, const std::string& extension);

// The save dialog's question before a file is replaced: "<name> already exists.\nDo you
// want to replace it?", Yes and No with No the default. True for Yes.
bool ConfirmReplace(const std::string& path);
// A name changed after the save dialog returned (an extension put in place of the typed
// one) names a file the dialog did not ask about. Answers the file to write: the existing
// file that matches the changed name without regard to case, or the changed name itself;
// nothing when that file exists, is not the one the dialog confirmed, and the user keeps it.
std::optional<std::string> ConfirmChangedSaveName(const std::string& confirmed,
                                                  const std::string& changed);
std::unique_ptr<FileChoiceService> SetFileChoiceService(std::unique_ptr<FileChoiceService> s);
FileChoiceService& GetFileChoiceService();

class ConsoleFileChoiceService : public FileChoiceService {
public:
  std::optional<std::string> Choose(const FileChoiceRequest& request) override;
};

// Records every request; answers from a queue (an empty optional is a cancel), then cancels.
// A save answered with a filter entry gets, as the dialog would give it, the entry's
// extension when the name has none.
class ScriptedFileChoiceService : public FileChoiceService {
public:
  std::optional<std::string> Choose(const FileChoiceRequest& request) override;
  void QueueAnswer(std::optional<std::string> path) { answers_.push_back({std::move(path), 0}); }
  // A path chosen with a filter entry (from 1), written back through the request.
  void QueueAnswer(std::string path, int32_t filterIndex) {
    answers_.push_back({std::move(path), filterIndex});
  }
  const std::vector<FileChoiceRequest>& Requests() const { return requests_; }

private:
  struct Answer {
    std::optional<std::string> path;
    int32_t filterIndex;
  };
  std::deque<Answer> answers_;
  std::vector<FileChoiceRequest> requests_;
};

class ScopedScriptedFileChoice {
public:
  ScopedScriptedFileChoice();
  ~ScopedScriptedFileChoice();
  ScopedScriptedFileChoice(const ScopedScriptedFileChoice&) = delete;
  ScopedScriptedFileChoice& operator=(const ScopedScriptedFileChoice&) = delete;
  ScriptedFileChoiceService& operator*() { return *service_; }
  ScriptedFileChoiceService* operator->() { return service_; }

private:
  ScriptedFileChoiceService* service_;
  std::unique_ptr<FileChoiceService> previous_;
};

}  // namespace plat
