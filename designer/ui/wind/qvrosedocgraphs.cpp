// The wind distribution document's graphs: the choice dialog, the wind rose and the
// frequency graphs, each run modally and built afresh for every View.
#include "designer/rosegraph.h"
#include "designer/ui/wind/qvrosedoc.h"
#include "designer/ui/wind/qvrosefreqgraph.h"
#include "designer/ui/wind/qvrosegraph.h"
#include "designer/ui/wind/qvroseviewdlg.h"
#include "platform/messagebox.h"

#include <algorithm>

bool CQVRoseDoc::RunGraphChoice(CQVRoseViewDlg& dialog) { return dialog.DoModal() == plat::IdOk; }
void CQVRoseDoc::RunRoseGraph(CQVRoseGraph& graph) { graph.DoModal(); }
void CQVRoseDoc::RunFreqGraph(CQVRoseFreqGraph& graph) { graph.DoModal(); }

void CQVRoseDoc::ShowGraphs() {
  CQVRoseData& rose = *m_pRoseData;
  for (;;) {
    CQVRoseViewDlg choice(rose.NoOfSectors);
    choice.m_nChoice = m_nGraphChoice;
    // A sector of an earlier rose with more sectors would be refused by the range check.
    choice.m_nSector = std::clamp(m_nGraphSector, 1, std::max(rose.NoOfSectors, 1));
    choice.m_fMaxSpeed = m_fGraphMaxSpeed;
    if (!RunGraphChoice(choice)) break;
    m_nGraphChoice = choice.m_nChoice;
    m_nGraphSector = choice.m_nSector;
    m_fGraphMaxSpeed = choice.m_fMaxSpeed;
    if (m_nGraphChoice == 0) {
      ShowRoseGraph();
      continue;
    }
    CQVRoseFreqGraph graph(&rose, m_nGraphChoice);
    graph.m_nSector = m_nGraphSector;
    graph.m_nDisplay = m_nGraphDisplay;
    graph.m_fMaxSpeed = m_fGraphMaxSpeed;
    RunFreqGraph(graph);
    m_nGraphSector = graph.m_nSector;
    m_nGraphDisplay = graph.m_nDisplay;
  }
  MakeProjectCurrent();
}

void CQVRoseDoc::ShowRoseGraph() {
  const CRoseGraphSeries series = BuildRoseGraphSeries(*m_pRoseData);
  CQVRoseGraph graph(m_pRoseData->m_header.Title, &series);
  RunRoseGraph(graph);
}
