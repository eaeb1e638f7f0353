// Error numbers and texts of contour levels, tracing and the colour and configuration files.
// 15015 (memory) is defined with the geometry texts.
#define CT_ERR_TRACE_LIMIT 15331 // A contour line was cut short at the limit of 200000 segments
#define CT_ERR_OPEN_RING 15332 // A roughness area boundary ends without a continuation
#define CT_ERR_REGION_OVERLAP 15333 // Roughness area boundaries overlap: the areas cannot be nested
