#pragma once
// The contour line settings as the "Lines" page and the contour interval dialog show them:
// the fields with their defaults, and the controls that both build under their own ids,
// with the same enabling rules and checks.
#include "platform/ui/drawing/dc.h"

#include <cstdint>

class CColourBtn;
class QCheckBox;
class QComboBox;
class QLineEdit;

namespace plat {
class DataExchange;
class Dialog;
}  // namespace plat

namespace qvdlg {

struct ContourLineFields {
  int32_t Display = 1;
  int32_t Limit = 0;
  int32_t All = 0;
  double Interval = 10.0;
  double Minimum = 0.0;
  double Maximum = 0.0;
  int32_t Width = 1;
  int32_t Type = 0;  // 0 solid, 1 dash, 2 dot
  int32_t Label = 0;
  int32_t LabelInterval = 5;
  int32_t LabelWidth = 1;
  int32_t LabelType = 0;
  int32_t Grid = 1;          // set by the caller: the data is a grid
  plat::ColorRef Colour = 0;  // 0x00BBGGRR
};

class ContourLineControls {
public:
  struct Ids {
    int display, interval, minimum, maximum, width, type, label, labelInterval, labelWidth,
        labelType, limit, all, colour;
  };
  // Builds the controls into the dialog and registers them under the ids; standardGroup
  // frames the unlabelled-line controls as "Standard contours". The check boxes toggle
  // their field and re-enable the controls.
  ContourLineControls(plat::Dialog& dialog, ContourLineFields& fields, const Ids& ids,
                      bool standardGroup);

  // On opening: with Grid set, All is cleared and its check box hidden; then the fields
  // are shown and the controls enabled.
  void Open();
  // Both ways. Storing checks the ranges, takes the colour from its button and, with
  // Limit set, refuses a Minimum not below the Maximum with minMaxMessage (focus on the
  // Minimum field).
  void Exchange(plat::DataExchange* dx, const char* minMaxMessage);
  // Line type, width, Limit, Interval and Label follow Display; Minimum and Maximum follow
  // Display and Limit; the label interval, width and type follow Display and Label.
  void UpdateControls();

  QCheckBox* m_pDisplay = nullptr;
  QCheckBox* m_pLimit = nullptr;
  QCheckBox* m_pAll = nullptr;
  QCheckBox* m_pLabel = nullptr;
  QLineEdit* m_pInterval = nullptr;
  QLineEdit* m_pMinimum = nullptr;
  QLineEdit* m_pMaximum = nullptr;
  QLineEdit* m_pWidth = nullptr;
  QComboBox* m_pType = nullptr;
  QLineEdit* m_pLabelInterval = nullptr;
  QLineEdit* m_pLabelWidth = nullptr;
  QComboBox* m_pLabelType = nullptr;
  CColourBtn* m_pColour = nullptr;

private:
  plat::Dialog& m_Dialog;
  ContourLineFields& m_Fields;
};

}  // namespace qvdlg
