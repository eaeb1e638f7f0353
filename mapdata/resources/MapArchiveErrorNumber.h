// Error numbers and texts of the tiled map archives, their tiles and display.
// 15002 (a called function failed), 15014 (file name) and 15015 (memory) are shared with the image texts.
#define QVERR_READ_FAILED                 10024 // Could not read from the file (it may be damaged or truncated)
#define QVERR_MA_CONTAINER_IDENT          15435 // The file is not an archive of this kind
#define QVERR_MA_CONTAINER_NOT_OPENED     15436 // The archive has not been opened
#define QVERR_MA_DIRECTORY_DAMAGED        15437 // The directory of the archive is damaged
#define QVERR_MA_DIRECTORY_ALLOC          15438 // The directory of the archive could not be extended
#define QVERR_MC_SOURCE_TYPE              15440 // The map image has neither a palette nor red, green and blue bands
#define QVERR_MC_INFO_RECORD              15441 // The map archive information could not be made
#define QVERR_MC_INDEX_RECORD             15442 // A map tile index record could not be made
#define QVERR_MC_TILE_ALLOC               15443 // A map tile image could not be allocated
#define QVERR_MC_TILE_WRITE               15445 // A map tile image could not be written to the archive
#define QVERR_MC_NO_ARCHIVE_WRITE         15446 // No archive open to write a map tile image
#define QVERR_MC_TILE_READ                15448 // A map tile image of the finer level could not be read
#define QVERR_MC_NO_ARCHIVE_READ          15449 // No archive open to read a map tile image
#define QVERR_MC_CREATE_FAILED            15450 // The map archive could not be created
#define QVERR_MC_CONTAINER_ALLOC          15451 // The map archive object could not be made
#define QVERR_MC_CONTAINER_OPEN           15452 // The map archive could not be opened
#define QVERR_MC_BAND_ALLOC               15453 // Not enough memory for the map image rows
#define QVERR_MC_LAST_TILE_ALLOC          15454 // Not enough memory for a map tile
#define QVERR_MC_NEXT_TILE_ALLOC          15455 // Not enough memory for a map tile of a coarser level
#define QVERR_MC_ROW_ALLOC                15456 // Not enough memory for a row of map tiles
#define QVERR_MA_CONTAINER_MEMORY         15471 // Not enough memory to open the map archive
#define QVERR_MA_NO_PATH                  15472 // No map archive name given
#define QVERR_MA_REOPEN_FAILED            15473 // The map archive could not be re-opened
#define QVERR_MA_REOPEN_NO_PATH           15474 // The map archive cannot be re-opened: it has no name
#define QVERR_MA_INFO_INVALID             15476 // The map archive information is not valid
#define QVERR_MA_INDEX_INVALID            15477 // A map tile index of the archive is not valid
#define QVERR_MA_LEVEL_COUNT              15478 // The number of levels of the map archive does not match its tiles
#define QVERR_MA_IMAGE_READ               15479 // A map tile image could not be read
#define QVERR_MA_INDEX_MISSING            15481 // A map tile index is missing from the archive
#define QVERR_MA_IMAGE_MISSING            15482 // A map tile image is missing from the archive
#define QVERR_MA_PAST_END                 15484 // The map archive is truncated: a member extends beyond the end of the file
