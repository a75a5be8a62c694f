// The options' other sections: language and colour-choice style, start folders, monitor and
// show-time switches, the playlist path prefix, the switch-off time, the colour correction's
// levels, corner correction, skin, colour power limit and several single switches. The load
// reads them in its language step and inside the general block; the full save writes them in
// its step 11, around the DMX and lock keys.
#include "editor/settings/SettingsFile.h"
#include "editor/settings/SettingsPass.h"

#include "editor/core/Globals.h"
#include "editor/core/INI_Schreiben_Lesen.h"
#include "editor/core/Modul_Global.h"
#include "editor/live/LiveKeys.h"
#include "editor/media/MediaData.h"
#include "editor/options/OptionsLock.h"
#include "editor/options/ProjectorSettings.h"
#include "editor/options/formOptionen.h"
#include "editor/playlist/PlaylistData.h"
#include "editor/shell/frmHaupt.h"
#include "platform/vb/Numbers.h"

namespace Einstellungsdatei {
namespace {

// Carries option controls and global values to and from their settings sections. Apart from the
// colour levels and the skin, the reads pass the present value as the fallback, so a missing key
// leaves things as they were. Key builders and field tables are shared by load and save, which
// keeps the odd spellings identical on both sides. Some loads then bring the windows in line:
// colour panels, folder labels and the main window's copy of a check box follow the values just
// read. Start folders go from slots to labels on load, but from labels to the file on save.
constexpr const char* kSonstigeSettings = "Optionen_SonstigeSettings";
constexpr const char* kSonstigesAbschnitt = "Sonstiges";
constexpr const char* kStandardPfade = "StandardPfade";
constexpr const char* kFarbkorrektur = "Farbkorrektur";
// Sections with nearly equal names are separate: "Optionen_Sonstiges_2", "OptionenSonstige2" and
// "Optionen Sonstige 2" each hold their own keys, so tidying a spelling would cut off values
// already stored.
constexpr const char* kSonstiges2 = "Optionen_Sonstiges_2";
constexpr const char* kVerschiebung = "Hardware_AusgabeVerschiebung";
constexpr const char* kOptionenSonstige2 = "OptionenSonstige2";
constexpr const char* kStartFenster = "StartFensterAuswahl";
constexpr const char* kOptSonstige2Blank = "Optionen Sonstige 2";
constexpr const char* kOptSonstigeBlank = "Optionen Sonstige";
constexpr const char* kOptionenFarbkorrektur = "OptionenFarbkorrektur";
// The settings routine's answer for a missing text key with an empty default.
constexpr const char* kKeinWert = "<no value>";

constexpr int kLetzteSprache = 9;
// Last index, included by the loops: slots 0 to 10 are loaded, but only 0 to 6 are shown in labels
// and written back by the save.
constexpr int kLetzterStartPfad = 10;
constexpr int kLetztesStartPfadLabel = 6;

// The key is plain text that looks like a control's name. Renaming the control must leave this
// text alone, or stored choices are no longer found.
std::string SpracheSchluessel(int i) { return "formOptionen.OptLanguage" + Index(i) + ".Value"; }
std::string FarbwahlSchluessel(int i) { return "formOptionen.optFarbwahlArt" + Index(i) + ".Value"; }
// "StartPfad0)" … as the file spells it: no opening parenthesis.
std::string StartPfadSchluessel(int i) { return "StartPfad" + std::to_string(i) + ")"; }

// One channel's four levels of the colour correction.
struct FarbKanal {
    // Stands in the key between the leading blank and the kind of level.
    const char* Buchstabe;
    ProAusgabeByte* Min;
    ProAusgabeByte* Max;
    // Input position of the curve's middle knot, held within 1 to 254 by the load.
    ProAusgabeByte* Position;
    // Defaults to the mean of Min and Max, so it is loaded after both.
    ProAusgabeByte* Mitte;
};
// The load goes through the channels as R, G, B; the save walks the table backwards for Min and
// Max.
const FarbKanal kFarbKanaele[] = {
    {"R", &R_Min_Farbkorrektur, &R_Max_Farbkorrektur, &R_Mid_Position, &R_mid_Farbkorrektur},
    {"G", &G_Min_Farbkorrektur, &G_Max_Farbkorrektur, &G_Mid_Position, &G_mid_Farbkorrektur},
    {"B", &B_Min_Farbkorrektur, &B_Max_Farbkorrektur, &B_Mid_Position, &B_mid_Farbkorrektur},
};
// Every key begins with one blank.
std::string FarbSchluessel(const FarbKanal& k, const char* Art, long o) {
    return std::string(" ") + k.Buchstabe + Art + Index(o);
}

// The eight corner fields in the order the section keeps them.
struct EckFeld {
    const char* Name;
    // A pointer to member, so one loop can reach all eight fields of an output's EckVerschiebung.
    int32_t EckVerschiebung::*Feld;
};
// Name and member must agree in each row. Load and save share the pair, so a mismatch would
// survive a round trip unnoticed, yet put values from existing files into the wrong corner.
const EckFeld kEckFelder[] = {
    {".UL_x", &EckVerschiebung::UL_x}, {".UL_y", &EckVerschiebung::UL_y}, {".OL_x", &EckVerschiebung::OL_x},
    {".OL_y", &EckVerschiebung::OL_y}, {".UR_x", &EckVerschiebung::UR_x}, {".UR_y", &EckVerschiebung::UR_y},
    {".OR_x", &EckVerschiebung::OR_x}, {".OR_y", &EckVerschiebung::OR_y},
};
std::string EckSchluessel(long o, const EckFeld& f) { return "Verzerrungs_Verschiebung" + Index(o) + f.Name; }
// The blank before the index belongs to the key.
std::string CymSchluessel(long o) { return "MaximalCYMPower " + Index(o); }

struct KastenSchluessel {
    rt::CheckBox* Kasten;
    const char* Abschnitt;
    const char* Schluessel;
};

// The box's present value serves as the fallback, so a missing key sets the box to what it already
// shows.
void KastenLesen(rt::CheckBox& Kasten, const char* Abschnitt, const std::string& Schluessel) {
    Anweisung([&] { Kasten.SetValue(vb::CInt(LeseZahl(Abschnitt, Schluessel, Kasten.Value()))); });
}

// A middle position of 0 or 255 would give the curve two knots at one input, where its
// build stops half-way: it is kept one step inside.
uint8_t MittelpositionBegrenzt(uint8_t Wert) {
    // Only the two ends move: 0 becomes 1, 255 becomes 254, and a value such as 128 passes
    // unchanged.
    if (Wert == 0) return 1;
    if (Wert == 255) return 254;
    return Wert;
}

} // namespace

// Each language button has its own flag in the file rather than one stored number, and falls back
// to its own present state.
void SprachEinstellungLaden() {
    for (int i = 0; i <= kLetzteSprache; ++i)
        Anweisung([i] {
            rt::OptionButton& o = formOptionen.OptLanguage(i);
            o.SetValue(LeseFlag(kSonstigeSettings, SpracheSchluessel(i), o.Value()));
        });
}

// The boxes themselves hold these settings; SonstigeOptionenSpeichern later takes the numbers
// straight from them.
void MonitorSchalterLaden() {
    FormOptionen& f = formOptionen;
    KastenLesen(f.checkAutoMonitorSchwarz, kSonstigesAbschnitt, "CheckAutoMonitorSchwarz");
    KastenLesen(f.checkAutoMonitorStandBy, kSonstigesAbschnitt, "CheckAutoMonitorStandBy");
    KastenLesen(f.checkMausKeyboardAus, kSonstigesAbschnitt, "checkMausKeyboardAus");
    KastenLesen(f.checkWriteUndos, kSonstigesAbschnitt, "WriteUndoFiles");
}

void FarbwahlArtLaden() {
    for (int i = 0; i <= 1; ++i)
        Anweisung([i] {
            rt::OptionButton& o = formOptionen.optFarbwahlArt(i);
            o.SetValue(LeseFlag(kSonstigeSettings, FarbwahlSchluessel(i), o.Value()));
        });
    // Must follow the loop above, because the panels go by the final state of button 0: on shows
    // frmColor and the three axis buttons, off shows frmFarbkreisColor instead.
    Anweisung([] {
        const bool palette = formOptionen.optFarbwahlArt(0).Value();
        frmHaupt.frmColor.SetVisible(palette);
        frmHaupt.frmFarbkreisColor.SetVisible(!palette);
        for (int i = 0; i <= 2; ++i) frmHaupt.OptFarbAchse(i).SetVisible(palette);
    });
}

// Fills the slots first and the labels second, so a label shows the folder in use and not a
// rejected entry from the file.
void StartPfadeLaden() {
    for (int i = 0; i <= kLetzterStartPfad; ++i)
        Anweisung([i] {
            // A missing key keeps the slot (the start-up may have put the sample show there).
            const std::string pfad = LeseText(kStandardPfade, StartPfadSchluessel(i), StartPfad(i));
            // A folder that no longer exists is ignored and the slot keeps its former path. For
            // slots 0 to 6 that path also reaches the label, and so replaces the stale entry at
            // the next save.
            if (Modul_Global::OrdnerExistiert(pfad)) StartPfad(i) = pfad;
        });
    // The page's labels show slots 0 … 6 (the full save stores the labels).
    for (int i = 0; i <= kLetztesStartPfadLabel; ++i)
        Anweisung([i] { formOptionen.lblStartPfad(i).SetCaption(StartPfad(i)); });
}

// Per output the order is fixed by the last step: Min and Max must be in their tables before the
// default for Mitte can be worked out from them. Missing keys give 0, 255 and 128 for Min, Max and
// Position, whatever the tables held before.
void FarbkorrekturLaden() {
    for (long o = 0; o <= kLetzterAusgabeWeg; ++o) {
        for (const FarbKanal& k : kFarbKanaele)
            Anweisung([&k, o] { (*k.Min)(o) = vb::CByte(LeseZahl(kFarbkorrektur, FarbSchluessel(k, "_Min_Farbkorrektur", o), 0)); });
        for (const FarbKanal& k : kFarbKanaele)
            Anweisung([&k, o] { (*k.Max)(o) = vb::CByte(LeseZahl(kFarbkorrektur, FarbSchluessel(k, "_Max_Farbkorrektur", o), 255)); });
        for (const FarbKanal& k : kFarbKanaele)
            Anweisung([&k, o] {
                (*k.Position)(o) = MittelpositionBegrenzt(vb::CByte(LeseZahl(kFarbkorrektur, FarbSchluessel(k, "_Mid_Position", o), 128)));
            });
        // With Min 0 and Max 255 the mean is 127.5 and the default becomes 128; with Min 10 and
        // Max 255 it is 132.5 and becomes 132. A stored key takes precedence over this mean.
        for (const FarbKanal& k : kFarbKanaele)
            Anweisung([&k, o] {
                // The mean of the levels just read, halves to even (CByte rounds so).
                const double mitte = vb::CByte((static_cast<double>((*k.Max)(o)) + (*k.Min)(o)) / 2.0);
                (*k.Mitte)(o) = vb::CByte(LeseZahl(kFarbkorrektur, FarbSchluessel(k, "_mid_Farbkorrektur", o), mitte));
            });
    }
}

void PlayListPfadPrefixLaden() {
    PlayListPfadPrefix = LeseText(kSonstigesAbschnitt, "PlayListPfadPrefix", PlayListPfadPrefix);
    // Without this the marker text itself would be kept as the prefix and written back by the next
    // save.
    if (PlayListPfadPrefix == kKeinWert) PlayListPfadPrefix.clear();
}

// Restores the two time lists by position, not by text, so reordering the entries of either list
// would change the meaning of stored settings.
void AbschaltzeitLaden() {
    FormOptionen& f = formOptionen;
    Anweisung([] { formOptionen.LstZeit.SetListIndex(vb::CInt(LeseZahl(kSonstigesAbschnitt, "formOptionen.LstZeit.ListIndex", formOptionen.LstZeit.ListIndex()))); });
    Anweisung([] { formOptionen.lstMin.SetListIndex(vb::CInt(LeseZahl(kSonstigesAbschnitt, "formOptionen.LstMin.ListIndex", formOptionen.lstMin.ListIndex()))); });
    KastenLesen(f.checkZeigeAktuellenFrameInFigureditor, kSonstiges2, "formoptionen.checkZeigeAktuellenFrameInFigureditor.Value");
    // The main window has a second box for the same option; it copies the first one and therefore
    // has to come after its read.
    Anweisung([] { frmHaupt.checkZeigeAktuellenFrameInFigureditor2.SetValue(formOptionen.checkZeigeAktuellenFrameInFigureditor.Value()); });
}

// Reads the same values that SonstigeOptionenNachDmxSpeichern writes, except for the playlist
// prefix and the two time lists, which have loads of their own.
void AusgabeVerschiebungUndSkinnLaden() {
    FormOptionen& f = formOptionen;
    for (long o = 0; o <= kLetzterAusgabeWeg; ++o)
        for (const EckFeld& e : kEckFelder)
            Anweisung([&e, o] {
                // One reference serves as both fallback and target, so a missing key leaves that
                // single corner value alone while its neighbours may still change.
                int32_t& feld = VerzerrungsVerschiebung(o).*e.Feld;
                feld = vb::CLng(LeseZahl(kVerschiebung, EckSchluessel(o, e), feld));
            });
    KastenLesen(f.checkPlaySchnellstart, kOptionenSonstige2, "CheckPlaySchnellstart.value");
    // The skin values are read by SkinnLesen, which gets the source file directly instead of going
    // through LeseZahl.
    Anweisung([] { SkinnLesen(IniQuellDatei); });
    Anweisung([] { WaveVorschub = vb::CInt(LeseZahl("WaveVorschub", "WaveVorschub", WaveVorschub)); });
    KastenLesen(f.checkZeigeAuswahlStartfenster, kStartFenster, "formOptionen.checkZeigeAuswahlStartfenster.Value");
    KastenLesen(f.check_LoadDefaultLive, kStartFenster, "formOptionen.check_LoadDefaultLive.Value");
    KastenLesen(f.check_LoadDefaultFigureneditor, kStartFenster, "formOptionen.check_LoadDefaultFigureneditor.Value");
    KastenLesen(f.checkPruefeFigurenPfadEnde, kOptSonstige2Blank, "formOptionen.checkPruefeFigurenPfadEnde.value");
    Anweisung([] {
        // Stored as a number: 0 is off and any other value counts as on, while the save writes
        // only 0 or 1.
        LiveLayoutLikeTastatur = LeseZahl(kOptSonstige2Blank, "LiveLayoutLikeTastatur", LiveLayoutLikeTastatur ? 1 : 0) != 0;
    });
    Anweisung([] { DefaultLiveShowPfad = LeseText(kOptSonstige2Blank, "DefaultLiveShow_Pfad_und_Dateiname", DefaultLiveShowPfad); });
}

// Loads the colour power limits as well as the device count; FarbkorrekturSpeichern is the
// matching save.
void MaxDeviceCountLaden() {
    Anweisung([] {
        // Read as a whole number straight from IniQuellDatei, then narrowed by CInt, which takes a
        // double.
        MLD_MaxDeviceCount = vb::CInt(static_cast<double>(
            INI_Schreiben_Lesen::IniGetLong(kOptSonstigeBlank, "MLD_MaxDeviceCount", MLD_MaxDeviceCount, IniQuellDatei)));
    });
    for (long o = 0; o <= kLetzterAusgabeWeg; ++o)
        Anweisung([o] { MaximalCYMPower(o) = vb::CInt(LeseZahl(kOptionenFarbkorrektur, CymSchluessel(o), MaximalCYMPower(o))); });
}

// First half of this group's save. Most values come from the controls, so a change made only to a
// start folder slot is not written, whereas the colour levels come from their tables.
void SonstigeOptionenSpeichern() {
    FormOptionen& f = formOptionen;
    for (int i = 0; i <= kLetzteSprache; ++i) SchreibeFlag(kSonstigeSettings, SpracheSchluessel(i), f.OptLanguage(i).Value());
    for (int i = 0; i <= 1; ++i) SchreibeFlag(kSonstigeSettings, FarbwahlSchluessel(i), f.optFarbwahlArt(i).Value());
    // The labels, not the slots: a folder a file dialog stored at run time is not kept.
    for (int i = 0; i <= kLetztesStartPfadLabel; ++i)
        SchreibeText(kStandardPfade, StartPfadSchluessel(i), f.lblStartPfad(i).Caption());
    // Each output's block runs Min and Max in the order B, G, R, then Position and Mitte in the
    // order R, G, B. The load looks values up by key and does not depend on this.
    for (long o = 0; o <= kLetzterAusgabeWeg; ++o) {
        for (auto k = std::rbegin(kFarbKanaele); k != std::rend(kFarbKanaele); ++k)
            SchreibeZahl(kFarbkorrektur, FarbSchluessel(*k, "_Min_Farbkorrektur", o), (*k->Min)(o));
        for (auto k = std::rbegin(kFarbKanaele); k != std::rend(kFarbKanaele); ++k)
            SchreibeZahl(kFarbkorrektur, FarbSchluessel(*k, "_Max_Farbkorrektur", o), (*k->Max)(o));
        for (const FarbKanal& k : kFarbKanaele) SchreibeZahl(kFarbkorrektur, FarbSchluessel(k, "_Mid_Position", o), (*k.Position)(o));
        for (const FarbKanal& k : kFarbKanaele) SchreibeZahl(kFarbkorrektur, FarbSchluessel(k, "_mid_Farbkorrektur", o), (*k.Mitte)(o));
    }
    SchreibeZahl(kSonstigesAbschnitt, "CheckAutoMonitorSchwarz", f.checkAutoMonitorSchwarz.Value());
    SchreibeZahl(kSonstigesAbschnitt, "CheckAutoMonitorStandBy", f.checkAutoMonitorStandBy.Value());
    SchreibeZahl(kSonstigesAbschnitt, "CheckMausKeyboardAus", f.checkMausKeyboardAus.Value());
    SchreibeZahl(kSonstigesAbschnitt, "WriteUndoFiles", f.checkWriteUndos.Value());
    SchreibeZahl(kSonstiges2, "formoptionen.checkZeigeAktuellenFrameInFigureditor.Value",
                 f.checkZeigeAktuellenFrameInFigureditor.Value());
}

// Second half of the save, separate so that the caller can write other keys between the two. Boxes
// and lists are read from the options window, the rest from global values.
void SonstigeOptionenNachDmxSpeichern() {
    FormOptionen& f = formOptionen;
    SchreibeText(kSonstigesAbschnitt, "PlayListPfadPrefix", PlayListPfadPrefix);
    SchreibeZahl(kSonstigesAbschnitt, "formOptionen.LstZeit.ListIndex", f.LstZeit.ListIndex());
    SchreibeZahl(kSonstigesAbschnitt, "formOptionen.LstMin.ListIndex", f.lstMin.ListIndex());
    for (long o = 0; o <= kLetzterAusgabeWeg; ++o)
        for (const EckFeld& e : kEckFelder) SchreibeZahl(kVerschiebung, EckSchluessel(o, e), VerzerrungsVerschiebung(o).*e.Feld);
    SchreibeZahl(kOptionenSonstige2, "CheckPlaySchnellstart.value", f.checkPlaySchnellstart.Value());
    // SkinnSchreiben supplies section, key and value; the callback only passes them on, so the
    // skin is stored through the same SchreibeLong as the device count.
    SkinnSchreiben([](const char* Abschnitt, const char* Schluessel, int32_t Wert) { SchreibeLong(Abschnitt, Schluessel, Wert); });
    SchreibeZahl("WaveVorschub", "WaveVorschub", WaveVorschub);
    SchreibeZahl(kStartFenster, "formOptionen.checkZeigeAuswahlStartfenster.Value", f.checkZeigeAuswahlStartfenster.Value());
    SchreibeZahl(kStartFenster, "formOptionen.check_LoadDefaultLive.Value", f.check_LoadDefaultLive.Value());
    SchreibeZahl(kStartFenster, "formOptionen.check_LoadDefaultFigureneditor.Value", f.check_LoadDefaultFigureneditor.Value());
    SchreibeZahl(kOptSonstige2Blank, "formOptionen.checkPruefeFigurenPfadEnde.value", f.checkPruefeFigurenPfadEnde.Value());
    SchreibeZahl(kOptSonstige2Blank, "LiveLayoutLikeTastatur", LiveLayoutLikeTastatur ? 1 : 0);
    SchreibeText(kOptSonstige2Blank, "DefaultLiveShow_Pfad_und_Dateiname", DefaultLiveShowPfad);
}

// Writes the power limits and the device count, not the Min, Max, Position and Mitte levels, which
// SonstigeOptionenSpeichern stores in a different section. A new value read in MaxDeviceCountLaden
// needs its counterpart here.
void FarbkorrekturSpeichern() {
    for (long o = 0; o <= kLetzterAusgabeWeg; ++o) SchreibeZahl(kOptionenFarbkorrektur, CymSchluessel(o), MaximalCYMPower(o));
    SchreibeLong(kOptSonstigeBlank, "MLD_MaxDeviceCount", MLD_MaxDeviceCount);
}

} // namespace Einstellungsdatei
