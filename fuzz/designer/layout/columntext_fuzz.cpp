// Column text files appended to a layout. The input's first line holds the append dialog's
// settings (format, header lines, points to read, the easting, northing and file name
// positions, whether file names are read, the kind of point), brought into the dialog's
// ranges; the rest is the file. Settings the dialog accepts read the file, and its points
// are appended to a layout, used and saved as the designer does.
#include "fuzz/datadocs/docfuzz.h"

#include "datadocs/layout/layout.h"
#include "datadocs/layout/qvlayout.h"
#include "designer/layout/columntextreader.h"
#include "designer/layout/layoutappend.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

volatile double g_sink;

int32_t Within(long v, int32_t low, int32_t high) {
  return static_cast<int32_t>(std::clamp<long>(v, low, high));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  qvfuzz::SetupDocuments();
  const std::string_view all(reinterpret_cast<const char*>(data), size);
  const size_t eol = all.find('\n');
  const std::string settings(all.substr(0, eol));
  const std::string_view file =
      eol == std::string_view::npos ? std::string_view() : all.substr(eol + 1);
  long v[11] = {0, 0, 0, 1, 1, 2, 2, 0, 1, 0, 0};
  std::sscanf(settings.c_str(), "%ld %ld %ld %ld %ld %ld %ld %ld %ld %ld %ld", &v[0], &v[1], &v[2],
              &v[3], &v[4], &v[5], &v[6], &v[7], &v[8], &v[9], &v[10]);
  CColumnTextReader reader;
  reader.m_nFormat = Within(v[0], 0, 1);
  reader.m_nHeaderLines = Within(v[1], 0, 1000000);
  reader.m_nPointsToRead = Within(v[2], 0, 10000);
  reader.m_nEastStart = Within(v[3], 0, 10000000);
  reader.m_nEastEnd = Within(v[4], 0, 10000000);
  reader.m_nNorthStart = Within(v[5], 0, 10000000);
  reader.m_nNorthEnd = Within(v[6], 0, 10000000);
  reader.m_nNameStart = Within(v[7], 0, 1000);
  reader.m_nNameEnd = Within(v[8], 0, 1000);
  reader.m_bReadFileNames = v[9] != 0;
  const auto kind = static_cast<AppendKind>(Within(v[10], 0, 2));
  std::string message;
  if (reader.Validate(kind == AppendKind::Turbines, message) != 0) return 0;
  std::vector<CColumnTextPoint> points;
  if (!reader.ReadFile(qvfuzz::WriteInput(file, "input.txt"), points, message)) {
    QV_FUZZ_CHECK(points.empty() && !message.empty());
    return 0;
  }
  QV_FUZZ_CHECK(!points.empty() && points.size() < size_t(CColumnTextReader::kMaxPoints));
  if (reader.m_nPointsToRead > 0) QV_FUZZ_CHECK(points.size() <= size_t(reader.m_nPointsToRead));

  CQVProject& owner = qvfuzz::OwnerProject();
  CQVLayout layout(&owner);
  if (!AppendColumnPoints(layout, kind, points, reader.m_bReadFileNames, &owner.GetMapRegion(),
                          COriginalTurbines{}))
    return 0;
  CLayout* group = layout.FindLayout(AppendGroupName(kind));
  QV_FUZZ_CHECK(group != nullptr && group->GetCount() == static_cast<int>(points.size()));
  double sum = 0;
  for (int i = 1; i <= group->GetCount(); ++i) {
    int32_t e = 0, n = 0;
    sum += group->GetLocation(i, e, n) + double(e) + n;
  }
  g_sink = sum;
  layout.OnSaveDocument(qvfuzz::Folder() + "/saved.QVL", true);
  return 0;
}
