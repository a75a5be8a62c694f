// The playlist file (".pll", the current form and the three older ones) through
// PlaylistAusBytes. A refused file leaves the list as it was; a list read, written and read
// back writes the same bytes. Its memory stays within the file's size whatever its count claims.
#include "FuzzSupport.h"

#include "editor/playlist/PlaylistFile.h"

#include <string>
#include <string_view>

namespace {

int Run(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    // The older forms take what they lack from the options: a routing and rates of our own.
    SideRoutingTabelle routing;
    routing(2, 1) = true;
    vb::VBFixedArray<int32_t, 0, kLetzterAusgabeWeg> raten;
    for (long a = 0; a <= kLetzterAusgabeWeg; ++a) raten(a) = 1000 * (a + 1);

    vb::VBArray<PlaylistEntry> liste;
    liste.ReDim(-1, 0);
    liste(0).ShowDatei = "kept";
    PlaylistLesen ergebnis;
    {
        fuzz::AllocationScope scope;
        ergebnis = PlaylistAusBytes(bytes, liste, routing, raten);
        fuzz::RequireProportional(scope, size, 1u << 16, 4, "a playlist's memory is its records, which the file holds");
    }
    if (ergebnis != PlaylistLesen::Aktuell && ergebnis != PlaylistLesen::Umgewandelt) {
        fuzz::Require(liste.LBound() == -1 && liste.UBound() == 0 && liste(0).ShowDatei == "kept",
                      "a refused playlist leaves the list as it was");
        return 0;
    }
    fuzz::Require(liste.LBound() == -1 && liste.UBound() <= kPlaylistLetzterIndex, "a list read runs from -1 to at most 32766");
    const std::string once = PlaylistDateiBytes(liste);
    vb::VBArray<PlaylistEntry> wieder;
    fuzz::Require(PlaylistAusBytes(once, wieder, routing, raten) == PlaylistLesen::Aktuell, "a written playlist reads back");
    fuzz::Require(PlaylistDateiBytes(wieder) == once, "a playlist read and written writes the same bytes");
    return 0;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return Run(data, size); }
