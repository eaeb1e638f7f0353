#pragma once
// The main frame that the tool programs share: one document and its view in a frame
// window, the status bar's panes, the window placement (restored from the profile, or
// the left part of the screen for the quick tour, whose own windows share it) and a hook
// that may refuse closing. Each program adds its menus and options.
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class CRulerBar;
class QMainWindow;
class QToolBar;
class QWidget;
namespace plat {
class DocTemplate;
class Document;
class FrameWindow;
class View;
}  // namespace plat

class CQvToolFrame {
 public:
  struct Options {
    std::string caption;  // the program's name in the title bar
    int paneCount = 2;    // status bar panes after the message pane
    bool quickTourPlacement = true;
    // Asked before the window closes; false keeps it open. Empty: closing is allowed.
    std::function<bool()> closeQuery;
    // Map scales beside the view; Map Scales' check mark follows the one named here.
    enum class MapScales { None, CheckHorizontal, CheckVertical } mapScales = MapScales::None;
    // The title "<caption> - <document title>" rather than the document's title first.
    bool programNameFirst = false;
    // What File's run commands name ("Photomontage File": "&Open Photomontage File...",
    // "&Close Photomontage File" and the rest); empty: "&New", "&Open..." and the rest.
    std::string runFileName;
    // The status bar's indicator texts after the message pane ("CAP", "NUM", "SCRL");
    // empty: paneCount blank panes.
    std::vector<std::string> indicators;
  };

  CQvToolFrame(std::unique_ptr<plat::DocTemplate> docTemplate, Options options);
  virtual ~CQvToolFrame();
  CQvToolFrame(const CQvToolFrame&) = delete;
  CQvToolFrame& operator=(const CQvToolFrame&) = delete;

  QMainWindow* Window() const;
  // The frame whose window this is; null for any other window.
  static CQvToolFrame* OfWindow(QWidget* window);
  plat::FrameWindow& Frame() const { return *m_pFrame; }
  plat::Document* Document() const;
  plat::View* View() const;
  // Restored from the profile, or placed for the quick tour.
  void Show(bool quickTour);
  // The quick tour's place, beside the tour's own windows: from the left edge to two
  // thirds of the screen's width, from a quarter of its height to 100 pixels above its
  // foot (left, top, right, bottom).
  static std::array<int, 4> QuickTourRect(int screenWidth, int screenHeight);
  // "<document title> - <caption>" (or "<caption> - <document title>" when the program
  // name comes first), or the caption alone.
  void UpdateTitle();

  // The toolbar of the commands (0 a separator) drawn at the screen's size index: the
  // screen measured first (CDisplay::MeasureScreen), its scale the small-icon scale times
  // the window's device pixel ratio; buttons of ToolBarButtonPixels(index) device pixels
  // and a border of ToolBarBorder(scale) left, above and right, 3 below; above 100 % each
  // button is the icon plus twice the border square and the separators of a horizontal bar
  // are ToolBarSeparatorWidth of the style's width. Commands not in
  // the menus are left out. Its place is kept in the profile with the frame's bars ("DockState").
  QToolBar* AddSizedToolBar(const std::vector<int>& commands);
  // The size index (0 to 6) of a scale: 16 pixels times the scale as the icon levels count.
  static int ToolBarSizeIndex(double scale);
  // 16, 20, 24, 28, 32, 40 or 48 pixels.
  static int ToolBarButtonPixels(int index);
  static int ToolBarBorder(double scale);
  // A separator's width above 100 %: its width times the scale, rounded; unchanged at 100 %.
  static int ToolBarSeparatorWidth(int width, double scale);
  // The display scale of the toolbar, set by AddSizedToolBar.
  double ToolBarScale() const { return m_dToolBarScale; }

  // Null without map scales.
  CRulerBar* HorzRuler() const { return m_pHorzRuler; }
  CRulerBar* VertRuler() const { return m_pVertRuler; }
  // Map Scales: shows or hides both rulers; shown as the checking ruler is.
  void ToggleMapScales();
  bool MapScalesShown() const;

 protected:
  const Options& GetOptions() const { return m_options; }

 private:
  std::unique_ptr<plat::FrameWindow> m_pFrame;
  Options m_options;
  CRulerBar* m_pHorzRuler = nullptr;
  CRulerBar* m_pVertRuler = nullptr;
  double m_dToolBarScale = 1.0;
};
