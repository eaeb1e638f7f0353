#pragma once
// What the layout document asks of the layout view: one small interface, so that the
// document does not depend on how the view draws or edits. The layout view implements
// it; tests record the calls.
#include <cstdint>

class CGridView;
class CMapRegion;
struct CHouseNoiseResults;

class CLayoutViewLink {
 public:
  virtual ~CLayoutViewLink() = default;

  // Edit mode and selection. Modes are the object kinds (1 turbines ... 10 text boxes),
  // 0 not editing.
  virtual int32_t GetEditMode() const = 0;
  // "Not editing".
  virtual void LeaveEditMode() = 0;
  // Mode 0 with point editing, as after a layout closed.
  virtual void ResetEditMode() = 0;
  // Switches to turbine editing when not in it and selects turbine n (0: none).
  virtual void SelectTurbine(int32_t n) = 0;
  // Selects viewpoint n in viewpoint editing and repaints.
  virtual void SelectViewpoint(int32_t n) = 0;

  // Whether the photomontage program's locators are shown.
  virtual void SetLocatorsActive(bool active) = 0;
  // The photomontage program's viewpoints, locators or target changed in the document:
  // the view's commands and its next paint work on them as they now are.
  virtual void MirroredListsChanged() {}

  // Map control and maps: the region the view draws (null: the empty map of no project),
  // the release of the map control, map archive and background map, the project's
  // background maps or map archive, and whether the background map is what it shows.
  virtual void ShowRegion(const CMapRegion* region) = 0;
  virtual void ReleaseMaps() = 0;
  virtual void SetupBackgroundMaps() = 0;
  virtual bool ShowsBackgroundMap() const = 0;
  // The height contours of the site grid on or off.
  virtual void SetHeightContours(bool on) = 0;

  virtual void InitialUpdate() = 0;
  virtual void FreeNoiseResults() = 0;
  // The modeless location editor, when open, shows no object.
  virtual void ClearLocationEditor() = 0;
  // While busy the view draws nothing (dialogs over it cause repaints).
  virtual void SetBusy(bool busy) = 0;
  virtual void Repaint() = 0;

  // What the listings read: the last noise run's levels at the houses (null before a
  // run), and the view that answers terrain heights and parents the listing dialogs.
  virtual const CHouseNoiseResults* GetHouseNoiseResults() const { return nullptr; }
  virtual CGridView* GetListingView() { return nullptr; }
};
