#pragma once
// The run-data statistics dialog both visualisation programs show ("Radar Data", "ZVI
// Data"): the run's header and earth model in a grid of labelled fields, lists of the
// run's members, groups and statistics, and Export and Print of the run report. Each
// program adds its own fields and fills its own lists.
#include "platform/ui/dialogs/dialog.h"
#include "radar/radarstatistics.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

class CDataHeader;
class QGridLayout;
class QTreeWidget;

class CRunDataDlg : public plat::Dialog {
 public:
  enum : int { idProject = 3701, idRunName = 3702, idTitle = 3703, idAuthor = 3704,
               idComment = 3705, idCreated = 3706, idSaved = 3707, idVersion = 3708,
               idExport = 3709, idPrint = 3710, idEarth1 = 3730, idEarth2, idEarth3, idEarth4 };
  QTreeWidget* GetList(int id) const;

 protected:
  // The header fields come first; the program's own fields follow with AddField. Fields
  // stand two to a row, each value beside its label.
  CRunDataDlg(const std::string& caption, QWidget* parent);
  void AddField(int id, const char* label);
  // A field whose label is a text the dialog fills (textId), its value (valueId, 0 for
  // none) beside it.
  void AddTextField(int textId, int valueId);
  // After the fields: the two earth lines, then the lists in order, then the buttons.
  void EndFields();
  void AddList(int listId, int boxId, const char* title);
  // Export, Print and Close (button 1).
  void AddButtons();
  virtual void OnExportCommand() = 0;
  virtual void OnPrintCommand() = 0;

  void ShowHeader(const CDataHeader& header, const std::string& project,
                  const std::string& runName);
  // "Using Earth's curvature,  radius :" with the radius, then the refraction line (given
  // text and "%.4f") or "Not using atmospheric refraction."; else "Not using Earth's
  // curvature.".
  void ShowEarth(int32_t curvature, int32_t radiusKM, int32_t refraction, double coeff,
                 const char* refractionText);
  // Columns with their widths in dialog pixels times the screen scale (0: Qt's own width).
  static void Fill(QTreeWidget* list, const std::vector<std::pair<const char*, int>>& columns,
                   const CRadarRows& rows);
  // Asks for tab delimiting, then the listing file (runName's stem + "." + extension) in
  // the module folder; the project folder is current afterwards. Empty when cancelled.
  static std::optional<std::string> ChooseListingFile(const std::string& runName,
                                                      const std::string& extension, bool* tabs);

 private:
  QGridLayout* m_pGrid;
  int m_nRow = 0;
};
