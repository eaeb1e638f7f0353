#pragma once
// The 3D program's two docked bars: the video bar, which plays, pauses, seeks, stops and
// records the selected animation and shows where along it the camera is, and the view bar,
// which shows the camera's place and viewing values and takes typed ones.
#include <functional>
#include <string>

class AnimationPlay;
class QAction;
class QLabel;
class QLineEdit;
class QSlider;
class QSpinBox;
class QToolBar;
class QVViewer;
class QWidget;

// "%.1f secs" of a time, 0 for a negative one.
std::string VideoTimeText(double seconds);

class CVideoBar {
 public:
  enum : int {
    idPlay = 3600, idStop = 3601, idBegin = 3602, idEnd = 3603, idPause = 3604, idRecord = 3605,
    idHide = 3606, idSlider = 3607, idTime = 3608, idSpeed = 3609, idSpin = 3610
  };
  explicit CVideoBar(QWidget* parent = nullptr);
  ~CVideoBar();
  CVideoBar(const CVideoBar&) = delete;
  CVideoBar& operator=(const CVideoBar&) = delete;

  QToolBar* Bar() const { return m_pBar; }
  // The controller the buttons drive, and what redraws the view after them.
  void SetViewer(std::function<QVViewer*()> viewer, std::function<void()> redraw);
  // The record command of the view (the frame-rate dialog and the recording), taken as
  // the bar's Record button; the bar marks the recording while it runs.
  void SetRecordAction(QAction* record);
  // Told when playback starts or stops, for the view bar's playback mode.
  void SetPlaybackChanged(std::function<void(bool)> changed) { m_PlaybackChanged = std::move(changed); }
  // Told when the bar is to be hidden (Hide, with no player).
  void SetHideRequest(std::function<void()> hide) { m_HideRequest = std::move(hide); }

  void Reset();
  void UpdateControls();
  // Once a frame: the player's place along the path in the slider and the time text.
  void SetPlayer(AnimationPlay* player);

  void OnPlay();
  void OnPause(bool paused);
  void OnStop();
  // The recording starts (false while one runs already).
  bool OnRecord();
  void OnBegin();
  void OnEnd();
  void OnSlider(int position);
  void OnSpeedText(const std::string& text);
  // The wheel's notches added to the playback speed (never below 1), shown in the speed
  // box and given to the player.
  void StepSpeed(int notches);
  void OnHide();

  AnimationPlay* m_pPlayer = nullptr;
  int m_nPause = 0;
  int m_nRecord = 0;
  int m_nSliderRange = 100;
  int m_nSpeed = 0;  // m/s; 0 takes the path's own
  std::string m_strTime;

  QAction* Action(int id) const;
  QSlider* Slider() const { return m_pSlider; }
  QLineEdit* SpeedBox() const { return m_pSpeed; }
  QLabel* TimeLabel() const { return m_pTime; }

 private:
  QVViewer* Viewer() const { return m_Viewer ? m_Viewer() : nullptr; }
  void Redraw() const;
  // The controller's player: the document may have dropped the one the bar last showed.
  void RefreshPlayer();
  // The pause check and the speed box into the bar's values.
  void ReadControls();
  void ShowTime();
  void Seek(double fraction);

  QToolBar* m_pBar;
  QAction* m_pPlay;
  QAction* m_pStop;
  QAction* m_pBegin;
  QAction* m_pEnd;
  QAction* m_pPause;
  QAction* m_pRecord = nullptr;
  QAction* m_pHide;
  QSlider* m_pSlider;
  QLabel* m_pTime;
  QLineEdit* m_pSpeed;
  QAction* m_pSpeedItem = nullptr;
  QSpinBox* m_pSpin;
  std::function<QVViewer*()> m_Viewer;
  std::function<void()> m_Redraw;
  std::function<void(bool)> m_PlaybackChanged;
  std::function<void()> m_HideRequest;
  bool m_bFilling = false;
};

// The camera's values as the view bar shows them: each clamped, wrapped and rounded.
struct ViewBarValues {
  double east = 0, north = 0, direction = 0, includedAngle = 40, height = 20, pitch = 0;
  ViewBarValues Shown() const;
};

class CViewBar {
 public:
  enum : int {
    idEast = 3320, idNorth = 3321, idDirection = 3322, idIncAngle = 3323, idHeight = 3324,
    idPitch = 3325, idPlan = 3326, idUpdate = 3327, idStatus = 3328
  };
  explicit CViewBar(QWidget* parent = nullptr);
  ~CViewBar();
  CViewBar(const CViewBar&) = delete;
  CViewBar& operator=(const CViewBar&) = delete;

  QToolBar* Bar() const { return m_pBar; }
  // Update with the values read (East, North, Direction, angle, height, pitch).
  void SetUpdate(std::function<void(const ViewBarValues&)> update) { m_Update = std::move(update); }
  void SetPlanSwitch(std::function<void()> plan);

  // The start values: plan off, position 0, angle 40, height 20, pitch 0, no text.
  void Reset();
  void Show(const ViewBarValues& values, const std::string& status);
  // The status line's text alone (kept for the next Show).
  void SetStatus(const std::string& status);
  // The boxes read and checked against their ranges; false (with the range message
  // shown) when one is out of range or not a number.
  bool Read(ViewBarValues& values);
  void SetPlayback(bool playback);
  void SetPlan(bool plan);
  void SetReadOnly();
  void OnUpdate();

  ViewBarValues m_Values;
  bool m_bPlan = false;
  bool m_bPlayback = false;
  std::string m_strStatus;

  QLineEdit* Box(int id) const;
  QAction* PlanCheck() const { return m_pPlan; }
  QAction* UpdateButton() const { return m_pUpdate; }
  QLabel* StatusLabel() const { return m_pStatus; }

 private:
  QToolBar* m_pBar;
  QLineEdit* m_pBoxes[6];
  QAction* m_pPlan;
  QAction* m_pUpdate;
  QLabel* m_pStatus;
  std::function<void(const ViewBarValues&)> m_Update;
};
