#pragma once
// The 3D program's small dialogs: which classes of scene objects are shown, which single
// wind farms, turbines and groups, the 3D window's size, and the file-open debug log.
#include "platform/ui/dialogs/dialog.h"

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

class COSGInterface;
class GUIState;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class DisplayDlg : public plat::Dialog {
 public:
  enum : int { idFirstCheck = 3520, idFirstIndividual = 3530 };
  static constexpr int kItems = 7;

  DisplayDlg(COSGInterface* osg, QWidget* parent = nullptr);
  ~DisplayDlg() override;
  bool OnInitDialog() override;
  void DoDataExchange(plat::DataExchange* dx) override;
  // A check box clicked: its class shown or hidden at once.
  void OnCheck(int index);
  // An "Individual" button: the single-item dialog on the class's items.
  void OnIndividual(int index);

  int32_t m_nCheck[kItems] = {1, 1, 1, 1, 1, 1, 1};
  // After each frame drawn here: the view shows it.
  std::function<void()> m_OnRendered;

 private:
  void UpdateButtons();
  void Render();
  COSGInterface* m_pOSG;
  GUIState* m_pGUI;
  QCheckBox* m_pChecks[kItems] = {};
  QPushButton* m_pIndividual[kItems - 1] = {};
};

class DisplaySelectDlg : public plat::Dialog {
 public:
  enum : int { idPrev = 3540, idNext = 3541, idFirstCheck = 3542 };
  static constexpr int kPage = 8;
  using Entries = std::vector<std::pair<std::string, bool>>;

  DisplaySelectDlg(COSGInterface* osg, QWidget* parent = nullptr);
  ~DisplaySelectDlg() override;
  bool OnInitDialog() override;
  void OnOK() override;
  void OnCheck(int slot);
  void OnNext();
  void OnPrev();

  std::string m_strCaption = "Select objects";
  Entries m_Entries;
  int m_nFirst = 0, m_nLast = -1, m_nCount = 0;
  std::function<void()> m_OnRendered;

 private:
  void FillPage();
  void ReadPage();
  void UpdateButtons();
  COSGInterface* m_pOSG;
  QCheckBox* m_pChecks[kPage] = {};
};

class CScreenSizeDlg : public plat::Dialog {
 public:
  enum : int { idFirstPreset = 3750, idCustomWidth = 3760, idCustomHeight = 3761, idMaximum = 3762 };

  explicit CScreenSizeDlg(QWidget* parent = nullptr);
  ~CScreenSizeDlg() override;
  bool OnInitDialog() override;
  void DoDataExchange(plat::DataExchange* dx) override;
  void OnChoice();

  int32_t m_nPreset = 0;
  int32_t m_nWidth = 640, m_nHeight = 400;
  int32_t m_nMaxWidth = 0, m_nMaxHeight = 0;
  int32_t m_nCustomWidth = 800, m_nCustomHeight = 600;

 private:
  void UpdateEnabling();
  std::vector<QAbstractButton*> m_Presets;
  QLineEdit* m_pCustomWidth = nullptr;
  QLineEdit* m_pCustomHeight = nullptr;
  QLabel* m_pMaximum = nullptr;
};

class CQVDebugLogDlg : public plat::Dialog {
 public:
  enum : int { idFirstLevel = 6760 };

  explicit CQVDebugLogDlg(QWidget* parent = nullptr);
  ~CQVDebugLogDlg() override;
  void DoDataExchange(plat::DataExchange* dx) override;

  int32_t m_nLevel = 0;

 private:
  std::vector<QAbstractButton*> m_Levels;
};
