// Error numbers and texts of contour data sets, contour files (also the map feature files,
// which are contour files), WAsP map headers, roughness seeds and map coverage.
#define CD_ERR_FORMAT 15201 // The contour file format is not handled by this operation
#define CD_ERR_NOT_WASP 15202 // The file is not a WAsP map file (no "+" title line) or a line is missing or too short
#define CD_ERR_END_OF_FILE 15203 // The contour file ended inside a record or before its header was complete
#define CD_ERR_DATA_TYPE 15204 // The contour data type is invalid or does not match the data being appended to
#define CD_ERR_CONTOUR_TYPE 15205 // The contour type is invalid or does not match the data being appended to
#define CD_ERR_WASP_POINTS 15206 // The two fixed points of the WAsP map header are the same
#define CD_ERR_NOT_MARKED 15207 // The first contour record does not begin with the record marker
#define CD_ERR_WASP_DATA_TYPE 15208 // Only height and roughness data can be written as a WAsP map file
#define CD_ERR_NO_CONTOURS 15209 // There are no contours to write
#define CD_ERR_BAD_NUMBER 15210 // The contour file holds a number no contour can have: a point count below -1, a level that is not a finite number, or a coordinate no map reaches
