#include "platform/filechoice.h"

#include "platform/messagebox.h"
#include "platform/paths.h"

#include <iostream>

namespace plat {
namespace {

std::unique_ptr<FileChoiceService>& InstalledFileChoice() {
  static std::unique_ptr<FileChoiceService> service = std::make_unique<ConsoleFileChoiceService>();
  return service;
}

}  // namespace

std::optional<std::string> ChooseFile(const FileChoiceRequest& request) {
  return GetFileChoiceService().Choose(request);
}

bool ConfirmReplace(const std::string& path) {
  return MessageBox(FileNamePart(path) + " already exists.\nDo you want to replace it?", {},
                    Buttons::YesNoDefaultNo, Icon::Exclamation) == IdYes;
}

std::optional<std::string> ConfirmChangedSaveName(const std::string& confirmed,
                                                  const std::string& changed) {
  const std::optional<std::string> existing = FindExisting(changed);
  if (!existing) return changed;
  if (existing == FindExisting(confirmed) || ConfirmReplace(*existing)) return existing;
  return std::nullopt;
}

std::unique_ptr<FileChoiceService> SetFileChoiceService(std::unique_ptr<FileChoiceService> s) {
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
  requests_.push_back(request);
  if (answers_.empty()) return std::nullopt;
  Answer a = std::move(answers_.front());
  answers_.pop_front();
  if (a.path && a.filterIndex > 0 && request.chosenFilterIndex)
    *request.chosenFilterIndex = a.filterIndex;
  return a.path;
}

ScopedScriptedFileChoice::ScopedScriptedFileChoice() {
  auto s = std::make_unique<ScriptedFileChoiceService>();
  service_ = s.get();
  previous_ = SetFileChoiceService(std::move(s));
}

ScopedScriptedFileChoice::~ScopedScriptedFileChoice() {
  SetFileChoiceService(std::move(previous_));
}

}  // namespace plat
