// The text figure builders: typed text becomes laser points glyph by glyph, from a sign font
// (one glyph file per character) or an installed font's outline. Morphing text gives every
// line a frame and a hold copy; running text lays each line out as one long row and scrolls
// it through a window, one frame per step.
#include "editor/core/Globals.h"
#include "editor/core/ProgressWindow.h"
#include "editor/core/ShowData.h"
#include "editor/editing/FigureReplacement.h"
#include "editor/library/FigureParameters.h"
#include "editor/library/frmIcons.h"
#include "editor/media/CountDown.h"
#include "editor/options/formOptionen.h"
#include "editor/playback/EffectState.h"
#include "editor/shell/frmHaupt.h"
#include "editor/text/FieldClipping.h"
#include "editor/text/RunningTextLines.h"
#include "editor/text/SignFontFiles.h"
#include "editor/text/TTF_mdGlyphOutline.h"
#include "editor/text/frmSMS.h"
#include "editor/text/frmZeichensatz.h"

#include "platform/forms/Dialogs.h"
#include "platform/forms/ErrorTrap.h"
#include "platform/forms/EventLoop.h"
#include "platform/vb/Numbers.h"
#include "platform/vb/VbError.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// Extra spacing added to the advance of glyphs and spaces before the advance is scaled by size /
// 100: at size 200 a value of 5 moves the pen 10 further. A glyph without a file does not get it.
int16_t SchriftAbstand = 0;

namespace {

// Highest text position, counted from 1, that has an element in ZeichenVorschub. Both branches
// raise a subscript error for a printable character beyond it.
constexpr long kZeichenPositionen = 32676;
// The lowest 16-bit coordinate, where the morphing text starts in window mode and after a line
// break.
constexpr int32_t kTextLinkerRand = -32768;
constexpr long kFrameGrenze = 32767;  // the frame slider's range
constexpr int kTextMorphFrage = 337, kTextGlyphFehlt = 338, kTextFehler = 339;
constexpr int kTextLaufschrift = 1222, kTextZeichen = 1224, kTextZuVieleFrames = 1172;

const std::string& TextNr(int n) { return MessageTable(Sprache, n); }

// The leading number of a text, its first comma read as the decimal point.
double ZahlMitKomma(std::string t) {
    if (const auto p = t.find(','); p != std::string::npos) t[p] = '.';
    return vb::Val(t);
}

// Clamped before the cast, since converting a double outside the 16-bit range is undefined: 40000
// gives 32767.
int16_t Kanal16(double v) { return static_cast<int16_t>(std::nearbyint(std::clamp(v, -32768.0, 32767.0))); }

// Appends the points to the end of a frame in one step.
void PunkteAnhaengen(FigureFrame& frame, const std::vector<LaserPoint>& neu) {
    if (neu.empty()) return;
    // An undimensioned frame counts as ending at -1, so its first new point lands at 0. A frame
    // from NurUrsprung ends at 0 and keeps that point; the new ones start at 1.
    const long alt = frame.Punkte.IsDimensioned() ? frame.Punkte.UBound() : -1;
    frame.Punkte.ReDimPreserve(0, alt + static_cast<long>(neu.size()));
    for (std::size_t k = 0; k < neu.size(); ++k) frame.Punkte(alt + 1 + static_cast<long>(k)) = neu[k];
}

FigureFrame NurUrsprung() {
    FigureFrame f;
    f.Punkte.ReDim(0, 0);
    return f;
}

// `frame` is taken by value: it may be a frame of `fig`, which the resize moves.
void FrameAnhaengen(Figure& fig, FigureFrame frame) {
    const long n = fig.Frames.UBound() + 1;
    fig.Frames.ReDimPreserve(0, n);
    fig.Frames(n) = std::move(frame);
}

// The failure the builder's trap reports after it has kept what was built.
struct TextAbbruch {};

// The advance of a glyph whose file is missing when the user goes on.
constexpr double kVorschubOhneGlyph = 25;

} // namespace

// Wraps the typed text into lines of at most n characters, ends them with CR LF and writes the
// result back into the box. With n = 10, "HELLO WORLD" is cut to "HELLO WORL", which breaks at its
// last blank: the line is "HELLO", and "WORL" goes back in front of the "D". If the user cancels,
// the box keeps its text and the result is empty.
std::string FrmZeichensatz::TextZerlegen() {
    std::string ergebnis;
    std::vector<std::string> zeilen;
    // A limit below 1 would never shorten the rest: it counts as 1.
    const long n = std::max<long>(1, std::lround(std::nearbyint(vb::Val(formOptionen.txtMaxZeichenZahl.Text()))));
    constexpr std::size_t kZeilenTabelle = 501;
    std::string rest = txtEingabe.Text();
    bool abgebrochen = false;
    auto speichern = [&](std::string zeile) {
        if (zeilen.size() >= kZeilenTabelle) {
            // The table's end: the surplus line is dropped unless the user stops here.
            const std::string text = "Fehler # " + vb::Str(static_cast<int32_t>(vb::ErrSubscriptOutOfRange)) +
                                     " wurde ausgeloest in Function TextZerlegen frmZeichensatz von " + "frmZeichensatz" +
                                     "\r" + "Index au\xDF" "erhalb des g\xFCltigen Bereichs";
            // OK drops this line only, so the question comes again for the next surplus line.
            if (rt::MsgBox(text, rt::vbOKCancel) == rt::vbCancel) abgebrochen = true;
            return;
        }
        zeilen.push_back(std::move(zeile) + "\r\n");
    };
    // Terminates because a pass takes at least one character off the rest: the CR, the blank, or n
    // characters. A rest of n characters or fewer is stored as it stands, with any line breaks in
    // it.
    while (!abgebrochen && static_cast<long>(rest.size()) > n) {
        std::string stueck = rest.substr(0, static_cast<std::size_t>(n));
        rest = rest.substr(static_cast<std::size_t>(n));
        std::string zeile;
        // A typed line break wins over a blank, even when the blank would give a longer line.
        if (const auto cr = stueck.find('\r'); cr != std::string::npos) {
            zeile = stueck.substr(0, cr);
            std::string danach = stueck.substr(cr + 1);
            // The CR and the character after it (the LF) are dropped.
            if (!danach.empty()) danach.erase(0, 1);
            else if (!rest.empty()) rest.erase(0, 1);
            rest = danach + rest;
        } else if (const auto blank = stueck.rfind(' '); blank != std::string::npos) {
            zeile = stueck.substr(0, blank);
            rest = stueck.substr(blank + 1) + rest;
        } else {
            zeile = stueck;
        }
        speichern(zeile);
    }
    // Stored even when empty. A finished run therefore gives at least one CR LF, and an empty
    // result means that the user cancelled.
    if (!abgebrochen) speichern(rest);
    if (abgebrochen) return ergebnis;
    for (const std::string& z : zeilen) ergebnis += z;
    txtEingabe.SetText(ergebnis);
    return ergebnis;
}

namespace {

// The state of one build shared by both branches.
class TextBau {
public:
    explicit TextBau(FrmZeichensatz& w) : w_(w) {}

    void Lauf(const std::string& Text, const std::string& VX, const std::string& VY, const std::string& Spur);

private:
    // ---- shared ----
    bool Zeichensatz() const {
        // Without a selection ListIndex is below 0, and the text is built from font outlines.
        const long i = w_.List1.ListIndex();
        return i >= 0 && Zeichensatzdateien::IstZeichensatzEintrag(w_.List1.List(i));
    }
    double Groesse() const { return vb::Val(SchriftartGroesse); }
    // The figure on track `Spur` (empty: the edited track).
    long SpurVon(const std::string& Spur) const {
        return Spur.empty() ? static_cast<long>(EditorSpur) : static_cast<long>(vb::CLng(Spur));
    }
    void Melden(const vb::VbError& e);
    void SetzeVorschub(long i, double w) {
        if (i > kZeichenPositionen) vb::Raise(vb::ErrSubscriptOutOfRange);
        w_.ZeichenVorschub(i) = w;
    }
    // The glyph file of `code`: false when it is missing and the user goes on (OK).
    bool GlyphHolen(unsigned char code, Zeichensatzdateien::SignGlyph& glyph);
    void Abschliessen(long figur, double c0, bool morph);
    // Window mode: the working figure becomes one frame holding only point 0. Its snapshot
    // comes first, and what the build calls afterwards (the morph writes one per frame pair)
    // adds no undo step: one Undo gives back the figure as it was. Where no undo step can be
    // kept for its unsaved changes, the user is asked; cancelled, nothing is built.
    void ArbeitsfigurErsetzen() {
        // Held in a member and not in a local, so it lives until this TextBau is gone. That covers
        // the later calls in Abschliessen, AutoMorph among them.
        ersetzen_.emplace(0, FigurErsetzen::Art::Bearbeiten);
        // Thrown before figure 0 is touched, so a refusal leaves its frames alone.
        if (!ersetzen_->Weiter()) throw TextAbbruch{};
        figur_ = 0;
        Figures(0).Frames.ReDim(0, 0);
        Figures(0).Frames(0) = NurUrsprung();
    }

    // ---- morphing text ----
    void Morphschrift(const std::string& Text, const std::string& VX, const std::string& VY, const std::string& Spur);
    // Collects a point for the current frame; the figure sees it only at the next MorphFlush. The
    // clamped position stays in lx_ and ly_, from which the unlit closing points of glyphs and
    // lines are made.
    void MorphPunkt(double x, double y, int32_t farbe, uint8_t status) {
        x = std::clamp(x, -32768.0, 32767.0);
        y = std::clamp(y, -32768.0, 32767.0);
        lx_ = x;
        ly_ = y;
        punkte_.push_back(LaserPoint{Kanal16(x), Kanal16(y), farbe, status});
    }
    // Has to run before frame_ moves on or the frame is copied, or the points would end up in the
    // wrong frame or be missing from the copy. A second call in a row adds nothing.
    void MorphFlush() {
        PunkteAnhaengen(Figures(figur_).Frames(frame_), punkte_);
        punkte_.clear();
    }

    // ---- running text ----
    void Laufschrift(const std::string& Text, const std::string& Spur);
    // The running-text counterpart of MorphPunkt. It keeps 32-bit coordinates because a whole line
    // lies in one row and may reach far beyond the 16-bit canvas; the cut to the window comes
    // later, frame by frame.
    void LaufPunkt(std::vector<LaufschriftPunkt>& zeile, double x, double y, int32_t farbe, uint8_t status) {
        constexpr double kGrenze = 2147483647.0;
        x = std::nearbyint(std::clamp(x, -kGrenze, kGrenze));
        y = std::nearbyint(std::clamp(y, -kGrenze, kGrenze));
        lx_ = x;
        ly_ = y;
        zeile.push_back(LaufschriftPunkt{static_cast<int32_t>(x), static_cast<int32_t>(y), farbe, status});
    }

    FrmZeichensatz& w_;
    // Kept as indexes, since the tables behind them are resized during a build and a reference
    // would not survive that.
    long figur_ = 0, frame_ = 0;
    std::vector<LaserPoint> punkte_;
    double lx_ = 0, ly_ = 0;
    // The character being built, kept here so that Melden can name it after the loop has been
    // left.
    unsigned char code_ = 0;
    bool fensterModus_ = false;
    std::optional<FigurErsetzen> ersetzen_;
};

int32_t AktuelleFarbe() { return static_cast<int32_t>(std::nearbyint(frmHaupt.Farbe)); }

// Shows the failure for the character in code_. A file access error leaves the window open for
// another try; the other errors hide it.
void TextBau::Melden(const vb::VbError& e) {
    switch (e.Number()) {
    case vb::ErrPathFileAccess:
        rt::MsgBox("Fehler # " + vb::Str(static_cast<int32_t>(e.Number())) +
                   " 75. frmZeichensatz, Sub TextErstellen          Fehler bei Zugriff auf Datei: " +
                   std::to_string(code_) + ".sgn");
        break;
    case vb::ErrPathNotFound:
        rt::MsgBox(TextNr(kTextFehler));
        w_.Hide();
        break;
    default:
        rt::MsgBox(std::to_string(code_) + TextNr(kTextFehler));
        w_.Hide();
        break;
    }
}

bool TextBau::GlyphHolen(unsigned char code, Zeichensatzdateien::SignGlyph& glyph) {
    try {
        glyph = Zeichensatzdateien::GlyphLesen(Zeichensatzdateien::BuchstabenOrdner(), std::string(1, static_cast<char>(code)));
        return true;
    } catch (const vb::VbError& e) {
        // Only a missing file is put to the user; other errors go on to the trap of the running
        // branch.
        if (e.Number() != vb::ErrFileNotFound) throw;
    }
    const std::string zeichen(1, static_cast<char>(code));
    // Cancel ends the build, and the traps for TextAbbruch return without a further message. OK
    // makes the caller skip the glyph and advance by kVorschubOhneGlyph.
    if (rt::MsgBox(zeichen + TextNr(kTextGlyphFehlt), rt::vbOKCancel) == rt::vbCancel) throw TextAbbruch{};
    return false;
}

// The effect values and flags both branches give figure 0; the branches differ in the flags.
void TextBau::Abschliessen(long figur, double c0, bool morph) {
    // A build for a caller ends here: it changes no track, no parameters and no window.
    if (fensterModus_) {
        Tracks(EditorSpur).Figur = 0;
        Tracks(EditorSpur).Frame = 0;
        if (SpurFramePosition.IsDimensioned() && EditorSpur <= SpurFramePosition.UBound())
            SpurFramePosition(EditorSpur) = 0;
        vb::VBArray<double>& p = Figures(0).Params;
        // Writes a value twice, 140 elements apart, so that both sets start out equal.
        auto beide = [&](long i, double v) {
            p(i) = v;
            p(i + 140) = v;
        };
        beide(0, vb::Val(formOptionen.txtLage(0).Text()));
        beide(1, 0);
        beide(2, vb::Val(formOptionen.txtLage(1).Text()));
        beide(3, vb::Val(formOptionen.txtLage(2).Text()));
        for (long i = 4; i <= 6; ++i) beide(i, 127);
        for (long i = 7; i <= 10; ++i) beide(i, 0);
        beide(11, vb::Val(formOptionen.txtLage(3).Text()));
        beide(12, vb::Val(formOptionen.txtLage(4).Text()));
        const double absX = formOptionen.checkAbs(0).Value() == rt::vbChecked ? 1 : 0;
        const double absY = formOptionen.checkAbs(1).Value() == rt::vbChecked ? 1 : 0;
        if (morph) {
            for (long i = 13; i <= 16; ++i) beide(i, 0);
            p(20) = 1;
            p(21) = absX;
            p(22) = absY;
            for (long i = 23; i <= 36; ++i) p(i) = i == 33 ? 0 : 1;
            for (long i = 120; i <= 136; ++i) p(i) = i == 133 ? 0 : 1;
        } else {
            beide(13, 0);
            p(20) = absX;
            p(21) = absY;
            for (long i = 22; i <= 32; ++i) p(i) = 1;
            p(33) = 0;
            for (long i = 120; i <= 132; ++i) p(i) = 1;
            p(133) = 0;
        }
        p(160) = 0;
        p(161) = 1000;
        p(162) = 15000;
        p(163) = 10;
        for (long i = 164; i <= 166; ++i) p(i) = 0;
        const double v = ZahlMitKomma(formOptionen.txtFramesProSekunde.Text());
        if (morph) {
            // Whole frames only: 12.5 gives 12 * 50 = 600. A value of 0 or less leaves p(400) as
            // it was.
            if (v > 0) p(400) = std::floor(v) * 50;
        } else if (v / 10 > 0) {
            // Counted in full tens: 25 and 29 both give 60, and 5 gives 0.
            p(400) = 30 * std::floor(v / 10);
        }
        // The loop-closing copy of frame 0.
        FrameAnhaengen(Figures(figur), Figures(figur).Frames(0));
        w_.TitelUndVorschauZurueck();
        if (morph) {
            // An active SMS build morphs without asking, because the left side already decides the
            // condition.
            const bool ja = SMSTextErstellenAktiv || rt::MsgBox(TextNr(kTextMorphFrage), rt::vbYesNo) == rt::vbYes;
            if (ja) frmHaupt.AutoMorph();
        }
        rt::DoEvents();
        // Gives back the colour that was set when the build began.
        frmHaupt.FarbeSelektieren(static_cast<int32_t>(std::nearbyint(c0)));
        w_.Hide();
        w_.Unload();
        int16_t null = 0;
        frmIcons.picIcon_Pseudo_Click(null);
    }
}

// Picks mode and branch. An empty Text means window mode, where the text comes from the input box
// and the result replaces figure 0. A running countdown forces the morphing branch whatever the
// option says. The running text takes its position from the window fields, so VX and VY are not
// passed on.
void TextBau::Lauf(const std::string& Text, const std::string& VX, const std::string& VY, const std::string& Spur) {
    fensterModus_ = Text.empty();
    // The options, the font list and the fields are read from the window in caller mode too.
    if (!w_.IsLoaded()) w_.Load();
    w_.TextStiftX.ReDim(0, 0);
    w_.TextStiftY.ReDim(0, 0);
    // Dimensioned once and then kept: positions beyond the current text still hold the advances of
    // an earlier, longer one.
    if (!w_.ZeichenVorschub.IsDimensioned()) w_.ZeichenVorschub.ReDim(1, kZeichenPositionen);
    if (w_.optLaufschrift(1).Value() || CountDownLaeuft) Morphschrift(Text, VX, VY, Spur);
    else Laufschrift(Text, Spur);
}

// Builds the text with a pen at PX, PY. Glyph points gather in punkte_ and go into the frame at a
// CR and at the end. The traps flush as well once begonnen is set, so a cancelled or failed build
// keeps the glyphs finished so far.
void TextBau::Morphschrift(const std::string& Text, const std::string& VX, const std::string& VY, const std::string& Spur) {
    const double c0 = frmHaupt.Farbe;
    double PX = 0, PY = 0;
    std::string text;
    bool begonnen = false;
    try {
        if (!fensterModus_) {
            PY = std::nearbyint(vb::Val(VY));
            PX = std::nearbyint(vb::Val(VX));
            const TrackState& t = Tracks(SpurVon(Spur));
            figur_ = t.Figur;
            frame_ = t.Frame;
            Figures(figur_).Frames(frame_);  // a track beyond its figure is a failure here
            text = Text;
        } else {
            PY = 0;
            PX = kTextLinkerRand;
            text = w_.TextZerlegen();
            // TextZerlegen gives an empty text only after a cancel. begonnen is still false here,
            // so the trap flushes nothing.
            if (text.empty()) vb::Raise(vb::ErrInvalidCall);
            ArbeitsfigurErsetzen();
            frame_ = 0;
        }
        // From here on figur_ and frame_ name an existing frame, which the flush in the traps
        // relies on.
        begonnen = true;
        bool neuerStrich = true;
        // Presets the parameters of figures -3 to -1, leaving out one that the edited track shows
        // and indexes below the table's lower bound.
        for (long i = -3; i <= -1; ++i)
            if (Tracks(EditorSpur).Figur != i && i >= Figures.LBound()) Modul_Global::FigurParameterVorbelegen(i);

        const double a = SchriftAbstand;
        for (long i = 1; i <= static_cast<long>(text.size()); ++i) {
            code_ = static_cast<unsigned char>(text[static_cast<std::size_t>(i - 1)]);
            w_.SetCaption(TextNr(kTextZeichen) + std::to_string(i));
            // The CR before it has already ended the line. The LF still counts as a position, so
            // the indexes in ZeichenVorschub match the text including its line breaks.
            if (code_ == 10) continue;
            if (code_ == 13) {
                // An unlit point where the line ended; it has to come before the flush to be part
                // of the frame and of its copy.
                MorphPunkt(lx_, ly_, 0, 11);
                MorphFlush();
                Figure& fig = Figures(figur_);
                // The line's frame is followed by its copy and by a new frame for the next line.
                // "A" CR LF "B" CR LF puts A in frames 0 and 1, B in 2 and 3, and leaves frame 4
                // with point 0 only.
                fig.Frames.ReDimPreserve(0, frame_ + 2);
                fig.Frames(frame_ + 1) = fig.Frames(frame_);
                fig.Frames(frame_ + 2) = NurUrsprung();
                frame_ += 2;
                // Only x goes back. PY stays, because the next line gets a frame of its own and
                // does not stand below this one.
                PX = kTextLinkerRand;
                neuerStrich = true;
                continue;
            }
            if (i > kZeichenPositionen) vb::Raise(vb::ErrSubscriptOutOfRange);
            const double s = Groesse();
            double w = 0;
            if (Zeichensatz()) {
                Zeichensatzdateien::SignGlyph glyph;
                if (GlyphHolen(code_, glyph)) {
                    w = glyph.Vorschub + a;
                    for (const auto& g : glyph.Punkte) {
                        // Glyph coordinates are percentages of the size: 50 at size 200 lies 100
                        // to the right of the pen. The floor is taken before the pen is added.
                        const double x = std::floor(g.X * s / 100) + PX;
                        const double y = std::floor(g.Y * s / 100) + PY;
                        const double cx = std::clamp(x, -32768.0, 32767.0), cy = std::clamp(y, -32768.0, 32767.0);
                        // The first point of a line goes out twice, unlit first, so that the way
                        // to it is not drawn.
                        if (neuerStrich) {
                            MorphPunkt(cx, cy, 0, 11);
                            neuerStrich = false;
                        }
                        MorphPunkt(cx, cy, g.Hell ? AktuelleFarbe() : 0, 11);
                    }
                } else {
                    w = kVorschubOhneGlyph;
                }
            } else if (code_ == 32) {
                w = 50 * s + a;
            } else {
                w_.TTF_Umriss(std::string(1, static_cast<char>(code_)));
                const long n = static_cast<long>(UmrissPunkte.size()) - 1;
                // A character without outline points ends the build through the trap; the blank
                // has its own branch above for that reason.
                if (n < 1) vb::Raise(vb::ErrInvalidCall);
                // The advance below divides by s / 100.
                if (s == 0) vb::Raise(vb::ErrDivisionByZero);
                const double k = s / 4;
                // The smallest scaled x is taken off the points further down, so the glyph's left
                // edge sits exactly at the pen.
                double minX = k * UmrissPunkte[1].X, maxX = minX;
                for (long j = 2; j <= n; ++j) {
                    minX = std::min(minX, k * UmrissPunkte[static_cast<std::size_t>(j)].X);
                    maxX = std::max(maxX, k * UmrissPunkte[static_cast<std::size_t>(j)].X);
                }
                // The advance is stored unscaled and multiplied by s / 100 again at the pen. At s
                // = 200 a glyph 600 wide gives (600 + 1000) / 2 = 800, plus a; the pen then moves
                // 1600 + 2 * a, which is the width, a gap of 5 * s and the scaled spacing.
                w = n >= 2 ? ((maxX - minX) + 5 * s) / (s / 100) + a : a;
                for (long j = 1; j <= n; ++j) {
                    const UmrissPunkt& u = UmrissPunkte[static_cast<std::size_t>(j)];
                    const double x = std::clamp(PX + (k * u.X - minX), -32768.0, 32767.0);
                    // Subtracted because the outline's y points down.
                    const double y = std::clamp(PY - k * u.Y, -32768.0, 32767.0);
                    if (neuerStrich) {
                        MorphPunkt(x, y, 0, 3);
                        neuerStrich = false;
                    }
                    switch (u.Art) {
                    case kUmrissStart: MorphPunkt(x, y, 0, 3); break;
                    case kUmrissEnde: MorphPunkt(x, y, AktuelleFarbe(), 11); break;
                    case kUmrissKurve: MorphPunkt(x, y, AktuelleFarbe(), 10); break;
                    case kUmrissLinie: MorphPunkt(x, y, AktuelleFarbe(), 11); break;
                    default: MorphPunkt(x, y, AktuelleFarbe(), 0); break;
                    }
                }
                // An unlit point at the last position, so that the beam is dark before it jumps to
                // the next glyph.
                MorphPunkt(lx_, ly_, 0, 2);
            }
            w_.ZeichenVorschub(i) = w;
            // Rounded after each character, so a glyph starts at a whole number and the fractions
            // do not add up along the line.
            PX = std::nearbyint(PX + s / 100 * w);
        }
        MorphFlush();
    } catch (const TextAbbruch&) {
        if (begonnen) MorphFlush();
        return;
    } catch (const vb::VbError& e) {
        if (begonnen) MorphFlush();
        Melden(e);
        return;
    } catch (const std::out_of_range&) {
        if (begonnen) MorphFlush();
        // A standard library range error is turned into the matching error number, so that Melden
        // handles both alike.
        Melden(vb::VbError(vb::ErrSubscriptOutOfRange));
        return;
    }
    // Reached only by a complete build. The pen itself is not limited to the canvas, hence the
    // clamp before the 32-bit cast.
    w_.TextStiftX(0) = static_cast<int32_t>(std::clamp(PX, -2147483648.0, 2147483647.0));
    w_.TextStiftY(0) = static_cast<int32_t>(std::clamp(PY, -2147483648.0, 2147483647.0));

    if (fensterModus_) {
        // The slider's change redraws the canvas; the figure is looked up after it.
        frmHaupt.scrFrame.SetValue(0);
        Figure& fig = Figures(figur_);
        const long letzter = fig.Frames.UBound();
        // Drops the empty frame left by the line break at the end of the text; frame 0 stays in
        // any case.
        if (letzter > 0 && fig.Frames(letzter).Punkte.UBound() <= 0) fig.Frames.ReDimPreserve(0, letzter - 1);
    }
    // Set before Abschliessen appends the copy of frame 0, so the range ends at the last frame
    // made from the text.
    frmHaupt.scrFrame.SetMax(static_cast<int>(std::min(Figures(figur_).Frames.UBound(), kFrameGrenze)));
    Abschliessen(figur_, c0, true);
}

// Works in two stages. The first lays out the lines in local vectors, so a failure there produces
// no text frames. The second publishes them in LaufschriftZeilen and makes one frame per scroll
// step, starting at the track's frame in caller mode and at frame 0 in window mode.
void TextBau::Laufschrift(const std::string& Text, const std::string& Spur) {
    const double c0 = frmHaupt.Farbe;
    constexpr int64_t U = LaufschriftUrsprung;
    std::vector<std::vector<LaufschriftPunkt>> zeilen(1);
    // One pen per line: its start while the line is still empty, its end once the layout is done.
    std::vector<int64_t> stifte(1);
    long ersterFrame = 0;
    try {
    auto fensterWert = [&](int i) { return static_cast<int64_t>(vb::CLng(vb::CDbl(w_.txtFenster(i).Text()))); };
        const int64_t basis = Zeichensatz() ? fensterWert(1) + 1000 : fensterWert(3) - 1000;
        // The first shift of the scroll is U, so taking U off here puts the line at the x of field
        // 2 in its first frame.
        stifte[0] = fensterWert(2) - U;
        const std::string text = fensterModus_ ? w_.txtEingabe.Text() : Text;
        if (fensterModus_) {
            ArbeitsfigurErsetzen();
        } else {
            const TrackState& t = Tracks(SpurVon(Spur));
            figur_ = t.Figur;
            ersterFrame = t.Frame;
            // Looked up only for the failure: a track whose figure does not exist ends here,
            // before any layout.
            Figures(figur_);
        }
        LaufschriftZeilenAnlegen();
        bool ersterPunkt = true;
        const double a = SchriftAbstand;
        for (long i = 1; i <= static_cast<long>(text.size()); ++i) {
            code_ = static_cast<unsigned char>(text[static_cast<std::size_t>(i - 1)]);
            w_.SetCaption("Zeichen " + std::to_string(i));
            if (code_ == 10) continue;
            if (code_ == 13) {
                LaufPunkt(zeilen.back(), lx_, ly_, 0, 11);
                zeilen.emplace_back();
                // Later lines start from the negated field 0 instead of field 2, again with U
                // taken off.
                stifte.push_back(-U - fensterWert(0));
                ersterPunkt = true;
                continue;
            }
            if (i > kZeichenPositionen) vb::Raise(vb::ErrSubscriptOutOfRange);
            const double size = Groesse();
            const double s = size / 4;
            // Taken anew for each character, because a line break grows both vectors and would
            // leave older references dangling.
            int64_t& stift = stifte.back();
            std::vector<LaufschriftPunkt>& zeile = zeilen.back();
            // Puts an unlit copy in front of the line's first point, as the morphing branch does
            // with neuerStrich.
            auto punkt = [&](double x, double y, int32_t farbe, uint8_t status) {
                if (ersterPunkt) {
                    LaufPunkt(zeile, x, y, 0, 11);
                    ersterPunkt = false;
                }
                LaufPunkt(zeile, x, y, farbe, status);
            };
            double vorschub = 0;
            if (Zeichensatz()) {
                Zeichensatzdateien::SignGlyph glyph;
                if (GlyphHolen(code_, glyph)) {
                    vorschub = glyph.Vorschub + a;
                    for (const auto& g : glyph.Punkte)
                        punkt(static_cast<double>(stift) + std::floor(g.X * size / 100),
                              std::floor(g.Y * size / 100) + static_cast<double>(basis), g.Hell ? AktuelleFarbe() : 0, 11);
                } else {
                    vorschub = kVorschubOhneGlyph;
                }
            } else if (code_ == 32) {
                // s is a quarter of the size here, so this equals the 50 * size of the morphing
                // branch.
                vorschub = 200 * s + a;
            } else {
                w_.TTF_Umriss(std::string(1, static_cast<char>(code_)));
                const long n = static_cast<long>(UmrissPunkte.size()) - 1;
                if (n < 1) vb::Raise(vb::ErrInvalidCall);
                if (size == 0) vb::Raise(vb::ErrDivisionByZero);
                double minX = s * UmrissPunkte[1].X, maxX = minX;
                for (long j = 2; j <= n; ++j) {
                    minX = std::min(minX, s * UmrissPunkte[static_cast<std::size_t>(j)].X);
                    maxX = std::max(maxX, s * UmrissPunkte[static_cast<std::size_t>(j)].X);
                }
                // The gap of 20 * s is 5 * size, the same as in the morphing branch; a single
                // point has no width and gets no gap.
                const double breite = n >= 2 ? (maxX - minX) + 20 * s : 0;
                vorschub = breite / (size / 100) + a;
                for (long j = 1; j <= n; ++j) {
                    const UmrissPunkt& u = UmrissPunkte[static_cast<std::size_t>(j)];
                    const double x = static_cast<double>(stift) + s * u.X - minX;
                    const double y = static_cast<double>(basis) - s * u.Y;
                    if (u.Art == kUmrissStart) punkt(x, y, 0, 11);
                    else if (u.Art == kUmrissKurve) punkt(x, y, AktuelleFarbe(), 10);
                    else punkt(x, y, AktuelleFarbe(), 11);
                }
            }
            w_.ZeichenVorschub(i) = vorschub;
            const double neu = std::nearbyint(static_cast<double>(stift) + vorschub * size / 100);
            // Kept within 32 bits, because the end pen is later cast to int32_t for TextStiftX.
            stift = static_cast<int64_t>(std::clamp(neu, -2147483648.0, 2147483647.0));
        }
        // On the window path a trailing line without points (the text ended with a line
        // break) makes no frames.
        if (fensterModus_ && zeilen.size() > 0 && zeilen.back().empty()) {
            zeilen.pop_back();
            stifte.pop_back();
        }
    } catch (const TextAbbruch&) {
        return;
    } catch (const vb::VbError& e) {
        Melden(e);
        return;
    } catch (const std::out_of_range&) {
        Melden(vb::VbError(vb::ErrSubscriptOutOfRange));
        return;
    }

    // The lines into LaufschriftZeilen (each with element 0 holding no point).
    const long letzteZeile = static_cast<long>(zeilen.size()) - 1;
    LaufschriftZeilen.Frames.ReDim(0, std::max(0L, letzteZeile));
    LaufschriftZeilen.Frames(0).Punkte.ReDim(0, 0);
    for (long u = 0; u <= letzteZeile; ++u) {
        auto& p = LaufschriftZeilen.Frames(u).Punkte;
        const auto& z = zeilen[static_cast<std::size_t>(u)];
        // One element more than there are points, since element 0 stays free and the points start
        // at 1.
        p.ReDim(0, static_cast<long>(z.size()));
        for (std::size_t k = 0; k < z.size(); ++k) p(static_cast<long>(k) + 1) = z[k];
    }
    w_.TextStiftX.ReDim(0, std::max(0L, letzteZeile));
    for (long u = 0; u <= letzteZeile; ++u)
        w_.TextStiftX(u) = static_cast<int32_t>(stifte[static_cast<std::size_t>(u)]);

    // The frames: each line scrolls from its start until its end pen has left the canvas.
    auto leseSchritt = [&] { return static_cast<int64_t>(std::nearbyint(vb::Val(w_.txtScrollSpeed.Text()))); };
    // Uses Val where the layout used CDbl: the fields are read again in each pass, and text that
    // is no number, such as a half-typed entry, counts as 0 and does not raise.
    auto leseFenster = [&](int i) {
        return static_cast<int32_t>(std::nearbyint(std::clamp(vb::Val(w_.txtFenster(i).Text()), -2147483648.0, 2147483647.0)));
    };
    int64_t schritt = leseSchritt();
    long frameNr = ersterFrame;
    bool zuViele = false;
    // Every pass lets window messages run, and a figure load or library scan among them may
    // reallocate the figure table or take the target figure away: the figure is looked up
    // anew after each pass, never held across one.
    auto zielFigur = [this]() -> Figure* {
        const bool da = Figures.IsDimensioned() && figur_ >= Figures.LBound() && figur_ <= Figures.UBound();
        return da ? &Figures(figur_) : nullptr;
    };
    for (long u = 0; u <= letzteZeile && !zuViele; ++u) {
        w_.SetCaption(" Laufschrift Framenummer " + std::to_string(u) + " von " + std::to_string(letzteZeile));
        // The shift that brings the end pen to -32767, the left side of the canvas: an end pen at
        // 5000 gives E = -37767, and 5000 - 37767 = -32767.
        const int64_t E = -stifte[static_cast<std::size_t>(u)] - 32767;
        // Fixed for the whole line. The field is read again in each pass, so a new speed takes
        // effect with the next line. A line skipped for its step makes no pass, so the lines after
        // it are skipped too.
        const int64_t zeilenSchritt = schritt;
        // A step of 0 or more never reaches the end: no frames for this line.
        if (zeilenSchritt >= 0) continue;
        for (int64_t shift = U; shift >= E; shift += zeilenSchritt) {
            if (frameNr > kFrameGrenze) {
                // Stops the outer loop as well. The frames made so far stay, and the build is
                // finished as usual.
                zuViele = true;
                rt::MsgBox(TextNr(kTextZuVieleFrames));
                break;
            }
            rt::DoEvents();
            schritt = leseSchritt();
            // Grows from 0 towards U - E as the shift falls, separately for each line.
            Modul_Global::FortschrittAnzeigen(static_cast<double>(U - shift), static_cast<double>(U - E), TextNr(kTextLaufschrift));
            Figure* fig = zielFigur();
            if (!fig) {
                // The figure went away meanwhile: the run ends with the failure message.
                Modul_Global::FortschrittAnzeigen(1, 1, "");
                Melden(vb::VbError(vb::ErrSubscriptOutOfRange));
                return;
            }
            // Only ever grows the figure. In caller mode existing frames are filled first: with
            // frames 0 to 4 and a start at 3, frames 3 and 4 are reused and 5 is new.
            if (fig->Frames.UBound() < frameNr) {
                const long alt = fig->Frames.UBound();
                fig->Frames.ReDimPreserve(0, frameNr);
                for (long f = alt + 1; f <= frameNr; ++f) fig->Frames(f) = NurUrsprung();
            }
            // Set afresh in each pass, so nothing the call may leave in dx or dy carries over to
            // the next frame.
            int32_t dx = static_cast<int32_t>(std::clamp<int64_t>(shift, INT32_MIN, INT32_MAX)), dy = 0;
            if (!Modul_Global::LaufschriftInFieldCheck(static_cast<int32_t>(figur_), static_cast<int32_t>(frameNr),
                                                       static_cast<int32_t>(u), leseFenster(0), leseFenster(1),
                                                       leseFenster(2), leseFenster(3), dx, dy))
                rt::MsgBox("Fehler # Error during Laufschrift Infield Check");
            // Runs on across the lines, so the second line's frames follow directly after the
            // first line's.
            ++frameNr;
        }
    }
    Modul_Global::FortschrittAnzeigen(1, 1, "");
    if (fensterModus_) frmHaupt.scrFrame.SetValue(0);
    // Looked up once more, because the passes and the slider change above may have run other code.
    const Figure* fig = zielFigur();
    if (!fig) {
        Melden(vb::VbError(vb::ErrSubscriptOutOfRange));
        return;
    }
    frmHaupt.scrFrame.SetMax(static_cast<int>(std::min(fig->Frames.UBound(), kFrameGrenze)));
    Abschliessen(figur_, c0, false);
}

} // namespace

void FrmZeichensatz::TextErstellen(const std::string& Text, const std::string& VerschiebungX,
                                   const std::string& VerschiebungY, const std::string& Spur) {
    // Recorded before the check below, so a request that arrives during a build is kept in the
    // list although it builds nothing.
    TextAuftraege.push_back({Text, VerschiebungX, VerschiebungY, Spur});
    // A second build while one makes frames would share figure 0 and the running-text lines.
    if (TextWirdErstellt) return;
    TextWirdErstellt = true;
    // The destructor clears the flag on every way out, an exception included; otherwise one failed
    // build would block the later ones.
    struct Ende {
        bool& f;
        ~Ende() { f = false; }
    } ende{TextWirdErstellt};
    TextBau(*this).Lauf(Text, VerschiebungX, VerschiebungY, Spur);
    // Caller mode and a build that ended early leave the window loaded (window mode unloads
    // it): its title and preview come back.
    if (IsLoaded()) rt::ResumeNext([this] { TitelUndVorschauZurueck(); });
}
