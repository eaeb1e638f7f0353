#include "mapview/progress/progresscallback.h"
