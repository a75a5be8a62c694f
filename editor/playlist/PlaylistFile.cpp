// The playlist file's bytes and its reader with the conversion of the older forms.
#include "editor/playlist/PlaylistFile.h"

#include "platform/vb/Records.h"

#include <array>
#include <cstring>
#include <utility>

namespace {

// A record of the third form: sides A … D for all sixteen outputs (output × 4 + side).
struct PllSatz03 {
    std::string ShowPfad, ShowDatei, Info;
    std::array<int16_t, 64> Zuordnung{};
    std::array<int32_t, 16> PPS{};
    std::array<int32_t, 4> Rest{};  // KeineMeldungen, Reserve1 … Reserve3
    template <class A> void Fields(A& a) { a(ShowPfad)(ShowDatei)(Info)(Zuordnung)(PPS)(Rest); }
};
// The second form: sides A … D to outputs A … D, point rates of A … D.
struct PllSatz02 {
    std::string ShowPfad, ShowDatei, Info;
    std::array<int16_t, 16> Zuordnung{};
    std::array<int32_t, 4> PPS{};
    std::array<int32_t, 4> Rest{};
    template <class A> void Fields(A& a) { a(ShowPfad)(ShowDatei)(Info)(Zuordnung)(PPS)(Rest); }
};
// The first form: no info text; 208 bytes of which the routing, the point rates and the
// trailing four values are read.
struct PllSatz01 {
    std::string ShowPfad, ShowDatei;
    std::array<int16_t, 16> Zuordnung{};
    std::array<uint8_t, 96> Luecke1{};
    std::array<int32_t, 4> PPS{};
    std::array<uint8_t, 48> Luecke2{};
    std::array<int32_t, 4> Rest{};
    template <class A> void Fields(A& a) { a(ShowPfad)(ShowDatei)(Zuordnung)(Luecke1)(PPS)(Luecke2)(Rest); }
};

// The smallest record of each form (three empty texts), to refuse a count the file cannot hold.
constexpr uint64_t kMin04 = 598, kMin03 = 6 + 128 + 64 + 16, kMin02 = 6 + 32 + 16 + 16, kMin01 = 4 + 208;

// An old record of sides A … D for outputs A … D merged into the third form: every output
// first takes the options' routing and point rate, then A … D take the record's.
template <class Alt>
PllSatz03 PllNachForm03(Alt&& alt, std::string info, const SideRoutingTabelle& Routing,
                        const vb::VBFixedArray<int32_t, 0, kLetzterAusgabeWeg>& Punktraten) {
    PllSatz03 neu;
    neu.ShowPfad = std::move(alt.ShowPfad);
    neu.ShowDatei = std::move(alt.ShowDatei);
    neu.Info = std::move(info);
    for (int s = 0; s <= 3; ++s) {
        for (int o = 0; o <= 15; ++o) neu.Zuordnung[static_cast<std::size_t>(o * 4 + s)] = Routing(o, s) ? -1 : 0;
        for (int o = 0; o <= 3; ++o)
            neu.Zuordnung[static_cast<std::size_t>(o * 4 + s)] = alt.Zuordnung[static_cast<std::size_t>(o * 4 + s)];
    }
    for (int o = 0; o <= 15; ++o) neu.PPS[static_cast<std::size_t>(o)] = Punktraten(o);
    for (std::size_t o = 0; o <= 3; ++o) neu.PPS[o] = alt.PPS[o];
    neu.Rest = alt.Rest;
    return neu;
}

// The third form into an entry: sides A … D for every output, sides E … P routed nowhere.
PlaylistEntry PllAusForm03(PllSatz03&& alt) {
    PlaylistEntry e;
    e.ShowPfad = std::move(alt.ShowPfad);
    e.ShowDatei = std::move(alt.ShowDatei);
    e.Info = std::move(alt.Info);
    for (std::size_t o = 0; o <= 15; ++o)
        for (std::size_t s = 0; s <= 3; ++s) e.Zuordnung[o * 16 + s] = alt.Zuordnung[o * 4 + s];
    e.PPS = alt.PPS;
    e.KeineMeldungen = alt.Rest[0];
    e.Reserve1 = alt.Rest[1];
    e.Reserve2 = alt.Rest[2];
    e.Reserve3 = alt.Rest[3];
    return e;
}

} // namespace

std::string PlaylistDateiBytes(const vb::VBArray<PlaylistEntry>& Eintraege) {
    std::string out(kPlaylistKopf);
    vb::RecordWriter writer(out);
    writer(static_cast<int32_t>(Eintraege.UBound()));
    for (long i = Eintraege.LBound(); i <= Eintraege.UBound(); ++i) writer(Eintraege(i));
    return out;
}

PlaylistLesen PlaylistAusBytes(std::string_view Bytes, vb::VBArray<PlaylistEntry>& Neu,
                               const SideRoutingTabelle& Routing,
                               const vb::VBFixedArray<int32_t, 0, kLetzterAusgabeWeg>& Punktraten) {
    // The head: ten characters; a short file reads as zeros past its end.
    std::string kopf(Bytes.substr(0, 10));
    kopf.resize(10, '\0');
    if (kopf.find("Version ") == std::string::npos) return PlaylistLesen::Unbrauchbar;
    const std::string version = kopf.substr(8, 2);
    uint64_t mindestens = 0;
    if (version == "04") mindestens = kMin04;
    else if (version == "03") mindestens = kMin03;
    else if (version == "02") mindestens = kMin02;
    else if (version == "01") mindestens = kMin01;
    else return PlaylistLesen::AndereVersion;

    vb::VBArray<PlaylistEntry> gelesen;
    try {
        vb::RecordReader reader(Bytes.substr(10), vb::ReadMode::Strict);
        int32_t n = 0;
        reader(n);
        if (n < -1 || n > kPlaylistLetzterIndex) return PlaylistLesen::Unbrauchbar;
        if (static_cast<uint64_t>(n + 2) * mindestens > reader.Remaining()) return PlaylistLesen::Unbrauchbar;
        gelesen.ReDim(-1, n);
        for (long i = -1; i <= n; ++i) {
            if (version == "04") {
                reader(gelesen(i));
            } else if (version == "03") {
                PllSatz03 s;
                reader(s);
                gelesen(i) = PllAusForm03(std::move(s));
            } else if (version == "02") {
                PllSatz02 s;
                reader(s);
                std::string info = std::move(s.Info);
                gelesen(i) = PllAusForm03(PllNachForm03(std::move(s), std::move(info), Routing, Punktraten));
            } else {
                PllSatz01 s;
                reader(s);
                gelesen(i) = PllAusForm03(PllNachForm03(std::move(s), std::string(), Routing, Punktraten));
            }
        }
    } catch (const vb::VbError&) {
        return PlaylistLesen::Unbrauchbar;
    }
    Neu = std::move(gelesen);
    return version == "04" ? PlaylistLesen::Aktuell : PlaylistLesen::Umgewandelt;
}
