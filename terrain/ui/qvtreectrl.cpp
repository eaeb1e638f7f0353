/*
 * Keeps a tree widget and a separate list of data records in step. Inserting an item makes its
 * record and stores the record's address in the item; lookups check that address against the list
 * before handing it out. Items should therefore be removed through DeleteItemTree or ClearData, as
 * removing one directly through Qt leaves its record in the list.
 */
#include "terrain/ui/qvtreectrl.h"

#include "platform/ui/drawing/text.h"

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QIcon>
#include <QPixmap>

#include <algorithm>

CQVTreeCtrl::CQVTreeCtrl(QWidget* parent) : QTreeWidget(parent) {
  setHeaderHidden(true);
  setColumnCount(1);
  // The user cannot start an edit by click or key; the items are still flagged editable on
  // insertion, so code can open the editor with editItem.
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setSelectionMode(QAbstractItemView::SingleSelection);
}

CQVTreeCtrl::~CQVTreeCtrl() = default;

void CQVTreeCtrl::SetImageList(const std::vector<QPixmap>& images) { m_Images = images; }

QTreeWidgetItem* CQVTreeCtrl::InsertItemWithData(const InsertStruct& ins, int32_t kind,
                                                 CContourConfigBase* object) {
  const QString text = plat::ToQString(ins.text);
  auto* item = new QTreeWidgetItem(QStringList{text});
  item->setFlags(item->flags() | Qt::ItemIsEditable);
  QIcon icon;
  auto image = [this](int i) {
    // An index outside the image list gives an empty pixmap, so an item can be inserted before any
    // images are set.
    return i >= 0 && i < static_cast<int>(m_Images.size()) ? m_Images[static_cast<size_t>(i)]
                                                           : QPixmap();
  };
  icon.addPixmap(image(ins.image), QIcon::Normal);
  icon.addPixmap(image(ins.selectedImage), QIcon::Selected);
  item->setIcon(0, icon);

  const int count = ins.hParent ? ins.hParent->childCount() : topLevelItemCount();
  int at = count;
  if (ins.sorted) {
    for (int i = 0; i < count; ++i) {
      QTreeWidgetItem* sibling = ins.hParent ? ins.hParent->child(i) : topLevelItem(i);
      // Stops at the first sibling that sorts after the new text, so equal texts keep their order
      // of insertion: "B" among "a", "b", "c" goes to position 2. This relies on the siblings
      // being sorted already.
      if (QString::compare(sibling->text(0), text, Qt::CaseInsensitive) > 0) {
        at = i;
        break;
      }
    }
  }
  auto data = std::make_unique<CQVTreeData>();
  data->m_hItem = item;
  data->m_nKind = kind;
  data->m_pObject = object;
  // The record lives on the heap, so its address stays good when the vector grows.
  item->setData(0, Qt::UserRole, QVariant::fromValue(reinterpret_cast<quintptr>(data.get())));
  m_Data.push_back(std::move(data));
  if (ins.hParent)
    ins.hParent->insertChild(at, item);
  else
    insertTopLevelItem(at, item);
  return item;
}

CQVTreeData* CQVTreeCtrl::GetItemData(QTreeWidgetItem* item) const {
  if (!item) return nullptr;
  auto* data = reinterpret_cast<CQVTreeData*>(item->data(0, Qt::UserRole).value<quintptr>());
  // The stored address is only compared, not followed, until it is found in the list; an item
  // without a record gives null.
  for (const auto& d : m_Data)
    if (d.get() == data) return data;
  return nullptr;
}

void CQVTreeCtrl::ForgetData(QTreeWidgetItem* item) {
  // Walks the children while they still exist, so this must run before the item is deleted.
  for (int i = 0; i < item->childCount(); ++i) ForgetData(item->child(i));
  CQVTreeData* data = GetItemData(item);
  m_Data.erase(std::remove_if(m_Data.begin(), m_Data.end(),
                              [data](const auto& d) { return d.get() == data; }),
               m_Data.end());
}

void CQVTreeCtrl::DeleteItemTree(QTreeWidgetItem* item) {
  if (!item) return;
  ForgetData(item);
  delete item;  // takes its children with it
}

void CQVTreeCtrl::ClearData() {
  // The items go first, so a handler called while the tree empties still finds live records.
  clear();
  m_Data.clear();
}

void CQVTreeCtrl::contextMenuEvent(QContextMenuEvent* event) {
  const bool keyboard = event->reason() == QContextMenuEvent::Keyboard;
  // A keyboard request keeps the current item, and so does a click on empty space.
  if (!keyboard)
    if (QTreeWidgetItem* item = itemAt(event->pos())) setCurrentItem(item);
  if (m_OnContextMenu) m_OnContextMenu(event->globalPos(), keyboard);
  event->accept();
}
