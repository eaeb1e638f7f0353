#pragma once
// "Input File Attributes": which attribute of an E00 or shapefile import gives the contour
// heights. The combo box lists "<none>" and the attribute names; choosing one lists its
// first values. The chosen position (0 for "<none>") is m_nAttribute after OK.
#include "mapdata/formats/arcattributechoice.h"
#include "platform/ui/dialogs/dialog.h"

#include <cstdint>
#include <optional>

class QComboBox;
class QListWidget;

namespace qvdlg {

class CArcE00AttDlg : public plat::Dialog {
public:
  explicit CArcE00AttDlg(const ArcAttributeChoiceRequest& request, QWidget* parent = nullptr);

  bool OnInitDialog() override;
  void DoDataExchange(plat::DataExchange* dx) override;
  void OnSelectAttribute();

  // Runs the dialog for an import: the chosen attribute, or nothing when cancelled.
  static std::optional<int32_t> Choose(const ArcAttributeChoiceRequest& request);

  ArcAttributeChoiceRequest m_Request;
  int32_t m_nAttribute = 0;
  QComboBox* m_pAttributes = nullptr;  // 4111
  QListWidget* m_pValues = nullptr;    // 4112
};

}  // namespace qvdlg
