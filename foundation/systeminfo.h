#pragma once
// The operating-system description: this Linux system told in the shape of the Windows
// version record, so that callers testing the platform id (NT family) and the major
// version (above 4) take the paths they take on current systems, and a one-line text
// for the diagnostic logs.
#include <cstdint>
#include <string>

// Platform ids and the fields of the version record that callers read.
constexpr uint32_t VER_PLATFORM_WIN32s = 0;
constexpr uint32_t VER_PLATFORM_WIN32_WINDOWS = 1;
constexpr uint32_t VER_PLATFORM_WIN32_NT = 2;
constexpr uint8_t VER_NT_WORKSTATION = 1;

constexpr uint16_t PROCESSOR_ARCHITECTURE_INTEL = 0;
constexpr uint16_t PROCESSOR_ARCHITECTURE_ARM = 5;
constexpr uint16_t PROCESSOR_ARCHITECTURE_IA64 = 6;
constexpr uint16_t PROCESSOR_ARCHITECTURE_AMD64 = 9;
constexpr uint16_t PROCESSOR_ARCHITECTURE_ARM64 = 12;
constexpr uint16_t PROCESSOR_ARCHITECTURE_UNKNOWN = 0xFFFF;

struct OsVersionRecord {
  uint32_t dwMajorVersion = 0;
  uint32_t dwMinorVersion = 0;
  uint32_t dwBuildNumber = 0;
  uint32_t dwPlatformId = 0;
  std::string szCSDVersion;  // the service-pack text; here the kernel
  uint16_t wServicePackMajor = 0;
  uint16_t wServicePackMinor = 0;
  uint16_t wSuiteMask = 0;
  uint8_t wProductType = 0;
};

struct NativeSystemRecord {
  uint16_t wProcessorArchitecture = PROCESSOR_ARCHITECTURE_UNKNOWN;
};

class CSystemInfo {
 public:
  CSystemInfo() = default;
  ~CSystemInfo() = default;

  // Reads the system once and builds the description: the distribution (from
  // os-release), the bitness, the kernel release and the machine, each but the last
  // followed by a blank ("Debian GNU/Linux 12 (bookworm) 64-bit kernel 6.1.0-18-amd64
  // x86_64"). The record reports the NT family, version 10.0, a workstation. False
  // only when the kernel cannot be asked (uname fails); the members are then zero.
  bool DescribeWindows();
  // The same from given texts: an os-release file's contents and the kernel's name
  // fields. A missing or unreadable os-release names the system "Linux".
  bool DescribeFrom(const std::string& osRelease, const std::string& release,
                    const std::string& machine);

  std::string GetDescription() const { return m_strDescription; }
  const OsVersionRecord& GetVersionRecord() const { return m_osvi; }
  const NativeSystemRecord& GetNativeSystemRecord() const { return m_si; }
  bool HasExtendedRecord() const { return m_bOsVersionInfoEx; }
  int32_t GetProductCode() const { return m_nProductType; }
  bool IsNTFamily() const { return m_osvi.dwPlatformId == VER_PLATFORM_WIN32_NT; }
  bool Is64Bit() const { return m_b64Bit; }
  const std::string& GetDistribution() const { return m_strDistribution; }

 private:
  OsVersionRecord m_osvi;
  NativeSystemRecord m_si;
  bool m_bOsVersionInfoEx = false;
  int32_t m_nProductType = 0;  // no edition: the edition table adds nothing
  bool m_b64Bit = false;
  std::string m_strDistribution;
  std::string m_strDescription;
};
