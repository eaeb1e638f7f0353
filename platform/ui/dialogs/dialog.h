#pragma once
// Dialogs in the class library's manner: DoDataExchange moves values between members
// and controls in both directions (UpdateData), the DDV checks refuse bad input with the
// class library's message and put the focus on the field, and a failed check on OK keeps
// the dialog open. Controls are Qt widgets registered under their control ids.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class QAbstractButton;
class QComboBox;
class QDialog;
class QListWidget;
class QPushButton;
class QWidget;

namespace plat {

class Dialog;

class DataExchange {
public:
  DataExchange(Dialog* dialog, bool saveAndValidate)
      : m_pDlgWnd(dialog), m_bSaveAndValidate(saveAndValidate) {}
  // The control the next checks belong to; it gets the focus when one fails.
  void PrepareCtrl(QWidget* control) { last_ = control; }
  // Shows nothing: marks the exchange failed and puts the focus on the last control.
  void Fail();
  bool Failed() const { return failed_; }
  QWidget* LastControl() const { return last_; }

  Dialog* m_pDlgWnd;
  bool m_bSaveAndValidate;

private:
  QWidget* last_ = nullptr;
  bool failed_ = false;
};

// Exchanges with a line edit, text edit, label or spin box by its text. After a failed
// exchange the later ones of the same pass do nothing.
void DDX_Text(DataExchange* dx, QWidget* control, std::string& value);
void DDX_Text(DataExchange* dx, QWidget* control, int32_t& value);   // "Please enter an integer."
void DDX_Text(DataExchange* dx, QWidget* control, double& value);    // "Please enter a number."
void DDX_Text(DataExchange* dx, QWidget* control, float& value);
void DDX_Check(DataExchange* dx, QAbstractButton* control, int32_t& value);  // 0, 1, 2
// A radio group: the index of the checked button, -1 for none.
void DDX_Radio(DataExchange* dx, const std::vector<QAbstractButton*>& group, int32_t& value);
void DDX_CBIndex(DataExchange* dx, QComboBox* control, int32_t& index);
void DDX_CBString(DataExchange* dx, QComboBox* control, std::string& value);
void DDX_LBIndex(DataExchange* dx, QListWidget* control, int32_t& index);
// Checks (only when storing). Each shows its message and fails the exchange.
void DDV_MinMaxInt(DataExchange* dx, int32_t value, int32_t min, int32_t max);
void DDV_MinMaxDouble(DataExchange* dx, double value, double min, double max);
void DDV_MinMaxFloat(DataExchange* dx, float value, float min, float max);
void DDV_MaxChars(DataExchange* dx, const std::string& value, int count);

// Types a text into a control as a user would: the text of an edit, an entry of a combo
// box (an editable one takes any text, a list one only an entry it lists), the number of
// a spin box within its range, "1" or "0" for a check box or radio button, a listed
// entry of a list. False, and the control unchanged, when it cannot take the text.
bool TypeIntoControl(QWidget* control, const std::string& text);

// The dialog whose window this is (a property page's too); null for any other window.
Dialog* DialogOfWindow(QWidget* window);

class Dialog {
public:
  explicit Dialog(QWidget* parent = nullptr, const std::string& title = {});
  virtual ~Dialog();
  Dialog(const Dialog&) = delete;
  Dialog& operator=(const Dialog&) = delete;

  QDialog* GetWindow() const;
  // Controls by id: a dialog builds its widgets and registers them here.
  void AddControl(int id, QWidget* control);
  QWidget* GetDlgItem(int id) const;
  // The ids of the registered controls, in increasing order.
  std::vector<int> GetDlgItemIds() const;
  // The check box, radio or push button registered under id (null when none is).
  QAbstractButton* GetDlgButton(int id) const;
  void SetDlgItemText(int id, const std::string& text);
  std::string GetDlgItemText(int id) const;
  // A push button registered under id that runs command when clicked; it never takes
  // Enter from the dialog's default button. The caller places it in a layout.
  QPushButton* AddCommandButton(int id, const std::string& text, std::function<void()> command);
  // The standard OK and Cancel buttons at the foot of the dialog's layout.
  void AddOkCancel();

  // The dialog's help: its template number, asked for as kHelpIdBase + id (help.h) through
  // the program's help route by F1 and by a Help button, as a property page's is by its
  // sheet. 0, the default, is a dialog without help.
  void SetHelpId(int id) { helpId_ = id; }
  int GetHelpId() const { return helpId_; }
  // Help for the dialog, as F1 asks for it. False when it has no help id or the program
  // no help route.
  bool PressHelp();

  virtual bool OnInitDialog();  // fills the controls (UpdateData(false))
  virtual void DoDataExchange(DataExchange* dx) {}
  // False when a check failed (the message was shown, the field has the focus).
  bool UpdateData(bool saveAndValidate = true);
  virtual void OnOK();      // stores and ends with IdOk, or stays open
  virtual void OnCancel();  // ends with IdCancel
  void EndDialog(int result);
  // Runs modally; answers 1 (OK) or 2 (Cancel) or the EndDialog value.
  int DoModal();
  // A modeless dialog: initialised and shown.
  bool Create();
  void DestroyWindow();

private:
  friend class PropertySheet;
  // F1 in the dialog's own window (a page's comes through its sheet).
  void AddHelpKey();
  struct Impl;
  std::unique_ptr<Impl> d_;
  int helpId_ = 0;
};

}  // namespace plat
