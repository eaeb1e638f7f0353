# Every file reader's fuzz target: qv_fuzz_target(NAME SOURCE LIBRARIES...). The fuzz preset
# builds each as a libFuzzer program (fuzz_NAME); the normal test build links the same
# sources into tests/fuzz's replay of the inputs kept under tests/data/fuzz/NAME.
qv_fuzz_target(gridfile terrain/grids/gridfile_fuzz.cpp qv_terrain)
qv_fuzz_target(dafile terrain/grids/dafile_fuzz.cpp qv_terrain)
qv_fuzz_target(maparchive mapdata/archive/maparchive_fuzz.cpp qv_mapdata)
qv_fuzz_target(pngtile mapdata/archive/pngtile_fuzz.cpp qv_mapdata)
qv_fuzz_target(dxf mapdata/formats/dxf_fuzz.cpp qv_terrain qv_mapdata)
qv_fuzz_target(e00 mapdata/formats/e00_fuzz.cpp qv_terrain qv_mapdata)
qv_fuzz_target(ntf mapdata/formats/ntf_fuzz.cpp qv_terrain qv_mapdata)
qv_fuzz_target(wasp mapdata/formats/wasp_fuzz.cpp qv_terrain qv_mapdata)
qv_fuzz_target(shapefile mapdata/formats/shapefile_fuzz.cpp qv_terrain qv_mapdata)
qv_fuzz_target(qvcontour terrain/contours/qvcontour_fuzz.cpp qv_terrain qv_mapdata)
qv_fuzz_target(project datadocs/project_fuzz.cpp qv_datadocs)
qv_fuzz_target(layout datadocs/layout_fuzz.cpp qv_datadocs)
qv_fuzz_target(rose datadocs/rose_fuzz.cpp qv_datadocs)
qv_fuzz_target(turbine datadocs/turbine_fuzz.cpp qv_datadocs)
qv_fuzz_target(turbinegeometry datadocs/turbinegeometry_fuzz.cpp qv_datadocs)
