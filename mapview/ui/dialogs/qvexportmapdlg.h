#pragma once
// "Export Map": the output file, size and resolution of a map image export. Sizes come
// in centimetres and pixels per centimetre and go back so; while the dialog runs they are
// shown (and held) in the chosen units. With a region the scale ties size and region
// together; with "Use background map resolution" the output takes a map group's own
// pixels. OK refuses an empty file name and asks before an image above 64 MB.
#include "platform/ui/dialogs/dialog.h"

#include <cstdint>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace qvdlg {

class CQVExportMapDlg : public plat::Dialog {
public:
  enum { IDD = 632 };
  explicit CQVExportMapDlg(QWidget* parent = nullptr);

  bool OnInitDialog() override;
  void DoDataExchange(plat::DataExchange* dx) override;
  void OnOK() override;

  // Reactions to the user's edits (also called by the controls' change signals); edits
  // the dialog makes itself do not call them.
  void OnChangeWidth();
  void OnChangeHeight();
  void OnChangeRatio();
  void OnChangeScale();
  void OnSelchangeSizeUnits();
  void OnSelchangeResolutionUnits();
  void OnSelchangeGroup();
  void OnChangeResolution();
  void OnCheckBox();
  void OnBrowse();

  // Enables, shows and fills the controls for the current switches.
  void UpdateControlStates();
  // The output pixels (and with a background's resolution the resolution) for the sizes.
  void UpdatePixelSize();

  double m_dResolution = 100.0;
  double m_dWidth = 25.0;
  double m_dHeight = 25.0;
  double m_dAspectRatio = 1.0;
  int32_t m_bMaintainAspect = 1;
  int32_t m_nScale = 25000;
  int32_t m_bMaintainScale = 1;
  int32_t m_bUseBackgroundRes = 1;
  int32_t m_nSizeUnits = 0;        // 0 cm, 1 inches
  int32_t m_nResolutionUnits = 0;  // 0 pixels / cm, 1 pixels / inch
  int32_t m_nSelectedGroup = 0;
  std::string m_strFileName;
  bool m_bSyncEdit = false;
  int32_t m_bRegion = 1;
  int32_t m_bNoBackground = 1;
  double m_dRegionWidth = 0.0;   // metres
  double m_dRegionHeight = 0.0;  // metres
  int32_t m_nGroupPixelWidth = 0;
  int32_t m_nGroupPixelHeight = 0;
  int32_t m_nOutputWidth = 0;
  int32_t m_nOutputHeight = 0;
  int32_t m_nGroups = 0;
  std::vector<int32_t> m_GroupWidths;
  std::vector<int32_t> m_GroupHeights;
  std::string m_strCaption;

  QLineEdit* m_pFileName = nullptr;      // 6320
  QPushButton* m_pBrowse = nullptr;      // 6321
  QLineEdit* m_pResolution = nullptr;    // 6322
  QLineEdit* m_pWidth = nullptr;         // 6323
  QLineEdit* m_pHeight = nullptr;        // 6324
  QComboBox* m_pSizeUnits = nullptr;     // 6325
  QComboBox* m_pResUnits = nullptr;      // 6326
  QCheckBox* m_pMaintainAspect = nullptr;  // 6327
  QLineEdit* m_pRatio = nullptr;         // 6328
  QCheckBox* m_pMaintainScale = nullptr;   // 6329
  QLineEdit* m_pScale = nullptr;         // 6330
  QCheckBox* m_pUseBackground = nullptr;   // 6331
  QLabel* m_pPixelWidth = nullptr;       // 6332
  QLabel* m_pPixelHeight = nullptr;      // 6333
  QLabel* m_pToOne = nullptr;            // 6334
  QComboBox* m_pGroup = nullptr;         // 6335

private:
  // A width (or height) edit: the other side by the aspect ratio, the scale by the region.
  void OnChangeSize(bool width);
  int32_t GroupWidth(int32_t i) const;
  int32_t GroupHeight(int32_t i) const;
  // Centimetres per shown size unit and pixels-per-cm per shown resolution unit.
  double SizeToCM() const { return m_nSizeUnits == 1 ? 2.54 : 1.0; }
  double ResolutionToPerCM() const { return m_nResolutionUnits == 1 ? 1.0 / 2.54 : 1.0; }
  // Sets a field's text without triggering the change reactions.
  void SetField(QLineEdit* field, double value, const char* format);
  double FieldValue(QLineEdit* field) const;
  void FillGroupCombo();
  void SelectGroupWithPixels(int32_t index);
};

}  // namespace qvdlg
