/*
 * Gives the sixteen flags declared in the header their single definition.
 */
#include "editor/playback/PlayLoopState.h"

vb::VBFixedArray<bool, 0, 15> AusgabeGesendet;
