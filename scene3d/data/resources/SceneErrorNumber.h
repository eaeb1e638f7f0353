// Error numbers and texts of the 3D program's wind farms.
#define SCENE_ERR_NO_TURBINES 19005 // The layout file holds no turbines:
#define SCENE_ERR_TURBINE_NO_DATA 19006 // Some turbines of the layout have no turbine data file and are drawn with the default shape:
