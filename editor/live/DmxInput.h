#pragma once
// The DMX input poll.

namespace Modul_Global {
// Reads the DMX input device once and applies the received channels.
void Get_DMX();
} // namespace Modul_Global
