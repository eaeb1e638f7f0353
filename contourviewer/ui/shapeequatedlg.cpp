/*
 * Asks which kind of data a shapefile holds, with four radio buttons whose order gives the value
 * of m_nRepresentation.
 */
#include "contourviewer/ui/shapeequatedlg.h"

#include <QAbstractButton>
#include <QDialog>
#include <QLabel>
#include <QLayout>
#include <QRadioButton>

CShapeEquateDlg::CShapeEquateDlg(QWidget* parent)
    : plat::Dialog(parent, "Shape Data Representation") {
  QLayout* layout = GetWindow()->layout();
  layout->addWidget(new QLabel(
      "The file being opened has the qualifier \"shp\" indicating it is shape file."));
  layout->addWidget(new QLabel("Please select the type of data that this file represents."));
  const char* texts[] = {"Height data contours", "Roughness contours (must be polygons)",
                         "Feature data", "Boundary data (must be polygons)"};
  for (int i = 0; i < 4; ++i) {
    auto* radio = new QRadioButton(texts[i]);
    layout->addWidget(radio);
    // Control ids follow the row: "Feature data" is row 2, so its id is 5453 and its value 2.
    AddControl(5451 + i, radio);
    m_Choices.push_back(radio);
  }
  AddOkCancel();
}

void CShapeEquateDlg::DoDataExchange(plat::DataExchange* dx) {
  // Copied because a vector of QRadioButton pointers does not convert to one of base class
  // pointers.
  std::vector<QAbstractButton*> group(m_Choices.begin(), m_Choices.end());
  plat::DDX_Radio(dx, group, m_nRepresentation);
}
