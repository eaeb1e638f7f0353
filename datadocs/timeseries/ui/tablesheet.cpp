/*
 * Lets the user describe a wind frequency table in five wizard pages and shows the table as read
 * with that description. The pages hold a reference to one shared sheet state, so what one page
 * stores is what the next one reads; the format chosen on the first page, for instance, decides
 * which fields the second enables. The summary page reads the table file again at each activation,
 * and the number of rows read decides whether the user may go on and is offered to save the
 * definition. The sheet keeps a list of dialog ids in step with its pages to find the help topic.
 * Its outcome is left in ResultCode, apart from the value DoModal returns.
 */
#include "datadocs/timeseries/ui/tablesheet.h"

#include "datadocs/timeseries/tablefreqdistcfg.h"
#include "datadocs/timeseries/ui/configtitledlg.h"
#include "datadocs/timeseries/ui/wizardpagekit.h"
#include "foundation/globalvars.h"
#include "foundation/ui/indexdialog.h"
#include "platform/filechoice.h"
#include "platform/messagebox.h"
#include "platform/paths.h"

#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <cmath>

namespace {

using qvwizard::AddRadios;
using qvwizard::Group;
using qvwizard::PageLayout;
using qvwizard::ToFolder;

constexpr int kHelpContextBase = 0x20000;

QLineEdit* AddEdit(plat::Dialog& page, int id, const char* label, QGridLayout* grid, int row) {
  auto* e = new QLineEdit;
  page.AddControl(id, e);
  grid->addWidget(new QLabel(label), row, 0);
  grid->addWidget(e, row, 1);
  return e;
}

void IntField(plat::DataExchange* dx, QWidget* w, int32_t& v, int32_t lo, int32_t hi) {
  // The transfer has to come first, since the range check looks at the value it has just stored.
  plat::DDX_Text(dx, w, v);
  plat::DDV_MinMaxInt(dx, v, lo, hi);
}

void FloatField(plat::DataExchange* dx, QWidget* w, float& v, float lo, float hi) {
  plat::DDX_Text(dx, w, v);
  plat::DDV_MinMaxFloat(dx, v, lo, hi);
}

}  // namespace

// ---- the pages' common part

CTablePage::CTablePage(const std::string& title, int dialogId, CTableSheetState& sheet)
    : plat::PropertyPage(title), m_Sheet(sheet), m_nDialogId(dialogId) {}

CTableSheetData& CTablePage::Data() { return m_Sheet.m_Data; }

// The sheet closes with IdOk whatever the code, so a caller has to read ResultCode to tell the
// outcomes apart. The code is stored before the window is closed; a page without a sheet just
// stores it.
void CTablePage::EndAsFinished(int32_t resultCode) {
  Data().ResultCode = resultCode;
  if (GetSheet()) GetSheet()->GetWindow()->done(plat::IdOk);
}

void CTablePage::Refuse(plat::DataExchange* dx, const CTablePageProblem& p) {
  // Nothing happens when there is no problem or when the exchange has failed already, so the user
  // does not get a second message on top of the first. The control is prepared before Fail so that
  // the failure is tied to it; a problem with control 0 names none.
  if (!p || dx->Failed()) return;
  plat::MessageBox(p.message);
  if (p.control) dx->PrepareCtrl(GetDlgItem(p.control));
  dx->Fail();
}

// ---- Information

CTableInfo::CTableInfo(CTableSheetState& sheet)
    : CTablePage("Frequency Table Information", 410, sheet) {
  auto* layout = PageLayout(*this);
  auto radios = AddRadios(*this, idFree, "Format", {"Free format", "Fixed format"}, layout);
  auto* grid = new QGridLayout;
  AddEdit(*this, kIdcTableHeaders, "Number of header lines :", grid, 0);
  AddEdit(*this, kIdcTableTitleLine, "Header line holding the title :", grid, 1);
  AddEdit(*this, kIdcTableMaxRecords, "Number of rows to read (0 = all) :", grid, 2);
  AddEdit(*this, kIdcTableParameters, "Number of values on each row :", grid, 3);
  AddEdit(*this, kIdcTableFooters, "Number of footer lines :", grid, 4);
  auto* lines = AddEdit(*this, kIdcTableLinesPerRow, "Lines per row :", grid, 5);
  lines->setVisible(false);
  // AddEdit puts the label in column 0 of the same row and returns just the edit, so the label has
  // to be fetched from the grid to be hidden with it.
  grid->itemAtPosition(5, 0)->widget()->setVisible(false);
  layout->addLayout(grid);
  auto* loaded = new QLabel;
  AddControl(kIdcTableLoadedFile, loaded);
  layout->addWidget(loaded);
  auto* init = AddCommandButton(idInitialise, "Initialise from Configuration File",
                                [this] { OnInitialise(); });
  layout->addWidget(init);
  layout->addStretch();
  QObject::connect(radios[0], &QRadioButton::clicked, GetWindow(), [this] { OnFormat(0); });
  QObject::connect(radios[1], &QRadioButton::clicked, GetWindow(), [this] { OnFormat(1); });
}

void CTableInfo::DoDataExchange(plat::DataExchange* dx) {
  CTableGeneral& g = Def().General;
  plat::DDX_Radio(dx, Group(*this, idFree, 2), g.FixedFormat);
  IntField(dx, GetDlgItem(kIdcTableHeaders), g.NoOfHeaders, 0, 100000);
  IntField(dx, GetDlgItem(kIdcTableTitleLine), g.LineTitle, 0, 100000);
  IntField(dx, GetDlgItem(kIdcTableMaxRecords), g.MaximumRecords, 0, 100);
  IntField(dx, GetDlgItem(kIdcTableParameters), g.NoOfParameters, 1, 100);
  IntField(dx, GetDlgItem(kIdcTableFooters), g.NoOfFooters, 0, 10000);
  // The exchange works on a shortened copy, so neither the cut to 260 characters nor a transfer
  // back from the label changes the stored path.
  std::string loaded = Data().LoadedDefinition.substr(0, 260);
  plat::DDX_Text(dx, GetDlgItem(kIdcTableLoadedFile), loaded);
}

bool CTableInfo::OnSetActive() {
  CTablePage::OnSetActive();
  // The format is held twice, in the definition and in the sheet data. It is copied again here
  // because the definition may have changed since the last visit.
  Data().FixedFormat = Def().General.FixedFormat;
  // This is the sheet's first page, so Back is offered just in the embedded case, where
  // OnWizardBack ends the sheet.
  GetSheet()->SetWizardButtons(Data().Embedded ? plat::PSWIZB_BACK | plat::PSWIZB_NEXT
                                           : plat::PSWIZB_NEXT);
  return true;
}

// Both copies are written at the click, without waiting for the next exchange, so they cannot
// differ when the row format page reads the one in the sheet data.
void CTableInfo::OnFormat(int32_t fixed) {
  Def().General.FixedFormat = fixed;
  Data().FixedFormat = fixed;
}

int CTableInfo::OnWizardBack() {
  // The answers are those of the summary page's OnWizardNext: -1 there follows a passed check, -2
  // a refused one. In the embedded case the sheet has just been closed with result 0, so -2 is
  // returned and no page change is asked for.
  if (!Data().Embedded) return -1;
  EndAsFinished(0);
  return -2;
}

void CTableInfo::OnInitialise() {
  ToFolder("Module");
  qvdlg::CIndexDialog dlg("[TABLEWINDFREQDIST]",
                          "Frequency table configuration (*.TFW)|*.TFW|All (*.*)|*.*||",
                          "Frequency Table Configuration Selection", "Index of configuration files",
                          GetGlobalVars().GetFolder("Module"), CIndexFileList::kindText,
                          GetWindow());
  if (dlg.DoModal() == plat::IdOk) {
    Data().LoadedDefinition = dlg.GetPathName();
    // The configuration object works on the shared sheet data, so loading fills the definition the
    // pages edit. The format copy is then renewed, and UpdateData(false) brings the loaded values
    // into the controls; without it the next exchange would write the old contents of the edits
    // over them.
    CTableFreqDistCfg cfg(&Data());
    cfg.OnOpenDocument(dlg.GetPathName());
    Data().FixedFormat = Def().General.FixedFormat;
    UpdateData(false);
  }
  // Reached after a cancelled choice as well, so the project folder is current again either way.
  ToFolder("Project");
}

// ---- Row format and scaling

CTableFormat::CTableFormat(CTableSheetState& sheet)
    : CTablePage("Frequency Table Row Format and Scaling", 420, sheet) {
  auto* layout = PageLayout(*this);
  auto radios = AddRadios(*this, idAtChar, "Start of the table",
                          {"Start  input at character : ", "Start  input at parameter or column :"},
                          layout);
  auto* grid = new QGridLayout;
  AddEdit(*this, kIdcTableFirstChar, "First character :", grid, 0);
  AddEdit(*this, kIdcTableFirstPar, "First parameter or column :", grid, 1);
  AddEdit(*this, kIdcTableCharsPerVal, "Characters per value :", grid, 2);
  AddEdit(*this, kIdcTableScale, "Scale :", grid, 3);
  AddEdit(*this, kIdcTableOffset, "Offset :", grid, 4);
  layout->addLayout(grid);
  // By this formula the offset is added before scaling: with scale 2 and offset 3 a value of 5
  // becomes 2 * (5 + 3) = 16, not 13.
  layout->addWidget(new QLabel("The scaling is applied as :   new  =  scale  *  (old  +  offset)"));
  layout->addStretch();
  QObject::connect(radios[0], &QRadioButton::clicked, GetWindow(), [this] { OnStart(0); });
  QObject::connect(radios[1], &QRadioButton::clicked, GetWindow(), [this] { OnStart(1); });
}

void CTableFormat::DoDataExchange(plat::DataExchange* dx) {
  CTableRowFormat& f = Def().Format;
  plat::DDX_Radio(dx, Group(*this, idAtChar, 2), f.ParamStart);
  IntField(dx, GetDlgItem(kIdcTableFirstChar), f.FirstChar, 1, 1000);
  IntField(dx, GetDlgItem(kIdcTableFirstPar), f.FirstPar, 1, 1000);
  IntField(dx, GetDlgItem(kIdcTableCharsPerVal), f.CharsPerVal, 1, 1000);
  plat::DDX_Text(dx, GetDlgItem(kIdcTableScale), f.DataFact);
  plat::DDX_Text(dx, GetDlgItem(kIdcTableOffset), f.DataOffset);
}

bool CTableFormat::OnSetActive() {
  CTablePage::OnSetActive();
  // A fixed format can only start at a character, because Enable switches the other choice off.
  // The setting is forced before UpdateData(false) so that the radio button shows it, and Enable
  // comes last because it reads the same setting.
  if (Data().FixedFormat) Def().Format.ParamStart = 0;
  UpdateData(false);
  Enable();
  return true;
}

void CTableFormat::OnStart(int32_t paramStart) {
  // The exchange runs first to keep what was typed in the edits. The clicked choice is stored
  // after it, so it is the one that stands when Enable reads the definition.
  UpdateData(true);
  Def().Format.ParamStart = paramStart;
  Enable();
}

// Works from the stored settings, not from the radio buttons, so they must be up to date before
// the call. Free format starting at a parameter enables the first parameter alone; free format
// starting at a character enables the first character alone; fixed format, with its start forced
// to a character, enables the first character and the characters per value.
void CTableFormat::Enable() {
  const bool fixed = Data().FixedFormat != 0;
  const bool atPar = Def().Format.ParamStart == 1;
  GetDlgItem(idAtPar)->setEnabled(!fixed);
  GetDlgItem(kIdcTableCharsPerVal)->setEnabled(fixed);
  GetDlgItem(kIdcTableFirstPar)->setEnabled(atPar);
  GetDlgItem(kIdcTableFirstChar)->setEnabled(!atPar);
}

// ---- Orientation

CTableOrient::CTableOrient(CTableSheetState& sheet)
    : CTablePage("Table Orientation - Wind Speed & Direction Specification", 430, sheet) {
  auto* layout = PageLayout(*this);
  AddRadios(*this, idColsAreDirs, "Orientation",
            {"Columns are different directions, rows are different wind speeds",
             "Columns are different wind speeds, rows are different directions"},
            layout);
  auto* grid = new QGridLayout;
  AddEdit(*this, kIdcTableVelMinimum, "First wind speed", grid, 0);
  AddEdit(*this, kIdcTableVelBinWidth, "Wind speed bin width", grid, 1);
  layout->addLayout(grid);
  AddRadios(*this, idVelAt, "Wind speed at : ", {"Beginning", "Middle", "End   of data bin"}, layout);
  auto* grid2 = new QGridLayout;
  AddEdit(*this, kIdcTableDirMinimum, "First wind direction", grid2, 0);
  AddEdit(*this, kIdcTableDirBinWidth, "Wind direction bin width", grid2, 1);
  layout->addLayout(grid2);
  AddRadios(*this, idDirAt, "Wind direction at : ", {"Beginning", "Middle", "End   of data bin"},
            layout);
  layout->addStretch();
}

void CTableOrient::DoDataExchange(plat::DataExchange* dx) {
  CTableOrientation& o = Def().Orientation;
  plat::DDX_Radio(dx, Group(*this, idColsAreDirs, 2), o.DirAlongCols);
  FloatField(dx, GetDlgItem(kIdcTableVelMinimum), o.VelMinimum, -5, 100);
  FloatField(dx, GetDlgItem(kIdcTableVelBinWidth), o.VelBinWidth, 0.1f, 100);
  plat::DDX_Radio(dx, Group(*this, idVelAt, 3), o.VelLocation);
  FloatField(dx, GetDlgItem(kIdcTableDirMinimum), o.DirMinimum, -360, 360);
  // The narrowest width of 10 degrees divides a full circle into 36 bins, the widest into one.
  FloatField(dx, GetDlgItem(kIdcTableDirBinWidth), o.DirBinWidth, 10, 360);
  plat::DDX_Radio(dx, Group(*this, idDirAt, 3), o.DirLocation);
  // The check of the fields against each other waits until the values are being saved and each has
  // passed its own range, so neither the bin count nor the check works on a rejected value. The
  // count is stored even if the orientation is then refused.
  if (dx->m_bSaveAndValidate && !dx->Failed()) {
    m_nDirectionBins = o.DirectionBins();
    Refuse(dx, CheckTableOrientation(o));
  }
}

// ---- Units

CTableUnits::CTableUnits(CTableSheetState& sheet) : CTablePage("Frequency Table Units", 440, sheet) {
  auto* layout = PageLayout(*this);
  AddRadios(*this, idVel, "Wind speed units",
            {"metres per second", "knots", "miles per hour", "feet per second", "km per hour"},
            layout);
  auto data = AddRadios(*this, idHours, "Table values", {"Hours", "Percentage of year"}, layout);
  auto* grid = new QGridLayout;
  AddEdit(*this, kIdcTableCalms, "Number of calm hours NOT in the data : ", grid, 0);
  layout->addLayout(grid);
  layout->addStretch();
  // The click is written to the definition directly because Enable looks there; without that the
  // calm hours field would follow the previous choice until the next exchange.
  QObject::connect(data[0], &QRadioButton::clicked, GetWindow(), [this] {
    Def().Units.UnitsData = 0;
    Enable();
  });
  QObject::connect(data[1], &QRadioButton::clicked, GetWindow(), [this] {
    Def().Units.UnitsData = 1;
    Enable();
  });
}

void CTableUnits::DoDataExchange(plat::DataExchange* dx) {
  CTableUnitValues& u = Def().Units;
  plat::DDX_Radio(dx, Group(*this, idVel, 5), u.UnitsVel);
  plat::DDX_Radio(dx, Group(*this, idHours, 2), u.UnitsData);
  FloatField(dx, GetDlgItem(kIdcTableCalms), u.NoOfCalms, 0, 100000);
}

bool CTableUnits::OnSetActive() {
  CTablePage::OnSetActive();
  Enable();
  return true;
}

// Calm hours can be entered when the table holds hours (0), not percentages (1). Disabling the
// field leaves its number in the definition, so it is there again when the user switches back.
void CTableUnits::Enable() { GetDlgItem(kIdcTableCalms)->setEnabled(Def().Units.UnitsData == 0); }

// ---- Summary

CTableSummary::CTableSummary(CTableSheetState& sheet)
    : CTablePage("Frequency Table Summary", 450, sheet) {
  auto* layout = PageLayout(*this);
  layout->addWidget(new QLabel(
      "The table below shows the frequency table as intepreted by your definition.\n If there "
      "appear to be errors review your definition of the file."));
  m_pList = new QTreeWidget;
  m_pList->setRootIsDecorated(false);
  m_pList->setUniformRowHeights(true);
  AddControl(kIdcTableList, m_pList);
  layout->addWidget(m_pList);
}

bool CTableSummary::OnSetActive() {
  CTablePage::OnSetActive();
  // Finish replaces Next when the sheet runs on its own. Embedded, the buttons stay as they are
  // and the same check runs through OnWizardNext.
  if (!Data().Embedded) GetSheet()->SetWizardButtons(plat::PSWIZB_BACK | plat::PSWIZB_FINISH);
  // The list, the message and the row count of an earlier visit are cleared before anything can
  // return early. Otherwise CheckAndOfferSave could accept rows that belong to a previous
  // definition.
  m_pList->clear();
  m_pList->setColumnCount(0);
  m_strLastMessage.clear();
  Data().RowsRead = 0;
  if (Data().TableFile.empty()) return true;
  CTableSummaryList list;
  m_strLastMessage = ReadTableSummary(Data(), &list);
  // A failed read still activates the page, with an empty list. The message is kept, so
  // CheckAndOfferSave can show the reason again when the user tries to go on.
  if (!m_strLastMessage.empty()) {
    plat::MessageBox(m_strLastMessage);
    return true;
  }
  // A scale factor of zero or less counts as 1, which keeps the columns from collapsing. At 1.5
  // the first column is 35 * 1.5 = 52.5, rounded to 53 pixels, and the others are 75.
  const double f = GetGlobalVars().PixelScaleFactor > 0 ? GetGlobalVars().PixelScaleFactor : 1.0;
  QStringList headers;
  for (const std::string& h : list.headers) headers << QString::fromStdString(h);
  m_pList->setColumnCount(headers.size());
  m_pList->setHeaderLabels(headers);
  m_pList->header()->setStretchLastSection(false);
  for (int c = 0; c < headers.size(); ++c) {
    m_pList->setColumnWidth(c, static_cast<int>(std::lround((c == 0 ? 35 : 50) * f)));
    if (c > 0) m_pList->headerItem()->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
  }
  for (const auto& row : list.rows) {
    auto* item = new QTreeWidgetItem;
    for (size_t c = 0; c < row.size(); ++c) {
      item->setText(static_cast<int>(c), QString::fromStdString(row[c]));
      if (c > 0) item->setTextAlignment(static_cast<int>(c), Qt::AlignRight | Qt::AlignVCenter);
    }
    m_pList->addTopLevelItem(item);
  }
  return true;
}

// Shared by Next and Finish. It refuses when no row was read or when the definition does not fit
// the number of rows, each time with a message. Otherwise it returns true whether or not the user
// saves, as saving is optional.
bool CTableSummary::CheckAndOfferSave() {
  // Without rows there is nothing to go on with: the reason stays in front of the user.
  if (Data().RowsRead < 1) {
    plat::MessageBox(m_strLastMessage.empty() ? std::string("No valid data was found")
                                              : m_strLastMessage);
    return false;
  }
  if (const CTablePageProblem p = CheckTableSummary(Def(), Data().RowsRead)) {
    plat::MessageBox(p.message);
    return false;
  }
  OfferToSaveDefinition(GetWindow(), "Frequency table configuration (*.TFW)|*.TFW||", "TFW",
                        m_Sheet.m_RunTitleDialog,
                        [this](const std::string& path, const std::string& title) {
                          // The configuration is built on the shared data, so the file gets the
                          // definition as the pages left it. Title and output format have to be
                          // set before OnSaveDocument, which does the writing.
                          CTableFreqDistCfg cfg(&Data());
                          cfg.m_header.Title = title;
                          cfg.m_nOutputFormat = 5;
                          cfg.OnSaveDocument(path);
                        });
  return true;
}

int CTableSummary::OnWizardNext() { return CheckAndOfferSave() ? -1 : -2; }

// False keeps the sheet from finishing, so the user can go back and correct the definition.
bool CTableSummary::OnWizardFinish() { return CheckAndOfferSave(); }

int CTableSummary::OnWizardBack() {
  // Undoes the Finish button set on activation. The pages between the first and this one do not
  // set the buttons themselves and would otherwise keep showing Finish.
  GetSheet()->SetWizardButtons(plat::PSWIZB_BACK | plat::PSWIZB_NEXT);
  return -1;
}

// ---- the sheet

CTableSheetPages::CTableSheetPages()
    : m_Info(*this), m_Format(*this), m_Orient(*this), m_Units(*this), m_Summary(*this) {}

CTableSheet::CTableSheet(QWidget* parent) : plat::PropertySheet("Table Data", parent) {
  for (CTablePage* p : std::initializer_list<CTablePage*>{&m_Info, &m_Format, &m_Orient, &m_Units,
                                                          &m_Summary}) {
    AddPage(p);
    // Each id is pushed right after its page is added, so a page and its dialog id share the same
    // index; the help handler relies on that.
    m_dialogIds.push_back(p->DialogId());
  }
  SetWizardMode();
  SetHelp([this] {
    const int page = GetActiveIndex();
    // The index is checked at both ends, as there may be no active page or one without an id. For
    // the first page the topic is 0x20000 + 410 = 131482.
    if (m_Help && page >= 0 && page < static_cast<int>(m_dialogIds.size()))
      m_Help(kHelpContextBase + m_dialogIds[static_cast<size_t>(page)]);
  });
}

CTableSheet::~CTableSheet() = default;

// Further pages should come in through this method: one added by AddPage alone would have no id,
// and the ids of pages added after it would sit one place too low.
void CTableSheet::AddCallerPage(plat::PropertyPage* page, int dialogId) {
  AddPage(page);
  m_dialogIds.push_back(dialogId);
}

int CTableSheet::RunModal() {
  // The code is preset before the pages run, so 2 is what the caller finds unless something sets
  // another, as EndAsFinished does. Setting it here also clears the result of an earlier run.
  m_Data.ResultCode = 2;
  if (m_Data.Offset) {
    QDialog* w = GetWindow();
    // The shift is relative to the window's present position, so it has to be made before DoModal,
    // which does not return until the sheet is closed.
    w->move(w->pos() + QPoint(25, 25));
  }
  return DoModal();
}
