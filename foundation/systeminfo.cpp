/*
 * Builds the system description from three texts: the contents of os-release, the kernel release
 * and the machine name. DescribeWindows collects them from the running system and hands them to
 * DescribeFrom, which does the parsing and fills the members without touching the system, so given
 * texts always lead to the same result. The helpers bound and filter the texts on their way into
 * the record and the description line.
 */
#include "foundation/systeminfo.h"

#include <cstdio>
#include <map>
#include <sys/utsname.h>

namespace {

constexpr size_t kMaxOsRelease = 64 * 1024;
constexpr size_t kMaxField = 200;

std::string ReadBounded(const char* path) {
  std::string text;
  if (FILE* f = std::fopen(path, "rb")) {
    char buf[4096];
    size_t n;
    // The size is tested before a read, so the last block may carry the text past the limit; the
    // resize below cuts it back. A file that cannot be opened gives an empty text, which
    // DescribeWindows takes as the sign to try the second path.
    while (text.size() < kMaxOsRelease && (n = std::fread(buf, 1, sizeof buf, f)) > 0)
      text.append(buf, n);
    std::fclose(f);
  }
  if (text.size() > kMaxOsRelease) text.resize(kMaxOsRelease);
  return text;
}

// Control characters dropped and the length bounded, since the texts go into logs.
std::string Clean(const std::string& text) {
  std::string clean;
  // The cast matters where char is signed: without it the bytes of UTF-8 letters would count as
  // negative and be dropped.
  for (char c : text)
    if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F) clean.push_back(c);
  while (!clean.empty() && clean.back() == ' ') clean.pop_back();
  if (clean.size() > kMaxField) clean.resize(kMaxField);
  return clean;
}

// One value of an os-release line: shell-style, bare or in single or double quotes
// (with backslash escapes in the latter).
std::string Unquote(const std::string& raw) {
  // Quotes are removed wherever they stand and the pieces joined, so a"b c"d gives ab cd. A
  // backslash takes the next character literally except inside single quotes, where it is ordinary
  // text.
  std::string out;
  char quote = 0;
  for (size_t i = 0; i < raw.size(); ++i) {
    const char c = raw[i];
    if (quote == 0 && (c == '"' || c == '\'')) {
      quote = c;
    } else if (quote != 0 && c == quote) {
      quote = 0;
    } else if (c == '\\' && quote != '\'' && i + 1 < raw.size()) {
      out.push_back(raw[++i]);
    } else {
      out.push_back(c);
    }
  }
  return Clean(out);
}

std::map<std::string, std::string> ParseOsRelease(const std::string& text) {
  std::map<std::string, std::string> fields;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(pos, end - pos);
    pos = end + 1;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const size_t eq = line.find('=');
    // Lines without a key, and comments even when they hold an equals sign, are skipped. When a
    // key occurs twice the later line wins.
    if (eq == std::string::npos || eq == 0 || line[0] == '#') continue;
    fields[line.substr(0, eq)] = Unquote(line.substr(eq + 1));
  }
  return fields;
}

uint16_t ArchitectureOf(const std::string& machine) {
  if (machine == "x86_64" || machine == "amd64") return PROCESSOR_ARCHITECTURE_AMD64;
  // The exact name "arm64" must be tested before the "arm" prefix below, which would otherwise
  // report it as 32-bit ARM; the prefix is meant for names such as "armv7l".
  if (machine == "aarch64" || machine == "arm64") return PROCESSOR_ARCHITECTURE_ARM64;
  if (machine == "ia64") return PROCESSOR_ARCHITECTURE_IA64;
  if (machine.size() == 4 && machine[0] == 'i' && machine.substr(2) == "86")
    return PROCESSOR_ARCHITECTURE_INTEL;
  if (machine.rfind("arm", 0) == 0) return PROCESSOR_ARCHITECTURE_ARM;
  return PROCESSOR_ARCHITECTURE_UNKNOWN;
}

bool Is64BitMachine(const std::string& machine) {
  // The two names listed are 64-bit machines whose names do not contain "64".
  return machine.find("64") != std::string::npos || machine == "s390x" || machine == "alpha";
}

// The kernel release "6.1.0-18-amd64" as 60100 (major, minor and patch, two digits
// each below the major), kept to the record's build field.
uint32_t BuildFromRelease(const std::string& release) {
  unsigned major = 0, minor = 0, patch = 0;
  std::sscanf(release.c_str(), "%u.%u.%u", &major, &minor, &patch);
  // Clamping keeps a large part from spilling into the next one: 5.15.167 gives 51599, not 51667.
  // Parts that sscanf does not reach stay 0, so "6.1-rc3" gives 60100.
  if (minor > 99) minor = 99;
  if (patch > 99) patch = 99;
  return major * 10000u + minor * 100u + patch;
}

}  // namespace

bool CSystemInfo::DescribeFrom(const std::string& osRelease, const std::string& release,
                               const std::string& machine) {
  *this = CSystemInfo();
  const auto fields = ParseOsRelease(osRelease);
  auto field = [&](const char* key) {
    auto it = fields.find(key);
    return it == fields.end() ? std::string() : it->second;
  };
  m_strDistribution = field("PRETTY_NAME");
  // PRETTY_NAME usually includes the version already, so VERSION is appended only to the plain
  // NAME.
  if (m_strDistribution.empty()) {
    m_strDistribution = field("NAME");
    const std::string version = field("VERSION");
    if (!m_strDistribution.empty() && !version.empty()) m_strDistribution += " " + version;
  }
  if (m_strDistribution.empty()) m_strDistribution = "Linux";

  m_osvi.dwMajorVersion = 10;
  m_osvi.dwMinorVersion = 0;
  m_osvi.dwBuildNumber = BuildFromRelease(release);
  m_osvi.dwPlatformId = VER_PLATFORM_WIN32_NT;
  m_osvi.szCSDVersion = "kernel " + Clean(release);
  m_osvi.wProductType = VER_NT_WORKSTATION;
  m_bOsVersionInfoEx = true;
  m_si.wProcessorArchitecture = ArchitectureOf(machine);
  m_b64Bit = Is64BitMachine(machine);

  m_strDescription = m_strDistribution + " ";
  m_strDescription += m_b64Bit ? "64-bit " : "32-bit ";
  m_strDescription += m_osvi.szCSDVersion;
  const std::string cleanMachine = Clean(machine);
  if (!cleanMachine.empty()) m_strDescription += " " + cleanMachine;
  return true;
}

bool CSystemInfo::DescribeWindows() {
  utsname u{};
  if (uname(&u) != 0) {
    *this = CSystemInfo();
    return false;
  }
  std::string osRelease = ReadBounded("/etc/os-release");
  // An empty first file is treated like a missing one. If both give nothing, DescribeFrom falls
  // back to "Linux".
  if (osRelease.empty()) osRelease = ReadBounded("/usr/lib/os-release");
  return DescribeFrom(osRelease, u.release, u.machine);
}
