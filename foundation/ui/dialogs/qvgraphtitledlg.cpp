/*
 * Lets the user switch on and type a custom text for a chart's main title, two sub-titles and two
 * axis titles. The constructor builds one group box per title with the same lambda, and
 * DoDataExchange later finds the controls by the ids registered there. A further title needs an
 * entry in both places, besides its ids and members.
 */
#include "foundation/ui/dialogs/qvgraphtitledlg.h"

#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

namespace qvdlg {

namespace {
// Shared by the edits, which take no more than this length, and by the check in DoDataExchange, so
// that the two limits agree.
constexpr int kMaxTitle = 260;
}

CQVGraphTitleDlg::CQVGraphTitleDlg(QWidget* parent) : plat::Dialog(parent, "Graph Titles") {
  QDialog* w = GetWindow();
  auto* layout = static_cast<QVBoxLayout*>(w->layout());
  // A showId of 0 means the title has no "Show sub-title" box; the main and axis titles pass 0.
  auto group = [&](const char* title, int customId, int showId, int editId) {
    auto* box = new QGroupBox(title);
    auto* inner = new QVBoxLayout(box);
    auto* row = new QHBoxLayout;
    auto* custom = new QCheckBox("Custom");
    row->addWidget(custom);
    AddControl(customId, custom);
    if (showId) {
      auto* show = new QCheckBox("Show sub-title");
      row->addWidget(show);
      AddControl(showId, show);
    }
    row->addStretch(1);
    inner->addLayout(row);
    auto* edit = new QLineEdit;
    edit->setMaxLength(kMaxTitle);
    edit->setMinimumWidth(320);
    inner->addWidget(edit);
    AddControl(editId, edit);
    layout->addWidget(box);
  };
  group("Main Title", idcCustomMain, 0, idcMainTitle);
  group("Sub Title 1", idcCustomSub1, idcShowSub1, idcSubTitle1);
  group("Sub Title 2", idcCustomSub2, idcShowSub2, idcSubTitle2);
  group("X-Axis Title", idcCustomXAxis, 0, idcXAxisTitle);
  group("Y-Axis Title", idcCustomYAxis, 0, idcYAxisTitle);
  AddOkCancel();
}

void CQVGraphTitleDlg::DoDataExchange(plat::DataExchange* dx) {
  plat::DDX_Check(dx, GetDlgButton(idcCustomMain), m_bCustomMain);
  plat::DDX_Check(dx, GetDlgButton(idcCustomSub1), m_bCustomSub1);
  plat::DDX_Check(dx, GetDlgButton(idcShowSub1), m_bShowSub1);
  plat::DDX_Check(dx, GetDlgButton(idcCustomSub2), m_bCustomSub2);
  plat::DDX_Check(dx, GetDlgButton(idcShowSub2), m_bShowSub2);
  plat::DDX_Check(dx, GetDlgButton(idcCustomXAxis), m_bCustomXAxis);
  plat::DDX_Check(dx, GetDlgButton(idcCustomYAxis), m_bCustomYAxis);
  // Each pair ties an edit's id to the address of its member, so one loop carries and checks the
  // texts whichever way the exchange runs.
  for (auto [id, text] : {std::pair{idcMainTitle, &m_strMainTitle}, std::pair{idcSubTitle1, &m_strSubTitle1},
                          std::pair{idcSubTitle2, &m_strSubTitle2}, std::pair{idcXAxisTitle, &m_strXAxisTitle},
                          std::pair{idcYAxisTitle, &m_strYAxisTitle}}) {
    plat::DDX_Text(dx, GetDlgItem(id), *text);
    plat::DDV_MaxChars(dx, *text, kMaxTitle);
  }
}

}  // namespace qvdlg
