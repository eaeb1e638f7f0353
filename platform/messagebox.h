#pragma once
// One message-box service for the whole suite. The UI installs a Qt implementation;
// the default prints to stderr and takes the default answer; tests install a
// scripted one that records every text and returns queued answers.
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace plat {

// YesNoDefaultNo is Yes and No with No as the default, for questions whose Yes loses data.
enum class Buttons { Ok, OkCancel, AbortRetryIgnore, YesNoCancel, YesNo, RetryCancel, YesNoDefaultNo };
enum class Icon { None, Stop, Question, Exclamation, Information };
// Answer values are those of the Windows suite, so code that stores them keeps its meaning.
enum Answer : int { IdOk = 1, IdCancel = 2, IdAbort = 3, IdRetry = 4, IdIgnore = 5, IdYes = 6, IdNo = 7 };

// The answer a box gives when nobody is there to choose: the default button, which is the
// first one except for YesNoDefaultNo.
Answer DefaultAnswer(Buttons buttons);

class MessageService {
public:
  virtual ~MessageService() = default;
  virtual Answer Show(const std::string& text, const std::string& caption, Buttons buttons,
                      Icon icon) = 0;
};

// Shows a message through the installed service. An empty caption means the program's name.
Answer MessageBox(const std::string& text, const std::string& caption = {},
                  Buttons buttons = Buttons::Ok, Icon icon = Icon::None);

// How many messages this process has shown: a caller that reports a failure only when
// the step that failed said nothing itself compares the count before and after.
uint64_t MessagesShown();

// Installs a service; returns the one it replaces. Null restores the console service.
std::unique_ptr<MessageService> SetMessageService(std::unique_ptr<MessageService> service);
MessageService& GetMessageService();
// The caption used when a box gives none.
void SetAppName(const std::string& name);
const std::string& GetAppName();

class ConsoleMessageService : public MessageService {
public:
  Answer Show(const std::string& text, const std::string& caption, Buttons buttons,
              Icon icon) override;
};

// Records every message; answers from a queue, then with the default answer.
class ScriptedMessageService : public MessageService {
public:
  struct Shown {
    std::string text;
    std::string caption;
    Buttons buttons;
    Icon icon;
  };
  Answer Show(const std::string& text, const std::string& caption, Buttons buttons,
              Icon icon) override;
  void QueueAnswer(Answer a) { answers_.push_back(a); }
  const std::vector<Shown>& Messages() const { return shown_; }
  std::vector<std::string> Texts() const;
  void Clear() { shown_.clear(); answers_.clear(); }

private:
  std::deque<Answer> answers_;
  std::vector<Shown> shown_;
};

// Installs a scripted service for a scope and puts the previous one back afterwards.
class ScopedScriptedMessages {
public:
  ScopedScriptedMessages();
  ~ScopedScriptedMessages();
  ScopedScriptedMessages(const ScopedScriptedMessages&) = delete;
  ScopedScriptedMessages& operator=(const ScopedScriptedMessages&) = delete;
  ScriptedMessageService& operator*() { return *service_; }
  ScriptedMessageService* operator->() { return service_; }

private:
  ScriptedMessageService* service_;
  std::unique_ptr<MessageService> previous_;
};

}  // namespace plat
