#pragma once
// The three dialogs of File > Append Layout: the choice of source, the append from another
// layout file of the suite and the append from a column text file. The two append dialogs
// add locations to the open layout's groups directly; OK means something was appended.
#include "designer/layout/layoutappend.h"
#include "platform/ui/dialogs/dialog.h"

#include <cstdint>
#include <string>

class CMapRegion;
class CQVLayout;
class CQVProject;
class QCheckBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace qvdlg {

// "Append Layout": 0 a layout file of the suite, 1 an outside column text file.
class CQVLayoutAppendDlg : public plat::Dialog {
public:
  explicit CQVLayoutAppendDlg(QWidget* parent = nullptr);
  ~CQVLayoutAppendDlg() override;
  void DoDataExchange(plat::DataExchange* dx) override;

  int32_t m_nChoice = 0;
  QRadioButton *m_pQuorvane = nullptr, *m_pExternal = nullptr;
};

// What both append dialogs share: the open layout and the state of its turbines.
class CQVLayoutAppendBase : public plat::Dialog {
public:
  CQVLayoutAppendBase(const std::string& title, CQVProject* project, CQVLayout* layout,
                      const CMapRegion* region, QWidget* parent);
  ~CQVLayoutAppendBase() override;
  // Cancelled at once, after the message, when some but not all of the open layout's
  // turbines have a turbine file.
  int DoModal();
  // Fills m_bOrigTurbines and m_bOrigTurbineFiles; false after that message.
  bool CheckOpenLayout();
  std::string ProjectFolder() const;

  CQVProject* m_pProject;
  CQVLayout* m_pLayout;
  const CMapRegion* m_pRegion;
  bool m_bOrigTurbines = false;
  bool m_bOrigTurbineFiles = false;

protected:
  COriginalTurbines Original() const { return {m_bOrigTurbines, m_bOrigTurbineFiles}; }
};

// "Append Quorvane Layout": turbines, anemometers and houses of another layout file.
class CQVLayoutAppQVDlg : public CQVLayoutAppendBase {
public:
  CQVLayoutAppQVDlg(CQVProject* project, CQVLayout* layout, const CMapRegion* region,
                    QWidget* parent = nullptr);
  ~CQVLayoutAppQVDlg() override;
  // Storing reads the file and appends each chosen kind; with nothing appended, or a file
  // that cannot be read, the dialog stays open.
  void DoDataExchange(plat::DataExchange* dx) override;
  // The layout index of the project folder; the working folder is kept.
  void OnBrowse();

  std::string m_strFile;
  int32_t m_bTurbines = 1;
  int32_t m_bAnemometers = 0;
  int32_t m_bHouses = 0;

  QLineEdit* m_pFile = nullptr;
  QCheckBox *m_pTurbines = nullptr, *m_pAnemometers = nullptr, *m_pHouses = nullptr;
};

// "Append External Layout": the points of a column text file as one kind of location.
class CQVLayoutAppExDlg : public CQVLayoutAppendBase {
public:
  CQVLayoutAppExDlg(CQVProject* project, CQVLayout* layout, const CMapRegion* region,
                    QWidget* parent = nullptr);
  ~CQVLayoutAppExDlg() override;
  bool OnInitDialog() override;
  // Storing checks the positions, reads the file and appends its points; any refusal keeps
  // the dialog open with the layout unchanged.
  void DoDataExchange(plat::DataExchange* dx) override;
  // An open-file choice starting in the project folder, which stays current.
  void OnBrowse();
  // OK only with a file; the file-name controls for turbines only, the end columns for
  // the fixed format only, and the position labels by format.
  void UpdateControls();

  std::string m_strFile;
  int32_t m_nKind = 0;    // 0 turbines, 1 anemometers, 2 houses
  int32_t m_nFormat = 0;  // 0 free, 1 fixed
  int32_t m_nHeaderLines = 0;
  int32_t m_nPointsToRead = 0;
  int32_t m_nEastStart = 0, m_nEastEnd = 1;
  int32_t m_nNorthStart = 0, m_nNorthEnd = 1;
  int32_t m_nNameStart = 0, m_nNameEnd = 1;
  int32_t m_bReadFileNames = 0;

  QLineEdit *m_pFile = nullptr, *m_pHeaderLines = nullptr, *m_pPoints = nullptr,
            *m_pEastStart = nullptr, *m_pEastEnd = nullptr, *m_pNorthStart = nullptr,
            *m_pNorthEnd = nullptr, *m_pNameStart = nullptr, *m_pNameEnd = nullptr;
  QRadioButton *m_pTurbines = nullptr, *m_pAnemometers = nullptr, *m_pHouses = nullptr,
               *m_pFree = nullptr, *m_pFixed = nullptr;
  QCheckBox* m_pReadFileNames = nullptr;
  QLabel *m_pEastLabel = nullptr, *m_pNorthLabel = nullptr, *m_pNameLabel = nullptr;
};

}  // namespace qvdlg
