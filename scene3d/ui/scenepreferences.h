#pragma once
// Preferences of the 3D program: the navigation speeds and steps, the plan colours and the
// video options of the GUI state, kept in the program's profile between runs and edited in
// File > Preferences.
#include "platform/ui/dialogs/propertysheet.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class CColourBtn;
class GUIState;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

// Every profile key into the GUI state (missing keys keep its defaults; an empty codec
// becomes the first of the codec list), and back, in the order of the profile's table.
void ReadScenePreferences(GUIState& gui);
void WriteScenePreferences(const GUIState& gui);

class CQvSceneControlPage : public plat::PropertyPage {
 public:
  enum : int { idFirstSpeed = 3700, idFirstStep = 3710, idEyeHeight = 3718, idReset = 3719 };
  CQvSceneControlPage();
  void DoDataExchange(plat::DataExchange* dx) override;
  // EyeHeightDef, the seven maximum speeds, the seven steps.
  double m_Values[15] = {};

 private:
  QLineEdit* m_pEdits[15] = {};
};

class CQvSceneColourPage : public plat::PropertyPage {
 public:
  enum : int { idFirst = 3720, idSet1 = 3729, idSet2 = 3730 };
  CQvSceneColourPage();
  void DoDataExchange(plat::DataExchange* dx) override;
  CColourBtn* Button(int k) const { return m_pButtons[k]; }
  uint32_t m_Colours[9] = {};  // screen colours, red in the lowest byte

 private:
  void SetDefaults(int set);
  CColourBtn* m_pButtons[9] = {};
};

class CQvSceneVideoPage : public plat::PropertyPage {
 public:
  enum : int { idCodec = 3731, idDescription = 3734, idFile = 3735, idFrameRate = 3736,
               idHideAni = 3737, idHideRec = 3738, idHideCap = 3739, idReset = 3730 };
  CQvSceneVideoPage();
  bool OnInitDialog() override;
  bool OnSetActive() override;
  void DoDataExchange(plat::DataExchange* dx) override;

  int32_t m_nFrameRate = 25;
  bool m_bHideCap = true, m_bHideAni = true, m_bHideRec = true;
  std::string m_strCodec;

 private:
  void FillCodecs();
  void ShowDescription();
  struct Codec {
    std::string name, description, encoder;
  };
  std::vector<Codec> m_Codecs;
  QComboBox* m_pCodec = nullptr;
  QLabel* m_pDescription = nullptr;
  QLabel* m_pFile = nullptr;
  QLineEdit* m_pFrameRate = nullptr;
  QCheckBox* m_pHide[3] = {};
};

class CQvScenePreferencesSheet {
 public:
  explicit CQvScenePreferencesSheet(QWidget* parent = nullptr);
  ~CQvScenePreferencesSheet();
  // The pages from the GUI state; after OK the state from the pages (colours with alpha
  // 255, the codec text as the default codec). True on OK.
  void Fill(const GUIState& gui);
  void Take(GUIState& gui) const;
  plat::PropertySheet& Sheet() { return m_Sheet; }

  CQvSceneControlPage m_control;
  CQvSceneColourPage m_colours;
  CQvSceneVideoPage m_video;

 private:
  plat::PropertySheet m_Sheet;
};
