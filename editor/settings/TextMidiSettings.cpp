// The first sections of the load pass: the key-release switch, the text tool's options (the
// text page's boxes, the sign-font folders, the font), the printer measures, the MIDI devices
// and the DMX pass-through.
#include "editor/settings/SettingsFile.h"
#include "editor/settings/SettingsPass.h"

#include "editor/core/Globals.h"
#include "editor/live/LiveValues.h"
#include "editor/live/MIDISetupForm.h"
#include "editor/options/formOptionen.h"
#include "editor/sequencer/frmSequenzer.h"
#include "editor/text/SignFontFiles.h"
#include "editor/text/frmZeichensatz.h"
#include "platform/gfx/Font.h"
#include "platform/forms/EventLoop.h"
#include "platform/vb/Numbers.h"
#include "platform/vb/FileSystem.h"
#include "platform/vb/Strings.h"

#include <filesystem>
#include <system_error>

namespace Einstellungsdatei {
namespace {

constexpr const char* kTasteLoesen = "IgnoreNoteOfValue";
constexpr const char* kTextSmsOptionen = "Optionen_Text_SMS";
// Two sections: the first (spelled "Keyborad") holds the boxes and device names, the second
// only the pass-through switch. Names under the second are not read.
constexpr const char* kMidi = "Optionen_Midi,Printer,Keyborad";
constexpr const char* kMidiDurchleiten = "Optionen_midi,Printer,Keyboard";
constexpr const char* kDurchleiten = "formoptionen.CheckDMXThrou.Value";
// "SchriftartGroeße" as the file spells it (Windows-1252).
constexpr const char* kSchriftGroesseSchluessel = "SchriftartGroe\xDF" "e";
// The font the index defaults to.
constexpr const char* kStandardSchrift = "Arial";

std::string TextSchluessel(const char* Name, int i) { return std::string("formOptionen.") + Name + Index(i) + ".Text"; }
std::string WertSchluessel(const char* Name, int i) { return std::string("formOptionen.") + Name + Index(i) + ".Value"; }

// Whether entry i of the text window's font list builds text on this machine: an installed
// family is listed because it is installed; a sign font needs glyph files in its folder.
bool SchriftDa(const rt::ListBox& liste, int i) {
    if (i < 0 || i >= liste.ListCount()) return false;
    const std::string eintrag = liste.List(i);
    if (!Zeichensatzdateien::IstZeichensatzEintrag(eintrag)) return true;
    const std::string ordner =
        vb::ExistingPath(formOptionen.txtPfadBuchstaben(Zeichensatzdateien::OrdnerNummerVonEintrag(eintrag)).Text());
    std::error_code fehler;
    for (std::filesystem::directory_iterator d(ordner, fehler), ende; !fehler && d != ende; d.increment(fehler))
        if (vb::MatchFilePattern(d->path().filename().string(), "*.sgn") && d->is_regular_file(fehler)) return true;
    return false;
}

void TextLaden(const char* Abschnitt, const std::string& Schluessel, rt::TextBox& Box) {
    Anweisung([&] { Box.SetText(LeseText(Abschnitt, Schluessel, Box.Text())); });
}

// The font folders in the order the file keeps them.
constexpr int kBuchstabenReihenfolge[] = {0, 2, 1};

} // namespace

void TasteLoesenLaden() {
    Anweisung([] {
        // The menu entry "uses key releases" shows the flag's inverse.
        TasteLoesenIgnorieren = LeseZahl(kTasteLoesen, "IgnoreNoteOf", TasteLoesenIgnorieren ? 1 : 0) != 0;
        frmSequenzer.mnuTasteLoesen.SetChecked(!TasteLoesenIgnorieren);
    });
}

void TasteLoesenSpeichern() { SchreibeZahl(kTasteLoesen, "IgnoreNoteOf", TasteLoesenIgnorieren ? 1 : 0); }

void TextSmsOptionenLaden() {
    for (int i = 0; i <= 4; ++i) TextLaden(kTextSmsOptionen, TextSchluessel("txtLage", i), formOptionen.txtLage(i));
    for (int i = 0; i <= 1; ++i)
        Anweisung([i] {
            rt::CheckBox& box = formOptionen.checkAbs(i);
            box.SetValue(vb::CInt(LeseZahl(kTextSmsOptionen, WertSchluessel("checkAbs", i), box.Value())));
        });
    TextLaden(kTextSmsOptionen, "formOptionen.txtMaxZeichenZahl.Text", formOptionen.txtMaxZeichenZahl);
    TextLaden(kTextSmsOptionen, "formOptionen.txtFramesProSekunde.Text", formOptionen.txtFramesProSekunde);
    for (int i : kBuchstabenReihenfolge)
        Anweisung([i] {
            formOptionen.txtPfadBuchstaben(i).SetText(LeseText(kTextSmsOptionen, TextSchluessel("txtPfadBuchstaben", i),
                                                               FormOptionen::BuchstabenStandardOrdner(i)));
        });
    TextLaden(kTextSmsOptionen, "formOptionen.txtPfadTexte.Text", formOptionen.txtPfadTexte);

    Anweisung([] {
        SchriftartGroesse = vb::CStr(static_cast<float>(LeseZahl(kTextSmsOptionen, kSchriftGroesseSchluessel, vb::Val(SchriftartGroesse))));
        frmZeichensatz.txtSize.SetText(SchriftartGroesse);
    });
    Anweisung([] { SchriftartQualitaet = vb::CInt(LeseZahl(kTextSmsOptionen, "SchriftartQualitaet", 1)); });
    Anweisung([] { SchriftAbstand = vb::CInt(LeseZahl(kTextSmsOptionen, "SchriftAbstand", 0)); });
    // Outside the bars' ranges (0 … 5000, 1 … 10): the load's error path.
    Anweisung([] { frmZeichensatz.scrAbstand.SetValue(SchriftAbstand); });
    Anweisung([] { frmZeichensatz.HScroll1.SetValue(SchriftartQualitaet); });
    Anweisung([] {
        rt::ListBox& liste = frmZeichensatz.List1;
        const auto eintragVon = [&](const std::string& schrift) {
            for (int i = 0; i < liste.ListCount(); ++i)
                if (vb::EqualNoCase(liste.List(i), schrift) && !Zeichensatzdateien::IstZeichensatzEintrag(liste.List(i)))
                    return i;
            return -1;
        };
        int standard = -1;
        for (int i = 0; i < liste.ListCount() && standard < 0; ++i)
            if (liste.List(i) == kStandardSchrift) standard = i;
        // A system without the font takes the installed family closest to it (the
        // metric-compatible one where installed), not the list's first entry.
        if (standard < 0)
            if (const std::string ersatz = gfx::Font::ClosestFamily(kStandardSchrift); !ersatz.empty())
                standard = eintragVon(ersatz);
        if (standard >= 0) SchriftartIndex = static_cast<int16_t>(standard);
        SchriftartIndex = vb::CInt(LeseZahl(kTextSmsOptionen, "SchriftartIndex", SchriftartIndex));
        // A stored index that names no font of this machine (a sign font without its glyphs,
        // an index beyond the list: a settings file of an older install keeps entry 0) takes the
        // closest installed font as well, rather than a box for every character.
        if (standard >= 0 && !SchriftDa(liste, SchriftartIndex)) SchriftartIndex = static_cast<int16_t>(standard);
    });
    // Reading these keys loaded the text window, which selected the index it had then: the
    // index read here becomes its choice, which the play loop's clock and count-down build
    // with and the window's close stores again.
    Anweisung([] {
        rt::ListBox& liste = frmZeichensatz.List1;
        if (SchriftartIndex >= 0 && SchriftartIndex < liste.ListCount()) liste.SetListIndex(SchriftartIndex);
    });
}

void TextSmsOptionenSpeichern() {
    for (int i = 0; i <= 4; ++i) SchreibeText(kTextSmsOptionen, TextSchluessel("txtLage", i), formOptionen.txtLage(i).Text());
    for (int i = 0; i <= 1; ++i) SchreibeZahl(kTextSmsOptionen, WertSchluessel("checkAbs", i), formOptionen.checkAbs(i).Value());
    SchreibeText(kTextSmsOptionen, "formOptionen.txtMaxZeichenZahl.Text", formOptionen.txtMaxZeichenZahl.Text());
    SchreibeText(kTextSmsOptionen, "formOptionen.txtFramesProSekunde.Text", formOptionen.txtFramesProSekunde.Text());
    for (int i : kBuchstabenReihenfolge)
        SchreibeText(kTextSmsOptionen, TextSchluessel("txtPfadBuchstaben", i), formOptionen.txtPfadBuchstaben(i).Text());
    SchreibeText(kTextSmsOptionen, "formOptionen.txtPfadTexte.Text", formOptionen.txtPfadTexte.Text());
}

void MidiOptionenLaden() {
    for (int i = 0; i <= 1; ++i) TextLaden(kMidi, TextSchluessel("txtOptionenMidi", i), formOptionen.txtOptionenMidi(i));
    Anweisung([] { MidiInName = LeseText(kMidi, TextSchluessel("txtOptionenMidi", 2), MidiInName); });
    Anweisung([] { MidiOutName = LeseText(kMidi, TextSchluessel("txtOptionenMidi", 3), MidiOutName); });
    // Loading the dialog matches the names in its device lists (once: a dialog loaded before
    // keeps its choice).
    Anweisung([] { MIDISetupForm.Show(); });
    Anweisung(rt::DoEvents);
    Anweisung([] {
        rt::CheckBox& box = formOptionen.CheckDMXThrou;
        box.SetValue(vb::CInt(LeseZahl(kMidiDurchleiten, kDurchleiten, box.Value())));
    });
    Anweisung([] { MIDISetupForm.cmdOK_Click(); });
}

void MidiOptionenSpeichern() {
    for (int i = 0; i <= 1; ++i) SchreibeText(kMidi, TextSchluessel("txtOptionenMidi", i), formOptionen.txtOptionenMidi(i).Text());
    // Boxes 2 and 3 only show the devices; the names are what is kept.
    SchreibeText(kMidi, TextSchluessel("txtOptionenMidi", 2), MidiInName);
    SchreibeText(kMidi, TextSchluessel("txtOptionenMidi", 3), MidiOutName);
    SchreibeZahl(kMidiDurchleiten, kDurchleiten, formOptionen.CheckDMXThrou.Value());
}

} // namespace Einstellungsdatei
