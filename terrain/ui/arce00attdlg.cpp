#include "terrain/ui/arce00attdlg.h"

#include "platform/messagebox.h"
#include "platform/ui/drawing/text.h"

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace qvdlg {

CArcE00AttDlg::CArcE00AttDlg(const ArcAttributeChoiceRequest& request, QWidget* parent)
    : plat::Dialog(parent, "Input File Attributes"), m_Request(request) {
  auto* layout = static_cast<QVBoxLayout*>(GetWindow()->layout());
  layout->addWidget(new QLabel(
      "The following attributes were found in the input file.\nSelect the attribute that "
      "gives the height of the contour lines.\n\nIf <none> is selected then all contours "
      "will have zero height."));
  m_pAttributes = new QComboBox;
  m_pValues = new QListWidget;
  layout->addWidget(new QLabel("Attribute"));
  layout->addWidget(m_pAttributes);
  layout->addWidget(new QLabel("First 100 values of selected attribute"));
  layout->addWidget(m_pValues);
  AddControl(4111, m_pAttributes);
  AddControl(4112, m_pValues);
  AddOkCancel();
  // Connected before OnInitDialog fills the combo box, so the slot also runs during filling and
  // has to cope with an empty box.
  QObject::connect(m_pAttributes, &QComboBox::currentIndexChanged, GetWindow(),
                   [this] { OnSelectAttribute(); });
}

bool CArcE00AttDlg::OnInitDialog() {
  m_pAttributes->clear();
  m_pAttributes->addItem("<none>");
  // The smaller of the two sizes is used: 3 names with a count of 5 list 3. A negative count
  // becomes 0 first, as the cast would turn it into a huge number.
  const size_t count = std::min(m_Request.names.size(),
                                static_cast<size_t>(std::max(0, m_Request.count)));
  for (size_t i = 0; i < count; ++i) m_pAttributes->addItem(plat::ToQString(m_Request.names[i]));
  m_pAttributes->setCurrentIndex(0);
  m_pValues->clear();
  return true;
}

void CArcE00AttDlg::DoDataExchange(plat::DataExchange* dx) {
  plat::DDX_CBIndex(dx, m_pAttributes, m_nAttribute);
}

void CArcE00AttDlg::OnSelectAttribute() {
  m_pValues->clear();
  const int a = m_pAttributes->currentIndex();
  if (a <= 0) return;
  for (const std::string& v : ArcAttributeValues(m_Request, a))
    m_pValues->addItem(plat::ToQString(v));
}

std::optional<int32_t> CArcE00AttDlg::Choose(const ArcAttributeChoiceRequest& request) {
  CArcE00AttDlg dlg(request);
  if (dlg.DoModal() != plat::IdOk) return std::nullopt;
  return dlg.m_nAttribute;
}

}  // namespace qvdlg
