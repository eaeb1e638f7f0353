/*
 * Turns the turbine file names of a layout, or one override file, into numbered types and loads
 * the data of each. InitFromLayout and InitFromNames clear the old state, take one file per
 * turbine, number the distinct files through InitFileList, check that they exist and, where
 * wanted, read them; SetOverrideFile fills the lists itself. Type t is entry t - 1 in the files,
 * the names and the loaded data alike, so these must grow in the same order. Lookups go from
 * turbine to type to data, and an override type replaces whatever number is asked for.
 */
#include "datadocs/turbines/wturblist.h"

#include "datadocs/keyio.h"
#include "datadocs/layout/layout.h"
#include "datadocs/turbines/wturbdata.h"
#include "platform/messagebox.h"
#include "platform/paths.h"

#include <strings.h>

CWTurbList::CWTurbList() = default;
CWTurbList::~CWTurbList() { RemoveAll(); }

// Ends the life of the objects behind the pointers that LoadType and the data getters gave out, as
// the list owns them.
void CWTurbList::RemoveAll() {
  for (auto& t : m_types) t->ResetData();
  m_types.clear();
  m_turbineFiles.clear();
  m_typeFiles.clear();
  m_typeNames.clear();
  m_turbineTypes.clear();
  m_nTurbineCount = 0;
  m_nOverrideType = 0;
}

// The third flag here is allRequired, while in the four-argument form it is overridePossible, so a
// call changed from one to the other needs its flags moved.
bool CWTurbList::InitFromLayout(const CLayout* group, bool read, bool allRequired) {
  return InitFromLayout(group, read, false, allRequired);
}

namespace {

void ShowNoTypes(bool overridePossible) {
  plat::MessageBox(std::string("There are no turbines types specified in the layout.\n\n"
                               "Please edit the layout and re-specify the turbines") +
                       (overridePossible ? "\nor select an override turbine in the run data." : "."),
                   {}, plat::Buttons::Ok, plat::Icon::Exclamation);
}

}  // namespace

bool CWTurbList::InitFromLayout(const CLayout* group, bool read, bool overridePossible,
                                bool allRequired) {
  RemoveAll();
  int withFile = group ? group->GetFileList(&m_turbineFiles) : 0;
  if (withFile == 0) {
    if (!allRequired) return true;
    ShowNoTypes(overridePossible);
    return false;
  }
  // A null group has already returned above, as it counts as no files.
  const int total = group->GetCount();
  if (allRequired && withFile < total) {
    plat::MessageBox(qvdd::Fmt("There are a total of %d turbines", total) +
                         qvdd::Fmt(" - %d do not have a turbine specified.\n\n", total - withFile) +
                         "Either none or all must be specified.\n\n"
                         "Please edit the layout and re-specify the turbines" +
                         (overridePossible ? " or select an override turbine in the run data."
                                           : "."),
                     {}, plat::Buttons::Ok, plat::Icon::Exclamation);
    return false;
  }
  if (InitFileList() < 1) {
    plat::MessageBox("Critical failure in InitFileList() - please contact Kelmor.");
    return false;
  }
  if (!CheckFilesExist()) return false;
  // Without read the types are numbered but hold no data, so GetTypeData gives null.
  return read ? ReadTurbineFiles() : true;
}

// names must not be this list's own GetTypeFiles(), which RemoveAll empties before the copy is
// made.
bool CWTurbList::InitFromNames(const std::vector<std::string>& names) {
  RemoveAll();
  m_turbineFiles = names;
  if (names.empty()) {
    ShowNoTypes(true);
    return false;
  }
  if (InitFileList() < 1) {
    plat::MessageBox("Critical failure in InitFileList() - please contact Kelmor.");
    return false;
  }
  return CheckFilesExist() && ReadTurbineFiles();
}

int CWTurbList::InitFileList() {
  m_typeFiles.clear();
  m_turbineTypes.clear();
  if (m_turbineFiles.empty()) return 0;
  m_nTurbineCount = static_cast<int32_t>(m_turbineFiles.size());
  m_turbineTypes.reserve(m_turbineFiles.size());
  // The spelling met first is kept: a.wtd, b.wtd, A.WTD give the types 1, 2, 1 and the type files
  // a.wtd, b.wtd.
  for (const auto& f : m_turbineFiles) {
    int32_t type = 0;
    for (size_t t = 0; t < m_typeFiles.size(); ++t) {
      if (m_typeFiles[t].size() == f.size() && strcasecmp(m_typeFiles[t].c_str(), f.c_str()) == 0) {
        type = static_cast<int32_t>(t + 1);
        break;
      }
    }
    if (type == 0) {
      m_typeFiles.push_back(f);
      type = static_cast<int32_t>(m_typeFiles.size());
    }
    m_turbineTypes.push_back(type);
  }
  return GetTypeCount();
}

bool CWTurbList::CheckFilesExist() {
  for (const auto& f : m_typeFiles) {
    if (f.empty() || !plat::IsPlainFile(f)) {
      plat::MessageBox("Could not find turbine file\n\n" + f);
      return false;
    }
  }
  return true;
}

// Appends to the loaded data and names, so it expects both to be empty. One bad file discards what
// was read, but the type files and turbine numbers stay, which also keeps f valid for the message.
bool CWTurbList::ReadTurbineFiles() {
  for (const auto& f : m_typeFiles) {
    if (!LoadType(f)) {
      for (auto& t : m_types) t->ResetData();
      m_types.clear();
      m_typeNames.clear();
      plat::MessageBox("Error reading turbine file\n\n" + f);
      return false;
    }
  }
  return true;
}

// The returned pointer is borrowed; it survives growth of the vector, since that moves the
// unique_ptr and not the object.
CWTurbData* CWTurbList::LoadType(const std::string& path) {
  auto data = std::make_unique<CWTurbData>();
  if (!data->OnOpenDocument(path)) return nullptr;
  m_typeNames.push_back(data->GetTitle());
  m_types.push_back(std::move(data));
  return m_types.back().get();
}

bool CWTurbList::SetOverrideFile(int32_t turbineCount, const std::string& path) {
  RemoveAll();
  if (path.empty()) {
    plat::MessageBox("Empty file name specified for override name.");
    return false;
  }
  m_turbineFiles.push_back(path);
  m_typeFiles.push_back(path);
  if (!CheckFilesExist() || !ReadTurbineFiles()) return false;
  // Set last, so a failed load leaves a count of 0 and no override in force.
  m_nTurbineCount = turbineCount;
  m_nOverrideType = m_types.empty() ? 0 : 1;
  return true;
}

// An override answers for any turbine number, even one out of range.
int32_t CWTurbList::GetTypeIndex(int32_t turbine) const {
  if (m_nOverrideType) return m_nOverrideType;
  if (turbine < 1 || turbine > m_nTurbineCount ||
      static_cast<size_t>(turbine) > m_turbineTypes.size())
    return 0;
  return m_turbineTypes[static_cast<size_t>(turbine - 1)];
}

CWTurbData* CWTurbList::GetTypeData(int32_t type) const {
  if (m_nOverrideType) type = m_nOverrideType;
  if (type < 1 || static_cast<size_t>(type) > m_types.size()) return nullptr;
  return m_types[static_cast<size_t>(type - 1)].get();
}

CWTurbData* CWTurbList::GetTurbineData(int32_t turbine) const {
  if (m_nOverrideType) return GetTypeData(m_nOverrideType);
  if (turbine < 1 || turbine > m_nTurbineCount) return nullptr;
  return GetTypeData(GetTypeIndex(turbine));
}

std::string CWTurbList::GetTypeFile(int32_t type) const {
  if (m_nOverrideType) type = m_nOverrideType;
  if (type < 1 || static_cast<size_t>(type) > m_typeFiles.size()) return {};
  return m_typeFiles[static_cast<size_t>(type - 1)];
}

std::string CWTurbList::GetTypeName(int32_t type) const {
  if (m_nOverrideType) type = m_nOverrideType;
  if (type < 1 || static_cast<size_t>(type) > m_typeNames.size()) return {};
  return m_typeNames[static_cast<size_t>(type - 1)];
}

// An unknown turbine becomes type 0, for which GetTypeName returns an empty name.
std::string CWTurbList::GetTurbineTypeName(int32_t turbine) const {
  return GetTypeName(GetTypeIndex(turbine));
}
