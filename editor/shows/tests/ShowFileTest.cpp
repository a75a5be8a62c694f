// The show file and loading and saving a whole show: the twelve lines, the media rules (a
// fixture folder per row, played by the real media backend), short files, the guards, and
// the files a save writes.
#include "ShowTestSupport.h"

#include "editor/media/MediaData.h"
#include "editor/media/frmVideoFenster.h"
#include "editor/playlist/PlaylistData.h"
#include "editor/shell/frmHaupt.h"
#include "editor/shows/frmShowInfo.h"
#include "platform/testing/media/TestMedia.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>

namespace {

using ShowFile = showtest::ShowTest;

// Saving "Test" into a folder given without a separator: twelve lines in the layout's order,
// the folder variable gains its separator, and every file of the show is written.
TEST_F(ShowFile, SaveWritesTheTwelveLinesAndEveryFile) {
    ProgrammVersion = "KorvandaleV7 7.1";
    formOptionen.ShowName.SetText("Meine Show");
    formOptionen.SoundName.SetText("song.wav");
    formOptionen.FaktorDrehenSchieben.SetText("0,04");
    formOptionen.FaktorStauchen.SetText("0.02");
    frmSequenzer.mnuTasteLoesen.SetChecked(true);
    std::string folder = Root() + "/shows/Party";
    std::string name = "Test";
    Modul_Global::ShowSpeichern(folder, name);
    EXPECT_EQ(folder, Root() + "/shows/Party/");
    const auto z = editortest::ReadLines(Ordner + "Test.shw");
    ASSERT_EQ(z.size(), 12u);
    EXPECT_EQ(z[0], "Belmora Korvandale Show  DateiVersion 3.0");
    EXPECT_EQ(z[1], "");
    EXPECT_EQ(z[2], "Meine Show");
    EXPECT_EQ(z[3], "song.wav");
    EXPECT_EQ(z[4], "0,04");
    EXPECT_EQ(z[5], "0.02");
    EXPECT_EQ(z[6], "");
    EXPECT_EQ(z[7], "True");
    EXPECT_EQ(z[8], "PlayIldaWirdNichtMehrBenutzt");
    EXPECT_EQ(z[9], "KorvandaleV7 7.1");
    EXPECT_TRUE(std::regex_match(z[10], std::regex(R"(\d{4}-\d\d-\d\d)"))) << z[10];
    EXPECT_TRUE(std::regex_match(z[11], std::regex(R"(\d\d:\d\d:\d\d)"))) << z[11];
    const std::string text = editortest::ReadFile(Ordner + "Test.shw");
    EXPECT_EQ(text.substr(0, 43), "Belmora Korvandale Show  DateiVersion 3.0\r\n");
    for (const char* ende : {".qdp", ".seq", ".info"}) EXPECT_TRUE(std::filesystem::exists(Ordner + "Test" + ende)) << ende;
    EXPECT_EQ(editortest::ReadFile(Ordner + "Test.info"), ShowInfoBytes(ShowInfos));
    EXPECT_EQ(frmSequenzer.SequenzName, Ordner + "Test.seq");
    EXPECT_EQ(ZuletztGeoeffneteDateien(0), Ordner + "Test.shw");
    EXPECT_TRUE(rt::Dialogs::Shown().empty());
}

// A save into a folder that does not exist reports each file that fails and goes on; the
// old files of another show stay as they were.
TEST_F(ShowFile, FailedSaveIsReportedAndGoesOn) {
    std::string folder = Root() + "/fehlt/";
    std::string name = "Test";
    // .shw, the palette's own box, the event list's own box, .info.
    rt::Dialogs::respond(rt::vbOK, "Fehler #");
    rt::Dialogs::respond(rt::vbOK, "FarbpaletteSpeichern");
    rt::Dialogs::respond(rt::vbOK, "SavSequenz");
    rt::Dialogs::respond(rt::vbOK, "Fehler #");
    Modul_Global::ShowSpeichern(folder, name);
    EXPECT_TRUE(rt::Dialogs::AllAnswered());
    EXPECT_FALSE(std::filesystem::exists(Root() + "/fehlt"));
}

struct MedienFall {
    const char* datei;  // written into the show folder ("" none)
    const char* zeile;  // line 4 of the show file
    bool video;         // the file is a video
    const char* sound;  // SoundName afterwards
    const char* typ;
    bool fenster;  // the video window is shown
};

// The media rules, one fixture folder per row.
TEST_F(ShowFile, MediaLineRules) {
    const MedienFall faelle[] = {
        {"Song.wav", "D:\\Musik\\Alt\\Song.wav", false, "Song.wav", "wav", false},
        {"Song.wav", "/home/lea/Musik/Song.wav", false, "Song.wav", "wav", false},
        {"Song.Wav", "Song.Wav", false, "Song.Wav", "mp3", false},
        {"clip.avi", "clip.avi", true, "clip.avi", "mp3", true},
        {"wave.avi", "wave.avi", true, "wave.avi", "mp3", false},
    };
    int nr = 0;
    for (const MedienFall& f : faelle) {
        SCOPED_TRACE(f.zeile);
        Ordner = Root() + "/shows/fall" + std::to_string(nr++) + "/";
        std::filesystem::create_directories(Ordner);
        if (f.video) mediatest::WriteEncoded(mediatest::Encoded::Video, 1.0, Ordner + f.datei);
        else editortest::WriteFile(Ordner + f.datei, mediatest::SawWav(2.0));
        ZwoelfZeilen("Show", f.zeile);
        WavePeaks.ReDim(0, 5);
        frmVideoFenster.Show();
        Laden("Show");
        EXPECT_EQ(SoundName, f.sound);
        EXPECT_EQ(SoundTyp, f.typ);
        EXPECT_EQ(formOptionen.SoundName.Text(), f.sound);
        EXPECT_EQ(ShowMedienPlayer.MediaFile, Ordner + f.sound);
        EXPECT_NEAR(ShowLaenge, f.video ? 1000 : 2000, 150);
        EXPECT_EQ(WavePeaks.UBound(), 0);
        EXPECT_EQ(frmVideoFenster.IsShown(), f.fenster);
        EXPECT_FALSE(ShowLadenAktiv);
    }
    EXPECT_TRUE(rt::Dialogs::Shown().empty());
}

// Missing media, the question declined: the program folder's "No.mp3" and its length (0
// without it); the options box keeps the name, so the next save writes it again.
TEST_F(ShowFile, MissingMediaFallsBackToNoMp3) {
    for (bool mitNoMp3 : {false, true}) {
        SCOPED_TRACE(mitNoMp3);
        if (mitNoMp3) NoMp3Bereitstellen();
        ZwoelfZeilen("Party", "verloren.mp3");
        MedienFrageAblehnen();
        Laden("Party");
        EXPECT_TRUE(rt::Dialogs::AllAnswered());
        EXPECT_EQ(SoundName, "No.mp3");
        EXPECT_EQ(SoundTyp, "mp3");
        EXPECT_EQ(ShowMedienPlayer.MediaFile, ProgramFolder() + "/No.mp3");
        if (mitNoMp3) EXPECT_NEAR(ShowLaenge, 600000, 1000);
        else EXPECT_EQ(ShowLaenge, 0);
        EXPECT_EQ(formOptionen.SoundName.Text(), "verloren.mp3");
    }
    std::string folder = Ordner, name = "Party";
    Modul_Global::ShowSpeichern(folder, name);
    EXPECT_EQ(editortest::ReadLines(Ordner + "Party.shw")[3], "verloren.mp3");
    EXPECT_EQ(rt::Dialogs::Shown().size(), 2u) << "one question a load, nothing else";
}

// The other lines: name and factors come back (the factors through their change handlers),
// line 8 ticks nothing, six lines load without a message; then palette, event list, menu
// caption and show information.
TEST_F(ShowFile, LinesAndCompanionFiles) {
    NoMp3Bereitstellen();
    frmHaupt.FaktorRotate_Absolut = frmHaupt.FaktorStauch_Absolut = 0;
    ZwoelfZeilen("Party", "fehlt.mp3", "True");
    editortest::WriteFile(Ordner + "Party.info", ShowInfoBytes([] {
                              ShowInfo i;
                              ShowInfoLeeren(i);
                              i.Lasershow.Showname = "aus der Datei";
                              return i;
                          }()));
    timelinetest::Bytes seq;
    seq.I32(1).U8(5);
    for (double t : {0.0, 5000.0}) seq.F64(t).F64(0).I16(1).U8(143).I16(7).I16(0);
    editortest::WriteFile(Ordner + "Party.seq", seq.b);
    MedienFrageAblehnen();
    Laden("Party");
    EXPECT_EQ(formOptionen.ShowName.Text(), "Party Show");
    EXPECT_DOUBLE_EQ(frmHaupt.FaktorRotate_Absolut, 0.05);
    EXPECT_DOUBLE_EQ(frmHaupt.FaktorStauch_Absolut, 0.02);
    EXPECT_FALSE(frmSequenzer.mnuTasteLoesen.Checked());
    EXPECT_TRUE(formOptionen.cmdNewAudio.Enabled());
    EXPECT_EQ(frmHaupt.DateinameFarbpalette, Ordner + "Party.qdp");
    EXPECT_EQ(frmSequenzer.SequenzName, Ordner + "Party.seq");
    ASSERT_EQ(Sequence.UBound(), 1);
    EXPECT_EQ(Sequence(1).StartZeit, 5000);
    EXPECT_EQ(frmSequenzer.mnuShowname.Caption(), Ordner + "Party");
    EXPECT_EQ(ShowInfos.Lasershow.Showname, "aus der Datei");
    EXPECT_EQ(frmHaupt.lstDir.Path() + "/", Ordner);

    // Six lines: name, media and both factors; the rest is missing without a message.
    frmHaupt.FaktorRotate_Absolut = 0;
    ShowDateiSchreiben("Kurz", {ShowDateiKopf, "", "Kurze Show", "kurz.mp3", "0,07", "0,08"});
    MedienFrageAblehnen();
    Laden("Kurz");
    EXPECT_EQ(formOptionen.ShowName.Text(), "Kurze Show");
    EXPECT_EQ(formOptionen.SoundName.Text(), "kurz.mp3");
    EXPECT_DOUBLE_EQ(frmHaupt.FaktorRotate_Absolut, 0.07);
    EXPECT_DOUBLE_EQ(frmHaupt.FaktorStauch_Absolut, 0.08);
    EXPECT_FALSE(ShowLadenAktiv);
    EXPECT_TRUE(rt::Dialogs::AllAnswered()) << "only the missing media's questions";
}

// An empty name shows the message and loads nothing; a load while one runs returns at once.
TEST_F(ShowFile, EmptyNameAndNestedLoadChangeNothing) {
    ZwoelfZeilen("Party", "x.mp3");
    formOptionen.ShowName.SetText("vorher");
    rt::Dialogs::respond(rt::vbOK, "es gibt keine alten Shows mehr");
    Laden("");
    EXPECT_TRUE(rt::Dialogs::AllAnswered());
    EXPECT_EQ(formOptionen.ShowName.Text(), "vorher");
    EXPECT_FALSE(ShowLadenAktiv);

    ShowLadenAktiv = true;
    Laden("Party");
    EXPECT_EQ(formOptionen.ShowName.Text(), "vorher");
    EXPECT_TRUE(ShowLadenAktiv) << "the running load clears it";
}

// A show folder that does not exist: the path message, Erfolg and the playlist's title
// start cleared, the flag cleared.
TEST_F(ShowFile, MissingFolderIsReported) {
    frmSequenzer.Erfolg = true;
    PlaylistTitelStart = true;
    Ordner = Root() + "/weg/";
    rt::Dialogs::respond(rt::vbOK, Root() + "/weg/ Path not found");
    Laden("Party");
    EXPECT_TRUE(rt::Dialogs::AllAnswered());
    EXPECT_FALSE(frmSequenzer.Erfolg);
    EXPECT_FALSE(PlaylistTitelStart);
    EXPECT_FALSE(ShowLadenAktiv);
}

// A show file missing from an existing folder: the load fails with a message naming the
// file, and nothing of the show is read.
TEST_F(ShowFile, MissingShowFileFailsTheLoad) {
    MessageTable.Set(Sprache, 1039, "wurde nicht gefunden.");
    frmSequenzer.Erfolg = true;
    PlaylistTitelStart = true;
    formOptionen.ShowName.SetText("vorher");
    rt::Dialogs::respond(rt::vbOK, Ordner + "Fehlt.shw wurde nicht gefunden.");
    Laden("Fehlt");
    EXPECT_TRUE(rt::Dialogs::AllAnswered());
    EXPECT_FALSE(frmSequenzer.Erfolg);
    EXPECT_FALSE(PlaylistTitelStart);
    EXPECT_FALSE(ShowLadenAktiv);
    EXPECT_EQ(formOptionen.ShowName.Text(), "vorher");
    EXPECT_NE(frmSequenzer.mnuShowname.Caption(), Ordner + "Fehlt");
}

} // namespace
