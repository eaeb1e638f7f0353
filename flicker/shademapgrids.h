#pragma once
// The flicker map's two grids in the run's Results folder: BASE.KGM ("KGM1", one level, the
// hours from all turbines together) and BASE.KTM ("KTM1", one level per turbine). Both are
// written before either replaces the grids of an earlier map, so that a failed write leaves
// the last map as it was.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class CGridData;
class CQVShadowMapCalc;

// The run file's folder, "Results" and its base name, without an extension.
std::string ShadeMapGridStem(const std::string& runPath);

// Makes the grid object each file is written through; tests hand in one that fails.
using ShadeGridMaker = std::function<std::unique_ptr<CGridData>()>;

// Writes both grids of a finished map. False with the failing file's path and the grid's
// error text in message; the earlier grids then stay as they were and no new file is left.
bool WriteShadeMapGrids(const CQVShadowMapCalc& map, const std::string& runPath, std::string& message,
                        const ShadeGridMaker& make = {});
