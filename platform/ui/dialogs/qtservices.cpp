#include "platform/ui/dialogs/qtservices.h"

#include "platform/ui/dialogs/dialogsize.h"
#include "platform/ui/drawing/text.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSpacerItem>
#include <QStringList>
#include <QTimer>

namespace plat {
namespace {

QPointer<QWidget>& Parent() {
  static QPointer<QWidget> parent;
  return parent;
}

// "*.*" means every file on Windows; Qt's "*" does the same.
std::string QtPattern(const std::string& pattern) {
  std::string out;
  size_t start = 0;
  while (start <= pattern.size()) {
    size_t end = pattern.find(';', start);
    if (end == std::string::npos) end = pattern.size();
    std::string one = pattern.substr(start, end - start);
    if (one == "*.*") one = "*";
    if (!one.empty()) {
      if (!out.empty()) out += ' ';
      out += one;
    }
    start = end + 1;
  }
  return out;
}

}  // namespace

void SetDialogParent(QWidget* parent) { Parent() = parent; }
QWidget* DialogParent() { return Parent().data(); }

Answer QtMessageService::Show(const std::string& text, const std::string& caption,
                              Buttons buttons, Icon icon) {
  QMessageBox box(DialogParent());
  box.setWindowTitle(ToQString(caption));
  box.setText(ToQString(text));
  switch (icon) {
    case Icon::Stop: box.setIcon(QMessageBox::Critical); break;
    case Icon::Question: box.setIcon(QMessageBox::Question); break;
    case Icon::Exclamation: box.setIcon(QMessageBox::Warning); break;
    case Icon::Information: box.setIcon(QMessageBox::Information); break;
    case Icon::None: break;
  }
  struct Choice {
    QMessageBox::StandardButton button;
    Answer answer;
  };
  std::vector<Choice> choices;
  switch (buttons) {
    case Buttons::Ok: choices = {{QMessageBox::Ok, IdOk}}; break;
    case Buttons::OkCancel: choices = {{QMessageBox::Ok, IdOk}, {QMessageBox::Cancel, IdCancel}}; break;
    case Buttons::AbortRetryIgnore:
      choices = {{QMessageBox::Abort, IdAbort}, {QMessageBox::Retry, IdRetry},
                 {QMessageBox::Ignore, IdIgnore}};
      break;
    case Buttons::YesNoCancel:
      choices = {{QMessageBox::Yes, IdYes}, {QMessageBox::No, IdNo}, {QMessageBox::Cancel, IdCancel}};
      break;
    case Buttons::YesNo:
    case Buttons::YesNoDefaultNo: choices = {{QMessageBox::Yes, IdYes}, {QMessageBox::No, IdNo}}; break;
    case Buttons::RetryCancel:
      choices = {{QMessageBox::Retry, IdRetry}, {QMessageBox::Cancel, IdCancel}};
      break;
  }
  QMessageBox::StandardButtons set;
  for (const auto& c : choices) set |= c.button;
  box.setStandardButtons(set);
  for (const auto& c : choices)
    if (c.answer == DefaultAnswer(buttons)) box.setDefaultButton(c.button);
  // As wide as its whole title needs, the frame's icon and buttons beside it.
  if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
    grid->addItem(new QSpacerItem(TitleWidth(&box), 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                  grid->rowCount(), 0, 1, grid->columnCount());
  // Shown from a calculation or another program's call, the box takes the keyboard, its
  // default button the focus, so that Return answers it.
  QTimer::singleShot(0, &box, [&box] {
    box.raise();
    box.activateWindow();
    if (QPushButton* b = box.defaultButton()) b->setFocus(Qt::ActiveWindowFocusReason);
  });
  int pressed = box.exec();
  for (const auto& c : choices)
    if (pressed == c.button) return c.answer;
  // Closed with the window's close box: Cancel where there is one, else the default.
  for (const auto& c : choices)
    if (c.answer == IdCancel) return IdCancel;
  return choices.size() == 1 ? choices.front().answer : DefaultAnswer(buttons);
}

std::vector<std::string> QtNameFilters(const std::string& filter) {
  std::vector<std::string> parts = SplitFilter(filter);
  std::vector<std::string> out;
  for (size_t i = 0; i + 1 < parts.size(); i += 2) {
    std::string label = parts[i];
    std::string pattern = QtPattern(parts[i + 1]);
    // Qt reads the patterns from the parentheses of the label.
    size_t open = label.rfind('(');
    if (open != std::string::npos) label = label.substr(0, open);
    while (!label.empty() && label.back() == ' ') label.pop_back();
    out.push_back(label + " (" + pattern + ")");
  }
  return out;
}

std::vector<std::string> FilterLabels(const std::string& filter) {
  std::vector<std::string> parts = SplitFilter(filter);
  std::vector<std::string> out;
  for (size_t i = 0; i + 1 < parts.size(); i += 2) out.push_back(parts[i]);
  return out;
}

namespace {

// The save dialog gives a name typed without an extension that of the file type in use,
// as the class library's dialog does, and asks about an existing file under that name.
class SaveFileDialog : public QFileDialog {
 public:
  SaveFileDialog(QWidget* parent, const QString& caption, const FileChoiceRequest& request)
      : QFileDialog(parent, caption), request_(request) {}
  void accept() override {
    FollowFilter();
    QFileDialog::accept();
  }
  // The extension of the entry in use (from 1), or the default one.
  std::string Extension() const {
    const int entry = nameFilters().indexOf(selectedNameFilter());
    return SaveExtension(request_, entry >= 0 ? entry + 1 : request_.filterIndex);
  }
  void FollowFilter() {
    if (acceptMode() == AcceptSave) setDefaultSuffix(ToQString(Extension()));
  }

 private:
  const FileChoiceRequest& request_;
};

}  // namespace

std::optional<std::string> QtFileChoiceService::Choose(const FileChoiceRequest& request) {
  SaveFileDialog dialog(DialogParent(), ToQString(FileChoiceTitle(request)), request);
  // Qt's own dialog on every desktop: its filters match names in either case, as the
  // suite's Windows dialogs do, and its accept gives a typed name its extension.
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  std::string folder = request.initialFolder.empty() ? PathFromQString(QDir::currentPath()) : request.initialFolder;
  dialog.setDirectory(PathToQString(folder));
  switch (request.kind) {
    case FileChoiceRequest::Kind::Open:
      dialog.setAcceptMode(QFileDialog::AcceptOpen);
      dialog.setFileMode(request.mustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
      break;
    case FileChoiceRequest::Kind::Save:
      dialog.setAcceptMode(QFileDialog::AcceptSave);
      dialog.setFileMode(QFileDialog::AnyFile);
      if (!request.confirmOverwrite) dialog.setOption(QFileDialog::DontConfirmOverwrite);
      break;
    case FileChoiceRequest::Kind::Folder:
      dialog.setFileMode(QFileDialog::Directory);
      dialog.setOption(QFileDialog::ShowDirsOnly);
      break;
  }
  if (!request.filter.empty() && request.kind != FileChoiceRequest::Kind::Folder) {
    QStringList filters;
    for (const auto& f : QtNameFilters(request.filter)) filters << ToQString(f);
    dialog.setNameFilters(filters);
    if (request.filterIndex > 0 && request.filterIndex <= filters.size())
      dialog.selectNameFilter(filters[request.filterIndex - 1]);
  }
  // The dialog adds the extension before it asks about an existing file, so that the file
  // it asks about is the file written.
  dialog.FollowFilter();
  QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog] { dialog.FollowFilter(); });
  if (!request.initialName.empty()) dialog.selectFile(PathToQString(request.initialName));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  if (request.chosenFilterIndex && !request.filter.empty()) {
    const int chosenFilter = dialog.nameFilters().indexOf(dialog.selectedNameFilter());
    if (chosenFilter >= 0) *request.chosenFilterIndex = chosenFilter + 1;
  }
  std::string chosen = PathFromQString(dialog.selectedFiles().front());
  if (request.kind == FileChoiceRequest::Kind::Save)
    chosen = WithDefaultExtension(chosen, dialog.Extension());
  return chosen;
}

void InstallQtServices() {
  SetMessageService(std::make_unique<QtMessageService>());
  SetFileChoiceService(std::make_unique<QtFileChoiceService>());
}

}  // namespace plat
