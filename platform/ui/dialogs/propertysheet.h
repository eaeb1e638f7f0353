#pragma once
// Property sheets: pages on tabs, or a wizard that steps through them with Back, Next
// and Finish (buttons that callers may rename). Leaving a page stores and checks its
// fields; a failed check keeps the page in front.
#include "platform/ui/dialogs/dialog.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace plat {

class PropertySheet;

class PropertyPage : public Dialog {
public:
  explicit PropertyPage(const std::string& title);
  ~PropertyPage() override;
  const std::string& Title() const { return title_; }
  PropertySheet* GetSheet() const { return sheet_; }

  virtual bool OnSetActive();   // the page comes to the front
  virtual bool OnKillActive();  // the page is left: false keeps it (checks failed)
  virtual void OnOK() override {}
  virtual void OnCancel() override {}
  // Wizard steps: the page index to go to, -1 for the next or previous one, or -2 to stay.
  virtual int OnWizardNext() { return -1; }
  virtual int OnWizardBack() { return -1; }
  virtual bool OnWizardFinish() { return true; }
  void SetModified(bool modified = true) { modified_ = modified; }
  bool IsModified() const { return modified_; }

private:
  friend class PropertySheet;
  std::string title_;
  PropertySheet* sheet_ = nullptr;
  bool initialised_ = false;
  bool modified_ = false;
};

enum WizardButtons : unsigned { PSWIZB_BACK = 1, PSWIZB_NEXT = 2, PSWIZB_FINISH = 4,
                                PSWIZB_DISABLEDFINISH = 8 };
// Identifiers of the sheet's buttons for SetButtonText.
enum SheetButton : int { ID_WIZBACK = 0x3023, ID_WIZNEXT = 0x3024, ID_WIZFINISH = 0x3025,
                         ID_SHEET_OK = 1, ID_SHEET_CANCEL = 2 };

class PropertySheet {
public:
  // The sheet whose window this is; null for any other window.
  static PropertySheet* OfWindow(QWidget* window);

  explicit PropertySheet(const std::string& caption, QWidget* parent = nullptr);
  ~PropertySheet();
  PropertySheet(const PropertySheet&) = delete;
  PropertySheet& operator=(const PropertySheet&) = delete;

  void AddPage(PropertyPage* page);  // not owned
  int GetPageCount() const;
  PropertyPage* GetPage(int index) const;
  int GetActiveIndex() const;
  PropertyPage* GetActivePage() const;
  // Leaves the active page (which may refuse) and shows another; false when refused.
  bool SetActivePage(int index);
  void SetWizardMode();
  bool IsWizard() const;
  void SetWizardButtons(unsigned flags);
  void SetFinishText(const std::string& text);
  void SetButtonText(int button, const std::string& text);
  // Hides or shows one of the sheet's buttons (a one-page wizard that only shows its result).
  void ShowButton(int button, bool shown);
  // Shows a Help button that calls onHelp, which opens the active page's topic; F1 in the
  // sheet does the same. Without onHelp, Help and F1 ask for the active page's help id
  // (Dialog::SetHelpId) through the program's help route, and the button shows while
  // the sheet runs when a page has one and the program routes help.
  void SetHelp(std::function<void()> onHelp);
  // Runs on OK (or Finish) after the active page let go and before the pages' OnOK;
  // false keeps the sheet open (a sheet that asks before it closes).
  void SetOkCheck(std::function<bool()> check);
  QDialog* GetWindow() const;

  // The sheet's buttons as the user presses them.
  void PressNext();
  void PressBack();
  void PressFinish();  // Finish in a wizard, OK on tabs
  void PressCancel();
  void PressHelp();
  // Whether one of the sheet's buttons (ID_WIZNEXT, ID_WIZFINISH, ...) is shown and enabled.
  bool ButtonReady(int button) const;

  int DoModal();  // IdOk after OK or Finish (ID_WIZFINISH as 1), IdCancel otherwise

private:
  struct Impl;
  std::unique_ptr<Impl> d_;
  void Show(int index);
  QPushButton* Button(int button) const;
  bool PagesHaveHelp() const;
};

}  // namespace plat
