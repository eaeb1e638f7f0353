/*
 * Shows the contour configurations as a tree of folders and copies settings between a
 * configuration and the line and shading pages. m_ConfigData owns the folders and configurations
 * while tree items hold plain pointers into it, so the tree is refilled after a file is read, and
 * an item is removed before its object. OnInitDialog reads the path settings, then loads the file.
 * Edits change the data in memory and set m_bSavePending, which SaveConfiguration clears once the
 * file is written. SetPages must have run before settings can be copied.
 */
#include "terrain/ui/contourconfigpage.h"

#include "foundation/globalvars.h"
#include "platform/filechoice.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "platform/ui/drawing/text.h"
#include "terrain/levels/colourscale.h"
#include "terrain/levels/colourscalelist.h"
#include "terrain/levels/contourconfig.h"
#include "terrain/ui/contourconfigoptdlg.h"
#include "terrain/ui/contourconfigsavedlg.h"
#include "terrain/ui/contourlinepage.h"
#include "terrain/ui/contourshadepage.h"
#include "terrain/ui/qvtreectrl.h"

#include <QApplication>
#include <QDialog>
#include <QGridLayout>
#include <QMenu>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace qvdlg {
namespace {

// Positions in m_ImageList. They must keep the order in which OnInitDialog adds the pictures.
constexpr int kFolderImage = 0, kFolderSelectedImage = 1;
constexpr int kConfigImage = 2, kConfigSelectedImage = 3;

// The current user's value wins over the machine's; the result is empty when neither is set.
std::string ReadPathSetting(const char* name) {
  std::string value = ReadRegistryString(plat::RegRoot::CurrentUser, name);
  if (value.empty()) value = ReadRegistryString(plat::RegRoot::LocalMachine, name);
  return value;
}

bool Ask(const char* question) {
  return plat::MessageBox(question, {}, plat::Buttons::YesNo, plat::Icon::Question) ==
         plat::IdYes;
}

}  // namespace

CContourConfigPage::CContourConfigPage() : plat::PropertyPage("Configuration") {
  QWidget* w = GetWindow();
  m_pTree = new CQVTreeCtrl;
  auto* options = new QPushButton("Options");
  auto* reload = new QPushButton("Reload Defaults");
  auto* newFolder = new QPushButton("New Folder");
  auto* append = new QPushButton("Append Configurations");
  auto* grid = new QGridLayout;
  grid->addWidget(m_pTree, 0, 0, 1, 4);
  grid->addWidget(newFolder, 1, 0);
  grid->addWidget(append, 1, 1);
  grid->addWidget(reload, 1, 2);
  grid->addWidget(options, 1, 3);
  static_cast<QVBoxLayout*>(w->layout())->addLayout(grid);
  AddControl(6062, m_pTree);
  AddControl(6063, options);
  AddControl(6064, reload);
  AddControl(6061, newFolder);
  AddControl(6065, append);

  QObject::connect(options, &QPushButton::clicked, w, [this] { OnOptions(); });
  QObject::connect(reload, &QPushButton::clicked, w, [this] { OnReloadDefaults(); });
  QObject::connect(newFolder, &QPushButton::clicked, w, [this] { OnNewFolder(); });
  QObject::connect(append, &QPushButton::clicked, w, [this] { OnAppendConfigurations(); });
  QObject::connect(m_pTree, &QTreeWidget::itemDoubleClicked, w,
                   [this](QTreeWidgetItem* item) { OnItemDoubleClicked(item); });
  // This signal also comes from changes made by the program, not just from the user's editing;
  // OnItemChanged sorts them out.
  QObject::connect(m_pTree, &QTreeWidget::itemChanged, w,
                   [this](QTreeWidgetItem* item) { OnItemChanged(item); });
  m_pTree->m_OnContextMenu = [this](const QPoint& at, bool keyboard) { OnContextMenu(at, keyboard); };
}

CContourConfigPage::~CContourConfigPage() = default;

// Either pointer may be null: the copying in both directions then skips that page's part.
void CContourConfigPage::SetPages(CContourLinePage* lines, CContourShadePage* shade) {
  m_pLines = lines;
  m_pShade = shade;
}

bool CContourConfigPage::OnInitDialog() {
  // Folder closed and open, configuration and selected configuration.
  QStyle* style = QApplication::style();
  m_ImageList.clear();
  for (QStyle::StandardPixmap p : {QStyle::SP_DirClosedIcon, QStyle::SP_DirOpenIcon,
                                   QStyle::SP_FileIcon, QStyle::SP_DialogApplyButton})
    m_ImageList.push_back(style->standardIcon(p).pixmap(16, 16));
  m_pTree->SetImageList(m_ImageList);
  // The three paths must be known before LoadConfiguration, which picks the file to read from
  // them.
  m_strPathApp = ReadPathSetting("PathApp");
  m_strPathData = ReadPathSetting("PathData");
  m_strPathContour = ReadPathSetting("PathContour");
  LoadConfiguration();
  return true;
}

bool CContourConfigPage::MakeDataFolder(const std::string& relative) {
  // Trailing separators are dropped so that the join has exactly one: "D:/Data/" and "Profile"
  // give "D:/Data/Profile". A base of separators alone ends up empty and is refused below.
  std::string base = m_strPathData;
  while (!base.empty() && plat::IsSeparator(base.back())) base.pop_back();
  const std::string target = base + "/" + relative;
  // A folder is never made from an empty data folder (it would land at the root).
  if (!base.empty() && (plat::IsFolder(target) || plat::CreateFolder(target))) return true;
  plat::MessageBox("Could not create new folder\n" + target, {}, plat::Buttons::Ok,
                   plat::Icon::Exclamation);
  return false;
}

// Reads the user's file if it exists. Otherwise it reads the defaults from the program folder and
// saves them as the user's file, so the next start finds a file of the user's own. From here on
// m_strPathContour is the place to save to, while readPath is where this one read comes from.
void CContourConfigPage::LoadConfiguration() {
  std::string readPath = m_strPathContour;
  if (m_strPathContour.empty() || !plat::IsPlainFile(m_strPathContour)) {
    // Without a data folder there is no user file to start: nothing is saved.
    m_strPathContour = m_strPathData.empty()
                           ? std::string()
                           : plat::JoinPath(m_strPathData, "Profile/Contours/Config.CCF");
    m_bSavePending = 1;
    // The parent is made first, so that the second folder has somewhere to go.
    MakeDataFolder("Profile");
    MakeDataFolder("Profile/Contours");
    readPath = plat::JoinPath(m_strPathApp, "ContDef.CCF");
    if (m_strPathApp.empty() || !plat::IsPlainFile(readPath)) {
      plat::MessageBox("Default contour configuration file is missing.");
      // With no defaults either, the page starts with an empty tree instead of keeping older data.
      m_ConfigData.Clear();
      FillTree();
      return;
    }
  }
  // Saving depends on a successful read, so a file that could not be read is not written out as
  // the user's configuration. The tree is filled in both cases, to match whatever the data now
  // holds.
  if (!m_ConfigData.ReadFile(readPath))
    plat::MessageBox("Failure reading contour configuration file:\n\n" + readPath);
  else if (m_bSavePending)
    SaveConfiguration();
  FillTree();
}

bool CContourConfigPage::SaveConfiguration() {
  // An empty path means there is no user file; the stored setting is then left alone too.
  if (m_strPathContour.empty()) return false;
  WriteUserSetting("PathContour", m_strPathContour.c_str());
  // On failure m_bSavePending keeps its value, so the changes still count as unsaved.
  if (!m_ConfigData.OnSaveDocument(m_strPathContour)) return false;
  m_bSavePending = 0;
  return true;
}

// The item keeps the pointer to config without owning it, so config must outlive the item.
QTreeWidgetItem* CContourConfigPage::InsertConfig(QTreeWidgetItem* folderItem,
                                                  CContourConfig* config) {
  CQVTreeCtrl::InsertStruct ins{folderItem, true, config->m_strName, kConfigImage,
                                kConfigSelectedImage};
  return m_pTree->InsertItemWithData(ins, CContourConfigBase::configItem, config);
}

void CContourConfigPage::FillTree() {
  // Inserting items can raise itemChanged. The flag makes OnItemChanged ignore it, so that filling
  // is not taken for renaming by the user.
  m_bFilling = true;
  // The old items are dropped before the new ones go in, because after a read their pointers may
  // refer to objects that are gone.
  m_pTree->ClearData();
  for (const auto& folder : m_ConfigData.GetFolders()) {
    CQVTreeCtrl::InsertStruct ins{nullptr, false, folder->m_strName, kFolderImage,
                                  kFolderSelectedImage};
    QTreeWidgetItem* item =
        m_pTree->InsertItemWithData(ins, CContourConfigBase::folderItem, folder.get());
    for (const auto& config : folder->GetConfigs()) InsertConfig(item, config.get());
  }
  m_bFilling = false;
}

CQVTreeData* CContourConfigPage::GetSelectedData() const {
  return m_pTree->GetItemData(m_pTree->currentItem());
}

// Copies the selected configuration to the pages. A part is copied if its flag is set and its page
// is present, so a configuration saved with lines alone leaves the shading page untouched. Nothing
// happens when a folder or no item is selected.
void CContourConfigPage::ApplySelectedConfig() {
  CQVTreeData* data = GetSelectedData();
  if (!data || data->m_nKind != CContourConfigBase::configItem) return;
  const auto* config = static_cast<const CContourConfig*>(data->m_pObject);
  if ((config->m_nFlags & CContourConfig::hasLines) && m_pLines) {
    const CContourConfig::LineSettings& l = config->m_Lines;
    CContourLinePage& p = *m_pLines;
    // Grid stays as the caller set it: it tells what the data is.
    p.Display = l.Display;
    p.Limit = l.Limit;
    p.All = l.All;
    p.Width = l.Width;
    p.Type = l.Type;
    p.Label = l.Label;
    p.LabelInterval = l.LabelInterval;
    p.LabelWidth = l.LabelWidth;
    p.LabelType = l.LabelType;
    p.Colour = l.Colour;
    p.Interval = l.Interval;
    p.Minimum = l.Minimum;
    p.Maximum = l.Maximum;
    // The fields are set directly, so the refresh comes after the last of them.
    p.Refresh();
  }
  if ((config->m_nFlags & CContourConfig::hasShading) && m_pShade) {
    const CContourConfig::ShadingSettings& s = config->m_Shading;
    CContourShadePage& p = *m_pShade;
    p.Display = s.Display;
    p.Full = s.Full;
    p.AND = s.AND;
    p.Block = s.Block;
    p.Transparency = s.Transparency;
    p.Index1 = s.Index1;
    p.Index2 = s.Index2;
    p.IntervalType = s.IntervalType;
    p.Interval = s.Interval;
    p.StartLevel = s.Minimum;
    p.EndLevel = s.Maximum;
    // The colour scale is looked up by name first. If the list lacks it and a path was stored, the
    // scale is opened from that file and added to the list. With no path the page keeps its
    // present scale.
    if (CColourScaleList* list = p.m_pColourScales) {
      const int32_t found = list->FindScale(s.ColourScale);
      if (found >= 0) {
        p.m_pScale = list->GetScale(found);
      } else if (!s.Path.empty()) {
        auto scale = std::make_unique<CColourScale>();
        // The list takes ownership after the scale has opened; one that fails to open is freed
        // here and the page's scale stays.
        if (scale->OpenDocument(s.Path))
          p.m_pScale = list->Add(std::move(scale));
        else
          plat::MessageBox("Could not find colour scale :\n\n" + s.ColourScale);
      }
    }
    p.Refresh();
  }
}

bool CContourConfigPage::SaveConfigFromSheet() {
  CQVTreeData* data = GetSelectedData();
  if (!data || data->m_nKind != CContourConfigBase::configItem) return false;
  return SaveConfigFromSheet(static_cast<CContourConfig*>(data->m_pObject));
}

// Copies the pages' present settings into config, for the parts ticked in the dialog. Returns
// false without touching config when it is null or the dialog is cancelled. The change stays in
// memory until SaveConfiguration runs.
bool CContourConfigPage::SaveConfigFromSheet(CContourConfig* config) {
  CContourConfigSaveDlg dlg(GetWindow());
  if (!config || dlg.DoModal() != plat::IdOk) return false;
  const uint32_t parts = (dlg.m_bLines ? CContourConfig::hasLines : 0u) |
                         (dlg.m_bShading ? CContourConfig::hasShading : 0u) |
                         (dlg.m_bRelief ? CContourConfig::hasRelief : 0u);
  // Flags are added, not replaced: saving shading into a configuration that already has lines
  // leaves it with both, and the older line settings stay.
  config->m_nFlags |= parts;
  if ((parts & CContourConfig::hasLines) && m_pLines) {
    const CContourLinePage& p = *m_pLines;
    CContourConfig::LineSettings& l = config->m_Lines;
    l.Display = p.Display;
    // Grid is stored here although ApplySelectedConfig does not copy it back.
    l.Grid = p.Grid;
    l.Limit = p.Limit;
    l.All = p.All;
    l.Width = p.Width;
    l.Type = p.Type;
    l.Label = p.Label;
    l.LabelInterval = p.LabelInterval;
    l.LabelWidth = p.LabelWidth;
    l.LabelType = p.LabelType;
    l.Colour = p.Colour;
    l.Interval = p.Interval;
    l.Minimum = p.Minimum;
    l.Maximum = p.Maximum;
  }
  if ((parts & CContourConfig::hasShading) && m_pShade) {
    const CContourShadePage& p = *m_pShade;
    CContourConfig::ShadingSettings& s = config->m_Shading;
    s.Display = p.Display;
    s.Full = p.Full;
    s.AND = p.AND;
    s.Block = p.Block;
    s.Transparency = p.Transparency;
    s.Index1 = p.Index1;
    s.Index2 = p.Index2;
    s.IntervalType = p.IntervalType;
    s.Interval = p.Interval;
    s.Minimum = p.StartLevel;
    s.Maximum = p.EndLevel;
    // Both name and path are stored, because ApplySelectedConfig searches by name and falls back
    // on the path.
    s.ColourScale = p.m_pColourScales ? p.m_pColourScales->GetCurrentName() : std::string();
    s.Path = p.m_pColourScales ? p.m_pColourScales->GetCurrentPath() : std::string();
  }
  m_bSavePending = 1;
  return true;
}

// Builds the menu for the kind of item, or returns null when there is no item or its kind is
// neither folder nor configuration. The command number travels as the action's data, where
// OnContextMenu picks it up.
std::unique_ptr<QMenu> CContourConfigPage::CreateContextMenu(const CQVTreeData* data) const {
  if (!data) return nullptr;
  std::unique_ptr<QMenu> menu;
  // The lambda refers to a pointer that is still null, so a branch must create the menu before its
  // first add.
  auto add = [&menu](const char* text, int id) { menu->addAction(text)->setData(id); };
  if (data->m_nKind == CContourConfigBase::folderItem) {
    menu = std::make_unique<QMenu>("Folder");
    add("&New Configuration", ID_FOLDER_NEWCONFIG);
    add("&Rename", ID_FOLDER_RENAME);
    add("&Delete", ID_FOLDER_DELETE);
  } else if (data->m_nKind == CContourConfigBase::configItem) {
    menu = std::make_unique<QMenu>("Config");
    add("&Open", ID_CONFIG_OPEN);
    add("&Save", ID_CONFIG_SAVE);
    add("&Rename", ID_CONFIG_RENAME);
    add("&Delete", ID_CONFIG_DELETE);
  }
  return menu;
}

void CContourConfigPage::OnContextMenu(const QPoint& global, bool keyboard) {
  std::unique_ptr<QMenu> menu = CreateContextMenu(GetSelectedData());
  if (!menu) return;
  // A menu opened by key has no mouse position to use, so it appears just inside the page's top
  // left corner.
  const QPoint at = keyboard ? GetWindow()->mapToGlobal(QPoint(5, 5)) : global;
  // exec returns null when the menu is closed without a choice. The number is read while the menu,
  // which owns the action, still exists.
  if (QAction* chosen = menu->exec(at)) OnCommand(chosen->data().toInt());
}

// Starts in-place renaming. The call returns at once; the new name arrives later through
// OnItemChanged.
void CContourConfigPage::StartEditing(QTreeWidgetItem* item) {
  m_pTree->scrollToItem(item);
  m_pTree->editItem(item, 0);
}

// Carries out a menu command on the selected item. Commands check the item's kind before they cast
// m_pObject, since the cast itself checks nothing and a wrong kind would treat a folder as a
// configuration.
void CContourConfigPage::OnCommand(int id) {
  CQVTreeData* data = GetSelectedData();
  if (!data) return;
  QTreeWidgetItem* item = data->m_hItem;
  const bool folder = data->m_nKind == CContourConfigBase::folderItem;
  const bool config = data->m_nKind == CContourConfigBase::configItem;
  switch (id) {
    case ID_FOLDER_NEWCONFIG: {
      if (!folder) return;
      CContourConfig* added = static_cast<CContourFolder*>(data->m_pObject)->AddNewConfiguration();
      m_bSavePending = 1;
      QTreeWidgetItem* child = InsertConfig(item, added);
      item->setExpanded(true);
      m_pTree->setCurrentItem(child);
      // The result is ignored on purpose of the flow: cancelling the dialog leaves the new
      // configuration in the tree without copied settings, and naming starts either way.
      SaveConfigFromSheet(added);
      StartEditing(child);
      return;
    }
    case ID_FOLDER_DELETE: {
      if (!folder || !Ask("Do you wish to delete the folder and all its configurations?")) return;
      // The object's pointer is taken before the tree item goes, as data belongs to that item. The
      // item is then deleted ahead of the folder, so no item is left pointing at a freed object.
      auto* doomed = static_cast<CContourFolder*>(data->m_pObject);
      m_pTree->DeleteItemTree(item);
      m_ConfigData.DeleteFolder(doomed);
      m_bSavePending = 1;
      return;
    }
    case ID_FOLDER_RENAME:
      if (folder) StartEditing(item);
      return;
    case ID_CONFIG_OPEN:
      if (config) ApplySelectedConfig();
      return;
    case ID_CONFIG_SAVE:
      if (config && Ask("Do you wish to overwrite the configuration with the present data?"))
        SaveConfigFromSheet(static_cast<CContourConfig*>(data->m_pObject));
      return;
    case ID_CONFIG_DELETE: {
      if (!config || !Ask("Do you wish to delete the configuration?")) return;
      // Same order as for a folder: fetch the pointer, delete the item, then have the parent
      // folder remove the configuration.
      auto* doomed = static_cast<CContourConfig*>(data->m_pObject);
      m_pTree->DeleteItemTree(item);
      if (doomed->m_pParent) doomed->m_pParent->Remove(doomed);
      m_bSavePending = 1;
      return;
    }
    case ID_CONFIG_RENAME:
      if (config) StartEditing(item);
      return;
    default:
      return;
  }
}

void CContourConfigPage::OnItemDoubleClicked(QTreeWidgetItem* item) {
  CQVTreeData* data = m_pTree->GetItemData(item);
  if (!data || data->m_nKind != CContourConfigBase::configItem) return;
  // ApplySelectedConfig works on the current item, so the clicked one is made current first.
  m_pTree->setCurrentItem(item);
  if (Ask("Do you wish to select this configuration?")) ApplySelectedConfig();
}

void CContourConfigPage::OnItemChanged(QTreeWidgetItem* item) {
  if (m_bFilling) return;
  CQVTreeData* data = m_pTree->GetItemData(item);
  if (!data || !data->m_pObject) return;
  const std::string text = plat::FromQString(item->text(0));
  // A reference into the data itself, so assigning to it below renames the folder or
  // configuration.
  std::string& name = data->m_pObject->m_strName;
  // itemChanged is raised for changes other than text too; an equal name means there was no
  // renaming and nothing to save.
  if (text == name) return;
  if (text.empty()) {  // an empty label keeps the old name
    // Putting the old label back raises itemChanged again, and the flag stops that nested call.
    m_bFilling = true;
    item->setText(0, plat::ToQString(name));
    m_bFilling = false;
    return;
  }
  name = text;
  m_bSavePending = 1;
}

void CContourConfigPage::OnNewFolder() {
  // The folder is added to the data first, because the tree item needs its pointer. A single item
  // is inserted rather than refilling the tree, which leaves the other items as they are.
  CContourFolder* folder = m_ConfigData.AddFolder("New folder");
  CQVTreeCtrl::InsertStruct ins{nullptr, false, folder->m_strName, kFolderImage,
                                kFolderSelectedImage};
  QTreeWidgetItem* item =
      m_pTree->InsertItemWithData(ins, CContourConfigBase::folderItem, folder);
  m_bSavePending = 1;
  m_pTree->setCurrentItem(item);
  StartEditing(item);
}

void CContourConfigPage::OnOptions() {
  CContourConfigOptDlg dlg(GetWindow());
  dlg.m_strPath = m_strPathContour;
  dlg.m_strDataFolder = m_strPathData;
  // Cancelling, or confirming an unchanged path, writes nothing.
  if (dlg.DoModal() != plat::IdOk || dlg.m_strPath == m_strPathContour) return;
  m_strPathContour = dlg.m_strPath;
  m_bSavePending = 1;
  // The configurations now in memory are written to the new path at once; the file is not read.
  SaveConfiguration();
}

void CContourConfigPage::OnReloadDefaults() {
  // The defaults are read without changing m_strPathContour, so the next successful save puts them
  // in the user's file. Until then that file keeps its old content.
  const std::string path = plat::JoinPath(m_strPathApp, "ContDef.CCF");
  if (m_strPathApp.empty() || !plat::IsPlainFile(path)) {
    plat::MessageBox("Default contour configuration file is missing.");
    return;
  }
  const bool read = m_ConfigData.ReadFileKeepPath(path, false);
  m_bSavePending = 1;
  // Refilled even after a failed read, since the read may already have replaced objects the old
  // items point to.
  FillTree();
  if (!read) plat::MessageBox("Failure reading contour configuration file:\n\n" + path);
}

void CContourConfigPage::OnAppendConfigurations() {
  // A file dialog can change the process's current folder, which relative paths depend on. It is
  // noted here and restored at the end, also when the choice is cancelled.
  const std::string working = plat::CurrentFolder();
  plat::FileChoiceRequest request;
  request.kind = plat::FileChoiceRequest::Kind::Open;
  request.initialFolder = plat::JoinPath(m_strPathData, "Profile/Contours");
  request.filter = "Configuration files (*.CCF)|*.CCF|All (*.*)|*.*||";
  request.defaultExtension = "CCF";
  if (auto chosen = plat::ChooseFile(request)) {
    const bool read = m_ConfigData.ReadFileKeepPath(*chosen, true);
    m_bSavePending = 1;
    FillTree();
    if (!read) plat::MessageBox("Failure reading contour configuration file:\n\n" + *chosen);
  }
  plat::SetCurrentFolder(working);
}

}  // namespace qvdlg
