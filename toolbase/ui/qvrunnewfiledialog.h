#pragma once
// The tool programs' new-file dialog for their run files: the module programs' new-file
// dialog (foundation/ui/qvnewdialog.h) with the program's module name, qualifier, tag and
// texts, and the next numbered name on offer.
#include "foundation/ui/qvnewdialog.h"
#include "toolbase/ui/runnewdialog.h"

#include <functional>
#include <string>

class QWidget;

class CQvRunNewFileDialog : public IQvRunNewDialog {
 public:
  CQvRunNewFileDialog(std::string module, std::string extension, std::string tag, QWidget* parent,
                      qvdlg::CQVNewDialogTexts texts = {})
      : m_strModule(std::move(module)), m_strExtension(std::move(extension)),
        m_strTag(std::move(tag)), m_texts(std::move(texts)), m_pParent(parent) {}
  bool Run(const CQvRunNewFileRequest& request, CQvRunNewFileAnswer* answer) override;
  // Called with the filled dialog instead of running it modally (tests).
  std::function<int(qvdlg::CQVNewDialog&)> m_RunModal;

 private:
  std::string m_strModule, m_strExtension, m_strTag;
  qvdlg::CQVNewDialogTexts m_texts;
  QWidget* m_pParent;
};
