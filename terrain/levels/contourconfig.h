#pragma once
// Contour configurations: named sets of contour display settings (lines, shading, a
// relief marker) grouped in named folders. The settings carry the contour control's
// values under the same key names; the configuration file is contourconfigdata.h.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CContourFolder;

class CContourConfigBase {
 public:
  enum Kind : int32_t { plainItem = 0, folderItem = 1, configItem = 2 };
  CContourConfigBase() = default;
  CContourConfigBase(int32_t kind, std::string name, CContourFolder* parent)
      : m_nKind(kind), m_strName(std::move(name)), m_pParent(parent) {}
  virtual ~CContourConfigBase() = default;

  int32_t m_nKind = plainItem;
  std::string m_strName;  // the folder name, or the configuration's description
  CContourFolder* m_pParent = nullptr;
};

class CContourConfig : public CContourConfigBase {
 public:
  enum Flags : uint32_t { hasLines = 1, hasShading = 2, hasRelief = 4 };
  struct LineSettings {
    int32_t Display = 0, Grid = 0, Limit = 0, All = 0;
    double Interval = 0, Minimum = 0, Maximum = 0;
    int32_t Width = 0, Type = 0, Label = 0, LabelInterval = 0, LabelWidth = 0, LabelType = 0;
    uint32_t Colour = 0;  // 0x00BBGGRR
  };
  struct ShadingSettings {
    std::string Path;         // the colour scale's file path
    std::string ColourScale;  // the colour scale's Name
    int32_t Display = 0, Full = 0, AND = 0, Block = 0, Transparency = 0;
    int32_t Index1 = 0, Index2 = 0, IntervalType = 0;
    double Interval = 0, Minimum = 0, Maximum = 0;
  };

  CContourConfig() = default;
  CContourConfig(CContourFolder* folder, const std::string& description)
      : CContourConfigBase(configItem, description, folder) {}

  uint32_t m_nFlags = 0;
  LineSettings m_Lines;
  ShadingSettings m_Shading;
};

class CContourFolder : public CContourConfigBase {
 public:
  explicit CContourFolder(const std::string& name)
      : CContourConfigBase(folderItem, name, nullptr) {}
  // A copy with copies of the configurations, which name the copy as their folder.
  std::unique_ptr<CContourFolder> Clone() const;

  // A new configuration "New configuration", added at the end of the folder.
  CContourConfig* AddNewConfiguration();
  // Adds a configuration made elsewhere at the end; the folder becomes its parent.
  CContourConfig* Add(std::unique_ptr<CContourConfig> config);
  // Deletes the configuration when the folder holds it; false otherwise.
  bool Remove(const CContourConfig* config);
  // The first configuration of that description, or null (whole names compared).
  CContourConfig* FindConfig(const std::string& description) const;
  const std::vector<std::unique_ptr<CContourConfig>>& GetConfigs() const { return m_Configs; }

 private:
  std::vector<std::unique_ptr<CContourConfig>> m_Configs;
};
