/*
 * Prints a wind step specification as fixed-width text on top of CListView: PrintHeader adds the
 * project and step names, and PrintBody the general values and one row for each step. Both accept
 * a null m_pSteps, the header with empty names and the body by stopping after the base class's
 * part.
 */
#include "mapview/windedit/qvstepprint.h"

#include "datadocs/keyio.h"
#include "datadocs/qvrosedata.h"
#include "mapview/windedit/qvroseprint.h"

#include <algorithm>
#include <vector>

using qvdd::Fmt;

namespace {

// A step beyond the end of an array prints as 0, so arrays shorter than the step count do no harm.
double StepValue(const std::vector<float>& v, int32_t i) {
  return i >= 0 && static_cast<size_t>(i) < v.size() ? v[static_cast<size_t>(i)] : 0.0;
}

}  // namespace

CQVStepPrint::CQVStepPrint() = default;

CQVStepPrint::CQVStepPrint(plat::Document* document, QWidget* parent, CQVRoseData* steps)
    : CListView(document, parent), m_pSteps(steps) {}

void CQVStepPrint::PrintHeader(plat::DC* dc) {
  CListView::PrintHeader(dc);
  OutputLine(dc, "Project Name      : " + (m_pSteps ? m_pSteps->GetProjectName() : std::string()));
  OutputLine(dc, "Wind Step Name    : " + (m_pSteps ? m_pSteps->GetFileName() : std::string()));
  OutputLine(dc, "");
}

void CQVStepPrint::PrintBody(plat::DC* dc) {
  CListView::PrintBody(dc);
  if (!m_pSteps) return;
  const CQVRoseData& d = *m_pSteps;
  OutputWindListingOpening(*this, dc, d, "Wind Step Specification");
  OutputLine(dc, Fmt("Reference Height  : %.2f", d.ReferenceHeight));
  OutputLine(dc, Fmt("Profile Type      : %s", WindProfileName(d.ProfileType)));
  OutputLine(dc, Fmt("No of Steps       : %ld", static_cast<long>(d.NoOfSectors)));
  OutputLine(dc, "");
  // Profile type 2 switches the last column from the exponent to Z0, in heading, number format and
  // data alike; the three must change together. Z0 gets five decimals instead of four.
  const bool z0 = d.ProfileType == 2;
  OutputLine(dc, std::string("Step Number         ") + (z0 ? "   |Wind   |Wind   |Turb     |Z0"
                                                           : "   |Wind   |Wind   |Turb    |Exp"));
  OutputLine(dc, "                  |Direction  |Speed    |(%)     |  ");
  // Turbulence is held as a fraction and printed in percent: 0.125 appears as 12.500.
  for (int32_t s = 0; s < std::max(0, d.NoOfSectors); ++s)
    OutputLine(dc, Fmt("     %3ld          : ", static_cast<long>(s + 1)) +
                       Fmt(z0 ? "%8.3f%8.3f%8.3f%8.5f" : "%8.3f%8.3f%8.3f%8.4f",
                           StepValue(d.m_sectorStart, s), StepValue(d.m_binSpeed, s),
                           StepValue(d.m_turbulence, s) * 100.0,
                           z0 ? StepValue(d.m_z0, s) : StepValue(d.m_exponent, s)));
}
