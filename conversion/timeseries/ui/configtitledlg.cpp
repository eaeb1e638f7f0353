/*
 * Builds a small dialog that shows a file name above an editable title and offers OK as its only
 * button; DoDataExchange links both texts to the members.
 */
#include "conversion/timeseries/ui/configtitledlg.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

CConfigTitleDlg::CConfigTitleDlg(QWidget* parent) : plat::Dialog(parent, "Configuration Title") {
  // The cast is unchecked: it relies on the base dialog having made a vertical box layout.
  auto* layout = static_cast<QVBoxLayout*>(GetWindow()->layout());
  auto* name = new QLabel;
  name->setMinimumWidth(320);
  AddControl(idFileName, name);
  auto* title = new QLineEdit;
  title->setMaxLength(260);
  AddControl(idTitle, title);
  layout->addWidget(new QLabel("File name :"));
  layout->addWidget(name);
  layout->addWidget(new QLabel("Title :"));
  layout->addWidget(title);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok);
  AddControl(1, buttons->button(QDialogButtonBox::Ok));
  QObject::connect(buttons, &QDialogButtonBox::accepted, GetWindow(), [this] { OnOK(); });
  layout->addWidget(buttons);
}

void CConfigTitleDlg::DoDataExchange(plat::DataExchange* dx) {
  plat::DDX_Text(dx, GetDlgItem(idFileName), m_strFileName);
  plat::DDX_Text(dx, GetDlgItem(idTitle), m_strTitle);
  // Same limit as the edit field's setMaxLength; change both together.
  plat::DDV_MaxChars(dx, m_strTitle, 260);
}
