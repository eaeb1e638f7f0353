/*
 * Offers five file kinds as radio buttons and turns the chosen index into an extension. The index
 * is the only link between the button texts, the control numbers and the extension table.
 */
#include "terrain/ui/qvfiletypedlg.h"

#include <QDialog>
#include <QLabel>
#include <QLayout>
#include <QRadioButton>

namespace qvdlg {

CQVFileTypeDlg::CQVFileTypeDlg(QWidget* parent) : plat::Dialog(parent, "File Type") {
  QLayout* layout = GetWindow()->layout();
  layout->addWidget(new QLabel("Unrecognised file type - please select from list below."));
  // The order must match kTypes in ExtensionOf: a text moved here alone would return another
  // kind's extension.
  const char* texts[] = {"Quorvane terrain height contours (*.CTH)",
                         "Quorvane terrain roughness contours (*.CTR)",
                         "Quorvane feature data (*.QVM)", "Quorvane boundary data (*.CTB)",
                         "WAsP height and roughness data (*.MAP)"};
  for (int i = 0; i < 5; ++i) {
    auto* radio = new QRadioButton(texts[i]);
    layout->addWidget(radio);
    AddControl(3791 + i, radio);
    m_Choices.push_back(radio);
  }
  AddOkCancel();
}

void CQVFileTypeDlg::DoDataExchange(plat::DataExchange* dx) {
  // Copied because a vector of QRadioButton pointers does not convert to the vector of base
  // pointers passed on.
  std::vector<QAbstractButton*> group(m_Choices.begin(), m_Choices.end());
  plat::DDX_Radio(dx, group, m_nChoice);
}

std::string CQVFileTypeDlg::ExtensionOf(int32_t choice) {
  static const char* const kTypes[] = {"CTH", "CTR", "QVM", "CTB", "MAP"};
  return choice >= 0 && choice < 5 ? kTypes[choice] : std::string();
}

}  // namespace qvdlg
