/*
 * Builds and tears down the parts of the 3D engine in a fixed order and passes the run's updates
 * on to them. Set3DData drops the old render view, readies the scene data, loads the run and, on
 * success, makes a new view. The first Paint then initialises that view at the window's size, and
 * later ones resize it when needed and return its frames as images. The scene data and the view
 * are given the GUI state as a plain pointer, so it has to outlive them.
 */
#include "scene3d/ui/cosginterface.h"

#include "scene3d/data/qvscenedata.h"

#include "foundation/errors/logstream.h"
#include "scene3d/engine/scene/cosgdata.h"
#include "scene3d/engine/view/cosgview.h"
#include "scene3d/engine/view/guistate.h"
#include "scene3d/engine/view/qvviewer.h"
#include "scene3d/headless/headlessrenderer.h"

namespace {
std::ostream& InterfaceTrace() { return GetLogStream(3); }
}

COSGInterface::COSGInterface() { CreateGUIState(); }

COSGInterface::~COSGInterface() { DestroyView(); }

void COSGInterface::CreateGUIState() {
  if (!m_pGUIState) m_pGUIState = std::make_unique<GUIState>();
}

void COSGInterface::OnCreateData() {
  if (!m_pData) m_pData = std::make_unique<COSGData>();
  InterfaceTrace() << "COSGInterface::OnCreateData() - Created m_posgData\n";
  m_pData->SetGUIState(m_pGUIState.get());
  m_pGUIState->Init();
  InterfaceTrace() << "COSGInterface::OnCreateData() - m_pguiState->Init() done\n";
  // The pointers published here are borrowed from this object, which still owns what they point
  // to, so DestroyView takes them back.
  GlobalClasses::Get().m_pInterface = this;
  GlobalClasses::Get().m_pGUIState = m_pGUIState.get();
}

bool COSGInterface::Set3DData(QvSceneData* data) {
  if (!data) return false;
  // A run opened after another: the old render view goes with the old scene.
  m_pView.reset();
  OnCreateData();
  m_bRunSet = m_pData->Set3DData(data);
  InterfaceTrace() << "COSGInterface::Set3DData()    - m_posgData->Set3DData() done\n";
  if (m_bRunSet) OnInitialUpdate(data->m_strPathName.empty() ? data->m_strFileName : data->m_strPathName);
  return m_bRunSet;
}

void COSGInterface::UpdateTerrain() {
  if (m_pData) m_pData->UpdateTerrain();
}
void COSGInterface::UpdateSky() {
  if (m_pData) m_pData->UpdateSky();
}
void COSGInterface::UpdateSun() {
  if (m_pData) m_pData->UpdateSun();
}
void COSGInterface::UpdateFog() {
  if (m_pData) m_pData->UpdateFog();
}
void COSGInterface::UpdateQuorvanes() {
  if (m_pData) m_pData->UpdateQuorvanes();
}
void COSGInterface::SetHomeViewpoint() {
  if (m_pView && m_pView->GetQVViewer()) m_pView->GetQVViewer()->ApplyHomeViewpoint();
}
void COSGInterface::SetViewpointData(ViewpointData* data) {
  if (m_pView && m_pView->GetQVViewer()) m_pView->GetQVViewer()->SetViewpointData(data);
}
void COSGInterface::UpdateForest() {
  if (m_pData) m_pData->UpdateForest();
}
void COSGInterface::UpdateTrees() {
  if (m_pData) m_pData->UpdateTrees();
}
void COSGInterface::UpdateHedge() {
  if (m_pData) m_pData->UpdateHedge();
}
void COSGInterface::UpdateModels() {
  if (m_pData) m_pData->UpdateModels();
}

void COSGInterface::CloseScene() {
  m_pView.reset();
  if (m_pData) m_pData->CloseScene();
  m_bRunSet = false;
}

void COSGInterface::OnInitialUpdate(const std::string& file) {
  // An existing view is kept as it is, which is why Set3DData resets it first: without that a
  // second run would get no fresh view.
  if (m_pView) {
    InterfaceTrace() << "\nCOSGInterface::OnInitialUpdate() - m_posgView exists - file : " << file << "\n";
    return;
  }
  InterfaceTrace() << "\nCOSGInterface::OnInitialUpdate() - file : " << file << "\n";
  if (file.empty()) return;
  m_pView = std::make_unique<COSGView>(m_pGUIState.get(),
                                       [] { return std::make_unique<HeadlessRenderer>(); });
  InterfaceTrace() << "COSGInterface::OnInitialUpdate() - m_posgView created\n";
  InterfaceTrace() << "COSGInterface::OnInitialUpdate() - completed\n";
}

bool COSGInterface::InitView(int width, int height) {
  if (!m_pView || !m_pData) return false;
  InterfaceTrace() << "COSGInterface::InitView()\n";
  const bool ok = m_pView->InitOSG(m_pData.get(), width, height);
  InterfaceTrace() << "COSGInterface::InitView() - completed\n";
  return ok;
}

QImage COSGInterface::Paint(int width, int height) {
  if (!m_bRunSet || !m_pView || width <= 0 || height <= 0) return {};
  ISceneSurface* surface = m_pView->GetSurface();
  if (!surface) {
    if (!InitView(width, height)) return {};
  } else if (surface->Width() != width || surface->Height() != height) {
    m_pView->Resize(width, height);
  }
  // Fetched again because the first pointer may have been null, or out of date after InitView or
  // Resize.
  surface = m_pView->GetSurface();
  if (!surface || !m_pView->IsModelLoaded()) return {};
  // Frame number 0 means nothing has been drawn yet, so one frame is drawn before the pixels are
  // read.
  if (m_pView->GetFrameNumber() == 0) m_pView->Frame();
  const std::vector<uint8_t> rgba = surface->Colour();
  // Four bytes a pixel: 800 by 600 needs 1920000. QImage uses this buffer in place without knowing
  // its length, so another size must not reach it. The mirrored copy returned below no longer
  // depends on the local vector.
  if (rgba.size() != size_t(surface->Width()) * surface->Height() * 4) return {};
  QImage image(rgba.data(), surface->Width(), surface->Height(), surface->Width() * 4,
               QImage::Format_RGBA8888);
  // Rows come from the bottom.
  return image.mirrored(false, true).convertToFormat(QImage::Format_RGB32);
}

bool COSGInterface::RenderIfActive(bool force) {
  return m_pView && m_pView->RenderIfActive(force);
}

void COSGInterface::DestroyView() {
  if (m_pView) m_pView->Shutdown();
  m_pView.reset();
  m_pData.reset();
  if (m_pGUIState) m_pGUIState->Init();
  // Another interface may have registered itself since, and its pointers are then left alone.
  if (GlobalClasses::Get().m_pInterface == this) GlobalClasses::Get() = GlobalClasses();
}
