/*
 * Edits the data of a single radar: name, position, height with its reference level, and radius.
 * The constructor lays out the controls and registers them by id, while DoDataExchange moves their
 * values to and from the members and holds the permitted ranges.
 */
#include "radar/ui/sheet/radareditdlg.h"

#include <QDialog>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

CRadarEditDlg::CRadarEditDlg(QWidget* parent) : plat::Dialog(parent, "Radar Data") {
  auto* layout = static_cast<QVBoxLayout*>(GetWindow()->layout());
  auto* form = new QFormLayout;
  m_pName = new QLineEdit;
  m_pEast = new QLineEdit;
  m_pNorth = new QLineEdit;
  m_pHeight = new QLineEdit;
  m_pAboveGround = new QRadioButton("Height above ground level");
  m_pAboveSea = new QRadioButton("Height above sea level");
  m_pRadius = new QLineEdit;
  form->addRow("Radar name", m_pName);
  form->addRow("East", m_pEast);
  form->addRow("North", m_pNorth);
  form->addRow("Radar height (m)", m_pHeight);
  form->addRow(m_pAboveGround);
  form->addRow(m_pAboveSea);
  form->addRow("Radar radius (m)", m_pRadius);
  auto* note = new QLabel("Limit beyond which radar is not affected.  Set to 0 for no limit.");
  note->setWordWrap(true);
  form->addRow(note);
  layout->addLayout(form);
  AddControl(idName, m_pName);
  AddControl(idEast, m_pEast);
  AddControl(idNorth, m_pNorth);
  AddControl(idHeight, m_pHeight);
  AddControl(idAboveGround, m_pAboveGround);
  AddControl(idAboveSea, m_pAboveSea);
  AddControl(idRadius, m_pRadius);
  AddOkCancel();
}

CRadarEditDlg::~CRadarEditDlg() = default;

void CRadarEditDlg::DoDataExchange(plat::DataExchange* dx) {
  plat::DDX_Text(dx, m_pHeight, m_dHeight);
  // The limit applies to either height reference: 0.5 is refused, 1.0 is accepted.
  plat::DDV_MinMaxDouble(dx, m_dHeight, 1.0, 100000.0);
  plat::DDX_Text(dx, m_pEast, m_nEast);
  plat::DDV_MinMaxInt(dx, m_nEast, 0, 10000000);
  plat::DDX_Text(dx, m_pNorth, m_nNorth);
  plat::DDV_MinMaxInt(dx, m_nNorth, 0, 10000000);
  plat::DDX_Text(dx, m_pName, m_strName);
  plat::DDV_MaxChars(dx, m_strName, 260);
  // The stored number is the position in this list, 0 for above ground and 1 for above sea level,
  // so swapping the buttons would reverse its meaning.
  plat::DDX_Radio(dx, {m_pAboveGround, m_pAboveSea}, m_nAboveSeaLevel);
  plat::DDX_Text(dx, m_pRadius, m_nRadius);
  // The lower limit has to stay 0, because the note in the form gives 0 the meaning of no limit.
  plat::DDV_MinMaxInt(dx, m_nRadius, 0, 1000000);
}
