#include "scene3d/app/qvsceneview.h"

CQvSceneView::CQvSceneView() : m_pInterface(std::make_unique<CNoScene>()) {}

CQvSceneView::~CQvSceneView() = default;
