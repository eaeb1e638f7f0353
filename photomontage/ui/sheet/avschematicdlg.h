#pragma once
// "Schematic Aviation Lights": how a wind farm's nacelle and tower lights are drawn in the
// wireframe (on, fixed or scaled size, symbol, colour), and whether every wind farm's
// lights of that type take the same settings.
#include "photomontage/lights/avlightsymbols.h"
#include "platform/ui/dialogs/dialog.h"

#include <QImage>

class CAviationLight;
class CColourBtn;

class CAvSchematicDlg : public plat::Dialog {
 public:
  // The controls of a group: nacelle from 6750, tower from 6758.
  struct Ids {
    int draw, fixed, variable, sizeMM, sizeMetres, symbol, colour, all;
  };
  static constexpr Ids kNacelleIds = {6750, 6753, 6754, 6751, 6752, 6755, 6756, 6757};
  static constexpr Ids kTowerIds = {6758, 6759, 6760, 6761, 6762, 6763, 6764, 6765};

  explicit CAvSchematicDlg(QWidget* parent = nullptr);
  // Type 9 loads or stores the nacelle group, 10 the tower group, another type nothing.
  void LoadFromLight(const CAviationLight& light, int32_t type);
  void StoreToLight(CAviationLight& light, int32_t type) const;
  bool OnInitDialog() override;
  void DoDataExchange(plat::DataExchange* dx) override;
  // The seven symbols as the symbol boxes show them, in the colour given (0x00BBGGRR).
  static QImage SymbolImage(int32_t symbol, uint32_t colour);

  CAvSchematicValues m_nacelle, m_tower;
  int32_t m_bAllNacelle = 0, m_bAllTower = 0;

 private:
  void Exchange(plat::DataExchange* dx, const Ids& ids, CAvSchematicValues& v, int32_t& all);
  CColourBtn *m_pNacelleColour = nullptr, *m_pTowerColour = nullptr;
};
