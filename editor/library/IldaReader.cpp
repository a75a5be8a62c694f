// ILDA import: frmHaupt.cmdImportIlda_Click and frmHaupt.IldaLaden.
//
// The file is read whole into memory and taken apart section by section with a bounds check
// on every read: nothing is read past the end, and a count that the rest of the file cannot
// hold is never allocated, so what a reading holds stays proportional to the file's size. A file that ends inside a section, a bad signature and an unknown
// format code end the reading with message 88; every frame read until then stays.
#include "editor/core/FarbWuerfel.h"
#include "editor/core/Globals.h"
#include "editor/core/Modul_Global.h"
#include "editor/core/ProgressWindow.h"
#include "editor/core/ShowData.h"
#include "editor/editing/FigureReplacement.h"
#include "editor/library/ColourTables.h"
#include "editor/library/IldaGlobals.h"
#include "editor/library/IldaPoints.h"
#include "editor/library/frmIcons.h"
#include "editor/shell/frmHaupt.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/ErrorTrap.h"
#include "platform/forms/EventLoop.h"
#include "platform/vb/Files.h"
#include "platform/vb/Numbers.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>

namespace {

std::string Text(int number) { return MessageTable(Sprache, number); }

// The note that a colour table lasts one session and what keeps it.
constexpr int kHinweisFarbtabelle = 1370;

// The file's bytes and the read position. A read past the end gives 0 and still counts, so
// the remaining byte count then drops to 0 or below and the section loop ends.
class IldaQuelle {
public:
    explicit IldaQuelle(vb::FileBytes bytes) : bytes_(std::move(bytes)) {}
    int64_t Laenge() const { return static_cast<int64_t>(bytes_.size()); }
    int64_t Gelesen() const { return pos_; }
    int64_t Rest() const { return Laenge() - pos_; }
    bool Reicht(int64_t n) const { return n <= Rest(); }
    uint8_t Byte() {
        const uint8_t b = pos_ < Laenge() ? static_cast<uint8_t>(bytes_.data()[pos_]) : 0;
        ++pos_;
        return b;
    }
    // A record known to lie inside the file.
    const uint8_t* Record(int64_t n) {
        const auto* p = reinterpret_cast<const uint8_t*>(bytes_.data()) + pos_;
        pos_ += n;
        return p;
    }

private:
    vb::FileBytes bytes_;
    int64_t pos_ = 0;
};

long Unsigned16(uint8_t hoch, uint8_t tief) { return hoch * 256L + tief; }

// Record size of a frame format (0, 1, 4, 5).
int64_t RecordGroesse(int format) {
    switch (format) {
    case 0: return 8;
    case 1: return 6;
    case 4: return 10;
    default: return 8;
    }
}

Figure& BearbeiteteFigur() { return Figures(Tracks(EditorSpur).Figur); }

// The frame lists the reading resizes. A list grows in steps rather than by one frame per
// section, so a file of many frames is not copied once per frame; the frames beyond the
// last one read are empty placeholders, cut off when the reading ends (Zuschneiden).
class FrameListen {
public:
    // Figure nr's list ends at f: frames beyond f are dropped, new frames hold only point 0.
    FigureFrame& Bis(long nr, long f) {
        Figure& figur = Figures(nr);
        auto [it, neu] = ende_.try_emplace(nr, 0);
        if (neu) it->second = figur.Frames.UBound();
        long& ende = it->second;
        const long platz = figur.Frames.UBound();
        if (f > platz) {
            const long groesser = std::max(f, std::min(2 * platz + 16, kGroessteFrameNummer));
            figur.Frames.ReDimPreserve(0, groesser);
            for (long i = platz + 1; i <= groesser; ++i) figur.Frames(i).Punkte.ReDim(0, 0);
        }
        for (long i = f + 1; i <= std::min(ende, platz); ++i) figur.Frames(i).Punkte.ReDim(0, 0);
        ende = f;
        return figur.Frames(f);
    }
    // Every list ends at its last frame read.
    void Zuschneiden() {
        for (const auto& [nr, ende] : ende_)
            if (nr >= Figures.LBound() && nr <= Figures.UBound() && Figures(nr).Frames.UBound() > ende)
                Figures(nr).Frames.ReDimPreserve(0, ende);
        ende_.clear();
    }

private:
    static constexpr long kGroessteFrameNummer = 65535;
    std::map<long, long> ende_;
};

// How the section loop goes on: with the next section, ends quietly (the user declined), or
// ends with message 88 (the file ends inside the section).
enum class Weiter { Ja, Ende, Defekt };

// State of one reading.
struct Lesung {
    explicit Lesung(vb::FileBytes bytes) : quelle(std::move(bytes)) {}
    IldaQuelle quelle;
    long frameZaehler = -1;
    long letzterFrame = -1;  // -1 also while no frame was read
    bool nochFragen = true;  // the ask-again answer
    bool tabelleAnstehend = false;
    bool tabelleGesehen = false;
    int64_t zugesagt = 0;  // bytes promised by frame counts and not read as records
    FrameListen listen;
};

// The records of one frame format: IldaPoints.h with the colour byte order of the options.
template <int Groesse, int StatusPos, bool Indiziert>
long PunkteLesen(const uint8_t* r, long n, LaserPoint* ziel, bool tabelleAnstehend) {
    return IldaPunkte::PunkteSchnell<Groesse, StatusPos, Indiziert>(r, n, ziel, tabelleAnstehend, IldaRotVersatz,
                                                                     IldaBlauVersatz);
}

// One frame section (format 0, 1, 4 or 5) after its 32-byte header.
Weiter FrameLesen(Lesung& l, int format) {
    const long n = Unsigned16(IldaHeader(25), IldaHeader(26));
    long f = Unsigned16(IldaHeader(27), IldaHeader(28));
    long t = Unsigned16(IldaHeader(29), IldaHeader(30));

    ++l.frameZaehler;
    if (f - 1 == l.frameZaehler) f = f - 1;
    if (t == 0) t = 1;
    if (f > t - 1 && l.nochFragen) {
        if (rt::MsgBox(Text(89), rt::vbYesNo) == rt::vbNo) return Weiter::Ende;
        l.nochFragen = rt::MsgBox(Text(90), rt::vbYesNo) == rt::vbYes;
    }
    if (f == 0 && l.frameZaehler > 0) f = l.frameZaehler;

    // The count is checked against the bytes left before the list grows: bytes that earlier
    // frames' counts promised and did not use (a last point before their count) are spoken
    // for, so the lists of all frames together never hold more points than the file has
    // records. A count that does not fit is damage: the list holds only what the bytes can.
    const int64_t groesse = RecordGroesse(format);
    const int64_t frei = std::max<int64_t>(0, l.quelle.Rest() - l.zugesagt);
    const bool passt = n * groesse <= frei;
    const long platz = passt ? n : static_cast<long>(frei / groesse);

    auto& punkte = l.listen.Bis(Tracks(EditorSpur).Figur, f).Punkte;
    l.letzterFrame = f;

    // The records lie back to back: as many as the header gives and the file holds.
    const long vorhanden = static_cast<long>(std::min<int64_t>(platz, l.quelle.Rest() / groesse));
    const uint8_t* records = l.quelle.Record(0);
    long gelesen = 0;
    auto lesen = [&](LaserPoint* ziel) {  // point k at ziel[k - 1]
        switch (format) {
        case 0: gelesen = PunkteLesen<8, 6, true>(records, vorhanden, ziel, l.tabelleAnstehend); break;
        case 1: gelesen = PunkteLesen<6, 4, true>(records, vorhanden, ziel, l.tabelleAnstehend); break;
        case 4: gelesen = PunkteLesen<10, 6, false>(records, vorhanden, ziel, false); break;
        default: gelesen = PunkteLesen<8, 4, false>(records, vorhanden, ziel, false); break;
        }
        return static_cast<std::size_t>(gelesen);
    };
    // A point read sets every field unless an indexed frame keeps the colours of a pending
    // table: then the list is grown first and the points are read over it.
    if (l.tabelleAnstehend && (format == 0 || format == 1)) {
        punkte.ReDimPreserve(0, platz);
        lesen(punkte.data() + 1);
    } else {
        punkte.ReDimPreserveWritten(0, platz, 1, lesen);
    }
    l.quelle.Record(gelesen * groesse);
    // The file ended inside the frame: no record marked the last point before the bytes ran out.
    const int statusPos = (format == 0 || format == 4) ? 6 : 4;
    const bool markiert = gelesen > 0 && records[(gelesen - 1) * groesse + statusPos] >= 128;
    const bool abgeschnitten = !markiert && vorhanden < platz;
    if ((format == 0 || format == 1) && !l.tabelleAnstehend && gelesen > 0) IldaFarbnummernGelesen = true;
    if (format == 0 || format == 1) l.tabelleAnstehend = false;
    else IldaEchtfarbenGeladen = true;
    if (passt) l.zugesagt += (n - gelesen) * groesse;
    return abgeschnitten || !passt ? Weiter::Defekt : Weiter::Ja;
}

// A palette section (format 2) after its 32-byte header.
Weiter PaletteLesen(Lesung& l) {
    const long n = Unsigned16(IldaHeader(25), IldaHeader(26));
    if (!l.quelle.Reicht(3 * static_cast<int64_t>(n))) return Weiter::Defekt;
    if (l.tabelleGesehen) {
        for (long i = 0; i < n; ++i) l.quelle.Record(3);
        frmHaupt.Standard_QDL_Palette_erstellen();
        Farbtabellen::PaletteAnsichtNeuZeichnen();
        return Weiter::Ja;
    }
    for (long i = 0; i <= 254; ++i)
        for (long c = 0; c <= 2; ++c) Farbtabelle(i, c) = 0;
    for (long i = 0; i < n; ++i) {
        const uint8_t* rgb = l.quelle.Record(3);
        if (i > 254) continue;
        for (long c = 0; c <= 2; ++c) {
            if (i == 0 && rgb[c] != 0) rt::MsgBox(Text(92));
            Farbtabelle(i, c) = rgb[c];
        }
    }
    Farbtabellen::AusgabenKorrigieren();
    int index = 0;
    frmHaupt.OptFarbAchse_Click(index);
    return Weiter::Ja;
}

// A colour-table section (format 3) after its first 12 header bytes.
Weiter TabelleLesen(Lesung& l) {
    if (!l.quelle.Reicht(4)) return Weiter::Defekt;
    const uint8_t* z = l.quelle.Record(4);
    const int64_t n = (int64_t{z[0]} << 24) | (int64_t{z[1]} << 16) | (int64_t{z[2]} << 8) | z[3];
    // Checked before anything is allocated: the colours must lie in the file.
    if (!l.quelle.Reicht(3 * n)) return Weiter::Defekt;

    const long g = l.letzterFrame + 1;
    auto& punkte = l.listen.Bis(0, g).Punkte;
    punkte.ReDimPreserve(0, static_cast<long>(n));
    const uint8_t* rgb = l.quelle.Record(3 * n);
    LaserPoint* ziel = punkte.data();
    for (long k = 1; k <= n; ++k, rgb += 3) ziel[k].Farbe = Modul_Global::FarbNummerAusBytes(rgb[0], rgb[1], rgb[2]);
    l.tabelleAnstehend = true;
    l.tabelleGesehen = true;
    IldaEchtfarbenGeladen = true;
    return Weiter::Ja;
}

bool IstIlda() { return IldaHeader(1) == 'I' && IldaHeader(2) == 'L' && IldaHeader(3) == 'D' && IldaHeader(4) == 'A'; }

// ILDA files carry no frame rate, and a figure without one (parameter 400 = 0) stands on one
// frame. An animation read gets 25 frames per second, the 40 ms a frame the editor's own
// frame-time defaults give, and its frame channel runs at full speed rather than choosing a
// frame by its value (parameters 33, 13 and 153, as the figure reader sets them for an old
// figure of many frames with a frame time). A single frame keeps what it had: it plays the
// same at any rate. The rate is the figure's from here on: the info line shows it, "Frames per
// second" changes it, and a save stores it. The edited track takes the new timing at once,
// as it would with the figure put on it anew: it plays on from the frame it shows.
constexpr double kIldaBilderProSekunde = 25;

void AlsAnimationAbspielen() {
    const int16_t nr = Tracks(EditorSpur).Figur;
    Figure& f = Figures(nr);
    if (!f.Frames.IsDimensioned() || f.Frames.UBound() < 1 || !f.Params.IsDimensioned() || f.Params.UBound() < 400)
        return;
    f.Params(400) = 50000 / kIldaBilderProSekunde;
    f.Params(33) = 0;
    f.Params(13) = 0;
    f.Params(153) = 0;
    frmHaupt.SetFrameTiming(nr, EditorSpur);
}

} // namespace

void FrmHaupt::cmdImportIlda_Click() {
    // One import at a time: a click during a reading would clear the figure being read.
    if (IldaLadenAktiv) return;
    rt::ErrorTrap trap("cmdImportIlda_Click", "frmHaupt");
    trap.Short();
    // The file is chosen before anything changes: a cancelled choice leaves the edited figure
    // as it was. The reader itself starts the new figure it reads into.
    trap.Step([&] {
        dlgDatei.SetFileName("");
        dlgDatei.SetFilter("*.ild(Ilda)|*.ild");
        dlgDatei.SetDialogTitle(Text(196));
    });
    PicFigur_Sperren = true;
    trap.Step([&] { dlgDatei.ShowOpen(); });
    if (dlgDatei.FileName().empty()) {
        DateiAuswahlOk = false;
        PicFigur_Sperren = false;
        return;
    }
    DateiNameIlda = dlgDatei.FileName();
    {
        // The file takes the working figure's place: its unsaved changes are asked about first,
        // and one Undo brings it back. Cancelled, nothing is read.
        FigurErsetzen ersetzen(0, FigurErsetzen::Art::Ersetzen);
        if (!ersetzen.Weiter()) {
            DateiAuswahlOk = false;
            PicFigur_Sperren = false;
            return;
        }
        trap.Step([&] { IldaLaden(); });
    }
    PicFigur_Sperren = false;
    // Indexed colours are numbers into the colour table, and every start begins with the
    // standard one: what keeps them is said once a session.
    if (IldaFarbnummernGelesen && !IldaFarbtabellenHinweisGezeigt && !IldaImportFuerShow) {
        IldaFarbtabellenHinweisGezeigt = true;
        trap.Step([] { rt::MsgBox(Text(kHinweisFarbtabelle), rt::vbInformation); });
    }
}

void FrmHaupt::IldaLaden() {
    rt::ErrorTrap trap("IldaLaden", "frmHaupt");
    trap.QuietOn({vb::ErrFileNotFound}).OnAccessError([this] {
        return " 75. frmHaupt, Sub IldaLaden          Fehler bei Zugriff auf Datei: " + DateiNameIlda;
    });
    auto beenden = [] {
        IldaLadenAktiv = false;
        Modul_Global::FortschrittAnzeigen(1, 1);
    };

    IldaLadenAktiv = true;
    IldaEchtfarbenGeladen = false;
    IldaFarbnummernGelesen = false;
    FortschrittAbbruchMoeglich = true;
    FortschrittAbgebrochen = false;

    if (!trap.Step([&] { cmdNeu_Click(); })) return beenden();
    vb::FileBytes bytes;
    if (!trap.Step([&] { bytes = vb::ReadFileBytes(DateiNameIlda); })) return beenden();
    Lesung l(std::move(bytes));

    // The section loop; its body runs at least once, so an empty file fails the signature.
    bool fertig = false;
    do {
        bool abbrechen = false;
        const bool weiter = trap.Step([&] {
            for (long i = 1; i <= 12; ++i) IldaHeader(i) = l.quelle.Byte();
            rt::DoEvents();
            Modul_Global::FortschrittAnzeigen(static_cast<double>(l.quelle.Gelesen()),
                                              static_cast<double>(l.quelle.Laenge()), "");
            if (FortschrittAbgebrochen) {
                abbrechen = true;
                return;
            }
            const int format = IldaHeader(8);
            const bool kopf32 = format <= 5 && format != 3;
            if (kopf32)
                for (long i = 13; i <= 32; ++i) IldaHeader(i) = l.quelle.Byte();
            // An unknown format ends the reading here: its length is unknown, so whatever
            // follows cannot be found.
            const bool bekannt = kopf32 || format == 3;
            if (!IstIlda() || !bekannt || l.quelle.Rest() < 0) {
                rt::MsgBox(Text(88));
                fertig = true;
                return;
            }
            if (kopf32 && IldaHeader(25) == 0 && IldaHeader(26) == 0) return;  // the end section

            const Weiter w = format == 2 ? PaletteLesen(l) : format == 3 ? TabelleLesen(l) : FrameLesen(l, format);
            if (w == Weiter::Defekt) rt::MsgBox(Text(88));
            if (w != Weiter::Ja) fertig = true;
        });
        if (abbrechen || !weiter) {
            l.listen.Zuschneiden();
            // The frames read stay, and play as the animation they are.
            rt::Guard([] { AlsAnimationAbspielen(); });
            return beenden();
        }
    } while (!fertig && l.quelle.Rest() > 0);
    l.listen.Zuschneiden();
    if (!trap.Step([] { AlsAnimationAbspielen(); })) return beenden();

    if (l.tabelleGesehen && !trap.Step([&] {
            Standard_QDL_Palette_erstellen();
            Farbtabellen::PaletteAnsichtNeuZeichnen();
        }))
        return beenden();
    if (!trap.Step([&] { BildMalen(EditorSpur, false); })) return beenden();
    if (!trap.Step([&] {
            const long n = BearbeiteteFigur().Frames.UBound();
            if (n <= 32767) {
                scrFrame.SetMax(static_cast<int>(n));
            } else {
                rt::MsgBox(Text(1172));
                scrFrame.SetMax(32767);
            }
        }))
        return beenden();
    // The figure changed: its icon shows what was read.
    if (!trap.Step([] { frmIcons.Refresch_Icon(Tracks(EditorSpur).Figur, 0); })) return beenden();
    beenden();
}
