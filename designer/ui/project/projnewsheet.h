#pragma once
// The project property sheet: the open project's data on seven tabs (edit mode, "Edit
// Project Data") or its summary alone under one "OK" button (view mode, "Project
// Data"). The sheet holds values only: the project document fills the pages and, after
// OK in edit mode, reads them back.
#include "designer/ui/project/projfilepages.h"
#include "designer/ui/project/projsitepages.h"
#include "platform/ui/dialogs/propertysheet.h"

#include <cstdint>
#include <string>

class CQVProject;
class QLabel;

// Never shown: carries the project's folder and identifier for the pages that show them.
class CProjNewPage : public plat::PropertyPage {
 public:
  CProjNewPage() : plat::PropertyPage("New Project") {}
  std::string m_strLocation;
  std::string m_strProjectId;
};

// The summary of every other page, refreshed each time it comes to the front.
class CProjCreatePage : public CProjPage {
 public:
  CProjCreatePage();
  ~CProjCreatePage() override;
  bool OnSetActive() override;
  // The texts from the sibling pages (also when the page is not shown).
  void FillTexts();
  QLabel* Text(int id) const;
};

// The pages live in a base of their own so that the sheet lets go of them before they go.
struct CProjSheetPages {
  CProjNewPage m_newPage;
  CProjEditPage m_editPage;
  CProjSitePage m_sitePage;
  CProjHeightPage m_heightPage;
  CProjRoughPage m_roughPage;
  CProjMapPage m_mapPage;
  CProjCreatePage m_createPage;
  CProjLongLatPage m_longLatPage;
  CProjEarthPage m_earthPage;
};

class CProjNewSheet : public CProjSheetPages, public plat::PropertySheet {
 public:
  static constexpr int kEditMode = -1;
  static constexpr int kViewMode = 7;
  // Edit mode: tabs in the order title, site, map, earth, height, roughness, long/lat.
  // View mode: the summary in a wizard frame with a single "OK".
  CProjNewSheet(int mode, const std::string& caption, QWidget* parent = nullptr);
  ~CProjNewSheet();

  int32_t m_bWizardMode = 1;
  CQVProject* m_pProject = nullptr;
};
