#pragma once
// "Batch Export of Images" (dialog 660): the run files to export (added from a folder,
// with its subfolders if asked, from a file choice or from a list file; each checked and
// listed once), the output place and name pattern ("%R" or "%r" for the run's name), the
// printed width that scales text, the content and whether the label is exported. After
// OK the caller reads the files in list order and the width in centimetres.
#include "photomontage/data/batchexportlist.h"
#include "platform/ui/dialogs/dialog.h"

#include <cstdint>
#include <string>
#include <vector>

class CHorzListBox;

class CQVExportBatchDlg : public plat::Dialog {
 public:
  enum : int {
    IDD = 660, idAddList = 6601, idWidth = 6602, idUnit = 6603, idRendered = 6604,
    idOutline = 6605, idRenderedWire = 6606, idExportLabel = 6607, idPattern = 6608,
    idViewPhoto = 6609, idAddFolder = 6610, idList = 6611, idAddFiles = 6612,
    idSameFolder = 6613, idToFolder = 6614, idFolder = 6615, idBrowseFolder = 6616,
    idBrowseFile = 6617, idDelete = 6618, idDeleteAll = 6619, idExportList = 6620,
    idSubfolders = 6621
  };
  CQVExportBatchDlg(QWidget* parent = nullptr);
  ~CQVExportBatchDlg() override;
  bool OnInitDialog() override;
  void DoDataExchange(plat::DataExchange* dx) override;
  void OnOK() override;

  // The cleaned path, empty (after a message) when the file is not a usable run file.
  static std::string CheckFileName(const std::string& path) { return CheckBatchRunFile(path); }
  // Adds a checked file unless the list holds it already.
  void AddFile(const std::string& path);
  // Every "*.qvv" of the folder (and, with subfolders, of each one below), names
  // beginning with "." left out.
  void AddFolder(const std::string& folder);
  void OnAddFolder();
  void OnAddFiles();
  void OnAddList();
  void OnExportList();
  void OnDelete();
  void OnDeleteAll();
  void OnBrowseFolder();
  void OnBrowseFile();
  void OnUnit();
  CHorzListBox* GetList() const { return m_pList; }

  double m_dWidth = 40.0;  // centimetres to and from the caller
  int32_t m_nUnit = 0;     // 0 cm, 1 inches
  int32_t m_nContent = 0;
  int32_t m_nPlace = 0;  // 0 the run's own folder, 1 the folder given
  int32_t m_bExportLabel = 0;
  int32_t m_bViewPhoto = 1;
  int32_t m_bSubfolders = 0;
  std::string m_strPattern;
  std::string m_strFolder;
  int32_t m_nImageType = 0;
  std::vector<std::string> m_Files;  // handed back after OK

 private:
  void ShowList();
  CBatchRunList m_Runs;
  double m_dShownWidth = 0.0;
  CHorzListBox* m_pList;
};
