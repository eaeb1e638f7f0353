#pragma once
// The object file chosen when new forests, trees, hedges or models are digitised: a new
// file (named through the save dialog in the kind's folder, with its title) or one of the
// open files of the kind. And the way from the plan view to each kind's property dialog.
#include "foundation/referenced.h"
#include "platform/ui/dialog.h"

#include <cstdint>
#include <string>
#include <vector>

class QAbstractButton;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace qv {
class Group;
}

class QVObjectFileDlg : public plat::Dialog {
 public:
  enum : int { idFirstChoice = 4920, idFileName = 4922, idBrowse = 4923, idTitle = 4924, idFiles = 4925 };

  explicit QVObjectFileDlg(const std::string& kind, QWidget* parent = nullptr);
  ~QVObjectFileDlg() override;
  // The open files of the kind (names as the run lists them), or none: then only a new
  // file can be named.
  void SetFileList(const std::vector<std::string>* files) { m_pFiles = files; }

  bool OnInitDialog() override;
  void DoDataExchange(plat::DataExchange* dx) override;
  void OnOK() override;
  void OnBrowse();

  std::string m_strKind;
  int32_t m_nChoice = 0;  // 0 a new file, 1 an existing one
  int32_t m_nIndex = -1;  // the existing file chosen
  std::string m_strFileName, m_strTitle;

 private:
  void UpdateEnabling();
  const std::vector<std::string>* m_pFiles = nullptr;
  std::vector<std::string> m_FullPaths;
  std::vector<QAbstractButton*> m_Choices;
  QLineEdit* m_pFileName = nullptr;
  QLineEdit* m_pTitle = nullptr;
  QPushButton* m_pBrowse = nullptr;
  QComboBox* m_pFiles2 = nullptr;
};

// The property dialog of a kind over a group's objects, started at a 1-based number. On OK
// the edited copy of the group comes back. NotAvailable where the kind has no dialog yet.
enum class PropertiesResult { NotAvailable, Cancelled, Ok };
PropertiesResult RunForestProperties(const qv::Group& group, int32_t number, QWidget* parent,
                                     smrt::ref_ptr<qv::Group>& edited);
PropertiesResult RunTreeProperties(const qv::Group& group, int32_t number, QWidget* parent,
                                   smrt::ref_ptr<qv::Group>& edited);
PropertiesResult RunHedgeProperties(const qv::Group& group, int32_t number, QWidget* parent,
                                    smrt::ref_ptr<qv::Group>& edited);
PropertiesResult RunModelProperties(const qv::Group& group, int32_t number, QWidget* parent,
                                    smrt::ref_ptr<qv::Group>& edited);
