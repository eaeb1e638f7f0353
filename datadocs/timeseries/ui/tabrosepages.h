#pragma once
// The conversion wizard's two pages behind the table wizard for a generic frequency table:
// the rose settings with the output file ("Wind Distribution Output Data"), and the summary
// whose Convert reads the table with the wizard's definition and saves the wind rose. After
// a conversion Back reads "Another" and hands control back to the conversion wizard.
#include "datadocs/timeseries/tablerose.h"
#include "datadocs/timeseries/ui/tablesheet.h"

class CQVTabRosePage : public CTablePage {
public:
  enum : int { idOutput = 2200, idBrowse = 2201, idTitle = 2202, idHours = 2203, idUniform = 2204,
               idExponential = 2205, idLogarithmic = 2206, idExponent = 2207, idZ0 = 2208,
               idTurbulence = 2209, idHeight = 2210 };
  explicit CQVTabRosePage(CTableSheetState& sheet);
  void DoDataExchange(plat::DataExchange* dx) override;
  int OnWizardNext() override;
  void OnBrowse();
  // Reads the table and saves the rose; the summary's first message field as the result.
  bool ConvertTable(std::string* summary);

  CTableRoseSettings m_Settings;
};

class CQVTabFinishPage : public CTablePage {
public:
  enum : int { idTableFile = 2220, idOutputFile = 2221, idInputKind = 2222, idOutputKind = 2223,
               idMessage1 = 2224, idMessage2 = 2225 };
  CQVTabFinishPage(CTableSheetState& sheet, CQVTabRosePage& rose);
  bool OnSetActive() override;
  int OnWizardNext() override;  // Convert
  int OnWizardBack() override;
  bool Converted() const { return m_bConverted; }

private:
  CQVTabRosePage& m_Rose;
  bool m_bConverted = false;
};
