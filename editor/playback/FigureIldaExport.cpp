// The File menu's ILDA export of a figure: the plain export of the stored points, or every
// frame of the figure once through output A's pipeline (ExportFigure2Ilda_optimized), one
// figure or, with the options' batch flag, every library entry into its own file.
#include "editor/core/Globals.h"
#include "editor/core/Modul_Global.h"
#include "editor/core/ProgressWindow.h"
#include "editor/core/ShowData.h"
#include "editor/dmx/frmDMX.h"
#include "editor/library/ColourTables.h"
#include "editor/library/IldaGlobals.h"
#include "editor/library/LibraryScan.h"
#include "editor/library/frmIcons.h"
#include "editor/options/ProjectorSettings.h"
#include "editor/options/frmFarbkorektur.h"
#include "editor/output/DevicePointBuffers.h"
#include "editor/output/OutputPoints.h"
#include "editor/playback/EffectState.h"
#include "editor/playback/FrameSending.h"
#include "editor/playback/IldaExport.h"
#include "editor/playback/OutputSwitching.h"
#include "editor/playback/PassSteps.h"
#include "editor/shell/frmHaupt.h"
#include "platform/diag/DebugLog.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/ErrorTrap.h"
#include "platform/forms/EventLoop.h"
#include "platform/vb/Numbers.h"

#include <cmath>
#include <string>

namespace {

} // namespace

// Three ways out of one click: without a selected figure a message, on No the plain export through
// cmdExportIlda, on Yes ExportFigure2Ilda_optimized, once or per library entry. In the batch, file
// and format are asked once here and handed down, so the single exports need no dialog.
void FrmHaupt::export_ilda_Click() {
    if (Tracks(EditorSpur).Figur == -1) {
        rt::MsgBox(MessageTable(Sprache, 1281));
        return;
    }
    if (rt::MsgBox(MessageTable(Sprache, 1263), rt::vbYesNo) != rt::vbYes) {
        ildaexport::Klicken(cmdExportIlda);
    } else if (!ExportAlleFigurenFiles) {
        // Path and type are placeholders: with the batch flag off the export reads neither and
        // asks for file and format itself.
        std::string leer;
        ExportFigure2Ilda_optimized(leer, 0);
    } else {
        // The batch has no trap of its own: an answer that is no number ends it silently,
        // as one out of range does in each export.
        const std::string antwort = rt::InputBox(ildaexport::FormatFrage(), "", "5");
        if (!vb::IsNumeric(antwort)) return;
        const double wert = vb::CDbl(antwort);
        // The range is tested on the double, so a huge entry never reaches the 16-bit conversion.
        // Anything outside 1 to 6 becomes 0, which the export's own range test turns away.
        const int16_t typ = wert >= 1 && wert <= 6 ? vb::CInt(wert) : 0;
        ildaexport::ExportDialogVorbereiten("Ilda File Export");
        const std::string name = ildaexport::ExportDateiFragen();
        if (!name.empty()) {
            const auto schnitt = name.find_last_of("\\/");
            // Only the folder of the chosen file counts, and its trailing separator stays because
            // the export appends the entry name directly: "C:\show\a.ild" gives "C:\show\". A name
            // without a separator gives an empty prefix.
            std::string ordner = schnitt == std::string::npos ? std::string() : name.substr(0, schnitt + 1);
            const long n = lstFiguren.ListCount() - 1;
            for (long i = 1; i <= n; ++i) {
                SetCaption("figur " + std::to_string(i) + " von " + std::to_string(n));
                // A show part's entry holds no frames to play through output A.
                if (Bibliothek::Art(i) == 1) {
                    diag::Log("export_ilda: Eintrag " + std::to_string(i) + " ist ein Showpart, nicht exportiert");
                    continue;
                }
                // Track 0 carries the entry into the export, which takes both the file name and
                // the figure from it. It must be set again for each entry because an export
                // changes the tracks on its way.
                Tracks(0).Figur = static_cast<int16_t>(i);
                ExportFigure2Ilda_optimized(ordner, typ);
            }
        }
    }
    PicFigur_Sperren = false;
}

// Runs as a chain of trapped steps: S returns false once the chain is to be left, and the caller
// then returns through ende. AutoExportPfad and IldaTyp matter only with the batch flag set.
void FrmHaupt::ExportFigure2Ilda_optimized(std::string& AutoExportPfad, int16_t IldaTyp) {
    rt::ErrorTrap trap("ExportFigure2Ilda_optimized", "frmHaupt");
    trap.QuietOn({vb::ErrFileNotFound}).OnAnswer([this](int a) { Antwortdbl = a; });
    bool gesperrt = false;     // the main windows disabled
    bool vorbereitet = false;  // the captions say "running"
    // True only if this export switched the routing on itself; a routing that was already on is
    // left as it was.
    bool routingGesetzt = false;
    auto S = [&](auto&& schritt) { return trap.ChainStep(schritt); };
    // Unlock and close; after error 53 or Cancel also what the end sequence restores, so the
    // windows come back and live output is not left diverted or rerouted.
    auto ende = [&] {
        // Only a chain broken off by an error or Cancel needs this. Plain early returns, such as
        // an empty file name, happen before anything is changed or, like the range test, undo it
        // on the spot.
        if (trap.ChainLeft()) {
            if (vorbereitet) {
                rt::ResumeNext([] { Modul_Global::FortschrittAnzeigen(1, 1, ""); });
                rt::ResumeNext([] { ausgabe::Beschriften(61); });
            }
            IldaShowExportAktiv = false;
            if (gesperrt) rt::ResumeNext([] { Modul_Global::EnableForms(); });
            if (routingGesetzt) SideRouting(0, 0) = false;
        }
        PicFigur_Sperren = false;
        rt::ResumeNext([] { ildaexport::SlotsSchliessen(); });
    };

    std::string dateiname, datei;
    if (!S([&] {
            ildaexport::ExportDialogVorbereiten("Ilda File Export");
            if (ExportAlleFigurenFiles) {
                const std::string eintrag = lstFiguren.List(Tracks(0).Figur);
                // The entry's last four characters are cut off, so an eight-character "Star.abc"
                // leaves "Star". The size test keeps the subtraction from wrapping round for names
                // shorter than four; these give an empty name.
                dlgDatei.SetFileName(AutoExportPfad + eintrag.substr(0, eintrag.size() < 4 ? 0 : eintrag.size() - 4));
                dateiname = dlgDatei.FileName();
            } else {
                dateiname = ildaexport::ExportDateiFragen();
            }
        }))
        return ende();
    if (dateiname.empty()) return ende();
    if (!S([&] {
            ildaexport::DateiLoeschen(dateiname);
            // Frames are later appended to datei one by one, so an old file of that name has to go
            // first or the new frames would land behind its contents.
            datei = ildaexport::BasisName(dateiname) + ".ild";
            ildaexport::DateiLoeschen(datei);
        }))
        return ende();

    // The trap also stores its dialog answer in Antwortdbl. If the format question fails and the
    // user continues, that value is no format; gelesen then stays false and the answer counts as
    // 0, which ends the export below.
    bool gelesen = ExportAlleFigurenFiles;
    if (ExportAlleFigurenFiles) {
        Antwortdbl = IldaTyp;
    } else if (!S([&] {
                   Antwortdbl = ildaexport::ZahlFragen(ildaexport::FormatFrage(), "5");
                   gelesen = true;
               })) {
        return ende();
    }
    const double antwort = gelesen ? Antwortdbl : 0;
    if (!S([&] { Modul_Global::DissableForms(); })) return ende();
    gesperrt = true;
    if (antwort < 1 || antwort > 6) {
        rt::ResumeNext([] { Modul_Global::EnableForms(); });
        return ende();
    }
    // For answers 2 and 4 the palette headers go into the file ahead of the first frame; the other
    // answers start directly with frames.
    if (antwort == 2 || antwort == 4) {
        if (!S([&] {
                ildaexport::PalettenAbschnitte([&] {
                    AktuellerAusgabeWeg = 0;
                    IldaFarbPalettenHeaderSchreiben(datei);
                });
            }))
            return ende();
    }
    ildaexport::FormFlagsSetzen(static_cast<int>(antwort));

    double t0 = 0;
    int16_t f = -1;
    long L = 0;
    if (!S([&] { ausgabe::Beschriften(62); })) return ende();
    vorbereitet = true;
    if (!S([&] {
            Simulation = false;
            // The export writes the file, not the beam view: the buttons say no simulation.
            ausgabe::ModusBeschriften();
            xtime.Halt();
            t0 = xtime.RunTime();
            IldaFrameNummer = -1;
            // The figure is noted before the next step changes the tracks' figures and puts f on
            // track 0. The batch supplies it on track 0, the single export on the editor track.
            f = ExportAlleFigurenFiles ? Tracks(0).Figur : Tracks(EditorSpur).Figur;
            // L is the last frame index, not the count: twelve frames give L = 11 and
            // IldaFrameAnzahl = 12.
            L = Figures(f).Frames.UBound();
            IldaFrameAnzahl = L + 1;
        }))
        return ende();
    if (!S([&] {
            AktuellFrameBesetzt = false;
            ildaexport::FigurenVonSpurenNehmen();
            Tracks(0).Figur = f;
            Tracks(0).Frame = 0;
            rt::DoEvents();
        }))
        return ende();
    for (int16_t t = 0; t <= 11; ++t)
        if (!S([&] { ModusSetzen(t, Tracks(t).Figur); })) return ende();
    if (!S([&] {
            cmdPlay.SetEnabled(true);
            for (long o = 0; o <= 15; ++o) RiyaNaechsterFrame(o) = 0;
            IldaShowExportAktiv = true;
        }))
        return ende();

    // One pass per frame, tested at the end so that a one-frame figure is exported too. With L = 2
    // the passes run with frames 0, 1 and 2, and IldaFrameNummer, starting at -1, counts 0, 1, 2
    // alongside. Output being stopped ends the loop early.
    do {
        if (!S([] { rt::DoEvents(); })) return ende();
        IldaFrameNummer += 1;
        SimulationPunktzahl = -7;
        // Effect values only: the frame number is the export's, not the clock's.
        for (int16_t t = 0; t <= kLetzteSpur; ++t)
            if (!S([&] {
                    AktuelleSpur = t;
                    VerzerrungsValuesBerechnen(t);
                }))
                return ende();
        // The sides are rendered anew for each frame, so the point counts restart at zero.
        for (long o = 0; o <= 15; ++o) OutputPointCount(o) = 0;
        if (!SideRouting(0, 0)) {
            SideRouting(0, 0) = true;
            routingGesetzt = true;
        }
        for (int16_t seite = 0; seite <= 15; ++seite)
            if (!S([seite] { durchlauf::SeiteRendern(seite); })) return ende();
        AktuellerAusgabeWeg = 0;
        IldaExportPunktzahl = -5;
        if (ausgabe::Art(0) != 0) {
            if (!S([&] {
                    rt::DoEvents();
                    ildaexport::AusgabeOptimieren(0);
                }))
                return ende();
            if (!S([&] { ildaexport::AusgabeAnhaengen(-1, datei); })) return ende();
        }
        // Tested before the increment, so the frame never moves past L.
        if (Tracks(0).Frame >= L) break;
        Tracks(0).Frame += 1;
        if (!S([&] { Modul_Global::FortschrittAnzeigen(Tracks(0).Frame, static_cast<double>(L), ""); })) return ende();
    } while (ausgabe::Laeuft());

    if (!S([] { Modul_Global::FortschrittAnzeigen(1, 1, ""); })) return ende();
    if (!S([] {
            ausgabe::Beschriften(61);
            rt::DoEvents();
        }))
        return ende();
    if (!S([&] {
            AktuellFrameBesetzt = false;
            ildaexport::FigurenVonSpurenNehmen();
            for (rt::PictureBox& icon : frmIcons.picIcon) icon.SetBorderStyle(1);
            Tracks(EditorSpur).Figur = 0;
            frmDMX.tmrStepTimer.SetEnabled(false);
            ildaexport::Klicken(lstFiguren);
            cmdPlay.SetEnabled(true);
        }))
        return ende();
    // Export mode ends before the windows are enabled again, so nothing the user starts there is
    // still treated as export.
    IldaShowExportAktiv = false;
    if (!S([] {
            Farbtabellen::PaletteAnsichtNeuZeichnen();
            Modul_Global::EnableForms();
        }))
        return ende();
    // Cleared only after EnableForms succeeded; if a later step is left, ende does not enable the
    // windows a second time.
    gesperrt = false;
    if (!ExportAlleFigurenFiles &&
        !S([&] { ildaexport::EndeMelden(t0); }))
        return ende();
    // The normal end cleans up by hand, because ende restores the routing only for a chain that
    // was broken off.
    PicFigur_Sperren = false;
    rt::ResumeNext([] { ildaexport::SlotsSchliessen(); });
    if (routingGesetzt) SideRouting(0, 0) = false;
}
