/*
 * Sends message boxes to one process-wide service. MessageBox counts the message, fills in an
 * empty caption and passes back the answer of the installed service. SetMessageService swaps that
 * service and hands the old one to the caller, which is how ScopedScriptedMessages puts a scripted
 * one in place and later restores what was there.
 */
#include "platform/messagebox.h"

#include <iostream>

namespace plat {
namespace {

uint64_t g_shown = 0;  // messages shown by this process

// Built on first use, so a message shown during static initialisation finds a service too.
// GetMessageService dereferences it unchecked, which is why SetMessageService turns null into a
// console service.
std::unique_ptr<MessageService>& InstalledMessages() {
  static std::unique_ptr<MessageService> service = std::make_unique<ConsoleMessageService>();
  return service;
}

std::string& AppName() {
  static std::string name = "Quorvane";
  return name;
}

// The brackets mark the default button and must agree with DefaultAnswer, whose value the console
// service returns.
const char* ButtonText(Buttons b) {
  switch (b) {
    case Buttons::Ok: return "[OK]";
    case Buttons::OkCancel: return "[OK] Cancel";
    case Buttons::AbortRetryIgnore: return "[Abort] Retry Ignore";
    case Buttons::YesNoCancel: return "[Yes] No Cancel";
    case Buttons::YesNo: return "[Yes] No";
    case Buttons::RetryCancel: return "[Retry] Cancel";
    case Buttons::YesNoDefaultNo: return "Yes [No]";
  }
  return "[OK]";
}

}  // namespace

Answer DefaultAnswer(Buttons buttons) {
  switch (buttons) {
    case Buttons::Ok:
    case Buttons::OkCancel: return IdOk;
    case Buttons::AbortRetryIgnore: return IdAbort;
    case Buttons::YesNoCancel:
    case Buttons::YesNo: return IdYes;
    case Buttons::RetryCancel: return IdRetry;
    case Buttons::YesNoDefaultNo: return IdNo;
  }
  return IdOk;
}

uint64_t MessagesShown() { return g_shown; }

Answer MessageBox(const std::string& text, const std::string& caption, Buttons buttons,
                  Icon icon) {
  // Counted here and not in Show, so calls made directly on a service do not change the count.
  ++g_shown;
  return GetMessageService().Show(text, caption.empty() ? AppName() : caption, buttons, icon);
}

std::unique_ptr<MessageService> SetMessageService(std::unique_ptr<MessageService> service) {
  // Moved out first, because assigning at once would destroy the service the caller is to get
  // back.
  auto previous = std::move(InstalledMessages());
  InstalledMessages() = service ? std::move(service) : std::make_unique<ConsoleMessageService>();
  return previous;
}

MessageService& GetMessageService() { return *InstalledMessages(); }

void SetAppName(const std::string& name) { AppName() = name; }
const std::string& GetAppName() { return AppName(); }

Answer ConsoleMessageService::Show(const std::string& text, const std::string& caption,
                                   Buttons buttons, Icon) {
  std::cerr << caption << ": " << text << "  " << ButtonText(buttons) << std::endl;
  return DefaultAnswer(buttons);
}

Answer ScriptedMessageService::Show(const std::string& text, const std::string& caption,
                                    Buttons buttons, Icon icon) {
  // Recorded before the queue is looked at, so messages answered by default are kept too.
  shown_.push_back({text, caption, buttons, icon});
  if (answers_.empty()) return DefaultAnswer(buttons);
  Answer a = answers_.front();
  answers_.pop_front();
  return a;
}

std::vector<std::string> ScriptedMessageService::Texts() const {
  std::vector<std::string> texts;
  for (const auto& s : shown_) texts.push_back(s.text);
  return texts;
}

ScopedScriptedMessages::ScopedScriptedMessages() {
  auto s = std::make_unique<ScriptedMessageService>();
  service_ = s.get();
  previous_ = SetMessageService(std::move(s));
}

// Nested scopes must end in reverse order, since each puts back the service it found. The scripted
// service is destroyed here, and references to its messages end with it.
ScopedScriptedMessages::~ScopedScriptedMessages() { SetMessageService(std::move(previous_)); }

}  // namespace plat
