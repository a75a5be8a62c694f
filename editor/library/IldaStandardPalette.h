#pragma once
// The ILDA format's default palette: the 64 colours that the colour indexes 0 … 63 of indexed
// frames (formats 0 and 1) stand for when a file carries no palette section of its own. They
// run once round the hue circle and back to red through white, as the format's published
// description gives them: red to yellow (green rising in steps of 16), yellow to green (red
// falling in steps of 32), green to cyan (blue rising in sevenths), cyan to blue (green falling
// in eighths), blue to magenta and magenta to white (in steps of 32), and white back towards
// red (green and blue falling in steps of 32).
// The shipped foreign colour table holds them as its colour numbers 0 … 63 (the colour ring
// shows them); put in force, its colour 0 is the blanked black again, and the reader gives a
// lit index 0 the cube's red.
#include <array>
#include <cstdint>

struct IldaFarbe {
    uint8_t r, g, b;
};

inline constexpr std::array<IldaFarbe, 64> kIldaStandardPalette{{
    {255, 0, 0},     {255, 16, 0},    {255, 32, 0},    {255, 48, 0},    {255, 64, 0},    {255, 80, 0},
    {255, 96, 0},    {255, 112, 0},   {255, 128, 0},   {255, 144, 0},   {255, 160, 0},   {255, 176, 0},
    {255, 192, 0},   {255, 208, 0},   {255, 224, 0},   {255, 240, 0},   {255, 255, 0},   {224, 255, 0},
    {192, 255, 0},   {160, 255, 0},   {128, 255, 0},   {96, 255, 0},    {64, 255, 0},    {32, 255, 0},
    {0, 255, 0},     {0, 255, 36},    {0, 255, 73},    {0, 255, 109},   {0, 255, 146},   {0, 255, 182},
    {0, 255, 219},   {0, 255, 255},   {0, 227, 255},   {0, 198, 255},   {0, 170, 255},   {0, 142, 255},
    {0, 113, 255},   {0, 85, 255},    {0, 56, 255},    {0, 28, 255},    {0, 0, 255},     {32, 0, 255},
    {64, 0, 255},    {96, 0, 255},    {128, 0, 255},   {160, 0, 255},   {192, 0, 255},   {224, 0, 255},
    {255, 0, 255},   {255, 32, 255},  {255, 64, 255},  {255, 96, 255},  {255, 128, 255}, {255, 160, 255},
    {255, 192, 255}, {255, 224, 255}, {255, 255, 255}, {255, 224, 224}, {255, 192, 192}, {255, 160, 160},
    {255, 128, 128}, {255, 96, 96},   {255, 64, 64},   {255, 32, 32},
}};
