#pragma once
// The second beam renderer's geometry: from the simulation points of one pass, the beam sheets
// as a triangle list and the beam lines and picture lines as one line list, in world units,
// as 16-byte vertices (x, y, z, then the colour packed alpha, red, green, blue from the most
// significant byte). Pure: no window, no device.
#include "editor/effects/SimulationSzene.h"

#include <cstdint>
#include <vector>

struct D3DVertex {
    float x = 0, y = 0, z = 0;
    uint32_t Farbe = 0;
};
static_assert(sizeof(D3DVertex) == 16, "the vertex layout is position and one packed colour");

// The colour of a vertex: each part taken down to a whole number and kept within 0..255.
uint32_t D3DFarbe(double a, double r, double g, double b);

struct D3DGeometrie {
    // Three vertices per sheet, two per line; beam lines first, then the picture lines.
    std::vector<D3DVertex> Dreiecke, Linien;
    long DreieckAnzahl() const { return static_cast<long>(Dreiecke.size() / 3); }
    long LinienAnzahl() const { return static_cast<long>(Linien.size() / 2); }
};

// Rebuilds both lists (their storage is kept from pass to pass). Sheets and picture lines for
// every point whose next point is lit; beam lines for every lit point, the last one included.
// Records beyond what the source holds are not read.
void D3DGeometrieBauen(const SimQuelle& Quelle, const SimAnsicht& Ansicht, D3DGeometrie& Geometrie);
