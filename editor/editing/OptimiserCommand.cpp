// The optimiser command: indices 0 … 3 run a frame operation (path, colour and corner
// optimisers, the clean-up) on the current frame of the edited figure or, after a question,
// on all its frames; index 4 is Save All, which walks the whole library list and saves every
// entry, giving a ".qds" entry that a key slot names the ".qdb" ending.
#include "editor/core/Globals.h"
#include "editor/core/ProgressWindow.h"
#include "editor/core/ShowData.h"
#include "editor/dmx/frmDMX.h"
#include "editor/library/LibraryScan.h"
#include "editor/library/frmIcons.h"
#include "editor/sequencer/frmSequenzer.h"
#include "editor/shell/frmHaupt.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/ErrorTrap.h"
#include "platform/forms/EventLoop.h"
#include "platform/vb/FileSystem.h"
#include "platform/vb/Strings.h"
#include "platform/vb/VbError.h"

#include <sys/stat.h>

#include <string>

namespace {

constexpr int kSpeichernAlle = 4;
constexpr int kFrageAlleFrames = 38;

// What a path names on disk: a file replaced by the save's rename is a new file.
struct DateiStand {
    bool da = false;
    ino_t inode = 0;
    timespec geaendert{};
};
DateiStand StandVon(const std::string& vbPfad) {
    struct stat st {};
    if (::stat(vb::ExistingPath(vbPfad).c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return {};
    return {true, st.st_ino, st.st_mtim};
}
bool NeuGeschrieben(const DateiStand& vorher, const DateiStand& nachher) {
    if (!nachher.da) return false;
    return !vorher.da || vorher.inode != nachher.inode || vorher.geaendert.tv_sec != nachher.geaendert.tv_sec ||
           vorher.geaendert.tv_nsec != nachher.geaendert.tv_nsec;
}

std::string MitQdb(const std::string& name) { return vb::Left(name, static_cast<long>(name.size()) - 4) + ".qdb"; }

} // namespace

void FrmHaupt::cmdOpt_Click(int Index) {
    // Also turns away the Click that unticking the button raises.
    if (cmdOptBesetzt) return;
    cmdOptBesetzt = true;

    rt::ErrorTrap trap("cmdOpt_Click", "frmHaupt");
    trap.QuietOn({vb::ErrFileNotFound}).CancelRetries().OnAnswer([this](int a) { Antwortdbl = a; });

    bool rasterGemerkt = false, kreiseAus = false;
    std::string altesRaster;
    // Each statement under the trap: OK goes on with the next one, Cancel runs it again, and
    // a quiet error 53 ends the command through the end rule.
    bool beendet = false;
    const auto S = [&](auto&& anweisung) {
        if (!beendet && !trap.Step(anweisung)) beendet = true;
        return !beendet;
    };
    // What the command changed goes back; the button is unticked before the guard is released,
    // so the Click the unticking raises returns at once.
    const auto endRegel = [&] {
        if (rasterGemerkt) rt::ResumeNext([&] { txtRaster.SetText(altesRaster); });
        if (kreiseAus) KreiseAn = true;
        Optimierung = false;
        TurboModus = Index == kSpeichernAlle ? false : checkTurbo.Value() != rt::vbUnchecked;
        IconEingabeGesperrt = false;
        rt::ResumeNext([&] {
            if (cmdOpt.Exists(Index)) cmdOpt(Index).SetValue(rt::vbUnchecked);
        });
        cmdOptBesetzt = false;
    };

    if (Index == kSpeichernAlle) {
        TurboModus = true;
        IconEingabeGesperrt = true;
        if (lstFiguren.ListCount() < 2) return endRegel();
    }

    if (!S([&] {
            altesRaster = txtRaster.Text();
            rasterGemerkt = true;
            txtRaster.SetText("1");
        }))
        return endRegel();
    if (KreiseAn) {
        KreiseAn = false;
        kreiseAus = true;
    }
    TurboModus = true;

    // Save All asks nothing and follows no earlier answer of the window (Antwortdbl).
    bool alleFiguren = false, speichern = false, alleFrames = false;
    if (Index >= 0 && Index <= 3) {
        Optimierung = true;
        if (!S([&] {
                if (scrFrame.Max() > 0)
                    alleFrames = rt::MsgBox(MessageTable(Sprache, kFrageAlleFrames), rt::vbYesNo) == rt::vbYes;
            }))
            return endRegel();
    } else if (Index == kSpeichernAlle) {
        alleFiguren = speichern = alleFrames = true;
        Optimierung = true;
    }

    if (alleFiguren && !S([] {
            int16_t eins = 1;
            frmIcons.picIcon_Pseudo_Click(eins);
        }))
        return endRegel();

    for (;;) {  // one figure
        if (alleFrames && !S([this] { scrFrame.SetValue(0); })) return endRegel();
        for (;;) {  // one frame
            if (!S([&] {
                    switch (Index) {
                    case 0: OptimiceStrecke(); break;
                    case 1: OptimiceFarbe(); break;
                    case 2: optimiceEcken(); break;
                    case 3: ReinigeFigur(); break;
                    default: break;
                    }
                }))
                return endRegel();
            if (Index == kSpeichernAlle || !alleFrames) break;
            bool weiter = false;
            if (!S([&] {
                    if (scrFrame.Value() < scrFrame.Max()) {
                        scrFrame.SetValue(scrFrame.Value() + 1);
                        weiter = true;
                    } else {
                        Modul_Global::FortschrittAnzeigen(1, 1, "");
                    }
                }))
                return endRegel();
            if (!weiter) break;
        }

        // An entry without its figure (a file the reader refused stays listed) has nothing to
        // save: Save All passes it by and never writes over that file.
        const long eintrag = lstFiguren.ListIndex();
        const bool ohneFigur = Bibliothek::Art(eintrag) == 0 && eintrag > Figures.UBound();
        if (speichern && !ohneFigur) {
            // A ".qds" entry a key slot names is saved as ".qdb"; its old file goes only once
            // the new one is written. Any other entry is written over its own file by the
            // save's replacing write, so nothing is deleted before it.
            std::string alteDatei, neueDatei;
            DateiStand vorher;
            if (!S([&] { Dateiname = Verzeichnis + "\\" + lstFiguren.List(lstFiguren.ListIndex()); })) return endRegel();
            if (vb::Right(Dateiname, 4) == ".qds") {
                if (!S([&] {
                        for (long k = 0; k <= KeyFigur.UBound(); ++k) {
                            const int16_t eintrag = KeyFigur(k);
                            // A negative slot is a test picture, never a list entry.
                            if (eintrag <= 0) continue;
                            if (Verzeichnis + "\\" + lstFiguren.List(eintrag) != Dateiname) continue;
                            lstFiguren.SetList(eintrag, MitQdb(lstFiguren.List(eintrag)));
                            alteDatei = Dateiname;
                            cmdSaveKeyList_Click();
                            frmDMX.cmdSaveKeyList_Click();
                            break;
                        }
                    }))
                    return endRegel();
                if (!S([] { rt::DoEvents(); })) return endRegel();
                if (!alteDatei.empty()) {
                    Dateiname = MitQdb(Dateiname);
                    neueDatei = Dateiname;
                    vorher = StandVon(neueDatei);
                }
            }
            if (!S([&] {
                    int16_t bekannt = -1;
                    if (Bibliothek::Art(lstFiguren.ListIndex()) == 0)
                        FigurSpeichern(bekannt, "");
                    else
                        frmSequenzer.Showpart_Speichern(bekannt, "");
                }))
                return endRegel();
            // The save has returned, on its normal end or after its own Cancel.
            Optimierung = true;
            if (!alteDatei.empty() && NeuGeschrieben(vorher, StandVon(neueDatei)) && !S([&] {
                    if (StandVon(alteDatei).da) vb::Kill(alteDatei);
                }))
                return endRegel();
        }

        if (!alleFiguren || lstFiguren.ListIndex() >= lstFiguren.ListCount() - 1) break;
        if (!S([this] { lstFiguren.SetListIndex(lstFiguren.ListIndex() + 1); })) return endRegel();
        if (!S([this] { Modul_Global::FortschrittAnzeigen(lstFiguren.ListIndex(), lstFiguren.ListCount() - 1, ""); }))
            return endRegel();
        if (!S([this] {
                int16_t eintrag = static_cast<int16_t>(lstFiguren.ListIndex());
                frmIcons.picIcon_Pseudo_Click(eintrag);
            }))
            return endRegel();
    }

    // The normal end.
    if (!S([this] { BildMalen(EditorSpur, false); })) return endRegel();
    Optimierung = false;
    if (!S([&] { txtRaster.SetText(altesRaster); })) return endRegel();
    rasterGemerkt = false;
    if (kreiseAus) {
        KreiseAn = true;
        kreiseAus = false;
    }
    if (checkTurbo.Value() == rt::vbUnchecked) TurboModus = false;
    if (!S([] {
            int16_t null = 0;
            frmIcons.picIcon_Pseudo_Click(null);
        }))
        return endRegel();
    IconEingabeGesperrt = false;
    if (Index == kSpeichernAlle) TurboModus = false;
    rt::ResumeNext([&] {
        if (cmdOpt.Exists(Index)) cmdOpt(Index).SetValue(rt::vbUnchecked);
    });
    cmdOptBesetzt = false;
}
