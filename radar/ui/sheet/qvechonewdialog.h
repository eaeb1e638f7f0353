#pragma once
// The radar document's new-file dialog: the module programs' new-file dialog for radar
// run files (".qvd", "[RADARDATA]"), with the next numbered name on offer. Other programs
// built on the radar's document (the ZVI) name their own kind of run file.
#include "radar/ui/qvechoseams.h"

#include <functional>
#include <string>

class QWidget;
namespace qvdlg { class CQVNewDialog; }

class CQvEchoNewDialog : public IQvRunNewDialog {
 public:
  explicit CQvEchoNewDialog(QWidget* parent = nullptr)
      : CQvEchoNewDialog("Radar", "qvd", "[RADARDATA]", parent) {}
  CQvEchoNewDialog(std::string module, std::string extension, std::string tag, QWidget* parent)
      : m_strModule(std::move(module)), m_strExtension(std::move(extension)),
        m_strTag(std::move(tag)), m_pParent(parent) {}
  bool Run(const CQvRunNewFileRequest& request, CQvRunNewFileAnswer* answer) override;
  // Called with the filled dialog instead of running it modally (tests).
  std::function<int(qvdlg::CQVNewDialog&)> m_RunModal;

 private:
  std::string m_strModule, m_strExtension, m_strTag;
  QWidget* m_pParent;
};
