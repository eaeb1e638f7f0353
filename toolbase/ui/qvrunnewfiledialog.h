#pragma once
// The tool programs' new-file dialog for their run files: the module programs' new-file
// dialog (foundation/ui/qvnewdialog.h) with the program's module name, qualifier, tag and
// texts, and the next numbered name on offer.
#include "foundation/ui/qvnewdialog.h"
#include "toolbase/ui/runnewdialog.h"

#include <functional>
#include <string>

class QWidget;

// A program's run files in the program's own words, where the dialog made from the
// module's name alone would say otherwise: "New Shadow Flicker File", in save-as mode
// "Save Run File As".
struct CQvRunFileWords {
  const char* module;     // "Shadow flicker": "Shadow flicker file name :"
  const char* extension;  // "QVK": the qualifier appended
  const char* tag;        // "[SHADOWFLICKER]": the runs' first line
  const char* kind;       // "Shadow Flicker": the captions
  const char* words;      // "shadow flicker": the explanation and the index's heading
  const char* filter;     // the index dialog's filter of the run to start from
};

extern const CQvRunFileWords kFlickerRunFiles;
extern const CQvRunFileWords kPlaceRunFiles;
extern const CQvRunFileWords kWindAnalysisRunFiles;
extern const CQvRunFileWords kWindFlowRunFiles;
extern const CQvRunFileWords kYieldRunFiles;

class CQvRunNewFileDialog : public IQvRunNewDialog {
 public:
  CQvRunNewFileDialog(std::string module, std::string extension, std::string tag, QWidget* parent,
                      qvdlg::CQVNewDialogTexts texts = {})
      : m_strModule(std::move(module)), m_strExtension(std::move(extension)),
        m_strTag(std::move(tag)), m_texts(std::move(texts)), m_pParent(parent) {}
  explicit CQvRunNewFileDialog(const CQvRunFileWords& words, QWidget* parent = nullptr)
      : CQvRunNewFileDialog(words.module, words.extension, words.tag, parent, Texts(words)) {}
  bool Run(const CQvRunNewFileRequest& request, CQvRunNewFileAnswer* answer) override;
  // Called with the filled dialog instead of running it modally (tests).
  std::function<int(qvdlg::CQVNewDialog&)> m_RunModal;

  static qvdlg::CQVNewDialogTexts Texts(const CQvRunFileWords& words);

 private:
  std::string m_strModule, m_strExtension, m_strTag;
  qvdlg::CQVNewDialogTexts m_texts;
  QWidget* m_pParent;
};
