// Error numbers and texts of the readers of outside terrain grids.
#define QVERR_GF_HEADER_KEYWORDS          15029 // The grid header has fewer than five of its keywords, or no cell size
#define QVERR_GF_NO_FILE                  15243 // No grid file was given
#define QVERR_GF_NO_POINTS                15244 // The file holds no data points
#define QVERR_GF_TOO_FEW_NODES            15245 // The grid has fewer than two columns or rows
#define QVERR_GF_CELL_SIZES               15246 // The west-east and south-north cell sizes differ
#define QVERR_GF_SHORT_ROW                15248 // Too few points for a grid, or a data row that could not be read completely
#define QVERR_GF_REPEATED_POINTS          15249 // The points repeat the same position: no direction of the data rows
#define QVERR_GF_NO_DIRECTION             15250 // No direction of the data rows could be found
#define QVERR_GF_TOO_LARGE                15251 // The grid is too large: at most 25000 points a side can be converted
#define QVERR_GF_NOT_A_SPEED              15253 // A wind speed in the file is not a number, or none that any wind has
