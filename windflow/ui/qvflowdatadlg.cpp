/*
 * Builds a read-only dialog from a run's settings: the constructor takes label and text pairs from
 * Fields and lays them out in two columns, so row order and control ids both follow that one list.
 * Print and Export do not use the pairs; each makes a short-lived CQVFlowPrint over the same run.
 * The run pointer may be null: the grid then stays empty and both commands return without output.
 * The shown texts are made once, at construction, so a later change to the run does not reach an
 * open dialog.
 */
#include "windflow/ui/qvflowdatadlg.h"

#include "datadocs/keyio.h"
#include "datadocs/settings/qvflowdata.h"
#include "foundation/ui/listingoutput.h"
#include "windflow/flowlisting.h"
#include "platform/messagebox.h"
#include "windflow/ui/qvflowprint.h"

#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using qvdd::Fmt;

namespace {

// The "%ld" formats in Fields need a long, which int32_t need not be.
long L(int32_t v) { return static_cast<long>(v); }

}  // namespace

CQVFlowDataDlg::CQVFlowDataDlg(plat::Document* document, const CQVFlowData* run, QWidget* parent)
    : plat::Dialog(parent, "Wind Flow Run Data"), m_pDocument(document), m_pRun(run) {
  // The cast relies on the base dialog having given its window a QVBoxLayout.
  auto* layout = static_cast<QVBoxLayout*>(GetWindow()->layout());
  auto* grid = new QGridLayout;
  if (m_pRun) {
    int row = 0, id = idFirstField;
    // Ids count up with the rows: "Last Saved :" is the fourth pair, so it sits in row 3 with id
    // 3810 + 3 = 3813. A pair inserted higher up moves the id of each field below it.
    for (const auto& [label, text] : Fields(*m_pRun)) {
      grid->addWidget(new QLabel(QString::fromLocal8Bit(label.c_str())), row, 0);
      auto* value = new QLabel(QString::fromLocal8Bit(text.c_str()));
      value->setTextInteractionFlags(Qt::TextSelectableByMouse);
      AddControl(id++, value);
      grid->addWidget(value, row++, 1);
    }
  }
  layout->addLayout(grid);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(AddCommandButton(idPrint, "Print", [this] { OnPrint(); }));
  buttons->addWidget(AddCommandButton(idExport, "Export", [this] { OnExport(); }));
  buttons->addStretch();
  buttons->addWidget(AddCommandButton(plat::IdCancel, "Close", [this] { EndDialog(plat::IdCancel); }));
  layout->addLayout(buttons);
}

CQVFlowDataDlg::~CQVFlowDataDlg() = default;

// Needs no dialog, being static. The last pair has an empty label because its text carries its
// own, so the turbine file appears in the value column alone.
std::vector<std::pair<std::string, std::string>> CQVFlowDataDlg::Fields(const CQVFlowData& r) {
  const CDataHeader& h = r.m_header;
  return {
      {"Project name :", r.GetProjectName()},
      {"Run file :", r.GetPathName()},
      {"Created :", h.GetCreatedText()},
      {"Last Saved :", h.GetRevisedText()},
      {"Revision :", Fmt("%ld", static_cast<long>(h.Version))},
      {"Title :", h.Title},
      {"Author :", h.Author},
      {"Comment :", h.Comment},
      {"No of wind directions :", Fmt("%ld", L(r.NoOfDirections))},
      {"No of heights :", Fmt("%ld", L(r.NoOfHeights))},
      {"Height calculation :", FlowHeightCalculationText(r)},
      {"Roughness calculation :", FlowRoughnessCalculationText(r)},
      {"Anemometer easting :", Fmt("%ld", L(r.East))},
      {"Anemometer northing :", Fmt("%ld", L(r.North))},
      {"East West Map Region Centre :", Fmt("%ld", L(r.WEOrigin))},
      {"East West Map Region No. of points :", Fmt("%ld", L(r.NoOfWEPoints))},
      {"East West Map Region Domain size :", Fmt("%ld", L(r.WEExtent))},
      {"North South Map Region Centre :", Fmt("%ld", L(r.SNOrigin))},
      {"North South Map Region No. of points :", Fmt("%ld", L(r.NoOfSNPoints))},
      {"North South Map Region Domain size :", Fmt("%ld", L(r.SNExtent))},
      {"Grid Spacing (applies to both directions) :", Fmt("%ld", L(r.WESpacing))},
      {"Inner region (as % of the domain size) : ", Fmt("%ld", L(r.InnerRegion))},
      {"Outer region (as % of the domain size) : ", Fmt("%ld", L(r.OuterRegion))},
      {"Edge height :", Fmt("%ld", L(RoundHalfUp(r.EdgeHeight)))},
      {"Minimum height :", Fmt("%ld", L(RoundHalfUp(r.MinimumHeight)))},
      {"Analysis Data", FlowProfileText(r)},
      {"Lower height :", Fmt("%.1f", static_cast<double>(FlowRunHeight(r, r.Height1)))},
      {"Upper height :", Fmt("%.1f", static_cast<double>(FlowRunHeight(r, r.Height2)))},
      {"Density correction :", FlowDensityText(r)},
      {"Altitude :", Fmt("%ld", L(RoundHalfUp(r.Altitude)))},
      {"Temperature :", Fmt("%.1f", static_cast<double>(r.Temperature))},
      {"Wind distribution :", FlowDistributionText(r)},
      {"Reference height :", Fmt("%.2f", static_cast<double>(r.Height))},
      {"Mean wind speed :", Fmt("%.3f", static_cast<double>(r.MeanWindSpeed))},
      {"Weibull scale :", Fmt("%.3f", static_cast<double>(r.WeibullScale))},
      {"Weibull shape :", Fmt("%.3f", static_cast<double>(r.WeibullShape))},
      {"", "Turbine file : " + r.TurbineFile},
  };
}

int CQVFlowDataDlg::OnPrint(const std::string& pdfPath) {
  if (!m_pRun) return -1;
  CQVFlowPrint print(m_pDocument, GetWindow(), m_pRun);
  // Both counts are set before PrintListing, which takes only the path. The total comes from the
  // run's listing, not from the number of fields shown in the dialog.
  print.m_nHeadLines = 3;
  print.m_nTotalLines = FlowListingLength(*m_pRun);
  return print.PrintListing(pdfPath);
}

void CQVFlowDataDlg::OnExport() {
  if (!m_pRun) return;
  bool tabs = false;
  // The call also fills in tabs, so the flag is read only after a path has come back; with no
  // path, nothing is written.
  if (const auto path = ChooseRunListingFile(m_pRun->GetFileName(), "RUF", &tabs)) {
    CQVFlowPrint print(m_pDocument, GetWindow(), m_pRun);
    print.m_bTabDelimited = tabs;
    // Tab-delimited output turns splitting at blanks off. Space-delimited output keeps whatever
    // value the print object started with, rather than forcing it on.
    print.m_bSplitAtBlanks = !tabs && print.m_bSplitAtBlanks;
    print.WriteListFile(*path);
  }
}
