/*
 * Checks the system description built from the os-release text, the kernel release and the machine
 * name, and the Windows-style version records filled along with it. DescribeFrom takes the three
 * strings directly, so foreign systems can be tested anywhere; DescribeWindows is compared with
 * what uname reports here.
 */
#include "foundation/systeminfo.h"

#include <gtest/gtest.h>

#include <sys/utsname.h>

namespace {

TEST(SystemInfoTest, DescriptionFollowsTheOsReleaseAndTheKernel) {
  struct Case {
    const char* osRelease;
    const char* release;
    const char* machine;
    const char* description;
    uint16_t architecture;
  };
  // PRETTY_NAME wins over NAME; without it NAME and VERSION are joined, and an empty text gives
  // Linux. The machine name decides between 32-bit and 64-bit, also where the architecture stays
  // unknown, as for s390x. Of the escape sequence only the control characters go, so [2J remains.
  const Case cases[] = {
      {"PRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\nNAME=\"Debian GNU/Linux\"\n",
       "6.1.0-18-amd64", "x86_64",
       "Debian GNU/Linux 12 (bookworm) 64-bit kernel 6.1.0-18-amd64 x86_64",
       PROCESSOR_ARCHITECTURE_AMD64},
      // CR LF lines, single quotes, escapes, comments.
      {"# made by hand\r\nPRETTY_NAME='Fedora Linux 39'\r\n", "6.5.6", "aarch64",
       "Fedora Linux 39 64-bit kernel 6.5.6 aarch64", PROCESSOR_ARCHITECTURE_ARM64},
      {"NAME=Alpine\nVERSION=\"3.19 \\\"edge\\\"\"\n", "4.19.0", "i686",
       "Alpine 3.19 \"edge\" 32-bit kernel 4.19.0 i686", PROCESSOR_ARCHITECTURE_INTEL},
      {"NAME=Raspbian\n", "5.10.0", "armv7l", "Raspbian 32-bit kernel 5.10.0 armv7l",
       PROCESSOR_ARCHITECTURE_ARM},
      // Nothing readable: the system is still named, and control characters never reach a log.
      {"", "3.10.0", "s390x", "Linux 64-bit kernel 3.10.0 s390x", PROCESSOR_ARCHITECTURE_UNKNOWN},
      {"PRETTY_NAME=\"Evil\x1b[2J\x07 OS\"\n", "6.0", "riscv64",
       "Evil[2J OS 64-bit kernel 6.0 riscv64", PROCESSOR_ARCHITECTURE_UNKNOWN},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.description);
    CSystemInfo info;
    ASSERT_TRUE(info.DescribeFrom(c.osRelease, c.release, c.machine));
    EXPECT_EQ(info.GetDescription(), c.description);
    EXPECT_EQ(info.GetNativeSystemRecord().wProcessorArchitecture, c.architecture);
    // Whatever the kernel, callers stay on the paths of current systems.
    EXPECT_TRUE(info.IsNTFamily());
    EXPECT_GT(info.GetVersionRecord().dwMajorVersion, 4u);
    EXPECT_EQ(info.GetVersionRecord().wProductType, VER_NT_WORKSTATION);
    EXPECT_TRUE(info.HasExtendedRecord());
  }
}

TEST(SystemInfoTest, LongFieldsAreBoundedAndTheBuildCarriesTheKernelVersion) {
  CSystemInfo info;
  const std::string longName = "PRETTY_NAME=" + std::string(5000, 'x') + "\n";
  ASSERT_TRUE(info.DescribeFrom(longName, "6.18.44-fc", "x86_64"));
  EXPECT_LE(info.GetDistribution().size(), 200u);
  // 6.18.44 becomes 61844, which is 6 * 10000 + 18 * 100 + 44; the suffix -fc adds nothing.
  EXPECT_EQ(info.GetVersionRecord().dwBuildNumber, 61844u);
}

TEST(SystemInfoTest, DescribesThisSystem) {
  utsname u{};
  ASSERT_EQ(uname(&u), 0);
  CSystemInfo info;
  ASSERT_TRUE(info.DescribeWindows());
  EXPECT_NE(info.GetDescription().find(std::string("kernel ") + u.release), std::string::npos)
      << info.GetDescription();
  // The description must start with the distribution name, as rfind from position 0 matches
  // nowhere else.
  EXPECT_EQ(info.GetDescription().rfind(info.GetDistribution() + " ", 0), 0u);
  // Compares with the pointer size of this process, which can be 32-bit under a 64-bit kernel.
  EXPECT_EQ(info.Is64Bit(), sizeof(void*) == 8);
  EXPECT_TRUE(info.IsNTFamily());
  EXPECT_GT(info.GetVersionRecord().dwMajorVersion, 4u);
}

}  // namespace
