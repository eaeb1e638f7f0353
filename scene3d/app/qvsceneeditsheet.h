#pragma once
// The 3D run-data sheet "Quorvane 3D Run Data". Its pages keep their values in plain
// members that the document fills before the sheet runs and reads after OK; the checks
// are the page-check functions, shown with the focus on their control.
#include "platform/ui/propertysheet.h"
#include "scene3d/data/scenepagechecks.h"

#include <functional>
#include <memory>
#include <string>

class CColourBtn;
class QWidget;

// A page of the sheet: a check's problem shown with the focus on its control.
class CQvScenePage : public plat::PropertyPage {
 public:
  using plat::PropertyPage::PropertyPage;

 protected:
  void Refuse(plat::DataExchange* dx, const CQvScenePageProblem& p);
};

// Sky: blue sky with its horizon and overhead colours, or an image with its offset.
class CQvSceneSkyPage : public CQvScenePage {
 public:
  enum : int { idImageSelect = 3170, idImageFile = idcSceneSkyImageFile, idBlue = 3172,
               idImage = 3173, idPanorama = 3174, idSkydome = 3175, idOffset = 3176,
               idHorizon = 3177, idOverhead = 3178, idAutoOffset = 3179 };
  CQvSceneSkyPage();
  bool OnInitDialog() override;
  void DoDataExchange(plat::DataExchange* dx) override;
  void UpdateEnables();
  CColourBtn* HorizonButton() const { return m_pHorizon; }
  CColourBtn* OverheadButton() const { return m_pOverhead; }

  CQvSceneSkyValues m_values;  // screen colours
  std::string m_strProjectFolder;

 private:
  CColourBtn* m_pHorizon = nullptr;
  CColourBtn* m_pOverhead = nullptr;
};

// Fog: the model, its density or distances, and its colour.
class CQvSceneFogPage : public CQvScenePage {
 public:
  enum : int { idNone = 3190, idLinear = 3193, idStart = idcSceneFogStart, idEnd = 3195,
               idDensity = 3196, idColour = 3197 };
  CQvSceneFogPage();
  bool OnInitDialog() override;
  void DoDataExchange(plat::DataExchange* dx) override;
  void UpdateEnables();

  CQvSceneFogValues m_values;  // screen colour

 private:
  CColourBtn* m_pColour = nullptr;
};

class CQvSceneEditSheet {
 public:
  static constexpr const char* kCaption = "Quorvane 3D Run Data";
  explicit CQvSceneEditSheet(QWidget* parent = nullptr);
  ~CQvSceneEditSheet();

  // OK: true, the pages' members hold the values.
  bool Run();
  // Builds the sheet over its pages before it runs; tests press its buttons.
  void Prepare();
  plat::PropertySheet* GetSheet() const { return m_pSheet.get(); }
  CQvSceneSkyPage& Sky() { return m_sky; }
  CQvSceneFogPage& Fog() { return m_fog; }
  // Called with the prepared sheet instead of running it modally (tests).
  std::function<int(plat::PropertySheet&)> m_RunModal;

 private:
  CQvSceneSkyPage m_sky;
  CQvSceneFogPage m_fog;
  std::unique_ptr<plat::PropertySheet> m_pSheet;
  QWidget* m_pParent;
};
