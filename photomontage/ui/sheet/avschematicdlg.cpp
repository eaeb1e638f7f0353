/*
 * Draws and runs the dialog that sets how nacelle and tower lights look on the schematic. Two like
 * groups of controls are built from a table of ids, and one exchange routine serves both, picking
 * the group by the id table it is given. A caller loads the groups from lights, runs the dialog
 * and then stores the groups into lights of the matching type. The two ticks for all wind farms
 * are only collected here; acting on them is left to the caller.
 */
#include "photomontage/ui/sheet/avschematicdlg.h"

#include "foundation/ui/colourbtn.h"
#include "photomontage/lights/aviationlight.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

QImage CAvSchematicDlg::SymbolImage(int32_t symbol, uint32_t colour) {
  QImage image(kAvSymbolSize, kAvSymbolSize, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  // Red is the low byte of the colour: 0x000080FF gives red 255, green 128, blue 0. qRgb makes the
  // ink opaque, so it shows against the transparent ground.
  const QRgb ink = qRgb(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
  for (int y = 0; y < kAvSymbolSize; ++y)
    for (int x = 0; x < kAvSymbolSize; ++x)
      if (AvLightSymbolPixel(symbol, x, y)) image.setPixel(x, y, ink);
  return image;
}

CAvSchematicDlg::CAvSchematicDlg(QWidget* parent)
    : plat::Dialog(parent, "Schematic Aviation Lights"),
      m_nacelle(AvSchematicDefaults(CAviationLight::kNacelle)),
      m_tower(AvSchematicDefaults(CAviationLight::kTower)) {
  auto* v = static_cast<QVBoxLayout*>(GetWindow()->layout());
  // Each row also says where its new colour button is kept, so the loop sets m_pNacelleColour and
  // m_pTowerColour through the pointer for Exchange to use later.
  const struct {
    const Ids* ids;
    const char* title;
    const char* all;
    CColourBtn** colour;
  } groups[] = {{&kNacelleIds, "Nacelle lights", "Use settings for all wind farms' nacelle lights",
                 &m_pNacelleColour},
                {&kTowerIds, "Tower lights", "Use settings for all wind farms' tower lights", &m_pTowerColour}};
  for (const auto& gr : groups) {
    const Ids& id = *gr.ids;
    auto* box = new QGroupBox(gr.title);
    auto* g = new QGridLayout(box);
    auto* draw = new QCheckBox("Lights on");
    AddControl(id.draw, draw);
    g->addWidget(draw, 0, 0, 1, 2);
    auto* fixed = new QRadioButton("Fixed size on display (0.1mm) :");
    auto* variable = new QRadioButton("Variable size at turbine (metres) :");
    AddControl(id.fixed, fixed);
    AddControl(id.variable, variable);
    auto* radios = new QButtonGroup(GetWindow());
    radios->addButton(fixed);
    radios->addButton(variable);
    auto* mm = new QLineEdit;
    auto* metres = new QLineEdit;
    AddControl(id.sizeMM, mm);
    AddControl(id.sizeMetres, metres);
    g->addWidget(fixed, 1, 0);
    g->addWidget(mm, 1, 1);
    g->addWidget(variable, 2, 0);
    g->addWidget(metres, 2, 1);
    auto* symbols = new QComboBox;
    AddControl(id.symbol, symbols);
    g->addWidget(new QLabel("Symbol :"), 3, 0);
    g->addWidget(symbols, 3, 1);
    *gr.colour = new CColourBtn;
    AddControl(id.colour, *gr.colour);
    g->addWidget(new QLabel("Colour :"), 4, 0);
    g->addWidget(*gr.colour, 4, 1);
    auto* all = new QCheckBox(gr.all);
    AddControl(id.all, all);
    g->addWidget(all, 5, 0, 1, 2);
    v->addWidget(box);
  }
  AddOkCancel();
}

void CAvSchematicDlg::LoadFromLight(const CAviationLight& light, int32_t type) {
  if (type == CAviationLight::kNacelle) AvSchematicFromLight(light, m_nacelle);
  if (type == CAviationLight::kTower) AvSchematicFromLight(light, m_tower);
}

void CAvSchematicDlg::StoreToLight(CAviationLight& light, int32_t type) const {
  if (type == CAviationLight::kNacelle) AvSchematicToLight(m_nacelle, light);
  if (type == CAviationLight::kTower) AvSchematicToLight(m_tower, light);
}

bool CAvSchematicDlg::OnInitDialog() {
  // The symbol boxes get their items before the base class call, because selecting a symbol by
  // index needs the items to be there. The items have an icon and no text, so position alone
  // identifies a symbol.
  for (const auto& [ids, values] : {std::pair{&kNacelleIds, &m_nacelle}, std::pair{&kTowerIds, &m_tower}}) {
    auto* symbols = static_cast<QComboBox*>(GetDlgItem(ids->symbol));
    symbols->clear();
    symbols->setIconSize(QSize(kAvSymbolSize, kAvSymbolSize));
    for (int32_t s = 1; s <= kAvSymbolCount; ++s)
      symbols->addItem(QIcon(QPixmap::fromImage(SymbolImage(s, values->Colour))), QString());
  }
  return plat::Dialog::OnInitDialog();
}

void CAvSchematicDlg::Exchange(plat::DataExchange* dx, const Ids& id, CAvSchematicValues& v,
                               int32_t& all) {
  // The address of the id table tells the groups apart, so callers must pass kNacelleIds or
  // kTowerIds itself; a copy of the nacelle table would pick the tower's button.
  CColourBtn* colour = &id == &kNacelleIds ? m_pNacelleColour : m_pTowerColour;
  auto* symbols = static_cast<QComboBox*>(GetDlgItem(id.symbol));
  plat::DDX_Check(dx, GetDlgButton(id.draw), v.SchematicDraw);
  plat::DDX_Radio(dx, {GetDlgButton(id.fixed), GetDlgButton(id.variable)}, v.SizeType);
  plat::DDX_Text(dx, GetDlgItem(id.sizeMM), v.SizeMM);
  plat::DDV_MinMaxInt(dx, v.SizeMM, 1, 100);
  plat::DDX_Text(dx, GetDlgItem(id.sizeMetres), v.SizeMetres);
  plat::DDV_MinMaxInt(dx, v.SizeMetres, 1, 10);
  plat::DDX_Check(dx, GetDlgButton(id.all), all);
  if (!dx->m_bSaveAndValidate) {
    // Symbols count from 1 and box items from 0. A stored number out of range shows the nearest
    // end: 0 shows the first symbol, 99 the last.
    symbols->setCurrentIndex(std::clamp(v.Symbol - 1, 0, kAvSymbolCount - 1));
    colour->m_crColour = v.Colour;
    colour->update();
  } else if (!dx->Failed()) {
    // With nothing selected currentIndex is -1, which max turns into item 0 and so symbol 1.
    v.Symbol = std::max(symbols->currentIndex(), 0) + 1;
    v.Colour = colour->m_crColour;
  }
}

void CAvSchematicDlg::DoDataExchange(plat::DataExchange* dx) {
  Exchange(dx, kNacelleIds, m_nacelle, m_bAllNacelle);
  Exchange(dx, kTowerIds, m_tower, m_bAllTower);
}
