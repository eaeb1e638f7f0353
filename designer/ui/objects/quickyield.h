#pragma once
// The location editor's quick energy yield: the designer's own yield calculation on the
// open layout with the project's default settings, the designer's wind distribution (or
// the settings' own rose file) and the wind flow the settings name. The layout is held
// while it runs, so that the photomontage program cannot change it meanwhile.
#include <string>

class CQVLayR5Doc;
class CQVLayView;
class CQVRoseDoc;

// The yield line: "Yield=%7.3f GWh" of the total, or "Failure" when the run failed. An
// empty text when a check stopped it after its message (the line then stays as it was).
std::string RunQuickYield(CQVLayR5Doc& doc, CQVRoseDoc& roseDoc, CQVLayView& view, bool pre42);
