/*
 * Builds the contour line controls into a host dialog and keeps them in step with a
 * ContourLineFields that the host owns. The constructor lays out, registers and connects the
 * widgets; Open then loads them, and Exchange moves values both ways on each data update. Check
 * box clicks write their field at once, while edits, combos and the colour reach the fields only
 * when Exchange stores. Enabling is worked out from the fields, not from the boxes, so a field
 * must be set before UpdateControls runs.
 */
#include "terrain/ui/contourlinecontrols.h"

#include "foundation/ui/colourbtn.h"
#include "platform/messagebox.h"
#include "platform/ui/dialogs/dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace qvdlg {
namespace {

// The item order is the stored value: DDX_CBIndex exchanges the index with Type and LabelType, so
// "Dot" is 2. Reordering the items would change what existing settings mean.
QComboBox* LineTypeCombo() {
  auto* combo = new QComboBox;
  combo->addItems({"Solid", "Dash", "Dot"});
  return combo;
}

}  // namespace

ContourLineControls::ContourLineControls(plat::Dialog& dialog, ContourLineFields& fields,
                                         const Ids& ids, bool standardGroup)
    : m_Dialog(dialog), m_Fields(fields) {
  m_pDisplay = new QCheckBox("Display contours : ");
  m_pLimit = new QCheckBox("Limit contours : ");
  m_pAll = new QCheckBox("Show all contour levels - limits still apply :");
  m_pLabel = new QCheckBox("Label contours : ");
  m_pInterval = new QLineEdit;
  m_pMinimum = new QLineEdit;
  m_pMaximum = new QLineEdit;
  m_pWidth = new QLineEdit;
  m_pType = LineTypeCombo();
  m_pLabelInterval = new QLineEdit;
  m_pLabelWidth = new QLineEdit;
  m_pLabelType = LineTypeCombo();
  m_pColour = new CColourBtn;
  for (QCheckBox* box : {m_pDisplay, m_pLimit, m_pAll, m_pLabel})
    box->setLayoutDirection(Qt::RightToLeft);  // the text before the box, as laid out
  // Named by their fields, so that a window can be found by what it shows.
  m_pDisplay->setObjectName("Display");
  m_pLimit->setObjectName("Limit");
  m_pAll->setObjectName("All");
  m_pLabel->setObjectName("Label");
  m_pInterval->setObjectName("Interval");
  m_pMinimum->setObjectName("Minimum");
  m_pMaximum->setObjectName("Maximum");

  auto* standard = new QGridLayout;
  int row = 0;
  // The row counter moves on with the last widget of a line, so a caption and its editor share a
  // row: Display takes row 0, the interval caption and edit both take row 1.
  standard->addWidget(m_pDisplay, row++, 0, 1, 2);
  standard->addWidget(new QLabel("Contour interval  :"), row, 0);
  standard->addWidget(m_pInterval, row++, 1);
  standard->addWidget(new QLabel("Line width :"), row, 0);
  standard->addWidget(m_pWidth, row++, 1);
  standard->addWidget(new QLabel("Line type :"), row, 0);
  standard->addWidget(m_pType, row++, 1);
  standard->addWidget(m_pLimit, row++, 0, 1, 2);
  standard->addWidget(new QLabel("Contour minimum :"), row, 0);
  standard->addWidget(m_pMinimum, row++, 1);
  standard->addWidget(new QLabel("Contour maximum :"), row, 0);
  standard->addWidget(m_pMaximum, row++, 1);
  standard->addWidget(m_pAll, row++, 0, 1, 2);
  standard->addWidget(new QLabel("Colour :"), row, 0);
  standard->addWidget(m_pColour, row++, 1);

  auto* labelled = new QGridLayout;
  row = 0;
  labelled->addWidget(m_pLabel, row++, 0, 1, 2);
  labelled->addWidget(new QLabel("Number of contours between labels :"), row, 0);
  labelled->addWidget(m_pLabelInterval, row++, 1);
  labelled->addWidget(new QLabel("Line width :"), row, 0);
  labelled->addWidget(m_pLabelWidth, row++, 1);
  labelled->addWidget(new QLabel("Line type :"), row, 0);
  labelled->addWidget(m_pLabelType, row++, 1);

  // The cast is unchecked: the host's window must already have a QVBoxLayout when this constructor
  // runs.
  auto* layout = static_cast<QVBoxLayout*>(dialog.GetWindow()->layout());
  if (standardGroup) {
    auto* group = new QGroupBox("Standard contours");
    group->setLayout(standard);
    layout->addWidget(group);
  } else {
    layout->addLayout(standard);
  }
  auto* group = new QGroupBox("Labelled contours");
  group->setLayout(labelled);
  layout->addWidget(group);

  dialog.AddControl(ids.display, m_pDisplay);
  dialog.AddControl(ids.interval, m_pInterval);
  dialog.AddControl(ids.minimum, m_pMinimum);
  dialog.AddControl(ids.maximum, m_pMaximum);
  dialog.AddControl(ids.width, m_pWidth);
  dialog.AddControl(ids.type, m_pType);
  dialog.AddControl(ids.label, m_pLabel);
  dialog.AddControl(ids.labelInterval, m_pLabelInterval);
  dialog.AddControl(ids.labelWidth, m_pLabelWidth);
  dialog.AddControl(ids.labelType, m_pLabelType);
  dialog.AddControl(ids.limit, m_pLimit);
  dialog.AddControl(ids.all, m_pAll);
  dialog.AddControl(ids.colour, m_pColour);

  // The lambda refers to the host's field itself, so the fields must outlive the boxes. The field
  // is stored before UpdateControls, which reads it.
  auto toggles = [this](QCheckBox* box, int32_t& field) {
    QObject::connect(box, &QCheckBox::toggled, box, [this, &field](bool on) {
      field = on ? 1 : 0;
      UpdateControls();
    });
  };
  toggles(m_pDisplay, m_Fields.Display);
  toggles(m_pLimit, m_Fields.Limit);
  toggles(m_pAll, m_Fields.All);
  toggles(m_pLabel, m_Fields.Label);
}

void ContourLineControls::Open() {
  if (m_Fields.Grid) {
    // Cleared before UpdateData so that the hidden box is loaded unticked and stores 0 again on
    // OK.
    m_Fields.All = 0;
    m_pAll->hide();
  }
  m_Dialog.UpdateData(false);
  // Needed even though ticking a box updates the controls: toggled fires only on a change, so a
  // new, unticked box loaded with Display 0 would leave everything enabled.
  UpdateControls();
}

void ContourLineControls::Exchange(plat::DataExchange* dx, const char* minMaxMessage) {
  ContourLineFields& f = m_Fields;
  plat::DDX_Check(dx, m_pDisplay, f.Display);
  plat::DDX_Text(dx, m_pInterval, f.Interval);
  // Each range check directly follows the transfer of its own field, so that a refusal concerns
  // the edit just read.
  plat::DDV_MinMaxDouble(dx, f.Interval, 0.0, 1e20);
  plat::DDX_Text(dx, m_pMinimum, f.Minimum);
  plat::DDX_Text(dx, m_pMaximum, f.Maximum);
  plat::DDX_Text(dx, m_pWidth, f.Width);
  plat::DDV_MinMaxInt(dx, f.Width, 1, 10);
  plat::DDX_CBIndex(dx, m_pType, f.Type);
  plat::DDX_Check(dx, m_pLabel, f.Label);
  plat::DDX_Text(dx, m_pLabelInterval, f.LabelInterval);
  plat::DDV_MinMaxInt(dx, f.LabelInterval, 1, 10000);
  plat::DDX_Text(dx, m_pLabelWidth, f.LabelWidth);
  plat::DDV_MinMaxInt(dx, f.LabelWidth, 1, 10);
  plat::DDX_CBIndex(dx, m_pLabelType, f.LabelType);
  plat::DDX_Check(dx, m_pLimit, f.Limit);
  plat::DDX_Check(dx, m_pAll, f.All);
  // Stops before the colour and the cross-check, which would otherwise work on values that did not
  // pass.
  if (dx->Failed()) return;
  // The colour button has no exchange helper here, so its colour is copied by hand in each
  // direction.
  if (!dx->m_bSaveAndValidate) {
    m_pColour->m_crColour = f.Colour;
    m_pColour->update();
    return;
  }
  f.Colour = m_pColour->m_crColour;
  // Equal values are refused too: the default 0 and 0 pass while Limit is off, but ticking Limit
  // makes OK fail until the maximum is raised.
  if (f.Limit && !(f.Minimum < f.Maximum)) {
    dx->PrepareCtrl(m_pMinimum);
    plat::MessageBox(minMaxMessage, {}, plat::Buttons::Ok, plat::Icon::Exclamation);
    dx->Fail();
  }
}

void ContourLineControls::UpdateControls() {
  const bool display = m_Fields.Display != 0;
  for (QWidget* w : std::initializer_list<QWidget*>{m_pType, m_pWidth, m_pLimit, m_pInterval,
                                                    m_pLabel})
    w->setEnabled(display);
  // Both flags count: with Display off and Limit on these are greyed, but Limit keeps its value,
  // so turning Display on again brings them back.
  m_pMinimum->setEnabled(display && m_Fields.Limit);
  m_pMaximum->setEnabled(display && m_Fields.Limit);
  for (QWidget* w : std::initializer_list<QWidget*>{m_pLabelInterval, m_pLabelWidth,
                                                    m_pLabelType})
    w->setEnabled(display && m_Fields.Label);
}

}  // namespace qvdlg
