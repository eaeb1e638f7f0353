#pragma once
// The optimisation run-data sheet's own simple pages (General, Control, Turbines,
// Gradient) over their values, and the part of the sheet that moves them to and from the
// run. The checks with their own messages are the model's.
#include "platform/ui/dialogs/propertysheet.h"

#include <cstdint>
#include <string>
#include <vector>

class CQVOptimData;
class QAbstractButton;
class QGridLayout;
class QLineEdit;
class QListWidget;

class COptimPageBase : public plat::PropertyPage {
 public:
  using plat::PropertyPage::PropertyPage;

 protected:
  QLineEdit* AddEdit(int id, const std::string& label, QGridLayout* grid, int row);
  QAbstractButton* AddRadio(int id, const std::string& text, QGridLayout* grid, int row);
  QAbstractButton* AddCheck(int id, const std::string& text, QGridLayout* grid, int row);
  QWidget* Item(int id) const { return GetDlgItem(id); }
  QAbstractButton* Button(int id) const { return GetDlgButton(id); }
  void Enable(int id, bool on);
};

class COptimGenPage : public COptimPageBase {
 public:
  enum : int {
    idMaxYield = 4201, idMinCost = 4202, idFixedCost = 4203, idTurbNum = 4204, idList = 4205,
    idAdd = 4206, idDelete = 4207, idTurbIdent = 4208, idNorth = 4209, idWest = 4210,
    idEast = 4211, idSouth = 4212, idQuiet = 4213, idGraph = 3733, idMinimum = 4214,
  };
  COptimGenPage();
  bool OnInitDialog() override;
  void DoDataExchange(plat::DataExchange* dx) override;
  void OnTurbNumChanged();
  void OnAdd();
  void OnDelete();

  int32_t m_nOptMode = 0;
  float m_fFixedCost = 10.0f;
  std::string m_strTurbNum;
  std::vector<int32_t> m_fixed;  // 1-based positions in the layout's turbine list
  int32_t m_nWest = 0, m_nEast = 1000, m_nSouth = 0, m_nNorth = 1000;
  int32_t m_nOutput = 0;
  int32_t m_nMinimumTurbines = 0;
  // The layout's turbine identifiers in layout order (given by the sheet).
  std::vector<int32_t> m_layoutIds;

 private:
  void EnableCost();
  QListWidget* m_pList = nullptr;
};

class COptimCtrlPage : public COptimPageBase {
 public:
  enum : int {
    idNormal = 4226, idMedium = 3728, idDetailed = 3742, idCalcs = 4221, idStarts = 4222,
    idCalcTol = 4223, idRepeatTol = 4224, idSteps = 4225, idRandomStart = 4231,
    idRandomStep = 4232, idMatrixStart = 4233, idMatrixEnd = 4234,
  };
  COptimCtrlPage();
  void DoDataExchange(plat::DataExchange* dx) override;

  int32_t m_nCalcLevel = 0, m_nRandomStart = 150, m_nRandomStep = 3, m_nNoOfCalcs = 1000;
  int32_t m_nNoOfStarts = 30;
  float m_fCalcTolerance = 0.000001f, m_fRepeatTolerance = 0.000001f;
  int32_t m_nStepsPerSector = 5, m_nMatrixStart = 0, m_nMatrixEnd = 0;
};

class COptimTurbPage : public COptimPageBase {
 public:
  enum : int {
    idCircular = 4240, idElliptical = 4241, idRectangular = 4242, idMinor = 4243,
    idMajor = 4244, idMargin = 4245, idDirection = 4246, idDiffDiams = 4247,
  };
  COptimTurbPage();
  bool OnInitDialog() override;
  bool OnSetActive() override;
  void DoDataExchange(plat::DataExchange* dx) override;

  int32_t m_nShape = 0;  // 0 circular, 1 elliptical, 2 rectangular
  float m_fMinorAxis = 2.0f, m_fMajorAxis = 2.0f, m_fMajorDirection = 0.0f, m_fMargin = 0.2f;
  int32_t m_nUseDifferentDiams = 1;

 private:
  void OnShape();
  void EnableAxes();
};

class COptimGradPage : public COptimPageBase {
 public:
  enum : int { idApply = 4290, idMaximum = 4291, idMargin = 4292 };
  COptimGradPage();
  bool OnInitDialog() override;
  bool OnSetActive() override;
  void DoDataExchange(plat::DataExchange* dx) override;

  int32_t m_nApply = 0;
  float m_fMaximum = 10.0f, m_fMargin = 1.0f;

 private:
  void EnableFields();
};

// The four pages' part of the run: LoadRunData copies the run into them, StoreRunData
// back (the Turbines page's shape is stored as shape + 1).
void LoadOptimPages(const CQVOptimData& run, COptimGenPage& gen, COptimCtrlPage& ctrl,
                    COptimTurbPage& turb, COptimGradPage& grad);
void StoreOptimPages(const COptimGenPage& gen, const COptimCtrlPage& ctrl,
                     const COptimTurbPage& turb, const COptimGradPage& grad, CQVOptimData& run);
