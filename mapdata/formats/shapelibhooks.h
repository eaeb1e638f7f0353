#pragma once
// The file hooks the shapefile and table readers hand to shapelib: files are found by
// their names in any case (a shapefile copied from Windows may be Hills.Shp with
// Hills.Shx and Hills.Dbf, names shapelib tries only in lower and upper case), and
// shapelib's own error lines stay quiet, since the readers report by error number.
#include <shapefil.h>

namespace qv {

SAHooks ReadHooks();

}  // namespace qv
