#pragma once
// The context menu of the suite's chart windows ("Chart") and its commands. The chart
// widget has no designer, wizard or chart files of its own, so "Chart Designer...",
// "Wizard..." and "Open..." are shown disabled, and "Save As..." offers bitmaps only. A
// chart without a data table (a grid chart) has "Edit Chart Data..." and "Paste"
// disabled too.
#include <QPointer>
#include <QWidget>

#include <string>

class QMenu;

namespace plat {
class ChartPicture;
}

namespace qvdlg {

enum ChartCommand : int {
  ID_CHART_DESIGNER = 37010,
  ID_CHART_EDITDATA = 37011,
  ID_CHART_WIZARD = 37012,
  ID_CHART_OPEN = 37013,
  ID_CHART_SAVEAS = 37014,
  ID_CHART_PRINT = 37015,
  ID_CHART_COPY = 37016,
  ID_CHART_PASTE = 37017,
};

class CMenuVCPopup {
public:
  CMenuVCPopup();
  ~CMenuVCPopup();
  CMenuVCPopup(const CMenuVCPopup&) = delete;
  CMenuVCPopup& operator=(const CMenuVCPopup&) = delete;

  // Shows the menu centred at (x, y) of the chart window; its commands act on the chart.
  void TrackPopup(QWidget* chartWindow, int x, int y, plat::ChartPicture* chart);
  // Carries out one of 37010-37017 on the attached chart. False for other commands,
  // for commands the chart cannot do, and before any chart was attached.
  bool OnCommand(int id);
  static bool IsAvailable(int id);
  // The path with ext (".bmp") appended unless its last four characters already are ext
  // in any case.
  static std::string WithChartExtension(const std::string& path, const std::string& ext);

  // Builds the window and the menu on first use (TrackPopup does this).
  void CreateMenu(QWidget* chartWindow);
  QMenu* GetMenu() const { return m_pMenu; }
  void Attach(plat::ChartPicture* chart);

  bool m_bCreated = false;

private:
  QMenu* m_pMenu = nullptr;
  // A child of the chart window, which may go first.
  QPointer<QWidget> m_pWindow;
  plat::ChartPicture* m_pChart = nullptr;  // not owned
};

}  // namespace qvdlg
