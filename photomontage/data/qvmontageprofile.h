#pragma once
// Display profiles: named sets of the photomontage view's display settings, kept in
// profile files (*.prf). The global file of the installation holds "Quorvane Defaults"
// and the user's named profiles; each project's local file keeps every photomontage's own
// settings under the name of its run file. Names are compared without regard to case, as
// run-file names are found.
#include "foundation/files/dataheader.h"
#include "photomontage/data/qvmontagedisplay.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class CDataStream;
class CQvWireData;

class CQvMontageProfile {
 public:
  // The defaults, named "Quorvane Defaults".
  CQvMontageProfile();
  // A copy of the source's values and name; from nothing the defaults without a name.
  explicit CQvMontageProfile(const CQvMontageProfile* source);
  virtual ~CQvMontageProfile() = default;
  void SetDefaults();
  void CopyFrom(const CQvMontageProfile& source);

  std::string Description = "Quorvane Defaults";
  // The display settings the profile stores (its WIREFRAME section's WireFrame, Horizon,
  // GridAdapt and GridStep are the view's wireframe, horizon and adaptive-grid settings).
  CQvMontageDisplaySettings Settings;
  int32_t RidgeLines = 0, Transparent = 0;
};

class CQvMontageProfileData {
 public:
  CQvMontageProfileData() = default;
  virtual ~CQvMontageProfileData() = default;
  void Clear();
  // An empty path (10021) or a file that cannot be opened (10022) is recorded in the
  // error list and gives false; a file that is not a profile file is shown.
  virtual bool OnOpenDocument(const std::string& path);
  virtual bool OnSaveDocument(const std::string& path);
  bool SerializeText(CDataStream& stream);
  bool TextInput(CDataStream& stream);
  bool TextOutput(CDataStream& stream);

  // The local file of the project folder ("Photomontage/Profiles/LocalProfiles.prf"),
  // created empty when missing; the global file of the data folder
  // ("Profile/Photomontage/QvMontageProfiles.prf"), created with the default profile.
  bool LoadProfilesLocal(const std::string& projectFolder);
  bool LoadProfilesGlobal(const std::string& dataFolder);
  bool CreateDefaultFile(const std::string& path);

  int32_t GetCount() const { return static_cast<int32_t>(m_Profiles.size()); }
  CQvMontageProfile* GetProfileAt(int32_t i) const;
  CQvMontageProfile* FindProfile(const std::string& name) const;
  void DeleteProfileAt(int32_t i);
  CQvMontageProfile* AddProfile();

  static std::string LocalPath(const std::string& projectFolder);
  static std::string GlobalPath(const std::string& dataFolder);

  int32_t m_bNeedsUpdate = 0;
  int32_t m_bReadFailed = 1;
  CDataHeader m_header;
  std::string m_strPath;
  int32_t m_nOutputRelease = 5;
  std::vector<std::unique_ptr<CQvMontageProfile>> m_Profiles;

 private:
  bool InputProfile(CDataStream& stream, bool& newerKeys);
};

// Moves profiles between the profile files and a view's display settings. The view gives
// its settings through the two hooks: take (the view's settings into the record) and
// apply (the record into the view).
class CQvMontageProfileCopy {
 public:
  CQvMontageProfileCopy(std::function<void(CQvMontageProfile&)> take,
                        std::function<void(const CQvMontageProfile&)> apply);
  virtual ~CQvMontageProfileCopy() = default;

  std::string m_strProjectFolder, m_strDataFolder;

  // The global profile a viewpoint set names, or null (with a message when it is missing).
  std::unique_ptr<CQvMontageProfile> LoadViewpointProfile(const CQvWireData& set);
  // Applies the set's named profile, or else the run's own local profile (made from the
  // view's present settings the first time).
  void SetProfile(const std::string& name, const CQvWireData* set);
  // Keeps the view's present settings as the run's local profile.
  bool SaveProfile(const std::string& name);
  void TakeFromView(CQvMontageProfile& profile) const { m_Take(profile); }
  void ApplyToView(const CQvMontageProfile& profile) const { m_Apply(profile); }

 private:
  std::function<void(CQvMontageProfile&)> m_Take;
  std::function<void(const CQvMontageProfile&)> m_Apply;
};
