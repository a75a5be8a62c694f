#include "editor/live/KeyMappingFiles.h"

#include "editor/live/KeyBanks.h"
#include "editor/shell/frmHaupt.h"
#include "platform/forms/ErrorTrap.h"
#include "platform/vb/Files.h"

#include <string>

namespace {

constexpr long kMappingBaenke = 13;

// The table's bytes in file order: value-major, the 13 banks of a value side by side.
std::string MappingBytes(const vb::VBArray2<uint8_t>& Tabelle, long Werte) {
    // A table of banks 0 … 12 by values from 0 holds its bytes in file order already.
    if (Tabelle.IsDimensioned() && Tabelle.LBound(1) == 0 && Tabelle.UBound(1) == kMappingBaenke - 1 &&
        Tabelle.LBound(2) == 0 && Tabelle.UBound(2) >= Werte - 1 && Werte > 0)
        return std::string(reinterpret_cast<const char*>(Tabelle.begin()), static_cast<std::size_t>(Werte * kMappingBaenke));
    std::string bytes(static_cast<std::size_t>(Werte * kMappingBaenke), '\0');
    for (long v = 0; v < Werte; ++v)
        for (long b = 0; b < kMappingBaenke; ++b)
            bytes[static_cast<std::size_t>(v * kMappingBaenke + b)] = static_cast<char>(Tabelle(b, v));
    return bytes;
}

// Open, write, close, each under the trap: OK on a failing step goes on with the next one,
// Cancel leaves. The file is written beside the old one and renamed over it only when every
// byte went out, so a failed save keeps the previous mapping on disk.
void MappingSchreiben(const char* Prozedur, const char* Dateiname, const vb::VBArray2<uint8_t>& Tabelle, long Werte) {
    rt::ErrorTrap trap(Prozedur, "Modul Global");
    int nr = 0;
    bool geschrieben = false;
    const bool weiter = trap.Step([&] {
        std::string Ordner = frmHaupt.lstDir.Path();
        while (Ordner.size() > 1 && (Ordner.back() == '\\' || Ordner.back() == '/')) Ordner.pop_back();
        nr = vb::FreeFile();
        vb::OpenReplacing(nr, Ordner + "\\" + Dateiname, vb::OpenMode::Binary);
    });
    if (!weiter) return;
    // Without an open file the write fails with its own box (52), as each failing step does.
    if (!trap.Step([&] {
            vb::FileOf(nr).WriteText(MappingBytes(Tabelle, Werte));
            geschrieben = true;
        })) {
        vb::CloseAbandon(nr);
        return;
    }
    // Only a table written whole replaces the old file.
    if (!geschrieben) {
        vb::CloseAbandon(nr);
        return;
    }
    if (!trap.Step([&] { vb::Close(nr); })) vb::CloseAbandon(nr);
}

} // namespace

namespace Modul_Global {

void DMX2Taste_speichern() { MappingSchreiben("DMX2Taste_speichern", "DMX2Tasten.Mapping", Dmx2Tasten, 256); }

void midi2Taste_speichern() { MappingSchreiben("midi2Taste_speichern", "Midi2Tasten.Mapping", Midi2Tasten, 128); }

} // namespace Modul_Global
