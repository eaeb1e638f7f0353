#pragma once
// "Quorvane Noise Data": the file information and every setting of a noise run, with
// Print and Export of the noise run data listing (*.RUN).
#include "designer/ui/listings/listingdialog.h"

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
  void ShowSettings();
  void OnPrint() override;
  void OnExport() override;

 private:
  const CQVNoiseData* m_pData;
  plat::Document* m_pDocument;
};
