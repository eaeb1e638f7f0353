#pragma once
// "New Map Region": a numbered map region of the project, its file name (the caller adds
// ".GTH"), title, extents and grid spacing. Extents can be shown relative to the project's
// origin; the caller always receives absolute ones.
#include "platform/ui/dialogs/dialog.h"

#include <cstdint>
#include <string>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;

namespace qvdlg {

class CMapRegNewDialog : public plat::Dialog {
public:
  // The base is the project abbreviation: names are generated from it, and the site
  // map's name (base + "SIT") is refused.
  explicit CMapRegNewDialog(const std::string& fileNameBase, QWidget* parent = nullptr);
  ~CMapRegNewDialog() override;

  bool OnInitDialog() override;
  // Loading shows the extents relative to the origins when the flag is set. Storing
  // checks a plain file name (no folder, not the site map's), then the extents and
  // their multiples of the spacing (first failure: message, focus, dialog stays), and
  // gives absolute extents back.
  void DoDataExchange(plat::DataExchange* dx) override;
  // Absolute and relative display swap.
  void OnShowRelative();
  // The base followed by the next free number of the current folder's files.
  void OnGenerateName();
  std::string NextFileName() const;

  std::string m_strFileName;
  std::string m_strTitle;
  std::string m_strProjectName;
  std::string m_strLocation;
  int32_t m_nWest = 0, m_nSouth = 0, m_nEast = 2000, m_nNorth = 2000;
  int32_t m_nOriginX = 0, m_nOriginY = 0;
  int32_t m_nSpacing = 50;
  double m_dSpacing = 50.0;
  int32_t m_bShowRelative = 1;
  std::string m_strBase;
  std::string m_strExtension = "GTH";
  std::string m_strPrefix = "*";

  QLineEdit *m_pFileName = nullptr, *m_pTitle = nullptr, *m_pWest = nullptr, *m_pSouth = nullptr,
            *m_pEast = nullptr, *m_pNorth = nullptr, *m_pOriginX = nullptr, *m_pOriginY = nullptr,
            *m_pSpacing = nullptr;
  QLabel *m_pProjectName = nullptr, *m_pLocation = nullptr;
  QCheckBox* m_pShowRelative = nullptr;
  QListWidget* m_pNames = nullptr;
};

// "Map Tiling Defaults" or, for the open project, "Map Tiling for Project".
class CQVMapArchiveDlg : public plat::Dialog {
public:
  explicit CQVMapArchiveDlg(QWidget* parent = nullptr);
  ~CQVMapArchiveDlg() override;

  bool OnInitDialog() override;
  void DoDataExchange(plat::DataExchange* dx) override;
  void OnUseTiling();
  void OnStoreOnly();
  // The preferences dialog on the two tiling values; OK copies them back.
  void OnPreferences();
  void EnableControls();

  int32_t m_bUseMapArchive = 1;
  int32_t m_bUseSingle = 1;
  int32_t m_nProjectMode = 0;
  int32_t m_nCallerFlag = 0;
  int32_t m_bSetDefaults = 0;
  int32_t m_nSwitchLevel = 120;
  int32_t m_nMaxPixels = 800;

  QCheckBox *m_pUseTiling = nullptr, *m_pUseSingle = nullptr, *m_pSetDefaults = nullptr;
  QLabel* m_pNote = nullptr;
};

// "Map Tiling Preferences": the level-switch ratio and the largest tile.
class CQVMapArchPrefDlg : public plat::Dialog {
public:
  explicit CQVMapArchPrefDlg(QWidget* parent = nullptr);
  ~CQVMapArchPrefDlg() override;
  // Switch level 101 to 199, tile size 64 to 3200 pixels.
  void DoDataExchange(plat::DataExchange* dx) override;

  int32_t m_nSwitchLevel = 120;
  int32_t m_nMaxPixels = 800;
  QLineEdit *m_pSwitch = nullptr, *m_pMaxPixels = nullptr;
};

}  // namespace qvdlg
