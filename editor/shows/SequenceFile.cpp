// The timeline's event list: its sort, the end-time rule and the .seq file.
#include "editor/core/Globals.h"
#include "editor/core/Modul_Global.h"
#include "editor/sequencer/TimelineData.h"
#include "editor/sequencer/frmSequenzer.h"
#include "editor/shows/Sequence.h"
#include "editor/shows/ShowGlobals.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/ErrorTrap.h"
#include "platform/forms/EventLoop.h"
#include "platform/vb/Files.h"
#include "platform/vb/Numbers.h"

#include <utility>

namespace {

// Records of the older forms, as they lie in the file.
struct SeqRecordForm0 {  // no version byte: 12 bytes from offset 4
    double StartZeit = 0;
    uint8_t Spur = 0, Art = 0, Taste = 0, Wert = 0;
    template <class A>
    void Fields(A& a) {
        a(StartZeit)(Spur)(Art)(Taste)(Wert);
    }
};
struct SeqRecordForm1 {  // versions 1 and 2: 14 bytes
    double StartZeit = 0;
    uint8_t Spur = 0, Art = 0;
    int16_t Taste = 0, Wert = 0;
    template <class A>
    void Fields(A& a) {
        a(StartZeit)(Spur)(Art)(Taste)(Wert);
    }
};
using SeqRecordForm3 = SequenceEventLaneByte;  // versions 3 and 4: 22 bytes

// Start of the records and record size by the byte at offset 4 (0: no form we read).
std::pair<int64_t, int64_t> SeqFormLayout(uint8_t Form) {
    switch (Form) {
    case 0: return {4, 12};
    case 1:
    case 2: return {5, 14};
    case 3:
    case 4: return {5, 22};
    case 5: return {kSequenzDateiKopf, kSequenzRecord};
    default: return {0, 0};
    }
}

// Old numbering (16 lanes a track, the 16th the DMX lane) to 19 lanes a track. Computed in
// 16 bits: old lanes 217 … 255 give numbers above 255.
int16_t SeqLane16To19(uint8_t Alt) {
    const int t = (Alt - 1) / 16;  // truncated toward zero: old lane 0 gives track 0
    int p = Alt % 16;
    if (p == 0) p = 16;
    return static_cast<int16_t>(p < 16 ? 19 * t + p : 19 * t + 19);
}

[[noreturn]] void SeqBeschaedigt(const std::string& Pfad, const std::string& was) {
    vb::Raise(vb::ErrInputPastEnd, "LoadSequenz", "Damaged event list file: " + Pfad + " (" + was + ")");
}

// Reads the whole list of a file into a new array; raises for a damaged file, so the caller's
// list stays as it was. Nothing is allocated before the count is known to be held.
vb::VBArray<SequenceEvent> SeqLesen(vb::File& f, const std::string& Pfad, uint8_t Form, int32_t N) {
    const auto [Anfang, Groesse] = SeqFormLayout(Form);
    if (N < 0) SeqBeschaedigt(Pfad, "negative count");
    if (f.Lof() < Anfang + Groesse * (static_cast<int64_t>(N) + 1)) SeqBeschaedigt(Pfad, "the file ends before its last record");
    vb::VBArray<SequenceEvent> Liste(0, N);
    int64_t Pos = Anfang + 1;  // 1-based byte positions
    for (int32_t i = 0; i <= N; ++i, Pos += Groesse) {
        SequenceEvent& e = Liste(i);
        switch (Form) {
        case 0: {
            SeqRecordForm0 r;
            f.Get(Pos, r);
            e.StartZeit = r.StartZeit;
            e.Spur = SeqLane16To19(r.Spur);
            e.Art = r.Art;
            e.Taste = r.Taste;
            e.Wert = r.Wert;
            break;
        }
        case 1:
        case 2: {
            SeqRecordForm1 r;
            f.Get(Pos, r);
            e.StartZeit = r.StartZeit;
            e.Spur = Form == 1 ? SeqLane16To19(r.Spur) : r.Spur;
            e.Art = r.Art;
            e.Taste = r.Taste;
            e.Wert = r.Wert;
            break;
        }
        case 3:
        case 4: {
            SeqRecordForm3 r;
            f.Get(Pos, r);
            // The stored end times are not taken over.
            e.StartZeit = r.StartZeit;
            e.Spur = r.Spur;
            e.Art = r.Art;
            e.Taste = r.Taste;
            e.Wert = r.Wert;
            break;
        }
        default: f.Get(Pos, e); break;
        }
    }
    return Liste;
}

void SeqSortieren(vb::VBArray<SequenceEvent>& s, int32_t lo, int32_t hi) {
    // The middle rounded half to even, as the language's conversion rounds it.
    const int32_t mid = vb::CLng((static_cast<double>(lo) + hi) / 2);
    const double pivot = s(mid).StartZeit;
    int32_t i = lo, j = hi;
    for (;;) {
        while (s(i).StartZeit < pivot) ++i;
        while (s(j).StartZeit > pivot) --j;
        if (i > j) break;
        std::swap(s(i), s(j));
        ++i;
        --j;
        if (i > j) break;
    }
    if (lo < j) SeqSortieren(s, lo, j);
    if (i < hi) SeqSortieren(s, i, hi);
}

} // namespace

void Modul_Global::EventsSortieren(int32_t lo, int32_t hi) {
    if (lo >= hi) return;
    SeqSortieren(Sequence, lo, hi);
}

void FrmSequenzer::Sequenz_EventOffTime_Ermitteln() {
    const long N = Sequence.UBound();
    for (long i = 0; i <= N - 1; ++i) {
        const int L = Sequence(i).Spur;
        const int q = (L - 1) / 19;
        // Events on the DMX lane end only at their own lane; the others also at the track's
        // figure key lane.
        const int P = L == 19 * (q + 1) ? -1 : 19 * q + 1;
        for (long k = i + 1; k <= N; ++k) {
            const int s = Sequence(k).Spur;
            if (s == L || s == P) {
                Sequence(i).EndZeit = Sequence(k).StartZeit;
                break;
            }
        }
    }
    Sequence(N).EndZeit = ShowLaenge;
    for (long i = 0; i <= N - 1; ++i) {
        if (Sequence(i).StartZeit > Sequence(i).EndZeit) Sequence(i).EndZeit = ShowLaenge;
        rt::DoEvents();
    }
}

bool FrmSequenzer::LoadSequenz(const std::string& Pfad) {
    if (Pfad.empty()) return false;
    rt::ErrorTrap trap("LoadSequenz", "frmSequenzer");
    trap.QuietOn({vb::ErrFileNotFound});
    trap.OnAccessError([Pfad] { return " 75. frmSequenzer    sub LoadSequenz         Fehler bei Zugriff auf Datei: " + Pfad; });
    bool gelesen = false;
    if (!trap.Step([&] {
            if (!Modul_Global::DateiExistiert(Pfad)) return;
            vb::File f;
            f.Open(Pfad, vb::OpenMode::Binary, vb::OpenAccess::Read);
            int32_t N = 0;
            uint8_t Form = 0;
            f.Get(1, N);
            f.Get(5, Form);
            SequenzDateiByte = Form;
            if (Form > kSequenzDateiVersion || f.Lof() < 5) {
                // Another version (or no header at all): nothing is read.
                f.Close();
                if (Form <= kSequenzDateiVersion) SeqBeschaedigt(Pfad, "no header");
                return;
            }
            vb::VBArray<SequenceEvent> Gelesen = SeqLesen(f, Pfad, Form, N);
            f.Close();
            rt::DoEvents();
            Sequence = std::move(Gelesen);
            gelesen = true;
            rt::DoEvents();
        }))
        return false;
    if (!trap.Step([&] { Sequenz_EventOffTime_Ermitteln(); })) return gelesen;
    if (!trap.Step([&] {
            for (long i = Sequence.LBound(); i <= Sequence.UBound(); ++i)
                if (Sequence(i).StartZeit <= 10) Sequence(i).StartZeit = 10.0;
        }))
        return gelesen;
    // Read and brought up to date: this is what the file holds.
    if (gelesen) SequenceGespeichertMerken();
    trap.Step([&] {
        SetCaption(MessageTable(Sprache, 306) + MessageTable(Sprache, 903) + " = " + std::to_string(Sequence.UBound()));
    });
    return gelesen;
}

void SequenzDateiSchreiben(const std::string& Pfad, vb::FileKind Art) {
    // A new file renamed over the old one: no records of a longer old list stay behind, and a
    // failed save keeps the old file.
    vb::File f;
    f.OpenReplacing(Pfad, vb::OpenMode::Binary, 0, Art);
    const int32_t N = static_cast<int32_t>(Sequence.UBound());
    f.Put(N);
    f.Put(kSequenzDateiVersion);
    for (int32_t i = 0; i <= N; ++i) f.Put(Sequence(i));
    f.Close();
}

void FrmSequenzer::SaveSequenz(const std::string& Pfad) {
    if (Pfad.empty()) return;
    rt::ErrorTrap trap("SavSequenz", "frmSequenzer");
    trap.QuietOn({vb::ErrFileNotFound});
    trap.OnAccessError([Pfad] { return " 75. frmSequenzer    sub SaveSequenz         Fehler bei Zugriff auf Datei: " + Pfad; });
    trap.Run([&] {
        SequenzDateiSchreiben(Pfad);
        SequenceGespeichertMerken();
    });
}
