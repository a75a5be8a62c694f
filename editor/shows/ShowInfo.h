#pragma once
// The show's information sheet: who made the show, its kind, picture, music, the projectors'
// colours and placement, the recommended routing, its DMX part and free notes. It is
// documentation that travels with the show folder; nothing else reads its fields.
//
// The ".info" file: the 18 ASCII bytes "Showinfo Version 2" without a count, then the record
// below packed in field order (int16 flags -1/0; strings as a uint16 byte count, or FF FF and a
// uint32 count from 65535 bytes on). The first form has no heading and only four routing rows.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

struct ShowInfoLasershow {
    std::string Showname, Programmierer, Datum, Version;
    bool Beamshow = false, Grafikshow = false, BeamGrafikshow = false;
    int16_t Kartenzahl = 0;  // output cards the show needs, 1 … 4; 0 when none was chosen
    std::string Bild;        // picture string of the show's logo; "" = none
    template <class A>
    void Fields(A& a) {
        a(Showname)(Programmierer)(Datum)(Version)(Beamshow)(Grafikshow)(BeamGrafikshow)(Kartenzahl)(Bild);
    }
};

struct ShowInfoAudio {
    std::string Bezeichnung, Gesamtlaenge, Interpret, Titel, WeitereInfos;
    template <class A>
    void Fields(A& a) {
        a(Bezeichnung)(Gesamtlaenge)(Interpret)(Titel)(WeitereInfos);
    }
};

// The colours of group 0 are red, green, blue; those of groups 1 to 3 blue, green, red (the
// order of the window's check boxes, which the files keep).
struct ShowInfoProjektor {
    std::array<bool, 3> Farbe{};
    std::string Scanspeed;
    template <class A>
    void Fields(A& a) {
        a(Farbe)(Scanspeed);
    }
};

struct ShowInfoTechnik {
    // 0 main projector 1, 1 main projector 2, 2 satellite pair 1, 3 satellite pair 2.
    std::array<ShowInfoProjektor, 4> Projektor{};
    template <class A>
    void Fields(A& a) {
        a(Projektor);
    }
};

struct ShowInfoPlatzierung {
    int16_t Setup = 0;  // projector arrangement 0 … 5
    std::string SonstigeInfos;
    template <class A>
    void Fields(A& a) {
        a(Setup)(SonstigeInfos);
    }
};

// Row r is output r (A …), the columns the track sides A to D; stored row by row.
template <std::size_t Zeilen>
struct ShowInfoRoutingMit {
    std::array<std::array<bool, 4>, Zeilen> Zuordnung{};
    std::array<std::string, Zeilen> ProjektorRouting{};
    std::string WeitereInfos;
    template <class A>
    void Fields(A& a) {
        a(Zuordnung)(ProjektorRouting)(WeitereInfos);
    }
};
using ShowInfoRouting = ShowInfoRoutingMit<16>;

struct ShowInfoDMX {
    bool KeineDmxShow = false;  // True: the show has no DMX part
    std::string VerwendeteGeraete, SonstigeInfos;
    template <class A>
    void Fields(A& a) {
        a(KeineDmxShow)(VerwendeteGeraete)(SonstigeInfos);
    }
};

struct ShowInfoWeitere {
    std::string SonstigeInfos;
    template <class A>
    void Fields(A& a) {
        a(SonstigeInfos);
    }
};

template <std::size_t RoutingZeilen>
struct ShowInfoMit {
    ShowInfoLasershow Lasershow;
    ShowInfoAudio Audio;
    ShowInfoTechnik Technik;
    ShowInfoPlatzierung Platzierung;
    ShowInfoRoutingMit<RoutingZeilen> Routing;
    ShowInfoDMX DMX;
    ShowInfoWeitere Weitere;
    template <class A>
    void Fields(A& a) {
        a(Lasershow)(Audio)(Technik)(Platzierung)(Routing)(DMX)(Weitere);
    }
};
// The sheet, and its first form (routing of outputs A to D only), which only the reader knows.
using ShowInfo = ShowInfoMit<16>;
using ShowInfoAlt = ShowInfoMit<4>;

// The sheet of the loaded show. All zero and empty until something fills it.
extern ShowInfo ShowInfos;

// The heading of the current form.
inline constexpr std::string_view kShowInfoKopf = "Showinfo Version 2";

// Clearing: every text empty, Kartenzahl 1, Beamshow True, every other flag False, Setup 0.
void ShowInfoLeeren(ShowInfo& Info);
// The file's bytes: the heading, then the record.
std::string ShowInfoBytes(const ShowInfo& Info);
// Reads a file's bytes (either form; bytes behind the record are ignored) into Info. On a
// file that ends inside the record, or whose string count runs past its end, returns why and
// leaves Info as it was; "" when read. Allocates nothing beyond the file's size.
std::string ShowInfoAusBytes(std::string_view Bytes, ShowInfo& Info);
// Writes Info as a ".info" file: a new file renamed over the old one.
void ShowInfoSchreiben(const std::string& Pfad, const ShowInfo& Info);

// Back to the never-filled sheet (tests).
void ResetShowInfos();
