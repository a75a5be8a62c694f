#pragma once
// The web remote's hold on a window: its Sampler page's show chooser, the player's PLAY and
// STOP buttons and its position and volume trackbars. The start-up's server holds the
// program's window (Form1); tests make one for the window they load.
#include "nettool/workshop/WebRemote.h"

#include <memory>

class TForm1;

namespace zellforn {

std::unique_ptr<Web_Remote_Window> Make_Web_Remote_Window(TForm1& form);

} // namespace zellforn
