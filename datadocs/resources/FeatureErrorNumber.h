// Error numbers and texts of map feature files (the suite's own contour file layout).
#define FD_ERR_END_OF_FILE 15203 // The contour file ended inside a record or before its header was complete
#define FD_ERR_DATA_TYPE 15204 // The contour data type is invalid or does not match the data being appended to
#define FD_ERR_CONTOUR_TYPE 15205 // The contour type is invalid or does not match the data being appended to
