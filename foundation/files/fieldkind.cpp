#include "foundation/files/fieldkind.h"

#include <cmath>

namespace qvfile {

bool FieldHolds(FieldKind kind, double value) {
  if (!std::isfinite(value)) return false;
  const auto within = [value](double limit) { return std::fabs(value) <= limit; };
  switch (kind) {
    case FieldKind::number:
      return true;
    case FieldKind::metres:
      return within(1e8);
    case FieldKind::degrees:
      return within(360);
    case FieldKind::latitude:
      return within(90);
    case FieldKind::longitude:
      return within(180);
    case FieldKind::arcPart:
      return within(60);
    case FieldKind::timeZone:
      return within(12);
    case FieldKind::fraction:
      return within(1);
    case FieldKind::windSpeed:
      return within(1000);
  }
  return true;
}

}  // namespace qvfile
