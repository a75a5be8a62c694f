// The single fields of the options pages as the user edits them: DMX start channel, channel
// count and poll intervals, the dark-picture coordinates, the ML driver's device count, the
// printout measures, the show's media file and the playlist prefix; the contact text's link
// and the blinking audio button.
#include "editor/options/tests/ProjectorPageTest.h"

#include "editor/core/Globals.h"
#include "editor/dmx/frmDMX.h"
#include "editor/live/LiveValues.h"
#include "editor/media/MediaData.h"
#include "editor/shows/ShowGlobals.h"
#include "platform/win/DocumentRecorder.h"

namespace {

class OptionFields : public optionentest::ProjectorPage {
protected:
    void SetUp() override {
        ProjectorPage::SetUp();
        // Fields hold their design texts; the DMX window starts at the design channel count.
        formOptionen.txtOptionenDMX(0).SetText("150");
        DmxKanalzahl = 150;
        DmxEingangOffset = 0;
        formOptionen.txtDMX_Offset.SetText("1");
        rt::Dialogs::ResetResponder();
    }
    static std::string Text(int n) { return MessageTable(Sprache, n); }
    // The user replaces the box's text by typing `text` (each key raises Change).
    static void Tippe(rt::TextBox& box, const std::string& text) {
        box.SetSelStart(0);
        box.SetSelLength(static_cast<long>(box.Text().size()));
        box.SetSelText("");
        ASSERT_TRUE(rt::input::TypeText(box, text));
    }
};

TEST_F(OptionFields, StartChannelMustLeaveRoomForTheChannelCount) {
    formOptionen.txtDMX_Offset.SetText("8");
    ASSERT_EQ(DmxEingangOffset, 7);
    // 399 + 150 passes channel 512: refused with the message, the offset stays.
    rt::Dialogs::respond(rt::vbOK, Text(826));
    formOptionen.txtDMX_Offset.SetText("400");
    EXPECT_EQ(DmxEingangOffset, 7);
    EXPECT_TRUE(rt::Dialogs::AllAnswered());
    // 362 + 150 = 512 fits exactly.
    formOptionen.txtDMX_Offset.SetText("363");
    EXPECT_EQ(DmxEingangOffset, 362);
    // Below 1 (or empty) the text becomes 1 and the offset 0.
    for (const char* t : {"0", "", "-7", "abc"}) {
        SCOPED_TRACE(t);
        formOptionen.txtDMX_Offset.SetText("5");
        formOptionen.txtDMX_Offset.SetText(t);
        EXPECT_EQ(formOptionen.txtDMX_Offset.Text(), "1");
        EXPECT_EQ(DmxEingangOffset, 0);
    }
    EXPECT_EQ(optionentest::MessageBoxes(), std::vector<std::string>{Text(826)});
}

TEST_F(OptionFields, ChannelCountActsOnEnterAndOnLeavingTheBox) {
    rt::TextBox& anzahl = formOptionen.txtOptionenDMX(0);
    formOptionen.cmdOptionen_Click(3);
    // 300 and Enter: the restart request, the DMX window's banks follow (300 / 50 + 1).
    Tippe(anzahl, "300");
    rt::Dialogs::respond(rt::vbOK, "Please save settings, and restart Software");
    ASSERT_TRUE(rt::input::KeyPress(formOptionen, 13));
    EXPECT_EQ(anzahl.Text(), "300");
    EXPECT_EQ(DmxKanalzahl, 300);
    EXPECT_EQ(frmDMX.scrMulti.Max(), 7);
    // The same count again asks nothing.
    ASSERT_TRUE(rt::input::KeyPress(formOptionen, 13));
    // 2: raised to the least count, 4.
    Tippe(anzahl, "2");
    rt::Dialogs::respond(rt::vbOK, "Please save settings, and restart Software");
    ASSERT_TRUE(rt::input::KeyPress(formOptionen, 13));
    EXPECT_EQ(anzahl.Text(), "4");
    EXPECT_EQ(DmxKanalzahl, 4);
    EXPECT_EQ(frmDMX.scrMulti.Max(), 1);
    // 600 and leaving the box: the whole-number warning, the focus stays, nothing changes.
    Tippe(anzahl, "600");
    rt::Dialogs::respond(rt::vbOK, "1 und 512");
    EXPECT_FALSE(rt::input::Focus(formOptionen.txtDMX_Offset));
    EXPECT_EQ(formOptionen.ActiveControl(), &anzahl);
    EXPECT_EQ(DmxKanalzahl, 4);
    // A count that with the start channel passes 512 is refused on Enter too.
    Tippe(anzahl, "4");
    formOptionen.txtDMX_Offset.SetText("300");
    Tippe(anzahl, "250");
    rt::Dialogs::respond(rt::vbOK, Text(826));
    ASSERT_TRUE(rt::input::KeyPress(formOptionen, 13));
    EXPECT_EQ(DmxKanalzahl, 4);
    // Other keys do nothing of their own.
    ASSERT_TRUE(rt::input::KeyPress(formOptionen, '5'));
    EXPECT_EQ(DmxKanalzahl, 4);
    EXPECT_TRUE(rt::Dialogs::AllAnswered());
}

TEST_F(OptionFields, PollIntervalsKeepTheTimersLimitsAndSetTheRunningTimer) {
    struct Fall {
        bool laeuft;
        int feld;
        const char* text;
        const char* danach;
        int32_t wert;
        int timer;
    };
    const Fall faelle[] = {
        {true, 1, "5", "10", 10, 10},
        {true, 1, "250", "250", 250, 250},
        {true, 0, "40", "40", 40, 250},  // running: the timer keeps element 1
        {false, 0, "", "10", 10, 10},
        {false, 1, "70000", "70000", 65535, 10},
        {false, 0, "1e12", "1e12", 65535, 65535},
    };
    frmHaupt.Load();
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::string(f.text) + " in field " + std::to_string(f.feld));
        frmHaupt.cmdPlay.SetCaption(Text(f.laeuft ? 62 : 61));
        formOptionen.txtDMXIntervall(f.feld).SetText(f.text);
        EXPECT_EQ(formOptionen.txtDMXIntervall(f.feld).Text(), f.danach);
        EXPECT_EQ(DmxAbfrageIntervall(f.feld), f.wert);
        EXPECT_EQ(frmHaupt.tmrDMX_IN.Interval(), f.timer);
    }
}

TEST_F(OptionFields, DarkPictureCoordinatesGoToTheShownOutputWithinTheirRange) {
    Choose(3);
    formOptionen.txtNoPoint(0).SetText("40000");
    EXPECT_EQ(formOptionen.txtNoPoint(0).Text(), "32767");
    EXPECT_EQ(NoPointValue(3, 0), 32767);
    EXPECT_EQ(LeerDurchlaeufe(3), 0) << "the idle detection starts again";
    EXPECT_EQ(LeerDurchlaeufe(2), 30);
    formOptionen.txtNoPoint(3).SetText("-40000");
    EXPECT_EQ(formOptionen.txtNoPoint(3).Text(), "-32767");
    EXPECT_EQ(NoPointValue(3, 3), -32767);
    formOptionen.txtNoPoint(1).SetText("123");
    EXPECT_EQ(NoPointValue(3, 1), 123);
    for (long o = 0; o <= 15; ++o)
        if (o != 3) {
            EXPECT_EQ(NoPointValue(o, 1), 0) << o;
        }
    // No output shown: nothing is stored anywhere.
    ChooseNone();
    const std::string vorher = optionentest::SettingsSnapshot();
    formOptionen.txtNoPoint(2).SetText("77");
    EXPECT_EQ(optionentest::SettingsSnapshot(), vorher);
}

TEST_F(OptionFields, MlDriverCountTakesWholeNumbersOneToSixteen) {
    struct Fall {
        const char* text;
        int16_t wert;
        bool meldung;
    };
    const Fall faelle[] = {{"3.6", 4, false}, {"16", 16, false}, {"1", 1, false}, {"0", 1, true},
                           {"17", 1, true},   {"ab", 1, true},   {"", 1, true},   {"99999999", 1, true}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.text);
        rt::Dialogs::ResetResponder();
        MLD_MaxDeviceCount = 1;
        formOptionen.txt_MLD_MaxDeviceCount.SetText("1");
        if (f.meldung) rt::Dialogs::respond(rt::vbOK, "Please enter a Number from 1 to 16");
        formOptionen.txt_MLD_MaxDeviceCount.SetText(f.text);
        EXPECT_EQ(MLD_MaxDeviceCount, f.wert);
        EXPECT_TRUE(rt::Dialogs::AllAnswered());
        EXPECT_EQ(optionentest::MessageBoxes().size(), f.meldung ? 1u : 0u);
    }
}

TEST_F(OptionFields, PrintoutMeasuresShowNameAndPlaylistPrefix) {
    formOptionen.txtOptionenMidi(0).SetText("210,5");
    EXPECT_NEAR(frmHaupt.ZellBreite, 210.5 / 7, 1e-12);
    formOptionen.txtOptionenMidi(1).SetText("55.5");
    EXPECT_DOUBLE_EQ(frmHaupt.ZeilenHoehe, 55.5);
    formOptionen.txtOptionenMidi(2).SetText("Port 3");
    EXPECT_NEAR(frmHaupt.ZellBreite, 210.5 / 7, 1e-12);
    EXPECT_DOUBLE_EQ(frmHaupt.ZeilenHoehe, 55.5);

    WavePeaks.ReDim(0, 99);
    formOptionen.SoundName.SetText("Song.mp3");
    EXPECT_EQ(SoundName, "Song.mp3");
    EXPECT_EQ(WavePeaks.UBound(), 0) << "the waveform is built again for the new file";

    formOptionen.txtPlaylistPfadPrefix.SetText("/musik/");
    EXPECT_EQ(PlayListPfadPrefix, "/musik/");
    OptionenRefreshAktiv = true;
    formOptionen.txtPlaylistPfadPrefix.SetText("/anders/");
    OptionenRefreshAktiv = false;
    EXPECT_EQ(PlayListPfadPrefix, "/musik/") << "a refresh of the page stores nothing";
}

TEST_F(OptionFields, TheContactTextOpensOnlyWebAddresses) {
    win::DocumentRecorder geoeffnet;
    formOptionen.cmdOptionen_Click(9);
    struct Fall {
        const char* adresse;
        bool oeffnet;
    };
    const Fall faelle[] = {{"https://example.org/laser", true}, {"HTTP://example.org", true},
                           {"file:///etc/passwd", false},       {"/usr/bin/xterm", false},
                           {"", false},                         {"javascript:alert(1)", false}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.adresse);
        geoeffnet.Clear();
        HomepageAdresse = f.adresse;
        ASSERT_TRUE(rt::input::Click(formOptionen.txtQuindal));
        EXPECT_EQ(geoeffnet.Opened(), f.oeffnet ? std::vector<std::string>{f.adresse} : std::vector<std::string>{});
    }
    EXPECT_FALSE(formOptionen.txtQuindal.Text().empty());
}

TEST_F(OptionFields, TheAudioButtonBlinksEveryHalfSecondUntilTheTimerIsStopped) {
    auto& knopf = formOptionen.cmdNewAudio;
    knopf.SetBackColor(rt::vbButtonFace);
    EXPECT_FALSE(formOptionen.tmrSongwählenBlink.Enabled()) << "off at start";
    formOptionen.tmrSongwählenBlink.SetEnabled(true);
    std::vector<int32_t> farben;
    for (int i = 0; i < 4; ++i) {
        harness.RunFor(500);
        farben.push_back(knopf.BackColor());
    }
    EXPECT_EQ(farben, (std::vector<int32_t>{0x0000FF, rt::vbButtonFace, 0x0000FF, rt::vbButtonFace}));
    harness.RunFor(250);
    EXPECT_EQ(knopf.BackColor(), rt::vbButtonFace) << "nothing between two ticks";
    // Stopped (the new-audio command does so; its tests are with the show creation), it
    // leaves the button as it was.
    formOptionen.tmrSongwählenBlink.SetEnabled(false);
    harness.RunFor(2000);
    EXPECT_EQ(knopf.BackColor(), rt::vbButtonFace);
}

} // namespace
