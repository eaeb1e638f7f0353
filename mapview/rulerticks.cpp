#include "mapview/rulerticks.h"

int64_t FloorDiv(int64_t a, int64_t b) {
  int64_t q = a / b;
  if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
  return q;
}

int64_t FloorMod(int64_t a, int64_t b) { return a - FloorDiv(a, b) * b; }

bool MakeRulerRange(RulerRange& range, int32_t mapStart, int32_t mapEnd, int32_t majorStep,
                    int32_t minorStep, int32_t subdivisions, int32_t deviceStart,
                    int32_t deviceEnd) {
  return false;
}

RulerLayout LayoutRuler(const RulerRange& range, double offset, int32_t deviceShift) {
  return {};
}
