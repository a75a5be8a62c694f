// The show information sheet: clearing, the ".info" bytes of either form, and writing the file.
#include "editor/shows/ShowInfo.h"

#include "platform/vb/Files.h"
#include "platform/vb/Records.h"

#include <utility>

ShowInfo ShowInfos;

void ShowInfoLeeren(ShowInfo& Info) {
    Info = ShowInfo{};
    Info.Lasershow.Beamshow = true;
    Info.Lasershow.Kartenzahl = 1;
}

std::string ShowInfoBytes(const ShowInfo& Info) {
    std::string out(kShowInfoKopf);
    vb::RecordWriter writer(out);
    writer(Info);
    return out;
}

namespace {

// The first form taken over: every group whole but the routing, of which only the flags of
// outputs A to D come along; the old row notes and routing note are dropped.
ShowInfo ShowInfoAusAltemFormular(ShowInfoAlt&& Alt) {
    ShowInfo neu;
    neu.Lasershow = std::move(Alt.Lasershow);
    neu.Audio = std::move(Alt.Audio);
    neu.Technik = std::move(Alt.Technik);
    neu.Platzierung = std::move(Alt.Platzierung);
    for (std::size_t r = 0; r < Alt.Routing.Zuordnung.size(); ++r) neu.Routing.Zuordnung[r] = Alt.Routing.Zuordnung[r];
    neu.DMX = std::move(Alt.DMX);
    neu.Weitere = std::move(Alt.Weitere);
    return neu;
}

} // namespace

std::string ShowInfoAusBytes(std::string_view Bytes, ShowInfo& Info) {
    // Strict reading: a count the file cannot hold is refused before anything is allocated.
    const auto gelesen = [&](auto& ziel, std::string_view daten) -> std::string {
        try {
            vb::RecordReader reader(daten, vb::ReadMode::Strict);
            reader(ziel);
            return {};
        } catch (const vb::VbError&) {
            return "the file ends inside the record or a text's length runs past its end";
        }
    };
    if (Bytes.substr(0, kShowInfoKopf.size()) == kShowInfoKopf) {
        ShowInfo neu;
        std::string grund = gelesen(neu, Bytes.substr(kShowInfoKopf.size()));
        if (!grund.empty()) return grund;
        Info = std::move(neu);
        return {};
    }
    ShowInfoAlt alt;
    std::string grund = gelesen(alt, Bytes);
    if (!grund.empty()) return "first form: " + grund;
    Info = ShowInfoAusAltemFormular(std::move(alt));
    return {};
}

void ShowInfoSchreiben(const std::string& Pfad, const ShowInfo& Info) {
    vb::File f;
    f.OpenReplacing(Pfad, vb::OpenMode::Binary);
    f.WriteText(ShowInfoBytes(Info));
    f.Close();
}

void ResetShowInfos() { ShowInfos = ShowInfo{}; }
