// The selected entry's routing and point rates: shown in the window and made the output's,
// and the window's routing boxes and point-rate fields applied to the marked entries.
#include "editor/playlist/frmPlayList.h"

#include "editor/core/Globals.h"
#include "editor/core/INI_Schreiben_Lesen.h"
#include "editor/core/MessageTexts.h"
#include "editor/core/ProgressWindow.h"
#include "editor/editing/KnopfFreigabe.h"
#include "editor/options/ProjectorSettings.h"
#include "editor/options/formOptionen.h"
#include "editor/playlist/PlaylistData.h"
#include "editor/shell/frmHaupt.h"
#include "platform/vb/Numbers.h"

#include <charconv>
#include <optional>
#include <string>

namespace {

// Lowest and highest point rate a field may apply; stored rates below the lowest are raised.
constexpr int32_t kPpsMin = 200, kPpsMax = 60000, kPpsWarnung = 25000;

// The text after the last "\" or "/", nullopt when there is none.
std::optional<std::string> PlNachLetztemTrenner(const std::string& pfad) {
    // Either kind of slash counts, and the later one wins. A path that ends in a separator gives
    // an empty string, not nullopt, since substr may start exactly at the end of the text.
    const auto p = pfad.find_last_of("\\/");
    if (p == std::string::npos) return std::nullopt;
    return pfad.substr(p + 1);
}

// A field's whole number (blanks around it allowed), nullopt for anything else.
std::optional<long> PlGanzzahl(const std::string& text) {
    const auto a = text.find_first_not_of(' ');
    if (a == std::string::npos) return std::nullopt;
    const auto e = text.find_last_not_of(' ');
    const char* anfang = text.data() + a;
    const char* ende = text.data() + e + 1;
    // std::from_chars accepts a minus sign but no plus, so a leading plus is skipped by hand.
    if (*anfang == '+') ++anfang;
    long wert = 0;
    const auto r = std::from_chars(anfang, ende, wert);
    // The end check refuses a number followed by anything else: "12.5" stops at the point and
    // "12a" at the letter. A number too large for long is refused through the error code.
    if (r.ec != std::errc() || r.ptr != ende) return std::nullopt;
    return wert;
}

} // namespace

// Loads the current entry into this window, the live point rates and the options' routing boxes.
// Each part is its own trapped step, and the first one that fails ends the handler with the later
// parts left as they were. With no current line nothing changes.
void FrmPlayList::lstPlayList_Click() {
    const int nr = lstPlayList.ListIndex();
    if (nr < 0) return;
    rt::ErrorTrap trap("lstPlayList_Click", "frmPlayList");
    trap.Middle(" wurde ausgeloest in Sub lstPlayList_Click, frmPlayList von ");
    Modul_Global::DissableForms();
    // However the handler is left, the options' handlers and the main windows work again.
    struct PlAuswahlEnde {
        FrmPlayList& f;
        ~PlAuswahlEnde() {
            frmHaupt.Init = false;
            f.lstPlaylistUpdate = false;
            Modul_Global::EnableForms();
        }
    } ende{*this};
    // Mappingaendern returns at once while this is set. Without it, a call arriving while the
    // boxes are being filled would write a half-loaded matrix into the marked entries.
    lstPlaylistUpdate = true;
    frmHaupt.Init = true;
    for (int i = 0; i <= 15; ++i) {
        // The matrix is stored flat, 16 sides for each output: output i and side s sit at i * 16 +
        // s, so output 2, side 3 is element 35. The boxes are indexed the other way round, side
        // first.
        if (!trap.Step([&] {
                const PlaylistEntry& e = PlaylistEntries(nr);
                for (int s = 0; s <= 15; ++s)
                    SpurZuordnung(s)(i).SetValue(e.Zuordnung[static_cast<std::size_t>(i * 16 + s)] != 0 ? rt::vbChecked
                                                                                                      : rt::vbUnchecked);
            }))
            return;
        // The raise goes through a reference, so it changes the playlist entry itself and not just
        // the display: a stored 150 becomes 200. The return leaves only this step, and the loop
        // goes on.
        if (!trap.Step([&] {
                int32_t& pps = PlaylistEntries(nr).PPS[static_cast<std::size_t>(i)];
                if (pps >= kPpsMin) return;
                pps = kPpsMin;
                rt::MsgBox(MessageTable(Sprache, 611) + std::to_string(i), rt::vbOKOnly);
            }))
            return;
        // The rate is read again after the raise, so the field and the live PPS(i) both get the
        // corrected value.
        if (!trap.Step([&] {
                const int32_t pps = PlaylistEntries(nr).PPS[static_cast<std::size_t>(i)];
                txtPPS(i).SetText(std::to_string(pps));
                PPS(i) = pps;
            }))
            return;
        if (!trap.Step([&] {
                const PlaylistEntry& e = PlaylistEntries(nr);
                for (int s = 0; s <= 15; ++s)
                    formOptionen.SpurZuordnung(s)(i).SetValue(
                        e.Zuordnung[static_cast<std::size_t>(i * 16 + s)] != 0 ? rt::vbChecked : rt::vbUnchecked);
            }))
            return;
    }
    // Init is cleared here so that SpurseitenZuordnung runs with it off; the guard's own clearing
    // covers the early returns above.
    frmHaupt.Init = false;
    if (!trap.Step([&] { formOptionen.SpurseitenZuordnung(); })) return;
    if (!trap.Step([&] {
            const PlaylistEntry& e = PlaylistEntries(nr);
            txtPlaylistInfo.SetText(e.Info);
            checkPlayOhneMessages.SetValue(e.KeineMeldungen == 100 ? rt::vbChecked : rt::vbUnchecked);
        }))
        return;
    if (!trap.Step([&] {
            const PlaylistEntry& e = PlaylistEntries(nr);
            if (auto name = PlNachLetztemTrenner(e.ShowPfad)) frameShowRouting.SetCaption(*name + " Routing");
            txtPrefix.SetText("Prefix: " + PlayListPfadPrefix);
            txtPfad.SetText("Path: " + e.ShowPfad);
        }))
        return;
    // Both flags are down before the waiting double click is carried out, so it runs once and may
    // change routing. The guard enables the forms again only after it has returned.
    lstPlaylistUpdate = false;
    if (DoppelklickWartet) {
        DoppelklickWartet = false;
        trap.Step([&] { lstPlayList_DblClick(); });
    }
}

// Copies the window's whole 16 by 16 matrix into every marked entry, replacing its stored routing.
// Ticked boxes are stored as -1, cleared ones as 0.
void FrmPlayList::Mappingaendern() {
    if (lstPlaylistUpdate) return;
    rt::ErrorTrap trap("Mappingaendern", "frmPlayList");
    trap.Middle(" wurde ausgeloest in sup MappingAendern, frmPlayList von ");
    bool markiert = false;
    for (int j = 0; j < lstPlayList.ListCount(); ++j) {
        if (!lstPlayList.Selected(j)) continue;
        markiert = true;
        if (!trap.Step([&] {
                PlaylistEntry& e = PlaylistEntries(j);
                for (int i = 0; i <= 15; ++i)
                    for (int s = 0; s <= 15; ++s)
                        e.Zuordnung[static_cast<std::size_t>(i * 16 + s)] =
                            SpurZuordnung(s)(i).Value() != rt::vbUnchecked ? -1 : 0;
            }))
            return;
    }
    if (!markiert) rt::MsgBox(MessageTable(Sprache, 1185), rt::vbOKOnly);
    rt::DoEvents();
    rt::DoEvents();
    trap.Step([&] { lstPlayList_Click(); });
}

// Handles the fields one output at a time, checking and storing each before reading the next. A
// bad field ends the run but undoes nothing: with field 3 at 100, outputs 0 to 2 are already
// stored.
void FrmPlayList::txtPPS_Aendern() {
    rt::ErrorTrap trap("txtPPS_Aendern", "frmPlayList");
    trap.Middle(" wurde ausgeloest in Sub txtPPS_Change frmPlayList von ");
    for (int i = 0; i <= 15; ++i) {
        // A field that holds no whole number shows the error box; the apply stops there.
        long v = 0;
        if (!trap.Run([&] {
                const auto zahl = PlGanzzahl(txtPPS(i).Text());
                if (!zahl) vb::Raise(vb::ErrTypeMismatch, "txtPPS_Aendern");
                v = *zahl;
            }))
            return;
        // Both limits are allowed: 200 and 60000 pass, 199 and 60001 end the run without a
        // message. The check also keeps the later casts to int32_t from losing anything.
        if (v < kPpsMin || v > kPpsMax) return;
        for (int c = 0; c <= 2; ++c) {
            if (!trap.Step([&] {
                    formOptionen.ComboDeviceNr(c).SetListIndex(i);
                    if (formOptionen.ComboDeviceNr.Click) formOptionen.ComboDeviceNr.Click(c);
                }))
                return;
            rt::DoEvents();
        }
        // The live rate PPS(i) is set only along with a marked entry, so with no marks it keeps
        // its former value.
        for (int j = 0; j < lstPlayList.ListCount(); ++j) {
            if (!lstPlayList.Selected(j)) continue;
            rt::DoEvents();
            if (!trap.Step([&] {
                    PlaylistEntries(j).PPS[static_cast<std::size_t>(i)] = static_cast<int32_t>(v);
                    PPS(i) = static_cast<int32_t>(v);
                }))
                return;
            rt::DoEvents();
        }
        if (!trap.Step([&] {
                // Tests the rate in effect rather than the typed one. Exactly 25000 passes
                // quietly, 25001 asks. The answer only decides about later warnings; the rate
                // stays stored either way.
                if (PPS(i) <= kPpsWarnung) return;
                // Answered No once, the warning never comes again.
                if (INI_Schreiben_Lesen::IniGetSingle("PPS_Warnung", "DAC_Angezeigt", 0) != 0) return;
                if (rt::MsgBox(MessageTable(Sprache, 792), rt::vbYesNo) == rt::vbNo)
                    INI_Schreiben_Lesen::IniWriteSingle("PPS_Warnung", "DAC_Angezeigt", -1);
            }))
            return;
    }
}

void FrmPlayList::cmdPPSUebernehmen_Click() {
    // The DoEvents calls below and in txtPPS_Aendern let a second click arrive while the first is
    // still at work; the flag turns it away.
    if (cmdPPSUebernehmenBesetzt_) return;
    cmdPPSUebernehmenBesetzt_ = true;
    KnopfFreigabe freigabe(cmdPPSUebernehmen, cmdPPSUebernehmenBesetzt_);
    rt::DoEvents();
    txtPPS_Aendern();
}
