#pragma once
// "Text Box": every text box of the layout (or of the project when no layout is open) on
// working copies, stepped through one by one: text, justification, font, fill, border and
// pointer, attributes copied between boxes and the group's default box. After OK the
// copies go back into the group, numbered 1 to n.
#include "datadocs/logfont.h"
#include "platform/ui/dialogs/dialog.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class CJustBtn;
class CColourBtn;
class CLayout;
class CMapRegion;
class CQVLayView;
class CQVTextBox;
class QAbstractButton;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTextEdit;
class QTreeWidget;
namespace qvdlg {
class CFontDialog;
class CLineWidthComboBox;
}

class CQVTextBoxSpecDlg : public plat::Dialog {
 public:
  enum : int {
    idCount = 5110, idBoxNo = 5111, idIdent = 5112, idPrev = 5113, idNext = 5114,
    idTextLeft = 5115, idTextCentre = 5116, idTextRight = 5117, idList = 5118, idCountText = 5119,
    idAllSame = 5122, idToDefaults = 5123, idSaveDefaults = 5124, idResetDefaults = 5125,
    idFont = 5126, idFixedSize = 5127, idLeft = 5128, idCentre = 5129, idRight = 5130,
    idOverride = 5131, idFill = 5132, idBorder = 5133, idBorderColour = 5134,
    idBorderWidth = 5135, idPointE = 5136, idPointN = 5137, idPointer = 5138,
    idPointerWidth = 5139, idPointerColour = 5140, idFirstLabel = 5141, idLastLabel = 5147,
    idFirstPoint = 5071
  };

  explicit CQVTextBoxSpecDlg(CQVLayView* view, QWidget* parent = nullptr);
  ~CQVTextBoxSpecDlg() override;

  // A working copy of every box of the group (the defaults, then the box's own values);
  // first is the 1-based box shown first. The defaults stay the caller's.
  void SetData(const CLayout& group, int32_t first, CQVTextBox* defaults, int32_t layout,
               const CMapRegion* region);
  bool OnInitDialog() override;
  void DoDataExchange(plat::DataExchange* dx) override;
  // After OK: the boxes into the group's locations, numbered 1 to n; a box that follows
  // the defaults takes them.
  void GetData(CLayout& group);

  void SelectCurrent();
  void UpdateControls();

  void OnTextChanged();
  void OnListClicked();
  void OnPrev() { Step(-1); }
  void OnNext() { Step(1); }
  void OnJustify(int32_t justify);
  void OnOverride();
  void OnBorder();
  void OnPointer();
  void OnFont();
  void OnBorderWidth(int entry);
  void OnPointerWidth(int entry);
  void OnSetAllSame();
  void OnSetToDefaults();
  void OnSaveAsDefaults();
  void OnResetDefaults();

  std::string m_strText;  // line breaks as carriage return and line feed
  int32_t m_nBoxNo = 1;
  int32_t m_nIdent = 1;
  int32_t m_bOverride = 0;
  int32_t m_nJustify = 1;
  qv::LogFont m_font;
  uint32_t m_crText = 0;
  int32_t m_bFixedSize = 1;
  uint32_t m_crFill = 0xFFFFFF;
  int32_t m_bBorder = 1;
  int32_t m_nBorderWidth = 1;
  uint32_t m_crBorder = 0;
  int32_t m_bPointer = 0;
  int32_t m_nPointerWidth = 2;
  uint32_t m_crPointer = 0;
  int32_t m_nPointFrom = 4;
  int32_t m_nPointE = 0, m_nPointN = 0;
  std::vector<std::unique_ptr<CQVTextBox>> m_boxes;
  std::vector<int32_t> m_pIdents;
  int32_t m_nCurrent = 0;
  int32_t m_nBoxes = 0;
  CQVTextBox* m_pDefaults = nullptr;
  const CMapRegion* m_pRegion = nullptr;
  int32_t m_bLayout = 0;
  int32_t m_bDefaultsChanged = 0;
  CQVLayView* m_pView;
  // The font dialog of "Font" (tests answer it); unset it runs modally. True after OK.
  std::function<bool(qvdlg::CFontDialog&)> m_runFontDialog;

  std::array<QTextEdit*, 3> m_pText{};
  std::array<CJustBtn*, 3> m_pJust{};
  CColourBtn *m_pFill = nullptr, *m_pBorderColour = nullptr, *m_pPointerColour = nullptr;
  qvdlg::CLineWidthComboBox *m_pBorderWidth = nullptr, *m_pPointerWidth = nullptr;
  QCheckBox *m_pOverride = nullptr, *m_pFixedSize = nullptr, *m_pBorder = nullptr, *m_pPointer = nullptr;
  std::vector<QAbstractButton*> m_pPointFrom;
  QLineEdit *m_pPointE = nullptr, *m_pPointN = nullptr;
  QTreeWidget* m_pList = nullptr;
  QLabel *m_pBoxNo = nullptr, *m_pIdent = nullptr, *m_pCount = nullptr;
  QPushButton *m_btnPrev = nullptr, *m_btnNext = nullptr, *m_btnFont = nullptr;

 private:
  void Step(int32_t by);
  CQVTextBox& Current() const { return *m_boxes[static_cast<size_t>(m_nCurrent)]; }
  // The current box's values into the fields, and the fields into a box.
  void TakeFields(const CQVTextBox& box);
  void StoreFields(CQVTextBox& box) const;
  std::string Whose() const { return m_bLayout ? "layout's" : "project's"; }
  void ShowRowText(int row);
  bool m_bLoading = false;
};
