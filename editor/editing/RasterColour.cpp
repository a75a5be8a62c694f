#include "editor/editing/RasterColour.h"

bool RasterFarbeLaeuft = false;
