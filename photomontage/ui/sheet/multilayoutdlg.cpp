/*
 * Hosts the shared wind farm editor in a dialog of its own, with the table loaded before the run
 * and stored back by the caller after it. OK keeps the dialog open while a layout is absent or
 * repeated.
 */
#include "photomontage/ui/sheet/multilayoutdlg.h"

#include "photomontage/data/qvwiredata.h"
#include "platform/messagebox.h"

#include <QDialog>
#include <QGridLayout>
#include <QVBoxLayout>

// The editor refers to m_table and m_strProjectFolder, which are declared before it and so are
// built earlier and destroyed later.
CMultiLayoutDlg::CMultiLayoutDlg(QWidget* parent)
    : plat::Dialog(parent, "Multiple Layouts"),
      m_editor(*this, CQvMontageFarmEditor::kMultipleLayouts, m_table, m_strProjectFolder) {
  auto* g = new QGridLayout;
  m_editor.Build(g);
  static_cast<QVBoxLayout*>(GetWindow()->layout())->addLayout(g);
  AddOkCancel();
  m_editor.m_ChooseLayout = LayoutIndexChooser(GetWindow());
  m_editor.m_DefineLights = [] {
    plat::MessageBox("Define aviation lights in a Photomontage\nrun file and then copy to Viewpoint files. ",
                     "", plat::Buttons::Ok, plat::Icon::Information);
  };
}

void CMultiLayoutDlg::SetDefaultColours(const CQvMontageViewColours& view) {
  m_table.SetMultiLayoutDefaults(view.turbine, view.fill, view.groupPen, view.groupFill);
}

bool CMultiLayoutDlg::GetFarmTable(CQvWireData& wire) const {
  const bool changed = m_table.Store(wire);
  wire.m_nNoOfQuorvanes = m_table.count;
  return changed;
}

bool CMultiLayoutDlg::OnInitDialog() {
  plat::Dialog::OnInitDialog();
  // Open follows the base class call, so that filling the count box is not taken for an edit.
  m_editor.Open();
  return true;
}

void CMultiLayoutDlg::DoDataExchange(plat::DataExchange* dx) { m_editor.Exchange(dx); }

void CMultiLayoutDlg::OnOK() {
  if (!UpdateData(true)) return;
  for (int32_t k = 1; k <= m_table.count; ++k)
    if (m_table.farms[k].LayoutFile.empty()) {
      plat::MessageBox("A layout file must be specified");
      // The wind farm without a layout is brought up, ready for the name.
      m_editor.m_nCurrent = k;
      m_editor.Refresh();
      return;
    }
  if (!UpdateData(true)) return;
  int32_t later = 0;
  const std::string repeated = m_table.FindRepeated(kMultiLayoutFarmTexts, &later);
  if (!repeated.empty()) {
    plat::MessageBox(repeated);
    return;
  }
  EndDialog(plat::IdOk);
}
