#include "editor/shows/Bitmap2String.h"

#include "platform/diag/Pending.h"
#include "platform/forms/Containers.h"

namespace Bitmap2String {

// The picture-string layout comes with the show-part icons; until then the box keeps what
// its caller cleared it to.
void String2Bitmap(std::string& /*Bild*/, rt::PictureBox& Ziel) {
    PENDING();
    Ziel.Refresh();
}

} // namespace Bitmap2String
