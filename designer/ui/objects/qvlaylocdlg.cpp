#include "designer/ui/objects/qvlaylocdlg.h"

#include "datadocs/layout/layout.h"
#include "datadocs/layout/qvlayout.h"
#include "datadocs/layout/qvtextbox.h"
#include "datadocs/project/qvfeaturedata.h"
#include "datadocs/project/qvprojectexc.h"
#include "designer/layout/layoutedit.h"
#include "designer/layouthold.h"
#include "designer/ui/blocks/qvplacetypedlg.h"
#include "designer/ui/layout/qvlayr5doc.h"
#include "designer/ui/layout/qvlayview.h"
#include "designer/ui/noise/qvnoiserecspecdlg.h"
#include "designer/ui/objects/qvlabelspecdlg.h"
#include "designer/ui/objects/qvtextboxspecdlg.h"
#include "designer/ui/objects/qvturbinespecdlg.h"
#include "designer/ui/objects/qvwindowspecdlg.h"
#include "foundation/automation/docautomationserver.h"
#include "mapview/ui/dialogs/qvfeaturedlg.h"
#include "platform/messagebox.h"
#include "platform/ui/drawing/text.h"

#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

namespace {

constexpr int32_t kOverallBoundary = 103, kInsideBoundary = 102, kOutsideBoundary = 104;
constexpr int32_t kRectangleValue = 2;

// A modal object dialog: the layout is held while it is open, so that the photomontage
// program cannot replace the layout under it.
template <class Dialog, class Run>
bool RunHeld(Dialog& dialog, const Run& run) {
  CLayoutHold hold(LayoutHoldKind::ObjectDialog);
  return run ? run(dialog) : dialog.DoModal() == plat::IdOk;
}

bool Ask(const std::string& text) {
  return plat::MessageBox(text, {}, plat::Buttons::YesNo, plat::Icon::Question) == plat::IdYes;
}

}  // namespace

CQVLayLocDlg::CQVLayLocDlg(CQVLayView* view) : plat::Dialog(nullptr, "Locations"), m_pView(view) {
  SetHelpId(320);
  auto* top = static_cast<QVBoxLayout*>(GetWindow()->layout());
  auto* grid = new QGridLayout;
  auto box = [&](int row, const char* label, int id, bool readOnly) {
    auto* edit = new QLineEdit;
    edit->setReadOnly(readOnly);
    grid->addWidget(new QLabel(label), row, 0);
    grid->addWidget(edit, row, 1);
    AddControl(id, edit);
    return edit;
  };
  m_pIdentBox = box(0, "Identifier :", idIdent, true);
  m_pEastingBox = box(1, "Easting :", idEasting, false);
  m_pNorthingBox = box(2, "Northing :", idNorthing, false);
  m_pAltitudeBox = box(3, "Altitude :", idAltitude, true);
  top->addLayout(grid);

  auto* steps = new QHBoxLayout;
  m_btnPrev = AddCommandButton(idPrev, "<< &Prev", [this] { OnPrev(); });
  m_btnNext = AddCommandButton(idNext, "&Next >>", [this] { OnNext(); });
  steps->addWidget(m_btnPrev);
  steps->addWidget(m_btnNext);
  top->addLayout(steps);
  m_btnApply = AddCommandButton(idApply, "&Apply Changes", [this] { OnApplyChanges(); });
  top->addWidget(m_btnApply);
  auto* objects = new QHBoxLayout;
  m_btnType = AddCommandButton(idType, "&Type...", [this] { OnType(); });
  m_btnLabel = AddCommandButton(idLabel, "&Label...", [this] { OnLabel(); });
  m_btnNoise = AddCommandButton(idNoise, "&Noise...", [this] { OnNoise(); });
  objects->addWidget(m_btnType);
  objects->addWidget(m_btnLabel);
  objects->addWidget(m_btnNoise);
  top->addLayout(objects);

  auto* nearest = new QGroupBox("Nearest Turbine");
  auto* ng = new QGridLayout(nearest);
  m_pNearIdent = new QLabel;
  m_pNearDistance = new QLabel;
  ng->addWidget(new QLabel("Identifier :"), 0, 0);
  ng->addWidget(m_pNearIdent, 0, 1);
  ng->addWidget(new QLabel("Distance :"), 1, 0);
  ng->addWidget(m_pNearDistance, 1, 1);
  AddControl(idNearIdent, m_pNearIdent);
  AddControl(idNearDistance, m_pNearDistance);
  top->addWidget(nearest);

  m_btnYield = AddCommandButton(idYield, "&Calculate Yield", [this] { OnCalculateYield(); });
  top->addWidget(m_btnYield);
  m_pYieldText = new QLabel("Yield=812.345 GWh");
  m_pYieldText->setAlignment(Qt::AlignCenter);
  m_pAreaText = new QLabel("Area = 2.000 km2");
  m_pAreaText->setAlignment(Qt::AlignCenter);
  AddControl(idYieldText, m_pYieldText);
  AddControl(idArea, m_pAreaText);
  top->addWidget(m_pYieldText);
  top->addWidget(m_pAreaText);
}

CQVLayLocDlg::~CQVLayLocDlg() = default;

bool CQVLayLocDlg::IsShown() const { return m_bHasWindow && GetWindow()->isVisible(); }

void CQVLayLocDlg::Show() {
  if (!m_bHasWindow) {
    m_bHasWindow = true;
    Create();
    return;
  }
  // A hidden editor comes back as the view's commands open it.
  OnInitDialog();
  GetWindow()->show();
}

bool CQVLayLocDlg::OnInitDialog() {
  const int32_t mode = m_pView->m_nEditMode;
  SetDlgItemText(idYieldText, " ");
  // The designer holds the yield calculation itself: the button is there whenever a
  // layout file is open to run it on.
  m_btnYield->setEnabled(m_pView->m_bLayoutOpen != 0);
  m_btnYield->setVisible(true);
  SetDlgItemText(idArea, " ");
  m_pAreaText->setVisible(false);
  m_pList = m_pView->m_pCurrentList;
  if (m_pList) {
    struct Names { int32_t mode; const char* caption; const char* button; };
    static constexpr Names kNames[] = {
        {1, "Turbines", "&Turbine"},    {2, "Anemometers", "&Type..."}, {3, "Houses", "&Windows"},
        {4, "Features", "&Type"},       {5, "Boundaries", "&Type"},     {6, "Viewpoints", "&Type"},
        {7, "Locators", "&Type"},       {8, "Target", "&Type"},         {10, "Text Boxes", "&Text"},
    };
    for (const Names& n : kNames) {
      if (n.mode != mode) continue;
      GetWindow()->setWindowTitle(n.caption);
      m_btnType->setText(n.button);
    }
    if (mode == 4) {
      m_btnYield->setEnabled(false);
      m_btnYield->setVisible(false);
      m_pAreaText->setVisible(true);
    }
  }
  SetLocation(m_pList ? std::max(0, m_pView->m_nSelected) : 0);
  PlaceInView();
  return true;
}

void CQVLayLocDlg::DoDataExchange(plat::DataExchange* dx) {
  if (!dx->m_bSaveAndValidate) {
    m_dAltitude = 0.0;
    if (m_nEasting > 0 && m_nNorthing > 0 && m_pView->HasGridData()) {
      const double v = m_pView->GetValueAt(m_nEasting, m_nNorthing);
      const int32_t scale = m_pView->m_nValueScale;
      m_dAltitude = scale >= -1 && scale <= 1 ? std::trunc(v + 0.5) : std::trunc(v * 100 + 0.5) / 100;
    }
    ShowNearestTurbine();
  }
  plat::DDX_Text(dx, m_pEastingBox, m_nEasting);
  plat::DDV_MinMaxInt(dx, m_nEasting, -999999999, 999999999);
  plat::DDX_Text(dx, m_pNorthingBox, m_nNorthing);
  plat::DDV_MinMaxInt(dx, m_nNorthing, -999999999, 999999999);
  // The identifier is shown only: every identifier the suite gives is accepted.
  if (!dx->m_bSaveAndValidate) {
    plat::DDX_Text(dx, m_pIdentBox, m_nIdent);
    plat::DDX_Text(dx, m_pAltitudeBox, m_dAltitude);
  }
}

void CQVLayLocDlg::SetEditable(bool editable) {
  m_btnType->setEnabled(editable && m_btnType->isEnabled());
  m_btnLabel->setEnabled(editable);
  m_btnNoise->setEnabled(editable);
  m_btnApply->setEnabled(editable);
  m_pEastingBox->setReadOnly(!editable);
  m_pNorthingBox->setReadOnly(!editable);
}

void CQVLayLocDlg::SetLocation(int32_t n) {
  if (!m_pList) {
    m_nFirst = m_nLast = m_nCurrent = 0;
    m_nIdent = m_nEasting = m_nNorthing = 0;
    EnableControls();
    m_btnType->setEnabled(false);
    SetEditable(false);
    UpdateData(false);
    return;
  }
  if (m_pView->m_nEditKind == 2) {
    m_nFirst = m_pView->m_nEditFirstVertex;
    m_nLast = m_pView->m_nEditLastVertex;
  } else {
    m_nFirst = 1;
    m_nLast = m_pList->GetCount();
  }
  if (n <= 0) {
    m_nCurrent = 0;
    m_nIdent = m_nEasting = m_nNorthing = 0;
    EnableControls();
    m_btnType->setEnabled(false);
    SetEditable(false);
    UpdateData(false);
    return;
  }
  if (n > m_pList->GetCount()) {
    m_nIdent = m_nEasting = m_nNorthing = 0;
  } else {
    m_nIdent = m_pList->GetLocation(n, m_nEasting, m_nNorthing);
  }
  m_nCurrent = n;
  EnableControls();
  SetEditable(!m_bReadOnly);
  const int32_t mode = m_pView->m_nEditMode;
  if (mode == 4 && m_pView->m_pFeatureData) {
    const CQVFeatureData& f = *m_pView->m_pFeatureData;
    char text[64];
    std::snprintf(text, sizeof text, "Length %ld m", static_cast<long>(std::floor(f.GetTypeOfVertex(n) + 0.5)));
    SetDlgItemText(idYieldText, text);
    const double area = f.GetValueOfVertex(n);
    if (area < 0) {
      SetDlgItemText(idArea, "Line");
    } else {
      std::snprintf(text, sizeof text, "Area %.3f km2", area / 1000000.0);
      SetDlgItemText(idArea, text);
    }
  }
  UpdateData(false);
}

void CQVLayLocDlg::EnableControls() {
  const int32_t mode = m_pView->m_nEditMode;
  m_btnPrev->setEnabled(m_nFirst < m_nCurrent && m_nCurrent <= m_nLast);
  m_btnNext->setEnabled(m_nCurrent < m_nLast);
  m_btnType->setEnabled(!m_bReadOnly && (mode == 1 || mode == 3 || mode == 4 || mode == 5 || mode == 10));
  const bool labels = mode == 1 || mode == 2 || mode == 3;
  m_btnLabel->setVisible(labels);
  m_btnLabel->setEnabled(labels && !m_bReadOnly);
  m_btnNoise->setVisible(mode == 3);
  m_btnNoise->setEnabled(mode == 3 && !m_bReadOnly);
}

void CQVLayLocDlg::ApplyAndStep(int32_t d) {
  if (!m_pList || m_nCurrent < m_nFirst || m_nCurrent < 1) return;
  if ((d < 0 && m_nCurrent <= m_nFirst) || (d > 0 && m_nCurrent >= m_nLast)) return;
  if (!UpdateData(true)) return;
  if (!m_bReadOnly) {
    if (m_pView->m_nSelected == 0) {
      m_pView->m_nSelected = m_nCurrent;
      m_pView->GetLocationPoint(m_nCurrent, &m_pView->m_ptCurrent);
    }
    if (m_pView->SelectAndMoveTo(m_nCurrent, m_nEasting, m_nNorthing, true)) {
      m_nIdent = m_pList->SetLocationPosition(m_nCurrent, m_nEasting, m_nNorthing);
    } else {
      const CLocation* stored = m_pList->GetAt(m_nCurrent);
      const bool same = stored && stored->m_nEasting == m_nEasting && stored->m_nNorthing == m_nNorthing;
      if (!same) {
        if (Ask("Attempt to set a location outside the map region.\n\n"
                "Are you sure you want to set this location?")) {
          m_pView->SelectAndMoveTo(m_nCurrent, m_nEasting, m_nNorthing, false);
          m_nIdent = m_pList->SetLocationPosition(m_nCurrent, m_nEasting, m_nNorthing);
        } else {
          m_nIdent = m_pList->GetLocation(m_nCurrent, m_nEasting, m_nNorthing);
          EnableControls();
          UpdateData(false);
          return;
        }
      }
    }
  }
  const int32_t former = m_nCurrent;
  if (d < 0) m_nCurrent = std::max(m_nFirst, m_nCurrent - 1);
  else if (d > 0) m_nCurrent = std::min(m_nLast, m_nCurrent + 1);
  m_nIdent = m_pList->GetLocation(m_nCurrent, m_nEasting, m_nNorthing);
  if (!m_bReadOnly && m_nCurrent != former &&
      !m_pView->SelectAndMoveTo(m_nCurrent, m_nEasting, m_nNorthing, true)) {
    const std::string where = d < 0 ? "The previous location is outside the map region.\n\n"
                                     : "The next location is outside the map region.\n\n";
    if (Ask(where + "Are you sure you want to change to this location?")) {
      m_pView->SelectAndMoveTo(m_nCurrent, m_nEasting, m_nNorthing, false);
    } else {
      m_nCurrent = former;
      m_nIdent = m_pList->GetLocation(m_nCurrent, m_nEasting, m_nNorthing);
      m_pView->SelectAndMoveTo(m_nCurrent, m_nEasting, m_nNorthing, true);
    }
  }
  EnableControls();
  UpdateData(false);
}

void CQVLayLocDlg::OnOK() {
  ApplyAndStep(0);
  m_pEastingBox->setFocus();
}

void CQVLayLocDlg::OnPrev() {
  ApplyAndStep(-1);
  m_pEastingBox->setFocus();
}

void CQVLayLocDlg::OnNext() {
  if (m_nCurrent < m_nFirst || m_nCurrent < 1) {
    m_nCurrent = 1;
    SetLocation(1);
    ApplyAndStep(0);
  } else {
    ApplyAndStep(m_nFirst != m_nLast ? 1 : 0);
  }
  m_pEastingBox->setFocus();
}

void CQVLayLocDlg::ShowNearestTurbine() {
  int32_t ident = 0;
  const float d = m_pList ? m_pView->NearestTurbineDistance(m_nCurrent, &ident, m_pList) : 0.0f;
  SetDlgItemText(idNearIdent, std::to_string(ident));
  SetDlgItemText(idNearDistance, std::to_string(static_cast<long>(d)));
}

void CQVLayLocDlg::PlaceInView() {
  QWidget* view = m_pView->GetWidget();
  if (!view || !GetWindow()) return;
  const QPoint corner = view->mapToGlobal(QPoint(0, 0));
  const plat::Rect client = m_pView->GetClientRect();
  GetWindow()->move(corner.x() + client.Width() - GetWindow()->frameGeometry().width() + 2,
                    corner.y() + 2);
}

void CQVLayLocDlg::OnType() {
  if (!m_pList || m_pList->GetCount() == 0 || m_bReadOnly) return;
  const int32_t mode = m_pView->m_nEditMode;
  CQVLayR5Doc* doc = m_pView->GetLayoutDoc();
  if (mode == 1) {
    CQVTurbineSpecDlg dialog(doc ? doc->GetProject() : nullptr, m_pView->GetWidget());
    dialog.SetData(*m_pList, m_nCurrent);
    if (!RunHeld(dialog, m_runTurbineDialog)) return;
    m_pView->SetLayoutModified();
    dialog.GetData(*m_pList);
    // The photomontage program reads the turbines again.
    if (doc) doc->SendLayoutInfo(DIA_REFRESH, DIK_TURBINE);
    if (m_pView->m_bDrawTurbineSep) m_pView->Invalidate();
  } else if (mode == 3) {
    CQVWindowSpecDlg dialog(m_pView, GetWindow());
    dialog.SetData(*m_pList, m_nCurrent);
    if (!RunHeld(dialog, m_runWindowDialog)) return;
    m_pView->SetLayoutModified();
    dialog.GetData(*m_pList);
  } else if (mode == 5) {
    CQVFeatureData* data = m_pView->m_pBoundaryData;
    CQVFeature* f = data ? data->GetCurrent() : nullptr;
    if (!f) return;
    if (f->m_nType == kOverallBoundary) {
      plat::MessageBox("You cannot change the type of the overall boundary", {}, plat::Buttons::Ok,
                       plat::Icon::None);
      return;
    }
    const int32_t first = m_pView->m_nEditFirstVertex, last = m_pView->m_nEditLastVertex;
    qvdlg::CQvPlaceTypeDlg dialog(GetWindow());
    dialog.m_nSide = f->m_nType == kOutsideBoundary ? 0 : 1;
    dialog.m_nMargin = f->m_nValue2;
    dialog.m_nPoints = last - first + 1;
    dialog.m_nShape = f->m_nValue == kRectangleValue && f->m_nCount == 4 ? 1 : 0;
    if (!RunHeld(dialog, m_runPlaceTypeDialog)) return;
    m_pView->SetLayoutModified();
    f->m_nType = dialog.m_nSide == 1 ? kInsideBoundary : kOutsideBoundary;
    f->m_nValue2 = dialog.m_nMargin;
    if (dialog.m_nShape == 1 && f->m_nCount == 4) {
      // The bounding box of the boundary's vertices, south-west first then clockwise.
      CLayout& v = data->Vertices();
      int32_t w = INT32_MAX, e = INT32_MIN, s = INT32_MAX, n = INT32_MIN;
      for (int i = f->m_nFirst; i < f->m_nFirst + f->m_nCount; ++i) {
        const CLocation* c = v.GetAt(i);
        w = std::min(w, c->m_nEasting);
        e = std::max(e, c->m_nEasting);
        s = std::min(s, c->m_nNorthing);
        n = std::max(n, c->m_nNorthing);
      }
      SetRectangleCorners(v, first, w, s, e, n);
      f->m_nValue = kRectangleValue;
      SetLocation(m_nCurrent);
    } else {
      f->m_nValue = 0;
    }
    data->m_bModified = 1;
    m_pView->Invalidate();
  } else if (mode == 4) {
    CQVFeatureData* data = m_pView->m_pFeatureData;
    CQVFeature* f = data ? data->GetCurrent() : nullptr;
    qvdlg::CQVFeatureDlg dialog(GetWindow());
    if (f) {
      dialog.m_nFeatureCode = f->m_nType;
      dialog.m_nKind = f->m_nType >= 100 || (f->m_nType == 0 && f->m_nAttribute1 > 0)
                           ? qvdlg::CQVFeatureDlg::kindRegion
                           : qvdlg::CQVFeatureDlg::kindLine;
    }
    if (!RunHeld(dialog, m_runFeatureTypeDialog)) return;
    m_pView->SetLayoutModified();
    if (f) {
      f->m_nType = dialog.m_nFeatureCode;
      f->m_nValue = 0;
      if (dialog.m_nFeatureCode == 0) {
        if (dialog.m_nKind == qvdlg::CQVFeatureDlg::kindRegion) {
          f->m_nAttribute1 = dialog.m_nFillType;
          f->m_nAttribute3 = static_cast<int32_t>(dialog.m_crFillColour);
        } else {
          f->m_nAttribute1 = 0;
          f->m_nAttribute2 = dialog.m_nPackedStyle;
          f->m_nAttribute3 = static_cast<int32_t>(dialog.m_crStyleColour);
        }
      }
      data->m_bModified = 1;
    }
    m_pView->Invalidate();
  } else if (mode == 10) {
    // The defaults of the layout when one is open, else the project's, on a working copy.
    CQVTextBox* defaults = nullptr;
    if (m_pView->m_bLayoutOpen && m_pView->m_pLayout) defaults = &m_pView->m_pLayout->m_textBox;
    else if (doc && doc->GetProject()) defaults = &doc->GetProject()->m_textBox;
    if (!defaults) return;
    CQVTextBox working = *defaults;
    CQVTextBoxSpecDlg dialog(m_pView, GetWindow());
    dialog.SetData(*m_pList, m_nCurrent, &working, m_pView->m_bLayoutOpen, m_pView->m_pMapRegion);
    if (!RunHeld(dialog, m_runTextBoxDialog)) return;
    if (dialog.m_bDefaultsChanged) *defaults = working;
    dialog.GetData(*m_pList);
    m_pView->SetLayoutModified();
    m_pView->Invalidate();
  }
}

void CQVLayLocDlg::OnLabel() {
  const int32_t mode = m_pView->m_nEditMode;
  if (!m_pList || m_pList->GetCount() == 0 || m_bReadOnly || mode < 1 || mode > 3) return;
  static constexpr const char* kWords[] = {"Turbine", "Anemometer", "House"};
  CQVLabelSpecDlg dialog(GetWindow());
  dialog.SetData(kWords[mode - 1], *m_pList, m_nCurrent);
  if (!RunHeld(dialog, m_runLabelDialog)) return;
  dialog.GetData(*m_pList);
  m_pView->SetLayoutModified();
  m_pView->Invalidate();
}

void CQVLayLocDlg::OnNoise() {
  if (!m_pList || m_pList->GetCount() == 0 || m_bReadOnly || m_pView->m_nEditMode != 3) return;
  CQVNoiseRecSpecDlg dialog(m_pView, GetWindow());
  dialog.SetData(*m_pList, m_nCurrent);
  if (!RunHeld(dialog, m_runNoiseDialog)) return;
  dialog.GetData(*m_pList);
  m_pView->SetLayoutModified();
}

void CQVLayLocDlg::OnCalculateYield() {
  if (!m_calculateYield || !m_pView->HasProject()) return;
  if (!m_pView->m_bLayoutOpen) {
    plat::MessageBox("There is no layout open", {}, plat::Buttons::Ok, plat::Icon::None);
    return;
  }
  const std::string line = m_calculateYield(*this);
  if (!line.empty()) SetDlgItemText(idYieldText, line);
}
