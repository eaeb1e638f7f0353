#pragma once
// "Configuration": the contour configurations of the user's configuration file as a tree
// of folders, with commands to apply a configuration to the Lines and Shading pages, to
// store the present settings into one, and to add, rename, delete, reload and append.
// Every change sets the save-pending flag; the sheet saves the file on OK (PathContour).
#include "platform/ui/dialogs/propertysheet.h"
#include "terrain/levels/contourconfigdata.h"

#include <QPixmap>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CContourConfig;
class CQVTreeCtrl;
struct CQVTreeData;
class QMenu;
class QPoint;
class QTreeWidgetItem;

namespace qvdlg {

class CContourLinePage;
class CContourShadePage;

class CContourConfigPage : public plat::PropertyPage {
public:
  enum Command : int {
    ID_FOLDER_RENAME = 33101,
    ID_FOLDER_DELETE = 33102,
    ID_CONFIG_OPEN = 33103,
    ID_CONFIG_SAVE = 33104,
    ID_CONFIG_RENAME = 33105,
    ID_CONFIG_DELETE = 33106,
    ID_FOLDER_NEWCONFIG = 33107,
  };

  CContourConfigPage();
  ~CContourConfigPage() override;
  // The pages the configurations are applied to and taken from (not owned).
  void SetPages(CContourLinePage* lines, CContourShadePage* shade);

  // Reads PathApp, PathData and PathContour (the user's, else the machine's settings) and
  // loads the configurations (on first use from the default file, then saved as the user's).
  bool OnInitDialog() override;
  void LoadConfiguration();
  void FillTree();
  CQVTreeData* GetSelectedData() const;

  // Copies the selected configuration's parts into the Lines and Shading pages.
  void ApplySelectedConfig();
  // Asks which parts to take (save options dialog) and stores them from the pages into
  // the selected configuration, or the one given; false when cancelled.
  bool SaveConfigFromSheet();
  bool SaveConfigFromSheet(CContourConfig* config);
  // Stores PathContour as the user setting and writes the configurations to it; the flag
  // is cleared when written. False without a path or when the write failed (shown).
  bool SaveConfiguration();

  // The "Folder" or "Config" part of the context menu for an item (null for none); each
  // action's data is its command.
  std::unique_ptr<QMenu> CreateContextMenu(const CQVTreeData* data) const;
  void OnContextMenu(const QPoint& global, bool keyboard);
  void OnCommand(int id);
  void OnItemDoubleClicked(QTreeWidgetItem* item);
  void OnItemChanged(QTreeWidgetItem* item);
  void OnNewFolder();
  void OnOptions();
  void OnReloadDefaults();
  void OnAppendConfigurations();

  CQVTreeCtrl* m_pTree = nullptr;  // 6062
  std::vector<QPixmap> m_ImageList;
  CContourConfigData m_ConfigData{CContourConfigData::NoLocate{}};
  std::string m_strPathApp;
  std::string m_strPathData;
  std::string m_strPathContour;
  int32_t m_bSavePending = 0;

private:
  void StartEditing(QTreeWidgetItem* item);
  bool MakeDataFolder(const std::string& relative);
  QTreeWidgetItem* InsertConfig(QTreeWidgetItem* folderItem, CContourConfig* config);
  CContourLinePage* m_pLines = nullptr;
  CContourShadePage* m_pShade = nullptr;
  bool m_bFilling = false;
};

}  // namespace qvdlg
