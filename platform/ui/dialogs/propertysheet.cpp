#include "platform/ui/dialogs/propertysheet.h"

#include "platform/messagebox.h"
#include "platform/ui/dialogs/dialogsize.h"
#include "platform/ui/frame/help.h"
#include "platform/ui/frame/ownedwindow.h"
#include "platform/ui/dialogs/qtservices.h"
#include "platform/ui/drawing/text.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

namespace plat {

PropertyPage::PropertyPage(const std::string& title) : title_(title) {
  GetWindow()->setWindowFlags(Qt::Widget);
}

PropertyPage::~PropertyPage() = default;

bool PropertyPage::OnSetActive() {
  if (!initialised_) {
    OnInitDialog();
    initialised_ = true;
  }
  return true;
}

bool PropertyPage::OnKillActive() { return UpdateData(true); }

struct PropertySheet::Impl {
  OwnedWindow<QDialog> window;
  QTabBar* tabs = nullptr;
  QLabel* wizardTitle = nullptr;
  QStackedWidget* stack = nullptr;
  QPushButton *back = nullptr, *next = nullptr, *finish = nullptr, *ok = nullptr,
              *cancel = nullptr, *help = nullptr;
  std::function<void()> onHelp;
  std::function<bool()> okCheck;
  std::vector<PropertyPage*> pages;
  int active = -1;
  bool wizard = false;
  bool switching = false;
  std::string finishText;
};

PropertySheet::PropertySheet(const std::string& caption, QWidget* parent)
    : d_(std::make_unique<Impl>()) {
  d_->window = new QDialog(parent ? parent : DialogParent());
  d_->window->setProperty("qvSheet", QVariant::fromValue(static_cast<void*>(this)));
  d_->window->setWindowTitle(ToQString(caption));
  auto* layout = new QVBoxLayout(d_->window.get());
  d_->tabs = new QTabBar;
  d_->wizardTitle = new QLabel;
  d_->wizardTitle->hide();
  d_->stack = new QStackedWidget;
  layout->addWidget(d_->tabs);
  layout->addWidget(d_->wizardTitle);
  layout->addWidget(d_->stack, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  d_->back = new QPushButton("< &Back");
  d_->next = new QPushButton("&Next >");
  d_->finish = new QPushButton("Finish");
  d_->ok = new QPushButton("OK");
  d_->cancel = new QPushButton("Cancel");
  d_->help = new QPushButton("Help");
  for (QPushButton* b : {d_->back, d_->next, d_->finish, d_->ok, d_->cancel, d_->help}) {
    b->setAutoDefault(false);
    buttons->addWidget(b);
  }
  d_->back->hide();
  d_->next->hide();
  d_->finish->hide();
  d_->help->hide();
  layout->addLayout(buttons);
  QObject::connect(d_->back, &QPushButton::clicked, d_->window.get(), [this] { PressBack(); });
  QObject::connect(d_->next, &QPushButton::clicked, d_->window.get(), [this] { PressNext(); });
  QObject::connect(d_->finish, &QPushButton::clicked, d_->window.get(), [this] { PressFinish(); });
  QObject::connect(d_->ok, &QPushButton::clicked, d_->window.get(), [this] { PressFinish(); });
  QObject::connect(d_->cancel, &QPushButton::clicked, d_->window.get(), [this] { PressCancel(); });
  QObject::connect(d_->help, &QPushButton::clicked, d_->window.get(), [this] { PressHelp(); });
  // F1 anywhere in the sheet is its Help button.
  auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), d_->window.get());
  f1->setContext(Qt::WindowShortcut);
  QObject::connect(f1, &QShortcut::activated, d_->window.get(), [this] { PressHelp(); });
  QObject::connect(d_->tabs, &QTabBar::currentChanged, d_->window.get(), [this](int index) {
    if (d_->switching || index == d_->active) return;
    if (!SetActivePage(index)) {
      d_->switching = true;
      d_->tabs->setCurrentIndex(d_->active);
      d_->switching = false;
    }
  });
}

PropertySheet* PropertySheet::OfWindow(QWidget* window) {
  if (!window) return nullptr;
  return static_cast<PropertySheet*>(window->property("qvSheet").value<void*>());
}

PropertySheet::~PropertySheet() {
  if (d_->window) d_->window->setProperty("qvSheet", QVariant());
  // The pages belong to the caller: take their windows out before the sheet goes.
  for (PropertyPage* p : d_->pages) {
    if (QDialog* w = p->GetWindow()) w->setParent(nullptr);
    p->sheet_ = nullptr;
  }
}

void PropertySheet::AddPage(PropertyPage* page) {
  page->sheet_ = this;
  d_->pages.push_back(page);
  d_->stack->addWidget(page->GetWindow());
  d_->switching = true;
  d_->tabs->addTab(ToQString(page->Title()));
  d_->switching = false;
}

void PropertySheet::SetHelp(std::function<void()> onHelp) {
  d_->onHelp = std::move(onHelp);
  d_->help->setVisible(static_cast<bool>(d_->onHelp));
}

void PropertySheet::SetOkCheck(std::function<bool()> check) { d_->okCheck = std::move(check); }

void PropertySheet::PressHelp() {
  if (d_->onHelp) {
    d_->onHelp();
    return;
  }
  if (PropertyPage* page = GetActivePage()) page->PressHelp();
}

bool PropertySheet::PagesHaveHelp() const {
  if (!HasHelpRoute()) return false;
  for (const PropertyPage* p : d_->pages)
    if (p->GetHelpId() > 0) return true;
  return false;
}

int PropertySheet::GetPageCount() const { return static_cast<int>(d_->pages.size()); }
PropertyPage* PropertySheet::GetPage(int i) const {
  return i >= 0 && i < GetPageCount() ? d_->pages[static_cast<size_t>(i)] : nullptr;
}
int PropertySheet::GetActiveIndex() const { return d_->active; }
PropertyPage* PropertySheet::GetActivePage() const { return GetPage(d_->active); }
QDialog* PropertySheet::GetWindow() const { return d_->window.get(); }
bool PropertySheet::IsWizard() const { return d_->wizard; }

void PropertySheet::Show(int index) {
  d_->active = index;
  PropertyPage* p = GetPage(index);
  p->OnSetActive();
  d_->stack->setCurrentWidget(p->GetWindow());
  d_->switching = true;
  d_->tabs->setCurrentIndex(index);
  d_->switching = false;
  d_->wizardTitle->setText(ToQString(p->Title()));
}

bool PropertySheet::SetActivePage(int index) {
  if (!GetPage(index)) return false;
  if (PropertyPage* cur = GetActivePage())
    if (cur != GetPage(index) && !cur->OnKillActive()) return false;
  Show(index);
  return true;
}

void PropertySheet::SetWizardMode() {
  d_->wizard = true;
  d_->tabs->hide();
  d_->wizardTitle->show();
  d_->ok->hide();
  d_->back->show();
  d_->next->show();
  SetWizardButtons(PSWIZB_NEXT);
}

void PropertySheet::SetWizardButtons(unsigned flags) {
  d_->back->setEnabled(flags & PSWIZB_BACK);
  bool finish = flags & (PSWIZB_FINISH | PSWIZB_DISABLEDFINISH);
  d_->next->setVisible(d_->wizard && !finish);
  d_->next->setEnabled(flags & PSWIZB_NEXT);
  d_->finish->setVisible(d_->wizard && finish);
  d_->finish->setEnabled(flags & PSWIZB_FINISH);
}

void PropertySheet::SetFinishText(const std::string& text) {
  d_->finish->setText(ToQString(text));
  SetWizardButtons(PSWIZB_FINISH | PSWIZB_BACK);
}

QPushButton* PropertySheet::Button(int button) const {
  switch (button) {
    case ID_WIZBACK: return d_->back;
    case ID_WIZNEXT: return d_->next;
    case ID_WIZFINISH: return d_->finish;
    case ID_SHEET_OK: return d_->ok;
    case ID_SHEET_CANCEL: return d_->cancel;
    default: return nullptr;
  }
}

bool PropertySheet::ButtonReady(int button) const {
  const QPushButton* b = Button(button);
  return b && b->isVisibleTo(d_->window.get()) && b->isEnabled();
}

void PropertySheet::ShowButton(int button, bool shown) {
  if (QPushButton* b = Button(button)) b->setVisible(shown);
}

void PropertySheet::SetButtonText(int button, const std::string& text) {
  QPushButton* b = nullptr;
  switch (button) {
    case ID_WIZBACK: b = d_->back; break;
    case ID_WIZNEXT: b = d_->next; break;
    case ID_WIZFINISH: b = d_->finish; break;
    case ID_SHEET_OK: b = d_->ok; break;
    case ID_SHEET_CANCEL: b = d_->cancel; break;
    default: break;
  }
  if (b) b->setText(ToQString(text));
}

void PropertySheet::PressNext() {
  PropertyPage* cur = GetActivePage();
  if (!cur || !cur->OnKillActive()) return;
  int to = cur->OnWizardNext();
  if (to == -2) return;
  if (to < 0) to = d_->active + 1;
  if (GetPage(to)) Show(to);
}

void PropertySheet::PressBack() {
  PropertyPage* cur = GetActivePage();
  if (!cur) return;
  int to = cur->OnWizardBack();
  if (to == -2) return;
  if (to < 0) to = d_->active - 1;
  if (GetPage(to)) Show(to);
}

void PropertySheet::PressFinish() {
  PropertyPage* cur = GetActivePage();
  if (cur && !cur->OnKillActive()) return;
  if (d_->wizard && cur && !cur->OnWizardFinish()) return;
  if (d_->okCheck && !d_->okCheck()) return;
  for (PropertyPage* p : d_->pages)
    if (p->initialised_) p->OnOK();
  d_->window->done(IdOk);
}

void PropertySheet::PressCancel() {
  for (PropertyPage* p : d_->pages) p->OnCancel();
  d_->window->done(IdCancel);
}

int PropertySheet::DoModal() {
  if (d_->pages.empty()) return IdCancel;
  if (d_->active < 0) Show(0);
  FitTitle(d_->window.get());
  // Pages with help of their own show the sheet's Help button once the program routes it.
  if (!d_->onHelp) d_->help->setVisible(PagesHaveHelp());
  int r = d_->window->exec();
  return r == IdOk ? IdOk : IdCancel;
}

}  // namespace plat
