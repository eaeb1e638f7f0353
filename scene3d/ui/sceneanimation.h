#pragma once
// The animation file commands of the 3D program and the recording of the selected
// animation into a video: File > Animation Files, View > Record Animation and the
// frame-rate dialog that estimates the video.
#include "platform/ui/dialogs/dialog.h"

#include <cstdint>
#include <string>

class QLabel;
class QLineEdit;

// A chosen video name with ".avi" in place of everything from its last point on (appended
// without a point); a name ending in ".avi" in any case stays.
std::string VideoFileName(const std::string& chosen);
// The estimates of a video of the path: its length and frames, and the generation time.
std::string VideoLengthText(double length, double speed, int32_t fps);
std::string VideoGenerationText(double length, double speed, int32_t fps);

class CVideoFPSDlg : public plat::Dialog {
 public:
  enum : int { idFPS = 3770, idCodec = 3771, idLength = 3772, idGeneration = 3773 };

  explicit CVideoFPSDlg(QWidget* parent = nullptr);
  ~CVideoFPSDlg() override;
  void DoDataExchange(plat::DataExchange* dx) override;
  bool OnInitDialog() override;

  int32_t m_nFPS = 25;
  std::string m_strCodec;
  double m_dLength = 0, m_dSpeed = 50;

 private:
  void UpdateEstimates();
  QLineEdit* m_pFPS = nullptr;
  QLabel* m_pCodec = nullptr;
  QLabel* m_pLength = nullptr;
  QLabel* m_pGeneration = nullptr;
};
