#pragma once
// "Multiple Layouts": the wind farms of a viewpoints file, the viewpoints-file counterpart
// of the run-data sheet's Cumulative page, on the same editor with its own control ids,
// texts and default colours. Aviation lights are defined in a run file only.
#include "photomontage/data/qvmontagesheetdata.h"
#include "photomontage/ui/sheet/farmeditor.h"
#include "platform/ui/dialogs/dialog.h"

#include <string>

class CQvWireData;

class CMultiLayoutDlg : public plat::Dialog {
 public:
  explicit CMultiLayoutDlg(QWidget* parent = nullptr);
  // The default colours first (the view's), then the table from the viewpoint set.
  void SetDefaultColours(const CQvMontageViewColours& view);
  void SetFarmTable(const CQvWireData& wire) { m_table.Load(wire); }
  // Into the set (its count too); true when anything differed.
  bool GetFarmTable(CQvWireData& wire) const;

  bool OnInitDialog() override;
  void DoDataExchange(plat::DataExchange* dx) override;
  // An additional wind farm without a layout, then repeated layouts, keep the dialog.
  void OnOK() override;
  CQvMontageFarmEditor& Editor() { return m_editor; }

  std::string m_strProjectFolder;
  CQvMontageFarmTable m_table;

 private:
  CQvMontageFarmEditor m_editor;
};
