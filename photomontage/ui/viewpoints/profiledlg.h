#pragma once
// The display profiles of the installation: loaded into the view, the view's settings
// stored into one (or a new one), the list edited, or one chosen by its description for
// the run-data sheet and the viewpoint-file profile. Nothing reaches the profile file
// before OK; after the file failed to read, OK leaves it as it was.
#include "photomontage/data/qvmontageprofile.h"
#include "platform/ui/dialogs/dialog.h"

#include <cstdint>
#include <functional>
#include <string>

class QLabel;
class QListWidget;

// "Photomontage Profile Description": one description, not blank.
class CProfileDescDlg : public plat::Dialog {
 public:
  enum : int { IDD = 659, idDescription = 6583 };
  explicit CProfileDescDlg(QWidget* parent = nullptr);
  void DoDataExchange(plat::DataExchange* dx) override;
  std::string m_strDescription;
};

class CProfileDlg : public plat::Dialog {
 public:
  enum : int { IDD = 658, idDelete = 6581, idEdit = 6582, idDescription = 6583, idHeading = 6584, idList = 6580 };
  enum Mode : int32_t { modeNone = 0, modeLoad = 1, modeStore = 2, modeEdit = 3, modeSelect = 4 };

  // The view's settings go through copy (null in Select mode).
  CProfileDlg(int32_t mode, const CQvMontageProfileCopy* view, QWidget* parent = nullptr);
  bool OnInitDialog() override;
  void DoDataExchange(plat::DataExchange* dx) override;
  void OnOK() override;
  // The global profile file of the data folder, made with the default profile when missing.
  bool LoadProfiles();
  void FillList();
  void OnSelChange(int32_t index);
  void OnEditDescription();
  void OnDeleteProfile();
  void OnStoreProfile();
  void OnNewProfile();
  QListWidget* GetList() const { return m_pList; }

  int32_t m_nMode;
  int32_t m_nSelected = -1;
  CQvMontageProfileData m_Profiles;
  std::string m_strProfilePath;
  std::string m_strDescription;
  bool m_bReadFailed = false;
  // The description dialog's run on a text; false when cancelled. Tests answer it.
  std::function<bool(std::string&)> m_RunDescription;

 private:
  CQvMontageProfile* Selected() const;
  const CQvMontageProfileCopy* m_pView;
  QListWidget* m_pList;
};
