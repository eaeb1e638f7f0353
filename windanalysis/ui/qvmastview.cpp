#include "windanalysis/ui/qvmastview.h"

#include "foundation/globalvars.h"
#include "foundation/ui/listingoutput.h"
#include "platform/files.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "windanalysis/mcpcalc.h"
#include "windanalysis/mcplisting.h"
#include "windanalysis/ui/qvmastr5doc.h"

#include <filesystem>

namespace {

std::string Stem(const std::string& file) {
  std::string name = plat::FileNamePart(file);
  if (const size_t dot = name.rfind('.'); dot != std::string::npos) name.erase(dot);
  return name;
}

// Whether the dump is at least as new as every file it was made from and for.
bool DumpIsCurrent(const std::string& dump, const std::vector<std::string>& sources) {
  std::error_code ec;
  const auto made = std::filesystem::last_write_time(dump, ec);
  if (ec) return false;
  for (const std::string& source : sources) {
    const auto t = std::filesystem::last_write_time(source, ec);
    if (!ec && t > made) return false;
  }
  return true;
}

}  // namespace

// Only the tables' lines are split into columns; the heading keeps its labels whole.
CQvMastView::CQvMastView() { m_bSplitAtLabel = false; }

CQvMastView::~CQvMastView() = default;

CQvMastR5Doc* CQvMastView::Doc() const { return dynamic_cast<CQvMastR5Doc*>(GetDocument()); }

bool CQvMastView::HasResults() const {
  const CQvMastR5Doc* doc = Doc();
  return doc && doc->IsRunOpen() && m_bResults;
}

bool CQvMastView::IsSiteUnits() const {
  CQvMastR5Doc* doc = Doc();
  return doc && doc->GetCalc().m_nUnitsSetting != 0;
}

void CQvMastView::OnInitialUpdate() {
  CListView::OnInitialUpdate();
  RestoreResults();
  if (!m_bResults) SetScreenListing(0, 5);
}

void CQvMastView::RestoreResults() {
  CQvMastR5Doc* doc = Doc();
  if (!doc) return;
  if (m_bResults && m_bDisplayed && doc->IsRunOpen() && !doc->IsModified()) return;
  m_bResults = m_bDisplayed = false;
  if (!doc->IsRunOpen() || doc->IsModified()) {
    m_nDisplayMode = 0;
    return;
  }
  const std::string run = doc->GetPathName();
  const std::string rose = doc->OutputRosePath();
  if (!plat::IsPlainFile(run) || rose.empty() || !plat::IsPlainFile(rose)) return;
  CQVMcpCalc& calc = doc->GetCalc();
  calc.m_strRunPath = run;
  const std::string dump = CQVMcpCalc::GetDumpPath(run);
  if (!plat::IsPlainFile(dump)) return;
  // The dump must be newer than the rose and the data it was made from, or its results
  // may not be those of the files now named.
  std::vector<std::string> sources = doc->InputPaths();
  sources.push_back(rose);
  if (!DumpIsCurrent(dump, sources)) {
    plat::MessageBox("Files have been changed since the last calculation.\n\n"
                     "The calculation will have to be re-run.");
    return;
  }
  const std::string project = GetGlobalVars().GetFolder("Project");
  plat::SetCurrentFolder(project);
  if (calc.LoadDump() == 1) {
    m_bResults = true;
    m_nDisplayMode = 1;
    SetUpResults();
  }
  plat::SetCurrentFolder(project);
}

void CQvMastView::OnUpdate(plat::View* sender, long hint, void* hintObject) {
  CQvMastR5Doc* doc = Doc();
  if (!doc || !doc->IsRunOpen()) {
    m_bResults = m_bDisplayed = false;
    m_nDisplayMode = 0;
    SetScreenListing(0, 5);
  } else if (m_nDisplayMode == 0) {
    m_nDisplayMode = 1;
  }
  CListView::OnUpdate(sender, hint, hintObject);
}

void CQvMastView::OnRunAnalysis() {
  CQvMastR5Doc* doc = Doc();
  if (!doc || !doc->IsRunOpen()) return;
  m_bResults = m_bDisplayed = false;
  if (!doc->RunAnalysis()) {
    m_nDisplayMode = 0;
    SetScreenListing(0, 5);
    return;
  }
  m_bResults = true;
  m_nDisplayMode = 1;
  SetUpResults();
}

void CQvMastView::OnViewListing() {
  if (!HasResults()) return;
  m_nDisplayMode = 1;
  SetUpResults();
}

void CQvMastView::OnToggleUnits() {
  CQvMastR5Doc* doc = Doc();
  if (!doc || !HasResults()) return;
  CQVMcpCalc& calc = doc->GetCalc();
  calc.m_nUnitsSetting = calc.m_nUnitsSetting != 0 ? 0 : 1;
  SetUpResults();
}

void CQvMastView::OnExportListing() {
  CQvMastR5Doc* doc = Doc();
  if (!doc || !HasResults()) return;
  bool tabs = false;
  m_nDisplayMode = 3;
  if (const auto path =
          ChooseRunListingFile(doc->GetRunFileName(), "WWX", &tabs, "Wind analysis listing  ", "Results")) {
    const bool tabbed = m_bTabDelimited;
    m_bTabDelimited = tabs;
    WriteListFile(*path);
    m_bTabDelimited = tabbed;
  }
  m_nDisplayMode = 1;
  SetUpResults();
}

void CQvMastView::SetUpResults() {
  CQvMastR5Doc* doc = Doc();
  if (!doc || !HasResults()) return;
  CQVMcpCalc& calc = doc->GetCalc();
  calc.ScaleResults();
  const int32_t sectors = calc.m_pRose ? calc.m_pRose->NoOfSectors : 0;
  SetScreenListing(McpListingLineCount(sectors, doc->GetSheetData().Method.NoOfSectors), 5);
  m_bDisplayed = true;
  Invalidate();
}

std::vector<std::string> CQvMastView::Heading() const {
  CQvMastR5Doc* doc = Doc();
  CWindData& run = doc->GetRunData();
  return McpListingHeading(run.GetProjectName(), Stem(doc->GetRunFileName()), run.m_header.Title,
                           doc->GetCalc().m_strDumpTime);
}

std::vector<CMcpListingLine> CQvMastView::Body(bool oneVeerBlock) const {
  CQvMastR5Doc* doc = Doc();
  CQVMcpCalc& calc = doc->GetCalc();
  static const CQVRoseData kNoRose(nullptr);
  return McpListingBody(doc->GetSheetData(), calc, calc.m_pRose ? *calc.m_pRose : kNoRose,
                        oneVeerBlock);
}

std::vector<std::string> CQvMastView::ListingLines(bool oneVeerBlock) const {
  std::vector<std::string> lines;
  if (!HasResults()) return lines;
  lines = Heading();
  for (const CMcpListingLine& l : Body(oneVeerBlock)) {
    std::string t = l.text;
    if (l.separators) ReplaceEveryText(t, "|", " ");
    lines.push_back(t);
  }
  return lines;
}

void CQvMastView::PrintHeader(plat::DC* dc) {
  CListView::PrintHeader(dc);
  if (!HasResults() || !m_bDisplayed) return;
  const bool columns = m_bColumnSeparators;
  m_bColumnSeparators = false;
  for (const std::string& line : Heading()) OutputLine(dc, line);
  m_bColumnSeparators = columns;
}

void CQvMastView::PrintBody(plat::DC* dc) {
  CListView::PrintBody(dc);
  if (!HasResults() || !m_bDisplayed) return;
  const bool columns = m_bColumnSeparators;
  // The export keeps the veer matrix in one block; screen and paper in blocks of 12.
  for (const CMcpListingLine& line : Body(m_nOutputMode == 3)) {
    m_bColumnSeparators = line.separators;
    OutputLine(dc, line.text);
  }
  m_bColumnSeparators = columns;
}
