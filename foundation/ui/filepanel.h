#pragma once
// Qt's own (non-native) file dialog as a panel inside one of the suite's dialogs: its
// accept and its Cancel run the owner's commands instead of closing it.
#include <QFileDialog>

#include <functional>

namespace qvdlg {

class CFilePanel : public QFileDialog {
 public:
  CFilePanel();

  std::function<void()> onAccept, onCancel;

 protected:
  void done(int result) override;
};

}  // namespace qvdlg
