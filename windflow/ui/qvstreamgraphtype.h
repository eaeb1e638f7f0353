#pragma once
// "Graph Type": the quantity, the kind of plot and the plane (height and direction) of the
// wind-flow chart. Only what the run's analysis can supply is offered: the turbine
// quantities need a turbine file, and with a wind rose file the power and energy graphs
// take the rose's directions.
#include "platform/ui/dialogs/dialog.h"
#include "windflow/qvanalysischecks.h"

#include <cstdint>
#include <vector>

class QComboBox;
class QRadioButton;

class CQvStreamGraphType : public plat::Dialog {
 public:
  enum : int {
    idcQuantity = 3731,  // to 3737
    idcSurface = 3741, idcContours = 3742,
    idcHeightList = 3751, idcCalcDirectionList = 3752, idcRoseDirectionList = 3753,
  };

  explicit CQvStreamGraphType(QWidget* parent = nullptr);
  ~CQvStreamGraphType() override;

  bool OnInitDialog() override;
  void DoDataExchange(plat::DataExchange* dx) override;
  // The lists by the quantity chosen now.
  void UpdateLists();

  std::vector<float> m_heights, m_calcDirections, m_roseDirections;
  bool m_bRoseFile = false, m_bTurbineFile = false;
  CQvGraphTypeChoice m_choice;

 private:
  QRadioButton* m_pQuantity[7] = {};
  QRadioButton* m_pPlot[2] = {};
  QComboBox* m_pList[3] = {};
};
