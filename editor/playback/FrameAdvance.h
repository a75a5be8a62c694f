#pragma once
// The frame advance's shared flag.

// True while the frame scroll bar has the keyboard focus: the key handler then leaves the
// Left and Right arrow keys to it.
extern bool ScrFrameHatFokus;
