/*
 * Ties documents, views, widgets and printers together. A document and its views point at each
 * other without owning each other; AddView, RemoveView and both destructors keep the two sides in
 * step, so either may go first. A view reaches its window through a guarded pointer, and calls
 * made while there is no widget do nothing or return an empty value. Printing and preview prepare
 * the job through OnPreparePrinting while activePrinter_ is set, then draw page by page in
 * PrintOn. ScrollView keeps its sizes in logical units and leaves the scroll position to the
 * widget's bars.
 */
#include "platform/ui/frame/docview.h"

#include "platform/filechoice.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "platform/ui/printing/defaultprinter.h"
#include "platform/ui/printing/printdialog.h"
#include "platform/ui/frame/frame.h"
#include "platform/ui/dialogs/qtservices.h"
#include "platform/ui/drawing/text.h"
#include "platform/ui/frame/viewwidget.h"

#include <QAbstractScrollArea>
#include <QCursor>
#include <QPainter>
#include <QPointer>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QScrollBar>

#include <algorithm>

namespace plat {

// ---------------------------------------------------------------- Document

Document::Document() = default;

Document::~Document() {
  // The views live on, so their back pointers are cleared; otherwise ~View would call RemoveView
  // on a destroyed document.
  for (View* v : views_) v->document_ = nullptr;
}

void Document::SetModifiedFlag(bool modified) { modified_ = modified; }

void Document::SetPathName(const std::string& path, bool addToRecent) {
  path_ = path;
  size_t cut = path.find_last_of("/\\");
  // Either kind of slash ends the folder part: "/data/plan.txt" has its last one at index 5, so
  // the title is "plan.txt".
  SetTitle(cut == std::string::npos ? path : path.substr(cut + 1));
  if (addToRecent && !path.empty()) RecentFileList::Instance().Add(path);
}

void Document::SetTitle(const std::string& title) { title_ = title; }

void Document::AddView(View* view) {
  // A view listed twice would get each update twice.
  if (!view || std::find(views_.begin(), views_.end(), view) != views_.end()) return;
  // A view belongs to one document at a time. This comes before the new assignment because
  // RemoveView clears document_.
  if (view->document_) view->document_->RemoveView(view);
  views_.push_back(view);
  view->document_ = this;
}

void Document::RemoveView(View* view) {
  auto it = std::find(views_.begin(), views_.end(), view);
  // An unlisted view is left as it is, since its document_ may name another document.
  if (it == views_.end()) return;
  views_.erase(it);
  view->document_ = nullptr;
}

void Document::UpdateAllViews(View* sender, long hint, void* hintObject) {
  // The loop runs over a copy, so an OnUpdate that adds or removes views does not invalidate its
  // iterators. A null sender leaves no view out.
  for (View* v : std::vector<View*>(views_))
    if (v != sender) v->OnUpdate(sender, hint, hintObject);
}

bool Document::OnNewDocument() {
  DeleteContents();
  path_.clear();
  title_ = "Untitled";
  // Cleared after DeleteContents, so that an override which marks the document modified while
  // emptying it has no lasting effect.
  SetModifiedFlag(false);
  return true;
}

// The base reads nothing; an override loads the data. The path is not stored here:
// DocTemplate::OpenDocumentFile sets it once the open has succeeded.
bool Document::OnOpenDocument(const std::string& path) {
  DeleteContents();
  SetModifiedFlag(false);
  return true;
}

bool Document::OnSaveDocument(const std::string& path) {
  SetModifiedFlag(false);
  return true;
}

void Document::OnCloseDocument() {
  // RemoveView erases from views_, hence the copy.
  for (View* v : std::vector<View*>(views_)) RemoveView(v);
  DeleteContents();
}

std::string Document::SaveFilter() const {
  return template_ ? template_->Filter() : std::string("All Files (*.*)|*.*||");
}

std::string Document::DefaultExtension() const {
  return template_ ? template_->Extension() : std::string();
}

bool Document::SaveModified() {
  if (!IsModified()) return true;
  Answer a = MessageBox("Save changes to " + (path_.empty() ? title_ : path_) + "?", {},
                        Buttons::YesNoCancel, Icon::Exclamation);
  if (a == IdCancel) return false;
  if (a == IdNo) return true;
  // The save decides: a cancelled file choice or a failed write also answers false, which keeps
  // the document open.
  return DoFileSave();
}

bool Document::DoSave(const std::string& path, bool replace) {
  std::string target = path;
  // An empty path means Save As. DoFileSave passes path_, so a document that has no path yet comes
  // here too.
  if (target.empty()) {
    FileChoiceRequest req;
    req.kind = FileChoiceRequest::Kind::Save;
    req.title = "Save As";
    req.filter = SaveFilter();
    req.defaultExtension = DefaultExtension();
    req.initialName = path_.empty() ? title_ : path_;
    auto chosen = ChooseFile(req);
    if (!chosen) return false;
    // Every service gets the default extension added, the scripted ones too.
    target = WithDefaultExtension(*chosen, req.defaultExtension);
  }
  // Path and title change only after the write succeeded, so a failed Save As keeps the old name.
  if (!OnSaveDocument(target)) return false;
  if (replace) SetPathName(target);
  return true;
}

bool Document::DoFileSave() { return DoSave(path_); }

// ---------------------------------------------------------------- View

struct View::Impl {
  // Turns null when the widget's Qt parent deletes it, so ~View does not delete it a second time.
  QPointer<ViewWidget> widget;
};

View::View() : d_(std::make_unique<Impl>()) {}

View::~View() {
  if (document_) document_->RemoveView(this);
  if (ViewWidget* w = d_->widget.data()) {
    w->Detach();
    delete w;
  }
}

bool View::Create(QWidget* parent, bool visible) {
  // A second call keeps the first widget and ignores the new parent and visibility.
  if (d_->widget) return true;
  d_->widget = new ViewWidget(this, parent);
  d_->widget->setVisible(visible);
  return true;
}

QWidget* View::GetWidget() const { return d_->widget.data(); }

void View::Invalidate() {
  if (ViewWidget* w = d_->widget.data()) w->viewport()->update();
}

void View::InvalidateRect(const Rect& rect) {
  ViewWidget* w = d_->widget.data();
  if (!w) return;
  // The corners are sorted first: left 50 and right 20 give x 20 and width 30.
  const int left = std::min(rect.left, rect.right), right = std::max(rect.left, rect.right);
  const int top = std::min(rect.top, rect.bottom), bottom = std::max(rect.top, rect.bottom);
  w->viewport()->update(QRect(left, top, right - left, bottom - top));
}

Rect View::GetClientRect() const {
  if (ViewWidget* w = d_->widget.data())
    return {0, 0, w->viewport()->width(), w->viewport()->height()};
  return {};
}

void View::SetCapture() {
  if (ViewWidget* w = d_->widget.data()) w->viewport()->grabMouse();
}

void View::ReleaseCapture() {
  ViewWidget* w = d_->widget.data();
  if (w && QWidget::mouseGrabber() == w->viewport()) w->viewport()->releaseMouse();
}

bool View::HasCapture() const {
  ViewWidget* w = d_->widget.data();
  return w && QWidget::mouseGrabber() == w->viewport();
}

View* View::GetCapture() {
  QWidget* grabber = QWidget::mouseGrabber();
  auto* w = grabber ? qobject_cast<ViewWidget*>(grabber->parentWidget()) : nullptr;
  // The grab sits on the viewport, a child of the ViewWidget. Another child holding the mouse does
  // not count as the view's capture.
  return w && w->viewport() == grabber ? w->GetView() : nullptr;
}

void View::SetCursor(int cursorId) {
  Qt::CursorShape shape = Qt::ArrowCursor;
  switch (cursorId) {
    case IDC_IBEAM: shape = Qt::IBeamCursor; break;
    case IDC_WAIT: shape = Qt::WaitCursor; break;
    case IDC_CROSS: shape = Qt::CrossCursor; break;
    case IDC_SIZEALL: shape = Qt::SizeAllCursor; break;
    case IDC_HAND: shape = Qt::OpenHandCursor; break;
    default: break;
  }
  SetCursor(QCursor(shape));
}

void View::SetCursor(const QCursor& cursor) {
  if (ViewWidget* w = d_->widget.data()) w->viewport()->setCursor(cursor);
}

void View::OnInitialUpdate() { OnUpdate(nullptr, 0, nullptr); }
void View::OnUpdate(View*, long, void*) { Invalidate(); }
void View::OnDraw(DC*) {}

void View::OnPrepareDC(DC* dc, PrintInfo* info) {
  // An unknown page count is 0xFFFF: page 1 continues, page 2 clears the flag, and PrintOn then
  // stops before starting that page. A null info means drawing on the screen.
  if (info) info->m_bContinuePrinting = info->GetMaxPage() != 0xFFFF || info->m_nCurPage == 1;
}

bool View::OnPreparePrinting(PrintInfo* info) { return DoPreparePrinting(info); }

void View::OnPrint(DC* dc, PrintInfo*) { OnDraw(dc); }

bool View::DoPreparePrinting(PrintInfo* info) {
  // These jobs have nothing to ask, so they are accepted without a dialog.
  if (info->m_bPreview || info->m_bDirect || !info->m_strPdfPath.empty() || !activePrinter_)
    return true;
  if (!ExecPrintDialog(*activePrinter_, GetWidget(), [info](QPrintDialog& dialog) {
        // The dialog's upper limit is capped at 9999, so an unknown count of 0xFFFF shows as 9999.
        dialog.setMinMax(static_cast<int>(info->GetMinPage()),
                         static_cast<int>(std::min<unsigned>(info->GetMaxPage(), 9999)));
      }))
    return false;
  // A job to a PDF file that names no file would print nothing and say nothing: the file
  // is asked for.
  if (activePrinter_->outputFormat() == QPrinter::PdfFormat) {
    const std::string named = PathFromQString(activePrinter_->outputFileName());
    if (named.empty() || named.back() == '/' || IsFolder(named)) {
      FileChoiceRequest request;
      request.kind = FileChoiceRequest::Kind::Save;
      request.title = "Print to File";
      request.filter = "PDF Files (*.pdf)|*.pdf||";
      request.defaultExtension = "pdf";
      request.mustExist = false;
      const std::optional<std::string> path = ChooseFile(request);
      if (!path) return false;
      activePrinter_->setOutputFileName(PathToQString(*path));
    }
  }
  // The printer and paper chosen become the application's settings, as in the class library.
  TakeDefaultPrinter(*activePrinter_);
  // Without a chosen range, from and to stay as they were; while they are 0, GetFromPage and
  // GetToPage fall back to the minimum and maximum page.
  if (activePrinter_->printRange() == QPrinter::PageRange)
    info->SetPageRange(static_cast<unsigned>(activePrinter_->fromPage()),
                       static_cast<unsigned>(activePrinter_->toPage()));
  return true;
}

int View::PrintOn(QPrinter& printer, PrintInfo& info) {
  QPainter painter;
  // -1 tells a device failure from a job that ran but printed 0 pages.
  if (!painter.begin(&printer)) return -1;
  info.pagesPrinted_ = 0;
  info.m_bContinuePrinting = true;
  {
    DC setup(&painter);
    setup.SetPrinting(true);
    // Runs before the loop reads the range, so a view can count its pages here and set the
    // maximum.
    OnBeginPrinting(&setup, &info);
  }
  for (info.m_nCurPage = info.GetFromPage();
       info.m_nCurPage <= info.GetToPage() && info.m_bContinuePrinting; ++info.m_nCurPage) {
    // A fresh context for every page, as a printer context is reset at each page start.
    DC dc(&painter);
    dc.SetPrinting(true);
    OnPrepareDC(&dc, &info);
    // Checked before newPage, so that a view which stops in OnPrepareDC leaves no blank page
    // behind. The first page is already open after begin: pages 3 to 5 call newPage twice.
    if (!info.m_bContinuePrinting) break;
    if (info.pagesPrinted_ > 0) printer.newPage();
    Rect page{0, 0, painter.device()->width(), painter.device()->height()};
    // Must follow OnPrepareDC, whose mapping decides the logical units of m_rectDraw.
    dc.DPtoLP(page);
    info.m_rectDraw = page;
    OnPrint(&dc, &info);
    ++info.pagesPrinted_;
  }
  {
    DC done(&painter);
    done.SetPrinting(true);
    OnEndPrinting(&done, &info);
  }
  painter.end();
  return info.pagesPrinted_;
}

int View::DoPrint(PrintInfo& info) {
  QPrinter printer(QPrinter::HighResolution);
  ApplyDefaultPrinter(printer);
  // The job is named after the document, as the class library names it.
  if (document_) printer.setDocName(QString::fromLocal8Bit(document_->GetTitle().c_str()));
  if (!info.m_strPdfPath.empty()) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromLocal8Bit(info.m_strPdfPath.c_str()));
  }
  activePrinter_ = &printer;
  bool go = OnPreparePrinting(&info);
  // The printer is a local of this method, so the pointer is dropped as soon as the preparation
  // ends.
  activePrinter_ = nullptr;
  if (!go) return -1;
  return PrintOn(printer, info);
}

void View::DoPrintPreview() {
  QPrinter printer(QPrinter::HighResolution);
  ApplyDefaultPrinter(printer);
  PrintInfo info;
  info.m_bPreview = true;
  activePrinter_ = &printer;
  bool go = OnPreparePrinting(&info);
  activePrinter_ = nullptr;
  if (!go) return;
  QPrintPreviewDialog preview(&printer, GetWidget());
  QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
                   [this, &info](QPrinter* p) {
                     // The preview may ask for its pages repeatedly. Each run gets its own copy,
                     // so what a view changes in one does not carry over to the next.
                     PrintInfo job = info;
                     PrintOn(*p, job);
                   });
  preview.exec();
  OnEndPrintPreview();
}

// ---------------------------------------------------------------- ScrollView

void ScrollView::SetScrollSizes(int mapMode, Size total, Size page, Size line) {
  mapMode_ = mapMode;
  total_ = total;
  // A zero step is derived: a total of 2000 by 500 gives pages of 200 by 50 and lines of 20 by 5.
  // If either part is set, the given size is taken whole, its zero included.
  page_ = page.cx || page.cy ? page : Size{total.cx / 10, total.cy / 10};
  line_ = line.cx || line.cy ? line : Size{total.cx / 100, total.cy / 100};
  UpdateBars();
}

// The sizes are turned into device pixels with the screen's mapping for the mode.
void ScrollView::UpdateBars() {
  // The cast holds because View::Create makes the widget, and makes it a ViewWidget.
  auto* w = static_cast<ViewWidget*>(GetWidget());
  if (!w) return;
  Mapping m(w->logicalDpiX(), w->logicalDpiY());
  m.SetMapMode(mapMode_);
  Size t = m.LPtoDP(total_), pg = m.LPtoDP(page_), ln = m.LPtoDP(line_);
  w->SetScrollRange(t, pg, ln);
}

// In device pixels, unlike GetTotalSize, which is in logical units.
Point ScrollView::GetScrollPosition() const { return DeviceScrollOffset(); }

void ScrollView::ScrollToPosition(Point p) {
  if (auto* w = static_cast<ViewWidget*>(GetWidget())) {
    // The bars clamp values outside their range.
    w->horizontalScrollBar()->setValue(p.x);
    w->verticalScrollBar()->setValue(p.y);
  }
}

Point ScrollView::DeviceScrollOffset() const {
  if (auto* w = static_cast<ViewWidget*>(GetWidget()))
    return {w->horizontalScrollBar()->value(), w->verticalScrollBar()->value()};
  return {};
}

void ScrollView::OnHScroll(int code, int pos) {
  auto* w = static_cast<ViewWidget*>(GetWidget());
  if (w && (code == SB_THUMBTRACK || code == SB_THUMBPOSITION)) w->horizontalScrollBar()->setValue(pos);
}

void ScrollView::OnVScroll(int code, int pos) {
  auto* w = static_cast<ViewWidget*>(GetWidget());
  if (w && (code == SB_THUMBTRACK || code == SB_THUMBPOSITION)) w->verticalScrollBar()->setValue(pos);
}

Size ScrollView::GetFullClientSize() const {
  if (auto* w = static_cast<ViewWidget*>(GetWidget())) {
    const QSize s = w->FullViewportSize();
    return {s.width(), s.height()};
  }
  return {};
}

int ScrollView::GetVerticalBarWidth() const {
  if (auto* w = static_cast<ViewWidget*>(GetWidget())) return w->verticalScrollBar()->sizeHint().width();
  return 0;
}

int ScrollView::GetHorizontalBarHeight() const {
  if (auto* w = static_cast<ViewWidget*>(GetWidget())) return w->horizontalScrollBar()->sizeHint().height();
  return 0;
}

void ScrollView::SetVerticalBarAlwaysShown(bool shown) {
  if (auto* w = static_cast<ViewWidget*>(GetWidget()))
    w->setVerticalScrollBarPolicy(shown ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAsNeeded);
}

void ScrollView::OnPrepareDC(DC* dc, PrintInfo* info) {
  dc->SetMapMode(mapMode_);
  if (!dc->IsPrinting()) {
    Point off = DeviceScrollOffset();
    // Scrolled down by 120 pixels, the origin moves to -120, so what lay at 120 appears at the top
    // edge. A printed page ignores the scroll position.
    dc->SetViewportOrg(-off.x, -off.y);
  }
  View::OnPrepareDC(dc, info);
}

}  // namespace plat
