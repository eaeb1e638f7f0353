#pragma once
// The on-screen control panel drawn over the 3D view at the bottom centre of the window:
// one head-up camera per panel of the control description file, each button a textured
// quad showing its own rectangle of the panel picture.
#include "scene3d/engine/view/controlfile.h"

#include <osg/Camera>
#include <osg/Group>
#include <osg/Referenced>
#include <osg/ref_ptr>

#include <string>
#include <vector>

namespace osgText {
class Text;
}
class GUIState;

// One button; after building, its rectangle and ranges are window pixels relative to the
// window's centre line and bottom edge.
class Button : public osg::Referenced {
 public:
  explicit Button(const ControlButton& b);
  std::string GetName() const { return m_strName; }
  // Centre, deflection and toggle state reset, the reciprocals of the ranges.
  void UpdateDerived();
  // The stick's deflection for a panel point (origin on the centre line at the bottom),
  // clamped to the ranges; true when a value was clamped.
  bool ComputeDeflection(int panelX, int panelY);
  bool Contains(double panelX, double panelY) const {
    return panelX >= m_nX && panelX < m_nX + m_nWidth && panelY >= m_nY && panelY < m_nY + m_nHeight;
  }

  std::string m_strName;
  int m_nMouseMask = 0, m_nPressKind = 0, m_nHoverKind = 0, m_nFrameKind = 0, m_nReserved = 0;
  int m_nX = 0, m_nY = 0, m_nWidth = 0, m_nHeight = 0, m_nRangeX = 0, m_nRangeY = 0;
  int m_nCentreX = 0, m_nCentreY = 0, m_nDeflectionX = 0, m_nDeflectionY = 0, m_nToggleState = 0;
  float m_fInvRangeX = 0, m_fInvRangeY = 0, m_fInvRangeX2 = 0, m_fInvRangeY2 = 0;
};

class HUDControl : public osg::Camera {
 public:
  HUDControl() = default;
  // Builds the panel for a W by H window at the display scale factor.
  void Build(const ControlPanel& panel, const std::string& programFolder, int width, int height,
             double displayScale);
  void Resize(int width, int height);
  // The button under a window pixel (origin bottom left), or null.
  Button* ButtonAt(double windowX, double windowY) const;
  // Whether a window pixel (origin bottom left) lies on one of the panel's solid regions,
  // edges included.
  bool OnRegion(int windowX, int windowY) const;
  const std::vector<osg::ref_ptr<Button>>& GetButtons() const { return m_Buttons; }
  double GetScale() const { return m_dScale; }
  osgText::Text* GetTextLabel() const { return m_pText.get(); }

  std::string m_strName;
  std::string m_strImagePath;
  int m_nImageWidth = 0, m_nImageHeight = 0, m_nWindowWidth = 0, m_nWindowHeight = 0;
  std::vector<ControlRegion> m_Regions;

 private:
  osg::ref_ptr<osgText::Text> m_pText;
  std::vector<osg::ref_ptr<Button>> m_Buttons;
  double m_dScale = 1.0;
};

class HUDControls : public osg::Group {
 public:
  explicit HUDControls(GUIState* gui, int width, int height) : m_pGUIState(gui), m_nWidth(width), m_nHeight(height) {}
  // Reads QvSceneControl.dat of the program folder and builds its panels; a file that
  // cannot be opened or has a short line is shown in a message and builds nothing.
  bool Load(const std::string& programFolder, double displayScale = 1.0);
  void Resize(int width, int height);
  HUDControl* GetPanel(const std::string& name) const;

 private:
  GUIState* m_pGUIState;
  int m_nWidth, m_nHeight;
};

// The label font: Liberation Sans found through fontconfig, or empty for the library's own.
std::string LabelFontFile();
