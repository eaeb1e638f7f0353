// The grid viewer frame's status pane widths and toolbar artwork.
#include "gridviewer/ui/qvmeshframe.h"

#include "foundation/globalvars.h"
#include "platform/registry.h"
#include "platform/ui/frame/frame.h"

#include <QAction>
#include <QApplication>
#include <QIcon>
#include <QMainWindow>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QStyle>
#include <QToolBar>

#include <cmath>

namespace {

// The suite has no toolbar artwork of its own yet: the style's where it has one, else a
// small drawing of the tool.
QIcon DrawnIcon(int kind) {
  QPixmap pixmap(32, 32);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(30, 30, 30), 2.5));
  if (kind == 0) {  // zoom: a magnifying glass
    p.drawEllipse(QPointF(13, 13), 8, 8);
    p.setPen(QPen(QColor(30, 30, 30), 4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(19, 19), QPointF(28, 28));
  } else {  // digitise (a pen on a line) and the digitised data (the line alone)
    QPainterPath line;
    line.moveTo(3, 26);
    line.cubicTo(10, 10, 18, 30, 29, 8);
    p.setPen(QPen(QColor(0, 90, 200), 2.5));
    p.drawPath(line);
    for (QPointF v : {QPointF(3, 26), QPointF(16, 19), QPointF(29, 8)}) p.drawRect(QRectF(v - QPointF(2, 2), QSizeF(4, 4)));
    if (kind == 1) {
      p.setPen(QPen(QColor(30, 30, 30), 2.5));
      p.drawLine(QPointF(16, 19), QPointF(26, 3));
      p.drawLine(QPointF(16, 19), QPointF(14, 12));
    }
  }
  return QIcon(pixmap);
}

}  // namespace

void CQvMeshFrame::ApplyStatusWidths() {
  int32_t width = plat::GetProfileInt("STATUS", "Width", 200);
  if (plat::GetProfileInt("STATUS", "WidthDefault", 0) == 0 || width <= 0) width = 200;
  const double scale = GetGlobalVars().PixelScaleFactor > 0 ? GetGlobalVars().PixelScaleFactor : 1.0;
  const int pixels = static_cast<int>(scale * width + 0.5);
  for (int pane = 1; pane <= 2; ++pane) Frame().SetPaneWidth(pane, pixels);
  plat::WriteProfileInt("STATUS", "Width", width);
  plat::WriteProfileInt("STATUS", "WidthDefault", 200);
}

void CQvMeshFrame::DecorateToolBar() {
  QStyle* style = Window()->style();
  struct Art {
    int id;
    QStyle::StandardPixmap standard;
    int drawn;  // -1: the style's
  } art[] = {{ID_FILE_OPEN, QStyle::SP_DialogOpenButton, -1},
             {ID_FILE_SAVE, QStyle::SP_DialogSaveButton, -1},
             {ID_FILE_PRINT, QStyle::SP_FileDialogDetailedView, -1},
             {ID_ZOOM_TOOL, QStyle::SP_CustomBase, 0},
             {ID_DIGITISE, QStyle::SP_CustomBase, 1},
             {ID_DIGITISED_DATA, QStyle::SP_CustomBase, 2}};
  for (const Art& a : art)
    if (QAction* action = Command(a.id))
      action->setIcon(a.drawn < 0 ? style->standardIcon(a.standard) : DrawnIcon(a.drawn));
  // Print sits after Save, before the view's modes.
  QAction* print = Command(ID_FILE_PRINT);
  QAction* firstMode = Command(ID_ZOOM_TOOL);
  if (print && firstMode && m_pToolBar) {
    const QList<QAction*> actions = m_pToolBar->actions();
    const qsizetype at = actions.indexOf(firstMode);
    QAction* before = at > 0 ? actions[at - 1] : firstMode;  // the separator before the modes
    m_pToolBar->insertAction(before, print);
  }
  // Sixteen pixels at the small-icon scale of the screen.
  const double factor =
      GetGlobalVars().SmallIconScaleFactor > 0 ? GetGlobalVars().SmallIconScaleFactor : 1.0;
  const int side = static_cast<int>(std::lround(16 * factor));
  m_pToolBar->setIconSize(QSize(side, side));
  m_pToolBar->setToolButtonStyle(Qt::ToolButtonIconOnly);
}
