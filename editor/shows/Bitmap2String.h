#pragma once
// Pictures kept as byte strings inside records and files (the show information's logo, the
// show parts' icons): int32 height, int32 width, int16 bytes per pixel (4 here), then the
// pixels as the picture box's bitmap holds them: rows from the top, B, G, R and an unused
// byte per pixel. An empty string means no picture.
#include <string>

namespace rt {
class PictureBox;
}

namespace Bitmap2String {

// The picture string of the box's persistent picture, at the box's pixel size.
std::string Bitmap2String(rt::PictureBox& Quelle);

// Clears the box to its back colour and writes the string's pixel bytes into its persistent
// picture as they stand: as many as the header's count, the string and the box all hold.
// The box keeps its size.
void String2Bitmap(std::string& Bild, rt::PictureBox& Ziel);

} // namespace Bitmap2String
