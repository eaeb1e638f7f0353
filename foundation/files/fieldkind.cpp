#include "foundation/files/fieldkind.h"

#include <cmath>

namespace qvfile {

bool FieldHolds(const FieldKind& kind, double value) {
  // A subnormal number is none a writer means, and divides into infinity.
  if (!std::isfinite(value) || std::fpclassify(value) == FP_SUBNORMAL) return false;
  if (kind.lowOpen ? !(value > kind.low) : !(value >= kind.low)) return false;
  return value <= kind.high;
}

namespace {

FieldReadObserver& Observer() {
  static thread_local FieldReadObserver observer = nullptr;
  return observer;
}

}  // namespace

void SetFieldReadObserver(FieldReadObserver observer) { Observer() = observer; }

void NoteFieldRead(const std::string& line, const FieldKind& kind, FieldRead read) {
  if (FieldReadObserver o = Observer()) o(line, kind, read);
}

}  // namespace qvfile
