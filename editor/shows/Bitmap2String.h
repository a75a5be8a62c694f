#pragma once
// Pictures kept as strings inside show-part records (their icons).
#include <string>

namespace rt {
class PictureBox;
}

namespace Bitmap2String {

// Puts the picture a picture string holds into the picture box and refreshes the box.
void String2Bitmap(std::string& Bild, rt::PictureBox& Ziel);

} // namespace Bitmap2String
