/*
 * Builds the on-screen control panels from a data file and answers which button or region lies
 * under a window point. HUDControls::Load reads the panels and has each one build its textured
 * quads, then registers it with the GUIState under its name. Build also scales buttons and regions
 * to window pixels, with the origin at the middle of the window's bottom edge, so the hit tests
 * and the drawing share one set of coordinates. Resize moves only that origin's projection, and
 * the scaled values stay.
 */
#include "scene3d/engine/view/hudcontrols.h"

#include "platform/messagebox.h"
#include "scene3d/engine/view/guistate.h"

#include <fontconfig/fontconfig.h>
#include <osg/AlphaFunc>
#include <osg/BlendFunc>
#include <osg/Geode>
#include <osg/Geometry>
#include <osg/Texture2D>
#include <osgDB/ReadFile>
#include <osgText/Text>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// For values of zero or more this rounds to the nearest integer: 7.4 gives 7 and 7.5 gives 8.
int Near(double v) { return static_cast<int>(v + 0.5); }

}  // namespace

// Fontconfig answers with its closest font when the wanted one is not installed, so the family is
// compared and a substitute gives an empty string. The path belongs to the match and is copied
// before the match is destroyed.
std::string LabelFontFile() {
  std::string file;
  if (!FcInit()) return file;
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("Liberation Sans"));
  if (!pattern) return file;
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  if (FcPattern* match = FcFontMatch(nullptr, pattern, &result)) {
    FcChar8* path = nullptr;
    FcChar8* family = nullptr;
    if (FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch &&
        FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch &&
        std::string(reinterpret_cast<const char*>(family)) == "Liberation Sans")
      file = reinterpret_cast<const char*>(path);
    FcPatternDestroy(match);
  }
  FcPatternDestroy(pattern);
  return file;
}

Button::Button(const ControlButton& b)
    : m_strName(b.name),
      m_nMouseMask(b.mouseMask),
      m_nPressKind(b.pressKind),
      m_nHoverKind(b.hoverKind),
      m_nFrameKind(b.frameKind),
      m_nReserved(b.reserved),
      m_nX(b.x),
      m_nY(b.y),
      m_nWidth(b.width),
      m_nHeight(b.height),
      m_nRangeX(b.rangeX),
      m_nRangeY(b.rangeY) {
  UpdateDerived();
}

// Must run after any change of position, size or range, since the centre and the inverse ranges
// come from them. It also sets deflection and toggle state back to 0. A range of 40 gives an
// inverse of 0.025; a range of 0 gives 0 and avoids the division.
void Button::UpdateDerived() {
  m_nCentreX = m_nX + m_nWidth / 2;
  m_nCentreY = m_nY + m_nHeight / 2;
  m_nDeflectionX = m_nDeflectionY = 0;
  m_nToggleState = 0;
  m_fInvRangeX = m_nRangeX ? 1.0f / static_cast<float>(m_nRangeX) : 0.0f;
  m_fInvRangeY = m_nRangeY ? 1.0f / static_cast<float>(m_nRangeY) : 0.0f;
  m_fInvRangeX2 = m_fInvRangeX * m_fInvRangeX;
  m_fInvRangeY2 = m_fInvRangeY * m_fInvRangeY;
}

// Keeps the pointer's distance from the centre within the range and returns true when it had to be
// cut. With centre 50 and range 20, panelX 80 is 30 away, so the deflection is 20 and the result
// true. An axis with range 0 stays at 0.
bool Button::ComputeDeflection(int panelX, int panelY) {
  const int dx = static_cast<int>(panelX - m_nCentreX + 0.5), dy = static_cast<int>(panelY - m_nCentreY + 0.5);
  m_nDeflectionX = std::clamp(dx, -std::abs(m_nRangeX), std::abs(m_nRangeX));
  m_nDeflectionY = std::clamp(dy, -std::abs(m_nRangeY), std::abs(m_nRangeY));
  return m_nDeflectionX != dx || m_nDeflectionY != dy;
}

void HUDControl::Build(const ControlPanel& panel, const std::string& folder, int W, int H, double d) {
  m_strName = panel.name;
  setName(panel.name);
  m_strImagePath = folder + "/" + panel.picture;
  m_nImageWidth = panel.width;
  m_nImageHeight = panel.height;
  // The panel ignores the main camera's view and projection, so it stays in place while the scene
  // moves.
  setReferenceFrame(osg::Transform::ABSOLUTE_RF);
  setViewMatrix(osg::Matrixd::identity());
  // Drawn inside the main camera's own target after the scene (the view draws offscreen,
  // where a camera of its own would have no framebuffer); the buttons need no depth.
  setRenderOrder(osg::Camera::NESTED_RENDER, 0);
  setClearMask(GL_DEPTH_BUFFER_BIT);
  getOrCreateStateSet()->setMode(GL_DEPTH_TEST, osg::StateAttribute::OFF);
  // Keeps this camera from taking the mouse events' focus from the viewer's main camera.
  setAllowEventFocus(false);
  Resize(W, H);
  // Brings pictures of any height to about 128 pixels times the display scale: a height of 256 at
  // scale 1 gives 128.5 / 256, about 0.502. The panel's height must not be 0.
  const double s = (static_cast<int>(128 * d + 0.5) + 0.5) / panel.height;
  m_dScale = s;
  const int hw = panel.width / 2;
  const double PW = panel.width, PH = panel.height;
  osg::ref_ptr<osg::StateSet> state;
  // One state set serves the panel's buttons, so the picture is read once. If it cannot be read,
  // the quads are drawn without a texture, in plain white.
  if (!panel.buttons.empty()) {
    state = new osg::StateSet;
    if (osg::ref_ptr<osg::Image> image = osgDB::readImageFile(m_strImagePath)) {
      osg::ref_ptr<osg::Texture2D> texture = new osg::Texture2D(image.get());
      texture->setMaxAnisotropy(16);
      state->setTextureAttributeAndModes(0, texture.get(), osg::StateAttribute::ON);
    }
    state->setMode(GL_LIGHTING, osg::StateAttribute::OFF);
    state->setMode(GL_DEPTH_TEST, osg::StateAttribute::OFF);
    state->setMode(GL_BLEND, osg::StateAttribute::ON);
    // Texels with an alpha of 0.9 or less are dropped, so the picture's see-through parts leave
    // the scene visible.
    state->setAttributeAndModes(new osg::AlphaFunc(osg::AlphaFunc::GREATER, 0.9f), osg::StateAttribute::ON);
    state->setRenderingHint(osg::StateSet::TRANSPARENT_BIN);
  }
  for (const ControlButton& b : panel.buttons) {
    osg::ref_ptr<Button> button = new Button(b);
    osg::ref_ptr<osg::Geometry> g = new osg::Geometry;
    osg::ref_ptr<osg::Vec3Array> v = new osg::Vec3Array;
    const float x0 = static_cast<float>((b.x - hw) * s), x1 = static_cast<float>((b.x - hw + b.width) * s);
    const float y0 = static_cast<float>(b.y * s), y1 = static_cast<float>((b.y + b.height) * s);
    v->push_back({x0, y0, 0});
    v->push_back({x1, y0, 0});
    v->push_back({x1, y1, 0});
    v->push_back({x0, y1, 0});
    osg::ref_ptr<osg::Vec2Array> t = new osg::Vec2Array;
    // Texture coordinates are fractions of the unscaled picture: in one 256 wide, a button at x 64
    // with width 32 runs from 0.25 to 0.375.
    const float u0 = static_cast<float>(b.x / PW), u1 = static_cast<float>((b.x + b.width) / PW);
    const float v0 = static_cast<float>(b.y / PH), v1 = static_cast<float>((b.y + b.height) / PH);
    t->push_back({u0, v0});
    t->push_back({u1, v0});
    t->push_back({u1, v1});
    t->push_back({u0, v1});
    osg::ref_ptr<osg::Vec4Array> c = new osg::Vec4Array;
    c->push_back({1, 1, 1, 1});
    g->setVertexArray(v.get());
    g->setTexCoordArray(0, t.get());
    g->setColorArray(c.get(), osg::Array::BIND_OVERALL);
    g->addPrimitiveSet(new osg::DrawArrays(GL_QUADS, 0, 4));
    osg::ref_ptr<osg::Geode> geode = new osg::Geode;
    geode->setName(b.name);
    geode->setStateSet(state.get());
    // The geode holds the button too, so code that finds the drawn node can reach its button.
    geode->setUserData(button.get());
    geode->addDrawable(g.get());
    addChild(geode.get());
    // The button was made with the picture's own units; from here it holds window pixels, which
    // ButtonAt and ComputeDeflection work in. UpdateDerived has to follow.
    button->m_nX = Near((b.x - hw) * s);
    button->m_nY = Near(b.y * s);
    button->m_nWidth = Near(b.width * s);
    button->m_nHeight = Near(b.height * s);
    button->m_nRangeX = Near(b.rangeX * s);
    button->m_nRangeY = Near(b.rangeY * s);
    button->UpdateDerived();
    m_Buttons.push_back(button);
  }
  // Regions are not drawn; they get the buttons' scaling and serve OnRegion alone.
  for (const ControlRegion& r : panel.regions)
    m_Regions.push_back({r.name, Near((r.x - hw) * s), Near(r.y * s), Near(r.width * s), Near(r.height * s)});
  m_pText = new osgText::Text;
  const std::string font = LabelFontFile();
  // With no file found, the text keeps osgText's default font.
  if (!font.empty()) m_pText->setFont(font);
  m_pText->setCharacterSize(static_cast<float>(Near(12 * d)));
  m_pText->setColor({1, 1, 0, 1});
  m_pText->setText("");
  m_pText->setPosition({static_cast<float>(hw + 10), 60, 0});
  osg::ref_ptr<osg::Geode> label = new osg::Geode;
  label->setName("ignore");
  label->getOrCreateStateSet()->setMode(GL_LIGHTING, osg::StateAttribute::OFF);
  label->getOrCreateStateSet()->setMode(GL_DEPTH_TEST, osg::StateAttribute::OFF);
  label->addDrawable(m_pText.get());
  addChild(label.get());
}

// One unit is one pixel: a window of 800 by 600 spans x from -400 to 400 and y from 0 to 600.
// Panels therefore stay centred at the bottom without being built again.
void HUDControl::Resize(int W, int H) {
  m_nWindowWidth = W;
  m_nWindowHeight = H;
  setProjectionMatrixAsOrtho2D(-(W / 2), W / 2, 0, H);
}

// Takes y from the bottom. Where buttons overlap, the first in the panel's list wins; the pointer
// returned stays owned by the panel, and is null when no button is hit.
Button* HUDControl::ButtonAt(double windowX, double windowY) const {
  const double px = windowX - m_nWindowWidth / 2.0, py = windowY;
  for (const auto& b : m_Buttons)
    if (b->Contains(px, py)) return b.get();
  return nullptr;
}

// Edges count as inside: in a window 800 wide, x 500 becomes 100, which a region at 60 with width
// 40 still contains.
bool HUDControl::OnRegion(int windowX, int windowY) const {
  const int px = windowX - m_nWindowWidth / 2, py = windowY;
  for (const ControlRegion& r : m_Regions)
    if (px >= r.x && px <= r.x + r.width && py >= r.y && py <= r.y + r.height) return true;
  return false;
}

bool HUDControls::Load(const std::string& folder, double displayScale) {
  const std::string path = folder + "/QvSceneControl.dat";
  std::vector<ControlPanel> panels;
  std::string error;
  int line = 0;
  // A failure leaves before any panel is added or registered. An empty error text is taken to mean
  // that the file did not open; otherwise the message names the line.
  if (!ReadControlFile(path, panels, error, line)) {
    char text[1200];
    if (error.empty())
      std::snprintf(text, sizeof text, "Could not open control data file:\n%s", path.c_str());
    else
      std::snprintf(text, sizeof text, "Could not read control data file:\n%s\n\nline %d", path.c_str(), line);
    plat::MessageBox(text);
    return false;
  }
  for (const ControlPanel& p : panels) {
    osg::ref_ptr<HUDControl> panel = new HUDControl;
    panel->Build(p, folder, m_nWidth, m_nHeight, displayScale);
    addChild(panel.get());
    // The registry only observes the panel; the child link above keeps it alive. Each panel starts
    // shown, and GUIState hides the unused ones afterwards.
    if (m_pGUIState) m_pGUIState->RegisterItem(p.name, panel.get());
  }
  setName("HUDControl");
  if (m_pGUIState) m_pGUIState->RegisterItem("HUDControl", this);
  return true;
}

// The size is kept as well as passed on, because Load builds its panels with it.
void HUDControls::Resize(int W, int H) {
  m_nWidth = W;
  m_nHeight = H;
  for (unsigned i = 0; i < getNumChildren(); ++i)
    if (auto* p = dynamic_cast<HUDControl*>(getChild(i))) p->Resize(W, H);
}

HUDControl* HUDControls::GetPanel(const std::string& name) const {
  for (unsigned i = 0; i < getNumChildren(); ++i)
    if (auto* p = dynamic_cast<HUDControl*>(const_cast<osg::Node*>(getChild(i))); p && p->m_strName == name) return p;
  return nullptr;
}
