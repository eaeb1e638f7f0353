// Error numbers and texts of the readers and writers of outside map formats.
#define QVERR_MF_END_OF_FILE              15012 // The end of the file was reached in the middle of a record
#define QVERR_MF_NO_FILE                  15016 // There is no file to read
#define QVERR_MF_NO_SHAPES                15025 // The shape file holds no shapes
#define QVERR_MF_NTF_OUTSIDE_GRID         15252 // Grid record outside the grid
#define QVERR_MF_NTF_NO_CONTOUR_CLASS     15260 // The NTF data set has no contour feature class
#define QVERR_MF_NTF_POINT_COUNT          15261 // The number of coordinates in an NTF geometry record differs from its point count
#define QVERR_MF_NTF_NO_END_MARK          15262 // An NTF record has no end-of-record mark (%)
#define QVERR_MF_NTF_BEFORE_SECTION       15263 // An NTF data record comes before the section header
#define QVERR_MF_DXF_BAD_POINT            15264 // A DXF point is missing its x or y group
#define QVERR_MF_DXF_VERTEX_COUNT         15265 // The vertex count of a DXF LWPOLYLINE differs from its declared count
#define QVERR_MF_E00_NOT_EXPORT           15300 // The file does not begin with an ArcInfo export (EXP) section
#define QVERR_MF_E00_COMPRESSED           15301 // The ArcInfo export is compressed; only uncompressed exports can be read
#define QVERR_MF_E00_UNKNOWN_SECTION      15302 // Unknown section in the ArcInfo export
#define QVERR_MF_E00_ITEM_COUNT           15304 // The item definitions of an INFO table do not match its item count
#define QVERR_MF_ZERO_HEIGHTS_DECLINED    15305 // Reading stopped: no attribute was chosen for the contour heights
#define QVERR_MF_SHP_NOT_SHP              15310 // The file name does not end in .shp
#define QVERR_MF_SHP_MISSING              15311 // The shape file (.shp) does not exist
#define QVERR_MF_SHX_MISSING              15312 // The shape index file (.shx) does not exist
#define QVERR_MF_SHP_OPEN_FAILED          15313 // The shape file could not be opened or is not open
#define QVERR_MF_SHP_READ_FAILED          15314 // A shape could not be read from the shape file
#define QVERR_MF_DBF_NOT_DBF              15320 // The file name does not end in .dbf
#define QVERR_MF_DBF_MISSING              15321 // The attribute table (.dbf) does not exist
#define QVERR_MF_DBF_OPEN_FAILED          15322 // The attribute table (.dbf) could not be opened
#define QVERR_MF_DBF_NO_FIELDS            15323 // The attribute table (.dbf) has no fields
#define QVERR_MF_DBF_READ_FAILED          15324 // A record of the attribute table (.dbf) could not be read
