#pragma once
// Animations of the 3D program: camera paths through the scene with the rules that decide
// where the eye is, how high it is and where it looks, and the animation file that keeps a
// run's set of them ("*.qva", "[QVANIMATIONDATA]").
#include "foundation/files/dataheader.h"
#include "mapdata/objects/geom.h"
#include "mapdata/objects/group.h"

#include <cstdint>
#include <memory>
#include <string>

class CDataStream;

namespace qv {

class Animation : public Geom {
 public:
  Animation();
  Animation(const Animation& other) = default;
  const char* ClassName() const override { return "Animation"; }
  Object* Clone() const override { return new Animation(*this); }
  bool IsSameKindAs(const Object* other) const override {
    return dynamic_cast<const Animation*>(other) != nullptr;
  }
  void WriteKeys(CDataStream& ds) const;
  // The keys after the node key block, all required in order; the points close the path
  // when the last lies within 1 m of the first.
  bool ReadKeys(CDataStream& ds);

  bool Continuous = true;
  int32_t LookAt = 0;          // 0 travel, 1 ViewDirection, 2 travel + ViewAngle, 3 target
  int32_t ViewPitchFixed = 1;  // 0 ground slope, 1 ViewPitch, 2 towards the target
  int32_t EyeHeightFixed = 0;  // 0 above ground, 1 altitude not below EyeHeightMin
  double EyeHeight = 2.0;
  double EyeHeightMin = 2.0;
  double ViewIncAngle = 40.0;
  double ViewDirection = 0.0;
  double ViewPitch = 0.0;
  double ViewAngle = 0.0;
  double Speed = 50.0;
  int32_t Projection = 3;
  int32_t TargetEast = 0, TargetNorth = 0, TargetHeight = 0;  // node units
};

}  // namespace qv

// What plays the selected animation; the engine's player derives from it so that the data
// can own it without knowing the scene.
class AnimationPlayer {
 public:
  virtual ~AnimationPlayer() = default;
};

class AnimationData {
 public:
  AnimationData();
  virtual ~AnimationData();
  AnimationData(const AnimationData&) = delete;
  AnimationData& operator=(const AnimationData&) = delete;

  // Errors go to the process-wide error list; a failed read leaves the data reset.
  virtual bool OnOpenDocument(const std::string& path);
  virtual bool OnSaveDocument(const std::string& path);
  void Reset();
  bool SerializeText(CDataStream& ds);
  bool TextOutput(CDataStream& ds);
  bool TextInput(CDataStream& ds);

  // The selected child, or null for none, an index past the end or another kind.
  qv::Animation* GetSelectedAnimation() const;
  qv::Group& GetGroup() { return *m_pGroup; }
  int32_t GetCount() const { return static_cast<int32_t>(m_pGroup->GetNumChildren()); }
  // Takes the player of the selected animation (null deletes the one there is).
  void SetPlayer(std::unique_ptr<AnimationPlayer> player) { m_pPlayer = std::move(player); }
  AnimationPlayer* GetPlayer() const { return m_pPlayer.get(); }
  void DeletePlayer() { m_pPlayer.reset(); }

  bool m_bModified = false;
  bool m_bReset = true;
  int32_t m_nFormat = 5;
  std::string m_strPathName;
  std::string m_strFileName;
  std::string m_strProjectName;
  CDataHeader m_Header;
  int32_t m_nSelected = 0;  // 1-based, 0 none
  std::string m_strVideoFile;
  std::string m_strVideoText;
  int32_t m_nFramesPerSecond = 25;

 private:
  bool ReadAnimation(CDataStream& ds, int32_t number);
  smrt::ref_ptr<qv::Group> m_pGroup;
  std::unique_ptr<AnimationPlayer> m_pPlayer;
};
