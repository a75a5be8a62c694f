#pragma once
// The ".live" file: a live show as bytes and back.
//
// Version 2 (the only one written): eight bytes 2, then the LiveKeys record: int16 1 (one
// dimension), int32 slot count, int32 lower bound, the slots (57 int16 each), then Name and
// Ordner, each an int16 length and that many Windows-1252 bytes. Little-endian throughout.
// Version 1: eight bytes 1, slots of 56 int16. Version 0: no header (the record starts at
// offset 0), slots of 19 int16. Old slots are converted into the current layout.
#include "editor/core/ShowData.h"
#include "editor/live/LiveKeys.h"

#include <string>
#include <string_view>

// The largest file a live show can be: a full version-2 table and two strings of the
// longest length (a reader refuses anything larger before reading it).
inline constexpr long kLiveShowSlots = kKeyFigurObergrenze + 1;  // 3251
inline constexpr std::size_t kLiveShowMaxBytes = 18 + kLiveShowSlots * 114 + 2 * (2 + 32767);

// The version-2 bytes of a live show. Error 5 when a string is longer than 32767 bytes.
std::string LiveShowBytes(const LiveShow& Show);
// The same bytes into `out` (its content replaced, its room kept): a caller that writes many
// shows reuses one buffer instead of a fresh block of a third of a megabyte each time.
void LiveShowBytes(const LiveShow& Show, std::string& out);

// Reads a live show of any version into `Neu` (slots 0 … 3250). Returns "" when the bytes
// are a whole live show, otherwise why not (`Neu` is then unspecified). A version-2 file
// must hold exactly 3251 slots from bound 0; older files may hold fewer, and the missing
// slots get new-show values.
std::string LiveShowAusBytes(std::string_view Bytes, LiveShow& Neu);
