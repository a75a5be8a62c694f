/*
 * Owns the per-output projector tables and gives them their defaults. The tables are plain
 * globals: the options handlers and the copy command write straight into them, with no change
 * notice. A static initialiser runs the reset once at start-up, and a later call overwrites the
 * values of all sixteen outputs in memory without touching a settings file. The two table classes
 * turn their subscripts into a flat position and throw on a bad one.
 */
#include "editor/options/ProjectorSettings.h"

#include "platform/vb/Numbers.h"
#include "platform/vb/VbError.h"

SideRoutingTabelle SideRouting;
vb::VBFixedArray<ProjektorGeometrie, 0, kLetzterAusgabeWeg> Geometriekorrektur;
vb::VBFixedArray<EckVerschiebung, 0, kLetzterAusgabeWeg> VerzerrungsVerschiebung;
ProAusgabe OldPointColorCount, NewPointColorCount, MaxStreckenLaenge, AdCornerPoints, MaxStreckenLaengeGeblankt,
    MaxSoftColorAbstand, MaxTextAbstand;
vb::VBFixedArray<int32_t, 0, kLetzterAusgabeWeg> PPS;
vb::VBFixedArray<bool, 0, kLetzterAusgabeWeg> GoMitte;
ProAusgabe MinimumFrameStartPunkte, MinimumFrameEndPunkte;
vb::VBFixedArray<uint8_t, 0, kLetzterAusgabeWeg> NoPointStyle;
vb::VBArray2<int32_t> NoPointValue;
vb::VBArray2<int16_t> Blankshift;
vb::VBArray2<double> Steigung;
vb::VBArray2<double> Offset;
vb::VBArray2<int16_t> TTL_Gesetzt;
vb::VBFixedArray<bool, 0, kLetzterAusgabeWeg> IntensitaetGleichHellsteFarbe;
vb::VBFixedArray<int16_t, 0, kLetzterAusgabeWeg> MaximalCYMPower;
vb::VBFixedArray<bool, 0, kLetzterAusgabeWeg> ZeigeGeblankteLinien;
ProAusgabeByte R_Min_Farbkorrektur, G_Min_Farbkorrektur, B_Min_Farbkorrektur;
ProAusgabeByte R_Max_Farbkorrektur, G_Max_Farbkorrektur, B_Max_Farbkorrektur;
ProAusgabeByte R_Mid_Position, G_Mid_Position, B_Mid_Position;
ProAusgabeByte R_mid_Farbkorrektur, G_mid_Farbkorrektur, B_mid_Farbkorrektur;
AudienceZoneTabelle AudienceZone0, AudienceZone1;
ProAusgabe AudienceHelligkeit0, AudienceHelligkeit1, BeamHelligkeit, UebergangsBreite;
bool AudienceZoneTestAktiv = false;
ProAusgabe AudienceHelligkeitGesichert0, AudienceHelligkeitGesichert1;

std::size_t SideRoutingTabelle::Index(long ausgabe, long seite) {
    // Each subscript is checked by itself, because side 16 of output 0 would otherwise land on
    // side 0 of output 1.
    if (ausgabe < 0 || ausgabe > 15 || seite < 0 || seite > 15) throw vb::VbError(vb::ErrSubscriptOutOfRange);
    // Output 2, side 3 gives 35; the last pair, 15 and 15, gives 255, the end of the 256 elements.
    return static_cast<std::size_t>(ausgabe * 16 + seite);
}

std::size_t AudienceZoneTabelle::Index(long ausgabe, long ecke, long achse) {
    if (ausgabe < 0 || ausgabe > 15 || ecke < 0 || ecke > 1 || achse < 0 || achse > 1)
        throw vb::VbError(vb::ErrSubscriptOutOfRange);
    // Four values per output: output 15, corner 1, axis 1 gives 60 + 2 + 1 = 63, the last of 64.
    return static_cast<std::size_t>(ausgabe * 4 + ecke * 2 + achse);
}

namespace {
// Runs once at start-up, so the settings hold their defaults before any loader runs.
const bool angelegt = [] {
    // Statics of one source file are initialised in the order of their definitions, so this must
    // stay below the tables it fills.
    ResetProjectorSettings();
    return true;
}();
} // namespace

void ResetProjectorSettings() {
    SideRouting.Clear();
    NoPointValue.ReDim(0, kLetzterAusgabeWeg, 0, 3);
    Blankshift.ReDim(0, kLetzterAusgabeWeg, 0, 2);
    Steigung.ReDim(0, kLetzterAusgabeWeg, 0, 2);
    // The loop below never sets Offset, NoPointValue or TTL_Gesetzt; their zeros come from the
    // ReDim alone.
    Offset.ReDim(0, kLetzterAusgabeWeg, 0, 2);
    TTL_Gesetzt.ReDim(0, kLetzterAusgabeWeg, 0, 2);
    AudienceZone0.Clear();
    AudienceZone1.Clear();
    // A running zone test ends here: its saved brightnesses are dropped below, not put back.
    AudienceZoneTestAktiv = false;
    for (long n = 0; n <= kLetzterAusgabeWeg; ++n) {
        Geometriekorrektur(n) = ProjektorGeometrie{};
        VerzerrungsVerschiebung(n) = EckVerschiebung{};
        OldPointColorCount(n) = 4;
        NewPointColorCount(n) = 4;
        MaxStreckenLaenge(n) = 800;
        AdCornerPoints(n) = 6;
        MaxStreckenLaengeGeblankt(n) = 800;
        MaxSoftColorAbstand(n) = 500;
        MaxTextAbstand(n) = 180;
        PPS(n) = 10000;
        GoMitte(n) = true;
        // Covers the blank shift of -3 below, which needs at least 3 start points.
        MinimumFrameStartPunkte(n) = 7;
        MinimumFrameEndPunkte(n) = 7;
        NoPointStyle(n) = 0;
        for (long c = 0; c <= 2; ++c) {
            Blankshift(n, c) = -3;
            Steigung(n, c) = 1.0;
        }
        IntensitaetGleichHellsteFarbe(n) = true;
        MaximalCYMPower(n) = 765;
        ZeigeGeblankteLinien(n) = false;
        // The middle output is 255 / 2 = 127.5, which CByte rounds to the even neighbour, 128.
        for (int c = 0; c <= 2; ++c) {
            (*kKanalMin[c])(n) = 0;
            (*kKanalMax[c])(n) = 255;
            (*kKanalPosition[c])(n) = 128;
            (*kKanalMitte[c])(n) = vb::CByte((0 + 255) / 2.0);
        }
        AudienceHelligkeit0(n) = 1;
        AudienceHelligkeit1(n) = 1;
        BeamHelligkeit(n) = 1;
        UebergangsBreite(n) = 2000;
        AudienceHelligkeitGesichert0(n) = 0;
        AudienceHelligkeitGesichert1(n) = 0;
    }
}
