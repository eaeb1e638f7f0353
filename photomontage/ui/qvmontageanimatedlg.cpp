/*
 * Builds the animation form, moves its values to and from the members, and on OK turns them into a
 * loop length and a frame count. The same control ids link the constructor, the data exchange and
 * the enabling of fields. The caller fills speeds, blades and light cycles before OK, because the
 * computation reads them there.
 */
#include "photomontage/ui/qvmontageanimatedlg.h"

#include "photomontage/lights/animationcycle.h"
#include "platform/messagebox.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <cstdio>

CQvMontageAnimateDlg::CQvMontageAnimateDlg(QWidget* parent) : plat::Dialog(parent, "Animation") {
  // The cast relies on the base dialog having installed a vertical box layout.
  auto* layout = static_cast<QVBoxLayout*>(GetWindow()->layout());
  auto* grid = new QGridLayout;
  int row = 0;
  auto addRow = [&](int id, const char* label, QWidget* w) {
    AddControl(id, w);
    grid->addWidget(new QLabel(label), row, 0);
    grid->addWidget(w, row++, 1);
  };
  addRow(idFramesPerSecond, "Frames per second :", new QLineEdit);
  addRow(idRpmIncrease, "RPM increase (%) : ", new QLineEdit);
  auto* existing = new QCheckBox("Use existing animation :");
  // Puts the box to the right of its text, in line with the edit fields.
  existing->setLayoutDirection(Qt::RightToLeft);
  AddControl(idUseExisting, existing);
  grid->addWidget(existing, row++, 0, 1, 2);
  // Qt emits clicked for user action but not for setChecked, so filling the form from the members
  // does not run the handler.
  QObject::connect(existing, &QAbstractButton::clicked, [this] { OnUseExisting(); });
  addRow(idRpmTolerance, "RPM tolerance (%) for different RPMs :", new QLineEdit);
  addRow(idLightTolerance, "Aviation light adjustment tolerance :", new QLineEdit);
  layout->addLayout(grid);
  AddOkCancel();
}

CQvMontageAnimateDlg::~CQvMontageAnimateDlg() = default;

bool CQvMontageAnimateDlg::OnInitDialog() {
  const bool ok = plat::Dialog::OnInitDialog();
  // Reads the check box, so it follows the base's initialisation.
  EnableFields();
  return ok;
}

void CQvMontageAnimateDlg::DoDataExchange(plat::DataExchange* dx) {
  dx->PrepareCtrl(GetDlgItem(idFramesPerSecond));
  plat::DDX_Text(dx, GetDlgItem(idFramesPerSecond), m_nFramesPerSecond);
  // Each range check directly follows its own field's transfer, so that a failure concerns the
  // control prepared last.
  plat::DDV_MinMaxInt(dx, m_nFramesPerSecond, 1, 50);
  dx->PrepareCtrl(GetDlgItem(idRpmIncrease));
  plat::DDX_Text(dx, GetDlgItem(idRpmIncrease), m_dRpmIncrease);
  plat::DDV_MinMaxDouble(dx, m_dRpmIncrease, -99.0, 400.0);
  plat::DDX_Check(dx, GetDlgButton(idUseExisting), m_bUseExisting);
  dx->PrepareCtrl(GetDlgItem(idRpmTolerance));
  plat::DDX_Text(dx, GetDlgItem(idRpmTolerance), m_nRpmTolerance);
  plat::DDV_MinMaxInt(dx, m_nRpmTolerance, 1, 100);
  dx->PrepareCtrl(GetDlgItem(idLightTolerance));
  plat::DDX_Text(dx, GetDlgItem(idLightTolerance), m_nLightTolerance);
  plat::DDV_MinMaxInt(dx, m_nLightTolerance, 1, 100);
}

void CQvMontageAnimateDlg::EnableFields() {
  const bool own = GetDlgButton(idUseExisting)->isChecked() == false;
  for (int id : {idFramesPerSecond, idRpmIncrease, idRpmTolerance, idLightTolerance})
    GetDlgItem(id)->setEnabled(own);
  // The box itself is locked when there is no animation to reuse.
  GetDlgItem(idUseExisting)->setEnabled(!m_bNoExistingAnimation);
}

void CQvMontageAnimateDlg::OnUseExisting() {
  // The click has toggled the box already; the value follows it.
  m_bUseExisting = GetDlgButton(idUseExisting)->isChecked() ? 1 : 0;
  EnableFields();
}

void CQvMontageAnimateDlg::OnOK() {
  // A value that fails its check keeps the dialog open, and no result changes.
  if (!UpdateData(true)) return;
  if (m_bUseExisting) {
    // m_dCycle and m_nFrames are left as they were, so the caller must look at m_bUseExisting
    // before using them.
    EndDialog(plat::IdOk);
    return;
  }
  const CAnimationCycle r =
      ComputeAnimationCycle(m_nFramesPerSecond, m_dRpmIncrease, m_nRpmTolerance,
                            m_nLightTolerance, m_fSpeeds, m_nBlades, m_nLightCycles);
  if (r.outcome == CAnimationCycle::kNothingMoves) {
    plat::MessageBox("Nothing in this photomontage turns or flashes.", {}, plat::Buttons::Ok,
                     plat::Icon::Exclamation);
    return;
  }
  // Only this outcome asks questions; any other one that moves is accepted directly.
  if (r.outcome == CAnimationCycle::kCommon) {
    char text[512];
    std::snprintf(text, sizeof text, "%s%lld\n\n%s\n\n%s", "The number of frames required is ",
                  static_cast<long long>(r.frames),
                  "This may be reduced by increasing the tolerances.",
                  "Do you wish to change the tolerances?");
    // Yes returns to the form, with the entered values already stored in the members.
    if (plat::MessageBox(text, {}, plat::Buttons::YesNo, plat::Icon::Question) == plat::IdYes)
      return;
    // Exactly 200 frames pass without the second question; 201 bring it up.
    if (r.frames > 200) {
      std::snprintf(text, sizeof text, "%s\n\n%s",
                    "The number of frames required is greater than 200, which is unusual.",
                    "Do you wish to continue?");
      if (plat::MessageBox(text, {}, plat::Buttons::YesNo, plat::Icon::Question) == plat::IdNo)
        return;
    }
  }
  // Results are written only once every question has been passed, so a refused computation leaves
  // the earlier ones in place.
  m_dCycle = r.cycle;
  m_nFrames = r.frames;
  EndDialog(plat::IdOk);
}
