#pragma once
// Pictures of the timeline's tool buttons (16 pixels on a side), drawn by code like the main
// window's tool icons; the magnifier and the hand come from there.
#include "platform/gfx/Image.h"

namespace ZeitleisteBilder {

enum class Werkzeug { Info, Loeschen, Verschieben, FadeIn, FadeOut, Effekt };

gfx::Image Werkzeugbild(Werkzeug w);

} // namespace ZeitleisteBilder
