#include "foundation/ui/menuvcpopup.h"

#include "platform/filechoice.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "platform/ui/drawing/chartwidget.h"
#include "platform/ui/dialogs/dialog.h"
#include "platform/ui/dialogs/tableeditor.h"
#include "platform/ui/drawing/text.h"
#include "platform/ui/printing/printdialog.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QLayout>
#include <QMenu>
#include <QPrinter>
#include <QWidget>

#include <cctype>
#include <cstdlib>

namespace qvdlg {
namespace {

std::string Upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// The chart's data in a table: a heading row of series names, then category and values.
class ChartDataDialog : public plat::Dialog {
public:
  explicit ChartDataDialog(plat::ChartWidget* chart) : plat::Dialog(nullptr, "Chart Data"), chart_(chart) {
    GetWindow()->layout()->addWidget(editor_.GetWidget());
    AddOkCancel();
  }
  bool OnInitDialog() override {
    int rows = chart_->RowCount(), cols = chart_->ColumnCount();
    editor_.SetMaxRow(rows);
    editor_.SetMaxCol(cols);
    for (int c = 0; c < cols; ++c) editor_.SetColumnHeading(c + 1, chart_->SeriesName(c));
    for (int r = 0; r < rows; ++r) {
      const auto& cats = chart_->Categories();
      if (static_cast<size_t>(r) < cats.size()) editor_.SetRowHeading(r + 1, cats[static_cast<size_t>(r)]);
      for (int c = 0; c < cols; ++c) editor_.SetNumber(r + 1, c + 1, chart_->Value(r, c));
    }
    return true;
  }
  void OnOK() override {
    for (int r = 0; r < editor_.GetMaxRow(); ++r)
      for (int c = 0; c < editor_.GetMaxCol(); ++c) {
        double v = 0;
        if (editor_.GetNumber(r + 1, c + 1, v)) chart_->SetValue(r, c, v);
      }
    EndDialog(plat::IdOk);
  }

private:
  plat::ChartWidget* chart_;
  plat::TableEditor editor_;
};

// Tab-delimited text as the chart's data: a first row of names, then rows of values
// after a category cell.
bool PasteChartData(plat::ChartWidget* chart, const std::string& text) {
  std::vector<std::vector<std::string>> rows;
  std::vector<std::string> row;
  std::string cell;
  for (size_t i = 0; i <= text.size(); ++i) {
    char ch = i < text.size() ? text[i] : '\n';
    if (ch == '\t') {
      row.push_back(cell);
      cell.clear();
    } else if (ch == '\n' || ch == '\r') {
      if (ch == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      row.push_back(cell);
      cell.clear();
      if (!(row.size() == 1 && row[0].empty())) rows.push_back(row);
      row.clear();
    } else {
      cell += ch;
    }
  }
  if (rows.size() < 2 || rows[0].size() < 2) return false;
  std::vector<std::string> names(rows[0].begin() + 1, rows[0].end());
  std::vector<std::vector<double>> columns(names.size());
  std::vector<std::string> cats;
  for (size_t r = 1; r < rows.size(); ++r) {
    cats.push_back(rows[r][0]);
    for (size_t c = 0; c < names.size(); ++c) {
      double v = 0;
      if (c + 1 < rows[r].size()) {
        char* end = nullptr;
        v = std::strtod(rows[r][c + 1].c_str(), &end);
      }
      columns[c].push_back(v);
    }
  }
  chart->SetCategories(cats);
  chart->SetSeries(names, columns);
  return true;
}

}  // namespace

CMenuVCPopup::CMenuVCPopup() = default;

CMenuVCPopup::~CMenuVCPopup() {
  delete m_pMenu;
  delete m_pWindow;
}

bool CMenuVCPopup::IsAvailable(int id) {
  switch (id) {
    case ID_CHART_EDITDATA:
    case ID_CHART_SAVEAS:
    case ID_CHART_PRINT:
    case ID_CHART_COPY:
    case ID_CHART_PASTE: return true;
    default: return false;
  }
}

std::string CMenuVCPopup::WithChartExtension(const std::string& path, const std::string& ext) {
  std::string tail = path.size() >= 4 ? path.substr(path.size() - 4) : path;
  return Upper(tail) == Upper(ext) ? path : path + ext;
}

void CMenuVCPopup::CreateMenu(QWidget* chartWindow) {
  if (m_bCreated) return;
  m_pWindow = new QWidget(chartWindow);
  m_pWindow->setObjectName("Popup");
  m_pWindow->setGeometry(0, 0, 100, 100);
  m_pWindow->hide();
  m_pMenu = new QMenu("Chart");
  const struct {
    int id;
    const char* text;
  } items[] = {{ID_CHART_DESIGNER, "Chart Designer..."}, {ID_CHART_EDITDATA, "Edit Chart Data..."},
               {ID_CHART_WIZARD, "Wizard..."},          {ID_CHART_OPEN, "Open..."},
               {ID_CHART_SAVEAS, "Save As..."},         {ID_CHART_PRINT, "Print..."},
               {ID_CHART_COPY, "Copy"},                 {ID_CHART_PASTE, "Paste"}};
  for (const auto& it : items) {
    QAction* a = m_pMenu->addAction(it.text);
    a->setData(it.id);
    a->setEnabled(IsAvailable(it.id));
    int id = it.id;
    QObject::connect(a, &QAction::triggered, m_pMenu, [this, id] { OnCommand(id); });
  }
  m_bCreated = true;
}

void CMenuVCPopup::Attach(plat::ChartPicture* chart) {
  m_pChart = chart;
  if (!m_pMenu) return;
  const bool table = chart && chart->DataChart();
  for (QAction* a : m_pMenu->actions()) {
    const int id = a->data().toInt();
    a->setEnabled(IsAvailable(id) && (table || (id != ID_CHART_EDITDATA && id != ID_CHART_PASTE)));
  }
}

void CMenuVCPopup::TrackPopup(QWidget* chartWindow, int x, int y, plat::ChartPicture* chart) {
  CreateMenu(chartWindow);
  Attach(chart);
  QPoint at = chartWindow ? chartWindow->mapToGlobal(QPoint(x, y)) : QPoint(x, y);
  at.rx() -= m_pMenu->sizeHint().width() / 2;
  m_pMenu->popup(at);
}

bool CMenuVCPopup::OnCommand(int id) {
  if (id < ID_CHART_DESIGNER || id > ID_CHART_PASTE || !m_pChart || !IsAvailable(id)) return false;
  plat::ChartWidget* table = m_pChart->DataChart();
  if ((id == ID_CHART_EDITDATA || id == ID_CHART_PASTE) && !table) return false;
  switch (id) {
    case ID_CHART_EDITDATA: {
      ChartDataDialog dialog(table);
      dialog.DoModal();
      return true;
    }
    case ID_CHART_SAVEAS: {
      std::string keep = plat::CurrentFolder();
      plat::FileChoiceRequest req;
      req.kind = plat::FileChoiceRequest::Kind::Save;
      req.title = "Save As";
      req.filter = "Windows Bitmap (*.bmp)|*.bmp||";
      auto chosen = plat::ChooseFile(req);
      plat::SetCurrentFolder(keep);
      if (!chosen) return true;
      std::string path = WithChartExtension(*chosen, ".bmp");
      if (!m_pChart->SaveBitmap(path))
        plat::MessageBox("Could not write " + path, {}, plat::Buttons::Ok, plat::Icon::Stop);
      return true;
    }
    case ID_CHART_PRINT: {
      QPrinter printer(QPrinter::HighResolution);
      if (plat::ExecPrintDialog(printer, m_pChart->GetWidget())) m_pChart->Print(printer);
      return true;
    }
    case ID_CHART_COPY: m_pChart->CopyToClipboard(); return true;
    case ID_CHART_PASTE:
      PasteChartData(table, plat::FromQString(QApplication::clipboard()->text()));
      return true;
    default: return false;
  }
}

}  // namespace qvdlg
