#pragma once
// The dialogs on the run's animation paths and viewpoints: the properties dialog that steps
// through the paths editing their viewing rules, and the selection dialogs that choose the
// path the video bar plays or the viewpoint the view jumps to.
#include "platform/ui/dialogs/dialog.h"

#include <cstdint>
#include <string>
#include <vector>

class QAbstractButton;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
namespace qv {
class Group;
}

// "<none>", then each item's title, or its number when it has none; the current one
// selected, the chosen row the selection after OK.
class CGroupSelectDlg : public plat::Dialog {
 public:
  CGroupSelectDlg(qv::Group& group, int32_t selected, const char* caption, const char* prompt,
                  int listId, QWidget* parent);
  ~CGroupSelectDlg() override;
  bool OnInitDialog() override;
  void DoDataExchange(plat::DataExchange* dx) override;
  // The list's texts as made from the group.
  std::vector<std::string> Entries() const;
  QListWidget* List() const { return m_pList; }

  int32_t m_nSelected;
  int32_t m_nCount = 0;

 protected:
  virtual std::string TitleOf(int32_t index) const = 0;
  qv::Group& m_Group;

 private:
  QListWidget* m_pList;
};

class AnimationSelect : public CGroupSelectDlg {
 public:
  enum : int { idList = 3500 };
  AnimationSelect(qv::Group& group, int32_t selected, QWidget* parent = nullptr);

 protected:
  std::string TitleOf(int32_t index) const override;
};

class ViewpointSelect : public CGroupSelectDlg {
 public:
  enum : int { idList = 3510 };
  ViewpointSelect(qv::Group& group, int32_t selected, QWidget* parent = nullptr);

 protected:
  std::string TitleOf(int32_t index) const override;
};

// "must be at least 1m/s" below 1, else "(%.1f kph or %.1f mph)".
std::string AnimationSpeedText(const std::string& typed);

class AnimationPropDlg : public plat::Dialog {
 public:
  enum : int {
    idPrev = 3201, idNext = 3202, idNumber = 3203, idTitle = 3204, idSpeed = 3205, idSpeedText = 3206,
    idLookTravel = 3207, idLookFixed = 3208, idLookAngle = 3209, idLookTarget = 3210,
    idDirection = 3211, idAngle = 3212, idTargetEast = 3213, idTargetNorth = 3214,
    idTargetHeight = 3215, idConstantHeight = 3216, idFixedAltitude = 3217, idEyeHeight = 3218,
    idEyeHeightMin = 3219, idHeightLabel = 3220, idIncAngle = 3221, idPitch = 3222,
    idPitchGround = 3223, idPitchFixed = 3224, idPitchTarget = 3225, idContinuous = 3226
  };
  explicit AnimationPropDlg(qv::Group& group, QWidget* parent = nullptr);
  ~AnimationPropDlg() override;
  bool OnInitDialog() override;
  void DoDataExchange(plat::DataExchange* dx) override;
  // Stores the values into the current path and moves to the one before or after.
  void OnPrev();
  void OnNext();
  void UpdateEnabling();

  int32_t m_nCount = 0;
  int32_t m_nCurrent = 1;  // 1-based
  std::string m_strTitle;
  int32_t m_nContinuous = 1, m_nLookAt = 0, m_nViewPitchFixed = 0, m_nEyeHeightFixed = 0;
  double m_dEyeHeight = 2.0, m_dEyeHeightMin = 2.0, m_dViewIncAngle = 40.0, m_dViewDirection = 0,
         m_dViewPitch = 0, m_dViewAngle = 0, m_dSpeed = 100.0, m_dTargetEast = 0, m_dTargetNorth = 0,
         m_dTargetHeight = 0;

 private:
  void Load();
  void Store();
  void ResetValues();
  void Step(int by);

  qv::Group& m_Group;
  std::vector<QAbstractButton*> m_LookAt, m_Pitch, m_Height;
  QAbstractButton* m_pContinuous;
  QLabel* m_pSpeedText;
  QLabel* m_pHeightLabel;
};
