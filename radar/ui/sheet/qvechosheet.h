#pragma once
// The radar run's settings sheet: "Radar Parameters" (calculation region, radars, earth,
// interference zones) or "Radar Display" (ceiling or radar colours, legend, circles,
// symbols and labels). The pages work on the document's sheet values; the document
// takes them only when the sheet ends with OK.
#include "platform/ui/dialogs/propertysheet.h"
#include "radar/qvechopagechecks.h"
#include "radar/ui/qvechoseams.h"
#include "radar/ui/sheet/groupcolourpage.h"

#include <array>
#include <functional>
#include <memory>

class CColourBtn;
class CQVProject;
class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QComboBox;
class QTreeWidget;
class QRadioButton;
class QTextEdit;
class QVBoxLayout;
namespace qvdlg { class CAreaTypeComboBox; }

// A page of a run's settings sheet (the radar's and the ZVI's): a check's problem shown
// with the focus on its field, and labelled edits in a grid.
class CRunSheetPage : public plat::PropertyPage {
 public:
  using plat::PropertyPage::PropertyPage;
 protected:
  // Shows the problem and fails the exchange on its control.
  void Refuse(plat::DataExchange* dx, const CQvEchoPageProblem& p);
  QLineEdit* AddEdit(int id, const std::string& label, class QGridLayout* grid, int row, int col = 0);
};

// Both programs' font choice for a run's legend or label font; false when cancelled.
bool ChooseRunFont(qvmfc::CQVFont& font, QWidget* parent);

// The Earth page of both programs: curvature with the Earth's radius, refraction with its
// coefficient (only with curvature), and a reset from the project's settings.
class CRunEarthPage : public CRunSheetPage {
 public:
  enum : int { idCurvature = 3980, idRadius = 3981, idCoeff = 3982, idRefraction = 3983,
               idReset = 3984 };
  struct Texts {
    std::string title, radius, refraction, coeff, reset;
    double maxCoeff = 10;
    bool curvatureShown = true;
  };
  CRunEarthPage(const Texts& texts, int32_t& curvature, int32_t& refraction, int32_t& radiusKM,
                double& coeff);
  void DoDataExchange(plat::DataExchange* dx) override;
  bool OnInitDialog() override;
  virtual void OnReset() = 0;
  void Enable();
 protected:
  int32_t& m_nCurvature;
  int32_t& m_nRefraction;
  int32_t& m_nRadiusKM;
  double& m_dCoeff;
  double m_dMaxCoeff;
};

// The legend page of both programs: title (CR LF between its lines), show switches, the
// cumulative legend type (circular only for two or three members, coloured one by one) and
// the circle size, and the legend font.
class CRunLegPage : public CRunSheetPage {
 public:
  enum : int { idFont = 3831, idTitle = 3832, idShow = 3833, idShowLabel = 3834, idType0 = 3835,
               idCircleSize = 3840 };
  struct Values {
    int32_t* displayType;
    std::function<int32_t()> members;  // radars or wind farms in the run
    std::string* title;
    int32_t *show, *showLabel, *cumulativeType, *circleSize;
    qvmfc::CQVFont* font;
  };
  // member: "radar" or "wind farm"; note: the line under the title.
  CRunLegPage(const std::string& member, const std::string& note, Values values);
  void DoDataExchange(plat::DataExchange* dx) override;
  bool OnInitDialog() override;
  bool OnSetActive() override;
  void Enable();
  bool CircularAllowed() const;
 private:
  Values v;
  std::array<QRadioButton*, 5> m_pTypes{};
};

// The circles page of both programs: the ascending list of circle radii with Add and
// Delete (also a double click), the line width, solid or dashed line (stored 0 or 2),
// colour and the label choice. Each program lays out its own controls around these.
class CRunCircPage : public CRunSheetPage {
 public:
  struct Ids { int entry, add, list, remove, width, lineType, colour, label0; };
  struct Values {
    std::vector<int32_t>* radii;
    int32_t* count;  // kept with the list when not null
    int32_t *lineWidth, *lineType, *label;
    uint32_t* colour;
  };
  CRunCircPage(const std::string& title, Ids ids, Values values);
  bool OnSetActive() override;
  void OnAdd();
  void OnDelete();
  void FillRadii();
 protected:
  // The entry, list, width, line type and colour rows from row on.
  void AddRadiusRows(QGridLayout* grid, int row, const char* entryLabel, const char* solid,
                     const char* dash);
  void AddLabelChoices(QVBoxLayout* layout);
  void ExchangeCircles(plat::DataExchange* dx);
  Ids m_ids;
  Values m_v;
 private:
  CColourBtn* m_pColour = nullptr;
  QListWidget* m_pRadii = nullptr;
};

// A page bound to the sheet values.
class CQvEchoPage : public CRunSheetPage {
 public:
  CQvEchoPage(const std::string& title, CQvEchoSheetData& data) : CRunSheetPage(title), d(data) {}
 protected:
  CQvEchoSheetData& d;
};

class CQvEchoCalcPage : public CQvEchoPage {
 public:
  enum : int { idNorth = 3101, idWest, idSouth, idEast, idOriginWE, idOriginSN, idRelative,
               idResolution, idHeightResolution };
  explicit CQvEchoCalcPage(CQvEchoSheetData& data);
  void DoDataExchange(plat::DataExchange* dx) override;
  bool OnSetActive() override;
  bool OnKillActive() override;
  void OnRelative();
  // Values as shown; absolute in the sheet values.
  CQvEchoCalcValues m_v;
 private:
  void ToShown(int sign);
};

class CQvEchoRadarPage : public CQvEchoPage {
 public:
  enum : int { idList = 3810, idEditList = 3811 };
  CQvEchoRadarPage(CQvEchoSheetData& data, CQVProject* project);
  bool OnInitDialog() override;
  bool OnKillActive() override;
  void FillList();
  void OnEditList();
  // The selection dialog's run; false when cancelled. Tests answer it.
  std::function<bool(std::vector<CRadarLocation>*)> m_RunSelect;
  // The selection dialog's help.
  std::function<void(int context)> m_Help;
  QTreeWidget* m_pList = nullptr;
 private:
  CQVProject* m_pProject;
};

class CQvEchoEarthPage : public CRunEarthPage {
 public:
  enum : int { idFactor = idCoeff };
  CQvEchoEarthPage(CQvEchoSheetData& data, CQVProject* project);
  void OnReset() override;
 private:
  CQVProject* m_pProject;
};

class CQvEchoExcZPage : public CQvEchoPage {
 public:
  enum : int { idNone = 3971, idNoWalls = 3881, idWalls = 3972 };
  explicit CQvEchoExcZPage(CQvEchoSheetData& data);
  void DoDataExchange(plat::DataExchange* dx) override;
};

class CQvEchoOptPage : public CQvEchoPage {
 public:
  explicit CQvEchoOptPage(CQvEchoSheetData& data);
  void DoDataExchange(plat::DataExchange* dx) override;
  std::array<CColourBtn*, 8> m_pColours{};
};

// The shared colour page with the radar ceiling below the rows.
class CQvEchoColPage : public CGroupColourPage {
 public:
  enum : int { idCeiling = 3963, idBelow = 3964, idAbove = 3965 };
  explicit CQvEchoColPage(CQvEchoSheetData& data);
  void DoDataExchange(plat::DataExchange* dx) override;
 protected:
  void BuildPreset(int32_t preset) override;
 private:
  CQvEchoSheetData& d;
};

class CQvEchoLegPage : public CRunLegPage {
 public:
  explicit CQvEchoLegPage(CQvEchoSheetData& data);
};

class CQvEchoCircPage : public CRunCircPage {
 public:
  enum : int { idRadius = 3500, idAdd = 3501, idList = 3502, idDelete = 3503, idWidth = 3504,
               idLineType = 3505, idColour = 3506, idNoLabel = 3507, idKm = 3508, idMetres = 3509,
               idFixed = 3510, idFixedRadius = 3511, idNoLimit = 3512, idOwnLimit = 3513,
               idDrawRadius = 3514 };
  explicit CQvEchoCircPage(CQvEchoSheetData& data);
  void DoDataExchange(plat::DataExchange* dx) override;
  void Enable();
 private:
  CQvEchoSheetData& d;
};

class CQvEchoSymPage : public CQvEchoPage {
 public:
  enum : int { idPrev = 3861, idNext = 3862, idSymbols = 3863, idSize = 3864, idWeight = 3865,
               idNumber = 3866, idLabel = 3867, idShowLabel = 3868, idFont = 3869 };
  explicit CQvEchoSymPage(CQvEchoSheetData& data);
  void DoDataExchange(plat::DataExchange* dx) override;
  bool OnSetActive() override;
  void OnPrev();
  void OnNext();
  void Enable();
  int32_t m_nCurrent = 0;
};

class CQvEchoSheet : public IQvEchoSheet {
 public:
  CQvEchoSheet(CQVProject* project, QWidget* parent = nullptr);
  ~CQvEchoSheet() override;
  bool Run(CQvEchoSheetData& data) override;
  bool AskDisplayType(bool* individual) override;

  // The sheet made for the values, with the pages of their kind, before it runs; null
  // when none was made. Tests press its buttons.
  void Prepare(CQvEchoSheetData& data);
  plat::PropertySheet* GetSheet() const;
  // Called with the prepared sheet instead of running it modally (tests).
  std::function<int(plat::PropertySheet&)> m_RunModal;
  // Opens a help topic; when set, the sheet has a Help button for the active page's
  // topic, kHelpContextBase plus the page's dialog number.
  std::function<void(int context)> m_Help;
  static constexpr int kHelpContextBase = 0x20000;

 private:
  struct Impl;
  std::unique_ptr<Impl> p_;
  CQVProject* m_pProject;
  QWidget* m_pParent;
};
