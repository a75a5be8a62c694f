// The show-part table, the ".prt" bytes of every form, and opening a show part in the
// timeline and taking it back.
#include "editor/shows/ShowParts.h"

#include "editor/sequencer/frmSequenzer.h"
#include "platform/forms/Controls.h"
#include "platform/vb/Records.h"

#include <cstring>
#include <utility>

vb::VBArray<Showpart> Showparts;
int16_t BearbeiteterShowpart = 0;
vb::VBArray<int32_t> ShowpartPosition;
vb::VBArray<SequenceEvent> SequenzSicherung;
bool ShowLadenAktiv = false;
std::string ShowDateiName;

namespace {
// Fills the tables at program start. Objects in one source file are constructed in the order of
// their definition, so this one must stay below the globals that ResetShowparts touches.
struct Initialiser {
    Initialiser() {
        ResetShowparts();
    }
} initialiser;

// An event of the old form: the lane one byte.
using PrtEreignisAlt = SequenceEventLaneByte;
// Fields must list the members in file order, as Showpart does; only the event type differs,
// giving 22 bytes per event instead of 23.
struct PrtTeilAlt {
    vb::VBArray<PrtEreignisAlt> Events;
    std::array<uint8_t, 8> Reserviert{};
    std::string Icon, Zusatztext;
    double Zeitversatz = 0;
    template <class A>
    void Fields(A& a) {
        a(Events)(Reserviert)(Icon)(Zusatztext)(Zeitversatz);
    }
};

// The array descriptor at bytes 5 … 14 must say one dimension from 0 with at least one
// element (the placeholder); the record reader checks that the events fit the file.
std::string PrtKopfPruefen(std::string_view b) {
    // 5 header bytes + 2 for the dimensions + 4 for the count + 4 for the lower bound = 15, so the
    // three copies below stay inside the data.
    if (b.size() < 15) return "the file ends before the event array's description";
    int16_t dims = 0;
    uint32_t anzahl = 0;
    int32_t lb = 0;
    std::memcpy(&dims, b.data() + 5, 2);
    std::memcpy(&anzahl, b.data() + 7, 4);
    std::memcpy(&lb, b.data() + 11, 4);
    if (dims != 1) return "the event array does not have one dimension";
    if (lb != 0) return "the event array does not start at 0";
    if (anzahl == 0) return "the event array is empty";
    return {};
}

template <class T>
bool PrtRecordLesen(std::string_view b, T& ziel) {
    // A false result can leave ziel partly filled, so callers pass a local and move it out only on
    // success.
    try {
        vb::RecordReader reader(b.substr(5), vb::ReadMode::Strict);
        reader(ziel);
        return true;
    } catch (const vb::VbError&) {
        return false;
    }
}

void PrtNeuZeichnen() { frmSequenzer.cmdNeuZeichnen_MouseUp(rt::vbRightButton, 0, 0, 0); }

// The StartZeit of the first event (in list order) that starts after 0, or 0 when none does.
double PrtErsterPositiverStart(const vb::VBArray<SequenceEvent>& s) {
    for (long i = s.LBound(); i <= s.UBound(); ++i)
        if (s(i).StartZeit > 0) return s(i).StartZeit;
    return 0;
}

} // namespace

// One event rather than none: PrtKopfPruefen refuses a count of 0, so an empty part written to a
// file can be read back.
Showpart LeererShowpart() {
    Showpart p;
    p.Events.ReDim(0, 0);
    return p;
}

void ResetShowparts() {
    Showparts.ReDim(-1, 0);
    Showparts(-1) = LeererShowpart();
    Showparts(0) = LeererShowpart();
    BearbeiteterShowpart = 0;
    ShowpartPosition.ReDim(-1, 48);
    // Undimensioned means nothing is backed up, which ShowpartUebernehmen tests before it restores
    // the timeline.
    SequenzSicherung.Erase();
    ShowLadenAktiv = false;
    ShowDateiName.clear();
}

std::string ShowpartDateiBytes(const Showpart& Teil) {
    std::string out;
    vb::RecordWriter w(out);
    // The upper bound, not the count: three events 0 … 2 write 2 here, while the array's
    // description inside the record holds 3.
    w(static_cast<int32_t>(Teil.Events.UBound()));
    w(kShowpartDateiVersion);
    w(Teil);
    return out;
}

ShowpartLesen ShowpartAusDateiBytes(std::string_view Bytes, Showpart& Teil, std::string& Grund) {
    if (Bytes.size() < 5) {
        Grund = "the file ends inside its header";
        return ShowpartLesen::Beschaedigt;
    }
    // Unsigned, so a byte of FF reads as 255 and counts as another version. The upper bound in
    // bytes 0 to 3 is not used; the count comes from the array description.
    const uint8_t version = static_cast<uint8_t>(Bytes[4]);
    if (version > kShowpartDateiVersion) return ShowpartLesen::AndereVersion;
    Grund = PrtKopfPruefen(Bytes);
    if (!Grund.empty()) return ShowpartLesen::Beschaedigt;
    const char* ueberEnde = "an event or a text runs past the end of the file";
    if (version == kShowpartDateiVersion) {
        Showpart neu;
        if (!PrtRecordLesen(Bytes, neu)) {
            Grund = ueberEnde;
            return ShowpartLesen::Beschaedigt;
        }
        Teil = std::move(neu);
        return ShowpartLesen::Gelesen;
    }
    PrtTeilAlt alt;
    if (!PrtRecordLesen(Bytes, alt)) {
        Grund = ueberEnde;
        return ShowpartLesen::Beschaedigt;
    }
    Showpart neu;
    neu.Events.ReDim(0, alt.Events.UBound());
    for (long i = 0; i <= alt.Events.UBound(); ++i) {
        const PrtEreignisAlt& a = alt.Events(i);
        SequenceEvent& e = neu.Events(i);
        e.StartZeit = a.StartZeit;
        e.EndZeit = a.EndZeit;
        e.Spur = a.Spur;  // widened, not renumbered
        e.Art = a.Art;
        e.Taste = a.Taste;
        e.Wert = a.Wert;
    }
    neu.Reserviert = alt.Reserviert;
    neu.Icon = std::move(alt.Icon);
    neu.Zusatztext = std::move(alt.Zusatztext);
    neu.Zeitversatz = alt.Zeitversatz;
    Teil = std::move(neu);
    return ShowpartLesen::Gelesen;
}

namespace Modul_Global {

void ShowpartBearbeiten(const TrackShowpart& Spur) {
    if (Spur.Nr < Showparts.LBound() || Spur.Nr > Showparts.UBound()) return;
    // Comes first, since the next lines overwrite the timeline with the part's events.
    SequenzSicherung = Sequence;
    const Showpart& teil = Showparts(Spur.Nr);
    Sequence = teil.Events;
    // Only the timeline's copy moves; the part keeps its relative times. With a Zeitversatz of
    // 5000, an event from 0 to 800 shows at 5000 to 5800.
    for (long i = 0; i <= Sequence.UBound(); ++i) {
        Sequence(i).EndZeit += teil.Zeitversatz;
        Sequence(i).StartZeit += teil.Zeitversatz;
    }
    PrtNeuZeichnen();
}

void ShowpartUebernehmen(int16_t Nr) {
    if (Nr < Showparts.LBound() || Nr > Showparts.UBound()) return;
    Showpart& teil = Showparts(Nr);
    double x = 0;
    // Example: a part opened at offset 5000 has its first event moved to 6000. x and Zeitversatz
    // become 6000, and an event from 6000 to 6800 is stored as 0 to 800. Without an offset x stays
    // 0.
    if (teil.Zeitversatz > 0) {
        x = PrtErsterPositiverStart(Sequence);
        if (x > 0) teil.Zeitversatz = x;
    } else {
        teil.Zeitversatz = 0;
    }
    for (long i = Sequence.LBound(); i <= Sequence.UBound(); ++i) {
        Sequence(i).EndZeit -= x;
        Sequence(i).StartZeit -= x;
    }
    // Must come before the restore below, which replaces the edited events in Sequence.
    teil.Events = Sequence;
    // Nothing was backed up (no part was opened): the timeline stays as it is.
    if (SequenzSicherung.IsDimensioned()) Sequence = SequenzSicherung;
    PrtNeuZeichnen();
}

} // namespace Modul_Global
