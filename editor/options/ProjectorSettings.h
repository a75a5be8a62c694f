#pragma once
// The settings of every output path 0 … 15 (A … P) that the output pipeline reads on every
// pass, and which track side feeds which output. Declared once here; the settings loader
// fills them, the options window edits them. ResetProjectorSettings() puts back the values
// a missing settings key gives.
#include "platform/vb/VBArray.h"

#include <array>
#include <cstdint>

inline constexpr long kLetzterAusgabeWeg = 15;
// An output number the per-output tables hold (-1: none chosen).
inline bool AusgabewegGueltig(long n) { return n >= 0 && n <= kLetzterAusgabeWeg; }

// ---- routing ------------------------------------------------------------------------------
// Which track side feeds which output: element (output, side), both 0 … 15, kept at
// output × 16 + side as the routing files store it. Any number of sides may feed one output.
class SideRoutingTabelle {
public:
    bool& operator()(long ausgabe, long seite) { return e_[Index(ausgabe, seite)]; }
    bool operator()(long ausgabe, long seite) const { return e_[Index(ausgabe, seite)]; }
    void Clear() { e_.fill(false); }

private:
    static std::size_t Index(long ausgabe, long seite);
    std::array<bool, 256> e_{};
};
extern SideRoutingTabelle SideRouting;

// ---- geometry -------------------------------------------------------------------------------
struct ProjektorGeometrie {
    uint8_t SpiegelnX = 0;        // non-zero: mirror X
    uint8_t SpiegelnY = 0;
    uint8_t SwapXY = 0;           // 1: swap X and Y
    double VerschiebenX = 0;      // shift in units of 32767
    double VerschiebenY = 0;
    double Drehung = 0;           // degrees
    double GlobalGroesseX = 1.0;  // size factors of the whole output
    double GlobalGroesseY = 1.0;
    double ShowGroeseX = 0.55;    // scale factors of the rendered tracks
    double ShowGroeseY = 0.55;
    double TrapezX = 0;           // keystone, degrees
    double TrapezY = 0;
    int16_t TrapezLWAbstand = 32767;
    int16_t DeckenHoehe = 32767;  // ceiling height in centred units; 32767 or more = off
};
extern vb::VBFixedArray<ProjektorGeometrie, 0, kLetzterAusgabeWeg> Geometriekorrektur;

// Device-unit offsets of the four corners (0, 0), (65535, 0), (65535, 65535), (0, 65535).
struct EckVerschiebung {
    int32_t UL_x = 0, UL_y = 0, UR_x = 0, UR_y = 0, OR_x = 0, OR_y = 0, OL_x = 0, OL_y = 0;
};
extern vb::VBFixedArray<EckVerschiebung, 0, kLetzterAusgabeWeg> VerzerrungsVerschiebung;

// ---- path optimiser and frame ---------------------------------------------------------------
using ProAusgabe = vb::VBFixedArray<double, 0, kLetzterAusgabeWeg>;
extern ProAusgabe OldPointColorCount;         // 4
extern ProAusgabe NewPointColorCount;         // 4
extern ProAusgabe MaxStreckenLaenge;          // 800
extern ProAusgabe AdCornerPoints;             // 6
extern ProAusgabe MaxStreckenLaengeGeblankt;  // 800
extern ProAusgabe MaxSoftColorAbstand;        // 500
extern ProAusgabe MaxTextAbstand;             // 180
extern vb::VBFixedArray<int32_t, 0, kLetzterAusgabeWeg> PPS;  // 10000
extern vb::VBFixedArray<bool, 0, kLetzterAusgabeWeg> GoMitte;  // True
// Dark points before the first and after the last point of every rendered frame (7).
extern ProAusgabe MinimumFrameStartPunkte;
extern ProAusgabe MinimumFrameEndPunkte;
// The dark picture of an empty output: 0 point, 1 line, 2 circle; its X, Y, X2, Y2.
extern vb::VBFixedArray<uint8_t, 0, kLetzterAusgabeWeg> NoPointStyle;
extern vb::VBArray2<int32_t> NoPointValue;    // (output, 0 … 3), 0
extern vb::VBArray2<int16_t> Blankshift;      // (output, channel R G B), -3 points

// ---- colour -----------------------------------------------------------------------------------
// Per output and channel 0 R, 1 G, 2 B: slope and offset of the linear correction. A slope
// above 0 means the laser has the channel, 0 that it lacks it, 255 that it only switches.
extern vb::VBArray2<double> Steigung;         // 1.0
extern vb::VBArray2<double> Offset;           // 0
extern vb::VBArray2<int16_t> TTL_Gesetzt;     // 1 = channel switched on/off only; 0
// True: intensity = the brightest channel; False: a grey-scale sum.
extern vb::VBFixedArray<bool, 0, kLetzterAusgabeWeg> IntensitaetGleichHellsteFarbe;
// The highest brightness of a mixed colour, 0 … 765 (765 = no limit).
extern vb::VBFixedArray<int16_t, 0, kLetzterAusgabeWeg> MaximalCYMPower;
// Blanked moves shown as coloured points (not stored; False).
extern vb::VBFixedArray<bool, 0, kLetzterAusgabeWeg> ZeigeGeblankteLinien;
// Channel minimum and maximum (0 / 255) and the curve's middle support point: input
// (128) and output (round((max + min) / 2)).
using ProAusgabeByte = vb::VBFixedArray<uint8_t, 0, kLetzterAusgabeWeg>;
extern ProAusgabeByte R_Min_Farbkorrektur, G_Min_Farbkorrektur, B_Min_Farbkorrektur;
extern ProAusgabeByte R_Max_Farbkorrektur, G_Max_Farbkorrektur, B_Max_Farbkorrektur;
extern ProAusgabeByte R_Mid_Position, G_Mid_Position, B_Mid_Position;
extern ProAusgabeByte R_mid_Farbkorrektur, G_mid_Farbkorrektur, B_mid_Farbkorrektur;
// The same tables by channel (0 red, 1 green, 2 blue).
inline ProAusgabeByte* const kKanalMin[] = {&R_Min_Farbkorrektur, &G_Min_Farbkorrektur, &B_Min_Farbkorrektur};
inline ProAusgabeByte* const kKanalMax[] = {&R_Max_Farbkorrektur, &G_Max_Farbkorrektur, &B_Max_Farbkorrektur};
inline ProAusgabeByte* const kKanalMitte[] = {&R_mid_Farbkorrektur, &G_mid_Farbkorrektur, &B_mid_Farbkorrektur};
inline ProAusgabeByte* const kKanalPosition[] = {&R_Mid_Position, &G_Mid_Position, &B_Mid_Position};

// ---- audience zones and brightness --------------------------------------------------------------
// Zone corners (output, corner 0 lower / 1 upper, axis 0 X / 1 Y) in centred device units.
class AudienceZoneTabelle {
public:
    double& operator()(long ausgabe, long ecke, long achse) { return e_[Index(ausgabe, ecke, achse)]; }
    double operator()(long ausgabe, long ecke, long achse) const { return e_[Index(ausgabe, ecke, achse)]; }
    void Clear() { e_.fill(0); }

private:
    static std::size_t Index(long ausgabe, long ecke, long achse);
    std::array<double, 16 * 4> e_{};
};
extern AudienceZoneTabelle AudienceZone0, AudienceZone1;
extern ProAusgabe AudienceHelligkeit0;  // brightness inside the zone, 1 = zone off
extern ProAusgabe AudienceHelligkeit1;
extern ProAusgabe BeamHelligkeit;       // brightness factor of the whole output, 1
extern ProAusgabe UebergangsBreite;     // soft-border width in device units, 2000
// The zone test: while it runs both zone brightnesses of every output are 0 and their values
// wait here (not stored; saving meanwhile stores the zeros).
extern bool AudienceZoneTestAktiv;
extern ProAusgabe AudienceHelligkeitGesichert0, AudienceHelligkeitGesichert1;

void ResetProjectorSettings();
