#pragma once
// "Open External Radar List": reads a text list of radar locations (free or fixed format)
// into radar records that the dialog keeps. OK closes the dialog only when at least one
// radar was read; every problem is a message and the dialog stays open with no records.
#include "platform/ui/dialogs/dialog.h"
#include "radar/radarimport.h"
#include "radar/radarlocation.h"

#include <functional>
#include <string>
#include <vector>

class QAbstractButton;
class QCheckBox;
class QLabel;
class QLineEdit;
class QRadioButton;

class CQVRadarOpenExDlg : public plat::Dialog {
 public:
  enum : int {
    idBrowse = 4831, idFree = 4832, idFixed = 4833, idHeader = 4834, idPoints = 4835,
    idReadName = 4836, idDefaultAsl = 4867, idDefaultHeight = 4868, idUseAsl = 4869,
    idUseHeight = 4870, idHelp = 9,
  };
  // The help topic of dialog 483.
  static constexpr int kHelpContext = 131555;

  explicit CQVRadarOpenExDlg(QWidget* parent = nullptr);
  ~CQVRadarOpenExDlg() override;

  void DoDataExchange(plat::DataExchange* dx) override;
  bool OnInitDialog() override;
  void UpdateControls();
  void OnBrowse();
  void OnOK() override;

  std::string m_strFileName;
  CRadarImportFormat m_Format;
  std::vector<CRadarLocation> m_Radars;
  std::function<void(int context)> m_Help;

 private:
  QLineEdit* Edit(int id) const;
  QLabel* m_pLabels[5] = {};
  QLabel* m_pEndLabels[5] = {};
  QLineEdit* m_pEnds[5] = {};
  QRadioButton* m_pFree = nullptr;
  QRadioButton* m_pFixed = nullptr;
  QCheckBox* m_pReadName = nullptr;
  QCheckBox* m_pUseAsl = nullptr;
  QCheckBox* m_pUseHeight = nullptr;
};
