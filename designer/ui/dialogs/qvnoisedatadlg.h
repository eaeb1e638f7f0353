#pragma once
// "Quorvane Noise Data": the file information and every setting of a noise run, with
// Print and Export of the noise run data listing (*.RUN).
#include "designer/ui/dialogs/listingdialog.h"

#include <string>

class CQVNoiseData;

namespace plat {
class Document;
}

class CQVNoiseDataDlg : public CListingDialog {
 public:
  enum : int {
    idProject = 4940,
    idFile = 4941,
    idTitle = 4942,
    idAuthor = 4943,
    idComment = 4944,
    idCreated = 4945,
    idSaved = 4946,
    idRevision = 4947,
    idExport = 4948,
    idPrint = 4949,
    idFirstSetting = 4950,
    idLastSetting = 4972,
  };

  // Neither is owned.
  CQVNoiseDataDlg(const CQVNoiseData* data, plat::Document* document, QWidget* parent = nullptr);
  ~CQVNoiseDataDlg() override;

  bool OnInitDialog() override;
  // The settings fields (4950 to 4972) from the data; a program's own texts go over them.
  virtual void ShowSettings();
  void OnPrint() override;
  void OnExport() override;

 protected:
  // The settings alone under another title: no file information, only Close.
  struct SettingsOnly {
    std::string title;
  };
  CQVNoiseDataDlg(const CQVNoiseData* data, const SettingsOnly& form, QWidget* parent);

 private:
  void Build(bool settingsOnly);
  const CQVNoiseData* m_pData;
  plat::Document* m_pDocument;
  bool m_bSettingsOnly = false;
};
