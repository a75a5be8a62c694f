// The DMX input poll on simulated interfaces: the read per family with the start-channel
// addressing, and the four uses of a frame (pass-through, desk values, live window,
// timeline tracks), only changed channels doing work.
#include "editor/live/tests/LiveTestSupport.h"

#include "editor/dmx/frmDMXcontrol.h"
#include "editor/dmx/tests/DmxTestState.h"
#include "editor/live/DmxInput.h"
#include "editor/live/InputRouting.h"
#include "editor/live/frmLive.h"
#include "editor/options/formOptionen.h"
#include "platform/dac/JmLaser.h"
#include "platform/dac/Simulation.h"
#include "platform/dac/Tivra.h"
#include "platform/dac/Zellforn.h"
#include "platform/forms/Dialogs.h"
#include "platform/gfx/Color.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace {

using dac::Family;
using Ev = Modul_Global::SpurEvent;

// Indexes into Devices. They start above 0 because DmxEingabeGeraet and DmxAusgabeGeraet use 0 for
// "no device".
constexpr int16_t kTivraGeraet = 2, kZellfornGeraet = 3, kJmGeraet = 4;
// Filled into DmxIn before a poll, so that cells the read did not write can be recognised.
constexpr uint8_t kUnberuehrt = 0xEE;

struct Art {
    const char* name;
    int16_t geraet;
    Family family;
};
const Art kArten[] = {{"kind 2", kTivraGeraet, Family::Tivra},
                      {"kind 7", kZellfornGeraet, Family::Zellforn},
                      {"kind 3", kJmGeraet, Family::JmLaser}};

// Opens one simulated device of each of the three families and puts every routing setting into a
// known state. The tests then inject input, call Get_DMX directly instead of waiting for the
// timer, and look at the globals, the simulator's output or the track events.
class DmxInput : public livetest::LiveTest {
protected:
    void SetUp() override {
        LiveTest::SetUp();
        dac::sim::Reset();
        dac::sim::FamilyConfig eins;
        eins.devices = {dac::sim::DeviceConfig{}};
        dac::sim::Configure(Family::Tivra, eins);
        dac::sim::Configure(Family::Zellforn, eins);
        // The same configuration object is used again; only this family gets a serial, because its
        // device is opened by that name below.
        eins.devices[0].serial = "JM0001";
        dac::sim::Configure(Family::JmLaser, eins);
        dmxtest::DmxGrundzustand();
        ResetDmxInput();
        Devices.ReDimPreserve(0, kJmGeraet);
        Devices(kTivraGeraet).Kind = DeviceKind::Tivra;
        Devices(kTivraGeraet).Handle = dac::tivra::Tivra_OpenDevice(1, 0);
        Devices(kZellfornGeraet).Kind = DeviceKind::Zellforn;
        ASSERT_EQ(dac::zf::ZF_Init(), 0);
        // The enumeration fills a buffer of up to 16 records of kRecordSize bytes. One device is
        // configured, so one is expected and the first record is the one to open.
        std::vector<uint8_t> liste(16 * dac::zf::kRecordSize), filter(dac::zf::kRecordSize);
        ASSERT_EQ(dac::zf::ZF_Enumerate_Devices_Ext(liste, 16, filter, 1), 1);
        Devices(kZellfornGeraet).Handle = dac::zf::ZF_Open_Device(std::span(liste).first(dac::zf::kRecordSize));
        Devices(kJmGeraet).Kind = DeviceKind::JmLaser;
        dac::jmlaser::jmLaserOpenDll();
        dac::jmlaser::jmLaserEnumerateDevices();
        Devices(kJmGeraet).Handle = dac::jmlaser::jmLaserOpenDevice("JM0001");
        DmxEingabeGeraet = kTivraGeraet;
        DmxAusgabeGeraet = 0;
        DmxKanalzahl = 150;
        DmxEingangOffset = 0;
        DmxInZuordnungStandard();
        // Without this the standard assignment would let live functions react to channels that a
        // test uses for something else.
        for (long k = 1; k <= kLiveFunktionen; ++k) DmxInZuordnung.Live(k) = 0;
        formOptionen.CheckDMXThrou.SetValue(rt::vbUnchecked);
        formOptionen.checkIgnoreGroeße.SetValue(rt::vbUnchecked);
        frmDMX.checkValuesByDMX.SetValue(rt::vbUnchecked);
        Steuert(0);
        // -1 stands for no figure, so no track already matches a key's figure, which would
        // suppress a press.
        for (long t = Tracks.LBound(); t <= Tracks.UBound(); ++t) Tracks(t).Figur = -1;
        ResetLiveTrackEvents();
        rt::Dialogs::ResetResponder();
        // The map is static and outlives a test, so values left by the previous one must go.
        gesetzt.clear();
    }
    // The globals outlive the fixture, so the device numbers, channel count, offset and current
    // key are put back for whatever runs next. The timer is stopped first, so no poll starts while
    // the devices are being taken away.
    void TearDown() override {
        frmHaupt.tmrDMX_IN.SetEnabled(false);
        frmLive.AktuelleTaste = 32;
        frmLive.FokusTxtBPMrate = false;
        DmxEingabeGeraet = 0;
        DmxAusgabeGeraet = 0;
        DmxKanalzahl = 50;
        DmxEingangOffset = 0;
        ResetDmxInput();
        ResetDeviceTable();
        dac::sim::Reset();
        LiveTest::TearDown();
    }
    // Option 0 routes to the timeline, 1 to the live window, and 2 picks the live window while it
    // is visible and the timeline otherwise.
    static void Steuert(int option) { formOptionen.optDMX_Steuert(option).SetValue(true); }
    // Input channels 1 … n of the Tivra interface (value of channel k: k mod 256 unless given).
    static void Eingang(std::vector<uint8_t> kanaele, Family f = Family::Tivra) {
        dac::sim::InjectDmxInput(f, 0, kanaele);
    }
    static std::vector<uint8_t> Kanaele(int n) {
        std::vector<uint8_t> v(static_cast<std::size_t>(n));
        for (int k = 1; k <= n; ++k) v[static_cast<std::size_t>(k - 1)] = static_cast<uint8_t>(k % 256);
        return v;
    }
    // Channel c of the input carries v, every other channel 0.
    static void Kanal(long c, uint8_t v) {
        std::vector<uint8_t> k(512, 0);
        // Values from earlier calls in the same test are laid in again. A channel falling back to
        // 0 would count as a change and do work of its own, and two calls before one poll could
        // not set two channels together.
        for (const auto& [kanal, wert] : gesetzt) k[static_cast<std::size_t>(kanal - 1)] = wert;
        k[static_cast<std::size_t>(c - 1)] = v;
        gesetzt[c] = v;
        Eingang(k);
    }
    // Takes the events and empties the store, so the next call returns only what later polls sent.
    static std::vector<Ev> Empfangen() {
        std::vector<Ev> r = Modul_Global::SpurEventsEmpfangen();
        ResetLiveTrackEvents();
        return r;
    }
    // Replaces the channel's whole assignment: the listed tracks get the flag -1, all others 0,
    // and funktion becomes the position within each track.
    static void Zuordnen(long kanal, int funktion, std::initializer_list<int> spuren) {
        DmxInKanalZuordnung& z = DmxInZuordnung.Timeline(kanal);
        z.Spur.fill(0);
        for (int s : spuren) z.Spur[static_cast<std::size_t>(s)] = -1;
        z.Effektspur = static_cast<int16_t>(funktion);
    }
    static inline std::map<long, uint8_t> gesetzt;
};

TEST_F(DmxInput, EachKindReadsWithTheStartChannelAndNeverPastTheFrame) {
    struct Fall {
        int offset, anzahl;
        long gelesen;  // channels read: the count cut to what channel 512 leaves
    };
    // Offset 500 leaves 512 - 500 = 12 channels, so a count of 150 is cut to 12. A negative offset
    // reads like 0, and a count of 700 is cut to 512.
    const Fall faelle[] = {{10, 100, 100}, {500, 150, 12}, {0, 512, 512}, {-1, 700, 512}};
    for (const Art& art : kArten) {
        for (const Fall& f : faelle) {
            SCOPED_TRACE(std::string(art.name) + " offset " + std::to_string(f.offset));
            DmxEingabeGeraet = art.geraet;
            DmxEingangOffset = static_cast<int16_t>(f.offset);
            DmxKanalzahl = f.anzahl;
            std::vector<uint8_t> eingang(512);
            // The values run from 1 to 251 and differ between neighbours (channel 1 gives 8,
            // channel 2 gives 15), so a read shifted by one channel is noticed, and so is a
            // channel left at 0.
            for (int k = 1; k <= 512; ++k) eingang[static_cast<std::size_t>(k - 1)] = static_cast<uint8_t>(k * 7 % 251 + 1);
            dac::sim::InjectDmxInput(art.family, 0, eingang);
            for (long i = DmxIn.LBound(); i <= DmxIn.UBound(); ++i) DmxIn(i) = kUnberuehrt;
            Modul_Global::Get_DMX();
            const long o = f.offset < 0 ? 0 : f.offset;
            // With offset 10, DmxIn(1) must hold input channel 11, which is eingang[10].
            for (long c = 1; c <= f.gelesen; ++c)
                ASSERT_EQ(DmxIn(c), eingang[static_cast<std::size_t>(o + c - 1)]) << "channel " << c;
            // Before the frame's first byte (the start code of kinds 2 and 7) and after its
            // last channel nothing is written.
            const long erstes = art.family == Family::JmLaser ? 1 - o : -o;
            // The frame is stored shifted down by the offset, so cells below index 1 may be
            // written. With offset 10 the first is -10 for the kinds with a start code and -9 for
            // the other; the cells between there and 0 are not checked.
            for (long i = DmxIn.LBound(); i < erstes; ++i) ASSERT_EQ(DmxIn(i), kUnberuehrt) << "index " << i;
            for (long i = f.gelesen + 1; i <= DmxIn.UBound(); ++i) ASSERT_EQ(DmxIn(i), kUnberuehrt) << "index " << i;
            EXPECT_TRUE(frmHaupt.tmrDMX_IN.Enabled()) << "on again with an input device";
        }
    }
}

// The poll decides at its end whether the timer runs on, so each case calls it once and reads
// Enabled afterwards.
TEST_F(DmxInput, TheTimerRunsOnOnlyWithAnInputDevice) {
    frmHaupt.tmrDMX_IN.SetEnabled(true);
    DmxEingabeGeraet = 0;
    DmxAusgabeGeraet = kTivraGeraet;
    Modul_Global::Get_DMX();
    EXPECT_FALSE(frmHaupt.tmrDMX_IN.Enabled()) << "an output device alone stops after one poll";
    DmxEingabeGeraet = kTivraGeraet;
    Modul_Global::Get_DMX();
    EXPECT_TRUE(frmHaupt.tmrDMX_IN.Enabled());

    // An error in the poll: OK goes on (timer on again), Cancel leaves it off.
    frmDMX.checkValuesByDMX.SetValue(rt::vbChecked);
    AktuellesMakro = 99;  // no such macro: writing the desk value fails
    for (int antwort : {rt::vbOK, rt::vbCancel}) {
        // The two answers give 11 and 12, so channel 1 differs from its last value in both rounds
        // and the failing write is reached each time.
        Kanal(1, static_cast<uint8_t>(antwort + 10));
        rt::Dialogs::respond(antwort, " wurde ausgeloest in Sub Get_DMX Modul Global  von ");
        Modul_Global::Get_DMX();
        EXPECT_EQ(frmHaupt.tmrDMX_IN.Enabled(), antwort == rt::vbOK) << "answer " << antwort;
    }
    // The macro number is global; left at 99 it would make later desk writes fail as well.
    AktuellesMakro = 0;
}

TEST_F(DmxInput, PassThroughSendsTheFrameFromStartCodeZeroAndLeavesThePreviousValues) {
    formOptionen.CheckDMXThrou.SetValue(rt::vbChecked);
    // Offset 2 skips the two nines and a count of 4 takes 10 to 40, so 50 must not be sent.
    DmxKanalzahl = 4;
    DmxEingangOffset = 2;
    Eingang({9, 9, 10, 20, 30, 40, 50});
    // The input stays on the first interface in all three rounds; only the output device changes.
    for (const Art& art : kArten) {
        SCOPED_TRACE(art.name);
        DmxAusgabeGeraet = art.geraet;
        dac::sim::ClearCalls();
        Modul_Global::Get_DMX();
        const auto aus = dac::sim::State(art.family, 0).dmxOut[0];
        if (art.family == Family::JmLaser) {
            EXPECT_EQ(aus, (std::vector<uint8_t>{10, 20, 30, 40})) << "N bytes from channel 1";
            const auto namen = dac::sim::CallNames(Family::JmLaser);
            ASSERT_GE(namen.size(), 2u);
            EXPECT_EQ(namen.back(), "jmLaserUniverseUpdate") << "the write, then the update";
            EXPECT_EQ(namen[namen.size() - 2], "jmLaserUniverseWrite");
        } else {
            EXPECT_EQ(aus, (std::vector<uint8_t>{0, 10, 20, 30, 40})) << "start code 0, then N channels";
        }
        // The sent values are also kept as the current output, while DmxInPrevious stays 0:
        // pass-through does not mark channels as handled.
        for (long c = 1; c <= 4; ++c) EXPECT_EQ(DmxIstWerte(c), DmxIn(c));
        for (long c = 1; c <= 4; ++c) EXPECT_EQ(DmxInPrevious(c), 0) << "untouched";
    }
    EXPECT_TRUE(Empfangen().empty());
}

TEST_F(DmxInput, TheMonitorShowsTheInputAsRedBarsAndPassThroughClearsIt) {
    frmDMXcontrol.Show();
    DmxKanalzahl = 4;
    Kanal(1, 255);
    Kanal(3, 128);
    const double w = frmDMXcontrol.ScaleWidth(), h = frmDMXcontrol.ScaleHeight();
    const int32_t rot = gfx::RGB(255, 0, 0), schwarz = gfx::RGB(0, 0, 0);
    // Takes the pixel in the middle of column t, one of 512 across the window, at the given
    // fraction of the height. It is subtracted from h because y grows downwards while the bars
    // stand on the bottom edge.
    auto band = [&](int t, double hoehe) { return frmDMXcontrol.Point(w / 512 * (t + 0.5), h - h * hoehe); };
    Modul_Global::Get_DMX();
    EXPECT_EQ(band(1, 0.9), rot);
    // 128 of 255 is a bar of about half the height, so 0.4 lies inside it and 0.6 above it.
    EXPECT_EQ(band(3, 0.4), rot);
    EXPECT_EQ(band(3, 0.6), schwarz);
    EXPECT_EQ(band(2, 0.1), schwarz);
    EXPECT_EQ(band(5, 0.1), schwarz) << "beyond the channel count";
    // Pass-through clears what it drew.
    formOptionen.CheckDMXThrou.SetValue(rt::vbChecked);
    Modul_Global::Get_DMX();
    EXPECT_EQ(band(1, 0.9), schwarz);
    EXPECT_TRUE(frmDMXcontrol.Unload());
}

TEST_F(DmxInput, DeskValuesWriteTheCurrentStepAndShowAndSendItOnce) {
    frmDMX.checkValuesByDMX.SetValue(rt::vbChecked);
    DmxAusgabeGeraet = kZellfornGeraet;
    DmxKanalzahl = 8;
    frmDMX.Show();
    Kanal(3, 77);
    // Counted after the desk is shown, so that only writes made by the polls below are compared.
    const int vorher = dac::sim::State(Family::Zellforn, 0).dmxWrites;
    Modul_Global::Get_DMX();
    const DmxSchritt& schritt = DmxMakros(AktuellesMakro).Schritte(AktuellerSchritt);
    EXPECT_EQ(schritt.Wert(3), 77);
    // -1 marks a channel for which the step holds no value.
    EXPECT_EQ(schritt.Wert(2), -1) << "an unchanged channel keeps the step's value";
    EXPECT_EQ(DmxInPrevious(3), 77);
    // The flag is down again after the poll, so the changed step is not sent a second time.
    EXPECT_FALSE(DmxDeskStepChanged);
    EXPECT_EQ(frmDMX.lblValue(3).Caption(), "77") << "the desk shows the step";
    EXPECT_EQ(dac::sim::State(Family::Zellforn, 0).dmxWrites, vorher + 1) << "sent once";
    // Index 0 of the sent frame is the start code, so channel 3 is found at index 3.
    EXPECT_EQ(dac::sim::State(Family::Zellforn, 0).dmxOut[0].at(3), 77);

    // Nothing changed: nothing written, shown or sent.
    Modul_Global::Get_DMX();
    EXPECT_EQ(dac::sim::State(Family::Zellforn, 0).dmxWrites, vorher + 1);
}

// Adds the shown live window with option 1 and puts six live functions on input channels 1 to 6,
// so each test drives one function by setting one channel.
class DmxInputLive : public DmxInput {
protected:
    void SetUp() override {
        DmxInput::SetUp();
        LoadShippedTexts();
        Steuert(1);
        frmLive.Show();
        DmxInZuordnung.Live(1) = 1;    // key
        DmxInZuordnung.Live(19) = 2;   // bank
        DmxInZuordnung.Live(21) = 3;   // BPM
        DmxInZuordnung.Live(22) = 4;   // master
        DmxInZuordnung.Live(23) = 5;   // animation speed
        DmxInZuordnung.Live(24) = 6;   // colour shift
        LiveKeys.Slots(65).fill(0);
        LiveKeys.Slots(65)[0] = -1;    // key 65 plays on track 0
        KeyFigur(65) = 2;
        // Showing the window can press keys itself, so those events are dropped before a test
        // counts its own.
        ResetLiveTrackEvents();
    }
    // Counts the presses of one key without emptying the store; a test that polls again has to
    // call ResetLiveTrackEvents in between.
    static int Druecke(int16_t slot) {
        int n = 0;
        for (const Ev& e : Modul_Global::SpurEventsEmpfangen()) n += e.Art == kArtTasteGedrueckt && e.Taste == slot;
        return n;
    }
    // The indexes 112 to 123 are the key codes of F1 to F12, so bank 12 is box 123 and bank 0
    // leaves them all unticked.
    static std::vector<int> Angehakt() {
        std::vector<int> v;
        for (int j = 112; j <= 123; ++j)
            if (frmLive.checkStrAltContr(j).Value() == rt::vbChecked) v.push_back(j);
        return v;
    }
};

TEST_F(DmxInputLive, BankChannelSwitchesByNineteensUpToBank12) {
    struct Fall {
        uint8_t wert;
        int16_t bank;
        std::vector<int> haken;
    };
    // The bank is the value divided by 19 without remainder: 228 gives 12, 19 gives 1, 18 gives 0.
    // The row order matters, because 247 and 255 both give 13, which is no bank, and each expects
    // the bank of the row before it.
    const Fall faelle[] = {{228, 12, {123}}, {247, 12, {123}}, {19, 1, {112}}, {18, 0, {}}, {255, 0, {}}, {246, 12, {123}}};
    for (const Fall& f : faelle) {
        Kanal(2, f.wert);
        Modul_Global::Get_DMX();
        EXPECT_EQ(LiveBank, f.bank) << int(f.wert);
        EXPECT_EQ(FTastenBank, f.bank) << int(f.wert);
        EXPECT_EQ(Angehakt(), f.haken) << int(f.wert);
    }
}

TEST_F(DmxInputLive, KeyChannelPressesOnlyAKeyThatIsNotCurrentAndUsesTheNewBank) {
    // In bank 0 two input values lead to the same key, so the second poll sees a changed channel
    // but no new key.
    Dmx2Tasten(0, 10) = 65;
    Dmx2Tasten(0, 11) = 65;
    Kanal(1, 10);
    Modul_Global::Get_DMX();
    EXPECT_EQ(frmLive.AktuelleTaste, 65);
    EXPECT_EQ(Druecke(65), 1) << "pressed and released once";
    ResetLiveTrackEvents();
    Kanal(1, 11);  // changed, but the same key
    Modul_Global::Get_DMX();
    EXPECT_EQ(Druecke(65), 0);

    // Bank and key in one poll: the key comes from the bank just chosen.
    Dmx2Tasten(2, 40) = 66;
    Dmx2Tasten(0, 40) = 67;
    // 38 / 19 is bank 2. Value 40 means key 66 there and 67 in bank 0, so reading the key before
    // the bank would give 67.
    Kanal(2, 38);
    Kanal(1, 40);
    Modul_Global::Get_DMX();
    EXPECT_EQ(LiveBank, 2);
    EXPECT_EQ(frmLive.AktuelleTaste, 66);
}

TEST_F(DmxInputLive, BpmMasterSpeedAndColourShiftTakeTheValue) {
    struct Fall {
        long kanal;
        uint8_t wert;
        const char* bpm;
        int master;
        double speed;
        int32_t winkel;
    };
    // BPM is twice the value plus 1, so 255 gives 511 and 0 gives 1. The master takes the value as
    // it is, the speed is 51 / 255 = 0.2, and the colour shift is 128 * 360 / 255, rounded to 181.
    // Each row sets one channel and expects the other results to stay as the rows before left
    // them.
    const Fall faelle[] = {
        {3, 255, "511", 0, 1, 0},  {3, 0, "1", 0, 1, 0},        {4, 200, "1", 200, 1, 0},
        {5, 51, "1", 200, 0.2, 0}, {6, 128, "1", 200, 0.2, 181}, {6, 255, "1", 200, 0.2, 360},
    };
    Masterhelligkeit = 0;
    AnimationSpeed = 1;
    // Starting values for the columns that the first rows do not touch.
    LiveShowHSVWinkel = 0;
    for (const Fall& f : faelle) {
        Kanal(f.kanal, f.wert);
        Modul_Global::Get_DMX();
        EXPECT_EQ(frmLive.txtBPMRate.Text(), f.bpm) << f.kanal << "=" << int(f.wert);
        EXPECT_EQ(Masterhelligkeit, f.master);
        EXPECT_DOUBLE_EQ(AnimationSpeed, f.speed);
        EXPECT_EQ(LiveShowHSVWinkel, f.winkel);
        EXPECT_FALSE(BpmNurTiming);
        EXPECT_FALSE(frmLive.FokusTxtBPMrate);
    }
    // Live mode takes every channel as handled at the end of the poll.
    for (long c = 1; c <= 150; ++c) EXPECT_EQ(DmxInPrevious(c), DmxIn(c)) << c;
}

TEST_F(DmxInputLive, TheAutomaticOptionFollowsTheLiveWindowsVisibility) {
    // The same channel feeds the timeline and the master, so each poll shows by its effect which
    // of the two routes it took.
    Zuordnen(10, 3, {0});  // channel 10: value trigger on lane 3 of track 0
    DmxInZuordnung.Live(22) = 10;  // and the master
    struct Fall {
        int option;
        bool sichtbar;
        bool timeline;
    };
    const Fall faelle[] = {{2, true, false}, {2, false, true}, {1, false, false}, {0, true, true}};
    uint8_t wert = 20;
    for (const Fall& f : faelle) {
        Steuert(f.option);
        f.sichtbar ? frmLive.Show() : frmLive.Hide();
        Masterhelligkeit = 0;
        ResetLiveTrackEvents();
        // The step of 2 makes every round a change and also alters the halved value that the
        // timeline receives: 22 gives 11, 24 gives 12.
        Kanal(10, wert += 2);
        Modul_Global::Get_DMX();
        const std::vector<Ev> erwartet = {{3, kArtWert, 1, static_cast<double>(wert / 2)}};
        EXPECT_EQ(Modul_Global::SpurEventsEmpfangen(), f.timeline ? erwartet : std::vector<Ev>{})
            << "option " << f.option << (f.sichtbar ? " shown" : " hidden");
        EXPECT_EQ(Masterhelligkeit, f.timeline ? 0 : wert);
    }
}

// Loads the live window without showing it and routes to the timeline, where a changed channel
// becomes a track event. Lanes are numbered 19 to a track, so position p of track t is lane 19 * t
// + p.
class DmxInputTimeline : public DmxInput {
protected:
    void SetUp() override {
        DmxInput::SetUp();
        // Loaded once here: its load presses the space key on every track.
        LoadShippedTexts();
        rt::Load(frmLive);
        Steuert(0);
        ResetLiveTrackEvents();
    }
};

TEST_F(DmxInputTimeline, KeyValuesReleaseOnSpaceAndPressOnlyWhereTheFigureDiffers) {
    Zuordnen(1, 1, {0, 3, 12});  // track 12's flag is not consulted
    // Value 50 stands for the space key and 60 for key 65, whose figure is 2.
    Dmx2Tasten(0, 50) = 32;
    Dmx2Tasten(0, 60) = 65;
    KeyFigur(65) = 2;
    Tracks(0).Figur = 2;
    Tracks(3).Figur = 1;
    Kanal(1, 50);
    Modul_Global::Get_DMX();
    // Space releases on both tracks whatever they show: lane 1 for track 0 and 3 * 19 + 1 = 58 for
    // track 3.
    EXPECT_EQ(Empfangen(), (std::vector<Ev>{{1, kArtTasteLosgelassen, 0, 1}, {58, kArtTasteLosgelassen, 0, 1}}));
    // Both figures are set anew, so the second poll starts from known ones whatever the first did
    // to them.
    Tracks(0).Figur = 2;
    Tracks(3).Figur = 1;
    Kanal(1, 60);
    Modul_Global::Get_DMX();
    const auto presses = Empfangen();
    // Stops the test before front() would read from an empty vector.
    ASSERT_FALSE(presses.empty());
    EXPECT_EQ(presses.front(), (Ev{58, kArtTasteGedrueckt, 65, 1})) << "track 0 already shows the figure";
    // More events may follow the press; they only must not be on track 0.
    for (const Ev& e : presses) EXPECT_NE(e.Spur, 1);
    EXPECT_EQ(DmxInPrevious(1), 60);
}

TEST_F(DmxInputTimeline, IgnoringChannel2SilencesTheSizeGroupOnly) {
    // The positions that are silent while the option is ticked; the rest of 2 to 18 must still
    // send.
    const std::vector<int> still = {2, 5, 9, 10, 11, 12, 14};
    formOptionen.checkIgnoreGroeße.SetValue(rt::vbChecked);
    for (int f = 2; f <= 18; ++f) {
        // Position f of track 1 is lane 19 + f. The value is halved as a whole number, so position
        // 5 with 105 sends 52.
        Zuordnen(f, f, {1});
        Kanal(f, static_cast<uint8_t>(100 + f));
        Modul_Global::Get_DMX();
        const bool schweigt = std::find(still.begin(), still.end(), f) != still.end();
        const std::vector<Ev> erwartet = {{19 + f, kArtWert, 1, static_cast<double>((100 + f) / 2)}};
        EXPECT_EQ(Empfangen(), schweigt ? std::vector<Ev>{} : erwartet) << "function " << f;
        EXPECT_EQ(DmxInPrevious(f), 100 + f) << "handled either way";
    }
    // Unticked, the size group sends again.
    formOptionen.checkIgnoreGroeße.SetValue(rt::vbUnchecked);
    // Only channel 2 changes here, from 102 to 8, and only its event comes: the changes held back
    // earlier were marked as handled and are not sent late.
    Kanal(2, 8);
    Modul_Global::Get_DMX();
    EXPECT_EQ(Empfangen(), (std::vector<Ev>{{21, kArtWert, 1, 4}}));
}

TEST_F(DmxInputTimeline, BankFunctionAndAnUnknownFunctionsBox) {
    Zuordnen(7, 19, {0});
    // 60 / 19 gives bank 3. This position switches the bank and sends nothing to a track.
    Kanal(7, 60);
    Modul_Global::Get_DMX();
    EXPECT_EQ(FTastenBank, 3);
    EXPECT_EQ(LiveBank, 3);
    EXPECT_TRUE(Empfangen().empty());

    // Position 21 has no function, so a change brings up a message. The channel is still marked as
    // handled, otherwise the box would return at every poll.
    Zuordnen(8, 21, {0});
    for (uint8_t v : {5, 6}) {
        Kanal(8, v);
        rt::Dialogs::respond(rt::vbOK, "Fehler # in DMX Programmierung Routiene Get DMX Modul Global ");
        Modul_Global::Get_DMX();
        EXPECT_EQ(DmxInPrevious(8), v) << "still taken as handled";
    }
    EXPECT_EQ(rt::Dialogs::Shown().size(), 2u) << "the box at each change";
    Modul_Global::Get_DMX();
    EXPECT_EQ(rt::Dialogs::Shown().size(), 2u) << "no change, no box";
}

} // namespace
