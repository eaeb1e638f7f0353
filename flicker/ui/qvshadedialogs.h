#pragma once
// The flicker program's small dialogs: the visibility mode and the calculation year, the
// real-world data, the detailed-listing choice with its shutdown list format, the graph
// choice and the flicker map output. The callers fill the members before showing them and
// read them after OK.
#include "flicker/flickerpages.h"
#include "platform/ui/dialogs/dialog.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class CQvShadeVisModeDlg : public plat::Dialog {
 public:
  enum : int { idMode0 = 5180 };
  explicit CQvShadeVisModeDlg(QWidget* parent = nullptr);
  void DoDataExchange(plat::DataExchange* dx) override;
  bool OnInitDialog() override;
  int32_t m_nMode = 3;
};

class CQvShadeYearDlg : public plat::Dialog {
 public:
  explicit CQvShadeYearDlg(QWidget* parent = nullptr);
  void DoDataExchange(plat::DataExchange* dx) override;
  int32_t m_nYear = 1984;
};

class CTimeSeriesSheet;

// "Real World Data". Define shows the time-series wizard on the values' copy of the run's
// definition, given the calculation year and the data file resolved against the project.
class CQVRealWorldDlg : public plat::Dialog {
 public:
  enum : int { idRangeText = 6794, idUseVisibility = 6775, idPeriod0 = 6789, idType0 = 6792,
               idUniform = 6781, idExponential = 6782, idLogarithmic = 6783, idExponent = 6784,
               idZ0 = 6785, idReference = 6786, idIgnoreYear = 6788, idMaxAngle = 6776,
               idMinSpeed = 6778, idMaxSpeed = 6779 };
  // The values are the caller's; OK leaves the dialog's in them.
  explicit CQVRealWorldDlg(CQvShadeRealWorldValues& values, QWidget* parent = nullptr);
  void DoDataExchange(plat::DataExchange* dx) override;
  bool OnInitDialog() override;
  void OnNone();
  void OnVisibilityType();
  void OnBrowse();
  void OnDefine();
  void Enable();
  std::string m_strProjectFolder;
  // Runs the wizard (tests step through it themselves); RunModal when empty.
  std::function<int(CTimeSeriesSheet&)> m_RunWizard;

 private:
  CQvShadeRealWorldValues& v;
};

class CQVShutDownDlg : public plat::Dialog {
 public:
  enum : int { idFormat = 5190, idReset = 5191 };
  explicit CQVShutDownDlg(QWidget* parent = nullptr);
  void DoDataExchange(plat::DataExchange* dx) override;
  std::string m_strFormat = kShadeShutdownFormat;
};

// The house, window and turbine choice that the listing and graph dialogs share.
struct CQvShadeReceptors {
  std::vector<int32_t> houses, turbines, windowCounts;  // windowCounts per house
  int32_t houseChoice = 0, housePosition = 0, windowChoice = 0, window = 1;
  int32_t turbineChoice = 0, turbinePosition = 0;
};

class CQVListTypeDlg : public plat::Dialog {
 public:
  enum : int { idGroup0 = 5130, idEachEvent = 5133, idMerged = 5134, idAllHouses = 5135,
               idOneHouse = 5136, idHouses = 5137, idAllWindows = 5138, idOneWindow = 5139,
               idWindow = 5140, idAllTurbines = 5142, idOneTurbine = 5143, idTurbines = 5144,
               idShutdown = 5145, idFormat = 5146, idDate = 5147 };
  explicit CQVListTypeDlg(QWidget* parent = nullptr);
  void DoDataExchange(plat::DataExchange* dx) override;
  bool OnInitDialog() override;
  void OnHouseChanged();
  void Enable();
  int32_t m_nGrouping = 0, m_nEachEvent = 0, m_nMerged = 0, m_nShutdown = 0, m_nDate = 0;
  CQvShadeReceptors m_r;
  std::string m_strFormat = kShadeShutdownFormat;
};

class CQVGraphTypeDlg : public plat::Dialog {
 public:
  enum : int { idAllHouses = 5150, idOneHouse = 5151, idHouses = 5152, idAllWindows = 5153,
               idOneWindow = 5154, idWindow = 5155, idAllTurbines = 5157, idOneTurbine = 5158,
               idTurbines = 5159, idRealWorld = 5160 };
  explicit CQVGraphTypeDlg(QWidget* parent = nullptr);
  void DoDataExchange(plat::DataExchange* dx) override;
  bool OnInitDialog() override;
  void OnHouseChanged();
  void Enable();
  CQvShadeReceptors m_r;
  int32_t m_nRealWorld = 0;
  bool m_bUsesRealWorld = false;
};

class CQvShadeMapGridDlg : public plat::Dialog {
 public:
  enum : int { idTotal = 5170, idPerTurbine = 5171, idViewHeight = 5172 };
  CQvShadeMapGridDlg(std::string runPath, QWidget* parent = nullptr);
  void DoDataExchange(plat::DataExchange* dx) override;
  float m_fViewHeight = 2.0f;

 private:
  std::string m_strRunPath;
};
