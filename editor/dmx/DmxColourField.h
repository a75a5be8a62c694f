#pragma once
// The picture of the fixture control's colour field: the hues around the centre (red at the
// bottom, yellow lower right, green upper right, cyan at the top, blue upper left, magenta
// lower left), fading to white towards the centre.
#include "platform/gfx/Image.h"

namespace dmxfarbfeld {

// A square picture `seite` pixels wide; the colours are full from half the width outwards.
gfx::Image Farbfeld(int seite);

} // namespace dmxfarbfeld
