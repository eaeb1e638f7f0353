/*
 * Fills the parameter table with its starting values and carries the three real-world parameters
 * and their height into its slots and back.
 */
#include "datadocs/timeseriesdefs/tsdefinition.h"

namespace {
struct Slot {
  int32_t position;
  float minimum, maximum;
};
// Positions and valid ranges of the seven parameters, in raw data units.
constexpr Slot kSlots[kTSParameters] = {{1, 0.0f, 80.0f},   {0, 0.0f, 80.0f},
                                        {0, 0.0f, 6400.0f}, {0, 0.0f, 6400.0f},
                                        {2, 0.0f, 360.0f},  {0, -50.0f, 50.0f},
                                        {0, 500.0f, 1500.0f}};

// Scale and Offset are left out on purpose of the caller's slot: the target keeps its own.
void Take(CTSParameter& to, const CTSParameter& from) {
  to.Position = from.Position;
  to.End = from.End;
  to.Minimum = from.Minimum;
  to.Maximum = from.Maximum;
}
}  // namespace

// RealWorld is not touched, so its values can be copied into the table right after a reset.
void CTimeSeriesDefinition::ResetParameters() {
  for (size_t i = 0; i < Params.size(); ++i) {
    Params[i].Position = kSlots[i].position;
    Params[i].End = 0;
    Params[i].Minimum = kSlots[i].minimum;
    Params[i].Maximum = kSlots[i].maximum;
  }
  Other.VelHeight1 = Other.VelHeight2 = 0.0f;
  Other.StdDeviation = 0;
}

// Slots other than these three keep their contents, so a caller wanting only real-world data
// resets first.
void CTimeSeriesDefinition::CopyRealWorldToParameters() {
  Take(Params[kTSVel1], RealWorld.Speed);
  Take(Params[kTSDir], RealWorld.Direction);
  Take(Params[kTSTemp], RealWorld.Sun);
  Other.VelHeight1 = RealWorld.Height;
}

// The exact reverse, used after reading; the sun comes from the temperature slot.
void CTimeSeriesDefinition::CopyParametersToRealWorld() {
  Take(RealWorld.Speed, Params[kTSVel1]);
  Take(RealWorld.Direction, Params[kTSDir]);
  Take(RealWorld.Sun, Params[kTSTemp]);
  RealWorld.Height = Other.VelHeight1;
}
