// Section "Optionen_Optimierung": how each output prepares a frame for its device, the
// colour delays, the colour-correction lines and the intensity channel.
#include "editor/settings/SettingsFile.h"
#include "editor/settings/SettingsPass.h"

#include "editor/canvas/ColourTable.h"
#include "editor/options/ProjectorSettings.h"
#include "editor/options/formOptionen.h"
#include "platform/vb/Numbers.h"

namespace Einstellungsdatei {
namespace {

// Moves the frame-preparation values of each output between the settings section and the shared
// tables indexed by output. Two small descriptor tables drive the plain numeric values, so load
// and save take key names and order from one place; the other values have calls of their own. The
// load runs over outputs 0 to 15, while the save stops at LetzteAusgabe. Once a channel's line is
// read, the load may derive its TTL flag from it, and it sets the intensity buttons for the output
// on show.
constexpr const char* kOptimierung = "Optionen_Optimierung";

// The single-valued tables in key order, with the default a missing key gives.
struct EinzelWert {
    // Start of the key; Index(o) is appended for each output.
    const char* Name;
    // Points at the shared table, so loading through a const entry still changes the live values.
    ProAusgabe* Tabelle;
    // Used by the load only; the save writes what the table holds.
    double Vorgabe;
};
const EinzelWert kVorPPS[] = {
    {"NewPointColorCount", &NewPointColorCount, 4},         {"AdCornerPoints", &AdCornerPoints, 6},
    {"OldPointColorCount", &OldPointColorCount, 4},         {"MaxStreckenLaenge", &MaxStreckenLaenge, 800},
    {"MaxStreckenLaengeGeblankt", &MaxStreckenLaengeGeblankt, 800},
    {"MaxSoftColorAbstand", &MaxSoftColorAbstand, 500},     {"MaxTextAbstand", &MaxTextAbstand, 180},
};
// Kept apart from kVorPPS because PPS and GoMitte stand between the two groups in both load and
// save.
const EinzelWert kNachGoMitte[] = {
    {"MinimumFrameStartPunkte", &MinimumFrameStartPunkte, 7},
    // The file's spelling.
    {"MinimumFrammeEndPunkte", &MinimumFrameEndPunkte, 7},
};

// Builds keys without Index: Kanal("Offset", 2, 1) gives "Offset2_1".
std::string Kanal(const char* Name, long o, long c) {
    return Name + std::to_string(o) + "_" + std::to_string(c);
}

} // namespace

// A missing key resets the values that have a fixed default, whereas GoMitte, the colour lines,
// TTL_Gesetzt and the intensity flag keep what their tables already hold.
void OptimierungLaden() {
    const std::string s = kOptimierung;
    for (long o = 0; o <= 15; ++o) {
        for (const EinzelWert& w : kVorPPS)
            Anweisung([&] { (*w.Tabelle)(o) = static_cast<float>(LeseZahl(s, w.Name + Index(o), w.Vorgabe)); });
        Anweisung([&] { PPS(o) = vb::CLng(LeseZahl(s, "PPS" + Index(o), 10000)); });
        Anweisung([&] { GoMitte(o) = LeseFlag(s, "GoMitte" + Index(o), GoMitte(o)); });
        for (const EinzelWert& w : kNachGoMitte)
            Anweisung([&] { (*w.Tabelle)(o) = static_cast<float>(LeseZahl(s, w.Name + Index(o), w.Vorgabe)); });
        for (long k = 0; k <= 3; ++k)
            Anweisung([&] { NoPointValue(o, k) = vb::CLng(LeseZahl(s, "NoPointValue" + Index(o, k), 0)); });
        Anweisung([&] { NoPointStyle(o) = vb::CByte(LeseZahl(s, "NoPointStyle" + Index(o), 0)); });
    }
    for (long o = 0; o <= 15; ++o)
        for (long c = 0; c <= 2; ++c)
            Anweisung([&] { Blankshift(o, c) = vb::CInt(LeseZahl(s, "Blankshift" + Index(o, c), -3)); });
    for (long o = 0; o <= 15; ++o)
        for (long c = 0; c <= 2; ++c) {
            Anweisung([&] { Steigung(o, c) = LeseZahl(s, Kanal("Steigung", o, c), Steigung(o, c)); });
            Anweisung([&] { Offset(o, c) = LeseZahl(s, Kanal("Offset", o, c), Offset(o, c)); });
            Anweisung([&] { TTL_Gesetzt(o, c) = vb::CInt(LeseZahl(s, Kanal("TTL_Gesetzt", o, c), TTL_Gesetzt(o, c))); });
            // A line of slope 255 from 0 only switches the channel: it is a TTL channel.
            Anweisung([&] {
                // Needs the three reads above to be done. A stored 0 with slope 255 and offset 0
                // becomes 1, while a TTL value other than 0 stays as read.
                if (Steigung(o, c) == 255 && Offset(o, c) == 0 && TTL_Gesetzt(o, c) == 0) TTL_Gesetzt(o, c) = 1;
            });
        }
    for (long o = 0; o <= 15; ++o)
        Anweisung([&] {
            // The table is set before the button, so the click stores the value just read; true
            // picks button 0, false button 1.
            IntensitaetGleichHellsteFarbe(o) =
                LeseFlag(s, "Intensitaet_gleich_HellsteFarbe" + Index(o), IntensitaetGleichHellsteFarbe(o));
            // The buttons show the shown output only: their click stores into that output, so
            // setting them for every other output would overwrite its mode with theirs.
            if (o == formOptionen.HardwareNr)
                formOptionen.optIntensitaet_Art(IntensitaetGleichHellsteFarbe(o) ? 0 : 1).SetValue(true);
        });
}

// Blankshift is written last although the load reads it before the colour lines; values are looked
// up by key, so the two orders need not match.
void OptimierungSpeichern() {
    const std::string s = kOptimierung;
    for (long o = 0; o <= LetzteAusgabe; ++o) {
        for (const EinzelWert& w : kVorPPS) SchreibeZahl(s, w.Name + Index(o), (*w.Tabelle)(o));
        SchreibeZahl(s, "PPS" + Index(o), PPS(o));
        SchreibeFlag(s, "GoMitte" + Index(o), GoMitte(o));
        for (const EinzelWert& w : kNachGoMitte) SchreibeZahl(s, w.Name + Index(o), (*w.Tabelle)(o));
        for (long k = 0; k <= 3; ++k) SchreibeZahl(s, "NoPointValue" + Index(o, k), NoPointValue(o, k));
        SchreibeZahl(s, "NoPointStyle" + Index(o), NoPointStyle(o));
    }
    for (long o = 0; o <= LetzteAusgabe; ++o)
        for (long c = 0; c <= 2; ++c) {
            SchreibeZahl(s, Kanal("Steigung", o, c), Steigung(o, c));
            SchreibeZahl(s, Kanal("Offset", o, c), Offset(o, c));
            SchreibeZahl(s, Kanal("TTL_Gesetzt", o, c), TTL_Gesetzt(o, c));
        }
    for (long o = 0; o <= LetzteAusgabe; ++o)
        SchreibeFlag(s, "Intensitaet_gleich_HellsteFarbe" + Index(o), IntensitaetGleichHellsteFarbe(o));
    for (long o = 0; o <= LetzteAusgabe; ++o)
        for (long c = 0; c <= 2; ++c) SchreibeZahl(s, "Blankshift" + Index(o, c), Blankshift(o, c));
}

} // namespace Einstellungsdatei
