#pragma once
// The tree of contour configuration folders and configurations. Each item carries a
// CQVTreeData (kind 1 folder, 2 configuration, and the object it shows), owned by the
// tree and found from the item. Icons come from an image list: an item shows its image,
// and its selected image while selected.
#include <QTreeWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class CContourConfigBase;
class QPixmap;

struct CQVTreeData {
  QTreeWidgetItem* m_hItem = nullptr;
  int32_t m_nKind = 0;  // 1 folder, 2 configuration
  CContourConfigBase* m_pObject = nullptr;
};

class CQVTreeCtrl : public QTreeWidget {
public:
  // Where and how an item goes: under the parent (null for a root item), at the end or in
  // sorted order among its siblings (case ignored), with its text and images.
  struct InsertStruct {
    QTreeWidgetItem* hParent = nullptr;
    bool sorted = false;
    std::string text;
    int image = 0;
    int selectedImage = 0;
  };

  explicit CQVTreeCtrl(QWidget* parent = nullptr);
  ~CQVTreeCtrl() override;

  void SetImageList(const std::vector<QPixmap>& images);
  QTreeWidgetItem* InsertItemWithData(const InsertStruct& insert, int32_t kind,
                                      CContourConfigBase* object);
  // Deletes the item with all its children and their data.
  void DeleteItemTree(QTreeWidgetItem* item);
  // Deletes every item's data (and every item).
  void ClearData();
  CQVTreeData* GetItemData(QTreeWidgetItem* item) const;
  const std::vector<std::unique_ptr<CQVTreeData>>& GetData() const { return m_Data; }

  // Called for the context menu at a screen position; keyboard is set when no mouse
  // position belongs to it. A mouse request selects the item under the mouse first.
  std::function<void(const QPoint& global, bool keyboard)> m_OnContextMenu;

protected:
  void contextMenuEvent(QContextMenuEvent* event) override;

private:
  void ForgetData(QTreeWidgetItem* item);
  std::vector<std::unique_ptr<CQVTreeData>> m_Data;
  std::vector<QPixmap> m_Images;
};
