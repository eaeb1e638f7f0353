#pragma once
// What the contour viewer's window tests share: own contour files written through the
// data set, scripted answers for the viewer's dialogs, and the main frame offscreen.
#include "contourviewer/ui/dialogrun.h"
#include "contourviewer/ui/qvisolineapp.h"
#include "contourviewer/ui/qvisolineframe.h"
#include "contourviewer/ui/qvisoliner5doc.h"
#include "contourviewer/ui/qvisolineview.h"
#include "platform/messagebox.h"
#include "platform/ui/drawing/dc.h"
#include "platform/ui/dialogs/dialog.h"
#include "terrain/contours/mapconlist.h"
#include "terrain/contours/mapcontour.h"

#include <QApplication>
#include <QDialog>
#include <QImage>
#include <QMainWindow>
#include <QPainter>
#include <QWidget>

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

namespace qvtest {

struct ContourPoints {
  double level;
  std::vector<double> xy;  // east, north pairs
};

// An own contour file (1201) of the data and contour type over 0..1000 m.
inline std::string WriteContours(const std::string& path, const std::vector<ContourPoints>& contours,
                                 int32_t dataType = 1, int32_t contourType = 1) {
  CMapConList set;
  set.m_nDataType = dataType;
  set.m_nContourType = contourType;
  set.m_strTitle = "Test contours";
  for (const ContourPoints& line : contours) {
    const auto n = static_cast<int32_t>(line.xy.size() / 2);
    auto c = std::make_unique<CMapContour>(line.level, 0.0, n, contourType);
    c->AllocatePoints();
    for (int32_t k = 0; k < n; ++k) {
      c->m_Eastings[size_t(k)] = line.xy[size_t(2 * k)];
      c->m_Northings[size_t(k)] = line.xy[size_t(2 * k + 1)];
    }
    c->CalcExtents();
    set.AddContour(std::move(c));
  }
  set.m_nWest = 0, set.m_nEast = 1000, set.m_nSouth = 0, set.m_nNorth = 1000;
  EXPECT_EQ(set.WriteFile(path, CMapConList::fmtOwn, 0), 1) << path;
  return path;
}

// Answers the viewer's dialogs in turn: each answer fills the dialog's controls after its
// initialisation, then presses OK (the dialog's own checks apply) or Cancel. A dialog
// without an answer is cancelled. Records the kinds of dialog shown.
class ScopedDialogs {
 public:
  ScopedDialogs() {
    m_Previous = SetIsolineDialogRunner([this](plat::Dialog& d) {
      m_Shown.push_back(typeid(d).name());
      d.OnInitDialog();
      if (m_Answers.empty()) return int(plat::IdCancel);
      auto answer = std::move(m_Answers.front());
      m_Answers.pop_front();
      return answer(d);
    });
  }
  ~ScopedDialogs() { SetIsolineDialogRunner(std::move(m_Previous)); }
  ScopedDialogs(const ScopedDialogs&) = delete;
  ScopedDialogs& operator=(const ScopedDialogs&) = delete;

  // fill runs on the dialog of type D; then OK. IdOk only when the dialog accepted.
  template <class D>
  void Ok(std::function<void(D&)> fill = {}) {
    m_Answers.push_back([fill = std::move(fill)](plat::Dialog& d) {
      auto* typed = dynamic_cast<D*>(&d);
      if (!typed) {
        ADD_FAILURE() << "unexpected dialog " << typeid(d).name();
        return int(plat::IdCancel);
      }
      if (fill) fill(*typed);
      typed->GetWindow()->setResult(0);
      typed->OnOK();
      return typed->GetWindow()->result() == plat::IdOk ? int(plat::IdOk) : int(plat::IdCancel);
    });
  }
  void Cancel() {
    m_Answers.push_back([](plat::Dialog&) { return int(plat::IdCancel); });
  }
  const std::vector<std::string>& Shown() const { return m_Shown; }
  bool AllAnswered() const { return m_Answers.empty(); }

 private:
  std::deque<std::function<int(plat::Dialog&)>> m_Answers;
  std::vector<std::string> m_Shown;
  IsolineDialogRunner m_Previous;
};

// The main frame shown offscreen, as start-up leaves it: one empty document.
struct IsolineFrame {
  CQvIsolineApp app;
  CQvIsolineFrame frame{app};
  IsolineFrame() {
    frame.Window()->resize(700, 600);
    frame.Window()->show();
    View().OnInitialUpdate();
    QApplication::processEvents();
  }
  CQvIsolineR5Doc& Doc() { return frame.GetDocument(); }
  CQvIsolineView& View() { return frame.GetView(); }
  bool Open(const std::string& path) {
    const bool ok = Doc().OpenFile(path);
    frame.UpdateCommandUI();
    return ok;
  }
};

// The view's screen mapping as its paint sets it up.
inline plat::Mapping ScreenMapping(CQvIsolineView& v) {
  QImage scratch(v.GetWidget()->size(), QImage::Format_RGB32);
  QPainter painter(&scratch);
  plat::DC dc(&painter);
  v.OnPrepareDC(&dc, nullptr);
  return dc.Map();
}

// The window pixel of a map point.
inline plat::Point DeviceOf(CQvIsolineView& v, double east, double north) {
  return ScreenMapping(v).LPtoDP(v.ToLogical(east, north));
}

}  // namespace qvtest
