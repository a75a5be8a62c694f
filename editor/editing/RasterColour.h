#pragma once
// The raster-colour command (Edit menu "Raster Farbe"): True while it builds new points from
// the colours of the background picture; the canvas does not snap to the grid meanwhile, and
// an overflow in a canvas press stops the scan.
extern bool RasterFarbeLaeuft;
