/*
 * Holds the dialog for a new map region and the two dialogs for map tiling settings. The region
 * dialog keeps absolute extents in its members and converts to and from origin-relative values
 * only while exchanging them with the boxes, so the relative switch changes the display and not
 * the region. The tiling dialog stores its check boxes at each click, because its enabling logic
 * reads members, and opens the preferences dialog on copies of two further values.
 */
#include "designer/ui/project/mapregnewdialog.h"

#include "designer/projectrules.h"
#include "designer/sitemap.h"
#include "designer/ui/dialogs/fieldcheck.h"
#include "foundation/files/nextfilename.h"
#include "foundation/files/textutil.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "platform/ui/drawing/text.h"

#include <QCheckBox>
#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace qvdlg {
namespace {

QLineEdit* RegionReadOnlyEdit() {
  auto* e = new QLineEdit;
  e->setReadOnly(true);
  return e;
}

}  // namespace

CMapRegNewDialog::CMapRegNewDialog(const std::string& fileNameBase, QWidget* parent)
    : plat::Dialog(parent, "New Map Region"), m_strBase(fileNameBase) {
  SetHelpId(460);
  QDialog* w = GetWindow();
  auto* layout = static_cast<QVBoxLayout*>(w->layout());
  auto* grid = new QGridLayout;
  m_pProjectName = new QLabel;
  m_pLocation = new QLabel;
  m_pFileName = new QLineEdit;
  m_pTitle = new QLineEdit;
  m_pWest = new QLineEdit;
  m_pSouth = new QLineEdit;
  m_pEast = new QLineEdit;
  m_pNorth = new QLineEdit;
  m_pOriginX = RegionReadOnlyEdit();
  m_pOriginY = RegionReadOnlyEdit();
  m_pSpacing = new QLineEdit;
  m_pShowRelative = new QCheckBox("Show relative to origin");
  m_pNames = new QListWidget;
  m_pNames->setSortingEnabled(true);
  m_pNames->hide();
  grid->addWidget(new QLabel("Project:"), 0, 0);
  grid->addWidget(m_pProjectName, 0, 1, 1, 3);
  grid->addWidget(new QLabel("Location:"), 1, 0);
  grid->addWidget(m_pLocation, 1, 1, 1, 3);
  grid->addWidget(new QLabel("File name:"), 2, 0);
  grid->addWidget(m_pFileName, 2, 1);
  grid->addWidget(AddCommandButton(4605, "&Generate next file name", [this] { OnGenerateName(); }),
                  2, 2, 1, 2);
  grid->addWidget(new QLabel("Title:"), 3, 0);
  grid->addWidget(m_pTitle, 3, 1, 1, 3);
  grid->addWidget(new QLabel("North:"), 4, 2);
  grid->addWidget(m_pNorth, 4, 3);
  grid->addWidget(new QLabel("West:"), 5, 0);
  grid->addWidget(m_pWest, 5, 1);
  grid->addWidget(new QLabel("East:"), 5, 2);
  grid->addWidget(m_pEast, 5, 3);
  grid->addWidget(new QLabel("South:"), 6, 2);
  grid->addWidget(m_pSouth, 6, 3);
  grid->addWidget(new QLabel("West-East origin:"), 7, 0);
  grid->addWidget(m_pOriginX, 7, 1);
  grid->addWidget(new QLabel("South-North origin:"), 7, 2);
  grid->addWidget(m_pOriginY, 7, 3);
  grid->addWidget(new QLabel("Grid spacing:"), 8, 0);
  grid->addWidget(m_pSpacing, 8, 1);
  grid->addWidget(m_pShowRelative, 8, 2, 1, 2);
  layout->addLayout(grid);
  layout->addWidget(m_pNames);
  AddControl(4600, m_pProjectName);
  AddControl(4601, m_pLocation);
  AddControl(4602, m_pNames);
  AddControl(4603, m_pFileName);
  AddControl(4604, m_pTitle);
  AddControl(4606, m_pNorth);
  AddControl(4607, m_pWest);
  AddControl(4608, m_pSouth);
  AddControl(4609, m_pEast);
  AddControl(4610, m_pOriginX);
  AddControl(4611, m_pOriginY);
  AddControl(4612, m_pShowRelative);
  AddControl(4613, m_pSpacing);
  AddOkCancel();
  // clicked comes from the user's action and not from setChecked, so OnShowRelative can set the
  // box itself without being called again.
  QObject::connect(m_pShowRelative, &QCheckBox::clicked, w, [this] { OnShowRelative(); });
}

CMapRegNewDialog::~CMapRegNewDialog() = default;

bool CMapRegNewDialog::OnInitDialog() {
  plat::Dialog::OnInitDialog();
  m_pShowRelative->setChecked(m_bShowRelative != 0);
  return true;
}

// Both directions work on locals, and the members change only after the last check. When showing
// relative values the origin is subtracted: west 451200 with origin 450000 appears as 1200. The
// project name and location are labels, so they are only ever shown, not read back.
void CMapRegNewDialog::DoDataExchange(plat::DataExchange* dx) {
  const bool rel = m_bShowRelative != 0;
  // The members hold absolute extents; the controls show them relative when asked.
  int32_t west = m_nWest, south = m_nSouth, east = m_nEast, north = m_nNorth;
  int32_t ox = m_nOriginX, oy = m_nOriginY;
  double spacing = m_dSpacing;
  std::string name = m_strFileName, title = m_strTitle;
  std::string project = m_strProjectName, location = m_strLocation;
  if (!dx->m_bSaveAndValidate) {
    if (rel) {
      west -= ox;
      east -= ox;
      south -= oy;
      north -= oy;
    }
    spacing = SpacingHundredths(spacing);
    plat::DDX_Text(dx, m_pProjectName, project);
    plat::DDX_Text(dx, m_pLocation, location);
  }
  plat::DDX_Text(dx, m_pFileName, name);
  plat::DDV_MaxChars(dx, name, 80);
  plat::DDX_Text(dx, m_pTitle, title);
  plat::DDV_MaxChars(dx, title, 255);
  RegionValues v{west, south, east, north, ox, oy, spacing};
  ExchangeRegionFields(
      dx, {m_pWest, m_pSouth, m_pEast, m_pNorth, m_pOriginX, m_pOriginY, m_pSpacing}, v);
  west = v.west, south = v.south, east = v.east, north = v.north, ox = v.originX, oy = v.originY;
  spacing = v.spacing;
  if (!dx->m_bSaveAndValidate || dx->Failed()) return;

  // The name is joined to the project folder: no folder of its own, and not the site map.
  if (!name.empty() && !IsPlainFileName(name))
    return RefuseField(dx, m_pFileName, "The file name must be a plain name without a folder.");
  // The comparison ignores case: with base "ABC" both "ABCSIT" and "abcsit" are refused.
  if (StringsEqualNoCase(name, m_strBase + "SIT"))
    return RefuseField(dx, m_pFileName, "The name " + m_strBase + "SIT is kept for the site map.");
  // The spacing gets the same treatment here as when it is shown, so the checks and the stored
  // value agree with the display.
  spacing = SpacingHundredths(spacing);
  // Adding 0.5 and cutting off the fraction rounds a positive spacing to the nearest whole number:
  // 12.4 gives 12 and 12.5 gives 13.
  const int32_t whole = static_cast<int32_t>(spacing + 0.5);
  // The offsets that turn the typed values back into absolute ones, zero when they are absolute
  // already. They are 64-bit so that the sums below cannot overflow before the cast to 32 bits;
  // the extents are checked ahead of those casts.
  const int64_t x0 = rel ? int64_t{ox} : 0, y0 = rel ? int64_t{oy} : 0;
  // The result tests true when the region is refused. Field 1 puts the focus on the west box,
  // anything else on the south box.
  if (RegionRefusal r = CheckRegionExtents(west, south, east, north, ox, oy, rel, spacing))
    return RefuseField(dx, r.field == 1 ? m_pWest : m_pSouth, r.text);
  m_strFileName = name;
  m_strTitle = title;
  m_nWest = static_cast<int32_t>(west + x0);
  m_nEast = static_cast<int32_t>(east + x0);
  m_nSouth = static_cast<int32_t>(south + y0);
  m_nNorth = static_cast<int32_t>(north + y0);
  m_dSpacing = spacing;
  m_nSpacing = whole;
}

// The boxes must be read while the flag still describes how they were filled. With origin 450000,
// an absolute west of 451200 is stored as it stands, the flag flips, and the redraw shows 1200.
// Flipping first would store 901200. If a value is refused, the click is undone by setting the box
// back to the unchanged flag.
void CMapRegNewDialog::OnShowRelative() {
  if (!UpdateData(true)) {
    m_pShowRelative->setChecked(m_bShowRelative != 0);
    return;
  }
  m_bShowRelative = m_bShowRelative ? 0 : 1;
  m_pShowRelative->setChecked(m_bShowRelative != 0);
  UpdateData(false);
}

// The search uses the process's current folder, so the proposed name depends on which folder is
// current at the time of the call.
std::string CMapRegNewDialog::NextFileName() const {
  return NextProjectFileName(ProjectFileNameBase(m_strPrefix, m_strBase), plat::CurrentFolder(),
                             m_strExtension);
}

// Only the box is filled; m_strFileName follows at the next store, where the name is checked like
// a typed one.
void CMapRegNewDialog::OnGenerateName() {
  m_pFileName->setText(plat::ToQString(NextFileName()));
  m_pNames->clear();
}

CQVMapArchiveDlg::CQVMapArchiveDlg(QWidget* parent) : plat::Dialog(parent, "Map Tiling Defaults") {
  SetHelpId(432);
  QDialog* w = GetWindow();
  auto* layout = static_cast<QVBoxLayout*>(w->layout());
  m_pUseTiling = new QCheckBox("Use map tiling");
  m_pUseSingle = new QCheckBox("Use single map");
  m_pSetDefaults = new QCheckBox("Set as new project defaults");
  m_pNote = new QLabel("These settings are the defaults for new projects.");
  layout->addWidget(m_pUseTiling);
  layout->addWidget(m_pUseSingle);
  layout->addWidget(m_pNote);
  layout->addWidget(m_pSetDefaults);
  layout->addWidget(AddCommandButton(4324, "Preferences", [this] { OnPreferences(); }));
  AddControl(4320, m_pUseTiling);
  AddControl(4321, m_pUseSingle);
  AddControl(4322, m_pNote);
  AddControl(4323, m_pSetDefaults);
  AddOkCancel();
  QObject::connect(m_pUseTiling, &QCheckBox::clicked, w, [this] { OnUseTiling(); });
  QObject::connect(m_pUseSingle, &QCheckBox::clicked, w, [this] { OnStoreOnly(); });
  QObject::connect(m_pSetDefaults, &QCheckBox::clicked, w, [this] { OnStoreOnly(); });
}

CQVMapArchiveDlg::~CQVMapArchiveDlg() = default;

// In project mode the settings belong to one project, so the preferences button goes and the offer
// to make them the defaults stays. Otherwise they already are the defaults, and that offer is
// hidden instead.
bool CQVMapArchiveDlg::OnInitDialog() {
  plat::Dialog::OnInitDialog();
  if (m_nProjectMode) {
    GetDlgItem(4324)->hide();
    m_pNote->setText("These settings are only used in the present project.");
    GetWindow()->setWindowTitle("Map Tiling for Project");
  } else {
    m_pSetDefaults->hide();
  }
  EnableControls();
  return true;
}

void CQVMapArchiveDlg::DoDataExchange(plat::DataExchange* dx) {
  plat::DDX_Check(dx, m_pUseTiling, m_bUseMapArchive);
  plat::DDX_Check(dx, m_pUseSingle, m_bUseSingle);
  plat::DDX_Check(dx, m_pSetDefaults, m_bSetDefaults);
}

// Reads the stored flag and not the check box, so the box must have been stored first. A single
// map can be chosen only while tiling is on, and the preferences button, hidden in project mode,
// follows the same flag.
void CQVMapArchiveDlg::EnableControls() {
  m_pUseSingle->setEnabled(m_bUseMapArchive != 0);
  if (!m_nProjectMode) GetDlgItem(4324)->setEnabled(m_bUseMapArchive != 0);
}

// Storing before enabling lets EnableControls see the state just clicked.
void CQVMapArchiveDlg::OnUseTiling() {
  UpdateData(true);
  EnableControls();
}

void CQVMapArchiveDlg::OnStoreOnly() { UpdateData(true); }

// The preferences dialog edits its own copies, and they come back only after OK. They then sit in
// this dialog's members, so its caller still decides whether they are kept.
void CQVMapArchiveDlg::OnPreferences() {
  CQVMapArchPrefDlg prefs(GetWindow());
  prefs.m_nSwitchLevel = m_nSwitchLevel;
  prefs.m_nMaxPixels = m_nMaxPixels;
  if (prefs.DoModal() != plat::IdOk) return;
  m_nSwitchLevel = prefs.m_nSwitchLevel;
  m_nMaxPixels = prefs.m_nMaxPixels;
}

CQVMapArchPrefDlg::CQVMapArchPrefDlg(QWidget* parent)
    : plat::Dialog(parent, "Map Tiling Preferences") {
  SetHelpId(434);
  auto* layout = static_cast<QVBoxLayout*>(GetWindow()->layout());
  auto* grid = new QGridLayout;
  m_pSwitch = new QLineEdit;
  m_pMaxPixels = new QLineEdit;
  grid->addWidget(new QLabel("Zoom level at which to switch to the higher-resolution tile (%):"), 0, 0);
  grid->addWidget(m_pSwitch, 0, 1);
  grid->addWidget(new QLabel("Maximum tile image size (pixels):"), 1, 0);
  grid->addWidget(m_pMaxPixels, 1, 1);
  layout->addLayout(grid);
  AddControl(4325, m_pSwitch);
  AddControl(4326, m_pMaxPixels);
  AddOkCancel();
}

CQVMapArchPrefDlg::~CQVMapArchPrefDlg() = default;

// Both limits are inclusive: a switch level of 101 passes and 100 is refused, so the switch always
// lies above full size and below double. Image sizes run from 64 to 3200 pixels.
void CQVMapArchPrefDlg::DoDataExchange(plat::DataExchange* dx) {
  plat::DDX_Text(dx, m_pSwitch, m_nSwitchLevel);
  plat::DDV_MinMaxInt(dx, m_nSwitchLevel, 101, 199);
  plat::DDX_Text(dx, m_pMaxPixels, m_nMaxPixels);
  plat::DDV_MinMaxInt(dx, m_nMaxPixels, 64, 3200);
}

}  // namespace qvdlg
