#pragma once
// The descriptive and geographic pages of the project property sheet: "Project Title",
// "Wind Farm Site Region", "Longitude and Latitude" and "Earth's Radius". They only hold
// values; the project document fills and reads them.
#include "platform/ui/dialogs/propertysheet.h"

#include <cstdint>
#include <string>

class QCheckBox;
class QLabel;
class QLineEdit;

class CProjNewSheet;

// A page of the project sheet: in view mode its initialisation names the finish button
// "OK" first.
class CProjPage : public plat::PropertyPage {
 public:
  using plat::PropertyPage::PropertyPage;
  bool OnInitDialog() override;
  // The sheet the page belongs to; null for a page on its own.
  CProjNewSheet* GetProjSheet() const { return m_pProjSheet; }
  CProjNewSheet* m_pProjSheet = nullptr;
};

class CProjEditPage : public CProjPage {
 public:
  CProjEditPage();
  ~CProjEditPage() override;
  bool OnInitDialog() override;
  // Copies the sheet's location and identifier and shows them.
  bool OnSetActive() override;
  void DoDataExchange(plat::DataExchange* dx) override;

  std::string m_strLocation, m_strProjectId, m_strAbbreviation, m_strTitle;
  int32_t m_nAutoFileNames = 1;
  QLabel *m_pLocation = nullptr, *m_pProjectId = nullptr, *m_pAbbreviation = nullptr;
  QLineEdit* m_pTitle = nullptr;
  QCheckBox* m_pAutoNames = nullptr;
};

class CProjSitePage : public CProjPage {
 public:
  CProjSitePage();
  ~CProjSitePage() override;
  bool OnInitDialog() override;
  // With relative display the extents are held relative to the origins while the page is
  // active; leaving adds the origins back after the checks pass.
  bool OnSetActive() override;
  bool OnKillActive() override;
  // Ranges, then the region checks (first failure: message, focus, page stays).
  void DoDataExchange(plat::DataExchange* dx) override;
  void OnShowRelative();

  int32_t m_nWest = 0, m_nSouth = 0, m_nEast = 2000, m_nNorth = 2000;
  int32_t m_nOriginX = 0, m_nOriginY = 0;
  int32_t m_nSpacing = 50;
  double m_dSpacing = 50.0;
  int32_t m_bShowRelative = 1;
  QLineEdit *m_pWest = nullptr, *m_pSouth = nullptr, *m_pEast = nullptr, *m_pNorth = nullptr,
            *m_pOriginX = nullptr, *m_pOriginY = nullptr, *m_pSpacing = nullptr;
  QCheckBox* m_pShowRelative = nullptr;

 private:
  bool m_bRelativeNow = false;  // the extents are held relative
  void ShiftExtents(int sign);
};

class CProjLongLatPage : public CProjPage {
 public:
  CProjLongLatPage();
  ~CProjLongLatPage() override;
  // Ranges, then four plausibility questions (No keeps the page on the field).
  void DoDataExchange(plat::DataExchange* dx) override;

  int32_t m_nLatitudeDeg = 0, m_nLatitudeMin = 0;
  double m_dLatitudeSec = 0;
  int32_t m_nLongitudeDeg = 0, m_nLongitudeMin = 0;
  double m_dLongitudeSec = 0;
  double m_dTrueDirection = 0;
  int32_t m_nReferenceEast = 0, m_nReferenceNorth = 0;
  double m_dTimeZone = 0;
  QLineEdit *m_pLatDeg = nullptr, *m_pLatMin = nullptr, *m_pLatSec = nullptr, *m_pLongDeg = nullptr,
            *m_pLongMin = nullptr, *m_pLongSec = nullptr, *m_pTrueDirection = nullptr,
            *m_pRefEast = nullptr, *m_pRefNorth = nullptr, *m_pTimeZone = nullptr;
};

class CProjEarthPage : public CProjPage {
 public:
  CProjEarthPage();
  ~CProjEarthPage() override;
  // Writes the factory defaults to the profile's EARTH section when it has no coefficient.
  bool OnInitDialog() override;
  bool OnKillActive() override;
  void DoDataExchange(plat::DataExchange* dx) override;
  void OnReset();         // the profile's defaults into the page
  void OnSaveDefaults();  // the page's values into the profile
  void EnableControls();

  int32_t m_nEarthCurve = 1, m_nEarthRefract = 0, m_nEarthRadiusKM = 6370;
  double m_dEarthRCoeff = 0.075;
  QCheckBox *m_pCurve = nullptr, *m_pRefract = nullptr;
  QLineEdit *m_pRadius = nullptr, *m_pCoeff = nullptr;
};
