/*
 * Holds the routing matrix in memory and turns it into a byte image and back. Saving and loading
 * walk the image in the same order, output outside and source inside, so a change to one walk must
 * be made in the other. Loading checks the whole image before it touches the matrix, which
 * therefore never ends up half replaced.
 */
#include "editor/dmx/DmxRouting.h"

#include "editor/core/Globals.h"
#include "editor/dmx/DmxMacros.h"
#include "editor/shell/frmStartFenster.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/ErrorTrap.h"
#include "platform/vb/FileSystem.h"
#include "platform/vb/Files.h"
#include "platform/vb/Numbers.h"

// Both lower bounds must stay 1: Send_DMX and DMXAusgeben return early on other bounds, and both
// step through a column by pointer from (1, t).
vb::VBArray2<int16_t> DmxRouting(1, kDmxKanaele, 1, kDmxKanaele);
int16_t DmxReglerSperre = 0;
int16_t AktuellerSchritt = 0;
bool DmxSendenAnstehend = false;

void DmxRoutingIdentitaet() {
    for (long s = 1; s <= kDmxKanaele; ++s)
        for (long t = 1; t <= kDmxKanaele; ++t) DmxRouting(s, t) = s == t ? -1 : 0;
}

namespace Modul_Global {
namespace {

std::string StandardMap() { return ProgrammDataPfad + kDmxMapName; }

// The inner uint8_t casts stop a signed char from spreading its sign into the high byte: FF 00
// gives 255, FF FF gives -1. Needs at + 1 inside b.
int16_t Lese16(const std::string& b, std::size_t at) {
    return static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint8_t>(b[at])) |
                                static_cast<uint16_t>(static_cast<uint8_t>(b[at + 1])) << 8);
}

} // namespace

void DMXmap_Speichern(std::string& Pfad) {
    if (Pfad.empty()) Pfad = StandardMap();
    std::string bytes(static_cast<std::size_t>(kDmxMapGroesse), '\0');
    std::size_t at = 0;
    for (long t = 1; t <= kDmxKanaele; ++t)
        for (long s = 1; s <= kDmxKanaele; ++s) {
            // Unsigned, so that -1 splits cleanly into the bytes FF FF.
            const auto v = static_cast<uint16_t>(DmxRouting(s, t));
            bytes[at++] = static_cast<char>(v & 0xFF);
            bytes[at++] = static_cast<char>(v >> 8);
        }
    const int nr = vb::FreeFile();
    try {
        vb::OpenReplacing(nr, Pfad, vb::OpenMode::Binary);
        vb::FileOf(nr).WriteText(bytes);
        vb::Close(nr);
    } catch (const vb::VbError&) {
        // Also reached when opening fails; the rethrow passes the original error on.
        vb::CloseAbandon(nr);
        throw;
    }
}

void DMXmap_Laden(std::string& Pfad) {
    if (Pfad.empty()) Pfad = StandardMap();
    std::string bytes;
    const auto fehler = rt::Guard([&] { bytes = vb::ReadWholeFile(Pfad); });
    // A missing file is the one error that carries on, to the one-to-one routing below.
    if (fehler && fehler->Number() != vb::ErrFileNotFound) {
        if (fehler->Number() == vb::ErrPathFileAccess) {
            frmStartFenster.HideForMessage();
            rt::MsgBox("Fehler # " + vb::CStr(fehler->Number()) +
                           " 75. Modul Global      sub DMXmap_Laden          Fehler bei Zugriff auf Datei: DMX.map",
                       rt::vbOKOnly);
        }
        // Nothing could be read: the matrix keeps what it holds, nothing is written over a
        // file that may be intact.
        return;
    }
    if (!fehler && !bytes.empty()) {
        if (bytes.size() != static_cast<std::size_t>(kDmxMapGroesse)) {
            // A damaged or foreign file: neither read in part nor replaced.
            frmStartFenster.HideForMessage();
            rt::MsgBox(MessageTable(Sprache, 1312) + " " + Pfad + " (" + vb::CStr(static_cast<double>(bytes.size())) + " " +
                           MessageTable(Sprache, 1313) + " " + vb::CStr(static_cast<double>(kDmxMapGroesse)) + ")",
                       rt::vbOKOnly);
            return;
        }
        std::size_t at = 0;
        for (long t = 1; t <= kDmxKanaele; ++t)
            for (long s = 1; s <= kDmxKanaele; ++s, at += 2) DmxRouting(s, t) = Lese16(bytes, at);
        return;
    }
    // No map yet (or an empty one): the one-to-one routing becomes the default map.
    DmxRoutingIdentitaet();
    // A separate empty path sends the save to the default map, even when Pfad names another file.
    std::string standard;
    rt::Guard([&] { DMXmap_Speichern(standard); });
}

} // namespace Modul_Global
