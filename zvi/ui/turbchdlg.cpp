/*
 * Builds a dialog that names one wind farm's layout and lists the turbines that keep it from being
 * calculated. The constructor only creates empty controls; OnInitDialog fills them from the public
 * members, so a caller sets the kind, farm number, layout and turbines before the dialog is
 * initialised. The kind decides the title, the count sentence and the advice.
 */
#include "zvi/ui/turbchdlg.h"

#include "datadocs/keyio.h"
#include "foundation/globalvars.h"
#include "platform/messagebox.h"

#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

CTurbChDlg::CTurbChDlg(QWidget* parent) : plat::Dialog(parent, "Turbines") {
  auto* layout = static_cast<QVBoxLayout*>(GetWindow()->layout());
  // The texts read downwards as one sentence: the farm, its layout file, then "has 3 turbines
  // ...", and last the advice.
  for (int id : {idWindFarm, idLayout, idCount, idAdvice}) {
    auto* text = new QLabel;
    text->setWordWrap(true);
    AddControl(id, text);
    layout->addWidget(text);
  }
  auto* list = new QTreeWidget;
  list->setRootIsDecorated(false);
  AddControl(idList, list);
  layout->addWidget(list);
  layout->addWidget(AddCommandButton(plat::IdOk, "Close", [this] { EndDialog(plat::IdOk); }));
}

CTurbChDlg::~CTurbChDlg() = default;

QTreeWidget* CTurbChDlg::GetList() const { return static_cast<QTreeWidget*>(GetDlgItem(idList)); }

bool CTurbChDlg::OnInitDialog() {
  plat::Dialog::OnInitDialog();
  const long count = static_cast<long>(m_Turbines.size());
  SetDlgItemText(idWindFarm, m_nWindFarm == 0
                                 ? std::string("The main wind farm layout")
                                 : qvdd::Fmt("The additional wind farm layout %d", m_nWindFarm));
  SetDlgItemText(idLayout, m_strLayout);
  if (m_nKind == ZVITurbineList::InExclusionZones) {
    GetWindow()->setWindowTitle("Turbines in Exclusion Zones");
    SetDlgItemText(
        idCount, qvdd::Fmt("has %d turbines in exclusion zones, which is not allowed\n%s",
                           int(count), "unless allowed in the ZVI run data exclusion zone page."));
    SetDlgItemText(idAdvice, "Please edit the exclusion zones or the turbine layout.");
  } else {
    GetWindow()->setWindowTitle("Turbines outside the ZVI region");
    SetDlgItemText(idCount,
                   qvdd::Fmt("has %d turbines outside the specified ZVI region.", int(count)));
    SetDlgItemText(idAdvice, "Please edit the ZVI radius or location or the turbine layout.");
  }
  QTreeWidget* list = GetList();
  // Emptied first so that a second initialisation does not list the turbines twice.
  list->clear();
  list->setHeaderLabels({"Turbine ID", "Easting", "Northing"});
  const int32_t percent = GetGlobalVars().ScreenScale;
  // The 70 pixel column is scaled by the percentage and rounded: 125 gives 87.5 + 0.5, so 88. A
  // percentage of zero or less counts as 100.
  const int width = static_cast<int>(70 * (percent > 0 ? percent / 100.0 : 1.0) + 0.5);
  for (int c = 0; c < 3; ++c) list->setColumnWidth(c, width);
  for (const CZVIListedTurbine& t : m_Turbines)
    list->addTopLevelItem(new QTreeWidgetItem(
        {QString::number(t.ident), QString::number(t.easting), QString::number(t.northing)}));
  return true;
}
