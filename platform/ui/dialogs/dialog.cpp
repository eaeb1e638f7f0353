/*
 * Runs dialogs in the manner of the class library on top of Qt windows. A Dialog maps integer ids
 * to widgets, and UpdateData has DoDataExchange move values between widgets and variables, the
 * direction given by one flag. DDX functions copy and DDV functions check; the first refusal shows
 * a message, focuses the field and turns the remaining calls into no-ops. Accepting or rejecting
 * the Qt window is redirected to OnOK and OnCancel, which finish it through EndDialog.
 * TypeIntoControl is a separate way in, which enters a text into a single widget and reports
 * whether it was taken.
 */
#include "platform/ui/dialogs/dialog.h"

#include "platform/messagebox.h"
#include "platform/ui/dialogs/dialogsize.h"
#include "platform/ui/frame/help.h"
#include "platform/ui/frame/ownedwindow.h"
#include "platform/ui/dialogs/qtservices.h"
#include "platform/ui/drawing/text.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QSpinBox>
#include <QTextEdit>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace plat {
namespace {

QString GetText(QWidget* w) {
  if (auto* e = qobject_cast<QLineEdit*>(w)) return e->text();
  if (auto* t = qobject_cast<QPlainTextEdit*>(w)) return t->toPlainText();
  if (auto* t = qobject_cast<QTextEdit*>(w)) return t->toPlainText();
  if (auto* l = qobject_cast<QLabel*>(w)) return l->text();
  if (auto* s = qobject_cast<QAbstractSpinBox*>(w)) return s->text();
  if (auto* c = qobject_cast<QComboBox*>(w)) return c->currentText();
  if (auto* b = qobject_cast<QAbstractButton*>(w)) return b->text();
  // A widget of no listed class gives its window title, and null gives an empty string.
  return w ? w->windowTitle() : QString();
}

// A text that is no number counts as 0 for a spin box, which then moves it into its own range.
void SetText(QWidget* w, const QString& text) {
  if (auto* e = qobject_cast<QLineEdit*>(w)) e->setText(text);
  else if (auto* t = qobject_cast<QPlainTextEdit*>(w)) t->setPlainText(text);
  else if (auto* t = qobject_cast<QTextEdit*>(w)) t->setPlainText(text);
  else if (auto* l = qobject_cast<QLabel*>(w)) l->setText(text);
  else if (auto* s = qobject_cast<QSpinBox*>(w)) s->setValue(text.toInt());
  else if (auto* s = qobject_cast<QDoubleSpinBox*>(w)) s->setValue(text.toDouble());
  else if (auto* c = qobject_cast<QComboBox*>(w)) c->setCurrentText(text);
  else if (auto* b = qobject_cast<QAbstractButton*>(w)) b->setText(text);
  else if (w) w->setWindowTitle(text);
}

// Texts in C-locale form ("%g"), as the class library writes numbers into fields.
std::string FormatReal(double v, int digits) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*g", digits, v);
  return buf;
}

// The whole text must be one number, with blanks or tabs allowed around it: " 42 " gives 42, while
// "", "4.5" and "42a" are refused. out is left alone on refusal.
bool ParseInt(const std::string& s, int32_t& out) {
  const char* p = s.c_str();
  while (*p == ' ' || *p == '\t') ++p;
  if (!*p) return false;
  char* end = nullptr;
  // strtoll sets errno on overflow but never clears it, so an old ERANGE would refuse a good
  // number.
  errno = 0;
  long long v = std::strtoll(p, &end, 10);
  while (*end == ' ' || *end == '\t') ++end;
  // The wider type lets 3000000000 parse and then fail the 32-bit range test.
  if (*end || errno == ERANGE || v < INT32_MIN || v > INT32_MAX) return false;
  out = static_cast<int32_t>(v);
  return true;
}

bool ParseReal(const std::string& s, double& out) {
  const char* p = s.c_str();
  while (*p == ' ' || *p == '\t') ++p;
  if (!*p) return false;
  char* end = nullptr;
  double v = std::strtod(p, &end);
  while (*end == ' ' || *end == '\t') ++end;
  // strtod accepts "inf" and "nan" and turns "1e999" into infinity; none of them may reach a
  // variable.
  if (*end || !std::isfinite(v)) return false;
  out = v;
  return true;
}

void Refuse(DataExchange* dx, const std::string& text) {
  // The message comes before Fail, so that the focus is set after the box has closed.
  MessageBox(text, {}, Buttons::Ok, Icon::Exclamation);
  dx->Fail();
}

}  // namespace

void DataExchange::Fail() {
  // The DDX and DDV functions test this flag first, so one exchange shows at most one message.
  failed_ = true;
  if (last_) {
    last_->setFocus(Qt::OtherFocusReason);
    // With the text selected, the user's next typing replaces the refused entry.
    if (auto* e = qobject_cast<QLineEdit*>(last_)) e->selectAll();
  }
}

void DDX_Text(DataExchange* dx, QWidget* c, std::string& value) {
  if (dx->Failed()) return;
  dx->PrepareCtrl(c);
  if (dx->m_bSaveAndValidate) value = FromQString(GetText(c));
  else SetText(c, ToQString(value));
}

void DDX_Text(DataExchange* dx, QWidget* c, int32_t& value) {
  if (dx->Failed()) return;
  dx->PrepareCtrl(c);
  if (!dx->m_bSaveAndValidate) {
    SetText(c, QString::number(value));
    return;
  }
  // Parsed into a local, so the caller's variable keeps its old value when the text is refused.
  int32_t v;
  if (!ParseInt(FromQString(GetText(c)), v)) return Refuse(dx, "Please enter an integer.");
  value = v;
}

void DDX_Text(DataExchange* dx, QWidget* c, double& value) {
  if (dx->Failed()) return;
  dx->PrepareCtrl(c);
  if (!dx->m_bSaveAndValidate) {
    SetText(c, ToQString(FormatReal(value, 15)));
    return;
  }
  double v;
  if (!ParseReal(FromQString(GetText(c)), v)) return Refuse(dx, "Please enter a number.");
  value = v;
}

void DDX_Text(DataExchange* dx, QWidget* c, float& value) {
  double d = value;
  if (dx->Failed()) return;
  if (!dx->m_bSaveAndValidate) {
    dx->PrepareCtrl(c);
    // Six digits suit a float: 0.1f shows as 0.1, where the 15 digits of the double form would
    // show 0.100000001490116.
    SetText(c, ToQString(FormatReal(value, 6)));
    return;
  }
  DDX_Text(dx, c, d);
  // d still holds the old value after a refusal, so the failure is tested before storing.
  if (!dx->Failed()) value = static_cast<float>(d);
}

void DDX_Check(DataExchange* dx, QAbstractButton* c, int32_t& value) {
  if (dx->Failed()) return;
  dx->PrepareCtrl(c);
  if (dx->m_bSaveAndValidate) value = c->isChecked() ? 1 : 0;
  else c->setChecked(value != 0);
}

void DDX_Radio(DataExchange* dx, const std::vector<QAbstractButton*>& group, int32_t& value) {
  if (dx->Failed() || group.empty()) return;
  dx->PrepareCtrl(group.front());
  if (dx->m_bSaveAndValidate) {
    // The value is the position in the group, not a control id; -1 means that no button is
    // checked.
    value = -1;
    for (size_t i = 0; i < group.size(); ++i)
      if (group[i]->isChecked()) value = static_cast<int32_t>(i);
  } else {
    for (size_t i = 0; i < group.size(); ++i)
      group[i]->setChecked(static_cast<int32_t>(i) == value);
  }
}

void DDX_CBIndex(DataExchange* dx, QComboBox* c, int32_t& index) {
  if (dx->Failed()) return;
  dx->PrepareCtrl(c);
  // -1 stands for no selection, in both directions.
  if (dx->m_bSaveAndValidate) index = c->currentIndex();
  else c->setCurrentIndex(index);
}

void DDX_CBString(DataExchange* dx, QComboBox* c, std::string& value) {
  if (dx->Failed()) return;
  dx->PrepareCtrl(c);
  if (dx->m_bSaveAndValidate) value = FromQString(c->currentText());
  else {
    // Takes the first item that starts with the value, in any case: "re" selects "Red". Without a
    // match, a list that is not editable keeps its selection.
    int i = c->findText(ToQString(value), Qt::MatchStartsWith);
    if (i >= 0) c->setCurrentIndex(i);
    else if (c->isEditable()) c->setEditText(ToQString(value));
  }
}

void DDX_LBIndex(DataExchange* dx, QListWidget* c, int32_t& index) {
  if (dx->Failed()) return;
  dx->PrepareCtrl(c);
  if (dx->m_bSaveAndValidate) index = c->currentRow();
  else c->setCurrentRow(index);
}

void DDV_MinMaxInt(DataExchange* dx, int32_t value, int32_t min, int32_t max) {
  // Checks apply only when saving. The DDX call before it has already stored the value, so after a
  // refusal the variable holds the number that is out of range; callers must heed UpdateData's
  // result. Both limits are allowed values.
  if (!dx->m_bSaveAndValidate || dx->Failed()) return;
  if (value < min || value > max)
    Refuse(dx, "Please enter an integer between " + std::to_string(min) + " and " +
                   std::to_string(max) + ".");
}

void DDV_MinMaxDouble(DataExchange* dx, double value, double min, double max) {
  if (!dx->m_bSaveAndValidate || dx->Failed()) return;
  if (value < min || value > max)
    Refuse(dx, "Please enter a number between " + FormatReal(min, 15) + " and " +
                   FormatReal(max, 15) + ".");
}

void DDV_MinMaxFloat(DataExchange* dx, float value, float min, float max) {
  if (!dx->m_bSaveAndValidate || dx->Failed()) return;
  // Limits are written with six digits, as DDX_Text shows a float.
  if (value < min || value > max)
    Refuse(dx, "Please enter a number between " + FormatReal(min, 6) + " and " +
                   FormatReal(max, 6) + ".");
}

void DDV_MaxChars(DataExchange* dx, const std::string& value, int count) {
  if (!dx->m_bSaveAndValidate || dx->Failed()) return;
  if (static_cast<int>(value.size()) > count)
    Refuse(dx, "Please enter no more than " + std::to_string(count) + " characters.");
}

// True means that the widget took the text. Disabled or read-only widgets, items not found and
// numbers out of range give false.
bool TypeIntoControl(QWidget* w, const std::string& textIn) {
  if (!w || !w->isEnabled()) return false;
  const QString text = ToQString(textIn);
  if (auto* e = qobject_cast<QLineEdit*>(w)) {
    if (e->isReadOnly()) return false;
    e->selectAll();
    e->insert(text);  // as typed: textEdited follows
    // A length limit, mask or validator may shorten or reject the insertion: "abcd" in a field
    // limited to 3 characters leaves "abc", which counts as refused.
    return e->text() == text;
  }
  if (auto* t = qobject_cast<QPlainTextEdit*>(w)) {
    if (t->isReadOnly()) return false;
    t->setPlainText(text);
    return true;
  }
  if (auto* t = qobject_cast<QTextEdit*>(w)) {
    if (t->isReadOnly()) return false;
    t->setPlainText(text);
    return true;
  }
  if (auto* c = qobject_cast<QComboBox*>(w)) {
    // Matches the whole item text in any case: "red" finds "Red" but not "Reddish".
    const int i = c->findText(text, Qt::MatchFixedString);
    if (i >= 0) {
      c->setCurrentIndex(i);
      return true;
    }
    if (!c->isEditable()) return false;
    c->setEditText(text);
    return true;
  }
  if (auto* sp = qobject_cast<QSpinBox*>(w)) {
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    // Tested here because setValue would silently move the number into range: 150 in a box of 0 to
    // 100 would become 100 and look accepted.
    if (!ok || v < sp->minimum() || v > sp->maximum()) return false;
    sp->setValue(v);
    return true;
  }
  if (auto* sp = qobject_cast<QDoubleSpinBox*>(w)) {
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    if (!ok || v < sp->minimum() || v > sp->maximum()) return false;
    sp->setValue(v);
    return true;
  }
  if (auto* b = qobject_cast<QAbstractButton*>(w)) {
    if (!b->isCheckable() || (text != "1" && text != "0")) return false;
    const bool on = text == "1";
    // A click, so that the button's own handlers run (a radio button cannot be
    // clicked off: another one of its group is).
    if (b->isChecked() != on) {
      if (!on && b->autoExclusive()) return false;
      b->click();
    }
    // A click handler may change the state again, so the button is asked afterwards.
    return b->isChecked() == on;
  }
  if (auto* l = qobject_cast<QListWidget*>(w)) {
    const auto found = l->findItems(text, Qt::MatchFixedString);
    if (found.isEmpty()) return false;
    l->setCurrentItem(found.front());
    // Choosing the item in code does not raise the click signal, so it is sent by hand for
    // handlers that wait for it.
    emit l->itemClicked(found.front());
    return true;
  }
  if (auto* t = qobject_cast<QTreeWidget*>(w)) {
    // Without the recursive flag only top-level items are searched, by their first column.
    const auto found = t->findItems(text, Qt::MatchFixedString);
    if (found.isEmpty()) return false;
    t->setCurrentItem(found.front());
    emit t->itemClicked(found.front(), 0);
    return true;
  }
  return false;
}

Dialog* DialogOfWindow(QWidget* window) {
  if (!window) return nullptr;
  // A window without the property gives null. The constructor stores the pointer as a Dialog*
  // turned into void*, so it must be cast back to exactly that type.
  return static_cast<Dialog*>(window->property("qvDialog").value<void*>());
}

// ---------------------------------------------------------------- Dialog

class DialogWindow : public QDialog {
public:
  DialogWindow(Dialog* owner, QWidget* parent) : QDialog(parent), owner_(owner) {}
  void accept() override {
    if (owner_) owner_->OnOK();
  }
  // Escape and the window's close box also arrive here, so OnCancel decides whether the dialog
  // closes.
  void reject() override {
    if (owner_) owner_->OnCancel();
  }
  // Calls QDialog::done directly. Going through accept or reject would lead back to OnOK or
  // OnCancel.
  void Finish(int r) { QDialog::done(r); }
  // Without an owner, accept and reject do nothing, so a window that outlives its Dialog cannot
  // call into it.
  void Detach() { owner_ = nullptr; }

private:
  Dialog* owner_;
};

struct Dialog::Impl {
  OwnedWindow<DialogWindow> window;
  // The widgets are not owned here. The map is sorted, so GetDlgItemIds lists the ids in ascending
  // order.
  std::map<int, QWidget*> controls;
  bool initialised = false;
  bool helpKey = false;
};

Dialog::Dialog(QWidget* parent, const std::string& title) : d_(std::make_unique<Impl>()) {
  d_->window = new DialogWindow(this, parent ? parent : DialogParent());
  d_->window->setProperty("qvDialog", QVariant::fromValue(static_cast<void*>(this)));
  if (!title.empty()) d_->window->setWindowTitle(ToQString(title));
  d_->window->setLayout(new QVBoxLayout);
}

Dialog::~Dialog() {
  if (d_->window) {
    d_->window->Detach();
    // Cleared so that DialogOfWindow gives null for this window from now on.
    d_->window->setProperty("qvDialog", QVariant());
  }
}

QDialog* Dialog::GetWindow() const { return d_->window.get(); }

// A second control with the same id replaces the first in the map; the earlier widget itself is
// untouched.
void Dialog::AddControl(int id, QWidget* control) { d_->controls[id] = control; }

QPushButton* Dialog::AddCommandButton(int id, const std::string& text,
                                      std::function<void()> command) {
  auto* button = new QPushButton(ToQString(text));
  // Push buttons in a QDialog are auto-default, so Enter could press this one instead of OK.
  button->setAutoDefault(false);
  AddControl(id, button);
  QObject::connect(button, &QPushButton::clicked, d_->window.get(),
                   [command = std::move(command)] { command(); });
  return button;
}

QWidget* Dialog::GetDlgItem(int id) const {
  auto it = d_->controls.find(id);
  return it == d_->controls.end() ? nullptr : it->second;
}

std::vector<int> Dialog::GetDlgItemIds() const {
  std::vector<int> ids;
  for (const auto& [id, control] : d_->controls) ids.push_back(id);
  return ids;
}

QAbstractButton* Dialog::GetDlgButton(int id) const {
  // Null both for an unknown id and for a control that is no button.
  return qobject_cast<QAbstractButton*>(GetDlgItem(id));
}

void Dialog::SetDlgItemText(int id, const std::string& text) {
  if (QWidget* w = GetDlgItem(id)) SetText(w, ToQString(text));
}

std::string Dialog::GetDlgItemText(int id) const {
  QWidget* w = GetDlgItem(id);
  return w ? FromQString(GetText(w)) : std::string();
}

void Dialog::AddOkCancel() {
  auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  QObject::connect(box, &QDialogButtonBox::accepted, d_->window.get(), [this] { OnOK(); });
  QObject::connect(box, &QDialogButtonBox::rejected, d_->window.get(), [this] { OnCancel(); });
  AddControl(IdOk, box->button(QDialogButtonBox::Ok));
  AddControl(IdCancel, box->button(QDialogButtonBox::Cancel));
  // Goes to the end of the layout, so rows meant to stand above the buttons are added first.
  d_->window->layout()->addWidget(box);
}

bool Dialog::OnInitDialog() {
  // Fills the controls from the variables, so both must be ready before DoModal or Create.
  UpdateData(false);
  return true;
}

bool Dialog::UpdateData(bool saveAndValidate) {
  DataExchange dx(this, saveAndValidate);
  DoDataExchange(&dx);
  // A failure does not undo earlier fields: if the second of three is refused, the first variable
  // is new and the other two are old.
  return !dx.Failed();
}

void Dialog::OnOK() {
  if (!UpdateData(true)) return;  // stays open; the field has the focus
  EndDialog(IdOk);
}

void Dialog::OnCancel() { EndDialog(IdCancel); }

void Dialog::EndDialog(int result) { d_->window->Finish(result); }

// A help id of 0 or less means that the dialog has no help, and the call gives false.
bool Dialog::PressHelp() { return helpId_ > 0 && RouteHelp(kHelpIdBase + helpId_); }

void Dialog::AddHelpKey() {
  // Both DoModal and Create come here. A second F1 shortcut on the window would make the key
  // ambiguous, and Qt would then activate neither.
  if (d_->helpKey || helpId_ <= 0) return;
  d_->helpKey = true;
  auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), d_->window.get());
  f1->setContext(Qt::WindowShortcut);
  QObject::connect(f1, &QShortcut::activated, d_->window.get(), [this] { PressHelp(); });
}

int Dialog::DoModal() {
  OnInitDialog();
  d_->initialised = true;
  FitTitle(d_->window.get());
  AddHelpKey();
  // Returns the number given to EndDialog, such as IdOk or IdCancel.
  return d_->window->exec();
}

bool Dialog::Create() {
  // Only the first showing loads the fields, so a window hidden and created again keeps what was
  // typed. DoModal loads them at each call.
  if (!d_->initialised) {
    OnInitDialog();
    d_->initialised = true;
  }
  AddHelpKey();
  d_->window->setModal(false);
  FitTitle(d_->window.get());
  d_->window->show();
  return true;
}

// Only hides: the window, its controls and their contents stay for the next Create.
void Dialog::DestroyWindow() { d_->window->hide(); }

}  // namespace plat
