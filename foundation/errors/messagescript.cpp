/*
 * Answers message boxes from a queue instead of a user and can keep a record of what they said.
 * The script is read whole when the service is constructed; after that, Show writes the text to
 * the record and leaves the answer to the base class. Installation must come before the first box
 * that is to be answered this way.
 */
#include "foundation/errors/messagescript.h"

#include "foundation/files/textutil.h"
#include "platform/messagebox.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>

namespace {

// Answers from the script file, every text into the record file.
class RecordedScript : public plat::ScriptedMessageService {
 public:
  // A script that cannot be opened queues nothing and raises no error.
  RecordedScript(const std::string& script, std::string record) : record_(std::move(record)) {
    std::ifstream in(script);
    std::string line;
    while (std::getline(in, line)) {
      while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
      // Blank lines and unknown words give 0 and are skipped, so they take no place in the queue.
      if (int a = ScriptAnswer(line)) QueueAnswer(static_cast<plat::Answer>(a));
    }
  }
  plat::Answer Show(const std::string& text, const std::string& caption, plat::Buttons buttons,
                    plat::Icon icon) override {
    if (!record_.empty()) {
      std::string line = text;
      ReplaceAll(line, "\n", "\\n");
      // Opened and closed for each box, so the texts shown so far are in the file even if the
      // program ends abruptly. A record that cannot be opened is passed over and the box is still
      // answered.
      if (FILE* f = std::fopen(record_.c_str(), "ab")) {
        std::fprintf(f, "%s\n", line.c_str());
        std::fclose(f);
      }
    }
    return plat::ScriptedMessageService::Show(text, caption, buttons, icon);
  }

 private:
  std::string record_;
};

}  // namespace

int ScriptAnswer(const std::string& word) {
  struct Word {
    const char* text;
    plat::Answer answer;
  } words[] = {{"OK", plat::IdOk},        {"Cancel", plat::IdCancel}, {"Yes", plat::IdYes},
               {"No", plat::IdNo},        {"Abort", plat::IdAbort},   {"Retry", plat::IdRetry},
               {"Ignore", plat::IdIgnore}};
  for (const Word& w : words)
    if (EqualsNoCase(word, w.text)) return w.answer;
  return 0;
}

bool InstallMessageScriptFromEnvironment() {
  const char* script = std::getenv("QV_MESSAGE_SCRIPT");
  // A variable that is set but empty counts as no script.
  if (!script || !*script) return false;
  const char* record = std::getenv("QV_MESSAGE_RECORD");
  plat::SetMessageService(std::make_unique<RecordedScript>(script, record ? record : ""));
  return true;
}
