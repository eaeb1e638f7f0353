/*
 * Shows one run's data as text labels and hands the same run to the listing code. The constructor
 * builds empty labels under ids; OnInitDialog later finds them by id, fills them and hides the
 * earth and fog lines left empty. OnExport and OnPrint do not read the labels: each sets up a
 * fresh CQvMontagePrint from the stored document, run and name, so the listing follows the run and
 * not the screen.
 */
#include "photomontage/ui/dialogs/qvmontagedatadlg.h"

#include "datadocs/keyio.h"
#include "foundation/files/dataheader.h"
#include "foundation/globalvars.h"
#include "foundation/ui/listingoutput.h"
#include "photomontage/data/qvmontagedata.h"
#include "photomontage/data/qvmontagelisting.h"
#include "photomontage/data/qvwiredata.h"
#include "photomontage/ui/qvmontageprint.h"
#include "platform/messagebox.h"

#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

using qvdd::Fmt;

// Builds the widgets only; the values come in OnInitDialog. The document and run pointers are kept
// as they are, so both must outlive the dialog, while the run name is copied.
CQvMontageDataDlg::CQvMontageDataDlg(plat::Document* document, const CQvMontageData* run,
                                     const std::string& runName, QWidget* parent)
    : plat::Dialog(parent, "Photomontage Data"),
      m_pDocument(document),
      m_pRun(run),
      m_strRunName(runName) {
  auto* layout = static_cast<QVBoxLayout*>(GetWindow()->layout());
  auto* grid = new QGridLayout;
  int row = 0;
  // The order here sets the place on screen, left then right. idUseTarget and idUseGeom have no
  // caption because their value is a whole sentence.
  const std::pair<int, const char*> fields[] = {
      {idRevision, "Revision :"}, {idProject, "Project name :"}, {idRunName, "Run file :"},
      {idCreated, "Created :"}, {idSaved, "Last Saved :"}, {idTitle, "Title :"},
      {idAuthor, "Author :"}, {idComment, "Comment :"}, {idPhotoFile, "Photo file :"},
      {idTurbineFile, "Turbine file :"}, {idPhotoAngle, "Photograph angle :"},
      {idWindDir, "Wind direction :"}, {idBlades, "Blades :"},
      {idSunEast, "Sun vector easting :"}, {idSunNorth, "Sun vector northing :"},
      {idSunAlt, "Sun vector altitude :"}, {idAmbient, "Ambient :"},
      {idAmbientVar, "Ambient variability :"}, {idDiffuse, "Diffuse :"},
      {idSpecular, "Specular :"}, {idBright, "Brightness :"}, {idRedShift, "Red shift :"},
      {idGreenShift, "Green shift :"}, {idBlueShift, "Blue shift :"}, {idBlur, "Blur level :"},
      {idViewTitle, "Viewpoint :"}, {idViewEast, "Easting :"}, {idViewNorth, "Northing :"},
      {idEyeHeight, "Eye height :"}, {idUseTarget, ""}, {idTargetEast, "Target easting :"},
      {idTargetNorth, "Target northing :"}, {idIncAngle, "Included angle :"},
      {idDirection, "Direction :"}, {idPitch, "Pitch :"}, {idUseGeom, ""},
      {idHubHeight, "Hub height :"}, {idDiameter, "Diameter :"}};
  for (const auto& [id, label] : fields) AddField(grid, row, id, label);
  // The earth and fog lines are label and value pairs themselves.
  for (int id : {idEarth1, idEarth2, idEarth3, idEarth4}) {
    // These labels take one grid column each, so idEarth1 and idEarth2 share a grid row as text
    // and radius, and idEarth3 and idEarth4 share the next as text and coefficient.
    auto* l = new QLabel;
    AddControl(id, l);
    grid->addWidget(l, row / 2, row % 2);
    ++row;
  }
  // Rounds up to an even count so that the fog lines start in the left column: 43 would become 44,
  // while an even count stays as it is.
  row += row % 2;
  for (int id = idFog1; id <= idFogLast; ++id) {
    auto* l = new QLabel;
    AddControl(id, l);
    grid->addWidget(l, row / 2, row % 2);
    ++row;
  }
  layout->addLayout(grid);
  auto* box = new QGroupBox("Number of Wind Farm Layouts");
  auto* list = new QTreeWidget;
  list->setRootIsDecorated(false);
  (new QVBoxLayout(box))->addWidget(list);
  AddControl(idLayoutBox, box);
  AddControl(idLayoutList, list);
  layout->addWidget(box);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(AddCommandButton(idExport, "Export", [this] { OnExport(); }));
  buttons->addWidget(AddCommandButton(idPrint, "Print", [this] { OnPrint(); }));
  buttons->addWidget(AddCommandButton(plat::IdCancel, "Close", [this] { OnCancel(); }));
  layout->addLayout(buttons);
}

CQvMontageDataDlg::~CQvMontageDataDlg() = default;

// Here row counts cells, two to a grid row, and is advanced for the caller. Cell 5, for example,
// lands in grid row 2 with its caption in column 2 and its value in column 3. Only the value gets
// an id, since the caption never changes.
void CQvMontageDataDlg::AddField(QGridLayout* grid, int& row, int id, const char* label) {
  auto* value = new QLabel;
  AddControl(id, value);
  grid->addWidget(new QLabel(label), row / 2, (row % 2) * 2);
  grid->addWidget(value, row / 2, (row % 2) * 2 + 1);
  ++row;
}

QTreeWidget* CQvMontageDataDlg::GetLayoutList() const {
  return static_cast<QTreeWidget*>(GetDlgItem(idLayoutList));
}

bool CQvMontageDataDlg::OnInitDialog() {
  plat::Dialog::OnInitDialog();
  // Without a run the labels stay blank and initialisation still succeeds.
  if (!m_pRun) return true;
  const CQvMontageData& r = *m_pRun;
  const CQvWireData& set = r.GetWireData();
  const CDataHeader& h = r.m_header;
  // The parameter types convert each value to the long or double its format expects, whatever the
  // width of the run's field.
  auto ld = [](long v) { return Fmt("%ld", v); };
  auto f2 = [](double v) { return Fmt("%.2f", v); };
  auto pc = [](long v) { return Fmt("%ld%%", v); };
  SetDlgItemText(idRevision, ld(h.Version));
  SetDlgItemText(idProject, r.GetProjectName());
  SetDlgItemText(idRunName, m_strRunName);
  SetDlgItemText(idCreated, h.GetCreatedText());
  SetDlgItemText(idSaved, h.GetRevisedText());
  SetDlgItemText(idTitle, h.Title);
  SetDlgItemText(idAuthor, h.Author);
  SetDlgItemText(idComment, h.Comment);
  SetDlgItemText(idPhotoFile, r.PhotoFile);
  SetDlgItemText(idTurbineFile, r.UseTurbineFile ? r.TurbineFile : "No override");
  // Blanked first so that lines the branches below skip stay empty, which is the test for hiding
  // them further down.
  for (int id = idEarth1; id <= idEarth4; ++id) SetDlgItemText(id, "");
  if (set.UseCurvature) {
    SetDlgItemText(idEarth1, "Using Earth's curvature,  radius :");
    SetDlgItemText(idEarth2, ld(set.RadiusKM));
    if (set.UseRefraction) {
      SetDlgItemText(idEarth3, "Using atmospheric refraction :");
      SetDlgItemText(idEarth4, Fmt("%.4f", set.RefractCoeff));
    } else {
      SetDlgItemText(idEarth3, "Not using atmospheric refraction.");
    }
  } else {
    SetDlgItemText(idEarth1, "Not using Earth's curvature.");
  }
  SetDlgItemText(idPhotoAngle, f2(r.PhotoAngle));
  SetDlgItemText(idWindDir, f2(r.WindDirection));
  // BladeRandomLoc counts only when BladeRandom is nonzero; otherwise the fixed angle is shown
  // whatever that flag says.
  SetDlgItemText(idBlades, r.BladeRandom == 0 ? Fmt("Fixed blade angle at %.2f", double(r.BladeAngle))
                           : r.BladeRandomLoc ? "Blade angle from turbine location"
                                              : "Random blade angle used");
  SetDlgItemText(idSunEast, ld(r.XSun));
  SetDlgItemText(idSunNorth, ld(r.YSun));
  SetDlgItemText(idSunAlt, ld(r.ZSun));
  SetDlgItemText(idAmbient, pc(r.Ambient));
  SetDlgItemText(idAmbientVar, pc(r.AmbientVar));
  SetDlgItemText(idDiffuse, pc(r.Diffuse));
  SetDlgItemText(idSpecular, pc(r.Specular));
  SetDlgItemText(idBright, pc(r.BrightShift));
  SetDlgItemText(idRedShift, pc(r.RedShift));
  SetDlgItemText(idGreenShift, pc(r.GreenShift));
  SetDlgItemText(idBlueShift, pc(r.BlueShift));
  SetDlgItemText(idBlur, ld(r.BlurLevel));
  // A default viewpoint stands in when the run has none, so the lines below need no null test. It
  // lives on the stack, so v must not be kept beyond this method.
  CViewPoint none;
  const CViewPoint* v = const_cast<CQvWireData&>(set).GetFirstViewpoint();
  if (!v) v = &none;
  SetDlgItemText(idViewTitle, v->Title);
  SetDlgItemText(idViewEast, ld(v->ViewEasting));
  SetDlgItemText(idViewNorth, ld(v->ViewNorthing));
  SetDlgItemText(idEyeHeight, f2(v->ViewEyeHeight));
  SetDlgItemText(idTargetEast, ld(v->TargetEasting));
  SetDlgItemText(idTargetNorth, ld(v->TargetNorthing));
  SetDlgItemText(idIncAngle, f2(v->ViewIncAngle));
  SetDlgItemText(idDirection, f2(v->ViewDirection));
  SetDlgItemText(idPitch, f2(v->ViewPitch));
  SetDlgItemText(idHubHeight, f2(v->TurbineHuhHeight));
  SetDlgItemText(idDiameter, f2(v->TurbineDiameter));
  SetDlgItemText(idUseTarget, v->UseTarget ? "Target point is used" : "Target point is not used");
  SetDlgItemText(idUseGeom, v->UseSpecGeom ? "Geometry is used" : "Geometry is not used");

  for (int id = idFog1; id <= idFogLast; ++id) SetDlgItemText(id, "");
  const int32_t model = r.m_nFogModel;
  const char* models[] = {"Not using fog.", "Exponential fading.", "Exponential squared fading.",
                          "Linear fading from start to end."};
  // The range test keeps the index within the four names. The plain numbers from here to 3754 are
  // the ids between idFog1 and idFogLast, for which the constructor's loop made the labels.
  if (model >= 0 && model <= 3) SetDlgItemText(3740, models[model]);
  if (model == 3) {
    SetDlgItemText(3742, "Start :");
    SetDlgItemText(3743, "End :");
    SetDlgItemText(3745, Fmt("%.1lf", r.Start));
    SetDlgItemText(3746, Fmt("%.1lf", r.End));
  }
  // Density is shown for linear fading too, along with its start and end.
  if (model != 0) {
    SetDlgItemText(3741, "Density :");
    SetDlgItemText(3744, Fmt("%.6lf", r.Density));
    const int32_t source = r.m_nFogColourSource;
    if (source == 0) {
      SetDlgItemText(3747, "Fog colour,   Red :");
      SetDlgItemText(3748, "Green :");
      SetDlgItemText(3749, "Blue :");
      // Red is the top byte, then green, then blue; the lowest byte is not shown. 0x10203040 gives
      // 16, 32 and 48. The mask also removes any sign bits the shift might bring in.
      SetDlgItemText(3750, ld((r.FogColour >> 24) & 0xFF));
      SetDlgItemText(3751, ld((r.FogColour >> 16) & 0xFF));
      SetDlgItemText(3752, ld((r.FogColour >> 8) & 0xFF));
    } else if (source == 1) {
      SetDlgItemText(3753, "Fog colour from photo at each nacelle for a turbine.");
    } else if (source == 2) {
      SetDlgItemText(3753, "Fog colour from photo at each blade tip for a turbine.");
    }
    if (source >= 0 && source <= 2)
      SetDlgItemText(3754, r.AVLights ? "Fog is applied to aviation lights"
                                      : "Fog is not applied to aviation lights");
  }

  // Lines a run does not use take no room.
  for (int id : {int(idEarth1), int(idEarth2), int(idEarth3), int(idEarth4)})
    GetDlgItem(id)->setVisible(!GetDlgItemText(id).empty());
  // This has to follow the last fog text set above, since it goes by the text present at this
  // moment.
  for (int id = idFog1; id <= idFogLast; ++id)
    GetDlgItem(id)->setVisible(!GetDlgItemText(id).empty());

  // Counts the additional farms only, and the title adds one for the main farm: 2 gives a title of
  // 3, while a negative count is taken as 0 and gives 1.
  const int32_t additional = std::max<int32_t>(0, set.m_nNoOfQuorvanes);
  static_cast<QGroupBox*>(GetDlgItem(idLayoutBox))
      ->setTitle(QString::fromLatin1(
          Fmt("Number of Wind Farm Layouts = %ld", long(additional) + 1).c_str()));
  QTreeWidget* list = GetLayoutList();
  list->clear();
  list->setHeaderLabels({"Wind farms", "Layout file"});
  const int32_t percent = GetGlobalVars().ScreenScale;
  // A scale of zero or less falls back to 100 percent. Adding 0.5 before the cast rounds to the
  // nearest pixel: at 125 percent, 130 becomes 162.5 and then 163.
  const double scale = percent > 0 ? percent / 100.0 : 1.0;
  list->setColumnWidth(0, static_cast<int>(130 * scale + 0.5));
  list->setColumnWidth(1, static_cast<int>(400 * scale + 0.5));
  list->addTopLevelItem(new QTreeWidgetItem(
      {"Main wind farm", QString::fromLatin1(r.LayoutFile.c_str())}));
  // Starts at 1, so entry 0 of m_Farms is not read here; the main farm's file came from the run
  // itself. If the count exceeds the entries held, the row still appears, with an empty file name.
  for (int32_t i = 1; i <= additional; ++i) {
    const std::string file =
        i < static_cast<int32_t>(set.m_Farms.size()) ? set.m_Farms[size_t(i)].LayoutFile : "";
    list->addTopLevelItem(
        new QTreeWidgetItem({QString::fromLatin1(Fmt("Additional wind farm %2ld", long(i)).c_str()),
                             QString::fromLatin1(file.c_str())}));
  }
  return true;
}

void CQvMontageDataDlg::OnExport() {
  if (!m_pRun) return;
  bool tabs = false;
  // Nothing is written when the chooser returns no path.
  if (const auto path = ChooseRunListingFile(m_strRunName, "RUV", &tabs)) {
    CQvMontagePrint print(m_pDocument, GetWindow(), m_pRun, m_strRunName);
    print.m_bTabDelimited = tabs;
    // Tabs switch splitting at blanks off; without tabs the print object keeps its own setting.
    print.m_bSplitAtBlanks = !tabs && print.m_bSplitAtBlanks;
    print.WriteListFile(*path);
  }
}

int CQvMontageDataDlg::OnPrint(const std::string& pdfPath) {
  if (!m_pRun) return -1;
  CQvMontagePrint print(m_pDocument, GetWindow(), m_pRun, m_strRunName);
  print.m_nHeadLines = 3;
  print.m_nFootLines = 0;
  print.m_nTotalLines = MontageListingExpectedLines(*m_pRun);
  return print.PrintListing(pdfPath);
}
