/*
 * Edits the text boxes of a group on private copies, one box at a time. SetData fills the copies,
 * SelectCurrent loads one into the dialog's fields, and UpdateData moves the fields to and from
 * the controls through DoDataExchange. A successful UpdateData(true) ends by storing the fields in
 * the current copy, so handlers that change box call it before they move m_nCurrent. Handlers that
 * alter a copy directly must reload the fields, or the next store would put the old values back.
 * GetData finally writes the copies into the group.
 */
#include "designer/ui/objects/qvtextboxspecdlg.h"

#include "datadocs/layout/layout.h"
#include "datadocs/layout/qvtextbox.h"
#include "designer/ui/objects/justbtn.h"
#include "foundation/geometry/mapregion.h"
#include "foundation/globalvars.h"
#include "foundation/ui/colourbtn.h"
#include "foundation/ui/fontdialog.h"
#include "foundation/ui/styles/linewidthcombobox.h"
#include "foundation/ui/styles/linewidthdialog.h"
#include "platform/crt.h"
#include "platform/messagebox.h"
#include "platform/ui/drawing/text.h"

#include <QCheckBox>
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <QTextOption>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <string>
#include <tuple>

namespace {

// The search resumes behind the inserted text, so a replacement that contains the pattern is not
// matched again. With "\n" to "\r\n" the same line feed would otherwise be found forever. The
// pattern must not be empty, since an empty one matches at every position.
std::string ReplaceAll(std::string s, const std::string& from, const std::string& to) {
  for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
    s.replace(at, from.size(), to);
  return s;
}

// The edits hold line feeds; the boxes carriage return and line feed, as typed on Windows.
std::string FromEdit(const QTextEdit* edit) {
  return ReplaceAll(plat::FromQString(edit->toPlainText()), "\n", "\r\n");
}

// True only for an explicit Yes; its counterpart below is true only for an explicit No. Any other
// result makes both false, so the two are not exact opposites.
bool Yes(const std::string& text) {
  return plat::MessageBox(text, {}, plat::Buttons::YesNo, plat::Icon::Question) == plat::IdYes;
}

bool No(const std::string& text) {
  return plat::MessageBox(text, {}, plat::Buttons::YesNo, plat::Icon::Question) == plat::IdNo;
}

// Every value of from, but the box keeps its own text.
void TakeAllButText(CQVTextBox& box, const CQVTextBox& from) {
  // The text is copied out first because the assignment overwrites every member. This also works
  // when both arguments are the same box, as happens in OnSetAllSame.
  const std::string text = box.m_strText;
  box = from;
  box.m_strText = text;
}

// The order is row by row and ties three things together: the button's id, its cell and its place
// in m_pPointFrom, which is the value of m_nPointFrom. Index 5, "Right", goes to row 5 / 3 = 1 and
// column 5 % 3 = 2, and the initial value 4 is the centre.
constexpr const char* kPointNames[] = {"Top L&eft", "&Top",   "Top R&ight", "&Left",       "&Centre",
                                       "&Right",    "Botto&m Left", "&Bottom", "Bottom Ri&ght"};

}  // namespace

// Only builds and connects the controls; no box exists yet. The values come with SetData and reach
// the screen in OnInitDialog.
CQVTextBoxSpecDlg::CQVTextBoxSpecDlg(CQVLayView* view, QWidget* parent)
    : plat::Dialog(parent, "Text Box"), m_font(CQVTextBox::DefaultFont()), m_pView(view) {
  SetHelpId(511);
  auto* top = static_cast<QVBoxLayout*>(GetWindow()->layout());
  auto* head = new QGridLayout;
  auto* countText = new QLabel("Number of text boxes in the project :");
  m_pCount = new QLabel;
  m_pBoxNo = new QLabel;
  m_pIdent = new QLabel;
  head->addWidget(countText, 0, 0);
  head->addWidget(m_pCount, 0, 1);
  head->addWidget(new QLabel("Text box no. : "), 1, 0);
  head->addWidget(m_pBoxNo, 1, 1);
  head->addWidget(new QLabel("Identifier :"), 2, 0);
  head->addWidget(m_pIdent, 2, 1);
  AddControl(idCountText, countText);
  AddControl(idCount, m_pCount);
  AddControl(idBoxNo, m_pBoxNo);
  AddControl(idIdent, m_pIdent);
  m_btnPrev = AddCommandButton(idPrev, "<< Prev", [this] { OnPrev(); });
  m_btnNext = AddCommandButton(idNext, "Next >>", [this] { OnNext(); });
  head->addWidget(m_btnPrev, 1, 2);
  head->addWidget(m_btnNext, 1, 3);
  top->addLayout(head);

  top->addWidget(new QLabel("Text (the maximum number of characters is 256)"));
  const Qt::Alignment aligns[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
  // One edit per justification, at the same index as m_nJustify, because the alignment belongs to
  // each edit's document. All three stay in the layout and UpdateControls shows one of them. The
  // control ids follow on from idTextLeft in the same order.
  for (int j = 0; j < 3; ++j) {
    auto* edit = new QTextEdit;
    edit->setAcceptRichText(false);
    QTextOption option = edit->document()->defaultTextOption();
    option.setAlignment(aligns[j]);
    edit->document()->setDefaultTextOption(option);
    AddControl(idTextLeft + j, edit);
    QObject::connect(edit, &QTextEdit::textChanged, GetWindow(), [this] { OnTextChanged(); });
    m_pText[static_cast<size_t>(j)] = edit;
    top->addWidget(edit);
  }

  m_pOverride = new QCheckBox("Override the default text box attributes :");
  AddControl(idOverride, m_pOverride);
  // The clicked signal comes from the user and not from setChecked, so refreshing the controls
  // does not run these handlers. The textChanged signal above does fire on programmatic changes,
  // which is why m_bLoading exists.
  QObject::connect(m_pOverride, &QCheckBox::clicked, GetWindow(), [this] { OnOverride(); });
  top->addWidget(m_pOverride);

  auto* look = new QGridLayout;
  const char* justNames[] = {"L", "C", "R"};
  auto* justRow = new QHBoxLayout;
  for (int j = 0; j < 3; ++j) {
    auto* b = new CJustBtn(j);
    b->setToolTip(justNames[j]);
    AddControl(idLeft + j, b);
    QObject::connect(b, &QPushButton::clicked, GetWindow(), [this, j] { OnJustify(j); });
    m_pJust[static_cast<size_t>(j)] = b;
    justRow->addWidget(b);
  }
  m_btnFont = AddCommandButton(idFont, "Font", [this] { OnFont(); });
  justRow->addWidget(m_btnFont);
  m_pFixedSize = new QCheckBox("Fixed size font :");
  AddControl(idFixedSize, m_pFixedSize);
  justRow->addWidget(m_pFixedSize);
  look->addLayout(justRow, 0, 0, 1, 4);

  // Puts a label with its own id to the left of a control. The ids 5141 to 5145 given here and
  // 5146 and 5147 below fill the range idFirstLabel to idLastLabel, which UpdateControls walks
  // without a null check, so the range must have no gaps.
  auto labelled = [&](int id, const char* text, QWidget* w, int row, int col) {
    auto* l = new QLabel(text);
    AddControl(id, l);
    look->addWidget(l, row, col);
    look->addWidget(w, row, col + 1);
  };
  m_pFill = new CColourBtn;
  AddControl(idFill, m_pFill);
  labelled(5141, "Fill colour :", m_pFill, 1, 0);
  m_pBorder = new QCheckBox("Draw a border :");
  AddControl(idBorder, m_pBorder);
  QObject::connect(m_pBorder, &QCheckBox::clicked, GetWindow(), [this] { OnBorder(); });
  look->addWidget(m_pBorder, 2, 0);
  m_pBorderColour = new CColourBtn;
  AddControl(idBorderColour, m_pBorderColour);
  labelled(5142, "Border colour :", m_pBorderColour, 3, 0);
  m_pBorderWidth = new qvdlg::CLineWidthComboBox;
  AddControl(idBorderWidth, m_pBorderWidth);
  labelled(5143, "Border width :", m_pBorderWidth, 3, 2);
  // The activated signal is sent for a user's choice only, so the handler can set the index itself
  // without being called again.
  QObject::connect(m_pBorderWidth, &QComboBox::activated, GetWindow(), [this](int e) { OnBorderWidth(e); });
  m_pPointer = new QCheckBox("Draw a pointer :");
  AddControl(idPointer, m_pPointer);
  QObject::connect(m_pPointer, &QCheckBox::clicked, GetWindow(), [this] { OnPointer(); });
  look->addWidget(m_pPointer, 4, 0);
  m_pPointerColour = new CColourBtn;
  AddControl(idPointerColour, m_pPointerColour);
  labelled(5144, "Pointer colour :", m_pPointerColour, 5, 0);
  m_pPointerWidth = new qvdlg::CLineWidthComboBox;
  AddControl(idPointerWidth, m_pPointerWidth);
  labelled(5145, "Pointer width :", m_pPointerWidth, 5, 2);
  QObject::connect(m_pPointerWidth, &QComboBox::activated, GetWindow(), [this](int e) { OnPointerWidth(e); });
  top->addLayout(look);

  auto* pointTo = new QGroupBox("Draw Pointer to Location");
  auto* pt = new QGridLayout(pointTo);
  m_pPointE = new QLineEdit;
  m_pPointN = new QLineEdit;
  AddControl(idPointE, m_pPointE);
  AddControl(idPointN, m_pPointN);
  for (auto [id, text, edit, row] : {std::tuple{5146, "Easting :", m_pPointE, 0}, std::tuple{5147, "Northing :", m_pPointN, 1}}) {
    auto* l = new QLabel(text);
    AddControl(id, l);
    pt->addWidget(l, row, 0);
    pt->addWidget(edit, row, 1);
  }
  top->addWidget(pointTo);
  auto* from = new QGroupBox("Text Box Start Point for Pointer");
  auto* fg = new QGridLayout(from);
  for (int i = 0; i < 9; ++i) {
    auto* b = new QRadioButton(kPointNames[i]);
    AddControl(idFirstPoint + i, b);
    fg->addWidget(b, i / 3, i % 3);
    m_pPointFrom.push_back(b);
  }
  top->addWidget(from);

  auto* commands = new QGridLayout;
  commands->addWidget(AddCommandButton(idAllSame, "Set all text boxes the same", [this] { OnSetAllSame(); }), 0, 0);
  commands->addWidget(AddCommandButton(idToDefaults, "Set attributes to present defaults", [this] { OnSetToDefaults(); }), 0, 1);
  commands->addWidget(AddCommandButton(idSaveDefaults, "Save attributes as project defaults", [this] { OnSaveAsDefaults(); }), 1, 0);
  commands->addWidget(AddCommandButton(idResetDefaults, "Reset attributes to Quorvane defaults", [this] { OnResetDefaults(); }), 1, 1);
  top->addLayout(commands);

  m_pList = new QTreeWidget;
  m_pList->setRootIsDecorated(false);
  m_pList->setColumnCount(2);
  m_pList->setHeaderLabels({"ID", "Text - click on ID to select"});
  AddControl(idList, m_pList);
  QObject::connect(m_pList, &QTreeWidget::itemClicked, GetWindow(), [this] { OnListClicked(); });
  top->addWidget(m_pList);
  AddOkCancel();
}

CQVTextBoxSpecDlg::~CQVTextBoxSpecDlg() = default;

// Must run before the dialog is opened. The defaults and the region are kept as plain pointers, so
// both must outlive the dialog's use, GetData included. The start position is forced into range:
// with three boxes, first = 7 gives index 2 and first = 0 gives index 0.
void CQVTextBoxSpecDlg::SetData(const CLayout& group, int32_t first, CQVTextBox* defaults,
                                int32_t layout, const CMapRegion* region) {
  m_pDefaults = defaults;
  m_bLayout = layout;
  m_pRegion = region;
  m_nBoxes = group.GetCount();
  // A position past the last box shows the last one.
  m_nCurrent = std::clamp(first - 1, 0, std::max(0, m_nBoxes - 1));
  m_boxes.clear();
  m_pIdents.clear();
  for (int i = 1; i <= m_nBoxes; ++i) {
    m_pIdents.push_back(i);
    auto box = std::make_unique<CQVTextBox>();
    // The defaults go in first, so a location whose first object is not a text box still gets a
    // usable copy. A box of its own then replaces all of those values.
    if (defaults) *box = *defaults;
    const CQVObjectList& objects = group.GetAt(i)->m_objectList;
    if (const auto* own = dynamic_cast<const CQVTextBox*>(objects.GetAt(0))) *box = *own;
    // The group keeps a line break as a backslash followed by the letter n; the copies hold a real
    // carriage return and line feed. GetData turns them back.
    box->m_strText = ReplaceAll(box->m_strText, "\\n", "\r\n");
    m_boxes.push_back(std::move(box));
  }
}

// An empty group is refused before anything calls Current(), which indexes m_boxes without a
// check.
bool CQVTextBoxSpecDlg::OnInitDialog() {
  if (m_nBoxes < 1) {
    plat::MessageBox("Layout not set in SetData() - number of items is 0");
    return false;
  }
  // The width lists need their entries before UpdateData(false) below selects one by index.
  m_pBorderWidth->Fill();
  m_pPointerWidth->Fill();
  const double scale = GetGlobalVars().ScreenScale / 100.0;
  // ScreenScale is a percentage: at 150 the first column becomes 40 * 1.5 = 60 wide.
  m_pList->setColumnWidth(0, static_cast<int>(40 * scale));
  m_pList->setColumnWidth(1, static_cast<int>(600 * scale));
  m_pList->clear();
  for (int i = 0; i < m_nBoxes; ++i) {
    auto* item = new QTreeWidgetItem(m_pList);
    item->setText(0, QString::number(m_pIdents[static_cast<size_t>(i)]));
    ShowRowText(i);
  }
  // The order matters: the current copy goes into the fields, the fields into the controls, and
  // only then are the controls enabled according to the fields.
  SelectCurrent();
  UpdateData(false);
  UpdateControls();
  SetDlgItemText(idCount, std::to_string(m_nBoxes));
  if (m_bLayout) {
    SetDlgItemText(idCountText, "Number of text boxes in the layout :");
    SetDlgItemText(idSaveDefaults, "Save attributes as layout defaults");
  }
  return true;
}

// Only the display is flattened, the copy keeps its breaks: "a\r\nb" is listed as "a b". A row
// without an item or a copy is ignored.
void CQVTextBoxSpecDlg::ShowRowText(int row) {
  QTreeWidgetItem* item = m_pList->topLevelItem(row);
  if (!item || row >= static_cast<int>(m_boxes.size())) return;
  // One line a row.
  item->setText(1, plat::ToQString(ReplaceAll(m_boxes[static_cast<size_t>(row)]->m_strText, "\r\n", " ")));
}

// Mirror image of StoreFields. A value added to one must be added to the other: left out here, the
// previous box's value would be stored into the next one; left out there, an edit would be lost.
// The box's own m_nIdent is in neither, so storing leaves it alone.
void CQVTextBoxSpecDlg::TakeFields(const CQVTextBox& b) {
  m_nPointE = b.m_nEasting;
  m_nPointN = b.m_nNorthing;
  m_crFill = b.m_nFillColour;
  m_crBorder = b.m_nBorderColour;
  m_crPointer = b.m_nPointerColour;
  m_bOverride = b.m_nOverride;
  m_bBorder = b.m_nUseBorder;
  m_bPointer = b.m_nUsePointer;
  m_nPointFrom = b.m_nPointFrom;
  m_nBorderWidth = b.m_nBorderWeight;
  m_nPointerWidth = b.m_nPointerWeight;
  m_nJustify = b.m_nJustification;
  m_strText = b.m_strText;
  m_bFixedSize = b.m_nFixedSize;
  m_crText = b.m_nColour;
  m_font = b.m_font;
}

void CQVTextBoxSpecDlg::StoreFields(CQVTextBox& b) const {
  b.m_nEasting = m_nPointE;
  b.m_nNorthing = m_nPointN;
  b.m_nFillColour = m_crFill;
  b.m_nBorderColour = m_crBorder;
  b.m_nPointerColour = m_crPointer;
  b.m_nOverride = m_bOverride;
  b.m_nUseBorder = m_bBorder;
  b.m_nUsePointer = m_bPointer;
  b.m_nPointFrom = m_nPointFrom;
  b.m_nBorderWeight = m_nBorderWidth;
  b.m_nPointerWeight = m_nPointerWidth;
  b.m_nJustification = m_nJustify;
  b.m_strText = m_strText;
  b.m_nFixedSize = m_bFixedSize;
  b.m_nColour = m_crText;
  b.m_font = m_font;
}

// Overwrites the fields without saving them, so callers that switch boxes store the old box first.
// Selecting the row from code does not emit itemClicked, so OnListClicked is not entered again.
void CQVTextBoxSpecDlg::SelectCurrent() {
  if (m_nCurrent < 0 || m_nCurrent >= m_nBoxes) return;
  m_pList->clearSelection();
  if (QTreeWidgetItem* item = m_pList->topLevelItem(m_nCurrent)) {
    m_pList->setCurrentItem(item);
    item->setSelected(true);
  }
  m_nIdent = m_pIdents[static_cast<size_t>(m_nCurrent)];
  m_nBoxNo = m_nCurrent + 1;
  TakeFields(Current());
}

// Works from the fields, not from the ticks on screen, so the fields must be up to date. Enabling
// has two levels: with m_bOverride 0 and m_bPointer 1 the pointer controls stay disabled, since
// both are needed. The text edits are not among the disabled controls, so the text can be edited
// even when the box follows the defaults.
void CQVTextBoxSpecDlg::UpdateControls() {
  m_btnPrev->setEnabled(m_nCurrent > 0);
  m_btnNext->setEnabled(m_nCurrent < m_nBoxes - 1);
  const bool own = m_bOverride != 0;
  for (QWidget* w : {static_cast<QWidget*>(m_pJust[0]), static_cast<QWidget*>(m_pJust[1]),
                     static_cast<QWidget*>(m_pJust[2]), static_cast<QWidget*>(m_btnFont),
                     static_cast<QWidget*>(m_pFixedSize), static_cast<QWidget*>(m_pBorder),
                     static_cast<QWidget*>(m_pPointer), static_cast<QWidget*>(m_pFill)})
    w->setEnabled(own);
  for (int id = idFirstLabel; id <= idLastLabel; ++id) GetDlgItem(id)->setEnabled(own);
  const bool border = own && m_bBorder, pointer = own && m_bPointer;
  m_pBorderWidth->setEnabled(border);
  m_pBorderColour->setEnabled(border);
  m_pPointerColour->setEnabled(pointer);
  m_pPointerWidth->setEnabled(pointer);
  m_pPointE->setEnabled(pointer);
  m_pPointN->setEnabled(pointer);
  for (QAbstractButton* b : m_pPointFrom) b->setEnabled(pointer);
  // Exactly the edit of the current justification is on show; DoDataExchange keeps the hidden ones
  // on the same text, so switching loses nothing.
  for (int j = 0; j < 3; ++j) m_pText[static_cast<size_t>(j)]->setVisible(j == m_nJustify);
  for (CJustBtn* b : m_pJust) b->update();
}

// Runs in both directions. When saving, a failed check returns before StoreFields, so the working
// copy keeps its last accepted number, tick and colour values even though some fields have already
// changed.
void CQVTextBoxSpecDlg::DoDataExchange(plat::DataExchange* dx) {
  plat::DDX_Text(dx, m_pBoxNo, m_nBoxNo);
  plat::DDX_Text(dx, m_pIdent, m_nIdent);
  plat::DDX_Check(dx, m_pOverride, m_bOverride);
  plat::DDX_Check(dx, m_pFixedSize, m_bFixedSize);
  plat::DDX_Check(dx, m_pBorder, m_bBorder);
  plat::DDX_Check(dx, m_pPointer, m_bPointer);
  plat::DDX_Radio(dx, m_pPointFrom, m_nPointFrom);
  plat::DDX_Text(dx, m_pPointE, m_nPointE);
  plat::DDV_MinMaxInt(dx, m_nPointE, 0, 10000000);
  plat::DDX_Text(dx, m_pPointN, m_nPointN);
  plat::DDV_MinMaxInt(dx, m_nPointN, 0, 10000000);
  if (dx->Failed()) return;
  // The clamp keeps the index within the three edits if a box carries a justification outside 0 to
  // 2.
  const size_t visible = static_cast<size_t>(std::clamp(m_nJustify, 0, 2));
  if (dx->m_bSaveAndValidate) {
    // The text is checked in its converted form, where a line break is two characters, and reaches
    // m_strText only after passing. PrepareCtrl names the edit that a failure belongs to.
    std::string text = FromEdit(m_pText[visible]);
    dx->PrepareCtrl(m_pText[visible]);
    plat::DDV_MaxChars(dx, text, 256);
    if (dx->Failed()) return;
    m_strText = text;
    m_crFill = m_pFill->m_crColour;
    m_crBorder = m_pBorderColour->m_crColour;
    m_crPointer = m_pPointerColour->m_crColour;
  }
  // Every edit shows the text; the one of the justification is on show.
  m_bLoading = true;
  // This part runs when saving as well, which carries newly typed text to the hidden edits.
  // Setting text fires textChanged, and m_bLoading keeps OnTextChanged from storing it. An edit
  // that already shows the text is skipped, because setPlainText would reset its cursor and undo
  // history.
  const QString shown = plat::ToQString(ReplaceAll(m_strText, "\r\n", "\n"));
  for (QTextEdit* e : m_pText)
    if (e->toPlainText() != shown) e->setPlainText(shown);
  m_bLoading = false;
  if (!dx->m_bSaveAndValidate) {
    m_pFill->m_crColour = m_crFill;
    m_pBorderColour->m_crColour = m_crBorder;
    m_pPointerColour->m_crColour = m_crPointer;
    // The colours are plain members of the buttons, so changing them does not repaint anything by
    // itself.
    for (CColourBtn* b : {m_pFill, m_pBorderColour, m_pPointerColour}) b->update();
    for (int j = 0; j < 3; ++j) m_pJust[static_cast<size_t>(j)]->m_bSelected = j == m_nJustify ? 1 : 0;
    m_pBorderWidth->setCurrentIndex(qvdlg::CLineWidthComboBox::EntryOfWidth(m_nBorderWidth));
    m_pPointerWidth->setCurrentIndex(qvdlg::CLineWidthComboBox::EntryOfWidth(m_nPointerWidth));
    return;
  }
  // Asked only when saving with a pointer in use and a region given. The lower limits belong to
  // the region and the upper ones do not: with x from 1000 to 2000, an easting of 1000 is inside
  // and 2000 is outside. Unless the user answers Yes, the exchange fails and the box is not
  // stored.
  if (m_bPointer && m_pRegion) {
    const CMapRegion& r = *m_pRegion;
    const bool inside = r.GetXMin() <= m_nPointE && m_nPointE < r.GetXMax() && r.GetYMin() <= m_nPointN &&
                        m_nPointN < r.GetYMax();
    if (!inside && !Yes("The pointer location is outside the map region.\n\nContinue?")) {
      dx->PrepareCtrl(m_pPointE);
      dx->Fail();
      return;
    }
  }
  // The last step of a save, reached only when everything above has passed. Callers rely on it:
  // after UpdateData(true) succeeds, Current() matches the fields.
  if (m_nCurrent >= 0 && m_nCurrent < static_cast<int32_t>(m_boxes.size())) StoreFields(Current());
}

// Stores the text at every change, without waiting for UpdateData, so that the list row follows
// the typing. The cut at 258 only bounds this live copy; the limit of 256 is checked in
// DoDataExchange, which reads the edit again.
void CQVTextBoxSpecDlg::OnTextChanged() {
  if (m_bLoading || m_nCurrent < 0 || m_nCurrent >= static_cast<int32_t>(m_boxes.size())) return;
  const size_t visible = static_cast<size_t>(std::clamp(m_nJustify, 0, 2));
  m_strText = FromEdit(m_pText[visible]).substr(0, 258);
  Current().m_strText = m_strText;
  ShowRowText(m_nCurrent);
}

// The old box is stored while m_nCurrent still points to it. If its values are refused, m_nCurrent
// does not move and the fields go on belonging to that box.
void CQVTextBoxSpecDlg::OnListClicked() {
  if (!UpdateData(true)) return;
  const QList<QTreeWidgetItem*> selected = m_pList->selectedItems();
  if (!selected.isEmpty()) m_nCurrent = m_pList->indexOfTopLevelItem(selected.front());
  SelectCurrent();
  UpdateData(false);
  UpdateControls();
}

// The clamp makes a step beyond either end stay where it is: at index 0, -1 gives 0 again.
void CQVTextBoxSpecDlg::Step(int32_t by) {
  if (!UpdateData(true)) return;
  m_nCurrent = std::clamp(m_nCurrent + by, 0, std::max(0, m_nBoxes - 1));
  SelectCurrent();
  UpdateData(false);
  UpdateControls();
}

// Saving must come before the change, because m_nJustify decides which edit is read. The new value
// is in the field only and reaches the box with the next successful save.
void CQVTextBoxSpecDlg::OnJustify(int32_t justify) {
  if (!UpdateData(true)) return;
  m_nJustify = justify;
  UpdateData(false);
  UpdateControls();
}

// Reads just this tick instead of saving everything, so it works even while another field holds a
// value that would be refused. The box receives it at the next save; the border and pointer ticks
// work the same way.
void CQVTextBoxSpecDlg::OnOverride() {
  m_bOverride = m_pOverride->isChecked() ? 1 : 0;
  UpdateControls();
}

void CQVTextBoxSpecDlg::OnBorder() {
  m_bBorder = m_pBorder->isChecked() ? 1 : 0;
  UpdateControls();
}

void CQVTextBoxSpecDlg::OnPointer() {
  m_bPointer = m_pPointer->isChecked() ? 1 : 0;
  UpdateControls();
}

void CQVTextBoxSpecDlg::OnFont() {
  // The boxes hold tenths of a millimetre; the dialog works in pixels of 80 to the inch.
  const bool hasFont = !m_font.lfFaceName.empty();
  plat::LogFont start = hasFont ? m_font : plat::LogFont{};
  // A height of -51 becomes -16 pixels, and -16 converts back to -50.8, rounded to -51. A box
  // without a face name starts from an empty font instead of its own.
  start.lfHeight = plat::MulDiv(start.lfHeight, 80, 254);
  qvdlg::CFontDialog dialog(start, m_crText, GetWindow());
  // The callback, when set, replaces the modal run. A false result leaves both font and colour as
  // they were.
  if (!(m_runFontDialog ? m_runFontDialog(dialog) : dialog.DoModal() == plat::IdOk)) return;
  plat::LogFont chosen = dialog.GetLogFont();
  chosen.lfHeight = plat::MulDiv(chosen.lfHeight, 254, 80);
  // These three settings are carried over from the previous font, whatever the dialog returns for
  // them.
  if (hasFont) {
    chosen.lfOutPrecision = m_font.lfOutPrecision;
    chosen.lfClipPrecision = m_font.lfClipPrecision;
    chosen.lfQuality = m_font.lfQuality;
  }
  m_font = chosen;
  m_crText = dialog.GetColor();
}

// The index is set again from the width actually held, so the list agrees with m_nBorderWidth
// whatever the choice led to.
void CQVTextBoxSpecDlg::OnBorderWidth(int entry) {
  qvdlg::CLineWidthDialog::ApplyWidthChoice(entry, m_nBorderWidth, GetWindow());
  m_pBorderWidth->setCurrentIndex(qvdlg::CLineWidthComboBox::EntryOfWidth(m_nBorderWidth));
}

void CQVTextBoxSpecDlg::OnPointerWidth(int entry) {
  qvdlg::CLineWidthDialog::ApplyWidthChoice(entry, m_nPointerWidth, GetWindow());
  m_pPointerWidth->setCurrentIndex(qvdlg::CLineWidthComboBox::EntryOfWidth(m_nPointerWidth));
}

void CQVTextBoxSpecDlg::OnSetAllSame() {
  if (!UpdateData(true)) return;
  if (No("Set the attributes of all the text boxes to be the same as this one?")) return;
  // A copy rather than a reference, so the source stays fixed while the loop writes to every box,
  // the current one included. The override flag and the pointer location are copied too; only the
  // texts differ afterwards.
  const CQVTextBox current = Current();
  for (auto& b : m_boxes) TakeAllButText(*b, current);
}

void CQVTextBoxSpecDlg::OnSetToDefaults() {
  if (!UpdateData(true) || !m_pDefaults) return;
  if (Current().m_nUsePointer &&
      No("Setting to the " + Whose() + " defaults will remove the pointer location settings.\n\nContinue?"))
    return;
  // The copy is changed directly, so SelectCurrent has to reload the fields before they are shown.
  TakeAllButText(Current(), *m_pDefaults);
  Current().m_strText = m_strText;
  SelectCurrent();
  UpdateData(false);
  UpdateControls();
}

// Writes straight into the caller's default box and sets m_bDefaultsChanged so that the caller can
// tell. Boxes that do not override take the new values at once.
void CQVTextBoxSpecDlg::OnSaveAsDefaults() {
  if (!UpdateData(true) || !m_pDefaults) return;
  if (No("Set the default attributes for this " + Whose() + " text boxes to be the same as this one?")) return;
  CQVTextBox& current = Current();
  if (current.m_nUsePointer &&
      No(std::string("The pointer location settings cannot be saved as default settings.\n\n") + "Continue?"))
    return;
  *m_pDefaults = current;
  // The defaults carry a look, not content: text, identifier, override and pointer use with its
  // location are cleared. A box with a pointer therefore keeps its override below, as following
  // the defaults would drop the pointer.
  m_pDefaults->m_strText.clear();
  m_pDefaults->m_nIdent = m_pDefaults->m_nOverride = m_pDefaults->m_nUsePointer = 0;
  m_pDefaults->m_nEasting = m_pDefaults->m_nNorthing = 0;
  m_bDefaultsChanged = 1;
  if (m_bOverride && !current.m_nUsePointer) {
    // It follows the new defaults from now on.
    current.m_nEasting = current.m_nNorthing = current.m_nOverride = 0;
    // The fields must change along with the copy, or the next save would store the old override
    // and location again.
    m_bOverride = 0;
    m_nPointE = m_nPointN = 0;
  }
  for (auto& b : m_boxes)
    if (b.get() != &current && b->m_nOverride == 0) TakeAllButText(*b, *m_pDefaults);
  UpdateData(false);
  UpdateControls();
}

void CQVTextBoxSpecDlg::OnResetDefaults() {
  if (!UpdateData(true)) return;
  if (Current().m_nUsePointer &&
      No(std::string("Setting to the Quorvane defaults will remove ") +
         "the pointer location settings.\n\nContinue?"))
    return;
  // Reset works on the whole box, so the text is put back from m_strText, which the save above
  // made equal to the box's text.
  Current().Reset();
  Current().m_strText = m_strText;
  SelectCurrent();
  UpdateData(false);
  UpdateControls();
}

void CQVTextBoxSpecDlg::GetData(CLayout& group) {
  if (group.GetCount() != m_nBoxes) plat::MessageBox("Number of text boxes mismatch with layout list.");
  if (static_cast<int32_t>(m_boxes.size()) != m_nBoxes) plat::MessageBox("Number of text boxes mismatch with name list.");
  // Only the positions both hold, should the group have changed meanwhile.
  const int n = std::min<int>(group.GetCount(), static_cast<int>(m_boxes.size()));
  // The copies count from 0 and the locations from 1, so copy 0 goes to location 1.
  for (int i = 0; i < n; ++i) {
    CQVTextBox& box = *m_boxes[static_cast<size_t>(i)];
    // Changes the working copy itself, which afterwards no longer has the form the edits use;
    // SetData is needed before the dialog is shown again.
    box.m_strText = ReplaceAll(box.m_strText, "\r\n", "\\n");
    // Boxes that follow the defaults take them as they stand now, including any saved during this
    // dialog.
    if (box.m_nOverride == 0 && m_pDefaults) TakeAllButText(box, *m_pDefaults);
    CLocation* loc = group.GetAt(i + 1);
    auto* target = dynamic_cast<CQVTextBox*>(loc->m_objectList.GetAt(0));
    if (!target) {
      // The plain pointer is fetched before the move, because made is null afterwards; the
      // location's object list then owns the box.
      auto made = std::make_unique<CQVTextBox>();
      target = made.get();
      loc->m_objectList.Add(std::move(made));
    }
    *target = box;
    // Has to follow the assignment, which overwrites the identifier with the copy's.
    target->m_nIdent = 1;
    loc->m_nIdent = i + 1;
  }
}
