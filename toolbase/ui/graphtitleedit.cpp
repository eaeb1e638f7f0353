/*
 * Copies the chart titles into the graph-titles dialog, runs it, and copies them back on OK.
 */
#include "toolbase/ui/graphtitleedit.h"

#include "datadocs/settings/graphtitles.h"
#include "foundation/ui/dialogs/qvgraphtitledlg.h"
#include "platform/messagebox.h"

// A title field added later needs a line on both sides of DoModal, or the user's edit is lost.
// Only the two subtitles have a show flag.
bool EditGraphTitles(QWidget* parent, QVGraphTitles& t) {
  qvdlg::CQVGraphTitleDlg dlg(parent);
  dlg.m_bCustomMain = t.MainCustom, dlg.m_bCustomSub1 = t.Sub1Custom, dlg.m_bShowSub1 = t.Sub1Show;
  dlg.m_bCustomSub2 = t.Sub2Custom, dlg.m_bShowSub2 = t.Sub2Show;
  dlg.m_bCustomXAxis = t.XAxisCustom, dlg.m_bCustomYAxis = t.YAxisCustom;
  dlg.m_strMainTitle = t.Main, dlg.m_strSubTitle1 = t.Sub1, dlg.m_strSubTitle2 = t.Sub2;
  dlg.m_strXAxisTitle = t.XAxis, dlg.m_strYAxisTitle = t.Yaxis;
  // Nothing has been written to t yet, so any other way out leaves the titles as they were.
  if (dlg.DoModal() != plat::IdOk) return false;
  t.MainCustom = dlg.m_bCustomMain, t.Sub1Custom = dlg.m_bCustomSub1, t.Sub1Show = dlg.m_bShowSub1;
  t.Sub2Custom = dlg.m_bCustomSub2, t.Sub2Show = dlg.m_bShowSub2;
  t.XAxisCustom = dlg.m_bCustomXAxis, t.YAxisCustom = dlg.m_bCustomYAxis;
  t.Main = dlg.m_strMainTitle, t.Sub1 = dlg.m_strSubTitle1, t.Sub2 = dlg.m_strSubTitle2;
  t.XAxis = dlg.m_strXAxisTitle, t.Yaxis = dlg.m_strYAxisTitle;
  return true;
}
