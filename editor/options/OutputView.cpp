// The options pages of one output: the four output choosers and the refresh that loads every
// control of the optimisation, geometry and colour pages from the chosen output's settings.
#include "editor/options/formOptionen.h"

#include "editor/core/Globals.h"
#include "editor/core/INI_Schreiben_Lesen.h"
#include "editor/media/MediaData.h"
#include "editor/options/OptionsLabels.h"
#include "editor/options/ProjectorSettings.h"
#include "editor/output/ColourCurves.h"
#include "editor/playlist/PlaylistData.h"
#include "editor/shell/frmHaupt.h"
#include "editor/shell/frmStartFenster.h"
#include "platform/diag/Pending.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/ErrorTrap.h"
#include "platform/forms/FileLists.h"
#include "platform/forms/Runtime.h"
#include "platform/vb/Numbers.h"
#include "platform/vb/Strings.h"

// True while RefreshFormOptionen fills the controls. Drive1_Change and Dir1_Change return at once
// while it is set; otherwise loading the drive and folder lists would write back into the
// play-list prefix box.
bool OptionenRefreshAktiv = false;
// True while the refresh loads the colour sliders and the TTL boxes, including the event round
// that follows them.
bool FarbkorrekturBesetzt = false;
int16_t MLD_MaxDeviceCount = 6;

namespace {

std::string AnsichtText(int nummer) { return MessageTable(Sprache, nummer); }


// Runs the refresh's steps under its error rules. Errors 68 and 76 belong to the play-list
// prefix: a missing drive falls back to "C:\" once and then to no prefix (where that drive is
// missing too, a second round would only show the same box again); a missing folder empties
// the prefix. Any other error asks Retry (next step) or Cancel (the program ends).
class RefreshSchritte {
public:
    // Runs one step and returns when it succeeds or when its error has been dealt with, so the
    // caller goes on to the next step. Only the first error 68 runs the body a second time, from
    // its beginning, so a body must tolerate being repeated.
    template <class F>
    void operator()(F&& body) {
        for (;;) {
            const auto fehler = rt::Guard(body);
            if (!fehler) return;
            rt::Err().Set(*fehler);
            // Done for every error before the case is chosen, so also where no box follows, as
            // when a prefix is emptied silently.
            frmStartFenster.HideForMessage();
            switch (fehler->Number()) {
            case 68:
                // The second missing drive in the same refresh: the prefix is dropped and the step
                // is given up, which ends the loop.
                if (laufwerkErsetzt_) {
                    PlayListPfadPrefix.clear();
                    return;
                }
                rt::MsgBox(AnsichtText(1192) + " : Drive not found");
                // With the prefix "E:\Lists\" and no drive E, the step fails with 68, the prefix
                // becomes "C:\" and the step runs again with it. If C is missing too, the branch
                // above clears the prefix.
                PlayListPfadPrefix = "C:\\";
                laufwerkErsetzt_ = true;
                continue;
            case 76:
                // A set prefix is taken to be the cause and is cleared without a box. With no
                // prefix the error must come from elsewhere, so it is reported.
                if (!PlayListPfadPrefix.empty()) {
                    PlayListPfadPrefix.clear();
                } else {
                    rt::MsgBox(AnsichtText(1192) +
                               " : unbekannter fehler in Form Optionen , Sub RefreshFormOptionen, Err = 76, Unbekannter "
                               "Pfad. Please report this message to the support.");
                }
                return;
            default:
                if (rt::MsgBox("Fehler # " + vb::Str(static_cast<int64_t>(fehler->Number())) +
                                   " in formOptionen, RefreshFormOptionen",
                               rt::vbRetryCancel) == rt::vbCancel)
                    rt::End();
                return;
            }
        }
    }

private:
    // Lives as long as the object, which is one refresh, and is shared by all of its steps. The
    // next refresh may try "C:\" again.
    bool laufwerkErsetzt_ = false;
};

// A prefix on a drive letter the drive table lacks names a missing device (error 68), as the
// folder list of the system reports it, not a missing folder.
void PlaylistLaufwerkPruefen(const std::string& Pfad) {
    // Only a path that begins with a letter and a colon style drive can be checked here; network
    // and relative paths pass.
    if (Pfad.size() < 2 || Pfad[1] != ':') return;
    for (const rt::DriveEntry& d : rt::DriveTable())
        if (vb::InStr(1, d.name, Pfad.substr(0, 2), vb::Compare::Text) == 1) return;
    // Caught by RefreshSchritte, whose case 68 replaces the prefix.
    vb::Raise(68, "", "Device unavailable");
}

} // namespace

// The argument is the index of the chooser that was used, not of the output; the output is the
// entry selected in that chooser. Each control is loaded in its own guarded step, so one failure
// does not keep the rest from loading. Nothing happens while frmHaupt.Init is set.
void FormOptionen::RefreshFormOptionen(int ComboDeviceNr_Index) {
    if (frmHaupt.Init) return;
    OptionenRefreshAktiv = true;
    // A nested call (a chooser aligned below) returns here; the running refresh ends the guard.
    if (ComboDevice_change_Besetzt) return;
    ComboDevice_change_Besetzt = true;
    RefreshSchritte schritt;
    const int idx = ComboDeviceNr_Index;

    schritt([&] { lblAktuellesIniFile.SetCaption("Filename of IniFile: " + IniDatei); });
    schritt([&] {
        // Only a value below 1 is read from the settings, with the present value passed along; a
        // value of 1 or more is kept. CInt turns the single into a whole number.
        if (WaveVorschub < 1)
            WaveVorschub = vb::CInt(INI_Schreiben_Lesen::IniGetSingle("WaveVorschub", "WaveVorschub", WaveVorschub,
                                                                      IniQuellDatei));
    });
    schritt([&] { scrAuflösungWellenform.SetValue(WaveVorschub); });
    schritt([&] { checkTastaturLayout_Live.SetValue(LiveLayoutLikeTastatur ? rt::vbChecked : rt::vbUnchecked); });
    schritt([&] { txt_MLD_MaxDeviceCount.SetText(vb::CStr(MLD_MaxDeviceCount)); });
    // The other three choosers follow the one that was used, so all pages show the same output.
    // The flag set above stops any refresh their events would start.
    for (int k = 0; k <= 3; ++k) {
        if (k == idx) continue;
        schritt([&] { ComboDeviceNr(k).SetListIndex(ComboDeviceNr(idx).ListIndex()); });
    }
    // Lets waiting chooser events run while the flag is still held, so that they end at the guard.
    schritt([] { rt::DoEvents(); });

    // Stays at -1 if reading the chooser fails, which leads to the same exit as a chooser without
    // a selection.
    int n = -1;
    schritt([&] { n = ComboDeviceNr(idx).ListIndex(); });
    HardwareNr = static_cast<int16_t>(n);
    // Everything below is indexed by n, so without a selection the refresh ends here. Both flags
    // must be released on this path too, or later refreshes and the drive and folder handlers
    // would stay blocked.
    if (n < 0) {
        OptionenRefreshAktiv = false;
        ComboDevice_change_Besetzt = false;
        return;
    }

    schritt([&] { optIntensitaet_Art(IntensitaetGleichHellsteFarbe(n) ? 0 : 1).SetValue(true); });
    ComboDevice_change_Besetzt = false;
    FarbkorrekturBesetzt = true;
    {
        // Rows are the control indexes 0 to 2 for red, green and blue; columns are minimum, middle
        // position, middle value and maximum. For example, entry [1][2] is G_mid_Farbkorrektur and
        // goes to scryWertStuetzpunkt(1).
        const ProAusgabeByte* kanaele[3][4] = {
            {&R_Min_Farbkorrektur, &R_Mid_Position, &R_mid_Farbkorrektur, &R_Max_Farbkorrektur},
            {&G_Min_Farbkorrektur, &G_Mid_Position, &G_mid_Farbkorrektur, &G_Max_Farbkorrektur},
            {&B_Min_Farbkorrektur, &B_Mid_Position, &B_mid_Farbkorrektur, &B_Max_Farbkorrektur}};
        for (int c = 0; c <= 2; ++c) {
            schritt([&] { scrMin(c).SetValue((*kanaele[c][0])(n)); });
            schritt([&] { scrxWertStuetzpunkt(c).SetValue((*kanaele[c][1])(n)); });
            schritt([&] { scryWertStuetzpunkt(c).SetValue((*kanaele[c][2])(n)); });
            schritt([&] { scrMax(c).SetValue((*kanaele[c][3])(n)); });
        }
        for (int c = 0; c <= 2; ++c)
            schritt([&] { checkTTL(c).SetValue(TTL_Gesetzt(n, c) == 1 ? rt::vbChecked : rt::vbUnchecked); });
        // Waiting slider events are worked off here, before the flag is cleared.
        schritt([] { rt::DoEvents(); });
    }
    FarbkorrekturBesetzt = false;

    schritt([&] { scrÜbergangsbreite.SetValue(vb::CLng(UebergangsBreite(n))); });
    // The bar's own event stores nothing meanwhile, so its label is set here: it shows this
    // output's border, not the one shown before.
    schritt([&] { lblSoftBorder.SetCaption(optionen_labels::SoftBorder(scrÜbergangsbreite.Value())); });

    // Geometry, in the order the sliders are loaded.
    const ProjektorGeometrie& g = Geometriekorrektur(n);
    // Each entry pairs a scrOutput index with the stored value scaled to slider units: a size of
    // 0.85 becomes 850, a rotation of 1.5 becomes 75, and TrapezLWAbstand goes in unscaled.
    // Whatever reads these sliders has to divide by the same factors.
    const std::pair<int, double> geometrie[] = {
        {0, g.ShowGroeseX * 1000},   {3, g.ShowGroeseY * 1000},   {1, g.VerschiebenX * 1000},
        {2, g.VerschiebenY * 1000},  {4, g.Drehung * 50},         {8, g.GlobalGroesseX * 1000},
        {9, g.GlobalGroesseY * 1000}, {5, g.TrapezX * 50},        {6, g.TrapezY * 50},
        {7, static_cast<double>(g.TrapezLWAbstand)}};
    for (const auto& zeile : geometrie) {
        const int k = zeile.first;
        const double wert = zeile.second;
        schritt([&] { scrOutput(k).SetValue(vb::CLng(wert)); });
    }
    schritt([&] { scrDeckenHoehe.SetValue(g.DeckenHoehe); });
    // The position is the checkInvert index: 0 mirrors X, 1 mirrors Y, 2 swaps the axes. Any value
    // other than zero counts as set.
    const uint8_t spiegel[] = {g.SpiegelnX, g.SpiegelnY, g.SwapXY};
    for (int i = 0; i <= 2; ++i)
        schritt([&] { checkInvert(i).SetValue(spiegel[i] != 0 ? rt::vbChecked : rt::vbUnchecked); });
    schritt([&] { checkShowBlank.SetValue(ZeigeGeblankteLinien(n) ? rt::vbChecked : rt::vbUnchecked); });

    // The position in this list is the index of both the label and the slider, so the order must
    // not change: entry 2, MaxStreckenLaenge, fills lblOptionenOptimierung(2) and
    // scrOptimierung(2).
    const ProAusgabe* optimierung[] = {&OldPointColorCount,        &NewPointColorCount,  &MaxStreckenLaenge,
                                       &AdCornerPoints,            &MaxStreckenLaengeGeblankt,
                                       &MaxSoftColorAbstand,       &MaxTextAbstand};
    for (int k = 0; k <= 6; ++k) {
        schritt([&] { lblOptionenOptimierung(k).SetCaption(optionen_labels::Zahl((*optimierung[k])(n))); });
        schritt([&] { scrOptimierung(k).SetValue(vb::CLng((*optimierung[k])(n))); });
    }
    schritt([&] { lblPPS.SetCaption(vb::CStr(PPS(n))); });
    // The slider counts in steps of two and Int rounds down: 30000 and 30001 both give 15000,
    // while the label above shows the exact number.
    schritt([&] { scrPPS.SetValue(static_cast<int>(vb::Int(PPS(n) / 2.0))); });
    schritt([&] { checkOptionenOptimierung(0).SetValue(GoMitte(n) ? rt::vbChecked : rt::vbUnchecked); });
    const ProAusgabe* anfangEnde[] = {&MinimumFrameStartPunkte, &MinimumFrameEndPunkte};
    for (int k = 0; k <= 1; ++k) {
        schritt([&] { lblMinimumAnfangEndePunkte(k).SetCaption(optionen_labels::Zahl((*anfangEnde[k])(n))); });
        schritt([&] { scrMinimumAnfangEndePunkte(k).SetValue(vb::CLng((*anfangEnde[k])(n))); });
    }
    schritt([&] {
        const int stil = NoPointStyle(n);
        // The click handler is called directly as well, so its work is done even if the button was
        // already selected and setting it raises no event.
        optNoPoint(stil).SetValue(true);
        optNoPoint_Click(stil);
    });
    for (int k = 0; k <= 3; ++k) schritt([&] { txtNoPoint(k).SetText(vb::CStr(NoPointValue(n, k))); });

    schritt([&] { scrMaximalCYMPower.SetValue(MaximalCYMPower(n)); });
    schritt([&] {
        lblMaximalPower.SetCaption(optionen_labels::MaximalPower(MaximalCYMPower(n)));
    });
    for (int c = 0; c <= 2; ++c) {
        schritt([&] { scrBlankShift(c).SetValue(Blankshift(n, c)); });
        schritt([&] { lblValueBlankShift(c).SetCaption(vb::CStr(Blankshift(n, c))); });
    }

    // Audience zones: labels in the order corner 0 X, corner 1 X, corner 0 Y, corner 1 Y.
    const AudienceZoneTabelle* zonen[] = {&AudienceZone0, &AudienceZone1};
    for (int z = 0; z <= 1; ++z) {
        const AudienceZoneTabelle& zone = *zonen[z];
        schritt([&] {
            picAudienceZone(z).Cls();
            // The indexes after n are corner and axis, so this fills the rectangle from corner 0
            // to corner 1.
            picAudienceZone(z).Line(zone(n, 0, 0), zone(n, 0, 1), zone(n, 1, 0), zone(n, 1, 1), 0x00FF00, gfx::Box::BF);
        });
        const double werte[] = {zone(n, 0, 0), zone(n, 1, 0), zone(n, 0, 1), zone(n, 1, 1)};
        // Each zone owns four labels in a row: for zone 1 the Y of corner 0 is i = 2 and goes to
        // lblWerte(6). Int rounds down, so -2.5 shows as -3.
        for (int i = 0; i <= 3; ++i) schritt([&] { lblWerte(4 * z + i).SetCaption(optionen_labels::Zahl(vb::Int(werte[i]))); });
    }
    // The slider indexes do not follow the zone numbers: 0 is zone 0, 2 is zone 1 and 1 is the
    // beam. A brightness of 0.25 becomes 250, and the label below divides the slider's value by 10
    // to show 25 %.
    schritt([&] { scrLaserHelligkeit(0).SetValue(vb::CInt(1000 * AudienceHelligkeit0(n))); });
    schritt([&] { scrLaserHelligkeit(2).SetValue(vb::CInt(1000 * AudienceHelligkeit1(n))); });
    schritt([&] { scrLaserHelligkeit(1).SetValue(vb::CInt(1000 * BeamHelligkeit(n))); });
    for (int k = 0; k <= 2; ++k)
        schritt([&] { lblProzent(k).SetCaption(optionen_labels::Zahl(vb::Round(scrLaserHelligkeit(k).Value() / 10.0)) + " %"); });

    // The present colour curves.
    const vb::VBArray2<uint8_t>* kurven[] = {&KennlinieR, &KennlinieG, &KennlinieB};
    // These colours carry red in the lowest byte, so 0x0000FF is red, matching the order of the
    // curves above.
    const int32_t kurvenFarbe[] = {0x0000FF, 0x00FF00, 0xFF0000};
    for (int c = 0; c <= 2; ++c)
        schritt([&] {
            picKennlinie(c).Cls();
            for (int x = 0; x <= 255; ++x) picKennlinie(c).PSet(x, (*kurven[c])(n, x), kurvenFarbe[c]);
        });

    // The return inside leaves only this step. The body reads the prefix afresh, so its second run
    // after a missing drive works with the replacement.
    schritt([&] {
        if (PlayListPfadPrefix.empty()) return;
        for (int i = 0; i < Drive1.ListCount(); ++i) {
            // Only the first two characters, such as "D:", are compared, because a list entry may
            // go on with more text.
            const std::string laufwerk = vb::Left(Drive1.List(i), 2);
            if (vb::InStr(1, PlayListPfadPrefix, laufwerk, vb::Compare::Text) > 0) {
                Drive1.SetListIndex(i);
                // The drive's change event can run here while OptionenRefreshAktiv is set, so it
                // does not move the folder list.
                rt::DoEvents();
                break;
            }
        }
        // Must come before SetPath, so that a missing drive is reported as error 68 and not as a
        // missing folder.
        PlaylistLaufwerkPruefen(PlayListPfadPrefix);
        Dir1.SetPath(PlayListPfadPrefix);
        txtPlaylistPfadPrefix.SetText(PlayListPfadPrefix);
    });

    // The labels are made from what the sliders now hold, not from the stored values, so they must
    // come after the sliders have been loaded.
    for (int k = 0; k <= 9; ++k) schritt([&] { lblWert(k).SetCaption(optionen_labels::GeometrieWert(k, scrOutput(k).Value())); });
    schritt([&] { lblWertDeckenhöhe.SetCaption(vb::CStr(static_cast<int32_t>(scrDeckenHoehe.Value()))); });

    MausStartX = MausStartY = MausEndX = MausEndY = 0;
    schritt([&] { PicAusgabeVerzerrung_Malen(); });
    // Cleared before the last steps, so handlers that test it work normally again from here on.
    OptionenRefreshAktiv = false;
    schritt([&] { CloseDevicesIfOutputIsOFf.SetValue(DevicesSchliessenWennLaserAus ? rt::vbChecked : rt::vbUnchecked); });
    schritt([&] { Zohnen_Check(); });
    schritt([&] { ScrZohnen_Refresh(); });
    schritt([&] { PicAudienceZohne_Refresh(); });
    schritt([&] { RefreschOptionenSkinneinstellung(); });
}

void FormOptionen::ComboDeviceNr_Click(int Index) { RefreshFormOptionen(Index); }

void FormOptionen::ComboDeviceNr_KeyDown(int Index, int KeyCode, int /*Shift*/) {
    // Codes 8 and 46 are Backspace and Delete. The flag stops the next Change from completing the
    // text again, which would undo the deletion at once. With an empty text there is nothing to
    // delete, so no flag is left behind.
    if ((KeyCode == 8 || KeyCode == 46) && !ComboDeviceNr(Index).Text().empty()) Backspaced2 = true;
    RefreshFormOptionen(Index);
}

namespace {

// Type-ahead of a chooser: the first entry holding the typed text anywhere (case-sensitive)
// replaces it with the completed tail selected; no such entry clears the text. True when an
// entry was completed.
bool vervollstaendigungLaeuft = false;

// Typing "La" with an entry "Laser A" puts in the whole entry, leaves the caret at 2 and selects
// the remaining 5 characters, so the next key typed replaces them.
bool Vervollstaendigen(rt::ComboBox& box, bool& Backspace) {
    // Setting the text below raises Change again: that inner round completes nothing, so an
    // entry is applied once.
    if (vervollstaendigungLaeuft) return false;
    // The destructor clears the flag on every way out, an exception included.
    struct Halten {
        Halten() { vervollstaendigungLaeuft = true; }
        ~Halten() { vervollstaendigungLaeuft = false; }
    } halten;
    const std::string getippt = box.Text();
    // The flag is used up here, so one deletion suppresses one completion.
    if (getippt.empty() || Backspace) {
        Backspace = false;
        return false;
    }
    for (int i = 0; i < box.ListCount(); ++i) {
        const std::string eintrag = box.List(i);
        if (eintrag.find(getippt) == std::string::npos) continue;
        // Read before the text is replaced, since SetText may move the caret.
        const long caret = box.SelStart();
        box.SetText(eintrag);
        box.SetSelStart(caret);
        box.SetSelLength(static_cast<long>(eintrag.size()) - caret);
        return true;
    }
    box.SetText("");
    return false;
}

} // namespace

// Backspaced2 is shared by the four choosers, while the hardware lists use Backspaced. A completed
// entry is handled like a click on it.
void FormOptionen::ComboDeviceNr_Change(int Index) {
    if (Vervollstaendigen(ComboDeviceNr(Index), Backspaced2)) ComboDeviceNr_Click(Index);
}

void FormOptionen::lstHardware_Change(int Index) {
    // Only a completed entry is passed on to the main window; a deletion or a text without a match
    // changes no hardware.
    if (Vervollstaendigen(lstHardware(Index), Backspaced)) frmHaupt.Hardware_Change(static_cast<uint8_t>(Index));
}

void FormOptionen::lstHardware_KeyDown(int Index, int KeyCode, int /*Shift*/) {
    if ((KeyCode == 8 || KeyCode == 46) && !lstHardware(Index).Text().empty()) Backspaced = true;
}

