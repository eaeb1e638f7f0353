/*
 * Builds the flicker program's small dialogs and moves their values between controls and members.
 * The constructors create the controls and register them under ids, and the later steps (grouping,
 * enabling, exchange) find them by id, so registration has to come first. Where a dialog has lists
 * or derived values, OnInitDialog prepares them before calling the base class and sets the
 * enabling last. The listing and graph dialogs share one set of receptor helpers, told apart by a
 * table of ids. The real-world dialog exchanges through a local copy, so a failed check leaves the
 * caller's values alone.
 */
#include "flicker/ui/qvshadedialogs.h"

#include "flicker/calc/flikdata.h"
#include "datadocs/timeseriesdefs/ui/timeseriessheet.h"
#include "foundation/globalvars.h"
#include "platform/filechoice.h"
#include "platform/messagebox.h"
#include "platform/paths.h"

#include <QDialog>
#include <QPushButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

// The cast is unchecked and relies on the dialog window having a vertical box layout.
QVBoxLayout* Layout(plat::Dialog& d) { return static_cast<QVBoxLayout*>(d.GetWindow()->layout()); }

// A null layout leaves the placing to the caller, as the wind profile rows do when they put the
// button into a grid.
QRadioButton* Radio(plat::Dialog& d, int id, const char* text, QLayout* layout) {
  auto* r = new QRadioButton(text);
  d.AddControl(id, r);
  if (layout) layout->addWidget(r);
  return r;
}

QCheckBox* Check(plat::Dialog& d, int id, const char* text, QLayout* layout) {
  auto* c = new QCheckBox(text);
  d.AddControl(id, c);
  if (layout) layout->addWidget(c);
  return c;
}

// A null label leaves column 0 free for something the caller puts there; the Z0 and exponent rows
// have their radio button in it.
QLineEdit* Edit(plat::Dialog& d, int id, const char* label, QGridLayout* grid, int row) {
  auto* e = new QLineEdit;
  d.AddControl(id, e);
  if (label) grid->addWidget(new QLabel(label), row, 0);
  grid->addWidget(e, row, 1);
  return e;
}

// Radio buttons that exclude only each other, not the dialog's other radio buttons.
void Group(plat::Dialog& d, std::initializer_list<int> ids) {
  // The group is a child of the window and goes with it. The buttons are looked up by id, so they
  // must be registered before this call.
  auto* group = new QButtonGroup(d.GetWindow());
  for (int id : ids) group->addButton(d.GetDlgButton(id));
}

bool On(const plat::Dialog& d, int id) { return d.GetDlgButton(id)->isChecked(); }

void SetOn(plat::Dialog& d, int id, bool on) { d.GetDlgItem(id)->setEnabled(on); }

// Collects buttons whose ids follow each other without a gap. Their position is the number a radio
// exchange works with: from idMode0 = 5180 with a count of 4 come 5180 to 5183, and mode 2 is
// button 5182. Inserting an id in the middle would shift the stored values.
std::vector<QAbstractButton*> Buttons(const plat::Dialog& d, int first, int count) {
  std::vector<QAbstractButton*> b;
  for (int i = 0; i < count; ++i) b.push_back(d.GetDlgButton(first + i));
  return b;
}

// The exchange comes before the range check so that, when saving, the check sees the number just
// read from the control and not the old one.
void Real(plat::DataExchange* dx, QWidget* c, float& v, const CQvShadeRange& r) {
  plat::DDX_Text(dx, c, v);
  plat::DDV_MinMaxFloat(dx, v, static_cast<float>(r.min), static_cast<float>(r.max));
}

// Like Real, for whole numbers. The limits are cast to int32_t, which drops any fraction they
// have.
void Whole(plat::DataExchange* dx, QWidget* c, int32_t& v, const CQvShadeRange& r) {
  plat::DDX_Text(dx, c, v);
  plat::DDV_MinMaxInt(dx, v, static_cast<int32_t>(r.min), static_cast<int32_t>(r.max));
}

// Clearing first keeps a second initialisation from listing the numbers twice.
void Fill(QComboBox* box, const std::vector<int32_t>& numbers) {
  box->clear();
  for (int32_t n : numbers) box->addItem(QString::number(n));
}

// The house, window and turbine rows of the listing and graph dialogs.
struct ReceptorIds {
  int allHouses, oneHouse, houses, allWindows, oneWindow, window, allTurbines, oneTurbine,
      turbines;
};

// Adds three rows, each with an "all" button, a "one" button and the control that picks the one.
// Each row becomes its own button group, so choosing a house does not clear the window or turbine
// choice.
void AddReceptors(plat::Dialog& d, const ReceptorIds& ids, QVBoxLayout* layout,
                  const char* oneHouse, const char* oneWindow, const char* oneTurbine) {
  auto* grid = new QGridLayout;
  auto row = [&](int r, int all, const char* allText, int one, const char* oneText, int field,
                 QWidget* control) {
    auto* a = new QRadioButton(allText);
    auto* o = new QRadioButton(oneText);
    d.AddControl(all, a);
    d.AddControl(one, o);
    d.AddControl(field, control);
    grid->addWidget(a, r, 0);
    grid->addWidget(o, r, 1);
    grid->addWidget(control, r, 2);
  };
  row(0, ids.allHouses, "All houses", ids.oneHouse, oneHouse, ids.houses, new QComboBox);
  auto* spin = new QSpinBox;
  // A wide starting range, the same as the check in ExchangeReceptors; HouseChanged narrows it
  // once a house is selected.
  spin->setRange(1, 1000);
  row(1, ids.allWindows, "All windows", ids.oneWindow, oneWindow, ids.window, spin);
  row(2, ids.allTurbines, "All turbines", ids.oneTurbine, oneTurbine, ids.turbines, new QComboBox);
  layout->addLayout(grid);
  Group(d, {ids.allHouses, ids.oneHouse});
  Group(d, {ids.allWindows, ids.oneWindow});
  Group(d, {ids.allTurbines, ids.oneTurbine});
}

// In each pair 0 means all and 1 means one. House and turbine are exchanged as positions in their
// lists, not as the numbers shown: with houses {3, 7}, position 1 is house 7. The window is the
// number itself, counted from 1. The position and window are exchanged even when "all" is chosen.
void ExchangeReceptors(plat::Dialog& d, const ReceptorIds& ids, plat::DataExchange* dx,
                       CQvShadeReceptors& r) {
  plat::DDX_Radio(dx, {d.GetDlgButton(ids.allHouses), d.GetDlgButton(ids.oneHouse)}, r.houseChoice);
  plat::DDX_CBIndex(dx, static_cast<QComboBox*>(d.GetDlgItem(ids.houses)), r.housePosition);
  plat::DDX_Radio(dx, {d.GetDlgButton(ids.allWindows), d.GetDlgButton(ids.oneWindow)}, r.windowChoice);
  plat::DDX_Text(dx, d.GetDlgItem(ids.window), r.window);
  // This is just the outer limit. The limit of the chosen house is kept by the spin box range that
  // HouseChanged sets.
  plat::DDV_MinMaxInt(dx, r.window, 1, 1000);
  plat::DDX_Radio(dx, {d.GetDlgButton(ids.allTurbines), d.GetDlgButton(ids.oneTurbine)},
                  r.turbineChoice);
  plat::DDX_CBIndex(dx, static_cast<QComboBox*>(d.GetDlgItem(ids.turbines)), r.turbinePosition);
}

// Has to run before the exchange that loads the dialog, because a position can be selected only in
// a list that is already filled.
void SetUpReceptors(plat::Dialog& d, const ReceptorIds& ids, CQvShadeReceptors& r) {
  Fill(static_cast<QComboBox*>(d.GetDlgItem(ids.houses)), r.houses);
  Fill(static_cast<QComboBox*>(d.GetDlgItem(ids.turbines)), r.turbines);
  // A position left from another run may lie outside the new list and falls back to the first
  // entry: position 5 with 3 houses becomes 0. An empty list gives 0 as well, so 0 does not prove
  // that there is an entry to read.
  if (r.housePosition < 0 || size_t(r.housePosition) >= r.houses.size()) r.housePosition = 0;
  if (r.turbinePosition < 0 || size_t(r.turbinePosition) >= r.turbines.size()) r.turbinePosition = 0;
}

// With the house chosen, the window number keeps within its windows.
void HouseChanged(plat::Dialog& d, const ReceptorIds& ids, CQvShadeReceptors& r) {
  auto* box = static_cast<QComboBox*>(d.GetDlgItem(ids.houses));
  const int h = box->currentIndex();
  // With nothing selected, or no window count for this position, the window number and its range
  // stay as they are. The counts are matched to the houses by position.
  if (h < 0 || size_t(h) >= r.windowCounts.size()) return;
  const int32_t n = r.windowCounts[size_t(h)];
  auto* spin = static_cast<QSpinBox*>(d.GetDlgItem(ids.window));
  // Taken from the control and not from the member, so a number entered since the last exchange is
  // the one that is limited.
  r.window = ClampShadeWindow(spin->value(), n);
  // The upper end never drops below 1: a house with 4 windows gives 1 to 4, a house with none
  // gives 1 to 1.
  spin->setRange(1, n < 1 ? 1 : n);
  spin->setValue(r.window);
}

// Filled by position, so the ids must keep the order of the fields in ReceptorIds. All of them are
// plain ints, and the compiler would not notice two that were swapped.
const ReceptorIds kListIds{CQVListTypeDlg::idAllHouses,   CQVListTypeDlg::idOneHouse,
                           CQVListTypeDlg::idHouses,      CQVListTypeDlg::idAllWindows,
                           CQVListTypeDlg::idOneWindow,   CQVListTypeDlg::idWindow,
                           CQVListTypeDlg::idAllTurbines, CQVListTypeDlg::idOneTurbine,
                           CQVListTypeDlg::idTurbines};
const ReceptorIds kGraphIds{CQVGraphTypeDlg::idAllHouses,   CQVGraphTypeDlg::idOneHouse,
                            CQVGraphTypeDlg::idHouses,      CQVGraphTypeDlg::idAllWindows,
                            CQVGraphTypeDlg::idOneWindow,   CQVGraphTypeDlg::idWindow,
                            CQVGraphTypeDlg::idAllTurbines, CQVGraphTypeDlg::idOneTurbine,
                            CQVGraphTypeDlg::idTurbines};

}  // namespace

// ---- Visibility mode

CQvShadeVisModeDlg::CQvShadeVisModeDlg(QWidget* parent) : plat::Dialog(parent, "Visibility Mode") {
  const char* texts[] = {"No sun intersection with the local horizon",
                         "Old sun's intersection with the local horizon - 5.0.2.1 and previous",
                         "Sun's intersection with the rotor centre horizon",
                         "Sun's intersection with the rotor edges horizon (recommended)"};
  // All four modes get a button, offered or not, so that a button's position stays equal to its
  // mode number.
  for (int i = 0; i < 4; ++i) Radio(*this, idMode0 + i, texts[i], Layout(*this));
  AddOkCancel();
}

bool CQvShadeVisModeDlg::OnInitDialog() {
  plat::Dialog::OnInitDialog();
  // Modes that are not offered are hidden rather than removed; the exchange still counts all four
  // buttons.
  for (int i = 0; i < 4; ++i) GetDlgItem(idMode0 + i)->setVisible(IsOfferedVisibilityMode(i));
  return true;
}

void CQvShadeVisModeDlg::DoDataExchange(plat::DataExchange* dx) {
  plat::DDX_Radio(dx, Buttons(*this, idMode0, 4), m_nMode);
}

// ---- Calculation year

CQvShadeYearDlg::CQvShadeYearDlg(QWidget* parent) : plat::Dialog(parent, "Calculation Year") {
  auto* grid = new QGridLayout;
  Edit(*this, idcShadeYear, "Calculation year :", grid, 0);
  Layout(*this)->addLayout(grid);
  AddOkCancel();
}

void CQvShadeYearDlg::DoDataExchange(plat::DataExchange* dx) {
  Whole(dx, GetDlgItem(idcShadeYear), m_nYear, shaderange::kYear);
}

// ---- Real world data

CQVRealWorldDlg::CQVRealWorldDlg(CQvShadeRealWorldValues& values, QWidget* parent)
    : plat::Dialog(parent, "Real World Data"),
      m_strProjectFolder(GetGlobalVars().GetFolder("Project")), v(values) {
  // The project folder has been read by now and is not read again, so the dialog keeps to one
  // folder even if the global one changes while it is open.
  QVBoxLayout* l = Layout(*this);
  auto* none = Check(*this, idcRealNone, "None specified", l);
  auto* file = new QGridLayout;
  Edit(*this, idcRealFile, "Data file name :", file, 0);
  file->addWidget(AddCommandButton(idcRealBrowse, "Browse", [this] { OnBrowse(); }), 0, 2);
  file->addWidget(AddCommandButton(idcRealDefine, "Define", [this] { OnDefine(); }), 0, 3);
  Edit(*this, idcRealDataYear, "Data year:", file, 1);
  l->addLayout(file);
  Check(*this, idIgnoreYear, "Ignore data year check against calulation", l);
  const char* periods[] = {"Hourly", "Daily", "Monthly"};
  for (int i = 0; i < 3; ++i) Radio(*this, idPeriod0 + i, periods[i], l);
  auto* range = new QLabel;
  AddControl(idRangeText, range);
  l->addWidget(range);
  auto* t0 = Radio(*this, idType0, "Percentage sunlight visibilty", l);
  auto* t1 = Radio(*this, idType0 + 1, "Sun hours in period", l);
  Check(*this, idUseVisibility, "Use sunlight visibility", l);
  auto* wind = new QGridLayout;
  Edit(*this, idMaxAngle, "Maximum wind angle:", wind, 0);
  wind->addWidget(Check(*this, idcRealWindAngle, "Use wind speed angle", nullptr), 0, 2);
  Edit(*this, idMinSpeed, "Minimum wind speed:", wind, 1);
  Edit(*this, idMaxSpeed, "Maximum wind speed:", wind, 2);
  wind->addWidget(Check(*this, idcRealWindSpeed, "Use wind speed", nullptr), 2, 2);
  l->addLayout(wind);
  auto* profile = new QGridLayout;
  profile->addWidget(Radio(*this, idUniform, "Uniform", nullptr), 0, 0);
  profile->addWidget(Radio(*this, idLogarithmic, "Logarithmic,  Z0 =", nullptr), 1, 0);
  Edit(*this, idZ0, nullptr, profile, 1);
  profile->addWidget(Radio(*this, idExponential, "Exponential,  exp =", nullptr), 2, 0);
  Edit(*this, idExponent, nullptr, profile, 2);
  Edit(*this, idReference, "Wind reference  height:", profile, 3);
  l->addLayout(profile);
  AddOkCancel();
  Group(*this, {idPeriod0, idPeriod0 + 1, idPeriod0 + 2});
  Group(*this, {idType0, idType0 + 1});
  Group(*this, {idUniform, idLogarithmic, idExponential});
  // Qt emits clicked for the user's click but not for setChecked, so loading the dialog with the
  // box ticked does not bring up the warning of OnNone.
  QObject::connect(none, &QCheckBox::clicked, GetWindow(), [this] { OnNone(); });
  for (auto* t : {t0, t1})
    QObject::connect(t, &QRadioButton::clicked, GetWindow(), [this] { OnVisibilityType(); });
}

bool CQVRealWorldDlg::OnInitDialog() {
  // The tick is derived from the file name, whatever the caller left in none: no name gives 1, any
  // name gives 0. It has to be set before the base class initialises the dialog, so that the box
  // can show it.
  v.none = v.TimeSeries.empty() ? 1 : 0;
  plat::Dialog::OnInitDialog();
  // A missing year is only reported; the dialog opens all the same.
  if (v.ShadowYear == 0) plat::MessageBox("The calculation year has not been set.");
  Enable();
  return true;
}

void CQVRealWorldDlg::Enable() {
  // The state comes from the box on screen, not from v.none, which may be behind it between
  // exchanges.
  const bool on = !On(*this, idcRealNone);
  // Walks through the registered controls, so a newly added one is covered without a change here.
  // The box itself must stay enabled to be unticked again, and OK and Cancel to leave the dialog.
  for (int id : GetDlgItemIds())
    if (id != idcRealNone && id != plat::IdOk && id != plat::IdCancel) SetOn(*this, id, on);
  // The range text and the label of the visibility box depend on the type: 0 is percentage, 1 is
  // sun hours.
  const int32_t type = On(*this, idType0 + 1) ? 1 : 0;
  SetDlgItemText(idRangeText, RealWorldVisibilityRangeText(type));
  GetDlgButton(idUseVisibility)->setText(QString::fromStdString(RealWorldVisibilityCheckText(type)));
}

// Warns when the box is ticked, not when it is cleared. Nothing is deleted here; the controls are
// merely switched on or off.
void CQVRealWorldDlg::OnNone() {
  if (On(*this, idcRealNone))
    plat::MessageBox("WARNING!\n\n"
                     "If the none specified flag is set all\n"
                     "the data will be deleted if exited by\n"
                     "clicking OK in the main dialog.",
                     {}, plat::Buttons::Ok, plat::Icon::Exclamation);
  Enable();
}

void CQVRealWorldDlg::OnVisibilityType() {
  // This is a full saving exchange, so a bad entry elsewhere in the dialog is already reported on
  // this click. The result is not looked at, because Enable reads the buttons themselves.
  UpdateData(true);
  Enable();
}

void CQVRealWorldDlg::OnBrowse() {
  plat::FileChoiceRequest request;
  request.initialFolder = GetGlobalVars().GetFolder("Module");
  request.filter = "Time series data (*.*)|*.*||";
  // Only the edit's text changes; the name gets into the values with the next saving exchange that
  // passes its checks. A cancelled choice leaves the text alone.
  if (auto chosen = plat::ChooseFile(request)) SetDlgItemText(idcRealFile, *chosen);
  if (!m_strProjectFolder.empty()) plat::SetCurrentFolder(m_strProjectFolder);
}

void CQVRealWorldDlg::OnDefine() {
  std::string file;
  // Read straight from the control, so a name just typed or browsed counts without first
  // validating the rest of the dialog.
  if (QWidget* w = GetDlgItem(idcRealFile)) file = w->property("text").toString().toStdString();
  if (file.empty()) {
    plat::MessageBox("Please select a data file before defining the format");
    return;
  }
  CTimeSeriesSheet sheet(v.timeSeries, GetWindow());
  // The calculation year and the resolved data file have to be in the sheet before it runs,
  // whether through m_RunWizard or RunModal.
  sheet.SetCalcYear(v.ShadowYear);
  sheet.SetDataFileName(CFlikData::ResolveRealWorldPath(m_strProjectFolder, file).c_str());
  if (m_RunWizard)
    m_RunWizard(sheet);
  else
    sheet.RunModal();
  if (!m_strProjectFolder.empty()) plat::SetCurrentFolder(m_strProjectFolder);
}

void CQVRealWorldDlg::DoDataExchange(plat::DataExchange* dx) {
  // Everything is exchanged with this copy. If the third field fails, the first two have not
  // reached v.
  CQvShadeRealWorldValues w = v;
  plat::DDX_Check(dx, GetDlgButton(idcRealNone), w.none);
  // Loading shows the name in the form ShownShadeLayout gives it for the project folder. Saving
  // starts from the stored name, which the text of the edit then replaces.
  std::string file = dx->m_bSaveAndValidate ? w.TimeSeries : ShownShadeLayout(m_strProjectFolder, w.TimeSeries);
  plat::DDX_Text(dx, GetDlgItem(idcRealFile), file);
  plat::DDV_MaxChars(dx, file, 260);
  Whole(dx, GetDlgItem(idcRealDataYear), w.DataYear, shaderange::kDataYear);
  plat::DDX_Check(dx, GetDlgButton(idIgnoreYear), w.IgnoreYear);
  plat::DDX_Radio(dx, Buttons(*this, idPeriod0, 3), w.Period);
  plat::DDX_Radio(dx, Buttons(*this, idType0, 2), w.VisibilityType);
  plat::DDX_Check(dx, GetDlgButton(idUseVisibility), w.UseVisibility);
  Real(dx, GetDlgItem(idMaxAngle), w.MaximumWindAngle, shaderange::kWindAngle);
  plat::DDX_Check(dx, GetDlgButton(idcRealWindAngle), w.UseWindAngle);
  Real(dx, GetDlgItem(idMinSpeed), w.MinimumWindSpeed, shaderange::kWindSpeed);
  Real(dx, GetDlgItem(idMaxSpeed), w.MaximumWindSpeed, shaderange::kWindSpeed);
  plat::DDX_Check(dx, GetDlgButton(idcRealWindSpeed), w.UseWindSpeed);
  // Listed one by one because the ids are in another order than the stored value: uniform is 0,
  // logarithmic 1 and exponential 2, while the ids run uniform 6781, exponential 6782, logarithmic
  // 6783. Taking three ids in sequence would swap the last two profiles.
  plat::DDX_Radio(dx, {GetDlgButton(idUniform), GetDlgButton(idLogarithmic), GetDlgButton(idExponential)},
                  w.Profile);
  Real(dx, GetDlgItem(idZ0), w.Z0, shaderange::kZ0);
  Real(dx, GetDlgItem(idExponent), w.Exponent, shaderange::kExponent);
  Real(dx, GetDlgItem(idReference), w.ReferenceHeight, shaderange::kReferenceHeight);
  // The check across the fields runs only when saving and only once every single field has passed,
  // so it never works on half-read values.
  if (dx->m_bSaveAndValidate && !dx->Failed()) {
    w.TimeSeries = file;
    // The check gets a pointer to the copy, so anything it alters there reaches v only through the
    // assignment below.
    const CQvShadeProblem p = CheckShadeRealWorld(m_strProjectFolder, &w);
    if (p) {
      plat::MessageBox(p.message);
      // The control is named before Fail so that the failure belongs to the field the problem is
      // about.
      dx->PrepareCtrl(GetDlgItem(p.control));
      dx->Fail();
    } else {
      // The values are replaced in one step, including the time-series definition that came along
      // in the copy.
      v = w;
    }
  }
  if (!m_strProjectFolder.empty()) plat::SetCurrentFolder(m_strProjectFolder);
}

// ---- Shutdown list format

CQVShutDownDlg::CQVShutDownDlg(QWidget* parent) : plat::Dialog(parent, "Shutdown List Format") {
  auto* grid = new QGridLayout;
  Edit(*this, idFormat, "Format :", grid, 0);
  // Reset changes only the text on screen. m_strFormat follows with the next saving exchange, so
  // leaving with Cancel keeps the earlier format.
  grid->addWidget(AddCommandButton(idReset, "Reset to Default",
                                   [this] { SetDlgItemText(idFormat, kShadeShutdownDefault); }),
                  0, 2);
  Layout(*this)->addLayout(grid);
  // By this legend "%d/%m %B:%b" stands for "05/03 07:09" on 5 March with a shutdown beginning at
  // nine minutes past seven. Upper and lower case differ: capitals are hours and small letters
  // minutes for the four times.
  Layout(*this)->addWidget(new QLabel(
      "%d  = day as 01 to 31\n%m  = month as 01 to 12\n%y  = year as 00 to 99\n"
      "%Y  = year including the century\n%R  = sunrise time - hours\n"
      "%r  = sunrise time - minutes\n%S  = sunset time - hours\n%s  = sunset time - minutes\n"
      "%B  = begin shutdown time - hours\n%b  = begin shutdown time - minutes\n"
      "%E  = end shutdown time - hours\n%e  = end shutdown time - minutes\n\n"
      "Any other text in the string will be left unchanged.\n"
      "Hours / minutes are shown as HH and MM (24 hour) and will not include summer time."));
  AddOkCancel();
}

void CQVShutDownDlg::DoDataExchange(plat::DataExchange* dx) {
  plat::DDX_Text(dx, GetDlgItem(idFormat), m_strFormat);
  plat::DDV_MaxChars(dx, m_strFormat, 260);
}

// ---- Detailed listing

CQVListTypeDlg::CQVListTypeDlg(QWidget* parent) : plat::Dialog(parent, "Detailed Listing") {
  QVBoxLayout* l = Layout(*this);
  const char* groups[] = {"Group results for each window", "Group results for each house",
                          "Group results for each turbine"};
  // A change of grouping stores the controls first and then works out the enabling again, since
  // the grouping is one of its inputs.
  for (int i = 0; i < 3; ++i)
    QObject::connect(Radio(*this, idGroup0 + i, groups[i], l), &QRadioButton::clicked, GetWindow(),
                     [this] { UpdateData(true); Enable(); });
  auto* each = Check(*this, idEachEvent, "List times for each shadow event", l);
  auto* merged = Check(*this, idMerged, "List merged times", l);
  auto* row = new QHBoxLayout;
  QObject::connect(Check(*this, idShutdown, "Shutdown list", row), &QCheckBox::clicked, GetWindow(),
                   [this] { Enable(); });
  // The format is not part of DoDataExchange. It goes to the nested dialog as a copy and comes
  // back only if that ends with OK.
  row->addWidget(AddCommandButton(idFormat, "Format...", [this] {
    CQVShutDownDlg dlg(GetWindow());
    dlg.m_strFormat = m_strFormat;
    if (dlg.DoModal() == plat::IdOk) m_strFormat = dlg.m_strFormat;
  }));
  l->addLayout(row);
  Check(*this, idDate, "List date instead of day number", l);
  AddReceptors(*this, kListIds, l, "One house", "One window", "One turbine");
  AddOkCancel();
  Group(*this, {idGroup0, idGroup0 + 1, idGroup0 + 2});
  // Each event and merged times exclude each other.
  QObject::connect(each, &QCheckBox::clicked, GetWindow(), [this, merged](bool on) {
    // Only ticking clears the other box, so both may be off together. As setChecked does not emit
    // clicked, the two handlers cannot set each other off.
    if (on) merged->setChecked(false);
    Enable();
  });
  QObject::connect(merged, &QCheckBox::clicked, GetWindow(), [this, each](bool on) {
    if (on) each->setChecked(false);
    Enable();
  });
  for (int id : {idAllHouses, idOneHouse, idAllWindows, idOneWindow, idAllTurbines, idOneTurbine})
    QObject::connect(GetDlgButton(id), &QAbstractButton::clicked, GetWindow(), [this, id] {
      // Switching to one house brings in that house's window limit at once, without waiting for a
      // new selection in the list.
      if (id == idOneHouse) OnHouseChanged();
      Enable();
    });
  QObject::connect(static_cast<QComboBox*>(GetDlgItem(idHouses)), &QComboBox::activated,
                   GetWindow(), [this] { OnHouseChanged(); });
}

bool CQVListTypeDlg::OnInitDialog() {
  // The order matters: the lists are filled and the positions corrected, then the base class
  // initialises the dialog, then the window range is fitted to the selected house, and the
  // enabling comes last because it reads the buttons.
  SetUpReceptors(*this, kListIds, m_r);
  plat::Dialog::OnInitDialog();
  // Called by hand because activated is emitted only when the user picks an entry, not when the
  // code selects one.
  OnHouseChanged();
  Enable();
  return true;
}

void CQVListTypeDlg::OnHouseChanged() { HouseChanged(*this, kListIds, m_r); }

void CQVListTypeDlg::Enable() {
  // The choice is gathered from the controls, not from the members, because most clicks come here
  // without an exchange before them.
  CQvShadeListChoice c;
  for (int i = 0; i < 3; ++i)
    if (On(*this, idGroup0 + i)) c.grouping = i;
  c.eachEvent = On(*this, idEachEvent), c.merged = On(*this, idMerged);
  c.shutdown = On(*this, idShutdown), c.oneHouse = On(*this, idOneHouse);
  c.oneWindow = On(*this, idOneWindow), c.oneTurbine = On(*this, idOneTurbine);
  // ShadeListEnabling decides and this method just applies its answer. A new rule belongs there, a
  // new control in the lines below.
  const CQvShadeListEnabling e = ShadeListEnabling(c);
  for (int id : {idAllHouses, idOneHouse}) SetOn(*this, id, e.houseButtons);
  SetOn(*this, idHouses, e.houseCombo);
  for (int id : {idAllWindows, idOneWindow}) SetOn(*this, id, e.windowButtons);
  SetOn(*this, idWindow, e.windowEdit);
  for (int id : {idAllTurbines, idOneTurbine}) SetOn(*this, id, e.turbineButtons);
  SetOn(*this, idTurbines, e.turbineCombo);
  SetOn(*this, idShutdown, e.shutdown);
  SetOn(*this, idFormat, e.format);
  SetOn(*this, idDate, e.dateDisplay);
  // The caption of the merged-times box changes with the choice as well, so it is set again on
  // each call.
  GetDlgButton(idMerged)->setText(QString::fromStdString(e.mergedText));
}

void CQVListTypeDlg::DoDataExchange(plat::DataExchange* dx) {
  // The exchange takes in every control whether or not it is enabled, so a choice that the
  // grouping has switched off still arrives in the members.
  plat::DDX_Radio(dx, Buttons(*this, idGroup0, 3), m_nGrouping);
  plat::DDX_Check(dx, GetDlgButton(idEachEvent), m_nEachEvent);
  plat::DDX_Check(dx, GetDlgButton(idMerged), m_nMerged);
  plat::DDX_Check(dx, GetDlgButton(idShutdown), m_nShutdown);
  plat::DDX_Check(dx, GetDlgButton(idDate), m_nDate);
  ExchangeReceptors(*this, kListIds, dx, m_r);
}

// ---- Graph

CQVGraphTypeDlg::CQVGraphTypeDlg(QWidget* parent) : plat::Dialog(parent, "Graph") {
  auto* box = new QGroupBox("Shadow Receptors");
  auto* l = new QVBoxLayout(box);
  AddReceptors(*this, kGraphIds, l, "One house  ID :", "One window :", "One turbine   ID :");
  Check(*this, idRealWorld, "Graph real World data", l);
  Layout(*this)->addWidget(box);
  AddOkCancel();
  QObject::connect(GetDlgButton(idAllHouses), &QAbstractButton::clicked, GetWindow(), [this] {
    // The other controls are stored first; otherwise the reload below would put older member
    // values back over what the user has entered.
    UpdateData(true);
    m_r.houseChoice = 0;
    // A window number belongs to one house, so going back to all houses also goes back to all
    // windows.
    m_r.windowChoice = 0;
    UpdateData(false);
    Enable();
  });
  // The "All houses" button is left out because its own handler above already ends with Enable.
  for (int id : {idOneHouse, idAllWindows, idOneWindow, idAllTurbines, idOneTurbine})
    QObject::connect(GetDlgButton(id), &QAbstractButton::clicked, GetWindow(), [this] { Enable(); });
  QObject::connect(static_cast<QComboBox*>(GetDlgItem(idHouses)), &QComboBox::activated,
                   GetWindow(), [this] { OnHouseChanged(); });
}

bool CQVGraphTypeDlg::OnInitDialog() {
  // Same order as in the listing dialog: lists, base class, window range, enabling.
  SetUpReceptors(*this, kGraphIds, m_r);
  plat::Dialog::OnInitDialog();
  OnHouseChanged();
  Enable();
  return true;
}

void CQVGraphTypeDlg::OnHouseChanged() { HouseChanged(*this, kGraphIds, m_r); }

void CQVGraphTypeDlg::Enable() {
  // m_bUsesRealWorld has no control here. The caller must set it before the dialog is shown, as
  // the enabling of the real-world box is worked out from it.
  const CQvShadeGraphEnabling e = ShadeGraphEnabling(On(*this, idOneHouse), On(*this, idOneWindow),
                                                     On(*this, idOneTurbine), m_bUsesRealWorld);
  SetOn(*this, idHouses, e.houseCombo);
  for (int id : {idAllWindows, idOneWindow}) SetOn(*this, id, e.windowButtons);
  SetOn(*this, idWindow, e.windowEdit);
  SetOn(*this, idTurbines, e.turbineCombo);
  SetOn(*this, idRealWorld, e.realWorld);
}

void CQVGraphTypeDlg::DoDataExchange(plat::DataExchange* dx) {
  ExchangeReceptors(*this, kGraphIds, dx, m_r);
  plat::DDX_Check(dx, GetDlgButton(idRealWorld), m_nRealWorld);
}

// ---- Flicker map

CQvShadeMapGridDlg::CQvShadeMapGridDlg(std::string runPath, QWidget* parent)
    : plat::Dialog(parent, "Shadow Flicker Map"), m_strRunPath(std::move(runPath)) {
  auto* grid = new QGridLayout;
  Edit(*this, idViewHeight, "View height (m) :", grid, 0);
  grid->addWidget(new QLabel("Grid file for total flicker :"), 1, 0);
  // Uses the member because the runPath parameter has been moved from by now. Both names are
  // worked out once, false for the total and true for the files per turbine, and do not depend on
  // the view height.
  auto* total = new QLabel(QString::fromStdString(ShadeMapGridName(m_strRunPath, false)));
  AddControl(idTotal, total);
  grid->addWidget(total, 1, 1);
  grid->addWidget(new QLabel("Grid file for each turbine :"), 2, 0);
  auto* each = new QLabel(QString::fromStdString(ShadeMapGridName(m_strRunPath, true)));
  AddControl(idPerTurbine, each);
  grid->addWidget(each, 2, 1);
  Layout(*this)->addLayout(grid);
  Layout(*this)->addWidget(new QLabel(
      "Shadow flicker grid files (named *.KGM and *.KTM) will be created in the\n"
      "\\ShadowFlicker\\Results sub-folder of the project.\n\n"
      "Use the Designer or the Grid Viewer to view the grid files."));
  AddOkCancel();
}

void CQvShadeMapGridDlg::DoDataExchange(plat::DataExchange* dx) {
  // The view height is the only value exchanged; the two file names are labels for reading.
  Real(dx, GetDlgItem(idViewHeight), m_fViewHeight, shaderange::kViewHeight);
}
