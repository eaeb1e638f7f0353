/*
 * Asks a two-way question with a note, two radio buttons and an OK button, all built by the base
 * class. The three derived classes supply only the wording and the first button's id. The answer
 * travels through DoDataExchange into m_nChoice, which CQvSightApp reads after DoModal for the two
 * questions asked on opening.
 */
#include "zvi/ui/exczmethoddlg.h"

#include "platform/messagebox.h"

#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

CExcZMethodDlg::CExcZMethodDlg(QWidget* parent, const std::string& caption, int firstId,
                               const std::string& first, const std::string& second,
                               const std::string& note)
    : plat::Dialog(parent, caption) {
  // The cast relies on the dialog base giving its window a vertical box layout; another layout
  // type there would break it.
  auto* layout = static_cast<QVBoxLayout*>(GetWindow()->layout());
  auto* text = new QLabel(QString::fromLatin1(note.c_str()));
  text->setWordWrap(true);
  layout->addWidget(text);
  // Created without a parent: adding the widgets to the layout hands them to the window, which
  // deletes them. The members only point at them.
  m_pFirst = new QRadioButton(QString::fromLatin1(first.c_str()));
  m_pSecond = new QRadioButton(QString::fromLatin1(second.c_str()));
  layout->addWidget(m_pFirst);
  layout->addWidget(m_pSecond);
  AddControl(firstId, m_pFirst);
  AddControl(idSecond, m_pSecond);
  layout->addWidget(AddCommandButton(plat::IdOk, "OK", [this] { OnOK(); }));
}

void CExcZMethodDlg::DoDataExchange(plat::DataExchange* dx) {
  // The order in the list gives the number: m_pFirst is 0 and m_pSecond is 1. Swapping them, or
  // the texts in a derived class, would turn every answer round.
  plat::DDX_Radio(dx, {m_pFirst, m_pSecond}, m_nChoice);
}

// Shown for release 4 data; updating is the first text, so it is choice 0.
CExcZRel4Dlg::CExcZRel4Dlg(QWidget* parent)
    : CExcZMethodDlg(
          parent, "Exclusion Zone Settings", idFirst,
          "Update the calculation to the release 5 method", "Leave as the release 4 method",
          "This run data uses the release 4 exclusion zone method, which blanks the ground "
          "inside the zones and changes the height field, so that turbines at the edges of "
          "zones get wrong heights.\n\nYou can always switch between these 2 methods in the "
          "Exclusion Zone page of the Edit Run Data dialog.") {}

// CQvSightApp shows this one for any release number other than 4. It shares idFirst with the
// release 4 question, as the two are separate windows.
CExcZRel5Dlg::CExcZRel5Dlg(QWidget* parent)
    : CExcZMethodDlg(parent, "Exclusion Zone Settings", idFirst,
                     "Release 5.0.2.1 method with correct turbine heights and faster calculation",
                     "Release 5.0.1.2 method",
                     "This run data uses the release 5.0.1.2 turbine heights and/or exclusion zone "
                     "method.\n\nYou can switch between these 2 methods using \"ctrl E\" which "
                     "activates this dialog") {}

// Has its own first id, so its first button can be told apart from that of the other two
// questions, while the second id is common to all three.
CExcZRel5CalcDlg::CExcZRel5CalcDlg(QWidget* parent)
    : CExcZMethodDlg(
          parent, "Exclusion Zone Calculation Method", idCalcFirst,
          "Release 5.0.2.1 exclusion zone calculation method",
          "Release 5.0.1.2 exclusion zone calculation method",
          "THIS DIALOG IS FOR TESTING PURPOSES ONLY.\n\nIn release 5.0.2.1 the exclusion "
          "zones are divided into blocks to increase speed.\n\nYou can switch between these "
          "2 methods using \"ctrl B\" which activates this dialog") {}
