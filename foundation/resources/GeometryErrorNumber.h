// Error numbers of georeferenced images, palettes, map lists and bitmaps with world files.
// Format read by the programs: #define SYMBOL NUMBER // text

#define QVERR_IMAGE_MESSAGE           15001 // Image error
#define QVERR_CALLED_FUNCTION_FAILED  15002 // A function that was called failed
#define QVERR_EMPTY_SAVE_NAME         15014 // Invalid file name
#define QVERR_LACK_OF_MEMORY          15015 // Not enough memory
#define QVERR_DIB_INFO                15400 // The bitmap description could not be read
#define QVERR_NO_EXPORT_TYPES         15401 // No image export types are available
#define QVERR_IMAGE_TYPE_UNKNOWN      15402 // The image file type is not recognised
#define QVERR_IMAGE_LOAD_FAILED       15403 // The image file could not be read
#define QVERR_IMAGE_SAVE_FAILED       15404 // The image file could not be written
#define QVERR_NO_GEOREFERENCE         15405 // The image has no world file and no geo-referencing information
#define QVERR_WORLD_FILE_SHORT        15406 // The world file is incomplete
#define QVERR_WORLD_FILE_CREATE       15407 // The world file could not be created
#define QVERR_GEOIMAGE_NOT_GEOREF     15420 // The image is not geo-referenced
#define QVERR_GEOIMAGE_EMPTY          15421 // The image has no pixels or no bands
#define QVERR_GEOIMAGE_NO_DRIVER      15422 // No image driver is available for this file type
#define QVERR_GEOIMAGE_NOT_OPEN       15423 // No image is open
#define QVERR_GEOIMAGE_BITS           15424 // Only 8-bit and 24-bit images can be created
#define QVERR_GEOIMAGE_EXTENSION      15425 // The image file extension is not supported
#define QVERR_GEOIMAGE_CREATE_FAILED  15426 // The image file could not be created
#define QVERR_GEOIMAGE_COPY_FAILED    15427 // The image file could not be copied
#define QVERR_GEOIMAGE_COLOUR_BUFFER  15428 // Not enough memory for the colour rows of the image
#define QVERR_GEOIMAGE_INDEX_BUFFER   15429 // Not enough memory for the index rows of the image
