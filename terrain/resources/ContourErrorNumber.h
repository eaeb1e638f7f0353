// Error numbers and texts of contour levels, tracing and the colour and configuration files.
#define CT_ERR_NO_MEMORY 15015 // Out of memory
#define CT_ERR_TRACE_LIMIT 15331 // A contour line was cut short at the limit of 200000 segments
