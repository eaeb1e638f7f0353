// Error numbers and texts of the settings documents, turbine data and flow speed-ups.
#define TURB_ERR_LATER_FORMAT 15019 // The file format is from a later release of Quorvane and cannot be used by this release.
#define TURB_ERR_NOT_GEOMETRY 15020 // This is not a turbine geometry file or it has been corrupted.
#define FLOW_ERR_LOCATION_OUTSIDE 15141 // A turbine location lies outside the flow grid
#define FLOW_ERR_REFERENCE_OUTSIDE 15142 // The reference point lies outside the flow grid
#define FLOW_ERR_NO_REFERENCE 15143 // The flow grid has no reference point to normalise at
#define FLOW_ERR_NOT_FOUR_DIMENSIONS 15144 // The flow grid does not have height and direction dimensions
#define FLOW_ERR_LOCATION_COUNT 15145 // The number of locations does not match the grid points
#define FLOW_ERR_NO_TURBINE_TYPE 15146 // A turbine location has no turbine type for its hub height
