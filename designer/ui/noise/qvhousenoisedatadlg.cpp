#include "designer/ui/noise/qvhousenoisedatadlg.h"

#include "datadocs/keyio.h"
#include "datadocs/layout/layout.h"
#include "datadocs/layout/qvlayout.h"
#include "datadocs/settings/qvnoisedata.h"
#include "designer/noise/noiseresults.h"
#include "designer/ui/listings/listingblocks.h"
#include "designer/ui/noise/qvhousenoiseprint.h"
#include "foundation/globalvars.h"
#include "foundation/ui/gridview/gridview.h"
#include "platform/paths.h"
#include "platform/ui/drawing/text.h"

#include <QCheckBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <vector>

using qvdd::Fmt;

namespace {

const std::vector<CListingDialog::Column> kLevelColumns = {
    {"ID", 25}, {"Easting", 60}, {"Northing", 60}, {"Altitude", 60}, {"Noise (dB)", 63}};

std::vector<std::string> LevelRow(const CLocation* r, CGridView* view, const std::string& level) {
  return {Fmt("%ld", long(r->m_nIdent)), Fmt("%ld", long(r->m_nEasting)),
          Fmt("%ld", long(r->m_nNorthing)),
          Fmt("%ld", long(ListingAltitude(view, r->m_nEasting, r->m_nNorthing))), level};
}

}  // namespace

CQVHouseNoiseDataDlg::CQVHouseNoiseDataDlg(const std::string& fileName, const CQVNoiseData* data,
                                           CQVLayout* layout, plat::Document* document,
                                           const CHouseNoiseResults* table, CGridView* view,
                                           QWidget* parent)
    : CListingDialog(parent ? parent : (view ? view->GetWidget() : nullptr), "House Noise Data"),
      m_strFileName(fileName),
      m_pData(data),
      m_pLayout(layout),
      m_pDocument(document),
      m_pTable(table),
      m_pView(view) {
  SetHelpId(485);
  m_bIncludeSettings = data ? 1 : 0;
  QVBoxLayout* top = TopLayout();
  for (const auto& [id, caption] :
       {std::pair{int(idProject), "Project :"}, {int(idLayout), "Layout :"}}) {
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(caption));
    auto* value = new QLabel;
    AddControl(id, value);
    row->addWidget(value, 1);
    top->addLayout(row);
  }
  auto* lists = new QHBoxLayout;
  auto* left = new QVBoxLayout;
  left->addWidget(new QLabel("Total Noise at Each House :"));
  QTreeWidget* houses = AddList(idHouses, left);
  QObject::connect(houses, &QTreeWidget::itemClicked, GetWindow(), [this] { FillTurbineList(); });
  auto* right = new QVBoxLayout;
  auto* caption = new QHBoxLayout;
  caption->addWidget(new QLabel(
      "Individual Turbine Noise at the House ID =\n(Click on House ID on the left to Select) :"));
  auto* ident = new QLabel;
  AddControl(idHouseId, ident);
  caption->addWidget(ident);
  right->addLayout(caption);
  AddList(idTurbines, right);
  lists->addLayout(left, 1);
  lists->addLayout(right, 1);
  top->addLayout(lists, 1);
  auto* totals = new QCheckBox("Export / Print totals only");
  auto* settings = new QCheckBox("Include noise data settings");
  AddControl(idTotalsOnly, totals);
  AddControl(idIncludeSettings, settings);
  top->addWidget(totals);
  top->addWidget(settings);
  AddListingButtons(idPrint, idExport);
}

CQVHouseNoiseDataDlg::~CQVHouseNoiseDataDlg() = default;

void CQVHouseNoiseDataDlg::DoDataExchange(plat::DataExchange* dx) {
  plat::DDX_Check(dx, static_cast<QCheckBox*>(GetDlgItem(idTotalsOnly)), m_bTotalsOnly);
  plat::DDX_Check(dx, static_cast<QCheckBox*>(GetDlgItem(idIncludeSettings)), m_bIncludeSettings);
}

bool CQVHouseNoiseDataDlg::OnInitDialog() {
  plat::Dialog::OnInitDialog();
  if (m_pLayout) {
    SetDlgItemText(idProject, m_pLayout->GetProjectName());
    SetDlgItemText(idLayout, m_pLayout->GetFileName());
  }
  GetDlgItem(idIncludeSettings)->setEnabled(m_pData != nullptr);
  FillHouseList();
  FillTurbineList();
  return true;
}

void CQVHouseNoiseDataDlg::FillHouseList() {
  QTreeWidget* list = List(idHouses);
  SetColumns(list, kLevelColumns);
  const CLayout* h = m_pLayout ? m_pLayout->FindLayout("HOUSES") : nullptr;
  for (int p = 1; h && p <= h->GetCount(); ++p) {
    const float* levels = m_pTable ? m_pTable->GetHouse(p) : nullptr;
    AddRow(list, LevelRow(h->GetAt(p), m_pView, levels ? Fmt("%.2f", double(levels[0])) : ""));
  }
}

void CQVHouseNoiseDataDlg::FillTurbineList() {
  QTreeWidget* houses = List(idHouses);
  QTreeWidget* list = List(idTurbines);
  SetColumns(list, kLevelColumns);
  const int selected =
      houses->currentItem() ? houses->indexOfTopLevelItem(houses->currentItem()) : 0;
  const CLayout* h = m_pLayout ? m_pLayout->FindLayout("HOUSES") : nullptr;
  const CLayout* t = m_pLayout ? m_pLayout->FindLayout("TURBINES") : nullptr;
  if (!h || selected < 0 || selected >= h->GetCount()) return;
  const int p = selected + 1;
  SetDlgItemText(idHouseId, Fmt("%ld", long(h->GetAt(p)->m_nIdent)));
  const float* levels = m_pTable ? m_pTable->GetHouse(p) : nullptr;
  const size_t known = levels ? m_pTable->m_levels[size_t(p - 1)].size() : 0;
  for (int k = 1; t && k <= t->GetCount(); ++k)
    AddRow(list,
           LevelRow(t->GetAt(k), m_pView, size_t(k) < known ? Fmt("%.2f", double(levels[k])) : ""));
}

void CQVHouseNoiseDataDlg::OnPrint() {
  UpdateData(true);
  CQVHouseNoisePrint print(m_pDocument, GetWindow(), m_strFileName, m_pData, m_pLayout, m_pView,
                           m_pTable, m_bTotalsOnly != 0, m_bIncludeSettings != 0);
  PrintInPages(print, print.ExpectedLines());
}

void CQVHouseNoiseDataDlg::OnExport() {
  UpdateData(true);
  const std::string project = GetGlobalVars().GetFolder("Project");
  ExportListing(
      m_pData ? ListingFileName(m_strFileName, ".WNX") : std::string(),
      project.empty() ? std::string() : plat::JoinPath(project, "Noise/Results"),
      "Noise listing  (*.WNX)|*.WNX|All  (*.*)|*.*||", [this](const std::string& path, bool tabs) {
        CQVHouseNoisePrint print(m_pDocument, GetWindow(), m_strFileName, m_pData, m_pLayout,
                                 m_pView, m_pTable, m_bTotalsOnly != 0, m_bIncludeSettings != 0);
        print.m_bTabDelimited = tabs;
        print.m_bSplitAtBlanks = false;
        return print.WriteListFile(path);
      });
}
