// Error numbers and texts of the direct-access file, the grid file and grid building.
#define DA_ERR_HEADER_READ 15101 // Could not read direct access file header
#define DA_ERR_NOT_DA 15102 // File is not direct access
#define DA_ERR_READ_ONLY 15103 // Direct access file is read only
#define DA_ERR_SEEK_PAST_END 15104 // Seek past end of direct access file
#define DA_ERR_NOT_EXTENDED 15105 // Direct access file write (records) not extended
#define GD_ERR_HEADER_READ 15111 // Could not read gridded data file header
#define GD_ERR_NOT_GRID 15112 // File is not gridded data
#define GD_ERR_SET_GRID 15113 // Error setting grid
#define GD_ERR_DATA_TYPE 15114 // Specified gridded data type is invalid
#define GD_ERR_ROW_READ 15115 // Could not read gridded data row (EOF?)
#define GD_ERR_ROW_RANGE 15116 // Specified grid row number is out of range
#define GD_ERR_VERSION 15117 // Gridded data file version is not supported
#define GD_ERR_NOT_A_NUMBER 15118 // Gridded data holds a value that is not a number
#define GD_ERR_NOT_A_HEIGHT 15119 // Gridded data holds a height beyond any the earth has
#define GD_ERR_TYPE_CODE 15120 // Gridded data file is not of the expected type
#define GB_ERR_MIXED_INPUTS 15121 // Height and roughness grids cannot be merged together
#define GB_ERR_ROUGHNESS_INPUTS 15122 // A height grid cannot be built from roughness grids
#define GB_ERR_NO_INPUTS 15123 // There are no input grids to build the grid from
#define GB_ERR_NO_OUTPUT 15124 // The output grid or the input grids are missing
