/*
 * Registers GDAL's drivers once, even when several threads ask together, and gives file extensions
 * in a form that compares without regard to case.
 */
#include "foundation/images/gdalsupport.h"

#include "platform/paths.h"

#include <cctype>
#include <mutex>

namespace qvgdal {

void RegisterDrivers() {
  static std::once_flag once;
  std::call_once(once, [] { GDALAllRegister(); });
}

std::string UpperExtension(const std::string& path) {
  const size_t sep = plat::LastSeparator(path);
  const size_t dot = path.rfind('.');
  if (dot == std::string::npos || (sep != std::string::npos && dot < sep)) return {};
  std::string ext = path.substr(dot + 1);
  // The cast matters: toupper is undefined for negative char values.
  for (auto& c : ext) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return ext;
}

}  // namespace qvgdal
