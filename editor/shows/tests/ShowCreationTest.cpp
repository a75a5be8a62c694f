// A new show from a media file the user chooses, another media file for the current show, and
// the show page's save button; the media come from the scripted player.
#include "ShowTestSupport.h"

#include "editor/live/LiveKeys.h"
#include "editor/live/frmLive.h"
#include "editor/media/MediaData.h"
#include "editor/media/frmVideoFenster.h"
#include "editor/options/OptionsLock.h"
#include "editor/shell/frmHaupt.h"
#include "editor/shows/Sequence.h"
#include "platform/forms/Input.h"
#include "platform/media/ScriptedPlayer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

class ShowCreation : public showtest::ShowTest {
protected:
    void SetUp() override {
        ShowTest::SetUp();
        Spieler = &editortest::ScriptedShowMedia();
        frmHaupt.Load();
        frmHaupt.lstDir.SetPath(Root());
        formOptionen.ShowName.SetText("Alt");
        StartPfad(0) = Root() + "/";
        ShowAusIldaWeiter = false;
    }
    void TearDown() override {
        frmVideoFenster.Unload();
        formOptionen.Unload();
        MedienDateiFehlt = ShowNeuLaden = ShowAusIldaWeiter = false;
        ShowTest::TearDown();
    }
    // A media file in the show folder that the player opens with this length.
    std::string Medium(const std::string& Name, double Sekunden) {
        editortest::WriteFile(Ordner + Name, "media");
        Spieler->AddMedia(Ordner + Name, {static_cast<std::int64_t>(Sekunden * 1e9), 0, 0});
        return Ordner + Name;
    }
    media::ScriptedPlayer* Spieler = nullptr;
};

// "Intro.WAV": its folder becomes the show folder (and the main window's folder, the timeline
// kept), its name the media, typed "wav", no video window, length from the player, the name box
// "NichtVergeben".
TEST_F(ShowCreation, AWaveFileBecomesANewShowInItsFolder) {
    const std::string datei = Medium("Intro.WAV", 125.5);
    frmVideoFenster.Show();
    Sequence.ReDim(0, 3);
    ShowDateiName = "Gig";
    rt::Dialogs::respond(rt::Answer::File(datei), Text(192));
    formOptionen.ShowErstellen();
    EXPECT_TRUE(rt::Dialogs::AllAnswered());
    EXPECT_EQ(formOptionen.dlgDatei.InitDir(), Root() + "/");
    EXPECT_EQ(formOptionen.dlgDatei.Filter(), Text(831));
    EXPECT_EQ(ShowOrdner, Ordner);
    EXPECT_EQ(SoundName, "Intro.WAV");
    EXPECT_EQ(formOptionen.SoundName.Text(), "Intro.WAV");
    EXPECT_EQ(SoundTyp, "wav");
    // The player's picture belongs to the video window: it stays loaded, hidden.
    EXPECT_FALSE(frmVideoFenster.Visible());
    EXPECT_EQ(ShowMedienPlayer.MediaFile, datei);
    EXPECT_DOUBLE_EQ(ShowLaenge, 125500);
    EXPECT_EQ(WavePeaks.UBound(), 0) << "the old waveform is gone";
    EXPECT_EQ(formOptionen.ShowName.Text(), kShowNichtVergeben);
    EXPECT_EQ(frmHaupt.lstDir.Path() + "/", Ordner);
    EXPECT_EQ(Sequence.UBound(), 3) << "the folder change kept the new show";
    EXPECT_EQ(ShowDateiName, "Gig");
    EXPECT_FALSE(ShowLadenAktiv);
}

// The type reads only "wav" and "WAV"; the audio test ignores case; anything else is a video.
TEST_F(ShowCreation, TypeAndVideoWindowByName) {
    const struct {
        const char* name;
        const char* typ;
        bool video;
    } faelle[] = {{"Song.Wav", "mp3", false}, {"song.wav", "wav", false}, {"Live.MP3", "mp3", false},
                  {"clip.avi", "mp3", true},  {"mp3s.mkv", "mp3", false}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        const std::string datei = Medium(f.name, 10);
        rt::Dialogs::respond(rt::Answer::File(datei), Text(192));
        formOptionen.ShowErstellen();
        EXPECT_EQ(SoundName, f.name);
        EXPECT_EQ(SoundTyp, f.typ);
        EXPECT_EQ(frmVideoFenster.Visible(), f.video);
        EXPECT_DOUBLE_EQ(ShowLaenge, 10000);
    }
}

// Cancel, or a name that is no file: the message, then a show without media in the folder it
// had; the show-from-ILDA run stops. A chosen file leaves that run going.
TEST_F(ShowCreation, NoFileChosenLeavesAShowWithoutMedia) {
    ShowOrdner = Ordner;
    for (bool abbrechen : {true, false}) {
        SCOPED_TRACE(abbrechen);
        frmVideoFenster.Show();
        WavePeaks.ReDim(0, 5);
        ShowAusIldaWeiter = true;
        rt::Dialogs::respond(abbrechen ? rt::Answer::Cancel() : rt::Answer::File(Ordner + "fehlt.mp3"), Text(192));
        rt::Dialogs::respond(rt::vbOK, "Please select a Audio or Videofile");
        formOptionen.ShowErstellen();
        EXPECT_TRUE(rt::Dialogs::AllAnswered());
        EXPECT_EQ(SoundName, kKeineMedienDatei);
        EXPECT_EQ(SoundTyp, "mp3");
        EXPECT_EQ(WavePeaks.UBound(), 0);
        EXPECT_FALSE(frmVideoFenster.Visible());
        EXPECT_EQ(ShowMedienPlayer.MediaFile, ProgramFolder() + "/" + kKeineMedienDatei);
        EXPECT_EQ(ShowOrdner, Ordner) << "the folder stays";
        EXPECT_EQ(formOptionen.ShowName.Text(), "Alt");
        EXPECT_FALSE(ShowAusIldaWeiter);
    }
    ShowAusIldaWeiter = true;
    rt::Dialogs::respond(rt::Answer::File(Medium("a.mp3", 1)), Text(192));
    formOptionen.ShowErstellen();
    EXPECT_TRUE(ShowAusIldaWeiter);
}

// The timeline's "New show" leaves the live show as the user has it, wherever its media lie:
// its name (and with it the enabled save commands), its folder and its keys' settings, while
// the media's folder becomes the library's.
TEST_F(ShowCreation, ANewShowKeepsTheLiveShow) {
    const std::string anderer = Root() + "/musik/";
    std::filesystem::create_directories(anderer);
    const struct {
        const char* name;
        std::string ordner;  // where the media lie
    } faelle[] = {{"media in the library's folder", Ordner}, {"media in another folder", anderer}};
    constexpr long kTasteS = 83;
    // The user declined the hint that MP3 files show no waveform.
    INI_Schreiben_Lesen::IniWriteSingle("Verstecke_mp3_Message", "NochmalAnzeigen", -1, IniQuellDatei);
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        frmHaupt.lstDir.SetPath(Ordner);
        ASSERT_EQ(frmHaupt.lstDir.Path() + "/", Ordner);
        // A live show named and set up by the user: key S also plays on track 5, flashes.
        LiveKeys.Name = "Set";
        LiveKeys.Ordner = Ordner;
        ASSERT_TRUE(LiveKeys.Slots.IsDimensioned());
        LiveKeySlot& s = LiveKeys.Slots(kTasteS);
        s[5] = -1;
        s[13] = -1;
        const LiveKeySlot vorher = s;
        frmLive.Show();
        frmLive.Refresh_Optionen(32, 0);
        ASSERT_EQ(frmLive.lblShowname.Caption(), "Set");

        const std::string datei = f.ordner + "Song.mp3";
        editortest::WriteFile(datei, "media");
        Spieler->AddMedia(datei, {static_cast<std::int64_t>(60e9), 0, 0});
        rt::Dialogs::respond(rt::Answer::File(datei), Text(192));
        rt::Dialogs::respond(rt::Answer::Cancel(), Text(258));
        frmSequenzer.mnuNeueShow_Click();
        EXPECT_TRUE(rt::Dialogs::AllAnswered()) << rt::Dialogs::PendingDescription();
        EXPECT_EQ(frmHaupt.lstDir.Path() + "/", f.ordner) << "the library follows the media";

        EXPECT_EQ(LiveKeys.Name, "Set");
        EXPECT_EQ(LiveKeys.Ordner, Ordner);
        EXPECT_TRUE(LiveKeys.Slots(kTasteS) == vorher) << "key S keeps its settings";
        EXPECT_EQ(frmLive.lblShowname.Caption(), "Set");
        EXPECT_TRUE(frmLive.cmdLiveShowSpeichern.Enabled());
        EXPECT_TRUE(frmLive.mnuLiveShowspeichern.Enabled());
        frmLive.Refresh_Optionen(32, 0);
        EXPECT_EQ(frmLive.lblShowname.Caption(), "Set") << "also when the window is refreshed";
    }
    frmLive.Unload();
}

// A saved show "Party" with media "alt.wav", the options window shown on its page.
class NewAudio : public ShowCreation {
protected:
    void SetUp() override {
        ShowCreation::SetUp();
        Medium("alt.wav", 30);
        ZwoelfZeilen("Party", "alt.wav");
        Laden("Party");
        ASSERT_EQ(SoundName, "alt.wav");
        formOptionen.Show();
        formOptionen.cmdOptionen_Click(1);
        formOptionen.tmrSongwählenBlink.SetInterval(500);
        formOptionen.tmrSongwählenBlink.SetEnabled(true);
        formOptionen.cmdNewAudio.SetBackColor(0x0000FF);
        MedienDateiFehlt = true;
    }
    // The media line of the show file in the present show folder.
    static std::string MedienZeile() { return editortest::ReadLines(ShowOrdner + "Party.shw").at(3); }
};

// A file in the show folder: the show is saved with it and loaded again, the window hides, the
// blinking stops.
TEST_F(NewAudio, AFileInTheShowFolderIsSavedAndReloaded) {
    const std::string neu = Medium("neu.wav", 42);
    rt::Dialogs::respond(rt::Answer::File(neu), Text(192));
    ASSERT_TRUE(rt::input::Click(formOptionen.cmdNewAudio));
    EXPECT_TRUE(rt::Dialogs::AllAnswered()) << rt::Dialogs::PendingDescription();
    EXPECT_EQ(formOptionen.dlgDatei.InitDir(), Ordner);
    EXPECT_EQ(MedienZeile(), neu) << "the save writes the box's full path";
    EXPECT_EQ(SoundName, "neu.wav") << "the reload keeps the file name";
    EXPECT_EQ(formOptionen.SoundName.Text(), "neu.wav");
    EXPECT_EQ(ShowMedienPlayer.MediaFile, neu);
    EXPECT_DOUBLE_EQ(ShowLaenge, 42000);
    EXPECT_FALSE(ShowNeuLaden) << "the load it asked for is done: a load starts by clearing it";
    EXPECT_FALSE(formOptionen.Visible());
    EXPECT_FALSE(formOptionen.tmrSongwählenBlink.Enabled());
    EXPECT_EQ(formOptionen.cmdNewAudio.BackColor(), rt::vbButtonFace);
    EXPECT_EQ(formOptionen.cmdNewAudio.Value(), rt::vbUnchecked);
}

// Outside the show folder (also a folder whose name only differs in case): text 787 and nothing
// else; the window stays. Cancel clears both flags and saves nothing.
TEST_F(NewAudio, AFileOutsideTheFolderIsRefusedAndCancelChangesNothing) {
    const std::string vorher = editortest::ReadFile(Ordner + "Party.shw");
    const std::string anders = Root() + "/shows/party/";
    std::filesystem::create_directories(anders);
    for (const std::string& datei : {Root() + "/fremd.wav", anders + "neu.wav"}) {
        SCOPED_TRACE(datei);
        editortest::WriteFile(datei, "media");
        rt::Dialogs::respond(rt::Answer::File(datei), Text(192));
        rt::Dialogs::respond(rt::vbOK, Text(787));
        ASSERT_TRUE(rt::input::Click(formOptionen.cmdNewAudio));
        EXPECT_TRUE(rt::Dialogs::AllAnswered());
        EXPECT_EQ(editortest::ReadFile(Ordner + "Party.shw"), vorher);
        EXPECT_EQ(SoundName, "alt.wav");
        EXPECT_EQ(formOptionen.SoundName.Text(), "alt.wav");
        EXPECT_TRUE(ShowNeuLaden);
        EXPECT_TRUE(formOptionen.Visible());
        EXPECT_EQ(formOptionen.cmdNewAudio.Value(), rt::vbUnchecked);
    }
    rt::Dialogs::respond(rt::Answer::Cancel(), Text(192));
    ASSERT_TRUE(rt::input::Click(formOptionen.cmdNewAudio));
    EXPECT_FALSE(MedienDateiFehlt);
    EXPECT_FALSE(ShowNeuLaden);
    EXPECT_EQ(editortest::ReadFile(Ordner + "Party.shw"), vorher);
    EXPECT_TRUE(formOptionen.Visible());
}

// Without a show folder every file counts as lying in it: the show is saved with that file.
TEST_F(NewAudio, AnEmptyShowFolderTakesAnyFile) {
    const std::string datei = Root() + "/irgendwo.wav";
    editortest::WriteFile(datei, "media");
    ShowOrdner.clear();
    rt::Dialogs::respond(rt::Answer::File(datei), Text(192));
    // The reload looks for the file in the show's new folder, does not find it there and asks.
    MedienFrageAblehnen();
    ASSERT_TRUE(rt::input::Click(formOptionen.cmdNewAudio));
    EXPECT_TRUE(rt::Dialogs::AllAnswered()) << rt::Dialogs::PendingDescription();
    // The save puts a show without folder into the program folder.
    EXPECT_EQ(ShowOrdner, ProgramFolder() + "/");
    EXPECT_EQ(MedienZeile(), datei);
    EXPECT_FALSE(formOptionen.Visible());
}

// The show page's "Save": the show is written, the window hides, the button is up.
TEST_F(NewAudio, SaveButtonSavesTheShow) {
    formOptionen.FaktorStauchen.SetText("0,07");
    ASSERT_TRUE(rt::input::Click(formOptionen.cmdSaveOptionenShow));
    EXPECT_EQ(editortest::ReadLines(Ordner + "Party.shw").at(5), "0,07");
    EXPECT_FALSE(formOptionen.Visible());
    EXPECT_EQ(formOptionen.cmdSaveOptionenShow.Value(), rt::vbUnchecked);
}

// A show whose song was moved away, with its own event list and sheet.
class MissingSong : public ShowCreation {
protected:
    void SetUp() override {
        ShowCreation::SetUp();
        NoMp3Bereitstellen();
        ZwoelfZeilen("Party", "verloren.wav");
        timelinetest::Bytes seq;
        seq.I32(1).U8(5);
        for (double t : {0.0, 5000.0}) seq.F64(t).F64(0).I16(1).U8(143).I16(7).I16(0);
        editortest::WriteFile(Ordner + "Party.seq", seq.b);
        ShowInfo blatt;
        ShowInfoLeeren(blatt);
        blatt.Lasershow.Showname = "Blatt der Party";
        editortest::WriteFile(Ordner + "Party.info", ShowInfoBytes(blatt));
    }
    void TearDown() override {
        OptionenPasswort = kKeinOptionenPasswort;
        ShowCreation::TearDown();
    }
    // The texts of the missing-media messages shown so far.
    static std::vector<std::string> Fragen() {
        std::vector<std::string> f;
        for (const auto& d : rt::Dialogs::Shown())
            if (d.text.rfind(Text(304), 0) == 0) f.push_back(d.text);
        return f;
    }
};

// The question names the folder and the file; the options window opens modally on the show
// page with "Neue Audio Datei" enabled and blinking red. A file chosen there is saved into the
// show, which keeps its own event list and sheet, and the show is loaded again with it.
TEST_F(MissingSong, ItAsksAndANewFileIsSavedIntoTheShowAndLoaded) {
    const std::string neu = Medium("neu.wav", 42);
    bool seiteEins = false, knopfFrei = false, blinkt = false, speichernVerborgen = false;
    std::int32_t farbe = 0;
    rt::Dialogs::respond(rt::vbOK, Text(304));
    WennOptionenModal([&] {
        seiteEins = formOptionen.RahmenOptionen(1).Visible();
        speichernVerborgen = !formOptionen.cmdClose.Visible();
        knopfFrei = formOptionen.cmdNewAudio.Enabled();
        blinkt = formOptionen.tmrSongwählenBlink.Enabled();
        harness.At(600, [&] {
            farbe = formOptionen.cmdNewAudio.BackColor();
            rt::Dialogs::respond(rt::Answer::File(neu), Text(192));
            rt::input::Click(formOptionen.cmdNewAudio);
        });
    });
    Laden("Party");
    EXPECT_TRUE(rt::Dialogs::AllAnswered()) << rt::Dialogs::PendingDescription();
    EXPECT_EQ(Fragen(), std::vector<std::string>{Text(304) + "\r\n" + Ordner + "verloren.wav"});
    EXPECT_TRUE(seiteEins);
    EXPECT_TRUE(speichernVerborgen) << "page 1 carries its own save";
    EXPECT_TRUE(knopfFrei);
    EXPECT_TRUE(blinkt);
    EXPECT_EQ(farbe, 0x0000FF) << "one tick of the blink: red";
    // Loaded once more, with the new file.
    EXPECT_EQ(SoundName, "neu.wav");
    EXPECT_EQ(ShowMedienPlayer.MediaFile, neu);
    EXPECT_DOUBLE_EQ(ShowLaenge, 42000);
    EXPECT_EQ(editortest::ReadLines(Ordner + "Party.shw").at(3), neu);
    // The save wrote what the load had read: the reload finds the show's own events and sheet.
    ASSERT_EQ(Sequence.UBound(), 1);
    EXPECT_EQ(Sequence(1).StartZeit, 5000);
    EXPECT_EQ(ShowInfos.Lasershow.Showname, "Blatt der Party");
    EXPECT_FALSE(formOptionen.Visible());
    EXPECT_FALSE(formOptionen.tmrSongwählenBlink.Enabled());
    EXPECT_FALSE(MedienDateiFehlt);
    EXPECT_FALSE(ShowNeuLaden);
    EXPECT_FALSE(ShowLadenAktiv);
}

// Every way of declining keeps the silent "No.mp3" and leaves the show file as it was; a file
// outside the show folder is refused, and closing the window then asks once more.
TEST_F(MissingSong, DecliningKeepsTheSilence) {
    const std::string fremd = Root() + "/fremd.wav";
    editortest::WriteFile(fremd, "media");
    const std::string vorher = editortest::ReadFile(Ordner + "Party.shw");
    struct Fall {
        const char* name;
        std::function<void()> antwort;
        std::size_t fragen;
    };
    const Fall faelle[] = {
        {"the window closed", [this] { MedienFrageAblehnen(); }, 1},
        {"the file choice cancelled, then the window closed",
         [this] {
             rt::Dialogs::respond(rt::vbOK, Text(304));
             WennOptionenModal([] {
                 rt::Dialogs::respond(rt::Answer::Cancel(), Text(192));
                 rt::input::Click(formOptionen.cmdNewAudio);
                 formOptionen.Command1_Click();
             });
         },
         1},
        {"the options lock not opened",
         [] {
             OptionenPasswort = OptionenPasswortDigest("geheim");
             rt::Dialogs::respond(rt::vbOK, Text(304));
             rt::Dialogs::respond(rt::Answer::Text("falsch"), "Enter password");
             rt::Dialogs::respond(rt::vbOK, "meep...");
         },
         1},
        {"a file outside the show folder, then closed twice",
         [this, fremd] {
             rt::Dialogs::respond(rt::vbOK, Text(304));
             WennOptionenModal([this, fremd] {
                 rt::Dialogs::respond(rt::Answer::File(fremd), Text(192));
                 rt::Dialogs::respond(rt::vbOK, Text(787));
                 rt::input::Click(formOptionen.cmdNewAudio);
                 formOptionen.Command1_Click();
                 MedienFrageAblehnen();
             });
         },
         2},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        rt::Dialogs::ResetResponder();
        OptionenPasswort = kKeinOptionenPasswort;
        f.antwort();
        Laden("Party");
        EXPECT_TRUE(rt::Dialogs::AllAnswered()) << rt::Dialogs::PendingDescription();
        EXPECT_EQ(Fragen().size(), f.fragen);
        EXPECT_EQ(SoundName, "No.mp3");
        EXPECT_EQ(ShowMedienPlayer.MediaFile, ProgramFolder() + "/No.mp3");
        EXPECT_EQ(formOptionen.SoundName.Text(), "verloren.wav") << "the next save keeps the name";
        EXPECT_EQ(editortest::ReadFile(Ordner + "Party.shw"), vorher);
        ASSERT_EQ(Sequence.UBound(), 1);
        EXPECT_EQ(Sequence(1).StartZeit, 5000) << "the rest of the show loaded";
        EXPECT_FALSE(formOptionen.Visible());
        EXPECT_FALSE(ShowLadenAktiv);
    }
}

// A show without music ("No.mp3" or no name on its media line) has nothing to ask for.
TEST_F(MissingSong, AShowWithoutMusicDoesNotAsk) {
    for (const char* zeile : {"No.mp3", "no.MP3", ""}) {
        SCOPED_TRACE(zeile);
        ZwoelfZeilen("Party", zeile);
        Laden("Party");
        EXPECT_EQ(SoundName, "No.mp3");
        EXPECT_FALSE(formOptionen.Visible());
    }
    EXPECT_TRUE(rt::Dialogs::Shown().empty());
}

} // namespace
