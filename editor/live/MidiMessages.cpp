// What a MIDI message does: the monitor window's message handler, the pad controller's
// button rewrite and press lighting, and the three routings (timeline, program, live).
#include "editor/live/MidiMessages.h"

#include "editor/core/ShowData.h"
#include "editor/live/InputRouting.h"
#include "editor/live/KeyBanks.h"
#include "editor/live/KeyHandlers.h"
#include "editor/live/LiveValues.h"
#include "editor/live/MIDISetupForm.h"
#include "editor/live/TrackEvents.h"
#include "editor/live/frmLive.h"
#include "editor/live/frmMidi.h"
#include "editor/media/MediaData.h"
#include "editor/shows/Sequence.h"
#include "editor/media/clsDShowControl.h"
#include "editor/options/formOptionen.h"
#include "editor/playlist/frmPlayList.h"
#include "editor/sequencer/TimelineFlags.h"
#include "editor/sequencer/frmSequenzer.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/ErrorTrap.h"
#include "platform/forms/EventLoop.h"
#include "platform/vb/Numbers.h"

#include <algorithm>
#include <cmath>

// The message being handled, shared by the functions below. The pad rewrite and the timeline and
// live routings change it in place, so whatever runs later sees the changed values.
int16_t MidiMessage = 0;
int16_t MidiData1 = 0;
int16_t MidiData2 = 0;
// True while the pad controller's button 98 is held; it shifts the controller numbers.
bool ApcShift = false;

void ResetMidiMessages() {
    MidiMessage = MidiData1 = MidiData2 = 0;
    ApcShift = false;
    frmMidi.MidiChannel = 0;
}

namespace Modul_Global {

void PlaylistAnhalten() { frmPlayList.cmdAnhalten.SetValue(true); }
void PlaylistPrev() { frmPlayList.cmdPrev.SetValue(true); }
void PlaylistNext() { frmPlayList.cmdNext.SetValue(true); }

// An empty text plays the current selection. Otherwise the number is an entry counted from 0, and
// one past the end does nothing: with 3 entries, "3" is ignored.
void PlaylistPlay(const std::string& Text) {
    if (!Text.empty()) {
        const double x = vb::Val(Text);
        if (x > frmPlayList.lstPlayList.ListCount() - 1) return;
        frmPlayList.lstPlayList.SetListIndex(static_cast<int>(x));
    }
    frmPlayList.cmdPlay.SetValue(true);
}

} // namespace Modul_Global

namespace {

constexpr std::size_t kMidiInLogZeichen = 5000;
constexpr int kMidiLetzteTimelineSpur = 11;  // the track flags of tracks 12 … 47 are not read
constexpr int kMidiNoteOff = 128, kMidiNoteOn = 144, kMidiControl = 176, kMidiPitchBend = 224;
constexpr int kMidiPadTaste = 145, kMidiPadShift = 146, kMidiPadGedrueckt = 128;

// The key a MIDI value plays in a bank; nullopt-like -1 for a value the table does not hold
// (the pad controller's rewritten state 128): such a value plays no key.
int MidiTaste(int16_t bank, int v) {
    if (v < 0 || v > 127 || bank < Midi2Tasten.LBound(1) || bank > Midi2Tasten.UBound(1)) return -1;
    return Midi2Tasten(bank, v);
}

// v × 2 as a byte: the pad state 128 would give 256, held at 255.
int16_t MidiDoppelt(int v) { return static_cast<int16_t>(std::min(v * 2, 255)); }

// The bank a value selects: Int(v / 9.7); 13 and above select none.
int16_t MidiBank(int v) { return static_cast<int16_t>(std::floor(v / 9.7)); }

// Values 0 to 9 give bank 0, 10 gives bank 1 and 126 gives bank 12, while 127 / 9.7 is just over
// 13 and changes nothing. The timeline and live banks are set together, although only the caller's
// own bank is compared.
void MidiBankWaehlen(int v, int16_t aktuell) {
    const int16_t b = MidiBank(v);
    if (b >= 13 || b == aktuell) return;
    FTastenBank = b;
    LiveBank = b;
    frmLive.Refresh_LiveShift_F_Taste();
    Modul_Global::FTasteAnzeigen();
}

// The value and the filter of one selection; false when the filter rejects the message.
template <class Z>
bool MidiAuswahl(const Z& z, int& v) {
    // The value is set even when the filter rejects the message. SelectValue 0 lets everything
    // pass; with Data4Select 0 and SelectValue 36, only messages whose first data byte is 36 get
    // through.
    v = z.Data2Value != 0 ? MidiData2 : MidiData1;
    const int c = z.Data4Select == 0 ? MidiData1 : z.Data4Select == 1 ? MidiData2 : 0;
    return z.SelectValue == 0 || z.SelectValue == c;
}

void MidiPadUmschreiben() {
    // The lighting has to come before the rewrite below, which replaces the note number. All 90
    // pads are set to code 0 and then the pressed one to code 1.
    if (MidiMessage == kMidiNoteOn) {
        for (int16_t n = 0; n <= 89; ++n) frmMidi.MidiOutputMessage(frmMidi.MidiChannel, kMidiNoteOn, n, 0);
        frmMidi.MidiOutputMessage(frmMidi.MidiChannel, kMidiNoteOn, MidiData1, 1);
    }
    if (MidiMessage == kMidiNoteOff || MidiMessage == kMidiNoteOn) {
        const bool gedrueckt = MidiMessage == kMidiNoteOn;
        const int n = MidiData1;
        // Buttons 64 to 71 become 5, 15 up to 75, and 89 down to 85 become 85, 95 up to 125. Fed
        // to the bank selection, these thirteen values hit banks 0 to 12 once each: 75 / 9.7 gives
        // 7, 125 / 9.7 gives 12.
        int16_t code = -1;
        if (n >= 64 && n <= 71) code = static_cast<int16_t>(5 + (n - 64) * 10);
        if (n >= 85 && n <= 89) code = static_cast<int16_t>(125 - (n - 85) * 10);
        if (code >= 0) {
            // Received messages arrive here as multiples of 16, so 145 and 146 cannot be mistaken
            // for one, and assignments can name these buttons separately.
            MidiMessage = kMidiPadTaste;
            MidiData1 = code;
            MidiData2 = gedrueckt ? kMidiPadGedrueckt : 0;
        } else if (n == 98) {
            MidiMessage = kMidiPadShift;
            MidiData1 = 0;
            MidiData2 = gedrueckt ? kMidiPadGedrueckt : 0;
            ApcShift = gedrueckt;
        }
    } else if (MidiMessage == kMidiControl && ApcShift) {
        // With shift held, one control reaches a second assignment: controller 48 is handled as
        // 57.
        MidiData1 = static_cast<int16_t>(MidiData1 + 9);
    }
}

void MidiMonitorZeile() {
    std::string text = "MidiChannel=" + std::to_string(frmMidi.MidiChannel) + "  MidiMessage=" + std::to_string(MidiMessage) +
                       "  Data1=" + std::to_string(MidiData1) + "  Data2=" + std::to_string(MidiData2) + "\r\n" +
                       frmMidi.Text1.Text();
    // The new line stands in front, so the cut drops the oldest text.
    if (text.size() > kMidiInLogZeichen) text.resize(kMidiInLogZeichen);
    frmMidi.Text1.SetText(text);
}

void MidiTimelineRecordSpuren(rt::ErrorTrap& trap) {
    // The table is asked for its state and bounds in each round, because window events run inside
    // the loop and may change it.
    for (long i = 0; RecordSpuren.IsDimensioned() && i <= RecordSpuren.UBound(); ++i) {
        if (i < RecordSpuren.LBound()) continue;
        if (!RecordSpuren(i) && !TastenZuordnungAktiv) continue;
        if (MidiMessage != kMidiNoteOff && MidiMessage != kMidiNoteOn && MidiMessage != kMidiControl &&
            MidiMessage != kMidiPitchBend)
            continue;
        // A note-on with velocity 0 means a release in MIDI. The change stays in the shared
        // message, so the following tracks and routings see a note-off too.
        if (MidiMessage == kMidiNoteOn && MidiData2 == 0) MidiMessage = kMidiNoteOff;
        if (TimelineAufnahmeAktiv)
            trap.Step([i] {
                SequenceEvent e;
                e.StartZeit = ShowMedienPlayer.DS_GetPosition() * 1000;
                e.Spur = static_cast<int16_t>(i);
                // Stored one lower so that it matches the number passed to the playback call
                // below: 144 becomes 143, 128 becomes 127.
                e.Art = static_cast<uint8_t>(MidiMessage - 1);
                e.Taste = MidiData1;
                e.Wert = MidiData2;
                // Appends one event; with no table yet, the first one goes to index 0.
                const long n = AufnahmeEvents.IsDimensioned() ? AufnahmeEvents.UBound() + 1 : 0;
                AufnahmeEvents.ReDimPreserve(0, n);
                AufnahmeEvents(n) = e;
            });
        trap.Step([] {
            if (frmSequenzer.IsLoaded() && frmSequenzer.Visible()) frmSequenzer.SpurenAktualisieren();
        });
        trap.Step([] { rt::DoEvents(); });
        // Runs whether or not recording is on, so the input also acts on the track while nothing
        // is stored.
        trap.Step([i] { Modul_Global::SpurEventAusfuehren(static_cast<int32_t>(i), MidiMessage - 1, MidiData1, MidiData2); });
    }
}

// The functions whose triggers the "ignore channel 2 (size)" option silences.
bool MidiGroessenFunktion(int f) { return f == 2 || f == 5 || (f >= 9 && f <= 12) || f == 14; }

// Plays the key for one track's first function. Key 32 acts as a release even when releases are
// ignored; for other keys a note-off or a velocity of 0 releases only if releases are used.
void MidiTimelineFigur(int v, int16_t L) {
    const int k = MidiTaste(FTastenBank, v);
    if (k < 0) return;
    const auto loesen = [L] { Modul_Global::PC_Keyboard_Message(kArtTasteLosgelassen, 0, 1, L, true); };
    if (MidiMessage == kMidiNoteOff) {
        if (!TasteLoesenIgnorieren) loesen();
    } else if (MidiMessage == kMidiNoteOn) {
        if (k == 32)
            loesen();
        else if (MidiData2 != 0)
            Modul_Global::PC_Keyboard_Message(kArtTasteGedrueckt, static_cast<int16_t>(FTastenBank * 250 + k), 1, L, true);
        else if (!TasteLoesenIgnorieren)
            loesen();
    }
}

void MidiTimelineZuordnungen(rt::ErrorTrap& trap) {
    const auto& tabelle = MidiInZuordnung.Timeline;
    if (!tabelle.IsDimensioned()) return;
    for (long e = tabelle.LBound(); e <= tabelle.UBound(); ++e) {
        const MidiTimelineZuordnung& z = tabelle(e);
        if (z.MessageNr != MidiMessage) continue;
        int v = 0;
        if (!MidiAuswahl(z, v)) continue;
        // The stored function number counts from 0, the cases below from 1.
        const int f = z.Effektspur + 1;
        trap.Step([&] {
            // The bank applies to all tracks, so it is handled before the track loop and needs no
            // track flag.
            if (f == 19) {
                MidiBankWaehlen(v, FTastenBank);
                return;
            }
            if (f < 1 || f > 20) {
                rt::MsgBox("Fehler # in MIDI Programmierung Routiene MIDIInput1_Message ");
                return;
            }
            const bool ohneGroesse = formOptionen.checkIgnoreGroeße.Value() == rt::vbChecked;
            for (int t = 0; t <= kMidiLetzteTimelineSpur; ++t) {
                if (z.Spur[static_cast<std::size_t>(t)] != -1) continue;
                // Each track takes 19 numbers: function 5 on track 2 is 2 × 19 + 5 = 43. Function
                // 20 has no number of its own and sets functions 6 to 8 of the track, on track 1
                // the numbers 25 to 27.
                const auto L = static_cast<int16_t>(t * 19 + f);
                if (f == 1) {
                    MidiTimelineFigur(v, L);
                } else if (f == 20) {
                    for (int p = 6; p <= 8; ++p)
                        Modul_Global::PC_Keyboard_Message(kArtWert, 1, static_cast<int16_t>(v), static_cast<int16_t>(t * 19 + p), true);
                } else if (!(ohneGroesse && MidiGroessenFunktion(f))) {
                    Modul_Global::PC_Keyboard_Message(kArtWert, 1, static_cast<int16_t>(v), L, true);
                }
            }
        });
    }
}

// Only presses count, so a release does not trigger a command twice. Notes from 42 on pick a
// playlist entry directly: 42 is entry 0, 127 is entry 85.
void MidiProgramm() {
    if (MidiMessage != kMidiNoteOn || MidiData2 <= 0) return;
    const int n = MidiData1;
    if (n == 36)
        Modul_Global::PlaylistAnhalten();
    else if (n == 38)
        Modul_Global::PlaylistPrev();
    else if (n == 40)
        Modul_Global::PlaylistNext();
    else if (n == 41)
        Modul_Global::PlaylistPlay("");
    else if (n >= 42 && n <= 127)
        Modul_Global::PlaylistPlay(std::to_string(n - 42));
}

void MidiLiveFunktion(int i, int v) {
    switch (i) {
    case 0: {
        const int k = MidiTaste(LiveBank, v);
        if (k < 0) return;
        // Press or release is decided by the second data byte, not by v, which may be the note
        // number.
        if (MidiData2 > 0)
            frmLive.KeyDown(static_cast<int16_t>(k));
        else
            frmLive.KeyUp(static_cast<int16_t>(k));
        rt::DoEvents();
        return;
    }
    case 18: MidiBankWaehlen(v, LiveBank); return;
    case 19: frmLive.StelleEffektEin(20, MidiDoppelt(v)); return;
    case 20: {
        // The flags must be set before the text and the key press, and cleared only after them, so
        // that both happen while the flags hold. The rate is v × 4 + 1, from 1 at 0 to 509 at 127.
        frmLive.FokusTxtBPMrate = true;
        BpmNurTiming = true;
        frmLive.txtBPMRate.SetText(std::to_string(v * 4 + 1));
        frmLive.FokusTxtBPMrate = false;
        // Kept in a local variable so that the release goes to the key that was pressed, even if
        // window events change the current key in between.
        const int16_t k = frmLive.AktuelleTaste;
        frmLive.KeyDown(k);
        rt::DoEvents();
        frmLive.KeyUp(k);
        rt::DoEvents();
        BpmNurTiming = false;
        return;
    }
    case 21:
        // A control at 127 gives 254; 255 is reached only with the pad state 128.
        Masterhelligkeit = static_cast<uint8_t>(MidiDoppelt(v));
        frmLive.RefreshPicMaster_Schieberegler(MidiDoppelt(v));
        return;
    case 22:
        AnimationSpeed = MidiDoppelt(v) / 255.0;
        frmLive.RefreshPicAnimationSpeed(MidiDoppelt(v));
        return;
    case 23:
        // Halves to the even number, as the language's rounding does.
        LiveShowHSVWinkel = static_cast<int32_t>(std::nearbyint(360.0 * v / 127));
        frmLive.RefreshPicHSV(LiveShowHSVWinkel);
        return;
    default: frmLive.StelleEffektEin(static_cast<int16_t>(i + 1), MidiDoppelt(v)); return;
    }
}

void MidiLive(rt::ErrorTrap& trap) {
    for (int i = 0; i < kLiveFunktionen; ++i) {
        // Releases are turned into note-ons with value 0, so one assignment for 144 serves both
        // press and release. This also takes back the note-off that the timeline recording may
        // have made.
        if (MidiMessage == kMidiNoteOff) {
            MidiMessage = kMidiNoteOn;
            MidiData2 = 0;
        }
        const MidiLiveZuordnung& z = MidiInZuordnung.Live[static_cast<std::size_t>(i)];
        if (z.MessageNr != MidiMessage) continue;
        int v = 0;
        if (!MidiAuswahl(z, v)) continue;
        trap.Step([i, v] { MidiLiveFunktion(i, v); });
    }
}

} // namespace

// Works through the waiting messages until none is left. Message events stay off meanwhile,
// because the event loop runs inside and could otherwise enter this handler again; they must be
// switched on again at the end, or no further input would be reported.
void FrmMidi::MIDIInput1_Message() {
    rt::ErrorTrap trap("MIDIInput1_Message", "frmMidi");
    trap.Short(" in frmMidi (MidiIn)");
    MIDIInput1.SetMessageEnabled(false);
    SetCaption("events = " + std::to_string(MIDIInput1.MessageCount()));
    while (MIDIInput1.MessageCount() > 0) {
        const int status = MIDIInput1.MessageStatus();
        MidiMessage = static_cast<int16_t>(status);
        MidiData1 = static_cast<int16_t>(MIDIInput1.MessageData1());
        MidiData2 = static_cast<int16_t>(MIDIInput1.MessageData2());
        MIDIInput1.Action(6);
        // Status values from 240 on carry no channel. Without this branch, 248 would be split into
        // message 240 on channel 9.
        if (status >= 240 || status < 0) {
            SetCaption("events = 0 .... SYSEX Received ");
            trap.Step([] { rt::DoEvents(); });
            continue;
        }
        trap.Step([] { rt::DoEvents(); });
        // The low four bits are the channel counted from 0: status 146 becomes channel 3 and
        // message 144.
        MidiChannel = static_cast<int16_t>((status & 15) + 1);
        MidiMessage = static_cast<int16_t>(status - (status & 15));
        // Has to run before the monitor line and the routings, which are meant to see the
        // rewritten buttons.
        if (MidiInName == kPadController) trap.Step([] { MidiPadUmschreiben(); });
        if (!TurboModus) trap.Step([] { MidiMonitorZeile(); });
        // The three channel tests are independent, so a message goes through several routings when
        // they share a channel. The timeline comes first, and its changes to the message reach the
        // other two.
        if (MidiChannel == MidiInZuordnung.TimelineKanal) {
            if (MidiInZuordnung.WieRecordspur != 0)
                MidiTimelineRecordSpuren(trap);
            else
                MidiTimelineZuordnungen(trap);
        }
        if (MidiChannel == MidiInZuordnung.ProgrammKanal) trap.Step([] { MidiProgramm(); });
        if (MidiChannel == MidiInZuordnung.LiveKanal) MidiLive(trap);
        trap.Step([] { rt::DoEvents(); });
    }
    SetCaption("events = 0 ");
    MIDIInput1.SetMessageEnabled(true);
}
