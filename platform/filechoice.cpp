/*
 * Sends file questions to one replaceable service for the whole process and works out the names
 * and extensions that go with them. The filter helpers build on each other: SplitFilter feeds
 * FilterPatterns, which feeds SaveExtension, whose result WithDefaultExtension can append. Until
 * another service is installed, the console one answers each choice with a cancel.
 */
#include "platform/filechoice.h"

#include "platform/messagebox.h"
#include "platform/paths.h"

#include <iostream>

namespace plat {
namespace {

// Holds a service between calls, since SetFileChoiceService puts a console one in place of null;
// GetFileChoiceService relies on that when it dereferences.
std::unique_ptr<FileChoiceService>& InstalledFileChoice() {
  static std::unique_ptr<FileChoiceService> service = std::make_unique<ConsoleFileChoiceService>();
  return service;
}

}  // namespace

std::optional<std::string> ChooseFile(const FileChoiceRequest& request) {
  return GetFileChoiceService().Choose(request);
}

std::string FileChoiceTitle(const FileChoiceRequest& request) {
  if (!request.title.empty()) return request.title;
  switch (request.kind) {
    case FileChoiceRequest::Kind::Open: return "Open";
    case FileChoiceRequest::Kind::Save: return "Save As";
    case FileChoiceRequest::Kind::Folder: break;
  }
  return {};
}

// "Text|*.txt||" gives "Text" and "*.txt". Empty parts in the middle stay, so labels and patterns
// keep their places.
std::vector<std::string> SplitFilter(const std::string& filter) {
  std::vector<std::string> parts;
  std::string cur;
  for (char c : filter) {
    if (c == '|') {
      parts.push_back(cur);
      cur.clear();
    } else {
      cur.push_back(c);
    }
  }
  if (!cur.empty()) parts.push_back(cur);
  // The trailing "||" ends the list: drop empty pairs at the end.
  while (!parts.empty() && parts.back().empty()) parts.pop_back();
  return parts;
}

std::vector<std::string> FilterPatterns(const std::string& filter) {
  std::vector<std::string> parts = SplitFilter(filter);
  std::vector<std::string> out;
  // Patterns sit at the odd positions; a last label without a pattern adds nothing.
  for (size_t i = 1; i < parts.size(); i += 2) out.push_back(parts[i]);
  return out;
}

std::string SaveExtension(const FileChoiceRequest& request, int32_t entry) {
  const std::vector<std::string> patterns = FilterPatterns(request.filter);
  const size_t index = entry > 0 ? static_cast<size_t>(entry - 1) : 0;
  if (index < patterns.size()) {
    const std::string& p = patterns[index];
    const std::string first = p.substr(0, p.find(';'));
    // "*.DXF;*.DWG" gives "DXF". "*.*" and "*.tar.gz" fail the test, because a wildcard or second
    // dot follows the "*.", and use the default extension.
    if (first.size() > 2 && first.compare(0, 2, "*.") == 0 &&
        first.find_first_of("*?.", 2) == std::string::npos)
      return first.substr(2);
  }
  const std::string& ext = request.defaultExtension;
  return !ext.empty() && ext.front() == '.' ? ext.substr(1) : ext;
}

std::string WithDefaultExtension(const std::string& path, const std::string& extension) {
  if (extension.empty()) return path;
  size_t cut = path.find_last_of("/\\");
  std::string name = cut == std::string::npos ? path : path.substr(cut + 1);
  // Only the last path part is tested: "a.b/plan" gets the extension, while "plan.v2" is left as
  // it is.
  if (name.find('.') != std::string::npos) return path;
  return path + (extension.front() == '.' ? "" : ".") + extension;
}

bool ConfirmReplace(const std::string& path) {
  return MessageBox(FileNamePart(path) + " already exists.\nDo you want to replace it?", {},
                    Buttons::YesNoDefaultNo, Icon::Exclamation) == IdYes;
}

std::optional<std::string> ConfirmChangedSaveName(const std::string& confirmed,
                                                  const std::string& changed) {
  const std::optional<std::string> existing = FindExisting(changed);
  if (!existing) return changed;
  // When both names lead to the same existing file, the user has already agreed to it and is not
  // asked twice.
  if (existing == FindExisting(confirmed) || ConfirmReplace(*existing)) return existing;
  return std::nullopt;
}

std::unique_ptr<FileChoiceService> SetFileChoiceService(std::unique_ptr<FileChoiceService> s) {
  // Moved out before the slot is overwritten, so the old service survives and the caller can
  // reinstall it. References from GetFileChoiceService last only as long as the service they name.
  auto previous = std::move(InstalledFileChoice());
  InstalledFileChoice() = s ? std::move(s) : std::make_unique<ConsoleFileChoiceService>();
  return previous;
}

FileChoiceService& GetFileChoiceService() { return *InstalledFileChoice(); }

std::optional<std::string> ConsoleFileChoiceService::Choose(const FileChoiceRequest& request) {
  // Nobody is there to choose: report the question and cancel.
  std::cerr << "File choice cancelled: " << request.title << std::endl;
  return std::nullopt;
}

std::optional<std::string> ScriptedFileChoiceService::Choose(const FileChoiceRequest& request) {
  // Recorded before the queue is looked at, so requests that end in a cancel are listed too.
  requests_.push_back(request);
  if (answers_.empty()) return std::nullopt;
  Answer a = std::move(answers_.front());
  answers_.pop_front();
  if (a.path && a.filterIndex > 0 && request.chosenFilterIndex)
    *request.chosenFilterIndex = a.filterIndex;
  // An answer queued without a filter entry is returned exactly as given, with no extension added.
  if (a.path && a.filterIndex > 0 && request.kind == FileChoiceRequest::Kind::Save)
    return WithDefaultExtension(*a.path, SaveExtension(request, a.filterIndex));
  return a.path;
}

ScopedScriptedFileChoice::ScopedScriptedFileChoice() {
  auto s = std::make_unique<ScriptedFileChoiceService>();
  // Taken before ownership moves to the installed slot; service_ only observes.
  service_ = s.get();
  previous_ = SetFileChoiceService(std::move(s));
}

ScopedScriptedFileChoice::~ScopedScriptedFileChoice() {
  // Discarding the returned pointer destroys the scripted service. Nested scopes must end in
  // reverse order for each to restore the right one.
  SetFileChoiceService(std::move(previous_));
}

}  // namespace plat
