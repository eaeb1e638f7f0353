/*
 * Shows a noise run as rows of captions and values, and prints or exports the same run through
 * CQVNoiseDataPrint. The constructors only build empty labels under control ids; the texts are
 * filled in by id when the dialog initialises, so an id in Build and its use in ShowSettings must
 * stay the same. The data and document are borrowed pointers and have to outlive the dialog. With
 * null data the fields stay unfilled, and printing and exporting do nothing.
 */
#include "designer/ui/dialogs/qvnoisedatadlg.h"

#include "datadocs/keyio.h"
#include "datadocs/settings/qvnoisedata.h"
#include "designer/ui/dialogs/listingblocks.h"
#include "designer/ui/dialogs/qvnoisedataprint.h"
#include "foundation/globalvars.h"
#include "platform/paths.h"

#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using qvdd::Fmt;

CQVNoiseDataDlg::CQVNoiseDataDlg(const CQVNoiseData* data, plat::Document* document,
                                 QWidget* parent)
    : CListingDialog(parent, "Quorvane Noise Data"), m_pData(data), m_pDocument(document) {
  SetHelpId(497);
  Build(false);
}

// The document stays null here because this form gets no Print or Export button, the two commands
// that use it.
CQVNoiseDataDlg::CQVNoiseDataDlg(const CQVNoiseData* data, const SettingsOnly& form, QWidget* parent)
    : CListingDialog(parent, form.title), m_pData(data), m_pDocument(nullptr), m_bSettingsOnly(true) {
  Build(true);
}

// Builds the rows from top to bottom with one running row counter, so the order of the calls is
// the order on screen. The flag comes as a parameter and leaves out both the file information rows
// and the listing buttons.
void CQVNoiseDataDlg::Build(bool settingsOnly) {
  QVBoxLayout* top = TopLayout();
  auto* grid = new QGridLayout;
  int row = 0;
  // The row advances only when the value is placed, which keeps a caption and its value on one
  // line.
  auto field = [&](int id, const char* caption) {
    auto* label = new QLabel(caption);
    grid->addWidget(label, row, 0);
    auto* value = new QLabel;
    AddControl(id, value);
    grid->addWidget(value, row++, 1);
    return label;
  };
  if (!settingsOnly) {
    field(idProject, "Project :");
    field(idFile, "Noise file :");
    field(idCreated, "Created :");
    field(idSaved, "Last Saved :");
    field(idRevision, "Revision :");
    field(idTitle, "Title :");
    field(idAuthor, "Author :");
    field(idComment, "Comment :");
  }
  // The ids are not continuous: 4969 and 4970 are missing because the loop below adds them as a
  // pair, and 4965 has no row at all.
  const struct {
    int id;
    const char* caption;
  } settings[] = {{4950, "Turbine noise data :"},
                  {4951, "Turbine file :"},
                  {4952, "Noise standard :"},
                  {4953, "Noise spreading model :"},
                  {4954, "Use line-of-sight distance :"},
                  {4955, "Source of attenuation :"},
                  {4956, "Humidity :"},
                  {4957, "Temperature :"},
                  {4958, "Attenuation 63 - 500 Hz :"},
                  {4959, "Attenuation 1000 - 8000 Hz :"},
                  {4960, "Ground formulation :"},
                  {4961, "Source porosity :"},
                  {4962, "Middle porosity :"},
                  {4963, "Receiver porosity :"},
                  {4964, "Receiver height :"},
                  {4966, "Turbine reference :"},
                  {4967, "Wind speed :"},
                  {4968, "Wind speed height :"},
                  {4971, "Base noise level :"},
                  {4972, "Distance limit :"}};
  for (const auto& s : settings) {
    field(s.id, s.caption);
    // The wind profile row goes directly under the wind speed height. In the settings-only form
    // 4968 is on row 17, so the profile takes row 18 and 4971 moves on to row 19. Its caption is a
    // control with an id of its own, since ShowSettings changes the wording with the data.
    if (s.id == 4968) {
      // The profile line names its own value.
      auto* label = new QLabel;
      AddControl(4969, label);
      grid->addWidget(label, row, 0);
      auto* value = new QLabel;
      AddControl(4970, value);
      grid->addWidget(value, row++, 1);
    }
  }
  top->addLayout(grid);
  if (!settingsOnly) {
    AddListingButtons(idPrint, idExport);
    return;
  }
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(AddCommandButton(1, "Close", [this] { OnOK(); }));
  top->addLayout(buttons);
}

CQVNoiseDataDlg::~CQVNoiseDataDlg() = default;

// ShowSettings is virtual and is called from here rather than from the constructor, where a
// derived class's override would not yet be reached. The settings-only form returns before the
// header is read, as it has no fields for it.
bool CQVNoiseDataDlg::OnInitDialog() {
  plat::Dialog::OnInitDialog();
  if (!m_pData) return true;
  if (m_bSettingsOnly) {
    ShowSettings();
    return true;
  }
  const CDataHeader& h = m_pData->m_header;
  SetDlgItemText(idRevision, Fmt("%ld", long(h.Version)));
  SetDlgItemText(idProject, m_pData->GetProjectName());
  SetDlgItemText(idFile, m_pData->GetFileName());
  SetDlgItemText(idCreated, h.GetCreatedText());
  SetDlgItemText(idSaved, h.GetRevisedText());
  SetDlgItemText(idTitle, h.Title);
  SetDlgItemText(idAuthor, h.Author);
  SetDlgItemText(idComment, h.Comment);
  ShowSettings();
  return true;
}

// Turns each stored setting into text. Settings that do not apply to the chosen model read "N/A"
// or "None" instead of showing a stored number that the choice makes irrelevant. A model number
// outside the listed cases writes nothing, so its field keeps the text it had.
void CQVNoiseDataDlg::ShowSettings() {
  const CQVNoiseData& d = *m_pData;
  auto set = [this](int id, const std::string& text) { SetDlgItemText(id, text); };
  set(4950, d.UseSpecifiedTurb ? "Specified" : "From the layout");
  set(4951, d.TurbineName);
  if (d.NoiseModel == 0) set(4952, "Danish");
  if (d.NoiseModel == 1) set(4952, "ISO 9613");
  // The broadband coefficient is shown only with spreading model 0, with five decimals: 0.005
  // reads "Broadband with attenuation 0.00500 dB/m".
  if (d.SpreadingModel == 0)
    set(4953, Fmt("Broadband with attenuation %.5f dB/m", double(d.AttenuationBroad)));
  if (d.SpreadingModel == 1) set(4953, "Octaves");
  set(4954, d.LineOfSight ? "Yes" : "No");
  // Only model 2 has a humidity and a temperature. The stored values pass through HumidityPercent
  // and TemperatureDegrees before display, so they must not be printed directly as percent or
  // degrees.
  switch (d.AttenuationModel) {
    case 0:
      set(4955, "Danish standard"), set(4956, "N/A"), set(4957, "N/A");
      break;
    case 1:
      set(4955, "Set manually"), set(4956, "N/A"), set(4957, "N/A");
      break;
    case 2:
      set(4955, "ISO 9613");
      set(4956, Fmt("%ld %%", long(HumidityPercent(d.Humidity))));
      set(4957, Fmt("%ld deg C", long(TemperatureDegrees(d.Temperature))));
      break;
    default:
      break;
  }
  // The eight octave coefficients are shown whatever their source, the first four in 4958 and the
  // last four in 4959.
  const auto& a = d.OctAttenuation;
  set(4958, Fmt("%.5f, %.5f, %.5f, %.5f", double(a[0]), double(a[1]), double(a[2]), double(a[3])));
  set(4959, Fmt("%.5f, %.5f, %.5f, %.5f", double(a[4]), double(a[5]), double(a[6]), double(a[7])));
  // Model 1 uses three porosities and the receiver height, model 2 the receiver height alone, and
  // model 0 none of them. This is why the "N/A" loop ends at 4964 for model 0 but at 4963 for
  // model 2.
  switch (d.GroundModel) {
    case 0:
      set(4960, "None");
      for (int id = 4961; id <= 4964; ++id) set(id, "N/A");
      break;
    case 1:
      set(4960, "ISO 9613");
      set(4961, Fmt("%.2f", double(d.PorositySource)));
      set(4962, Fmt("%.2f", double(d.PorosityMiddle)));
      set(4963, Fmt("%.2f", double(d.PorosityReceiver)));
      set(4964, Fmt("%.2f", double(d.HeightReceiver)));
      break;
    case 2:
      set(4960, "Alternate ISO 9613");
      for (int id = 4961; id <= 4963; ++id) set(id, "N/A");
      set(4964, Fmt("%.2f", double(d.HeightReceiver)));
      break;
    default:
      break;
  }
  set(4966, d.UseRefConditions ? "Yes" : "No");
  set(4967, Fmt("%.2f", double(d.WindSpeed)));
  set(4968, Fmt("%.1f", double(d.Height)));
  // Caption and value are chosen by the same flag and must change together. With UseExponent set
  // and an exponent of 0.2 the row reads "Wind profile exponent :" and "0.2000"; without it, a Z0
  // of 0.05 reads "Wind profile Z0 :" and "0.0500". Under reference conditions neither applies.
  if (d.UseRefConditions) {
    set(4969, "Wind speed profile :");
    set(4970, "N/A");
  } else {
    set(4969, d.UseExponent ? "Wind profile exponent :" : "Wind profile Z0 :");
    set(4970, Fmt("%.4f", double(d.UseExponent ? d.Exponent : d.Z0)));
  }
  set(4971, d.UseBaseLevel ? Fmt("%.2f", double(d.BaseLevelNoise)) : "None");
  set(4972, d.UseDistanceLimit ? Fmt("%.2f", double(d.DistanceLimit)) : "None");
}

void CQVNoiseDataDlg::OnPrint() {
  if (!m_pData) return;
  CQVNoiseDataPrint print(m_pDocument, GetWindow(), m_pData);
  // The line count is passed along with the listing, so ExpectedLines has to agree with what the
  // listing prints.
  PrintInPages(print, print.ExpectedLines());
}

void CQVNoiseDataDlg::OnExport() {
  if (!m_pData) return;
  const std::string project = GetGlobalVars().GetFolder("Project");
  // The suggested name comes from the run's own path with .RUN, and the suggested folder is Noise
  // under the project. Without a project folder an empty string is passed rather than a bare
  // relative "Noise".
  ExportListing(ListingFileName(m_pData->GetPathName(), ".RUN"),
                project.empty() ? std::string() : plat::JoinPath(project, "Noise"),
                "Noise data listing  (*.RUN)|*.RUN|All  (*.*)|*.*||",
                [this](const std::string& path, bool tabs) {
                  // The listing is created inside the callback because the path and the tab choice
                  // are known only when ExportListing calls it. Its result is handed back as the
                  // outcome of the export.
                  CQVNoiseDataPrint print(m_pDocument, GetWindow(), m_pData);
                  print.m_bTabDelimited = tabs;
                  print.m_bSplitAtBlanks = false;
                  return print.WriteListFile(path);
                });
}
