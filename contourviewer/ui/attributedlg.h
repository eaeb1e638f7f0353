#pragma once
// "Attribute Selection": which shapefile attributes give a shapefile contour's four
// values. The list shows the attributes of the current contour's record; each of the four
// rows can take the selected attribute (for the current contour, or for every contour
// when its "Use for all contours" box is on) or be detached from every contour. OK writes
// the indices into the contours and sets each value that has an attribute to the
// attribute's text as a number (0 for text that is none).
#include "platform/ui/dialogs/dialog.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class CArcShape;
class CMapConList;
class CMapContour;
class QCheckBox;
class QPushButton;
class QTreeWidget;

class CAttributeDlg : public plat::Dialog {
 public:
  explicit CAttributeDlg(QWidget* parent = nullptr);

  bool OnInitDialog() override;
  void OnOK() override;
  // The list row clicked (-1 none).
  void OnSelectAttribute(int row);
  // 0 first, 1 previous, 2 next, 3 last.
  void OnNavigate(int step);
  void OnAttach(int row);
  void OnDetach(int row);
  void OnUseForAll(int row);

  // "Character", "Logical", "Real", "String", "Integer", "NULL" or "Invalid".
  static const char* TypeName(int32_t kind);
  // The texts of statics 5421 to 5425 as shown now.
  std::string ContourText() const;
  std::string RowText(int row) const;

  // Set by the caller.
  CArcShape* m_pShape = nullptr;
  CMapConList* m_pList = nullptr;
  CMapContour* m_pCurrent = nullptr;
  int32_t m_nCurrentPos = -1;

  std::array<int32_t, 4> m_bUseForAll{1, 1, 1, 1};
  std::vector<std::string> m_Names;
  std::vector<std::string> m_Texts;  // the current record's value of every attribute
  int32_t m_nSelected = -1;
  int32_t m_nCurrent = 0;
  int32_t m_nContours = 0;
  std::array<std::vector<int32_t>, 4> m_Index;

  QTreeWidget* m_pAttributes = nullptr;  // 5420
  std::array<QCheckBox*, 4> m_pAllBoxes{};  // 5428, 5431, 5434, 5437
  std::array<QPushButton*, 4> m_pAttach{};  // 5426, 5429, 5432, 5435
  QPushButton* m_pFirst = nullptr;  // 5441
  QPushButton* m_pPrev = nullptr;   // 5438
  QPushButton* m_pNext = nullptr;   // 5439
  QPushButton* m_pLast = nullptr;   // 5440

 private:
  void ReadRecord();
  void FillList();
  void Refresh();
  void TakeBoxes();
};
