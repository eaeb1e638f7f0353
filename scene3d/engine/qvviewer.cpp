/*
 * Moves the camera and sets its projection by passing viewpoints and the height grid on to the
 * view manipulator, which holds the eye, heading and pitch. The height grid has to be set before
 * going to a viewpoint, since its origin turns map positions into scene positions.
 */
#include "scene3d/engine/qvviewer.h"

#include "scene3d/data/qvscenedata.h"
#include "scene3d/data/viewpoints.h"
#include "scene3d/engine/guistate.h"
#include "scene3d/engine/qvheightgrid.h"

#include <osg/Camera>

#include <algorithm>
#include <cmath>

QVViewer::QVViewer(GUIState* state) : m_pGUIState(state) {
  m_pViewManipulator = new ViewManipulator(this);
}

QVViewer::~QVViewer() = default;

bool QVViewer::IsPlanView() const { return m_pGUIState && m_pGUIState->m_bPlanView; }

void QVViewer::requestContinuousUpdate(bool needed) {
  // Only while animating in the perspective view.
  m_bContinuousUpdate = needed && !IsPlanView() && m_bAnimateMode;
}

void QVViewer::SetHeightGrid(const QVHeightGrid* grid) {
  m_pHeightGrid = grid;
  m_pViewManipulator->SetHeightGrid(grid);
}

void QVViewer::GoToViewpoint(const qv::Viewpoint* vp) {
  if (!vp) return;
  ViewManipulator& m = *m_pViewManipulator;
  // Without a grid there is no origin to subtract, so the eye stays where it is while height,
  // angles and field of view still change. A resolution of 0 or less counts as 1.
  if (m_pHeightGrid) {
    const double res = vp->Resolution() > 0 ? vp->Resolution() : 1;
    m.SetEyePosition(vp->X() / res - m_pHeightGrid->m_originX, vp->Y() / res - m_pHeightGrid->m_originY);
  }
  m.SetEyeHeight(vp->ToMetres(vp->H()));
  m.SetHeading(vp->Direction);
  m.SetPitch(vp->Pitch);
  m.SetIncludedAngle(vp->IncAngle);
}

void QVViewer::ApplyHomeViewpoint() {
  if (!m_pQvScene) return;
  const qv::Viewpoint& home = m_pQvScene->GetHomeViewpoint();
  GoToViewpoint(&home);
  if (m_pHeightGrid) {
    const double res = home.Resolution() > 0 ? home.Resolution() : 1;
    m_pViewManipulator->SetTargetPoint(home.TargetEast / res - m_pHeightGrid->m_originX,
                                       home.TargetNorth / res - m_pHeightGrid->m_originY);
  }
}

void QVViewer::GoHome() {
  if (m_pQvScene)
    ApplyHomeViewpoint();
  else
    m_pViewManipulator->home(0.0);
  m_bRedrawRequested = true;
}

double QVViewer::FarDistance() const {
  if (!m_pHeightGrid) return 20000.0;
  const QVHeightGrid& g = *m_pHeightGrid;
  const double cx = (g.m_xMin + g.m_xMax) / 2, cy = (g.m_yMin + g.m_yMax) / 2;
  const osg::Vec3d& eye = m_pViewManipulator->GetEye();
  // With a half diagonal of 5000 and the eye 3000 from the grid's centre, the far plane lies at
  // 8000 * 1.1 = 8800.
  return (m_pViewManipulator->GetHalfDiagonal() + std::hypot(eye.x() - cx, eye.y() - cy)) * 1.1;
}

void QVViewer::UpdateProjection(osg::Camera* camera, int width, int height) const {
  if (!camera || width <= 0 || height <= 0) return;
  // OSG would otherwise compute near and far itself during culling and replace the planes set
  // below.
  camera->setComputeNearFarMode(osg::CullSettings::DO_NOT_COMPUTE_NEAR_FAR);
  const double aspect = double(width) / height;
  const double included = IsPlanView() ? 40.0 : m_pViewManipulator->GetIncludedAngle();
  const double rad = M_PI / 180;
  // At an included angle of 90 and an aspect of 2, tan(45) / 2 = 0.5 gives about 53.1 degrees.
  const double fovy = 2 * std::atan(std::tan(included / 2 * rad) / aspect) / rad;
  camera->setProjectionMatrixAsPerspective(fovy, aspect, 1.0, FarDistance());
  camera->setViewMatrix(m_pViewManipulator->getInverseMatrix());
}
