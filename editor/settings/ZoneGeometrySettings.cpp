// Section "OptionenAusgabe" (the two audience zones of each output, brightness, transition
// width) and the sections "Geometriekorrektur(<o>)" (mirroring, swap, shift, rotation, sizes,
// keystone, ceiling height).
#include "editor/settings/SettingsFile.h"
#include "editor/settings/SettingsPass.h"

#include "editor/canvas/ColourTable.h"
#include "editor/options/ProjectorSettings.h"
#include "platform/vb/Numbers.h"

namespace Einstellungsdatei {
namespace {

// The load and the save below build their keys from this one section name, so changing it would
// cut off values already stored in users' files.
constexpr const char* kAusgabe = "OptionenAusgabe";
// "ÜbergangsBreite" as the file spells it (Windows-1252).
constexpr const char* kUebergang = "\xDC" "bergangsBreite";

// Output 3, for example, gives the section name "Geometriekorrektur(3)"; load and save share this
// function so that both address the same section.
std::string GeometrieAbschnitt(long o) { return "Geometriekorrektur(" + std::to_string(o) + ")"; }

// The geometry keys in their order; two carry a stray opening parenthesis, as the file has them.
enum class Art { Byte, Int16, Zahl };
// One row ties a key to one field of ProjektorGeometrie. Typ decides which of the three member
// pointers is used; the other two are null and must not be dereferenced, since doing so is
// undefined.
struct GeometrieFeld {
    const char* Schluessel;
    Art Typ;
    uint8_t ProjektorGeometrie::*Byte;
    int16_t ProjektorGeometrie::*Int16;
    double ProjektorGeometrie::*Zahl;
};
// GeometrieLaden and GeometrieSpeichern both walk this table from top to bottom, so a new row is
// read and written without further code. Its pointer must stand in the column that matches its
// Art.
constexpr GeometrieFeld kGeometrie[] = {
    {"DeckenHoehe", Art::Int16, nullptr, &ProjektorGeometrie::DeckenHoehe, nullptr},
    {"Drehung", Art::Zahl, nullptr, nullptr, &ProjektorGeometrie::Drehung},
    {"GlobalGroesseX", Art::Zahl, nullptr, nullptr, &ProjektorGeometrie::GlobalGroesseX},
    {"GlobalGroesseY", Art::Zahl, nullptr, nullptr, &ProjektorGeometrie::GlobalGroesseY},
    {"ShowGroeseX", Art::Zahl, nullptr, nullptr, &ProjektorGeometrie::ShowGroeseX},
    {"ShowGroeseY", Art::Zahl, nullptr, nullptr, &ProjektorGeometrie::ShowGroeseY},
    {"SpiegelnX", Art::Byte, &ProjektorGeometrie::SpiegelnX, nullptr, nullptr},
    {"SpiegelnY(", Art::Byte, &ProjektorGeometrie::SpiegelnY, nullptr, nullptr},
    {"SwapXY", Art::Byte, &ProjektorGeometrie::SwapXY, nullptr, nullptr},
    {"TrapezLWAbstand", Art::Int16, nullptr, &ProjektorGeometrie::TrapezLWAbstand, nullptr},
    {"TrapezX(", Art::Zahl, nullptr, nullptr, &ProjektorGeometrie::TrapezX},
    {"TrapezY", Art::Zahl, nullptr, nullptr, &ProjektorGeometrie::TrapezY},
    {"VerschiebenX", Art::Zahl, nullptr, nullptr, &ProjektorGeometrie::VerschiebenX},
    {"VerschiebenY", Art::Zahl, nullptr, nullptr, &ProjektorGeometrie::VerschiebenY},
};

// Widens the field to double whatever its type, so one number reader and writer serve all rows.
// The load passes the result as the default, the save as the value to store.
double Feldwert(const ProjektorGeometrie& g, const GeometrieFeld& f) {
    switch (f.Typ) {
    case Art::Byte: return g.*f.Byte;
    case Art::Int16: return g.*f.Int16;
    case Art::Zahl: return g.*f.Zahl;
    }
    // Reached only by a Typ outside the three enumerators, which no row of kGeometrie has.
    return 0;
}

// Pairs a key name with the global table it fills. The row only points at the table and does not
// own it.
struct Helligkeit {
    const char* Name;
    ProAusgabe* Tabelle;
};
const Helligkeit kHelligkeiten[] = {{"AudienceHelligkeit0", &AudienceHelligkeit0},
                                    {"AudienceHelligkeit1", &AudienceHelligkeit1},
                                    {"BeamHelligkeit", &BeamHelligkeit},
                                    {kUebergang, &UebergangsBreite}};

} // namespace

// The value in memory is passed as the default, so a missing key leaves it unchanged. The loop
// covers outputs 0 to 15, while the save stops at LetzteAusgabe.
void AusgabeZonenLaden() {
    const std::string s = kAusgabe;
    for (long o = 0; o <= 15; ++o) {
        for (long a = 0; a <= 1; ++a)
            for (long b = 0; b <= 1; ++b) {
                Anweisung([&] { AudienceZone0(o, a, b) = LeseZahl(s, "AudienceZone0" + Index(o, a, b), AudienceZone0(o, a, b)); });
                Anweisung([&] { AudienceZone1(o, a, b) = LeseZahl(s, "AudienceZone1" + Index(o, a, b), AudienceZone1(o, a, b)); });
            }
        // Reads come back as double and are narrowed to float here. For output 2 the third row
        // asks for the key "BeamHelligkeit(2)".
        for (const Helligkeit& h : kHelligkeiten)
            Anweisung([&] { (*h.Tabelle)(o) = static_cast<float>(LeseZahl(s, h.Name + Index(o), (*h.Tabelle)(o))); });
    }
}

// Must build the keys exactly as AusgabeZonenLaden does, with the indices in the order o, a, b, or
// a saved zone would not be found again.
void AusgabeZonenSpeichern() {
    const std::string s = kAusgabe;
    for (long o = 0; o <= LetzteAusgabe; ++o) {
        for (long a = 0; a <= 1; ++a)
            for (long b = 0; b <= 1; ++b) {
                SchreibeZahl(s, "AudienceZone0" + Index(o, a, b), AudienceZone0(o, a, b));
                SchreibeZahl(s, "AudienceZone1" + Index(o, a, b), AudienceZone1(o, a, b));
            }
        for (const Helligkeit& h : kHelligkeiten) SchreibeZahl(s, h.Name + Index(o), (*h.Tabelle)(o));
    }
}

// Each field is a step of its own, with the lookup of the output's geometry inside it.
void GeometrieLaden() {
    for (long o = 0; o <= 15; ++o) {
        const std::string s = GeometrieAbschnitt(o);
        for (const GeometrieFeld& f : kGeometrie)
            Anweisung([&] {
                ProjektorGeometrie& g = Geometriekorrektur(o);
                const double wert = LeseZahl(s, f.Schluessel, Feldwert(g, f));
                // The same Typ that picked the field in Feldwert picks the target here. Conversion
                // comes before assignment, so a conversion that throws leaves the old value in
                // place.
                switch (f.Typ) {
                case Art::Byte: g.*f.Byte = vb::CByte(wert); break;
                case Art::Int16: g.*f.Int16 = vb::CInt(wert); break;
                case Art::Zahl: g.*f.Zahl = wert; break;
                }
            });
    }
}

// Writes all rows of the table for each output up to LetzteAusgabe, including fields that still
// hold their defaults.
void GeometrieSpeichern() {
    for (long o = 0; o <= LetzteAusgabe; ++o) {
        const std::string s = GeometrieAbschnitt(o);
        for (const GeometrieFeld& f : kGeometrie) SchreibeZahl(s, f.Schluessel, Feldwert(Geometriekorrektur(o), f));
    }
}

} // namespace Einstellungsdatei
