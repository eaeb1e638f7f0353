#pragma once
// The editor of a table of the main and additional wind farms, one wind farm at a time:
// the controls of the run-data sheet's Cumulative page and of the multiple layouts dialog,
// each with its own control ids, texts and default colours. It reads the controls back
// with its checks, steps through the wind farms, follows count changes, sets every
// additional wind farm's switches and opens the additional wind farms list.
#include "photomontage/data/qvmontagesheetdata.h"
#include "platform/ui/dialogs/dialog.h"
#include "toolbase/ui/layoutchoice.h"

#include <functional>
#include <string>

class CAvSchematicDlg;
class CColourBtn;
class QGridLayout;
class QLineEdit;

// A labelled edit registered under id in row of the grid (the label in column col).
QLineEdit* AddMontageEdit(plat::Dialog& host, int id, const char* label, QGridLayout* grid, int row,
                          int col = 0);

class CQvMontageFarmEditor {
 public:
  struct Ids {
    int editList, layout, browse, display, prev, next, current, count, turbineColour,
        fillColour, label, markers, allMarkers, noMarkers, allFarms, noFarms, lightCount,
        lights, schematic;
  };
  struct Options {
    Ids ids;
    const CQvMontageFarmTexts* texts;
    bool countEditable;      // the multiple layouts dialog's count box takes typing
    bool sayNoLights;        // "There are no aviation lights defined." for none
    bool folderOnReadBack;   // the project folder made current before the checks
    const char* noLightsMessage;  // "Define schematic aviation lights" with none
  };
  static const Options kCumulativePage;
  static const Options kMultipleLayouts;

  CQvMontageFarmEditor(plat::Dialog& host, const Options& options, CQvMontageFarmTable& table,
                       const std::string& projectFolder);
  // The controls into the grid of the host.
  void Build(QGridLayout* grid);
  // The current wind farm into the controls, or back with the checks.
  void Exchange(plat::DataExchange* dx);
  // Opening: the colour buttons and the enabling rule.
  void Open();
  void Refresh();
  void Enable();
  void OnPrev();
  void OnNext();
  void OnCountChanged();
  void OnDisplayAll(bool markers, int32_t value);
  void OnEditList();
  void OnBrowse();
  // The current wind farm's lights through the schematic dialog, then, when asked for,
  // every other wind farm's lights of the same type.
  void OnSchematic();
  bool Failed() const { return m_bFailed; }

  int32_t m_nCurrent = 0;
  CColourBtn *m_pTurbine = nullptr, *m_pFill = nullptr;
  RunLayoutChooser m_ChooseLayout;
  // The additional wind farms list over the table; false when cancelled, *changed when it
  // changed anything.
  std::function<bool(CQvMontageFarmTable& table, bool* changed)> m_RunList;
  // The schematic dialog's run; false when cancelled. Tests answer it.
  std::function<bool(CAvSchematicDlg&)> m_RunSchematic;
  // "Define aviation lights"; empty: the button stays off.
  std::function<void()> m_DefineLights;

 private:
  plat::Dialog& m_host;
  const Options& m_o;
  CQvMontageFarmTable& m_t;
  const std::string& m_strFolder;
  bool m_bOpened = false, m_bFailed = false;
};
