/*
 * Builds the pages of a yield-run property sheet and carries settings between a CYieldRunSettings
 * and the controls. The page set holds the pages, and Load copies a run into their members; each
 * page's DoDataExchange then moves members to and from its controls, and Store writes the members
 * back to a run. Pages reach one another through m_pSet, and most of their code also copes with a
 * null m_pSet. The wind-files page depends on the data-files page, taking the layout name and the
 * stepping flag from it, so it reads the layout again when revisited. File names are kept relative
 * to the project folder where they can be.
 */
#include "optimisation/yieldpages/ui/qvyieldpages.h"

#include "datadocs/project/qvproject.h"
#include "datadocs/settings/yieldrunsettings.h"
#include "foundation/files/pathutil.h"
#include "foundation/ui/indexdialog.h"
#include "platform/messagebox.h"
#include "platform/paths.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdio>

namespace {

// Names already stored relative keep their form, so a run accepted unchanged saves the same.
std::string Relative(const std::string& folder, const std::string& name) {
  // A name counts as full when it starts with a slash or backslash, or has a colon in second
  // place. So "C:\Jobs\a.QVL" is converted, while "WindData\a.QVR" and an empty name come back as
  // they are.
  const bool full = !name.empty() && (name[0] == '/' || name[0] == '\\' ||
                                      (name.size() > 1 && name[1] == ':'));
  return folder.empty() || !full ? name : MakeRelativePath(folder, name);
}

// Without a project folder the name passes through, so a start folder such as "WindData" stays a
// bare relative name.
std::string Full(const std::string& folder, const std::string& name) {
  return folder.empty() ? name : MakeFullPath(folder, name);
}

const char kNoAnemometers[] = "Project or system default do not specify anemometers";

// The chosen path when it lies in the project folder or directly below it, or when the user
// lets it through.
bool CheckInProjectFolder(const std::string& projectFolder, const std::string& path, bool ask) {
  // The question appears only for a path outside the project and with ask set; with ask false any
  // path is accepted.
  if (IsInOrDirectlyBelowProject(projectFolder, path) || !ask) return true;
  return plat::MessageBox(path + " \n\nis not from the project folder - Continue?", {},
                          plat::Buttons::OkCancel, plat::Icon::Exclamation) != plat::IdCancel;
}

// The index dialog on a tag; the chosen file (empty on Cancel or a refused folder).
std::string ChooseFile(const std::string& projectFolder, const std::string& start, const char* tag,
                       const char* filter, const char* title, const char* caption, bool ask,
                       QWidget* parent) {
  std::string chosen;
  {
    // The inner block destroys the dialog before the current folder is changed below.
    qvdlg::CIndexDialog dlg(tag, filter, title, caption, start, CIndexFileList::kindText, parent);
    // The folder question is reached only after OK; refusing it leaves chosen empty, which callers
    // treat exactly like Cancel.
    if (dlg.DoModal() == plat::IdOk && CheckInProjectFolder(projectFolder, dlg.GetPathName(), ask))
      chosen = dlg.GetPathName();
  }
  // Done after Cancel as well as OK. The layout Browse button starts from the current folder, so
  // the last folder visited in the dialog must not linger there.
  if (!projectFolder.empty()) plat::SetCurrentFolder(projectFolder);
  return chosen;
}

}  // namespace

// The page base

QGridLayout* CQvYieldPageBase::NewGrid() {
  auto* grid = new QGridLayout;
  // The cast relies on the page window already having a QVBoxLayout. Adding the grid there hands
  // its ownership to that layout, and widgets later placed in the grid become children of the page
  // window.
  static_cast<QVBoxLayout*>(GetWindow()->layout())->addLayout(grid);
  return grid;
}

// Fills columns 0 and 1 of the row and leaves column 2 free for a Browse button. With labelId 0
// the label is not registered as a control, so Show and SetDlgItemText cannot reach it; pass an id
// for any label that must be hidden or reworded.
QLineEdit* CQvYieldPageBase::AddEdit(int id, const std::string& label, QGridLayout* grid, int row,
                                     int labelId) {
  auto* e = new QLineEdit;
  AddControl(id, e);
  auto* l = new QLabel(QString::fromStdString(label));
  if (labelId) AddControl(labelId, l);
  grid->addWidget(l, row, 0);
  grid->addWidget(e, row, 1);
  return e;
}

QAbstractButton* CQvYieldPageBase::AddRadio(int id, const std::string& text, QGridLayout* grid, int row) {
  auto* b = new QRadioButton(QString::fromStdString(text));
  AddControl(id, b);
  grid->addWidget(b, row, 0, 1, 3);
  return b;
}

QAbstractButton* CQvYieldPageBase::AddCheck(int id, const std::string& text, QGridLayout* grid, int row) {
  auto* b = new QCheckBox(QString::fromStdString(text));
  AddControl(id, b);
  grid->addWidget(b, row, 0, 1, 3);
  return b;
}

// Qt makes sibling radio buttons exclusive across the whole parent, so each set of choices on a
// page needs its own group; without it, picking a wake model would clear the turbulence choice.
// The page window owns the group and deletes it.
void CQvYieldPageBase::Group(const std::vector<int>& ids) {
  auto* group = new QButtonGroup(GetWindow());
  for (QAbstractButton* b : Buttons(ids)) group->addButton(b);
}

// The result keeps the order of ids, and the DDX_Radio calls depend on it, because the stored
// number is a position in this list. On the Advanced page idUpmpark is third and m_nDeficit == 2
// stands for it, so reordering a list changes the meaning of saved runs.
std::vector<QAbstractButton*> CQvYieldPageBase::Buttons(const std::vector<int>& ids) const {
  std::vector<QAbstractButton*> out;
  for (int id : ids) out.push_back(GetDlgButton(id));
  return out;
}

// An id without a control is passed over, here and in Enable.
void CQvYieldPageBase::Show(int id, bool shown) {
  if (QWidget* w = GetDlgItem(id)) w->setVisible(shown);
}

void CQvYieldPageBase::Enable(int id, bool on) {
  if (QWidget* w = GetDlgItem(id)) w->setEnabled(on);
}

// Shows the problem, points the exchange at its control and fails it. An empty problem or an
// exchange that has already failed is ignored, so several checks can be chained and the user sees
// one message. It returns normally after failing, so callers must test dx->Failed() before they
// store results or read more files.
void CQvYieldPageBase::Refuse(plat::DataExchange* dx, const CQvYieldPageProblem& p) {
  if (!p || dx->Failed()) return;
  plat::MessageBox(p.message);
  dx->PrepareCtrl(GetDlgItem(p.control));
  dx->Fail();
}

// Data files

CQVYieldFilePage::CQVYieldFilePage(Form form, const std::string& caption)
    : CQvYieldPageBase(caption), m_form(form) {
  // The edit leaves row alone and the Browse button advances it, so label, edit and button share
  // one row. The handlers look at m_pSet when clicked, since the page set fills it in only after
  // the page has been constructed.
  QGridLayout* g = NewGrid();
  int row = 0;
  AddEdit(idLayout, "Layout file :", g, row, idLayoutLabel)->setMaxLength(260);
  g->addWidget(AddCommandButton(idLayoutBrowse, "Browse", [this] {
                 Browse(idLayout, plat::CurrentFolder(), "[QVLAYOUT]",
                        "Layout data (*.QVL)|*.QVL|All (*.*)|*.*||", "Wind Farm Layout Data Selection",
                        "Index of layout data files", true);
               }), row++, 2);
  AddEdit(idRose, "Wind rose file :", g, row, idRoseLabel)->setMaxLength(260);
  g->addWidget(AddCommandButton(idRoseBrowse, "Browse", [this] {
                 const std::string folder = m_pSet ? Full(m_pSet->ProjectFolder(), "WindData") : "";
                 // The stepping flag is read at the click, so one button serves both step and rose
                 // files.
                 if (m_nStepping)
                   Browse(idRose, folder, "[WINDSTEP]", "Step data (*.QVS)|*.QVS|All (*.*)|*.*||",
                          "Step Data Selection", "Index of step data files", true);
                 else
                   Browse(idRose, folder, "[WINDROSE]", "Rose data (*.QVR)|*.QVR|All (*.*)|*.*||",
                          "Wind Rose Data Selection", "Index of wind rose data files", true);
               }), row++, 2);
  AddEdit(idFlow, "Wind flow run :", g, row, idFlowLabel)->setMaxLength(260);
  g->addWidget(AddCommandButton(idFlowBrowse, "Browse", [this] {
                 Browse(idFlow, m_pSet ? Full(m_pSet->ProjectFolder(), "ZedeRazo") : "", "[ZEDERAZO]",
                        "Wind flow data (*.QVF)|*.QVF|All (*.*)|*.*||", "Wind Flow Data Selection",
                        "Index of wind flow data files", true);
               }), row++, 2);
  QObject::connect(AddCheck(idNoFlow, "Do not use wind flow data", g, row++), &QAbstractButton::clicked,
                   GetWindow(), [this] { OnNoZedeRazo(); });
  AddEdit(idTurbine, "Turbine file :", g, row, idTurbineLabel)->setMaxLength(260);
  g->addWidget(AddCommandButton(idTurbineBrowse, "Browse", [this] {
                 // Starts in the project's turbine path, or in the current folder when there is no
                 // project or the path is empty. Turbine files pass ask as false, so one from
                 // outside the project is taken without a question.
                 std::string start = m_pSet && m_pSet->Project() ? m_pSet->Project()->GetTurbinePath() : "";
                 if (start.empty()) start = plat::CurrentFolder();
                 Browse(idTurbine, start, "[TURBINEDATA]", "Turbine data (*.WTD)|*.WTD|All (*.*)|*.*||",
                        "Wind Turbine Data Selection", "Index of wind turbine data files", false);
               }), row++, 2);
  AddCheck(idUseTurbine, "Use this turbine in preference to any specified in the layout file", g, row++);
  QObject::connect(AddCheck(idStepping, "Stepping file", g, row++), &QAbstractButton::clicked,
                   GetWindow(), [this] { OnStepping(); });
}

// Changes only the text of the edit; the matching member follows at the next saving exchange. An
// empty result from ChooseFile leaves the old text in place.
void CQVYieldFilePage::Browse(int edit, const std::string& folder, const char* tag, const char* filter,
                              const char* title, const char* caption, bool ask) {
  const std::string project = m_pSet ? m_pSet->ProjectFolder() : "";
  const std::string chosen = ChooseFile(project, folder, tag, filter, title, caption, ask, GetWindow());
  if (!chosen.empty()) SetDlgItemText(edit, Relative(project, chosen));
}

bool CQVYieldFilePage::OnInitDialog() {
  // A default set starts without layout, rose or turbine names; the flow name is kept.
  if (m_pSet && m_pSet->Options().DefaultSet) m_strLayoutFile.clear(), m_strRoseFile.clear(), m_strTurbineFile.clear();
  plat::PropertyPage::OnInitDialog();
  ApplyNoFlow();
  Enable(idStepping, false);
  Show(idStepping, false);
  // Only the base form has a single rose file of its own.
  const bool roseRow = m_form == kBase;
  for (int id : {int(idRoseLabel), int(idRose), int(idRoseBrowse)}) Show(id, roseRow);
  // These forms fix the stepping flag whatever the run held: kV4 gives 0 and kStep gives 1. The
  // base form keeps the value set by Load.
  if (m_form == kV4) m_nStepping = 0;
  if (m_form == kStep) m_nStepping = 1;
  // This form offers no layout or turbine, and Store correspondingly leaves those names in the run
  // untouched. The hidden box is unchecked as well as the member, because a saving exchange reads
  // the box back.
  if (m_form == kProj) {
    m_nUseTurbineFile = 0, m_nStepping = 0;
    GetDlgButton(idUseTurbine)->setChecked(false);
    for (int id : {int(idLayoutLabel), int(idLayout), int(idLayoutBrowse), int(idTurbineLabel),
                   int(idTurbine), int(idTurbineBrowse), int(idUseTurbine)})
      Show(id, false);
  }
  // The box is hidden and disabled, but DoDataExchange still reads it when saving. Unless it
  // agrees with the flag fixed above, the first save would put the old value back into
  // m_nStepping.
  GetDlgButton(idStepping)->setChecked(m_nStepping != 0);
  return true;
}

// Blanks only the edit. m_strFlowFile keeps its name while the box is checked, ready to be shown
// again.
void CQVYieldFilePage::ApplyNoFlow() {
  SetDlgItemText(idFlow, m_nNoZedeRazo ? "" : m_strFlowFile);
  Enable(idFlow, !m_nNoZedeRazo);
  Enable(idFlowBrowse, !m_nNoZedeRazo);
}

// The edit is read while m_nNoZedeRazo still holds the state from before the click. Were the flag
// updated first, checking the box would lose the typed name, and unchecking it would overwrite the
// kept name with the blanked edit.
void CQVYieldFilePage::OnNoZedeRazo() {
  // Keep what was typed before the box hid it, so unchecking shows it again.
  if (!m_nNoZedeRazo) m_strFlowFile = GetDlgItemText(idFlow);
  m_nNoZedeRazo = GetDlgButton(idNoFlow)->isChecked() ? 1 : 0;
  ApplyNoFlow();
}

void CQVYieldFilePage::OnStepping() {
  m_nStepping = GetDlgButton(idStepping)->isChecked() ? 1 : 0;
  // The Options page holds the run mode as its own value, so it is changed together with the flag
  // here.
  if (m_pSet) m_pSet->m_optPage.m_values.RunMode = m_nStepping;
}

// Loading turns the names relative and fills the controls. Saving reads the controls, then checks
// the entries, reads the layout and the turbine types, and finally makes the names relative again.
// Each stage runs only if the previous one passed, and a default set skips the layout stages.
void CQVYieldFilePage::DoDataExchange(plat::DataExchange* dx) {
  const std::string folder = m_pSet ? m_pSet->ProjectFolder() : "";
  if (!dx->m_bSaveAndValidate) {
    for (std::string* s : {&m_strFlowFile, &m_strLayoutFile, &m_strRoseFile, &m_strTurbineFile})
      *s = Relative(folder, *s);
  }
  // The exchange works on a local copy, since the edit is blank while the no-flow box is checked
  // and saving it straight into m_strFlowFile would wipe the kept name.
  std::string flow = m_nNoZedeRazo ? std::string() : m_strFlowFile;
  plat::DDX_Text(dx, GetDlgItem(idFlow), flow);
  plat::DDX_Text(dx, GetDlgItem(idLayout), m_strLayoutFile);
  plat::DDX_Text(dx, GetDlgItem(idRose), m_strRoseFile);
  plat::DDX_Text(dx, GetDlgItem(idTurbine), m_strTurbineFile);
  plat::DDX_Check(dx, GetDlgButton(idUseTurbine), m_nUseTurbineFile);
  plat::DDX_Check(dx, GetDlgButton(idNoFlow), m_nNoZedeRazo);
  plat::DDX_Check(dx, GetDlgButton(idStepping), m_nStepping);
  if (!dx->m_bSaveAndValidate || dx->Failed()) return;
  // By now m_nNoZedeRazo holds the state of the box, so the name is taken over only when flow data
  // is in use.
  if (!m_nNoZedeRazo) m_strFlowFile = flow;
  if (!folder.empty()) plat::SetCurrentFolder(folder);
  const bool defaultSet = m_pSet && m_pSet->Options().DefaultSet;
  CQVProject* project = m_pSet ? m_pSet->Project() : nullptr;
  const CQvYieldFileValues values{m_strFlowFile, m_strLayoutFile, m_strTurbineFile, m_nUseTurbineFile,
                                  m_nNoZedeRazo};
  // Counted into a local first, so that m_nAnemometers changes only after the entries have been
  // accepted, and not for a default set.
  int32_t anemometers = 0;
  Refuse(dx, CheckYieldFileEntries(project, folder, values, defaultSet ? 1 : 0, &anemometers));
  if (dx->Failed()) return;
  if (!defaultSet) {
    m_nAnemometers = anemometers;
    // The counts are read unless the options switch it off; a page without a set reads them too.
    if (!m_pSet || m_pSet->Options().ReadLayoutTurbines)
      Refuse(dx, ReadYieldLayoutCounts(project, folder, m_strLayoutFile, &m_turbineIds, &m_houseIds));
    if (dx->Failed()) return;
    // Turbine types are read only when the owner has supplied somewhere to put them.
    if (m_pTurbineTypes) {
      const CQvYieldTurbineTypes t = ReadYieldTurbineTypes(
          project, folder, m_strLayoutFile, m_nUseTurbineFile, m_strTurbineFile, m_pTurbineTypes,
          &m_nFirstWithoutNoise);
      // Handled here and not through Refuse, because the read can fail with no problem text.
      // Refuse would ignore an empty problem and let the save succeed, whereas this fails the
      // exchange either way.
      if (!t.ok) {
        if (t.problem) plat::MessageBox(t.problem.message);
        dx->PrepareCtrl(GetDlgItem(t.problem.control));
        dx->Fail();
        return;
      }
    }
    // Reached only when every read above has succeeded, so the callback can use the new counts and
    // turbine types.
    if (m_LayoutRead) m_LayoutRead();
  }
  // A refused save returns before this point and leaves the names as typed.
  for (std::string* s : {&m_strFlowFile, &m_strLayoutFile, &m_strRoseFile, &m_strTurbineFile})
    *s = Relative(folder, *s);
}

// Wind files

CQVYieldAnemPage::CQVYieldAnemPage() : CQvYieldPageBase("Wind Files") {
  // The first six fields only display the layout and the current anemometer. The input is the use
  // box, the file name and the confidence of one rose at a time.
  QGridLayout* g = NewGrid();
  int row = 0;
  AddEdit(idLayoutCount, "Anemometers in the layout :", g, row++)->setReadOnly(true);
  AddEdit(idInUse, "Locations in use :", g, row++)->setReadOnly(true);
  AddEdit(idCurrent, "Anemometer :", g, row++)->setReadOnly(true);
  AddEdit(idIdent, "ID :", g, row++)->setReadOnly(true);
  AddEdit(idEast, "Easting :", g, row++)->setReadOnly(true);
  AddEdit(idNorth, "Northing :", g, row++)->setReadOnly(true);
  QObject::connect(AddCheck(idUse, "Use this file and location", g, row++), &QAbstractButton::clicked,
                   GetWindow(), [this] { OnUse(); });
  AddEdit(idFile, "Wind rose file name :", g, row, idFileLabel)->setMaxLength(260);
  g->addWidget(AddCommandButton(idBrowse, "Browse", [this] { OnBrowse(); }), row++, 2);
  AddEdit(idConfidence, "Confidence level (%) :", g, row++, idConfidenceLabel);
  g->addWidget(AddCommandButton(idPrev, "<< Prev", [this] { OnPrev(); }), row, 0);
  g->addWidget(AddCommandButton(idNext, "Next >>", [this] { OnNext(); }), row++, 1);
}

int32_t CQVYieldAnemPage::RosesInUse() const {
  return static_cast<int32_t>(std::count_if(m_roses.begin(), m_roses.end(),
                                            [](const CQvYieldRose& r) { return r.Use != 0; }));
}

// Builds one entry per rose from the run's parallel arrays. A negative count gives no roses, and
// an array shorter than the count leaves the remaining entries at their defaults.
void CQVYieldAnemPage::LoadRoses(const CYieldRunSettings& run, bool stepping) {
  m_roses.assign(static_cast<size_t>(std::max(run.NoOfRoses, 0)), CQvYieldRose());
  bool oneInUse = false;
  for (size_t i = 0; i < m_roses.size(); ++i) {
    CQvYieldRose& r = m_roses[i];
    if (i < run.m_use.size()) r.Use = run.m_use[i];
    if (i < run.m_east.size()) r.East = run.m_east[i];
    if (i < run.m_north.size()) r.North = run.m_north[i];
    if (i < run.m_confidence.size()) r.Confidence = run.m_confidence[i];
    if (i < run.m_roseFiles.size()) r.File = run.m_roseFiles[i];
    // An unused rose has confidence 0, a rule that OnUse and DoDataExchange keep as well.
    if (!r.Use) r.Confidence = 0.0;
    if (stepping && r.Use) {
      // Stepping allows a single rose: the first one in use is kept at 100 % and later ones are
      // switched off. Use {0, 1, 1} with confidences {30, 60, 80} becomes {0, 1, 0} with {0, 100,
      // 0}; positions and file names are kept.
      r.Use = oneInUse ? 0 : 1;
      r.Confidence = oneInUse ? 0.0 : 100.0;
      oneInUse = true;
    }
  }
  m_nStepping = stepping ? 1 : 0;
}

// Rebuilds the arrays together, so that index i means the same rose in each and all have NoOfRoses
// entries. The count in use is worked out afresh from the entries.
void CQVYieldAnemPage::StoreRoses(CYieldRunSettings& run) const {
  run.NoOfRoses = static_cast<int32_t>(m_roses.size());
  run.m_use.clear(), run.m_east.clear(), run.m_north.clear(), run.m_confidence.clear();
  run.m_roseFiles.clear();
  for (const CQvYieldRose& r : m_roses) {
    run.m_use.push_back(r.Use);
    run.m_east.push_back(r.East);
    run.m_north.push_back(r.North);
    run.m_confidence.push_back(r.Confidence);
    run.m_roseFiles.push_back(r.File);
  }
  run.m_nRosesInUse = RosesInUse();
}

// Refreshes m_anemometers and the stepping flag from the data-files page. It uses that page's
// m_strLayoutFile, so a name still being typed there counts only after an exchange. The result is
// false without a file page or when the reader reports a message; say decides only whether the
// user sees that message.
bool CQVYieldAnemPage::ReadLayout(bool say) {
  if (!m_pFilePage && m_pSet) m_pFilePage = m_pSet->FilePage();
  if (!m_pFilePage) return false;
  m_nStepping = m_pFilePage->m_nStepping;
  const std::string message =
      ReadLayoutAnemometers(m_pSet ? m_pSet->Project() : nullptr, m_pSet ? m_pSet->ProjectFolder() : "",
                            m_pFilePage->m_strLayoutFile, &m_anemometers);
  if (!message.empty() && say) plat::MessageBox(message);
  return message.empty();
}

// Fits m_roses to m_anemometers, so ReadLayout must have run first. The two callbacks let the
// comparison tell the user something or ask a yes/no question. The number of roses may differ
// afterwards, so m_nCurrent has to be clamped before it is used as an index.
void CQVYieldAnemPage::Reconcile() {
  ReconcileRoses(
      &m_roses, m_anemometers,
      [](const std::string& text) { plat::MessageBox(text, {}, plat::Buttons::Ok, plat::Icon::Information); },
      [](const std::string& text) {
        return plat::MessageBox(text, {}, plat::Buttons::YesNo, plat::Icon::Question) == plat::IdYes;
      });
}

// A quiet test: the layout is read without messages and the roses are not altered, though
// m_anemometers and m_nStepping are refreshed. The page passed in is used only if none is known
// yet.
bool CQVYieldAnemPage::MatchesLayout(CQVYieldFilePage* filePage) {
  if (!m_pFilePage) m_pFilePage = filePage;
  ReadLayout(false);
  return RosesMatchLayout(m_roses, m_anemometers);
}

bool CQVYieldAnemPage::OnInitDialog() {
  // Passing true lets the set tell the user when no page specifies anemometers.
  if (m_pSet) m_pFilePage = m_pSet->FilePage(true);
  // The layout is read and the roses fitted to it before any control is filled from them.
  ReadLayout(true);
  Reconcile();
  plat::PropertyPage::OnInitDialog();
  SetDlgItemText(idLayoutCount, std::to_string(m_anemometers.size()));
  UpdateControls();
  m_bJustInitialised = true;
  return true;
}

bool CQVYieldAnemPage::OnSetActive() {
  if (!plat::PropertyPage::OnSetActive()) return false;
  // The first activation follows the initialisation, which has just read the layout.
  if (m_bJustInitialised) {
    // Cleared at once, so only the first activation skips the reading and later visits do it.
    m_bJustInitialised = false;
    return true;
  }
  // The layout may have changed on the data-files page since the last visit.
  ReadLayout(true);
  Reconcile();
  SetDlgItemText(idLayoutCount, std::to_string(m_anemometers.size()));
  // This comes before UpdateControls because the loading exchange clamps m_nCurrent to the new
  // number of roses, and UpdateControls uses it as an index without checking the upper end.
  UpdateData(false);
  UpdateControls();
  return true;
}

// Exchanges only the current rose. Loading copies it into m_nUse, m_strFile and m_dConfidence;
// saving checks those three and writes them back to the same entry.
void CQVYieldAnemPage::DoDataExchange(plat::DataExchange* dx) {
  const std::string folder = m_pSet ? m_pSet->ProjectFolder() : "";
  const int32_t count = static_cast<int32_t>(m_roses.size());
  if (!dx->m_bSaveAndValidate) {
    // m_nCurrent counts from 1. With 3 roses a current of 5 becomes 3, index 2; with none it
    // becomes 1, and index 0 is then past the end, so the defaults below are shown. The inner max
    // keeps the upper bound from falling below the lower one.
    m_nCurrent = std::clamp(m_nCurrent, 1, std::max(count, 1));
    const size_t i = static_cast<size_t>(m_nCurrent - 1);
    // The roses can outnumber the anemometers, for instance after a layout could not be read, so
    // each list has its own range test.
    const CQvYieldAnemometer a = i < m_anemometers.size() ? m_anemometers[i] : CQvYieldAnemometer();
    SetDlgItemText(idCurrent, count ? std::to_string(m_nCurrent) : "");
    SetDlgItemText(idIdent, std::to_string(a.Ident));
    SetDlgItemText(idEast, std::to_string(a.East));
    SetDlgItemText(idNorth, std::to_string(a.North));
    const CQvYieldRose r = i < m_roses.size() ? m_roses[i] : CQvYieldRose();
    m_nUse = r.Use;
    m_dConfidence = r.Use ? r.Confidence : 0.0;
    m_strFile = Relative(folder, r.File);
  }
  plat::DDX_Check(dx, GetDlgButton(idUse), m_nUse);
  plat::DDX_Text(dx, GetDlgItem(idFile), m_strFile);
  plat::DDX_Text(dx, GetDlgItem(idConfidence), m_dConfidence);
  plat::DDV_MinMaxDouble(dx, m_dConfidence, 0.0, 100.0);
  // With no roses there is no entry to write, and the index used below would be out of range.
  if (!dx->m_bSaveAndValidate || dx->Failed() || count == 0) return;
  if (!m_nUse) m_dConfidence = 0.0;
  Refuse(dx, CheckRoseEntry(folder, m_nUse, m_strFile, m_nStepping != 0));
  // Chained after the first check: if that one has already failed the exchange, Refuse shows
  // nothing more.
  if (m_pSet && m_pSet->Options().RosePathLength) Refuse(dx, CheckRosePathLength(folder, m_strFile));
  if (dx->Failed()) return;
  // The entry is touched only after both checks, so a refused input leaves the stored rose as it
  // was.
  CQvYieldRose& r = m_roses[static_cast<size_t>(m_nCurrent - 1)];
  r.Use = m_nUse;
  // Stepping ignores the typed confidence: a used rose gets 100 and an unused one 0.
  r.Confidence = m_nStepping ? (m_nUse ? 100.0 : 0.0) : m_dConfidence;
  r.File = Relative(folder, m_strFile);
}

bool CQVYieldAnemPage::OnKillActive() {
  // The rose on screen is saved first, because the selection check below works on m_roses and not
  // on the controls.
  if (!UpdateData(true)) return false;
  auto ask = [](const std::string& q) {
    return plat::MessageBox(q, {}, plat::Buttons::YesNo, plat::Icon::Question) == plat::IdYes;
  };
  const bool askUnused = m_pSet && m_pSet->Options().AskUnusedRose;
  // An empty function in the last argument means that nothing is asked about unused roses. Both
  // branches are spelled as std::function because the conditional operator needs a common type.
  const CQvYieldRoseProblem p =
      CheckRoseSelection(&m_roses, m_nStepping != 0, ask, askUnused ? std::function<bool(const std::string&)>(ask)
                                                                    : std::function<bool(const std::string&)>());
  if (!p) return true;
  // The problem's rose counts from 0 and m_nCurrent from 1, so rose 2 brings up anemometer 3. A
  // negative number concerns no single rose and leaves the current one on screen.
  if (p.rose >= 0) m_nCurrent = p.rose + 1;
  UpdateData(false);
  UpdateControls();
  // When the problem was already put to the user as a question, its text is not shown a second
  // time.
  if (!p.asked) plat::MessageBox(p.message);
  return false;
}

// Works on the stored rose without a saving exchange, so the click is never refused for a bad file
// name or confidence; those are checked at the next save.
void CQVYieldAnemPage::OnUse() {
  if (m_roses.empty()) return;
  CQvYieldRose& r = m_roses[static_cast<size_t>(m_nCurrent - 1)];
  // Toggles the stored value and does not read the box, which UpdateControls then sets to match.
  r.Use = r.Use ? 0 : 1;
  if (m_nStepping && r.Use) {
    // r refers to an entry of this same list and is cleared with the others, so its values are set
    // again afterwards.
    for (CQvYieldRose& other : m_roses) other.Use = 0, other.Confidence = 0.0;
    r.Use = 1;
    r.Confidence = 100.0;
  }
  if (!r.Use) r.Confidence = 0.0;
  // Keep the typed name and confidence of the current rose.
  r.File = GetDlgItemText(idFile);
  if (!m_nStepping && r.Use) {
    double typed = 0.0;
    // Takes a leading number, so "85%" gives 85; text that does not start with one leaves the
    // stored confidence alone.
    if (std::sscanf(GetDlgItemText(idConfidence).c_str(), "%lf", &typed) == 1) r.Confidence = typed;
  }
  UpdateData(false);
  UpdateControls();
}

void CQVYieldAnemPage::OnPrev() {
  // The current rose is saved before moving, here and in OnNext. If its input is refused the page
  // stays on it, otherwise the loading exchange would overwrite what was typed.
  if (!UpdateData(true)) return;
  if (m_nCurrent > 1) --m_nCurrent;
  UpdateData(false);
  UpdateControls();
}

void CQVYieldAnemPage::OnNext() {
  if (!UpdateData(true)) return;
  if (m_nCurrent < static_cast<int32_t>(m_roses.size())) ++m_nCurrent;
  UpdateData(false);
  UpdateControls();
}

// Fills only the edit; the rose receives the name at the next save or in OnUse.
void CQVYieldAnemPage::OnBrowse() {
  const std::string project = m_pSet ? m_pSet->ProjectFolder() : "";
  const std::string folder = Full(project, "WindData");
  const std::string chosen =
      m_nStepping ? ChooseFile(project, folder, "[WINDSTEP]", "Step data (*.QVS)|*.QVS|All (*.*)|*.*||",
                               "Step Data Selection", "Index of step data files", true, GetWindow())
                  : ChooseFile(project, folder, "[WINDROSE]", "Rose data (*.QVR)|*.QVR|All (*.*)|*.*||",
                               "Wind Rose Data Selection", "Index of wind rose data files", true, GetWindow());
  if (!chosen.empty()) SetDlgItemText(idFile, Relative(project, chosen));
}

// Sets what the exchange does not: captions, enabling and the use box. It expects m_nCurrent to
// lie within 1 and the number of roses whenever there are any.
void CQVYieldAnemPage::UpdateControls() {
  const int32_t count = static_cast<int32_t>(m_roses.size());
  Enable(idFile, count > 0);
  const bool stepping = m_nStepping != 0;
  SetDlgItemText(idFileLabel, stepping ? "Stepping file name :" : "Wind rose file name :");
  SetDlgItemText(idConfidenceLabel, stepping ? "Only one anemometer can be used." : "Confidence level (%) :");
  if (stepping) {
    // The edit is hidden while stepping, yet a save still converts and range-checks its text, so
    // it must hold a number from 0 to 100.
    const bool used = count > 0 && m_roses[static_cast<size_t>(m_nCurrent - 1)].Use;
    SetDlgItemText(idConfidence, used ? "100.0" : "0.0");
  }
  Enable(idConfidence, !stepping);
  Show(idConfidence, !stepping);
  // setChecked does not emit clicked, so this does not call OnUse and toggle the rose again.
  if (count > 0) GetDlgButton(idUse)->setChecked(m_roses[static_cast<size_t>(m_nCurrent - 1)].Use != 0);
  Enable(idUse, count > 0 && m_nCurrent >= 1);
  // With no roses m_nCurrent is 1, so both Prev and Next are disabled.
  Enable(idPrev, m_nCurrent > 1);
  Enable(idNext, m_nCurrent < count);
  SetDlgItemText(idInUse, std::to_string(RosesInUse()));
}

// Averaging

CQVYieldAvePage::CQVYieldAvePage() : CQvYieldPageBase("Averaging") {
  QGridLayout* g = NewGrid();
  int row = 0;
  auto* countLabel = new QLabel("Anemometer locations :");
  AddControl(idCountLabel, countLabel);
  g->addWidget(countLabel, row, 0);
  auto* count = new QLabel;
  AddControl(idCount, count);
  g->addWidget(count, row++, 1);
  AddRadio(idSimple, "Simple average", g, row++);
  AddRadio(idDistance, "Average weighted by distance of turbine from anemometer", g, row++);
  // The row is not advanced, so the edit for the power goes on the same line.
  AddRadio(idPower, "Average weighted by distance raised to power :", g, row);
  auto* power = new QLineEdit;
  AddControl(idPowerEdit, power);
  g->addWidget(power, row++, 2);
  AddRadio(idNearest, "Nearest anemometer", g, row++);
  Group({idSimple, idDistance, idPower, idNearest});
  AddCheck(idUseConfidence, "Use confidence levels", g, row++);
  AddCheck(idAutoHalf, "Automatic half distance", g, row++);
  AddEdit(idHalfDistance, "Half distance (m) :", g, row++, idHalfLabel);
}

bool CQVYieldAvePage::OnInitDialog() {
  // Called for its message only; the page it returns is not needed here.
  if (m_pSet) m_pSet->FilePage(true);
  plat::PropertyPage::OnInitDialog();
  // Hidden but still exchanged, so the half-distance values loaded from a run pass through to
  // Store.
  for (int id : {int(idAutoHalf), int(idHalfDistance), int(idHalfLabel)}) Show(id, false);
  return true;
}

bool CQVYieldAvePage::OnSetActive() {
  if (!plat::PropertyPage::OnSetActive()) return false;
  const bool defaultSet = m_pSet && m_pSet->Options().DefaultSet;
  // A default set has no anemometer count to show, as the data-files page does not store one for
  // it.
  Show(idCountLabel, !defaultSet);
  Show(idCount, !defaultSet);
  if (!defaultSet && m_pSet) {
    // The roses in use are preferred; with none, the count found by the data-files page is shown.
    // No roses in use and 4 anemometers counted there gives 4.
    int32_t n = m_pSet->m_anemPage.RosesInUse();
    if (n < 1) n = m_pSet->FilePage()->m_nAnemometers;
    SetDlgItemText(idCount, std::to_string(n));
  }
  return true;
}

void CQVYieldAvePage::DoDataExchange(plat::DataExchange* dx) {
  plat::DDX_Radio(dx, Buttons({idSimple, idDistance, idPower, idNearest}), m_nAverageType);
  plat::DDX_Text(dx, GetDlgItem(idPowerEdit), m_nAveragePower);
  // The range 1 to 4 applies even when another kind of average is selected.
  plat::DDV_MinMaxInt(dx, m_nAveragePower, 1, 4);
  plat::DDX_Text(dx, GetDlgItem(idHalfDistance), m_nHalfDistance);
  plat::DDV_MinMaxInt(dx, m_nHalfDistance, 1, 100000000);
  plat::DDX_Check(dx, GetDlgButton(idAutoHalf), m_nAutoHalfDistance);
  plat::DDX_Check(dx, GetDlgButton(idUseConfidence), m_nUseConfidence);
}

// Options

CQVYieldOptPage::CQVYieldOptPage() : CQvYieldPageBase("Options") {
  QGridLayout* g = NewGrid();
  int row = 0;
  auto* mode = new QLabel;
  AddControl(idModeLabel, mode);
  g->addWidget(mode, row++, 0, 1, 3);
  AddRadio(idWindFarm, "Wind farm mode", g, row++);
  AddRadio(idSteppingMode, "Stepping mode", g, row++);
  // The run mode and the temperature location are separate choices, hence two groups on this page.
  Group({idWindFarm, idSteppingMode});
  AddEdit(idSteps, "Steps in each wind sector :", g, row++);
  AddEdit(idAltitude, "Average site altitude (m) :", g, row++);
  AddEdit(idTemperature, "Mean annual temperature (deg C) :", g, row++);
  AddRadio(idSeaLevel, "Sea level", g, row++);
  AddRadio(idSiteAltitude, "Site altitude", g, row++);
  Group({idSeaLevel, idSiteAltitude});
  AddEdit(idFirstSpeed, "Minimum wind speed (m/s) :", g, row++);
  AddEdit(idLastSpeed, "Maximum wind speed (m/s) :", g, row++);
  AddEdit(idBinWidth, "Integration steps :", g, row++);
  AddEdit(idTurbSectors, "Sectors on the rotor disc :", g, row++);
}

bool CQVYieldOptPage::OnInitDialog() {
  plat::PropertyPage::OnInitDialog();
  // The label shows the mode in place of the two buttons. They are still exchanged with RunMode,
  // so it keeps its value when the page is saved.
  Show(idWindFarm, false);
  Show(idSteppingMode, false);
  const bool defaultSet = m_pSet && m_pSet->Options().DefaultSet;
  SetDlgItemText(idModeLabel, defaultSet ? "Wind farm or\nstepping mode"
                                         : (m_values.RunMode == 1 ? "Stepping mode" : "Wind farm mode"));
  return true;
}

void CQVYieldOptPage::DoDataExchange(plat::DataExchange* dx) {
  CQvYieldOptValues& v = m_values;
  plat::DDX_Text(dx, GetDlgItem(idAltitude), v.Altitude);
  plat::DDX_Text(dx, GetDlgItem(idTemperature), v.Temperature);
  plat::DDX_Text(dx, GetDlgItem(idLastSpeed), v.LastWindSpeed);
  plat::DDX_Text(dx, GetDlgItem(idFirstSpeed), v.FirstWindSpeed);
  plat::DDX_Text(dx, GetDlgItem(idBinWidth), v.BinWidth);
  plat::DDX_Radio(dx, Buttons({idWindFarm, idSteppingMode}), v.RunMode);
  plat::DDX_Text(dx, GetDlgItem(idSteps), v.StepsPerSector);
  plat::DDX_Radio(dx, Buttons({idSeaLevel, idSiteAltitude}), v.TempLocation);
  plat::DDX_Text(dx, GetDlgItem(idTurbSectors), v.NoOfTurbSectors);
  // The check runs only once every field has been converted, so it judges a complete set of
  // values.
  if (dx->m_bSaveAndValidate && !dx->Failed()) Refuse(dx, CheckYieldOptions(v));
}

// Advanced

CQVYieldAdvPage::CQVYieldAdvPage() : CQvYieldPageBase("Advanced") {
  // The page has four independent radio choices, each in its own group, plus the meandering box.
  QGridLayout* g = NewGrid();
  int row = 0;
  AddRadio(idAxisymmetric, "Axisymmetric wake ", g, row++);
  AddRadio(idWasp, "WASP/Park", g, row++);
  AddRadio(idUpmpark, "UPMPARK", g, row++);
  Group({idAxisymmetric, idWasp, idUpmpark});
  AddRadio(idSumSquares, "Sum of squares of velocity deficits", g, row++);
  AddRadio(idEnergy, "Energy balance", g, row++);
  AddRadio(idGeometric, "Geometric sum", g, row++);
  AddRadio(idLinear, "Linear superposition", g, row++);
  Group({idSumSquares, idEnergy, idGeometric, idLinear});
  AddCheck(idMeander, "Include wake meandering", g, row++);
  AddRadio(idTurbNone, "None", g, row++);
  AddRadio(idGarrad, "Garrad Hassan model", g, row++);
  AddRadio(idRiso, "RISO model", g, row++);
  AddRadio(idLarsen, "Larsen Cookery Book", g, row++);
  Group({idTurbNone, idGarrad, idRiso, idLarsen});
  AddRadio(idThrustData, "As set in turbine data", g, row++);
  AddRadio(idThrustPitchConst, "Pitch controlled, constant speed", g, row++);
  AddRadio(idThrustStallConst, "Stall controlled, constant speed", g, row++);
  AddRadio(idThrustPitchVar, "Pitch controlled, variable speed", g, row++);
  AddRadio(idThrustStallVar, "Stall controlled, variable speed", g, row++);
  Group({idThrustData, idThrustPitchConst, idThrustStallConst, idThrustPitchVar, idThrustStallVar});
}

bool CQVYieldAdvPage::OnInitDialog() {
  plat::PropertyPage::OnInitDialog();
  // Options kept for old runs show only where a run already uses them.
  Show(idUpmpark, m_nDeficit == 2);
  // Positions 2 and 3 are the geometric sum and linear superposition. A run that uses either gets
  // both, and so can switch between them.
  const bool oldCombination = m_nCombination == 2 || m_nCombination == 3;
  Show(idGeometric, oldCombination);
  Show(idLinear, oldCombination);
  return true;
}

// The numbers are positions in these lists, and OnInitDialog, Load and Store rely on the same
// numbering; a new choice must go at the end of its list to keep existing values valid.
void CQVYieldAdvPage::DoDataExchange(plat::DataExchange* dx) {
  plat::DDX_Radio(dx, Buttons({idTurbNone, idGarrad, idRiso, idLarsen}), m_nTurbulence);
  plat::DDX_Radio(dx, Buttons({idSumSquares, idEnergy, idGeometric, idLinear}), m_nCombination);
  plat::DDX_Check(dx, GetDlgButton(idMeander), m_nMeander);
  plat::DDX_Radio(dx, Buttons({idThrustData, idThrustPitchConst, idThrustStallConst, idThrustPitchVar,
                               idThrustStallVar}),
                  m_nThrust);
  plat::DDX_Radio(dx, Buttons({idAxisymmetric, idWasp, idUpmpark}), m_nDeficit);
}

// Debug

CQVYieldDebugPage::CQVYieldDebugPage() : CQvYieldPageBase("Debug") {
  QGridLayout* g = NewGrid();
  int row = 0;
  AddRadio(idLinear, "Linear", g, row++);
  AddRadio(idCubic, "Cubic", g, row++);
  Group({idLinear, idCubic});
  AddRadio(idSingle, "Single", g, row++);
  AddRadio(idMultiple, "Multiple", g, row++);
  Group({idSingle, idMultiple});
  AddCheck(idBaseYield, "Calculate base yield", g, row++);
  AddCheck(idStore, "Store results", g, row++);
  AddCheck(idTopoOnly, "Calculate topo only (no wake)", g, row++);
}

// Load and Store do not carry these values to or from a run.
void CQVYieldDebugPage::DoDataExchange(plat::DataExchange* dx) {
  plat::DDX_Radio(dx, Buttons({idLinear, idCubic}), m_nInterpolation);
  plat::DDX_Radio(dx, Buttons({idSingle, idMultiple}), m_nRunType);
  plat::DDX_Check(dx, GetDlgButton(idBaseYield), m_nBaseYield);
  plat::DDX_Check(dx, GetDlgButton(idStore), m_nStoreResults);
  plat::DDX_Check(dx, GetDlgButton(idTopoOnly), m_nTopoOnly);
}

// The set

CQvYieldPageSet::CQvYieldPageSet(CQVProject* project, CQvYieldPagesOptions options)
    : m_filePageV4(options.FilesCaption),
      m_filePageStep(options.FilesCaption),
      m_pProject(project),
      m_options(std::move(options)) {
  // Without a project the folder stays empty, and the pages then keep file names as given.
  if (project) m_strProjectFolder = project->GetFolder();
  // Each page keeps a plain pointer to this set, so the set must stay at one address for as long
  // as its pages are used. The list type is spelled out because the pages are of different
  // classes.
  for (CQvYieldPageBase* page : std::initializer_list<CQvYieldPageBase*>{
           &m_filePage, &m_filePageV4, &m_filePageStep, &m_filePageProj, &m_anemPage, &m_avePage,
           &m_optPage, &m_advPage, &m_debugPage})
    page->m_pSet = this;
}

// Picks the data-files page that the sheet uses and never returns null. The sheet kinds 401 and
// 400 take precedence over DefaultSet; with none of them, the kV4 page serves as the fallback and
// say decides whether the user is told.
CQVYieldFilePage* CQvYieldPageSet::FilePage(bool say) {
  if (m_options.SheetKind == 401) return &m_filePageStep;
  if (m_options.SheetKind == 400) return &m_filePageV4;
  if (m_options.DefaultSet) return &m_filePageProj;
  if (say) plat::MessageBox(kNoAnemometers);
  return &m_filePageV4;
}

void CQvYieldPageSet::Load(const CYieldRunSettings& run) {
  // All the data-files pages get the same values, so whichever one FilePage picks is filled.
  for (CQVYieldFilePage* f : std::initializer_list<CQVYieldFilePage*>{&m_filePage, &m_filePageV4, &m_filePageStep, &m_filePageProj}) {
    f->m_strLayoutFile = run.LayoutFile;
    f->m_strRoseFile = run.m_strSingleRoseFile;
    f->m_strFlowFile = run.FlowFile;
    f->m_strTurbineFile = run.TurbineFile;
    f->m_nUseTurbineFile = run.UseTurbineFile;
    // An empty flow name in the run is what records that no flow data is used; Store writes it
    // back in the same way.
    f->m_nNoZedeRazo = run.FlowFile.empty() ? 1 : 0;
    f->m_nStepping = run.RunMode == 1 ? 1 : 0;
  }
  // Either the step form or run mode 1 limits the roses to a single one in use.
  m_anemPage.LoadRoses(run, FilePage()->GetForm() == CQVYieldFilePage::kStep || run.RunMode == 1);
  m_avePage.m_nAverageType = run.AverageType;
  m_avePage.m_nAveragePower = run.AveragePower;
  m_avePage.m_nUseConfidence = run.UseConfidence;
  m_avePage.m_nAutoHalfDistance = run.AutoHalfDistance;
  m_avePage.m_nHalfDistance = run.HalfDistance;
  CQvYieldOptValues& v = m_optPage.m_values;
  v.Altitude = run.Altitude, v.Temperature = run.Temperature;
  v.FirstWindSpeed = run.FirstWindSpeed, v.LastWindSpeed = run.LastWindSpeed, v.BinWidth = run.BinWidth;
  v.RunMode = run.RunMode, v.StepsPerSector = run.StepsPerSector, v.TempLocation = run.TempLocation;
  v.NoOfTurbSectors = run.NoOfTurbSectors;
  // The run counts these two choices from 1 and the radio lists from 0: a WakeDeficit of 3 becomes
  // 2, which is idUpmpark. Turbulence and Thrust are copied without a shift.
  m_advPage.m_nDeficit = run.WakeDeficit - 1;
  m_advPage.m_nCombination = run.WakeCombination - 1;
  m_advPage.m_nMeander = run.WakeMeander;
  m_advPage.m_nTurbulence = run.Turbulence;
  m_advPage.m_nThrust = run.Thrust;
}

void CQvYieldPageSet::Store(CYieldRunSettings& run) const {
  // FilePage is not const, but it only chooses a page, and the chosen page is read through a const
  // reference.
  CQvYieldPageSet& self = const_cast<CQvYieldPageSet&>(*this);
  const CQVYieldFilePage& f = *self.FilePage();
  // The kProj form hides the layout and turbine entries, so the run keeps its own values for them.
  if (f.GetForm() != CQVYieldFilePage::kProj) {
    run.LayoutFile = f.m_strLayoutFile;
    run.TurbineFile = f.m_strTurbineFile;
    run.UseTurbineFile = f.m_nUseTurbineFile;
  }
  // The page may still hold a name that the no-flow box has hidden; the run gets an empty one.
  run.FlowFile = f.m_nNoZedeRazo ? std::string() : f.m_strFlowFile;
  // For a default set the roses already in the run are left as they are.
  if (!m_options.DefaultSet) m_anemPage.StoreRoses(run);
  run.AverageType = m_avePage.m_nAverageType;
  run.AveragePower = m_avePage.m_nAveragePower;
  run.UseConfidence = m_avePage.m_nUseConfidence;
  run.AutoHalfDistance = m_avePage.m_nAutoHalfDistance;
  run.HalfDistance = m_avePage.m_nHalfDistance;
  const CQvYieldOptValues& v = m_optPage.m_values;
  run.Altitude = v.Altitude, run.Temperature = v.Temperature;
  run.FirstWindSpeed = v.FirstWindSpeed, run.LastWindSpeed = v.LastWindSpeed, run.BinWidth = v.BinWidth;
  run.StepsPerSector = v.StepsPerSector, run.TempLocation = v.TempLocation;
  run.NoOfTurbSectors = v.NoOfTurbSectors;
  // Reverses the shift made in Load, so position 0 is stored as 1.
  run.WakeDeficit = m_advPage.m_nDeficit + 1;
  run.WakeCombination = m_advPage.m_nCombination + 1;
  run.WakeMeander = m_advPage.m_nMeander;
  run.Turbulence = m_advPage.m_nTurbulence;
  run.Thrust = m_advPage.m_nThrust;
}

bool CQvYieldPageSet::RosesMatch() {
  // A default set has no layout to compare with, so it counts as matching.
  if (m_options.DefaultSet) return true;
  return m_anemPage.MatchesLayout(FilePage());
}

void CQvYieldPageSet::CheckOnOk(plat::PropertySheet& sheet) {
  // The handler holds this set and the sheet by reference, so both must still exist when OK is
  // pressed.
  sheet.SetOkCheck([this, &sheet] {
    plat::PropertyPage* active = sheet.GetActivePage();
    // When OK is pressed on the data-files page, the wind-files page may not have been visited
    // since the layout changed, so its roses are compared here. The message is only a reminder:
    // the handler returns true in every case and OK goes ahead.
    if (!m_options.DefaultSet && active == FilePage() && !m_anemPage.MatchesLayout(FilePage()))
      plat::MessageBox("Please check the wind files.");
    return true;
  });
}
