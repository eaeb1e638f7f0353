/*
 * Reads and writes the keyed text file of camera animations and keeps the set as children of one
 * group. Opening runs Reset, then SerializeText, which checks the first line and lets TextInput
 * build the animations through ReadAnimation and ReadKeys. Saving goes through TextOutput and
 * WriteKeys, so a key added or moved on one side needs the same change on the other. Positions are
 * metres in the file, but targets are held in node units, metres times the node's resolution.
 */
#include "scene3d/data/animationdata.h"

#include "foundation/files/datastream.h"
#include "foundation/files/pathutil.h"
#include "foundation/files/saturate.h"
#include "foundation/files/stdiofile.h"
#include "scene3d/data/keyedfile.h"
#include "scene3d/data/sceneobjects.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

constexpr const char* kAnimationTag = "[QVANIMATIONDATA]";

// Round half up, as the file's metres become node units.
int32_t ToUnitsHalfUp(double metres, int32_t resolution) {
  // Adding a half before the floor sends ties upwards on both sides of zero: at resolution 10,
  // 0.25 becomes 3 and -0.25 becomes -2.
  return FloorToInt32(metres * resolution + 0.5);
}

double UnitsOf(int32_t value, int32_t resolution) {
  return resolution ? static_cast<double>(value) / resolution : static_cast<double>(value);
}

}  // namespace

namespace qv {

Animation::Animation() : Geom(2, kAnimationType, "Animation", 0, 0, 0) {
  // Kind 5 is what ReadKeys gives a path whose ends meet, 3 an open one.
  GeomType() = 5;
  LineStyle l = Line();
  l.Visible = true;
  l.Kind = 1;
  l.Colour = 0x0000FFFF;
}

// ReadKeys asks for these keys in this order and needs NoOfPoints ahead of the Point lines it
// counts. Reals are rounded to two decimals: 2.346 is written as 2.35.
void Animation::WriteKeys(CDataStream& ds) const {
  qv3d::OutputFlag(ds, "Continuous", Continuous);
  ds.OutputInt("LookAt", "%d", LookAt);
  ds.OutputInt("ViewPitchFixed", "%d", ViewPitchFixed);
  ds.OutputInt("EyeHeightFixed", "%d", EyeHeightFixed);
  qv3d::OutputFormatted(ds, "EyeHeight", "%.2f", EyeHeight);
  qv3d::OutputFormatted(ds, "EyeHeightMin", "%.2f", EyeHeightMin);
  qv3d::OutputFormatted(ds, "ViewIncAngle", "%.2f", ViewIncAngle);
  qv3d::OutputFormatted(ds, "ViewDirection", "%.2f", ViewDirection);
  qv3d::OutputFormatted(ds, "ViewPitch", "%.2f", ViewPitch);
  qv3d::OutputFormatted(ds, "ViewAngle", "%.2f", ViewAngle);
  const int32_t r = Resolution();
  qv3d::OutputFormatted(ds, "TargetEast", "%.2f", UnitsOf(TargetEast, r));
  qv3d::OutputFormatted(ds, "TargetNorth", "%.2f", UnitsOf(TargetNorth, r));
  qv3d::OutputFormatted(ds, "TargetHeight", "%.2f", UnitsOf(TargetHeight, r));
  qv3d::OutputFormatted(ds, "Speed", "%.2f", Speed);
  ds.OutputInt("Projection", "%d", Projection);
  ds.OutputInt("NoOfPoints", "%d", GetNumPoints());
  char text[64];
  for (const PointInt& p : m_points) {
    std::snprintf(text, sizeof text, "%12.2f %11.2f", UnitsOf(p.x, r), UnitsOf(p.y, r));
    ds.OutputKey("Point", text);
  }
}

// The first key that fails stops the chain. Values go straight into the members, so a failure can
// leave the object half filled; ReadAnimation then drops it instead of adding it to the group.
bool Animation::ReadKeys(CDataStream& ds) {
  int32_t continuous = 0, projection = 3;
  double te = 0, tn = 0, th = 0;
  int64_t n = 0;
  using qvfile::FieldKind;
  if (!(ds.ReadInt("Continuous", continuous, qvfile::FieldKind::code) && ds.ReadInt("LookAt", LookAt, qvfile::FieldKind::code) &&
        ds.ReadInt("ViewPitchFixed", ViewPitchFixed, qvfile::FieldKind::code) &&
        ds.ReadInt("EyeHeightFixed", EyeHeightFixed, qvfile::FieldKind::code) &&
        ds.ReadDouble("EyeHeight", EyeHeight, FieldKind::metres) &&
        ds.ReadDouble("EyeHeightMin", EyeHeightMin, FieldKind::metres) &&
        ds.ReadDouble("ViewIncAngle", ViewIncAngle, FieldKind::degrees) &&
        ds.ReadDouble("ViewDirection", ViewDirection, FieldKind::degrees) &&
        ds.ReadDouble("ViewPitch", ViewPitch, FieldKind::degrees) &&
        ds.ReadDouble("ViewAngle", ViewAngle, FieldKind::degrees) &&
        ds.ReadDouble("TargetEast", te, FieldKind::metres) &&
        ds.ReadDouble("TargetNorth", tn, FieldKind::metres) &&
        ds.ReadDouble("TargetHeight", th, FieldKind::metres) &&
        ds.ReadDouble("Speed", Speed, FieldKind::Within(1, 1000, "a speed")) && ds.ReadInt("Projection", projection, qvfile::FieldKind::code) &&
        qv3d::ReadCount(ds, "NoOfPoints", n)))
    return false;
  if (n > kMaxPoints) return false;
  Continuous = continuous != 0;
  // A projection outside 1 to 4 does not fail the read; the object keeps the one it had, 3 for a
  // new animation.
  if (projection >= 1 && projection <= 4) Projection = projection;
  const int32_t r = Resolution();
  TargetEast = ToUnitsHalfUp(te, r);
  TargetNorth = ToUnitsHalfUp(tn, r);
  TargetHeight = ToUnitsHalfUp(th, r);
  m_points.clear();
  // A damaged count reserves nothing beyond what the file brings.
  ReservePoints(static_cast<size_t>(std::clamp<int64_t>(n, 0, 1024)));
  // The closing test works per axis, not by distance. After a first point of (100, 200), a last
  // one of (100.6, 199.5) is 0.6 and 0.5 m off, so it is set to (100, 200) and the path becomes
  // kind 5; (101.2, 200) is kept and gives kind 3. A single point is both first and last, so it
  // must be stored before the test, and it counts as closed.
  double firstE = 0, firstN = 0;
  for (int64_t i = 0; i < n; ++i) {
    double e = 0, no = 0;
    if (!qv3d::ReadPoint(ds, e, no)) return false;
    if (i == 0) firstE = e, firstN = no;
    if (i == n - 1) {
      if (std::fabs(e - firstE) <= 1.0 && std::fabs(no - firstN) <= 1.0) {
        e = firstE, no = firstN;
        GeomType() = 5;
      } else {
        GeomType() = 3;
      }
    }
    AddPoint(e, no, 0);
  }
  Modified() = false;
  return true;
}

}  // namespace qv

// The group must exist before Reset, which looks at its children.
AnimationData::AnimationData() : m_pGroup(new qv::Group) { Reset(); }

AnimationData::~AnimationData() {
  m_pPlayer.reset();
  if (m_pGroup->GetNumChildren()) m_pGroup->RemoveChildren(0, m_pGroup->GetNumChildren());
}

// Clears the names and the selection along with the animations. The video file, the video text and
// the frame rate stay as they are.
void AnimationData::Reset() {
  m_Header.Clear();
  m_strPathName.clear();
  m_strFileName.clear();
  m_strProjectName.clear();
  m_bModified = false;
  m_bReset = true;
  m_nFormat = 5;
  if (m_pGroup->GetNumChildren()) m_pGroup->RemoveChildren(0, m_pGroup->GetNumChildren());
  m_nSelected = 0;
  m_pPlayer.reset();
}

qv::Animation* AnimationData::GetSelectedAnimation() const {
  // The range is tested on the signed number, before it turns into an unsigned index: 1 is child
  // 0, and with three children 4 gives null.
  if (m_nSelected < 1 || m_nSelected > GetCount()) return nullptr;
  return dynamic_cast<qv::Animation*>(m_pGroup->GetChild(static_cast<size_t>(m_nSelected - 1)));
}

// Reset comes first, so a file that cannot be opened still leaves the data empty. The names are
// set between opening and reading, because SerializeText takes the path for its error from
// m_strPathName.
bool AnimationData::OnOpenDocument(const std::string& path) {
  Reset();
  const auto named = [&] {
    m_strPathName = path;
    m_strFileName = GetFileNamePart(path);
  };
  return qv3d::ReadKeyedFile(path, "AnimationData::OnOpenDocument()", named,
                            [this](CDataStream& ds) { return SerializeText(ds); });
}

bool AnimationData::OnSaveDocument(const std::string& path) {
  if (!m_Header.ConfirmOverwrite(path)) return false;
  const auto named = [&] {
    m_strPathName = path;
    m_strFileName = GetFileNamePart(path);
  };
  return qv3d::WriteKeyedFile(path, "AnimationData::OnSaveDocument()", named,
                             [this](CDataStream& ds) { return SerializeText(ds); });
}

bool AnimationData::SerializeText(CDataStream& ds) {
  if (ds.IsStoring()) return (m_nFormat == 4 || m_nFormat == 5) && TextOutput(ds);
  // Formats 4.0 to 4.2 are accepted. Refused values are looked at last, so a read that ran to its
  // end still fails when one was marked on the way.
  if (ds.InputFirstLine(kAnimationTag) && qv3d::FormatIn(ds, 4, 0, 2) && TextInput(ds) &&
      !ds.IsValueRefused())
    return true;
  const std::string place = m_strPathName;
  qv3d::SetReadError(ds, 4, 2, "This is not a Quorvane animation file or it has been corrupted.",
                     "\n\nFailure caused by line:\n", place);
  Reset();
  return false;
}

bool AnimationData::TextOutput(CDataStream& ds) {
  ds.OutputFirstLine(kAnimationTag, 4, 2);
  m_Header.Output(ds);
  ds.OutputTag("[GENERAL]");
  ds.OutputString("Project", m_strProjectName.c_str());
  ds.OutputTag("[ENDGENERAL]");
  ds.OutputTag("[ANIMATIONS]");
  ds.OutputInt("NoOfAnimations", "%d", GetCount());
  for (size_t i = 0; i < m_pGroup->GetNumChildren(); ++i) {
    qv::Node* child = m_pGroup->GetChild(i);
    // Numbers follow the order in the group: once the second of three is removed, the third is
    // saved as 2. ReadAnimation numbers them the same way.
    child->Ident() = static_cast<int32_t>(i + 1);
    ds.OutputTag("[ANIMATION]");
    qv::OutputNodeKeys(ds, *child);
    if (auto* a = dynamic_cast<const qv::Animation*>(child)) a->WriteKeys(ds);
    ds.OutputTag("[ENDANIMATION]");
  }
  ds.OutputTag("[ENDANIMATIONS]");
  ds.OutputTag("[ENDQVANIMATIONDATA]");
  m_bModified = false;
  return true;
}

bool AnimationData::ReadAnimation(CDataStream& ds, int32_t number) {
  smrt::ref_ptr<qv::Animation> a(new qv::Animation);
  if (!ds.InputTag("[ANIMATION]") || !qv::InputNodeKeys(ds, *a, true)) return false;
  a->Ident() = number;
  if (!a->ReadKeys(ds) || !ds.InputTag("[ENDANIMATION]")) return false;
  // Added only once the end tag has been read; on an earlier return the ref_ptr releases the
  // partly read animation.
  m_pGroup->AddChild(a.get());
  return true;
}

bool AnimationData::TextInput(CDataStream& ds) {
  if (!(ds.IsNextKey("[HEADER]") ? m_Header.Input(ds) : m_Header.InputFields(ds))) return false;
  // Sections may come in any order, and those not handled here are skipped. Running out of tags
  // ends the loop as the end tag does, without failing the read.
  for (;;) {
    if (ds.IsNextKey("[ENDQVANIMATIONDATA]")) {
      ds.InputTag("[ENDQVANIMATIONDATA]");
      break;
    }
    if (ds.IsNextKey("[GENERAL]")) {
      if (!(ds.InputTag("[GENERAL]") && ds.InputString("Project", m_strProjectName) &&
            ds.InputTag("[ENDGENERAL]")))
        return false;
      continue;
    }
    if (ds.IsNextKey("[ANIMATIONS]")) {
      uint32_t n = 0;
      if (!ds.InputTag("[ANIMATIONS]") || !ds.ReadULong("NoOfAnimations", n, qvfile::FieldKind::count)) return false;
      // Each animation takes lines of its own, so a damaged count runs out at the file's end.
      for (uint32_t i = 0; i < n; ++i)
        if (!ReadAnimation(ds, static_cast<int32_t>(i + 1))) return false;
      if (!ds.InputTag("[ENDANIMATIONS]")) return false;
      continue;
    }
    if (!ds.SkipToNextTag()) break;
  }
  m_bModified = false;
  m_bReset = false;
  return true;
}
