// Error numbers and texts of the turbine renderer and its geometry reader.
#define QVERR_REND_NOT_TURBINE_DATA      15521 // The file is not turbine data, a value line has no "=" or the geometry exceeds a table of the renderer
#define QVERR_REND_OPEN                  15522 // Could not open the turbine geometry file
#define QVERR_REND_READ                  15523 // Could not read a line of the turbine geometry (the file may be truncated)
#define QVERR_REND_PANELS                15524 // The turbine geometry has more than 10000 panels
#define QVERR_REND_TOWER_SECTIONS        15525 // The tower has more than 64 sections
#define QVERR_REND_BLADE_SECTIONS        15526 // The blade has more than 64 sections
#define QVERR_REND_NACELLE_ROWS          15527 // The nacelle parts have more than 128 rows together
#define QVERR_REND_NACELLE_POINTS        15528 // A nacelle part has more than 32 points per row
#define QVERR_REND_CORNER_NORMAL         15529 // A corner normal of the turbine geometry cannot be formed
#define QVERR_REND_TOWER_PANEL           15530 // A tower panel has no area
#define QVERR_REND_BLADE_PANEL           15531 // A blade panel has no area
#define QVERR_REND_HUB_PANEL             15532 // A hub panel has no area
#define QVERR_REND_DISC_PANEL            15533 // A disc panel has no area
#define QVERR_REND_NACELLE_PANEL         15534 // A nacelle panel has no area
#define QVERR_REND_NACELLE_COUNT         15535 // The number of nacelle parts differs from NoOfNacelles
