/*
 * Writes the chart titles and their flags as one tagged section and reads them back key by key in
 * the same order. TextInput fills the members directly, so a false return leaves the values read
 * before the failing key in place.
 */
#include "datadocs/settings/graphtitles.h"

#include "datadocs/keyio.h"
#include "foundation/files/datastream.h"

void QVGraphTitles::TextOutput(CDataStream& s) const {
  s.OutputTag("[GRAPHTITLES]");
  s.OutputKey("Main", Main);
  s.OutputKey("Sub1", Sub1);
  s.OutputKey("Sub2", Sub2);
  s.OutputKey("XAxis", XAxis);
  s.OutputKey("Yaxis", Yaxis);
  // The names and their order must match the table in TextInput, which reads one flag after
  // another; an entry moved or added in one table alone makes the reading fail at that key.
  const std::pair<const char*, int32_t> flags[] = {
      {"MainCustom", MainCustom}, {"Sub1Custom", Sub1Custom},   {"Sub1Show", Sub1Show},
      {"Sub2Custom", Sub2Custom}, {"Sub2Show", Sub2Show},       {"XAxisCustom", XAxisCustom},
      {"YAxisCustom", YAxisCustom}};
  for (const auto& f : flags) s.OutputInt(f.first, "%ld", f.second);
  s.OutputTag("[ENDGRAPHTITLES]");
}

bool QVGraphTitles::TextInput(CDataStream& s) {
  if (!s.InputTag("[GRAPHTITLES]") || !s.InputString("Main", Main) ||
      !s.InputString("Sub1", Sub1) || !s.InputString("Sub2", Sub2) ||
      !s.InputString("XAxis", XAxis) || !s.InputString("Yaxis", Yaxis))
    return false;
  std::pair<const char*, int32_t*> flags[] = {
      {"MainCustom", &MainCustom}, {"Sub1Custom", &Sub1Custom},   {"Sub1Show", &Sub1Show},
      {"Sub2Custom", &Sub2Custom}, {"Sub2Show", &Sub2Show},       {"XAxisCustom", &XAxisCustom},
      {"YAxisCustom", &YAxisCustom}};
  for (auto& f : flags)
    if (!s.InputValue(f.first, "%ld", f.second, qvfile::FieldKind::code)) return false;
  return s.InputTag("[ENDGRAPHTITLES]");
}
