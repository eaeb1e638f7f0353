#pragma once
// "Turbine Ceilings": every turbine of a chosen layout with its blade tip height and the
// radar ceiling at it, the lowest over the radars and with several radars each radar's
// own, printed or exported as a ".WDX" listing.
#include "platform/ui/dialogs/dialog.h"
#include "radar/turbineceilings.h"

#include <cstdint>
#include <string>
#include <vector>

class CQVProject;
class CQvEchoCalc;
class CRadarData;
class QTreeWidget;
namespace plat { class Document; }

class CTurbineListDlg : public plat::Dialog {
 public:
  enum : int {
    idList = 3750, idPrint = 3751, idExport = 3752, idLayoutPath = 3753, idBrowse = 3754, idRelative = 3755,
    idNote = 3756,
  };

  // None of these is owned; runName is the run file's name.
  CTurbineListDlg(plat::Document* document, CRadarData* run, const std::string& runName, CQvEchoCalc* calc,
                  CQVProject* project, QWidget* parent = nullptr);
  ~CTurbineListDlg() override;

  bool OnInitDialog() override;
  void OnBrowse();
  void OnRelative();
  void OnPrint();
  void OnExport();
  // Reads the layout at the layout path; false (with its message) leaves no turbines.
  bool ReadLayout();
  // Refills the list from the turbines and the ceilings at them.
  void FillList();

  void SetLayoutPath(const std::string& path) { m_strLayoutPath = path; }
  const std::string& GetLayoutPath() const { return m_strLayoutPath; }
  const std::string& GetRunName() const { return m_strRunName; }
  bool IsRelative() const { return m_bRelative; }
  void SetRelative(bool relative) { m_bRelative = relative; }
  const std::vector<CTurbineAtRadar>& GetTurbines() const { return m_Turbines; }
  const std::vector<int32_t>& GetCeilings() const { return m_Ceilings; }
  QTreeWidget* GetList() const;
  // The lines the printed listing expects, for its page count.
  int32_t ExpectedLines() const;

 private:
  std::string ProjectFolder() const;

  plat::Document* m_pDocument;
  CRadarData* m_pRun;
  std::string m_strRunName;
  CQvEchoCalc* m_pCalc;
  CQVProject* m_pProject;
  std::string m_strLayoutPath;
  bool m_bRelative = false;
  std::vector<CTurbineAtRadar> m_Turbines;
  std::vector<int32_t> m_Ceilings;  // turbines x radars, turbine-major
};
