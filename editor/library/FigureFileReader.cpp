// frmHaupt.Qdb_Laden: reads one figure file into one slot of Figures.
//
// The file is read whole and parsed into a figure of its own; slot n is replaced only when
// everything was read. A damaged file therefore never leaves a half-read figure behind:
// where the language would resume reading after a failed operation (OK in the error box),
// the failed read is the end of the damaged data, the figure is not taken over and
// FigurLadenFehlgeschlagen is set, whatever the answer.
#include "editor/core/ShowData.h"
#include "editor/library/FigureFile.h"
#include "editor/shell/frmHaupt.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/ErrorTrap.h"
#include "platform/vb/Files.h"
#include "platform/vb/Numbers.h"

#include <algorithm>
#include <string>

namespace {

const char* const kNeueVersionText =
    " ENGLISH:This is a new Figurefile Version. Please use latest version of Software!      "
    "GERMAN:Dies ist eine neue Figurendatei Version. Bitte verwenden Sie die aktuellste "
    "Programmversion um die Datei zu laden!!";

} // namespace

void FrmHaupt::Qdb_Laden(std::string FigurNummer, std::string Pfad_und_Dateiname) {
    std::string Schritt;    // what the reader is doing, shown in the error box
    std::string Dateiname;  // named in the access-error box

    rt::ErrorTrap trap("Qdb_Laden", "frmHaupt");
    trap.Middle(" wurde ausgeloest in Sub Qdb_Laden (neues Datenfomrat) frmHaupt von ")
        .Suffix([&] { return Schritt; })
        .QuietOn({vb::ErrFileNotFound})
        .OnAccessError([&] {
            return " 75. frmHaupt, Sub QDB_Laden:  Ist die Datei evtl. Schreibgesch\xFCtzt? Bitte "
                   "Schreibschutz entfernen / Please remove Write Protection!   Fehler bei Zugriff auf "
                   "Datei: " +
                   Dateiname;
        });
    auto fehlgeschlagen = [] { FigurLadenFehlgeschlagen = true; };

    vb::FileBytes bytes;
    FigurDatei::Kopf kopf;
    Figure neu;
    long n = 0;
    bool gelesen = false;
    bool keineFigur = false;

    // Open and read the file, then its leading bytes and its record.
    const bool weiter = trap.Step([&] {
        std::string Pfad = Pfad_und_Dateiname;
        Dateiname = Pfad_und_Dateiname;
        if (Pfad.empty()) {
            Dateiname = DateiListe(vb::CLng(u));
            std::string Ordner = lstDir.Path();
            if (Ordner.empty() || (Ordner.back() != '\\' && Ordner.back() != '/')) Ordner += '\\';
            Pfad = Ordner + Dateiname;
        }
        Schritt = "      \xD6" "ffne Datei : " + Pfad;
        bytes = vb::ReadFileBytes(Pfad);

        kopf = FigurDatei::VersionLesen(bytes.View());
        if (kopf.ErsterByte == 0) {
            keineFigur = true;
            return;
        }
        Schritt = "      Versinsunterscheidung Select Case Version. Version = " + vb::CStr(int64_t{kopf.Version});
        if (kopf.Version >= 16) {
            rt::MsgBox(kNeueVersionText);
            keineFigur = true;
            return;
        }
        n = FigurNummer.empty() ? lstFiguren.ListCount() - 1 : vb::CLng(FigurNummer);
        neu = FigurDatei::RecordLesen(bytes.View(), kopf);
        gelesen = true;
    });
    if (!weiter || !gelesen || keineFigur) return fehlgeschlagen();
    bytes = {};

    // Old layouts: the frame timing of versions 1 … 4 in the current units.
    if (kopf.Version == 1 && !trap.Step([&] { FigurDatei::P400Version1(neu); })) return fehlgeschlagen();
    if (kopf.Version <= 4 && !trap.Step([&] { FigurDatei::P400Mal50(neu); })) return fehlgeschlagen();

    Schritt = "      Bereits geladene Daten \xE4lterer Version werden ge\xE4ndert. Version = " +
              vb::CStr(int64_t{kopf.Version});
    FigurDatei::ParameterAnheben(neu, kopf.Version);
    FigurDatei::LeereEffektStellungErsetzen(neu);

    // Take the figure over; new slots between the old end and n get an empty figure.
    bool uebernommen = false;
    trap.Step([&] {
        if (n > Figures.UBound()) {
            const long altesEnde = Figures.UBound();
            Figures.ReDimPreserve(std::min(Figures.LBound(), FigurenUntergrenze), n);
            for (long i = altesEnde + 1; i < n; ++i) Figures(i) = LeereFigur();
        }
        Figures(n) = std::move(neu);
        uebernommen = true;
    });
    if (!uebernommen) return fehlgeschlagen();
    // Only a figure that was read asks for the library to be saved again: Save All must never
    // write over a file that could not be read.
    if (kopf.ErsterByte <= 13) FigurenNeuSpeichern = true;
}
