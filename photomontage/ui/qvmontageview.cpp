#include "photomontage/ui/qvmontageview.h"

#include "datadocs/project/qvproject.h"
#include "datadocs/viewpoint.h"
#include "datadocs/docsave.h"
#include "foundation/globalvars.h"
#include "foundation/images/dibimage.h"
#include "foundation/ui/dibdraw.h"
#include "photomontage/data/qvmontagedata.h"
#include "photomontage/data/qvwiredata.h"
#include "photomontage/ui/qvmontageseams.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "platform/ui/dc.h"

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

CQvMontageView::Registrar g_registrar = nullptr;

// Logical units of one device pixel across.
int32_t LogicalPerPixel(plat::DC& dc) {
  plat::Point p[2] = {{0, 0}, {1, 0}};
  dc.DPtoLP(p, 2);
  return std::max(std::abs(p[1].x - p[0].x), 1);
}

}  // namespace

void CQvMontageView::SetRegistrar(Registrar registrar) { g_registrar = registrar; }

CQvMontageView::CQvMontageView() : m_pPhoto(std::make_unique<qvph::PhotoControl>()) {
  m_Render.m_pView = this;
  // A failed rendering run turns rendering off, as View > Rendered Turbines would.
  m_Render.m_OnRenderingFailed = [this] { m_bRenderTurbines = 0; };
  LoadDisplaySettings();
  if (g_registrar) g_registrar(this);
}

CQvMontageView::~CQvMontageView() {
  if (g_registrar) g_registrar(nullptr);
  SaveDisplaySettings();
  ReleasePhoto();
  m_pPhoto->Clear();
}

void CQvMontageView::LoadDisplaySettings() {
  m_Display.Load();
  ApplyDisplaySettings();
}

void CQvMontageView::ApplyDisplaySettings() {
  const CQvMontageDisplaySettings& d = m_Display;
  d.ApplyTo(*this);
  m_LocatorColour = d.Locator, m_BackgroundColour = d.Background;
  m_nPhotoBorderMask = d.QvMontageBorder, m_nWireBorderMask = d.WireBorder;
  m_fYawAngle = d.YawAngle;
  m_Render.m_fBladeAngle = d.BladeAngle, m_Render.m_fPitchAngle = d.PitchAngle;
  m_Render.m_bBladeRandom = d.BladeRandom;
  m_pPhoto->m_useTiles = d.UsePhotoArchive == 1;
  m_pPhoto->m_minPhotoArchive = d.MinPhotoArchive;
  m_pPhoto->m_maxTileSize = d.MaxTileSize;
  m_Render.m_bReRender = true;
}

void CQvMontageView::TakeDisplaySettings() {
  CQvMontageDisplaySettings& d = m_Display;
  d.TakeFrom(*this);
  d.Locator = m_LocatorColour, d.Background = m_BackgroundColour;
  d.QvMontageBorder = m_nPhotoBorderMask, d.WireBorder = m_nWireBorderMask;
  d.YawAngle = m_fYawAngle;
  d.UsePhotoArchive = m_pPhoto->m_useTiles ? 1 : 0;
  d.MinPhotoArchive = m_pPhoto->m_minPhotoArchive;
  d.MaxTileSize = m_pPhoto->m_maxTileSize;
}

void CQvMontageView::SaveDisplaySettings() {
  TakeDisplaySettings();
  m_Display.Save();
}

CQvMontageProfileCopy CQvMontageView::MakeProfileCopy() {
  CQvMontageProfileCopy copy(
      [this](CQvMontageProfile& p) {
        TakeDisplaySettings();
        p.Settings = m_Display;
        p.RidgeLines = m_bRidgeLines, p.Transparent = m_bTransparentWire;
      },
      [this](const CQvMontageProfile& p) {
        // A profile holds no vector-device, ridge-angle or photo-tiling settings.
        TakeDisplaySettings();
        const CQvMontageDisplaySettings keep = m_Display;
        m_Display = p.Settings;
        CQvMontageDisplaySettings& d = m_Display;
        d.FileType = keep.FileType, d.DirectPrint = keep.DirectPrint, d.WFrameLW = keep.WFrameLW;
        d.MarkerLW = keep.MarkerLW, d.TurbineLW = keep.TurbineLW;
        d.DeviceTurbineFill = keep.DeviceTurbineFill, d.PageSize = keep.PageSize;
        d.HorzAdjust = keep.HorzAdjust, d.VertAdjust = keep.VertAdjust, d.PropSize = keep.PropSize;
        d.RidgeAng = keep.RidgeAng, d.RidgeVis = keep.RidgeVis;
        d.UsePhotoArchive = keep.UsePhotoArchive, d.MinPhotoArchive = keep.MinPhotoArchive;
        d.MaxTileSize = keep.MaxTileSize;
        m_bRidgeLines = p.RidgeLines, m_bTransparentWire = p.Transparent;
        ApplyDisplaySettings();
      });
  copy.m_strProjectFolder = m_pMontageDocument ? m_pMontageDocument->GetProjectFolder() : std::string();
  copy.m_strDataFolder = GetGlobalVars().GetFolder("Data");
  return copy;
}

void CQvMontageView::OnInitialUpdate() {
  IQvMontageViewDocument* doc = m_pMontageDocument;
  if (doc) {
    m_pGrid = doc->GetTerrainGrid();
    m_strGridPath = doc->GetTerrainGridPath();
  }
  m_pRunData = doc ? doc->GetRunData() : nullptr;
  m_Render.m_nSelectedZone = -1;
  m_bHasRunData = m_pRunData != nullptr;
  m_bHasViewData = doc && doc->GetWireData();
  if (!m_bHasRunData && !m_bHasViewData) {
    m_bBusy = 1;
    SetScrollSizes(plat::MM_TEXT, plat::Size{50, 50});
    return;
  }
  // A view first updated over no run is busy until a run or viewpoint set arrives.
  m_bBusy = 0;
  const CQvWireData* wire = doc->GetWireData();
  if (wire) {
    UseCurvature = wire->UseCurvature, UseRefraction = wire->UseRefraction;
    RadiusKM = wire->RadiusKM, RefractCoeff = wire->RefractCoeff;
  }
  LoadTerrain();
  SetScrollSizes(plat::MM_TEXT, plat::Size{50, 50});
  OnUpdate(nullptr, 0, nullptr);
}

void CQvMontageView::CopyViewpoint() {
  const CQvWireData* wire = m_pMontageDocument ? m_pMontageDocument->GetWireData() : nullptr;
  if (!wire) return;
  if (const CViewPoint* v = wire->GetCurrentViewpoint()) SetViewpoint(*v);
  UseCurvature = wire->UseCurvature, UseRefraction = wire->UseRefraction;
  RadiusKM = wire->RadiusKM, RefractCoeff = wire->RefractCoeff;
}

void CQvMontageView::CopyRunSettings() {
  CQvMontageRender& r = m_Render;
  r.m_pRunData = m_pRunData;
  r.m_strProjectFolder = m_pMontageDocument ? m_pMontageDocument->GetProjectFolder() : std::string();
  if (m_pRunData) {
    // A sun from a date and time needs the site's position, from the project.
    const CQVProject* project = m_pMontageDocument ? m_pMontageDocument->GetProject() : nullptr;
    if (m_pRunData->DirectionType == 1 && project) {
      m_pRunData->m_dSiteLongitude = project->m_dLongitude;
      m_pRunData->m_dSiteLatitude = project->m_dLatitude;
      m_pRunData->m_dSiteTimeZone = project->m_dTimeZone;
      m_pRunData->m_dNorthOffset = project->m_dTrueDirection;
    }
    if (m_pRunData->DirectionType == 1 && std::fabs(m_pRunData->m_dSiteLongitude) < 0x1p-52 &&
        std::fabs(m_pRunData->m_dSiteLatitude) < 0x1p-52) {
      plat::MessageBox(std::string("Longitude and latitude have to be set in the project data\n") +
                           "before date and time can be used for the sun direction.\n\n" +
                           "Return to the Designer to edit the project data and then\n" +
                           "close and re-open the Photomontage run file to update the data.",
                       {}, plat::Buttons::Ok, plat::Icon::Information);
      m_pRunData->DirectionType = 0;
    }
    r.m_fBladeAngle = m_pRunData->BladeAngle;
    r.m_fPitchAngle = m_pRunData->PitchAngle;
    r.m_bBladeRandom = m_pRunData->BladeRandom;
  }
}

void CQvMontageView::OnUpdate(plat::View* sender, long hint, void* hintObject) {
  IQvMontageViewDocument* doc = m_pMontageDocument;
  m_pRunData = doc ? doc->GetRunData() : nullptr;
  m_bHasRunData = m_pRunData != nullptr;
  m_bHasViewData = doc && doc->GetWireData();
  if ((!m_bHasRunData && !m_bHasViewData) || m_bBusy) return;
  m_bBusy = 1;
  if (hint != 0 && m_bLoaded && m_NodeX.empty()) TransformTerrain();
  CopyViewpoint();
  CopyRunSettings();
  if (hint == 0) {
    std::vector<CHorizonModel::Turbine> turbines;
    doc->GetTurbines(turbines, m_Render.m_TurbineFiles);
    m_Render.m_LightPhase.assign(turbines.size(), 0.0);
    m_Render.m_RotationSign.assign(turbines.size(), 1);
    FillTurbines(std::move(turbines));
    if (m_bRenderTurbines && m_Render.m_TurbineFiles.empty()) {
      plat::MessageBox("Switching off rendering");
      m_bRenderTurbines = 0;
    }
  } else if (hint == 501) {
    m_Turbines.clear();
    m_TurbineOrder.clear();
  }
  m_Render.m_bReRender = true;
  m_bBusy = 0;
  CHorizonView::OnUpdate(sender, hint, hintObject);
}

bool CQvMontageView::OpenPhotograph(const std::string& photoFile) {
  ReleasePhoto();
  if (photoFile.empty()) return false;
  const std::string folder = m_pMontageDocument ? m_pMontageDocument->GetProjectFolder() : std::string();
  const std::string path =
      plat::ResolvePath(plat::IsAbsolutePath(photoFile)
                            ? plat::NormalisePath(photoFile)
                            : plat::JoinPath(folder, plat::NormalisePath(photoFile)));
  const float angle = m_pRunData ? m_pRunData->PhotoAngle : 0.0f;
  const int32_t tiles = m_pRunData ? m_pRunData->UseTiledPhoto : 0;
  if (!m_pPhoto->OpenPhoto(angle, path, tiles)) return false;
  m_strPhotoFile = photoFile;
  m_bPhotoMode = 1;
  m_bShowPhoto = 1;
  m_Render.m_bReRender = true;
  return true;
}

void CQvMontageView::ReleasePhoto() {
  m_pRenderedDIB.reset();
  m_pScreenPhoto.reset();
  m_pPhoto->CloseArchive();
  m_pPhoto->Clear();
  m_strPhotoFile.clear();
  m_bPhotoMode = 0;
  m_nScreenPhotoWidth = 0;
  m_bRenderTurbines = 0;
  ViewWireFrame = 1;
  m_Render.m_bReRender = false;
  m_bPhotoResolution = 0;
}

void CQvMontageView::FillBackground(CDIBImage& picture) const {
  // White, black (left unfilled) or the colour.
  const uint32_t c = m_BackgroundColour;
  if (c == 0xFFFFFF)
    picture.FillWithColour(1, 255, 255, 255);
  else if (c != 0)
    picture.FillWithColour(2, plat::GetRValue(c), plat::GetGValue(c), plat::GetBValue(c));
}

CDIBImage* CQvMontageView::PrepareDisplayPicture(int32_t width, int32_t height, bool photoResolution) {
  CDIBImage* photo = m_bShowPhoto ? m_pPhoto->GetPhoto() : nullptr;
  if (photo && photo->IsNull()) photo = nullptr;
  m_Render.m_nPhotoWidth = photo ? photo->GetWidth() : 0;
  m_Render.m_nPhotoHeight = photo ? photo->GetHeight() : 0;
  auto render = [&](const CDIBImage* base, int32_t w, int32_t h) -> CDIBImage* {
    const bool stale = !m_pRenderedDIB || m_Render.m_bReRender ||
                       m_pRenderedDIB->GetWidth() != (base ? base->GetWidth() : w) ||
                       m_pRenderedDIB->GetHeight() != (base ? base->GetHeight() : h);
    if (stale) {
      m_pRenderedDIB = std::make_unique<CDIBImage>();
      if (base) {
        m_pRenderedDIB->CreateFrom(24, base, true, false, false, false);
      } else {
        m_pRenderedDIB->CreateImage(24, w, h, 0);
        FillBackground(*m_pRenderedDIB);
      }
      m_Render.RenderTurbines(m_pRenderedDIB.get());
      m_bDisplayChanged = 0;
    }
    return m_pRenderedDIB.get();
  };
  // A tiled photograph is shown without rendered turbines until its tiles can take them.
  if (photoResolution) {
    if (m_bRenderTurbines) return render(photo, width, height);
    return photo;
  }
  if (photo) {
    if (!m_pScreenPhoto || m_nScreenPhotoWidth != width) {
      m_pScreenPhoto = std::make_unique<CDIBImage>();
      m_pScreenPhoto->CopyScaled(*photo, std::max(width, 1), 0, 24);
      m_nScreenPhotoWidth = width;
      m_Render.m_bReRender = true;
    }
    return m_bRenderTurbines ? render(m_pScreenPhoto.get(), width, height) : m_pScreenPhoto.get();
  }
  return m_bRenderTurbines ? render(nullptr, width, height) : nullptr;
}

void CQvMontageView::DrawPicture(plat::DC& dc, int32_t width, int32_t height, bool photoResolution) {
  CDIBImage* picture = PrepareDisplayPicture(width, height, photoResolution);
  if (!picture || picture->IsNull()) return;
  const int32_t div = std::max(m_nDivisor, 1);
  const DIBRect dest{m_nWinLeft / div, m_nWinTop / div, (m_nWinLeft + m_nWinWidth) / div,
                     (m_nWinTop - m_nWinHeight) / div};
  const DIBRect source{0, 0, picture->GetWidth(), picture->GetHeight()};
  if (!StretchTo(*picture, dc, dest, source))
    plat::MessageBox(photoResolution ? "Failure creating photo display bitmap"
                                     : "Failure creating screen display bitmap");
}

plat::Point CQvMontageView::PhotoToLogical(double x, double y) const {
  const int32_t div = std::max(m_nDivisor, 1);
  const double w = m_Render.m_nPhotoWidth > 0 ? m_Render.m_nPhotoWidth : 1;
  const double units = m_nWinWidth / w;  // angle units per photograph pixel
  return {static_cast<int32_t>((m_nWinLeft + x * units) / div),
          static_cast<int32_t>((m_nWinBottom + y * units) / div)};
}

void CQvMontageView::DrawLocators(plat::DC& dc) {
  if (!m_pRunData || m_pRunData->GetLocatorCount() == 0) return;
  const int32_t unit = LogicalPerPixel(dc);
  const int32_t half = 6 * unit;  // the cross's half-size: 6 device pixels
  const int32_t div = std::max(m_nDivisor, 1);
  for (int32_t i = 0; i < m_pRunData->GetLocatorCount(); ++i) {
    const int32_t e = m_pRunData->Easting[i], n = m_pRunData->Northing[i];
    const double ground = GetTerrainHeightAtPoint(e, n);
    int32_t y = 0;
    int32_t x = ProjectPoint(n, ground, e, y);
    // The angle moved to the view's side of north.
    if (ViewDirection < 90 && x > 90000) x -= 180000;
    if (ViewDirection > 270 && x < 90000) x += 180000;
    x /= div, y /= div;
    const bool current = i + 1 == m_pRunData->m_nCurrentLocator;
    dc.SelectPen(plat::Pen{plat::PS_SOLID, 3 * unit, current ? TurbSelected : m_LocatorColour});
    dc.MoveTo(x - half, y - half);
    dc.LineTo(x + half, y + half);
    dc.MoveTo(x - half, y + half);
    dc.LineTo(x + half, y - half);
    if (!m_bShowLocatorLabels) continue;
    const double marker = i < static_cast<int32_t>(m_pRunData->MarkerHeight.size()) ? m_pRunData->MarkerHeight[i] : 0;
    const double label = i < static_cast<int32_t>(m_pRunData->LabelHeight.size()) ? m_pRunData->LabelHeight[i] : 0;
    int32_t y0 = 0, y1 = 0;
    const int32_t x0 = ProjectPoint(n, ground + marker, e, y0);
    (void)x0;
    ProjectPoint(n, ground + label, e, y1);
    dc.SelectPen(plat::Pen{plat::PS_SOLID, unit, Marker});
    dc.MoveTo(x, y0 / div);
    dc.LineTo(x, y1 / div);
    if (i < static_cast<int32_t>(m_pRunData->Label.size()) && !m_pRunData->Label[i].empty()) {
      dc.SetTextColor(FontColour);
      const unsigned old = dc.SetTextAlign(plat::TA_CENTER | plat::TA_BOTTOM);
      dc.TextOut(x, y1 / div, m_pRunData->Label[i]);
      dc.SetTextAlign(old);
    }
  }
}

void CQvMontageView::DrawExclusionZones(plat::DC& dc) {
  if (!m_pRunData || !m_bPhotoMode) return;
  const int32_t unit = LogicalPerPixel(dc);
  dc.SelectPen(plat::Pen{plat::PS_SOLID, unit, m_ZoneColour});
  dc.SelectBrush(plat::Brush{plat::BS_NULL, 0});
  const CMapConList& zones = m_pRunData->m_ExcZones;
  for (int32_t z = 0; z < zones.GetCount(); ++z) {
    const CMapContour* c = zones.GetContour(z);
    const size_t n = std::min(c->m_Eastings.size(), c->m_Northings.size());
    if (n < 2) continue;
    std::vector<plat::Point> pts;
    for (size_t i = 0; i < n; ++i) pts.push_back(PhotoToLogical(c->m_Eastings[i], c->m_Northings[i]));
    pts.push_back(pts.front());
    dc.Polyline(pts.data(), static_cast<int>(pts.size()));
    if (z == m_Render.m_nSelectedZone) {
      const int32_t h = 3 * unit;
      for (const plat::Point& p : pts) dc.Rectangle(p.x - h, p.y + h, p.x + h, p.y - h);
    }
  }
}

void CQvMontageView::DrawLabel(plat::DC& dc) {
  const CQvWireData* wire = m_pMontageDocument ? m_pMontageDocument->GetWireData() : nullptr;
  const int32_t farmCount = wire ? std::min<int32_t>(wire->GetFarmCount(), static_cast<int32_t>(wire->m_Farms.size())) : 0;
  const bool farms = farmCount > 0;
  m_Legend.Reset();
  const int32_t div = std::max(m_nDivisor, 1);
  m_Legend.m_nBoundLeft = m_nWinLeft / div, m_Legend.m_nBoundRight = m_nWinRight / div;
  m_Legend.m_nBoundBottom = m_nWinBottom / div, m_Legend.m_nBoundTop = m_nWinTop / div;
  bool show = false, legend = false;
  if (m_pRunData) {
    legend = !m_bRenderTurbines && m_pRunData->ShowLegend && farms;
    show = m_pRunData->ShowLabel || legend;
    if (m_pRunData->ShowLabel) m_Legend.m_strTitle = m_pRunData->Title;
    m_Legend.m_strRunTitle = m_pRunData->m_header.Title;
    m_Legend.m_strRunName = plat::FileNamePart(m_pRunData->GetPathName());
    m_Legend.m_crText = static_cast<plat::ColorRef>(m_pRunData->m_nLabelColour);
    const plat::Point p = PhotoToLogical(m_pRunData->Left, m_Render.m_nPhotoHeight - m_pRunData->Top);
    m_Legend.m_nPosX = p.x, m_Legend.m_nPosY = p.y;
  } else {
    legend = m_bShowLegend && farms;
    show = m_bShowTitle || legend;
    m_Legend.m_nPosX = m_Legend.m_nBoundLeft, m_Legend.m_nPosY = m_Legend.m_nBoundTop;
  }
  if (!show) return;
  if (legend) {
    std::vector<std::string> names;
    std::vector<plat::ColorRef> pens, fills;
    for (int32_t i = 0; i < farmCount; ++i) {
      const CQvWireData::Farm& f = wire->m_Farms[i];
      names.push_back(f.Label);
      pens.push_back(f.ColourTurbine);
      fills.push_back(f.ColourFill);
    }
    m_Legend.SetEntries(static_cast<int32_t>(names.size()), false, true, nullptr, names.data(),
                        pens.data(), fills.data());
  }
  m_Legend.Prepare(dc);
  m_Legend.Place(dc);
  if (CGDevice* device = GetActiveDevice(); device && device->IsOpen()) m_Legend.DrawOnDevice(*device);
}

void CQvMontageView::DrawContent(plat::DC& dc, int32_t width, int32_t height, bool photoResolution) {
  if ((!m_bHasRunData && !m_bHasViewData) || m_bBusy) return;
  m_bBusy = 1;
  if (m_bPhotoMode) DrawPicture(dc, width, height, photoResolution);
  DrawHorizon(dc);
  if (m_bHasRunData && m_bShowLocators) DrawLocators(dc);
  if (m_pRunData && m_pRunData->m_ExcZones.GetCount() > 0 && m_bShowExclusionZones) DrawExclusionZones(dc);
  DrawLabel(dc);
  EndVectorOutput();
  m_bBusy = 0;
}

void CQvMontageView::EndVectorOutput() {
  CGDevice* device = GetActiveDevice();
  if (!device || !device->IsOpen()) return;
  const int32_t mask = m_bHasRunData && m_bPhotoMode && m_bShowPhoto ? m_nPhotoBorderMask : m_nWireBorderMask;
  if (mask & 2) device->DrawFrame(m_nBorderWidth);
  const std::string path = device->GetPath();
  device->Close();
  if (!m_bDirectPrint || path.empty()) return;
  m_RawPrinter.m_nError = 0;
  if (!m_RawPrinter.PrintFile(path)) ShowErrorNumber(m_RawPrinter.m_nError, path, "CQvMontageView::OnDraw()");
  plat::RemoveFile(path);
}

void CQvMontageView::OnPrepareDC(plat::DC* dc, plat::PrintInfo* info) { CHorizonView::OnPrepareDC(dc, info); }

void CQvMontageView::OnDraw(plat::DC* dc) {
  const plat::Rect client = GetClientRect();
  DrawContent(*dc, client.Width(), client.Height(), m_bPhotoResolution);
}

bool CQvMontageView::DrawMontageToImage(QImage& image) {
  if ((!m_bHasRunData && !m_bHasViewData) || image.isNull()) return false;
  QPainter painter(&image);
  plat::DC dc(&painter, 96, 96);
  dc.SetBkMode(plat::TRANSPARENT);
  SetAngleWindow(dc, image.width(), image.height());
  const CDIBImage* photo = m_pPhoto->GetPhoto();
  const bool own = photo && !photo->IsNull() && photo->GetWidth() == image.width() &&
                   photo->GetHeight() == image.height();
  DrawContent(dc, image.width(), image.height(), own);
  return true;
}
