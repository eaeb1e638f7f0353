// The roughness output page: output file and kind, region and spacing in whole metres,
// default and minimum roughness; its checks and work are the model's.
#include "conversion/ui/xformsheet.h"
#include "conversion/ui/xformwidgets.h"

#include "platform/filechoice.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "platform/ui/frame/pump.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include <cstdio>

using namespace qvxfui;

namespace {

// Four decimals match the limits in DoDataExchange: 0.03 gives "0.0300", while 0.00004 would give
// "0.0000", below the accepted minimum of 0.0001. The longest text a finite float can give is
// about 45 characters, so the buffer is large enough.
std::string Roughness4(float v) {
  char b[64];
  std::snprintf(b, sizeof b, "%.4f", static_cast<double>(v));
  return b;
}

// A roughness shown with four decimals, read back as typed.
void DDX_Roughness(plat::DataExchange* dx, plat::Dialog& page, int id, float& v) {
  // Saving reads the box and not the old value, so digits beyond the fourth are lost after a load
  // and a save: 0.12348 is shown as "0.1235" and comes back as 0.1235.
  if (dx->m_bSaveAndValidate) plat::DDX_Text(dx, page.GetDlgItem(id), v);
  else page.SetDlgItemText(id, Roughness4(v));
}

}  // namespace

CQvXformRoughPage::CQvXformRoughPage(CQvXformSheetState& sheet) : CQvXformPage(xfPageRough, sheet) {
  auto* layout = PageLayout(*this);
  AddOutputFileRows(*this, idcXrTitle, idcXrOutFile, idcXrOutBrowse, [this] { OnBrowse(); });
  AddOutputKinds(*this, idcXrGridded, "Quorvane gridded data (*.GTR) ", idcXrContour,
                 "Quorvane contour data (*.CTR)", [this](int32_t k) { OnOutputKind(k); });
  AddRegionBox(*this, {idcXrRegionInit, idcXrSpacing, idcXrNorth, idcXrWest, idcXrEast, idcXrSouth, idcXrForce},
               [this] { OnRegionInit(); });
  // The origins are always 0; their group stays hidden.
  auto* origin = new QGroupBox("Region Origin");
  auto* o = new QGridLayout(origin);
  o->addWidget(new QLabel("West East Origin"), 0, 0);
  o->addWidget(AddEdit(*this, idcXrOriginE), 0, 1);
  o->addWidget(new QLabel("South North Origin"), 1, 0);
  o->addWidget(AddEdit(*this, idcXrOriginN), 1, 1);
  // The edits must exist even though they are hidden, because OnOutputKind, DoDataExchange and
  // OnRegionInit look them up by ID.
  origin->hide();
  layout->addWidget(origin);
  auto* values = new QGridLayout;
  values->addWidget(new QLabel("Default roughness : "), 0, 0);
  values->addWidget(AddEdit(*this, idcXrDefault), 0, 1);
  values->addWidget(new QLabel("Minimum roughness : "), 1, 0);
  values->addWidget(AddEdit(*this, idcXrMinimum), 1, 1);
  layout->addLayout(values);
  layout->addStretch();
}

// Kind 0 is gridded output and kind 1 is contour output. The kind is stored at the click, without
// waiting for an exchange, so OnBrowse picks the matching file filter at once.
void CQvXformRoughPage::OnOutputKind(int32_t kind) {
  m_Sheet.m_RoughValues.outputKind = kind;
  Enable(*this, idcXrMinimum, kind == 0);
  Enable(*this, idcXrSpacing, kind == 0);
  Enable(*this, idcXrOriginE, kind != 0);
  Enable(*this, idcXrOriginN, kind != 0);
}

bool CQvXformRoughPage::OnSetActive() {
  CQvXformPage::OnSetActive();
  const int32_t code = m_Sheet.FormatCode();
  const bool grid = IsXformRoughGridCode(code);
  CQvXformRoughValues& v = m_Sheet.m_RoughValues;
  // Grid formats and these two codes start as gridded whatever kind was stored before. The contour
  // button is disabled for grid formats only, so 1341 and 1343 still let the user switch.
  if (grid || code == 1341 || code == 1343) v.outputKind = 0;
  OnOutputKind(v.outputKind);
  Enable(*this, idcXrContour, !grid);
  GetDlgButton(v.outputKind == 0 ? idcXrGridded : idcXrContour)->setChecked(true);
  return true;
}

void CQvXformRoughPage::DoDataExchange(plat::DataExchange* dx) {
  CQvXformRoughValues& v = m_Sheet.m_RoughValues;
  plat::DDX_Text(dx, GetDlgItem(idcXrTitle), v.title);
  plat::DDV_MaxChars(dx, v.title, 80);
  plat::DDX_Text(dx, GetDlgItem(idcXrWest), v.west);
  plat::DDX_Text(dx, GetDlgItem(idcXrEast), v.east);
  plat::DDX_Text(dx, GetDlgItem(idcXrSouth), v.south);
  plat::DDX_Text(dx, GetDlgItem(idcXrNorth), v.north);
  // On loading, this puts 0 in both boxes. On saving, the two exchanges below replace it with what
  // the boxes hold.
  v.originE = v.originN = 0;
  plat::DDX_Text(dx, GetDlgItem(idcXrOriginE), v.originE);
  plat::DDV_MinMaxInt(dx, v.originE, 0, 100000000);
  plat::DDX_Text(dx, GetDlgItem(idcXrOriginN), v.originN);
  plat::DDV_MinMaxInt(dx, v.originN, 0, 100000000);
  plat::DDX_Text(dx, GetDlgItem(idcXrSpacing), v.spacing);
  plat::DDV_MinMaxInt(dx, v.spacing, 1, 10000);
  plat::DDX_Radio(dx, {GetDlgButton(idcXrGridded), GetDlgButton(idcXrContour)}, v.outputKind);
  DDX_Roughness(dx, *this, idcXrDefault, v.defaultRoughness);
  plat::DDV_MinMaxFloat(dx, v.defaultRoughness, 0.0001f, 3.0f);
  DDX_Roughness(dx, *this, idcXrMinimum, v.minimumRoughness);
  plat::DDV_MinMaxFloat(dx, v.minimumRoughness, 0.0001f, 3.0f);
  plat::DDX_Text(dx, GetDlgItem(idcXrOutFile), v.outputFile);
  plat::DDV_MaxChars(dx, v.outputFile, 260);
  int32_t force = v.force ? 1 : 0;
  plat::DDX_Check(dx, static_cast<QCheckBox*>(GetDlgItem(idcXrForce)), force);
  v.force = force != 0;
  // The model's check compares complete values, so it runs only when saving and only if no field
  // above has failed. Otherwise the user would get a second message about half-read input.
  if (!dx->m_bSaveAndValidate || dx->Failed()) return;
  v.checkOnLeave = m_bCheck;
  if (const CQvXformProblem p = CheckXformRough(v, m_Sheet.FormatCode())) Refuse(dx, p);
}

void CQvXformRoughPage::OnBrowse() {
  plat::FileChoiceRequest r;
  r.kind = plat::FileChoiceRequest::Kind::Save;
  r.mustExist = false;
  r.initialFolder = plat::CurrentFolder();
  const bool contour = m_Sheet.m_RoughValues.outputKind == 1;
  r.filter = contour ? "Contour data (*.CTR)|*.CTR||" : "Gridded data (*.GTR)|*.GTR||";
  r.defaultExtension = contour ? "CTR" : "GTR";
  if (const auto path = plat::ChooseFile(r)) {
    // Both the stored value and the box are set. With only the stored value changed, the next
    // saving exchange would overwrite it with the old text of the box.
    m_Sheet.m_RoughValues.outputFile = *path;
    SetDlgItemText(idcXrOutFile, *path);
  }
}

void CQvXformRoughPage::OnRegionInit() {
  bool ok;
  {
    plat::WaitCursor wait;
    ok = XformRoughRegionInit(m_Sheet.m_RoughValues, m_Sheet.Inputs());
  }
  if (!ok) return;
  // Only these boxes are rewritten. A full UpdateData(false) would also reload title, output file
  // and minimum roughness from the stored values and lose what was typed there since the last
  // save.
  const CQvXformRoughValues& v = m_Sheet.m_RoughValues;
  SetDlgItemText(idcXrWest, Whole(v.west));
  SetDlgItemText(idcXrSouth, Whole(v.south));
  SetDlgItemText(idcXrEast, Whole(v.east));
  SetDlgItemText(idcXrNorth, Whole(v.north));
  SetDlgItemText(idcXrOriginE, Whole(v.originE));
  SetDlgItemText(idcXrOriginN, Whole(v.originN));
  SetDlgItemText(idcXrSpacing, Whole(v.spacing));
  SetDlgItemText(idcXrDefault, Roughness4(v.defaultRoughness));
}

int CQvXformRoughPage::OnWizardNext() {
  // Returning -2 keeps the wizard on this page, and m_bCheck is then left as it was.
  if (!GoOnWithRegion(m_Sheet.m_RoughValues.regionInitialised)) return -2;
  m_bCheck = true;
  return xfPageFinish;
}

int CQvXformRoughPage::OnWizardBack() {
  // DoDataExchange hands this flag to the model's check as checkOnLeave, which tells it that the
  // user is going back and not on.
  m_bCheck = false;
  return xfPageTrans;
}

bool CQvXformRoughPage::ConvertData(const std::string& inputFile, int32_t code) {
  // Inputs() returns a copy, so the other file and code apply to this one conversion and the
  // user's selection in the sheet stays as it is.
  CQvXformInputs in = m_Sheet.Inputs();
  in.inputFile = inputFile;
  in.code = code;
  return XformRoughConvert(m_Sheet.m_RoughValues, in);
}
