// Error numbers and texts of the 3D program's wind farms.
#define SCENE_ERR_TERRAIN_RUN_UNREADABLE 19001 // A terrain run file of the 3D run cannot be read:
#define SCENE_ERR_TERRAIN_RUNS_DIFFER 19002 // A terrain run file of the 3D run differs from the first in earth curvature, earth radius, refraction or height shift:
#define SCENE_ERR_NO_TURBINES 19005 // The layout file holds no turbines:
#define SCENE_ERR_TURBINE_NO_DATA 19006 // Some turbines of the layout have no turbine data file and are drawn with the default shape:
