#pragma once
// The viewpoint pane below the photomontage view: the current viewpoint of the document's
// viewpoint set (identifier, title, position, eye height and viewing angles) and the
// buttons that step through the set, each step shown in the view.
#include <functional>
#include <string>

class CQvWireData;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

class CViewPointDlg {
 public:
  explicit CViewPointDlg(QWidget* parent = nullptr);
  ~CViewPointDlg();
  CViewPointDlg(const CViewPointDlg&) = delete;
  CViewPointDlg& operator=(const CViewPointDlg&) = delete;

  QWidget* GetWidget() const { return m_pWidget; }
  // The set whose current viewpoint is shown (null: none, the fields empty and the
  // buttons disabled).
  void SetWireData(CQvWireData* wire);
  // The fields filled again from the current viewpoint.
  void LoadViewpoint();
  // Called after Prev or Next made another viewpoint current.
  void SetViewpointChanged(std::function<void()> changed) { m_Changed = std::move(changed); }
  void OnPrevious();
  void OnNext();

  // The fields as shown, by their labels' order: identifier, title, easting, northing,
  // eye height, view direction, included angle, pitch.
  std::string FieldText(int field) const;
  static constexpr int kFieldCount = 8;

 private:
  QWidget* m_pWidget;
  QLineEdit* m_pFields[kFieldCount] = {};
  QPushButton* m_pPrev = nullptr;
  QPushButton* m_pNext = nullptr;
  CQvWireData* m_pWire = nullptr;
  std::function<void()> m_Changed;
};
