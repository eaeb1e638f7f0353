/*
 * Lets the user load, store, edit or select a display profile, with one dialog whose mode decides
 * its texts, its buttons and what OK does. OnInitDialog reads the profile file into m_Profiles and
 * FillList mirrors it row by row; the handlers then work on m_Profiles in memory, and OnOK writes
 * it back except in Load and Select mode. m_nSelected ties the list to the profiles, with -1 for
 * no choice. Row 0 is treated as the protected defaults, so the order of the profiles matters.
 */
#include "photomontage/ui/viewpoints/profiledlg.h"

#include "foundation/files/textutil.h"
#include "foundation/globalvars.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "terrain/levels/contourconfigdata.h"

#include <QAbstractButton>
#include <QDialog>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QVBoxLayout* ProfileLayout(plat::Dialog& dlg) { return static_cast<QVBoxLayout*>(dlg.GetWindow()->layout()); }

// Used just to choose the message in OnNewProfile. Editing, deleting and overwriting protect the
// defaults by row 0, not by this text.
constexpr const char* kDefaults = "Quorvane Defaults";

}  // namespace

CProfileDescDlg::CProfileDescDlg(QWidget* parent) : plat::Dialog(parent, "Photomontage Profile Description") {
  auto* edit = new QLineEdit;
  edit->setMaxLength(255);
  AddControl(idDescription, edit);
  ProfileLayout(*this)->addWidget(edit);
  AddOkCancel();
}

void CProfileDescDlg::DoDataExchange(plat::DataExchange* dx) {
  plat::DDX_Text(dx, GetDlgItem(idDescription), m_strDescription);
  plat::DDV_MaxChars(dx, m_strDescription, 255);
  // The blank check runs only when reading the controls, so an empty description can still be
  // shown at the start. Testing Failed() first avoids a second message after the length check has
  // already refused the text.
  if (dx->m_bSaveAndValidate && !dx->Failed() && m_strDescription.empty()) {
    plat::MessageBox("Enter a profile description.");
    dx->PrepareCtrl(GetDlgItem(idDescription));
    dx->Fail();
  }
}

// A mode outside modeLoad to modeSelect becomes modeNone: 7, for example, gives 0. The view is
// kept as a plain pointer, so it must outlive the dialog; the code that uses it accepts null.
CProfileDlg::CProfileDlg(int32_t mode, const CQvMontageProfileCopy* view, QWidget* parent)
    : plat::Dialog(parent, "Profiles - stores wireframe and turbine settings, colours, markers, lines, borders"),
      m_nMode(mode >= modeLoad && mode <= modeSelect ? mode : modeNone),
      m_pView(view) {
  auto* heading = new QLabel;
  AddControl(idHeading, heading);
  ProfileLayout(*this)->addWidget(heading);
  m_pList = new QListWidget;
  AddControl(idList, m_pList);
  ProfileLayout(*this)->addWidget(m_pList);
  QObject::connect(m_pList, &QListWidget::currentRowChanged, GetWindow(), [this](int row) { OnSelChange(row); });
  QObject::connect(m_pList, &QListWidget::itemDoubleClicked, GetWindow(), [this](QListWidgetItem* item) {
    // The row is set before OnOK, which works from m_nSelected and refuses to load or select while
    // it is -1.
    OnSelChange(m_pList->row(item));
    OnOK();
  });
  auto* description = new QLineEdit;
  description->setMaxLength(255);
  AddControl(idDescription, description);
  ProfileLayout(*this)->addWidget(description);
  auto* buttons = new QHBoxLayout;
  // The two buttons serve two modes. In Store mode they store into the selected profile and create
  // a new one; otherwise they edit and delete. The mode is tested at the click, and OnInitDialog
  // sets the matching texts.
  buttons->addWidget(AddCommandButton(idEdit, "Edit description", [this] {
    if (m_nMode == modeStore) OnStoreProfile();
    else OnEditDescription();
  }));
  buttons->addWidget(AddCommandButton(idDelete, "Delete profile", [this] {
    if (m_nMode == modeStore) OnNewProfile();
    else OnDeleteProfile();
  }));
  ProfileLayout(*this)->addLayout(buttons);
  AddOkCancel();
  // The default way to ask for a description. The text passed in is offered as the starting value
  // and replaced only after OK, so a cancelled dialog leaves it alone.
  m_RunDescription = [this](std::string& text) {
    CProfileDescDlg dlg(GetWindow());
    dlg.m_strDescription = text;
    if (dlg.DoModal() != plat::IdOk) return false;
    text = dlg.m_strDescription;
    return true;
  };
}

void CProfileDlg::DoDataExchange(plat::DataExchange* dx) {
  plat::DDX_Text(dx, GetDlgItem(idDescription), m_strDescription);
}

bool CProfileDlg::OnInitDialog() {
  plat::Dialog::OnInitDialog();
  auto* ok = qobject_cast<QPushButton*>(GetDlgButton(plat::IdOk));
  auto* edit = GetDlgButton(idEdit);
  auto* del = GetDlgButton(idDelete);
  auto* description = static_cast<QLineEdit*>(GetDlgItem(idDescription));
  description->setReadOnly(m_nMode != modeStore);
  switch (m_nMode) {
    case modeLoad:
      if (ok) ok->setText("Load");
      SetDlgItemText(idHeading, "Profiles - select a profile to load");
      edit->hide(), del->hide();
      break;
    case modeStore:
      SetDlgItemText(idHeading,
                     "Profiles - create a new profile or select a profile to overwrite with the present settings");
      edit->setText("Store Profile");
      del->setText("New Profile");
      break;
    case modeEdit:
      SetDlgItemText(idHeading, "Profiles - select a profile to delete or edit its description");
      break;
    case modeSelect:
      if (ok) ok->setText("Select");
      SetDlgItemText(idHeading, "Profiles - select a profile");
      edit->hide(), del->hide();
      break;
    default: break;
  }
  // A path that is already set means m_Profiles was filled beforehand, so the file is not read
  // again. If loading fails, the list stays empty.
  if (!m_strProfilePath.empty() || LoadProfiles()) FillList();
  return true;
}

bool CProfileDlg::LoadProfiles() {
  const std::string data = GetGlobalVars().GetFolder("Data");
  if (data.empty()) {
    plat::MessageBox("Quorvane data folder does not exist:\n\n" + data);
    return false;
  }
  m_strProfilePath = CQvMontageProfileData::GlobalPath(data);
  if (plat::PathExists(m_strProfilePath)) {
    if (m_Profiles.OnOpenDocument(m_strProfilePath)) return true;
    // Set only when an existing file could not be read. OnOK tests it before saving, because
    // m_Profiles then does not stand for what is in the file.
    m_bReadFailed = true;
    plat::MessageBox("Failure reading photomontage profile file:\n\n" + m_strProfilePath);
    return false;
  }
  // The outer folder has to come first, as the second lies inside it. The || stops at the first
  // failure.
  if (!CreateDataSubfolder("Profile") || !CreateDataSubfolder("Profile/Photomontage")) return false;
  if (!m_Profiles.CreateDefaultFile(m_strProfilePath)) {
    plat::MessageBox("Could not create photomontage profile file:\n\n" + m_strProfilePath);
    return false;
  }
  return true;
}

void CProfileDlg::FillList() {
  // Without the blocker, clear() would report row -1 to OnSelChange, which would wipe m_nSelected
  // and m_strDescription before the selection is restored below.
  const QSignalBlocker block(m_pList);
  m_pList->clear();
  int widest = 10;
  const QFontMetrics metrics(m_pList->font());
  for (int32_t i = 0; i < m_Profiles.GetCount(); ++i) {
    const QString text = QString::fromLatin1(m_Profiles.GetProfileAt(i)->Description.c_str());
    m_pList->addItem(text);
    widest = std::max(widest, metrics.horizontalAdvance(text));
  }
  // The longest text plus 30 pixels, at most 900: a 200-pixel text gives 230, a 950-pixel one
  // gives 900, and an empty list gives 40.
  m_pList->setMinimumWidth(std::min(widest + 30, 900));
  if (m_nSelected >= 0 && m_nSelected < m_pList->count()) m_pList->setCurrentRow(m_nSelected);
  else m_nSelected = -1;
  UpdateData(false);
}

void CProfileDlg::OnSelChange(int32_t index) {
  // Qt passes -1 when no row is current; it and any row past the end are stored as -1, and the
  // description is cleared.
  m_nSelected = index >= 0 && index < m_pList->count() ? index : -1;
  m_strDescription = m_nSelected >= 0 ? m_pList->item(m_nSelected)->text().toStdString() : std::string();
  UpdateData(false);
}

// Finds the profile by the text of the selected row, not by its index, so the list text must match
// the stored descriptions; FillList restores that after a change. The result can be null, and the
// callers test for it.
CQvMontageProfile* CProfileDlg::Selected() const {
  if (m_nSelected < 0) return nullptr;
  return m_Profiles.FindProfile(m_pList->item(m_nSelected)->text().toStdString());
}

void CProfileDlg::OnOK() {
  if (m_nMode == modeLoad || m_nMode == modeSelect) {
    if (!UpdateData(true)) return;
    if (m_nSelected < 0) {
      plat::MessageBox("Click on a profile in the list to select one.");
      return;
    }
    if (m_nMode == modeLoad) {
      const CQvMontageProfile* p = Selected();
      if (!p) {
        plat::MessageBox("Could not locate the profile.");
        return;
      }
      if (m_pView) m_pView->ApplyToView(*p);
    }
    EndDialog(plat::IdOk);
    return;
  }
  // A list that could not be read would replace the file's profiles.
  if (m_bReadFailed) {
    plat::MessageBox("The photomontage profile file could not be read, so it has not been changed.");
    EndDialog(plat::IdOk);
    return;
  }
  // Store and Edit mode end here: this is where changes made in memory reach the file. If saving
  // fails the dialog stays open with the changes still held.
  if (!m_Profiles.OnSaveDocument(m_strProfilePath)) return;
  EndDialog(plat::IdOk);
}

void CProfileDlg::OnEditDescription() {
  if (m_nSelected < 0) {
    plat::MessageBox("Click on a profile first and then edit its description.");
    return;
  }
  if (m_nSelected == 0) {
    plat::MessageBox("You cannot edit the Quorvane Defaults description.");
    return;
  }
  UpdateData(true);
  std::string text = m_strDescription;
  if (!m_RunDescription || !m_RunDescription(text)) return;
  if (text.empty()) {
    plat::MessageBox("The profile description must not be blank.");
    return;
  }
  CQvMontageProfile* p = Selected();
  if (!p) {
    plat::MessageBox("Could not locate the profile.");
    return;
  }
  p->Description = text;
  m_strDescription = text;
  // The list is rebuilt at once because Selected() searches by the row's text and would no longer
  // find the renamed profile under the old one.
  FillList();
}

void CProfileDlg::OnDeleteProfile() {
  if (m_nSelected < 0) {
    plat::MessageBox("Click on the profile to select it for deletion");
    return;
  }
  if (m_nSelected == 0) {
    plat::MessageBox("You cannot delete the Quorvane Defaults profile.");
    return;
  }
  if (plat::MessageBox("Are you sure you want to delete the profile", {}, plat::Buttons::YesNo,
                       plat::Icon::Question) != plat::IdYes)
    return;
  m_Profiles.DeleteProfileAt(m_nSelected);
  // The rows after the deleted one move up, so keeping the old index would silently select the
  // next profile.
  m_nSelected = -1;
  m_strDescription.clear();
  FillList();
}

void CProfileDlg::OnStoreProfile() {
  if (m_nSelected < 0) {
    plat::MessageBox("Click on a profile first to select it.");
    return;
  }
  if (m_nSelected == 0) {
    plat::MessageBox("You cannot overwrite the Quorvane Defaults.");
    return;
  }
  CQvMontageProfile* p = Selected();
  if (!p) {
    plat::MessageBox("Could not locate the profile.");
    return;
  }
  if (plat::MessageBox("Overwrite the selected profile?", {}, plat::Buttons::YesNo, plat::Icon::Question) !=
      plat::IdYes)
    return;
  // TakeFromView is handed the whole profile. Saving the description around the call makes sure
  // the overwritten profile keeps its own name.
  const std::string keep = p->Description;
  if (m_pView) m_pView->TakeFromView(*p);
  p->Description = keep;
}

void CProfileDlg::OnNewProfile() {
  UpdateData(true);
  std::string text = m_strDescription;
  if (!m_RunDescription || !m_RunDescription(text)) return;
  for (int32_t i = 0; i < m_Profiles.GetCount(); ++i) {
    // Descriptions are compared ignoring case, since they serve as the key for finding a profile:
    // with "Night" in the list, "NIGHT" is refused.
    if (!StringsEqualNoCase(m_Profiles.GetProfileAt(i)->Description, text)) continue;
    plat::MessageBox(StringsEqualNoCase(text, kDefaults) ? "You cannot overwrite the Quorvane Defaults profile."
                                                         : "Cannot create - the description already exists.");
    return;
  }
  CQvMontageProfile* p = m_Profiles.AddProfile();
  if (m_pView) m_pView->TakeFromView(*p);
  p->Description = text;
  // The new profile is taken to be the last one, so FillList selects its row.
  m_nSelected = m_Profiles.GetCount() - 1;
  m_strDescription = text;
  FillList();
}
