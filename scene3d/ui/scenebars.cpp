/*
 * Builds two Qt toolbars and keeps their controls in step with an animation player and with camera
 * values. In the video bar, handlers fetch the player from the viewer and write speed, seek and
 * pause fields straight into it; those that seek then push a frame event and ask for a redraw. In
 * the other direction, SetPlayer copies the player's place back into the slider and the time text.
 * The flag m_bFilling marks changes made by code, so that they do not come back as user input. The
 * view bar rounds values for its six boxes and hands typed ones to a callback once they pass their
 * range checks.
 */
#include "scene3d/ui/scenebars.h"

#include "platform/ui/dialogs/dialog.h"
#include "platform/ui/frame/frame.h"
#include "scene3d/engine/animation/animationplay.h"
#include "scene3d/engine/view/qvviewer.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QSpinBox>
#include <QToolBar>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

std::string VideoTimeText(double seconds) {
  char text[64];
  // The sign is tested before formatting, as "%.1f" would print -0.04 as "-0.0". Seek relies on
  // this: its distance of -1 comes out as "0.0 secs".
  std::snprintf(text, sizeof text, "%.1f secs", seconds < 0 ? 0.0 : seconds);
  return text;
}

namespace {

QAction* BarCommand(QToolBar* bar, const char* text, int id, bool checkable = false) {
  QAction* a = bar->addAction(text);
  a->setToolTip(text);
  a->setCheckable(checkable);
  plat::SetCommandId(a, id);
  return a;
}

}  // namespace

CVideoBar::CVideoBar(QWidget* parent) : m_pBar(new QToolBar("Video", parent)) {
  m_pBar->setObjectName("VideoBar");
  m_pBegin = BarCommand(m_pBar, "Begin", idBegin);
  m_pSlider = new QSlider(Qt::Horizontal);
  m_pSlider->setObjectName(QString::number(idSlider));
  m_pSlider->setMinimumWidth(160);
  m_pBar->addWidget(m_pSlider);
  m_pTime = new QLabel;
  m_pTime->setObjectName(QString::number(idTime));
  m_pTime->setMinimumWidth(70);
  m_pBar->addWidget(m_pTime);
  m_pEnd = BarCommand(m_pBar, "End", idEnd);
  m_pStop = BarCommand(m_pBar, "Stop", idStop);
  m_pPause = BarCommand(m_pBar, "Pause", idPause, true);
  m_pPlay = BarCommand(m_pBar, "Play", idPlay);
  m_pSpeed = new QLineEdit;
  m_pSpeed->setObjectName(QString::number(idSpeed));
  m_pSpeed->setMaximumWidth(50);
  // The action that stands for the speed box is kept because SetRecordAction inserts the record
  // button in front of it.
  m_pSpeedItem = m_pBar->addWidget(m_pSpeed);
  m_pSpin = new QSpinBox;
  m_pSpin->setObjectName(QString::number(idSpin));
  m_pSpin->setRange(0, 1000);
  m_pSpin->setFixedWidth(18);
  m_pSpin->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
  m_pBar->addWidget(m_pSpin);
  m_pHide = BarCommand(m_pBar, "Hide", idHide);

  // These connections last as long as m_pBar, yet the lambdas capture this, so the CVideoBar must
  // live for as long as the bar can emit signals. The bar itself belongs to its Qt parent, not to
  // this class.
  QObject::connect(m_pPlay, &QAction::triggered, m_pBar, [this] { OnPlay(); });
  QObject::connect(m_pStop, &QAction::triggered, m_pBar, [this] { OnStop(); });
  QObject::connect(m_pBegin, &QAction::triggered, m_pBar, [this] { OnBegin(); });
  QObject::connect(m_pEnd, &QAction::triggered, m_pBar, [this] { OnEnd(); });
  // QAction emits triggered for a user's click but not for setChecked, so UpdateControls and
  // OnPause can set the check without coming back here.
  QObject::connect(m_pPause, &QAction::triggered, m_pBar, [this](bool on) { OnPause(on); });
  QObject::connect(m_pHide, &QAction::triggered, m_pBar, [this] { OnHide(); });
  QObject::connect(m_pSlider, &QSlider::valueChanged, m_pBar, [this](int v) {
    // valueChanged also fires on setValue. Without the flag, SetPlayer moving the slider would be
    // taken as a drag and start a seek.
    if (!m_bFilling) OnSlider(v);
  });
  // textEdited stays silent on setText, so this connection needs no m_bFilling test.
  QObject::connect(m_pSpeed, &QLineEdit::textEdited, m_pBar,
                   [this](const QString& t) { OnSpeedText(t.toStdString()); });
  // The up-down steps the box's number as its buddy.
  QObject::connect(m_pSpin, &QSpinBox::valueChanged, m_pBar, [this](int v) {
    if (m_bFilling) return;
    // Because setText raises no textEdited, the new number is passed to OnSpeedText by hand.
    m_pSpeed->setText(QString::number(v));
    OnSpeedText(std::to_string(v));
  });
  Reset();
  UpdateControls();
}

CVideoBar::~CVideoBar() = default;

QAction* CVideoBar::Action(int id) const {
  switch (id) {
    case idPlay: return m_pPlay;
    case idStop: return m_pStop;
    case idBegin: return m_pBegin;
    case idEnd: return m_pEnd;
    case idPause: return m_pPause;
    case idRecord: return m_pRecord;
    case idHide: return m_pHide;
    default: return nullptr;
  }
}

void CVideoBar::SetViewer(std::function<QVViewer*()> viewer, std::function<void()> redraw) {
  m_Viewer = std::move(viewer);
  m_Redraw = std::move(redraw);
}

void CVideoBar::SetRecordAction(QAction* record) {
  m_pRecord = record;
  if (!record) return;
  m_pBar->insertAction(m_pSpeedItem, record);
}

void CVideoBar::RefreshPlayer() {
  QVViewer* v = Viewer();
  m_pPlayer = v ? v->GetPlayer() : nullptr;
}

void CVideoBar::Redraw() const {
  if (m_Redraw) m_Redraw();
}

// Leaves m_nSpeed and the speed box alone, so a speed chosen for one animation carries over to the
// next. The flag covers the whole block because setRange can change a value just as setValue does.
// Enabling is not touched here; that is left to UpdateControls.
void CVideoBar::Reset() {
  m_pPlayer = nullptr;
  m_nPause = 0;
  m_nRecord = 0;
  m_strTime.clear();
  m_bFilling = true;
  m_pSpin->setRange(0, 1000);
  m_nSliderRange = 10000;
  m_pSlider->setRange(0, m_nSliderRange);
  m_pSlider->setTickInterval(1000);
  m_pSlider->setTickPosition(QSlider::TicksBelow);
  m_pSlider->setPageStep(500);
  m_pSlider->setSingleStep(100);
  m_pSlider->setValue(0);
  m_pPause->setChecked(false);
  m_pTime->clear();
  m_bFilling = false;
}

// Works everything out from three facts: a player, a recording, a pause. Recording shuts off each
// button that depends on a player except Stop. The slider follows the pause alone, and OnRecord
// clears the pause before calling this.
void CVideoBar::UpdateControls() {
  const bool player = m_pPlayer != nullptr, recording = m_nRecord != 0, paused = m_nPause != 0;
  m_pPlay->setEnabled(!recording);
  m_pStop->setEnabled(player);
  m_pPause->setEnabled(player && !recording);
  if (m_pRecord) m_pRecord->setEnabled(!player && !recording);
  m_pBegin->setEnabled(player && paused && !recording);
  m_pEnd->setEnabled(player && paused && !recording);
  m_pSpin->setEnabled(player && !recording);
  m_pSpeed->setEnabled(player && !recording);
  m_pSlider->setEnabled(paused);
  m_pPause->setChecked(paused);
}

void CVideoBar::ReadControls() {
  m_nPause = m_pPause->isChecked() ? 1 : 0;
  bool ok = false;
  const int v = m_pSpeed->text().toInt(&ok);
  // Text that is not a whole number from 1 to 1000 is ignored, and the last good speed stays.
  if (ok && v >= 1 && v <= 1000) m_nSpeed = v;
}

void CVideoBar::ShowTime() {
  // The flag is cleared at the end whatever it was before, so the guard does not nest: a caller
  // that goes on filling controls after this call has to set it again.
  m_bFilling = true;
  m_pTime->setText(QString::fromStdString(m_strTime));
  m_bFilling = false;
}

void CVideoBar::OnPlay() {
  m_nPause = 0;
  UpdateControls();
  QVViewer* v = Viewer();
  if (!v) return;
  v->Play();
  // The player is asked for after Play, so one that Play creates is picked up. Any chosen speed
  // then replaces its own, and without a player the playback callback is not told of a start.
  m_pPlayer = v->GetPlayer();
  if (m_pPlayer && m_nSpeed >= 1) m_pPlayer->m_dSpeed = m_nSpeed;
  UpdateControls();
  Redraw();
  if (m_pPlayer && m_PlaybackChanged) m_PlaybackChanged(true);
}

void CVideoBar::OnPause(bool paused) {
  // The check is set first because ReadControls takes m_nPause from it; a direct call thus works
  // like a click on the button.
  m_pPause->setChecked(paused);
  ReadControls();
  QVViewer* v = Viewer();
  AnimationPlay* p = v ? v->GetPlayer() : nullptr;
  // A seek position left from an earlier pause is dropped in both directions, before the viewer
  // pauses or plays on.
  if (p) p->m_dSeekDistance = -1;
  if (v) {
    if (m_nPause) v->Pause(true);
    else v->Play();
  }
  UpdateControls();
  Redraw();
}

void CVideoBar::OnStop() {
  if (QVViewer* v = Viewer()) v->Stop();
  Redraw();
  Reset();
  UpdateControls();
  if (m_PlaybackChanged) m_PlaybackChanged(false);
}

bool CVideoBar::OnRecord() {
  if (m_nRecord) return false;
  m_nPause = 0;
  // Only Reset sets this back to 0, either from OnStop or from SetPlayer when the player has gone.
  m_nRecord = 1;
  UpdateControls();
  return true;
}

void CVideoBar::OnBegin() {
  RefreshPlayer();
  if (!m_pPlayer || !m_nPause) return;
  // Unguarded, setValue would run OnSlider and seek a second time.
  m_bFilling = true;
  m_pSlider->setValue(0);
  m_bFilling = false;
  // Seek distance and pause time move together, so that both name the same point of the path; at
  // the beginning that is distance 0 and the start time. A negative pause time is left as it is,
  // and -1 marks that no seek is wanted.
  if (m_pPlayer->m_dPauseTime >= 0) {
    m_pPlayer->m_dSeekDistance = 0;
    m_pPlayer->m_dPauseTime = m_pPlayer->m_dStartTime;
  } else {
    m_pPlayer->m_dSeekDistance = -1;
  }
  m_strTime = VideoTimeText(0);
  ShowTime();
  if (QVViewer* v = Viewer()) v->PushFrameEvent();
  Redraw();
}

void CVideoBar::OnEnd() {
  RefreshPlayer();
  if (!m_pPlayer || !m_nPause) return;
  m_bFilling = true;
  m_pSlider->setValue(m_nSliderRange);
  m_bFilling = false;
  AnimationPlay& p = *m_pPlayer;
  // The fallback of 50 keeps the divisions below from dividing by zero. With a length of 1000 and
  // speed 50, the pause time becomes the start time plus 20 and the label reads "20.0 secs".
  const double speed = p.m_dSpeed > 0 ? p.m_dSpeed : 50.0;
  if (p.m_dPauseTime >= 0) {
    p.m_dSeekDistance = p.m_dTotalLength;
    p.m_dPauseTime = p.m_dStartTime + p.m_dTotalLength / speed;
  } else {
    p.m_dSeekDistance = -1;
  }
  m_strTime = VideoTimeText(p.m_dTotalLength / speed);
  ShowTime();
  if (QVViewer* v = Viewer()) v->PushFrameEvent();
  Redraw();
}

void CVideoBar::OnSlider(int position) {
  RefreshPlayer();
  if (!m_pPlayer) return;
  // While the animation runs the slider cannot seek; any pending seek is cancelled instead.
  if (!m_nPause) {
    m_pPlayer->m_dSeekDistance = -1;
    return;
  }
  ReadControls();
  Seek(m_nSliderRange > 0 ? double(position) / m_nSliderRange : 0.0);
}

// Needs a non-null m_pPlayer, which OnSlider checks. Slider position 2500 of 10000 gives fraction
// 0.25; with length 1000 and speed 50 the distance is 250, the pause time is the start plus 5 and
// the label reads "5.0 secs".
void CVideoBar::Seek(double fraction) {
  AnimationPlay& p = *m_pPlayer;
  const double speed = p.m_dSpeed > 0 ? p.m_dSpeed : 50.0;
  if (fraction >= 0 && p.m_dPauseTime >= 0) {
    p.m_dSeekDistance = p.m_dTotalLength * fraction;
    p.m_dPauseTime = p.m_dStartTime + p.m_dSeekDistance / speed;
  } else {
    p.m_dSeekDistance = -1;
  }
  m_strTime = VideoTimeText(p.m_dSeekDistance / speed);
  ShowTime();
  if (QVViewer* v = Viewer()) v->PushFrameEvent();
  Redraw();
}

void CVideoBar::OnSpeedText(const std::string& text) {
  RefreshPlayer();
  char* end = nullptr;
  const long v = std::strtol(text.c_str(), &end, 10);
  // Runs on each keystroke, so half-typed text is normal. strtol takes leading digits ("12x" gives
  // 12), while text without a number or outside 1 to 1000 leaves the speed unchanged.
  if (end == text.c_str() || v < 1 || v > 1000) return;
  m_nSpeed = static_cast<int>(v);
  if (m_pPlayer) m_pPlayer->m_dSpeed = m_nSpeed;
}

void CVideoBar::StepSpeed(int notches) {
  RefreshPlayer();
  // With no speed chosen yet, the notches count from the player's own speed, or from 0 without a
  // player. The clamp turns speed 3 with -5 notches into 1.
  int speed = m_nSpeed >= 1 ? m_nSpeed : (m_pPlayer ? static_cast<int>(m_pPlayer->m_dSpeed) : 0);
  speed = std::clamp(speed + notches, 1, 1000);
  m_nSpeed = speed;
  m_bFilling = true;
  m_pSpeed->setText(QString::number(speed));
  m_pSpin->setValue(speed);
  m_bFilling = false;
  if (m_pPlayer) m_pPlayer->m_dSpeed = speed;
}

void CVideoBar::OnHide() {
  RefreshPlayer();
  if (m_pPlayer) return;
  if (m_HideRequest) m_HideRequest();
}

void CVideoBar::SetPlayer(AnimationPlay* player) {
  if (m_nSliderRange == 100) Reset();
  m_pPlayer = player;
  if (!player) {
    // A player that disappears during a recording ends the recording state, which would otherwise
    // keep Play and Record disabled.
    if (m_nRecord) {
      Reset();
      UpdateControls();
    }
    return;
  }
  m_bFilling = true;
  // The first player supplies the speed when none was chosen; afterwards the bar's speed is
  // written into the player on each call.
  if (m_nSpeed < 1) {
    m_nSpeed = static_cast<int>(player->m_dSpeed);
    m_pSpeed->setText(QString::number(m_nSpeed));
    m_pSpin->setValue(std::clamp(m_nSpeed, 0, 1000));
  } else {
    player->m_dSpeed = m_nSpeed;
  }
  m_bFilling = false;
  ReadControls();
  if (!m_nPause) player->m_dSeekDistance = -1;
  const double total = player->m_dTotalLength;
  double d = std::max(player->m_dDistance, 0.0);
  if (total <= 0) d = 0;
  else if (d > total) {
    // A distance beyond the end is wrapped into the path: with length 100, 250 becomes 50 and the
    // slider goes to 5000 of 10000. An exact multiple such as 200 would wrap to 0, so it is shown
    // as the end instead.
    d = std::fmod(d, total);
    if (d == 0) d = total;
  }
  m_bFilling = true;
  m_pSlider->setValue(total > 0 ? static_cast<int>(d * m_nSliderRange / total) : 0);
  m_bFilling = false;
  const double speed = player->m_dSpeed > 0 ? player->m_dSpeed : 50.0;
  m_strTime = VideoTimeText(d / speed);
  ShowTime();
  UpdateControls();
}

ViewBarValues ViewBarValues::Shown() const {
  ViewBarValues v;
  v.east = std::round(std::clamp(east, 0.0, 10000000.0));
  v.north = std::round(std::clamp(north, 0.0, 10000000.0));
  // fmod keeps the sign of its input, so -90 stays -90 and needs the added 360 to become 270.
  double d = std::fmod(direction, 360.0);
  if (d < 0) d += 360.0;
  d = std::round(d * 100) / 100;
  // Rounding can reach the full circle again: 359.996 becomes 360.00, which is shown as 0.
  v.direction = d >= 360.0 ? 0.0 : d;
  v.includedAngle = std::round(std::clamp(includedAngle, 1.0, 170.0) * 1000) / 1000;
  v.height = std::round(std::clamp(height, 0.0, 10000.0) * 100) / 100;
  // std::round takes halves away from zero.
  v.pitch = std::round(std::clamp(pitch, -90.0, 80.0) * 1000) / 1000;
  return v;
}

CViewBar::CViewBar(QWidget* parent) : m_pBar(new QToolBar("View", parent)) {
  m_pBar->setObjectName("ViewBar");
  static const char* const labels[6] = {"E", "N", "Dir", "Ang", "Ht", "Pitch"};
  // The order East, North, direction, angle, height, pitch is shared by the labels, the ids
  // counted from idEast, the arrays in Show and Read, and the fields of ViewBarValues. A change to
  // one has to be made in all of them.
  for (int i = 0; i < 6; ++i) {
    m_pBar->addWidget(new QLabel(labels[i]));
    m_pBoxes[i] = new QLineEdit;
    m_pBoxes[i]->setObjectName(QString::number(idEast + i));
    m_pBoxes[i]->setMaximumWidth(i < 2 ? 80 : 60);
    m_pBar->addWidget(m_pBoxes[i]);
  }
  m_pPlan = BarCommand(m_pBar, "Plan", idPlan, true);
  m_pUpdate = BarCommand(m_pBar, "Update", idUpdate);
  m_pStatus = new QLabel;
  m_pStatus->setObjectName(QString::number(idStatus));
  m_pBar->addWidget(m_pStatus);
  QObject::connect(m_pUpdate, &QAction::triggered, m_pBar, [this] { OnUpdate(); });
  for (QLineEdit* box : m_pBoxes)
    QObject::connect(box, &QLineEdit::returnPressed, m_pBar, [this] { OnUpdate(); });
  Reset();
}

CViewBar::~CViewBar() = default;

QLineEdit* CViewBar::Box(int id) const {
  return id >= idEast && id <= idPitch ? m_pBoxes[id - idEast] : nullptr;
}

void CViewBar::SetPlanSwitch(std::function<void()> plan) {
  // Each call adds another connection and removes none, so a second call would make one click run
  // both functions.
  QObject::connect(m_pPlan, &QAction::triggered, m_pBar, [plan = std::move(plan)] {
    if (plan) plan();
  });
}

void CViewBar::Reset() {
  // Both flags are cleared before Show, which reads them for the focus rule and the Plan check.
  m_bPlan = false;
  m_bPlayback = false;
  Show(ViewBarValues{}, std::string());
  SetReadOnly();
}

void CViewBar::SetStatus(const std::string& status) {
  m_strStatus = status;
  m_pStatus->setText(QString::fromStdString(status));
}

void CViewBar::Show(const ViewBarValues& values, const std::string& status) {
  m_Values = values.Shown();
  const double shown[6] = {m_Values.east, m_Values.north, m_Values.direction,
                           m_Values.includedAngle, m_Values.height, m_Values.pitch};
  static const char* const formats[6] = {"%.0f", "%.0f", "%.2f", "%.3f", "%.2f", "%.3f"};
  for (int i = 0; i < 6; ++i) {
    char text[64];
    // Comparing with 0 also catches negative zero, so a pitch of -0.0001, rounded to -0, is
    // printed as "0.000" and not "-0.000".
    std::snprintf(text, sizeof text, formats[i], shown[i] == 0 ? 0.0 : shown[i]);
    // A box with the focus keeps its text, so a refresh does not overwrite what the user is
    // typing. In playback the boxes are read-only and this protection is lifted.
    if (!m_pBoxes[i]->hasFocus() || m_bPlayback) m_pBoxes[i]->setText(text);
  }
  SetStatus(status);
  m_pPlan->setChecked(m_bPlan);
}

bool CViewBar::Read(ViewBarValues& values) {
  plat::DataExchange dx(nullptr, true);
  double v[6];
  static const double ranges[6][2] = {{0, 100000000}, {0, 100000000}, {0, 360}, {1, 170}, {1, 10000}, {-90, 80}};
  for (int i = 0; i < 6; ++i) {
    plat::DDX_Text(&dx, m_pBoxes[i], v[i]);
    plat::DDV_MinMaxDouble(&dx, v[i], ranges[i][0], ranges[i][1]);
    // Stops at the first bad box, so the user gets one message at a time. The caller's values are
    // written only after all six have passed.
    if (dx.Failed()) return false;
  }
  values = {v[0], v[1], v[2], v[3], v[4], v[5]};
  return true;
}

void CViewBar::SetPlayback(bool playback) {
  m_bPlayback = playback;
  SetReadOnly();
}

void CViewBar::SetPlan(bool plan) {
  m_bPlan = plan;
  m_pPlan->setChecked(plan);
  SetReadOnly();
}

void CViewBar::SetReadOnly() {
  m_pBoxes[0]->setReadOnly(m_bPlayback);
  m_pBoxes[1]->setReadOnly(m_bPlayback);
  // Plan mode locks direction, angle, height and pitch but leaves East and North open for typing;
  // playback locks all six.
  for (int i = 2; i < 6; ++i) m_pBoxes[i]->setReadOnly(m_bPlayback || m_bPlan);
  m_pPlan->setEnabled(!m_bPlayback);
}

void CViewBar::OnUpdate() {
  ViewBarValues v;
  if (!Read(v)) return;
  m_Values = v;
  if (m_Update) m_Update(v);
}
