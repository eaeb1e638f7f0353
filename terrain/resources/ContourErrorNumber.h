// Error numbers and texts of contour levels, tracing and the colour and configuration files.
// 15015 (memory) is defined with the geometry texts.
#define CT_ERR_TRACE_LIMIT 15331 // A contour line was cut short at the limit of 200000 segments
