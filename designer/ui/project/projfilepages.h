#pragma once
// The data file pages of the project property sheet: "Terrain Height Data", "Terrain
// Roughness Data" and "Map and Feature Data". Each keeps a file list with a "no data"
// box and a file type and checks the files before the sheet takes them; the map page
// also holds the background map or the map groups.
#include "designer/ui/project/projsitepages.h"
#include "foundation/images/maplist.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class CHorzListBox;
class QAbstractButton;
class QCheckBox;
class QLineEdit;
class QRadioButton;

// What the three pages share: the list box, the select button, the "no data" box, the
// file list and its count, and the check on leaving.
class CProjFilePage : public CProjPage {
 public:
  CProjFilePage(const std::string& title, int listId, int selectId, int flagId,
                const char* flagText, const char* emptyText);
  bool OnInitDialog() override;
  // Stays, with the exclamation message, when the box is clear and the list empty.
  bool OnKillActive() override;
  void FillList();
  void OnNoData();
  // The multiple-file dialog on the list; the working folder is the project's afterwards.
  void OnSelect();
  virtual void EnableControls();

  int32_t m_bNoData = 1;
  std::vector<std::string> m_files;
  int32_t m_nFileType = 0;
  int32_t m_nFileCount = 0;
  CHorzListBox* m_pList = nullptr;
  QCheckBox* m_pNoData = nullptr;

 protected:
  virtual std::string SelectFilter() const = 0;
  virtual std::string SelectFolder() const = 0;
  QWidget* SelectButton() const;
  // The default value's edit and the gridded and contour file-type buttons.
  void AddDefaultAndTypes(const char* label, int defaultId, QLineEdit*& edit,
                          const std::pair<const char*, int> (&types)[2], QRadioButton*& gridded,
                          QRadioButton*& contour);
  // Shows the message with an OK button and fails on the select button.
  void RefuseFile(plat::DataExchange* dx, const std::string& text);
  bool AskFile(plat::DataExchange* dx, const std::string& text);

 private:
  int m_nSelectId;
  std::string m_strEmptyText;
};

// A file whose first 12 bytes begin with the marker; a short or unreadable file is not.
bool IsGriddedFile(const std::string& path, const std::string& marker);

class CProjHeightPage : public CProjFilePage {
 public:
  CProjHeightPage();
  ~CProjHeightPage() override;
  bool OnInitDialog() override;
  void DoDataExchange(plat::DataExchange* dx) override;
  void EnableControls() override;
  // Readable as the suite's own contour file (the header reader's error is shown).
  bool IsGridFile(const std::string& path);
  // "Initialise Wind Farm Site Region from height data files".
  void OnInitSiteRegion();

  double m_dDefaultHeight = 0.0;
  QLineEdit* m_pDefault = nullptr;
  QRadioButton *m_pGridded = nullptr, *m_pContour = nullptr;

 protected:
  std::string SelectFilter() const override;
  std::string SelectFolder() const override;
};

class CProjRoughPage : public CProjFilePage {
 public:
  CProjRoughPage();
  ~CProjRoughPage() override;
  void DoDataExchange(plat::DataExchange* dx) override;
  void EnableControls() override;
  // The contour header and the roughness values of the file; the first file's default
  // replaces the page's.
  bool IsContouFile(const std::string& path, bool firstFile);

  double m_dDefaultRoughness = 0.04;
  QLineEdit* m_pDefault = nullptr;
  QRadioButton *m_pGridded = nullptr, *m_pContour = nullptr;

 protected:
  std::string SelectFilter() const override;
  std::string SelectFolder() const override;
};

class CProjMapPage : public CProjFilePage {
 public:
  using MapListRef = smrt::ref_ptr<qvma::MapList>;
  CProjMapPage();
  ~CProjMapPage() override;
  void DoDataExchange(plat::DataExchange* dx) override;
  bool IsContouFile(const std::string& path);
  // Probes a background map: readable and georeferenced, else the refusal is shown.
  bool CheckGeoreference(const std::string& path);
  void CopyMapListsIn(const std::vector<MapListRef>& lists);
  void CopyMapListsOut(std::vector<MapListRef>& lists) const;
  void OnBrowseMap();
  void OnRemoveMap();
  void OnInitSiteRegion();
  // Map archives in use without the single-map option.
  static bool MapGroupsInUse();

  std::string m_strBackgroundMap;
  std::vector<MapListRef> m_mapLists;
  QLineEdit* m_pBackgroundMap = nullptr;
  QRadioButton* m_pVector = nullptr;

 protected:
  std::string SelectFilter() const override;
  std::string SelectFolder() const override;
};
