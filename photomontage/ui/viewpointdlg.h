#pragma once
// The viewpoint pane below the photomontage view: the current viewpoint of the document's
// viewpoint set (identifier, title, position, eye height, viewing angles, target point
// and turbine geometry), edited in place, with the buttons that step through the set.
// Every edit goes straight into the record; the views and the designer are told.
#include <cstdint>
#include <functional>
#include <string>

class CDataHeader;
class CQvWireData;
class CViewPoint;
class QCheckBox;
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
  // controls disabled).
  void SetWireData(CQvWireData* wire);
  // The fields filled again from the current viewpoint.
  void LoadViewpoint();
  // Called after Prev or Next made another viewpoint current.
  void SetViewpointChanged(std::function<void()> changed) { m_Changed = std::move(changed); }
  // An edit was written into the record: hint 0 the view rebuilds everything, 1 it draws
  // again with its turbines.
  void SetEdited(std::function<void(long hint)> edited) { m_Edited = std::move(edited); }
  // The designer is to hear of the current viewpoint.
  void SetNotify(std::function<void()> notify) { m_Notify = std::move(notify); }
  // How many turbines the view holds: without any the pane's geometry cannot be let go.
  void SetTurbineCount(std::function<size_t()> count) { m_TurbineCount = std::move(count); }
  // Viewpoint n (from 1) was deleted: told before the designer hears of the one that
  // became current, whose number may be n.
  void SetDeleted(std::function<void(int32_t n)> deleted) { m_Deleted = std::move(deleted); }
  void OnPrevious();
  void OnNext();
  // The fields read into the record. The designer is told when the position, the target
  // or the angles of view changed, or with full; full or a new position or eye height
  // rebuilds the view.
  void ApplyEdits(bool full);
  // New viewpoint: one more viewpoint at the end of the set, the next identifier number,
  // no identifier text or title, with the pane's present position and geometry (what is
  // typed and not yet applied included). Not in the run's own set. True when added.
  bool OnNewViewpoint();
  // Delete viewpoint: the current one goes, not in the run's own set nor the last one
  // (the set refuses the last one on the map region with its message); the one that
  // becomes current is shown and the designer hears of it. True when one was deleted.
  bool DeleteCurrentViewpoint();
  // Edit > Viewpoint Title: the viewpoint titles dialog on the current viewpoint; on OK
  // its title and identifier text go into the record and the fields, and into the run's
  // header (title) when the set is the run's (runHeader not null). True on OK.
  bool OnViewpointTitle(CDataHeader* runHeader);
  // Next to the site's south-west corner, looking at the centre of the site.
  void ResetToDefaults();
  // With the target used, the direction looks at it; the controls enabled to suit.
  void RefreshControls();

  // The fields as shown: identifier, title, easting, northing, eye height, view
  // direction, included angle, pitch, target easting, target northing, hub height and
  // diameter.
  enum Field {
    kIdent, kTitle, kEasting, kNorthing, kEyeHeight, kDirection, kIncluded, kPitch,
    kTargetEasting, kTargetNorthing, kHubHeight, kDiameter, kFieldCount
  };
  std::string FieldText(int field) const;
  void SetFieldText(int field, const std::string& text);
  bool IsFieldEnabled(int field) const;
  QCheckBox* UseTargetBox() const { return m_pUseTarget; }
  QCheckBox* SpecifyGeometryBox() const { return m_pSpecGeom; }
  QPushButton* UpdateButton() const { return m_pUpdate; }

 private:
  // A field's number when it reads within its limits; else the record's value is kept.
  double ReadField(int field, double current, double low, double high) const;
  // The fields read over a copy of the record they show: what is refused or untouched
  // keeps the copy's value; with the target used the direction looks at it.
  void ReadForm(CViewPoint& v) const;
  // What the pane edits, from one record to another (not identifier, its text or title).
  static void CopyGeometry(const CViewPoint& from, CViewPoint& to);
  void ShowValues(const CViewPoint& v);

  QWidget* m_pWidget;
  QLineEdit* m_pFields[kFieldCount] = {};
  QCheckBox* m_pUseTarget = nullptr;
  QCheckBox* m_pSpecGeom = nullptr;
  QPushButton* m_pPrev = nullptr;
  QPushButton* m_pNext = nullptr;
  QPushButton* m_pUpdate = nullptr;
  QPushButton* m_pReset = nullptr;
  std::string m_Shown[kFieldCount];
  CQvWireData* m_pWire = nullptr;
  bool m_bLoading = false;
  std::function<void()> m_Changed, m_Notify;
  std::function<void(long)> m_Edited;
  std::function<size_t()> m_TurbineCount;
  std::function<void(int32_t)> m_Deleted;
};
