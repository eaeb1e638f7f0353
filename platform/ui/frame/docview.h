#pragma once
// Documents and views in the class library's manner. A document holds the data, its
// path, title and modified flag and asks before unsaved changes are lost; a view draws
// it through a device context (OnPrepareDC, then OnDraw) on screen, and page by page on
// a printer, a PDF file or the print preview (OnPreparePrinting, OnPrint). Views are
// owned by their window or their creator, never by the document.
#include "platform/ui/drawing/dc.h"

#include <memory>
#include <string>
#include <vector>

class QCursor;
class QPrinter;
class QWidget;

namespace plat {

class DocTemplate;
class View;

// Scroll-bar codes of the class library's scroll messages.
enum ScrollCode : int { SB_LINEUP = 0, SB_LINELEFT = 0, SB_LINEDOWN = 1, SB_LINERIGHT = 1,
                        SB_PAGEUP = 2, SB_PAGELEFT = 2, SB_PAGEDOWN = 3, SB_PAGERIGHT = 3,
                        SB_THUMBPOSITION = 4, SB_THUMBTRACK = 5, SB_TOP = 6, SB_LEFT = 6,
                        SB_BOTTOM = 7, SB_RIGHT = 7, SB_ENDSCROLL = 8 };

// Key and button flags of the mouse messages.
enum MouseFlags : unsigned { MK_LBUTTON = 0x1, MK_RBUTTON = 0x2, MK_SHIFT = 0x4,
                             MK_CONTROL = 0x8, MK_MBUTTON = 0x10 };
// The virtual keys the views act on; other keys arrive with their Qt key code plus 0x10000.
enum VirtualKey : unsigned { VK_BACK = 0x08, VK_TAB = 0x09, VK_RETURN = 0x0D, VK_SHIFT = 0x10,
                             VK_CONTROL = 0x11, VK_MENU = 0x12, VK_ESCAPE = 0x1B,
                             VK_SPACE = 0x20, VK_PRIOR = 0x21, VK_NEXT = 0x22, VK_END = 0x23,
                             VK_HOME = 0x24, VK_LEFT = 0x25, VK_UP = 0x26, VK_RIGHT = 0x27,
                             VK_DOWN = 0x28, VK_INSERT = 0x2D, VK_DELETE = 0x2E, VK_F1 = 0x70,
                             VK_F2 = 0x71 };
// Standard cursors.
enum CursorId : int { IDC_ARROW = 32512, IDC_IBEAM = 32513, IDC_WAIT = 32514,
                      IDC_CROSS = 32515, IDC_SIZEALL = 32646, IDC_HAND = 32649 };

class Document {
public:
  Document();
  virtual ~Document();
  Document(const Document&) = delete;
  Document& operator=(const Document&) = delete;

  bool IsModified() const { return modified_; }
  virtual void SetModifiedFlag(bool modified = true);
  const std::string& GetPathName() const { return path_; }
  // Keeps the path, takes the title from its file name and adds it to the recent files.
  virtual void SetPathName(const std::string& path, bool addToRecent = true);
  const std::string& GetTitle() const { return title_; }
  virtual void SetTitle(const std::string& title);
  DocTemplate* GetDocTemplate() const { return template_; }
  void SetDocTemplate(DocTemplate* t) { template_ = t; }

  void AddView(View* view);
  void RemoveView(View* view);
  const std::vector<View*>& Views() const { return views_; }
  // OnUpdate of every view but the sender.
  void UpdateAllViews(View* sender, long hint = 0, void* hintObject = nullptr);

  // The file commands. Each returns false when it failed or the user cancelled.
  virtual bool OnNewDocument();
  virtual bool OnOpenDocument(const std::string& path);
  virtual bool OnSaveDocument(const std::string& path);
  virtual void DeleteContents() {}
  // After OnOpenDocument failed through the template: a new, empty document by default.
  // A document whose failed open already leaves it in a sound state may do nothing.
  virtual void OnOpenFailed() { OnNewDocument(); }
  virtual void OnCloseDocument();
  // Asks "Save changes to <title>?" when modified: Yes saves (choosing a path when there
  // is none), No discards, Cancel answers false and keeps the document open.
  virtual bool SaveModified();
  // Save As when path is empty (or the user must choose), else save to path.
  bool DoSave(const std::string& path, bool replace = true);
  bool DoFileSave();

  bool m_bAutoDelete = true;

protected:
  // The filter and extension offered by Save As; the template's by default.
  virtual std::string SaveFilter() const;
  virtual std::string DefaultExtension() const;

private:
  bool modified_ = false;
  std::string path_;
  std::string title_ = "Untitled";
  std::vector<View*> views_;
  DocTemplate* template_ = nullptr;
};

// One print job's state, as the views see it.
struct PrintInfo {
  bool m_bPreview = false;
  bool m_bDirect = false;  // no print dialog
  bool m_bContinuePrinting = true;
  unsigned m_nCurPage = 1;
  unsigned m_nNumPreviewPages = 1;
  Rect m_rectDraw;  // the printable page in logical units, set before each OnPrint
  // A PDF file to print into instead of a printer (no dialog).
  std::string m_strPdfPath;

  void SetMinPage(unsigned n) { minPage_ = n; }
  void SetMaxPage(unsigned n) { maxPage_ = n; }
  unsigned GetMinPage() const { return minPage_; }
  unsigned GetMaxPage() const { return maxPage_; }
  unsigned GetFromPage() const { return fromPage_ ? fromPage_ : minPage_; }
  unsigned GetToPage() const { return toPage_ ? toPage_ : maxPage_; }
  void SetPageRange(unsigned from, unsigned to) {
    fromPage_ = from;
    toPage_ = to;
  }
  int PagesPrinted() const { return pagesPrinted_; }

private:
  friend class View;
  unsigned minPage_ = 1, maxPage_ = 0xFFFF, fromPage_ = 0, toPage_ = 0;
  int pagesPrinted_ = 0;
};

class View {
public:
  View();
  virtual ~View();
  View(const View&) = delete;
  View& operator=(const View&) = delete;

  // Makes the view's window as a child of the parent (hidden when asked).
  bool Create(QWidget* parent, bool visible = true);
  QWidget* GetWidget() const;
  Document* GetDocument() const { return document_; }
  void Invalidate();
  // Repaints the rectangle (device pixels) only; its corners may come in any order.
  void InvalidateRect(const Rect& rect);
  Rect GetClientRect() const;  // device pixels

  virtual void OnInitialUpdate();
  virtual void OnUpdate(View* sender, long hint, void* hintObject);
  virtual void OnDraw(DC* dc);
  // Printing sets the page's mapping here; the screen's by default. Without printing,
  // the base leaves the context as it is; while printing with an unknown page count, it
  // stops after the first page.
  virtual void OnPrepareDC(DC* dc, PrintInfo* info = nullptr);
  virtual bool OnPreparePrinting(PrintInfo* info);
  virtual void OnBeginPrinting(DC* dc, PrintInfo* info) {}
  virtual void OnPrint(DC* dc, PrintInfo* info);
  virtual void OnEndPrinting(DC* dc, PrintInfo* info) {}
  virtual void OnEndPrintPreview() {}
  // Mouse and keys in device pixels; the default does nothing.
  virtual void OnLButtonDown(Point p) {}
  virtual void OnRButtonDown(Point p) {}
  // The same with the key and button flags (MK_*) held at the event; the default passes
  // the press on without them. A double click arrives after the first press and release
  // in place of the second press; the default treats it as a press.
  virtual void OnLButtonDown(unsigned flags, Point p) { OnLButtonDown(p); }
  virtual void OnRButtonDown(unsigned flags, Point p) { OnRButtonDown(p); }
  virtual void OnLButtonDblClk(unsigned flags, Point p) { OnLButtonDown(flags, p); }
  virtual void OnLButtonUp(unsigned flags, Point p) {}
  virtual void OnRButtonUp(unsigned flags, Point p) {}
  // Moves arrive with and without buttons held.
  virtual void OnMouseMove(unsigned flags, Point p) {}
  // A key pressed in the view (VK_* codes); false passes it to the window's own handling
  // (scrolling by the arrow keys).
  virtual bool OnKeyDown(unsigned key, unsigned repeat, unsigned flags) { return false; }
  // Before each move over the client area, so that the view may set its cursor; true
  // when it did.
  virtual bool OnSetCursor() { return false; }

  // Mouse capture: while held, every move and release comes to this view, wherever the
  // mouse is. A hidden window takes no capture.
  void SetCapture();
  void ReleaseCapture();
  bool HasCapture() const;
  // The view holding the capture, or null (also when another window holds it).
  static View* GetCapture();
  // The cursor over the view's window: a standard one or a shape of its own.
  void SetCursor(int cursorId);
  void SetCursor(const QCursor& cursor);
  // Scroll-bar events (SB_* codes; pos in device pixels). The window's bars do not follow
  // the thumb by themselves: SB_THUMBTRACK and SB_THUMBPOSITION scroll only when a view
  // passes them on to ScrollView's handler. The other codes arrive as the bar moves.
  virtual void OnHScroll(int code, int pos) {}
  virtual void OnVScroll(int code, int pos) {}

  // The print command: the print dialog (unless direct or into a PDF), then the job page
  // by page. Returns the pages printed, or -1 when cancelled or the device failed.
  int DoPrint(PrintInfo& info);
  // The pages on a given printer (the preview calls this with its own).
  int PrintOn(QPrinter& printer, PrintInfo& info);
  // The print dialog for OnPreparePrinting: false when the user cancelled.
  bool DoPreparePrinting(PrintInfo* info);
  void DoPrintPreview();

  // Where the view's window is scrolled to, in device pixels (0, 0 without scrolling).
  virtual Point DeviceScrollOffset() const { return {}; }

protected:
  // The printer of the job being prepared (print, PDF or preview); null otherwise.
  QPrinter* ActivePrinter() const { return activePrinter_; }

private:
  friend class Document;
  Document* document_ = nullptr;
  struct Impl;
  std::unique_ptr<Impl> d_;
  QPrinter* activePrinter_ = nullptr;
};

// A view that scrolls over a drawing of a given size.
class ScrollView : public View {
public:
  // Sizes in logical units of the mode (device pixels in MM_TEXT); page and line steps 0
  // take a tenth and a hundredth of the total.
  void SetScrollSizes(int mapMode, Size total, Size page = {}, Size line = {});
  Size GetTotalSize() const { return total_; }
  Point GetScrollPosition() const;
  void ScrollToPosition(Point p);
  // Sets the mapping mode and moves the viewport origin to the scroll position.
  void OnPrepareDC(DC* dc, PrintInfo* info = nullptr) override;
  Point DeviceScrollOffset() const override;
  // The class library's handling: the thumb codes move the bar to pos.
  void OnHScroll(int code, int pos) override;
  void OnVScroll(int code, int pos) override;
  // The client size (device pixels) with neither bar shown, and the vertical bar's width.
  Size GetFullClientSize() const;
  int GetVerticalBarWidth() const;
  int GetHorizontalBarHeight() const;
  // Keeps the vertical bar shown even when there is nothing to scroll, so that a drawing
  // sized for the narrower client keeps it.
  void SetVerticalBarAlwaysShown(bool shown);

private:
  int mapMode_ = MM_TEXT;
  Size total_, page_, line_;
  void UpdateBars();
};

}  // namespace plat
