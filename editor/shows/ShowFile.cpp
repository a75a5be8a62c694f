// The show file ".shw" and loading and saving a whole show: show file, media, palette, event
// list and show information.
#include "editor/core/Globals.h"
#include "editor/core/Modul_Global.h"
#include "editor/media/MediaData.h"
#include "editor/media/clsDShowControl.h"
#include "editor/media/frmVideoFenster.h"
#include "editor/options/OptionsLock.h"
#include "editor/options/formOptionen.h"
#include "editor/playlist/PlaylistData.h"
#include "editor/sequencer/frmSequenzer.h"
#include "editor/shell/frmHaupt.h"
#include "editor/shell/frmStartFenster.h"
#include "editor/shows/ShowGlobals.h"
#include "editor/shows/ShowInfo.h"
#include "editor/shows/ShowParts.h"
#include "editor/shows/frmShowInfo.h"
#include "platform/forms/App.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/ErrorTrap.h"
#include "platform/forms/EventLoop.h"
#include "platform/vb/DateTime.h"
#include "platform/vb/Files.h"
#include "platform/vb/Numbers.h"
#include "platform/vb/Strings.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

bool ShowTrenner(char c) { return c == '\\' || c == '/'; }

// What follows the last "\" or "/": a media line names a file of the show folder only.
std::string ShowNachLetztemTrenner(const std::string& s) {
    for (size_t i = s.size(); i > 0; --i)
        if (ShowTrenner(s[i - 1])) return s.substr(i);
    return s;
}

// A folder's separator: the one the folder uses already ("\" when it has none).
std::string ShowMitTrenner(const std::string& Ordner) {
    if (!Ordner.empty() && ShowTrenner(Ordner.back())) return Ordner;
    const bool schraeg = Ordner.find('/') != std::string::npos && Ordner.find('\\') == std::string::npos;
    return Ordner + (schraeg ? "/" : "\\");
}

int16_t ShowPixel(double twips) { return static_cast<int16_t>(std::clamp(std::round(twips / 15.0), 0.0, 32767.0)); }

// Media whose name holds neither "mp3" nor "wav" (any case) shows pictures: the video window
// opens; for the others it closes.
void VideoFensterRegel(const std::string& Name) {
    const std::string klein = vb::LCase(Name);
    if (vb::InStr(klein, "mp3") == 0 && vb::InStr(klein, "wav") == 0) frmVideoFenster.Show();
    else frmVideoFenster.Unload();
}

// Opens the file in the show's player with the video window's picture as its display; the
// show length is the file's length (0 when it gave none).
void ShowMedienOeffnen(const std::string& Pfad) {
    rt::PictureBox& Ziel = frmVideoFenster.picTarget;
    ShowMedienPlayer.DS_OpenFile(Pfad, 0, 0, ShowPixel(Ziel.ScaleWidth()), ShowPixel(Ziel.ScaleHeight()), Ziel.hWnd());
    ShowLaenge = ShowMedienPlayer.DS_GetDuration() * 1000;
}

// The program folder's silent "No.mp3" in place of missing media.
void KeineMedienOeffnen() {
    SoundName = kKeineMedienDatei;
    SoundTyp = "mp3";
    WavePeaks.ReDim(0, 0);
    VideoFensterRegel(SoundName);
    ShowMedienOeffnen(ShowMitTrenner(rt::App.Path()) + kKeineMedienDatei);
}

// The date of a language Date (days since 30 December 1899) as yyyy-mm-dd.
std::string ShowDatumText(double Datum) {
    // Civil date from a day count (days since 1970-01-01 = Datum - 25569).
    long long z = static_cast<long long>(std::floor(Datum)) - 25569 + 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const long long doe = z - era * 146097;
    const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long long mp = (5 * doy + 2) / 153;
    const long long d = doy - (153 * mp + 2) / 5 + 1;
    const long long m = mp < 10 ? mp + 3 : mp - 9;
    const long long y = yoe + era * 400 + (m <= 2 ? 1 : 0);
    char text[64];
    std::snprintf(text, sizeof text, "%04lld-%02lld-%02lld", y, m, d);
    return text;
}

// Clears ShowLadenAktiv on every way out of a load.
struct ShowLadenKlammer {
    ~ShowLadenKlammer() { ShowLadenAktiv = false; }
};

constexpr int kTextMedienFehlt = 304;
constexpr int kSeiteShow = 1;

// The show's media file is missing: says so and opens the options window's show page modally
// with "Neue Audio Datei" enabled and blinking. Runs while the load still holds ShowLadenAktiv,
// so the new media command's own load returns at once; that command sets ShowNeuLaden when a
// file was chosen, and hides the window, which ends the modal display.
void MedienDateiErfragen(const std::string& Datei) {
    MedienDateiFehlt = true;
    frmStartFenster.HideForMessage();
    rt::MsgBox(MessageTable(Sprache, kTextMedienFehlt) + "\r\n" + ShowOrdner + Datei, rt::vbOKOnly);
    if (!OptionenSperreOeffnen()) return;
    formOptionen.cmdOptionen_Click(kSeiteShow);
    formOptionen.cmdNewAudio.SetEnabled(true);
    formOptionen.tmrSongwählenBlink.SetEnabled(true);
    // A window shown modeless cannot be shown modally (error 400).
    if (formOptionen.Visible()) formOptionen.Hide();
    formOptionen.Show(rt::vbModal);
}

// One run of the load; true when the show is to be loaded once more (a new media file).
bool ShowEinmalLaden(std::string& Name, std::string& Ordner) {
    using namespace Modul_Global;
    ShowLadenAktiv = true;
    ShowLadenKlammer klammer;
    MedienDateiFehlt = false;
    ShowNeuLaden = false;
    // A new load starts without the request of an earlier one.
    formOptionen.tmrSongwählenBlink.SetEnabled(false);
    formOptionen.cmdNewAudio.SetBackColor(rt::vbButtonFace);
    if (Name.empty()) {
        rt::MsgBox("Fehler # fehler in modul Global sub show laden..... es gibt keine alten Shows mehr", rt::vbOKOnly);
        return false;
    }

    // A file-access or path error is reported and ends the load; any other error is passed
    // over and the next step runs.
    auto Schritt = [&](auto&& body) {
        auto fehler = rt::Guard(body);
        if (!fehler) return true;
        rt::Err().Set(*fehler);
        const int n = fehler->Number();
        if (n != vb::ErrPathFileAccess && n != vb::ErrPathNotFound) return true;
        frmStartFenster.HideForMessage();
        if (n == vb::ErrPathFileAccess)
            rt::MsgBox("Fehler # " + vb::Str(n) + " 75. Global, Sub ShowLaden          Fehler bei Zugriff auf Datei: " + Name,
                       rt::vbOKOnly);
        else
            rt::MsgBox("Fehler # " + vb::Str(n) + " " + ShowOrdner + " Path not found", rt::vbOKOnly);
        frmSequenzer.Erfolg = false;
        if (PlaylistTitelStart) PlaylistTitelStart = false;
        return false;
    };

    if (!Schritt([&] {
            rt::DoEvents();
            // The drive follows the folder list; its change reloads the show folder's library,
            // which keeps the timeline while ShowLadenAktiv is set.
            frmHaupt.lstDir.SetPath(Ordner);
        }))
        return false;

    const std::string Showpfad = ShowOrdner + ShowDateiName;
    vb::File datei;
    // A missing show file fails the load: passed over, the load would read nothing and
    // still count as done.
    if (auto fehler = rt::Guard([&] { datei.Open(Showpfad + ".shw", vb::OpenMode::Input); })) {
        rt::Err().Set(*fehler);
        if (fehler->Number() == vb::ErrFileNotFound) {
            frmStartFenster.HideForMessage();
            rt::MsgBox(Showpfad + ".shw " + MessageTable(Sprache, 1039), rt::vbOKOnly);
            frmSequenzer.Erfolg = false;
            if (PlaylistTitelStart) PlaylistTitelStart = false;
            return false;
        }
        if (!Schritt([&] { throw *fehler; })) return false;
    }
    std::string zeile;
    auto Zeile = [&](auto&& danach) {
        return Schritt([&] {
            datei.LineInput(zeile);
            danach();
        });
    };
    double DateiVersion = 0;
    if (!Zeile([&] { DateiVersion = vb::Val(TrennzeichenCheck(vb::Right(zeile, 3))); })) return false;
    (void)DateiVersion;  // no value depends on it
    if (!Zeile([] {})) return false;
    if (!Zeile([&] { formOptionen.ShowName.SetText(zeile); })) return false;
    bool medium = false;
    if (!Zeile([&] {
            SoundName = ShowNachLetztemTrenner(zeile);
            medium = true;
        }))
        return false;
    // The media file the show names when it is missing; asked for once the show is loaded.
    std::string fehlendeMedien;
    if (medium) {
        if (!Schritt([&] {
                formOptionen.SoundName.SetText(SoundName);
                WavePeaks.ReDim(0, 0);
                // "No.mp3" (or no name) is a show without music: nothing to ask for.
                if (!DateiExistiert(ShowOrdner + SoundName) && !SoundName.empty() &&
                    vb::LCase(SoundName) != vb::LCase(kKeineMedienDatei))
                    fehlendeMedien = SoundName;
                if (DateiExistiert(ShowOrdner + SoundName)) {
                    const std::string Ende = vb::Right(SoundName, 3);
                    SoundTyp = Ende == "wav" || Ende == "WAV" ? "wav" : "mp3";
                    VideoFensterRegel(SoundName);
                    ShowMedienOeffnen(ShowOrdner + SoundName);
                    if (ShowLaenge >= 1) return;
                    // The file gave no length: it does not play.
                }
                ShowMedienPlayer.DS_Stop();
                KeineMedienOeffnen();
            }))
            return false;
    }
    if (!Zeile([&] {
            formOptionen.FaktorDrehenSchieben.SetText(zeile);
            formOptionen.FaktorDrehenSchieben_Change();
        }))
        return false;
    if (!Zeile([&] {
            formOptionen.FaktorStauchen.SetText(zeile);
            formOptionen.FaktorStauchen_Change();
        }))
        return false;
    // Lines 7 to 9 are read and ignored (line 8 does not restore the key-release option).
    for (int i = 7; i <= 9; ++i)
        if (!Zeile([] {})) return false;
    if (!Schritt([&] { formOptionen.cmdNewAudio.SetEnabled(true); })) return false;
    if (!Schritt([&] { datei.Close(); })) return false;

    if (!Schritt([&] {
            frmHaupt.DateinameFarbpalette = Showpfad + ".qdp";
            frmHaupt.FarbpaletteLaden();
            rt::DoEvents();
        }))
        return false;
    if (!Schritt([&] {
            frmSequenzer.SequenzName = Showpfad + ".seq";
            frmSequenzer.LoadSequenz(frmSequenzer.SequenzName);
        }))
        return false;
    if (!Schritt([&] { frmSequenzer.mnuShowname.SetCaption(Showpfad); })) return false;
    if (!Schritt([&] { frmShowInfo.LadeShowInfo(ShowOrdner, ShowDateiName + ".info"); })) return false;
    // Asked only now: a new file chosen here saves the show, which must then hold its own
    // event list, palette and sheet, not what the load had not read yet.
    if (fehlendeMedien.empty()) return false;
    if (!Schritt([&] { MedienDateiErfragen(fehlendeMedien); })) return false;
    const bool nochmal = ShowNeuLaden;
    ShowNeuLaden = false;
    return nochmal;
}

} // namespace

namespace Modul_Global {

void ShowLaden(std::string& Name, std::string& Ordner) {
    if (ShowLadenAktiv) return;
    while (ShowEinmalLaden(Name, Ordner)) {
    }
}

void ShowSpeichern(std::string& Ordner, std::string& Name) {
    // Every failure is reported (a file-access error with its own text) and saving goes on
    // with the next file.
    auto Schritt = [&](auto&& body) {
        auto fehler = rt::Guard(body);
        if (!fehler) return;
        rt::Err().Set(*fehler);
        if (fehler->Number() == vb::ErrPathFileAccess) {
            rt::MsgBox("Fehler # Modul Global   Sub ShowSpeichern, Error beim Zugriff auf Datei,   " + Ordner + Name +
                           "  may be: " + MessageTable(Sprache, 601),
                       rt::vbOKOnly);
        } else {
            rt::ErrorTrap bericht("ShowSpeichern", "Modul_Global");
            rt::MsgBox(bericht.Message(*fehler), rt::vbOKOnly);
        }
    };

    Schritt([&] {
        if (Ordner.empty()) Ordner = rt::App.Path();
        Ordner = ShowMitTrenner(Ordner);
    });
    const std::string Showpfad = Ordner + Name;
    Schritt([&] {
        // A new file renamed over the old one: a failed save keeps the old show file.
        vb::File f;
        f.OpenReplacing(Showpfad + ".shw", vb::OpenMode::Output);
        f.Print({ShowDateiKopf});
        f.Print({""});
        f.Print({formOptionen.ShowName.Text()});
        f.Print({formOptionen.SoundName.Text()});
        f.Print({formOptionen.FaktorDrehenSchieben.Text()});
        f.Print({formOptionen.FaktorStauchen.Text()});
        f.Print({""});
        f.Print({frmSequenzer.mnuTasteLoesen.Checked() ? "True" : "False"});
        f.Print({"PlayIldaWirdNichtMehrBenutzt"});
        f.Print({ProgrammVersion});
        const double jetzt = vb::Now();
        f.Print({ShowDatumText(jetzt)});
        f.Print({vb::TimeString(jetzt)});
        f.Close();
    });
    Schritt([&] { ZuletztGeoeffneteEintragen(Showpfad + ".shw"); });
    Schritt([&] {
        frmHaupt.DateinameFarbpalette = Showpfad + ".qdp";
        frmHaupt.FarbpaletteSpeichern();
    });
    Schritt([&] {
        frmSequenzer.SequenzName = Showpfad + ".seq";
        frmSequenzer.SaveSequenz(frmSequenzer.SequenzName);
    });
    Schritt([&] { ShowInfoSchreiben(Showpfad + ".info", ShowInfos); });
}

} // namespace Modul_Global
