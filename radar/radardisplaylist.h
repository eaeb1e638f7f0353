#pragma once
// The groups of a run's members (radars, or the ZVI's turbines) shown one by one: every
// non-empty combination of members is a group with its own colour, intensity, style,
// hatch interval and labels. Groups are ordered by size, then by mask: the single members
// first in their order, then the pairs, and so on. Colours are red + 256 green + 65536 blue.
//
// The list is built over a member count and the members' labels, so it needs no run.
#include <cstdint>
#include <string>
#include <vector>

class CRadarDisplayList {
public:
  // Groups are built for at most this many members (255 groups); a larger run gets none.
  static constexpr int32_t kMaxMembers = 8;
  static constexpr int32_t kTableSize = 256;
  enum Preset : int32_t { presetStandard = 0, presetThreeColour = 2 };

  CRadarDisplayList() = default;
  virtual ~CRadarDisplayList() = default;
  CRadarDisplayList(const CRadarDisplayList&) = delete;
  CRadarDisplayList& operator=(const CRadarDisplayList&) = delete;

  // Frees the groups and labels; member and group counts, BlendType, Custom and UseHatch 0.
  void Clear();
  // Rebuilds every group for the members (labels[k] of member k + 1; missing or empty
  // ones read "Radar k+1"). Returns the group count, 2^n - 1, or 0 for no members or more
  // than kMaxMembers.
  int32_t Build(int32_t members, const std::vector<std::string>& labels,
                int32_t preset = presetStandard);
  // Recomputes every group's colour and intensity by the blend rule; a blend type of 2 or
  // less replaces BlendType. Null tables (kTableSize entries each) mean the standard ones.
  int32_t Recolour(int32_t blendType, const int32_t* colours = nullptr,
                   const int32_t* intensities = nullptr, const int32_t* include = nullptr);
  // Recomputes the labels from the members' labels.
  void Relabel(const std::vector<std::string>& labels);
  // Rebuilds for the other list's members and, with equal group counts, takes its
  // settings, groups and labels.
  void CopyFrom(const CRadarDisplayList& other);

  // The group's colour channels; with blend, each moved toward white by the intensity.
  void GetGroupColour(int32_t group, bool blend, int32_t& red, int32_t& green, int32_t& blue) const;
  int32_t GetBlendedColour(int32_t group) const;
  // The number of shown groups, or the sum of their sizes.
  int32_t CountDisplayed(bool bySize) const;

  // Labels; an index outside the groups throws std::out_of_range.
  std::string GetLabel(int32_t group) const;
  std::string GetNumberLabel(int32_t group) const;
  std::string GetCompactNumberLabel(int32_t group) const;
  std::string GetListLabel(int32_t group) const;
  // Line k (from 0) of the label broken after each '+' when multiLine and the group has
  // more than one member; else the label.
  std::string GetLabelLine(int32_t group, int32_t line, bool multiLine) const;
  std::string GetLongestNumberLabel() const;
  std::string GetLongestListLabel() const;
  std::string GetLongestLabel(bool multiLine) const;
  std::string GetLongestLabelLine() const;

  int32_t GetMemberCount() const { return m_nMembers; }
  int32_t GetGroupCount() const { return m_nGroups; }
  // The members' labels the list was built or relabelled with.
  const std::vector<std::string>& GetMemberLabels() const { return m_MemberLabels; }

  // The blend rule for a mask over the tables.
  static void BlendMask(int32_t mask, int32_t blendType, const int32_t* colours,
                        const int32_t* intensities, const int32_t* include, int32_t& colour,
                        int32_t& intensity);

  static const int32_t* StandardColours();
  static const int32_t* StandardIntensities();
  static const int32_t* StandardInclude();  // also the default Style and Interval
  static const int32_t* PresetColours();
  static const int32_t* PresetIntensities();

  int32_t BlendType = 0;  // 0 darkest channel, 1 brightest, 2 average
  int32_t Custom = 0;
  int32_t UseHatch = 0;
  std::vector<int32_t> Show;
  std::vector<int32_t> Mask;
  std::vector<int32_t> Size;
  std::vector<int32_t> Intensity;
  std::vector<int32_t> Interval;
  std::vector<int32_t> Style;
  std::vector<int32_t> Colour;
  std::vector<std::string> Labels;
  std::vector<std::string> NumberLabels;

private:
  void CheckIndex(int32_t group) const;

  int32_t m_nMembers = 0;
  int32_t m_nGroups = 0;
  std::vector<std::string> m_MemberLabels;
};
