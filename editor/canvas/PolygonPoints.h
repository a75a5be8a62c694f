#pragma once
// The polygon tool's corners: (0, 0) the number of corners N, (i, 0) and (i, 1) X and Y of
// corner i = 1 … N in canvas units; column 2 is unused. FrmHaupt::VieleckKoordinaten fills it.
#include "platform/vb/VBArray.h"

inline constexpr long kVieleckObergrenze = 2020;
extern vb::VBArray2<double> VieleckEcken;  // 0 … 2020, 0 … 2

// Created empty with its bounds, as the start-up does.
void VieleckEckenAnlegen();
