// The skin on the options window: every control by its kind's pair of skin colours, the
// output rows of the routing matrix in alternating colours, and last the colour table.
#include "editor/options/OptionsLock.h"
#include "editor/options/SkinFile.h"
#include "editor/options/formOptionen.h"
#include "platform/forms/Containers.h"
#include "platform/forms/Graphics.h"

#include <map>
#include <string>
#include <vector>

namespace {

// A role names a colour pair, not a kind of control: frames, labels, pictures and lines share
// Fenster. A new role needs its own case in OptSkinPaarDer, or its controls fall back to the
// window pair.
enum class OptSkinRolle { Fenster, Text, Liste, Check, Option, Schliessen, Sonstige };

// One row of the assignment: a control or control array by name, the elements it covers
// (none listed: all of them) and the pair of skin colours it takes.
struct OptSkinZeile {
    // Compared byte for byte with the control's Name(), so case and umlaut encoding must match the
    // declaration exactly.
    const char* name;
    // Control array indexes, compared with the control's Index(). An element that is not listed
    // keeps the colours it has.
    std::vector<int> elemente;
    OptSkinRolle rolle;
};

// Both ends are included: 0 to 4 gives 0, 1, 2, 3, 4. If von is greater than bis the result is
// empty, and an empty list in a table row means all elements.
std::vector<int> OptSkinVonBis(int von, int bis) {
    std::vector<int> v;
    for (int i = von; i <= bis; ++i) v.push_back(i);
    return v;
}

// Names as the window declares them (Windows-1252). A name the window does not hold (yet) is
// passed over.
const std::vector<OptSkinZeile>& OptSkinTabelle() {
    using R = OptSkinRolle;
    // Built once, on the first call, and handed out by reference afterwards. It holds names and
    // roles but no colours, so a changed skin needs no rebuild.
    static const std::vector<OptSkinZeile> tabelle = [] {
        std::vector<OptSkinZeile> t;
        // The empty element list makes each of these rows cover every control of that name.
        auto alle = [&t](R rolle, std::initializer_list<const char*> namen) {
            for (const char* n : namen) t.push_back({n, {}, rolle});
        };
        // For arrays where only certain indexes are to be coloured; the list must not be empty, or
        // the row would cover the whole array.
        auto teil = [&t](R rolle, const char* name, std::vector<int> elemente) {
            t.push_back({name, std::move(elemente), rolle});
        };
        // frames
        teil(R::Fenster, "RahmenOptionen", {0, 1, 3, 4, 5, 6, 7, 8, 9, 10});
        teil(R::Fenster, "Frame1", OptSkinVonBis(0, 4));
        alle(R::Fenster, {"Frame2", "Frame3", "Frame4", "Frame5", "Frame6", "Frame7", "Frame8", "Frame9", "Frame10",
                          "Frame11", "Frame12", "Frame13", "Frame14", "Frame15", "Frame16", "Frame17", "Frame18",
                          "Frame", "Frame_Helligkeit", "frameDMX", "frameDMXDevice", "frmExportAlleFigurenFiles",
                          "frmNoPointStyle"});
        // The frame that holds the routing matrix on the hardware page takes the window's colours
        // like the page it lies on.
        alle(R::Fenster, {"Zuordnung"});
        // labels
        teil(R::Fenster, "lblProzent", OptSkinVonBis(0, 2));
        // In Windows-1252 \xF6 is the o umlaut. A hex escape swallows every hex digit that follows
        // it, so a name that goes on with a letter from a to f must be split into two literals, as
        // checkIgnoreGroe is further down; here an s or h ends the escape by itself.
        alle(R::Fenster, {"lblSoftBorder", "lblAufl\xF6sungWellenform", "Label7", "Label8", "Label14", "Label15",
                          "Label16", "Label17", "Label20", "Label22", "Label24", "Label25", "label26",
                          "lblCountDownAusgabe", "lblDeckenH\xF6he", "lblWertDeckenh\xF6he", "lblOL", "lblOR", "lblUL",
                          "lblUR", "lblPPS", "lblMaximalPower"});
        teil(R::Fenster, "Label1", OptSkinVonBis(0, 3));
        teil(R::Fenster, "Label2", {0, 2, 3, 4, 5, 6});
        teil(R::Fenster, "Label3", {0, 2, 3});
        teil(R::Fenster, "Label4", {0, 2});
        teil(R::Fenster, "Label5", {0});
        teil(R::Fenster, "Label6", {0});
        teil(R::Fenster, "Label9", {0, 1, 4, 5, 7, 8});
        teil(R::Fenster, "Label10", {0, 1, 3});
        teil(R::Fenster, "Label11", OptSkinVonBis(0, 3));
        teil(R::Fenster, "Label12", OptSkinVonBis(0, 3));
        teil(R::Fenster, "Label13", OptSkinVonBis(0, 6));
        teil(R::Fenster, "Label18", {0, 1});
        teil(R::Fenster, "Label19", OptSkinVonBis(0, 15));
        teil(R::Fenster, "Label21", {0, 1});
        teil(R::Fenster, "Label23", OptSkinVonBis(0, 2));
        teil(R::Fenster, "Label28", {0, 1});
        teil(R::Fenster, "lblNoPoint", OptSkinVonBis(0, 3));
        teil(R::Fenster, "lblMinimumAnfangEndePunkte", OptSkinVonBis(0, 2));
        teil(R::Fenster, "lblValueBlankShift", OptSkinVonBis(0, 2));
        teil(R::Fenster, "lblBlankShift", OptSkinVonBis(0, 2));
        teil(R::Fenster, "lblOptionenOptimierung", OptSkinVonBis(0, 6));
        teil(R::Fenster, "lblStartPfad", OptSkinVonBis(0, 6));
        teil(R::Fenster, "lblWert", OptSkinVonBis(0, 9));
        teil(R::Fenster, "lblWerte", OptSkinVonBis(0, 7));
        // pictures, and the one check box in window colours
        teil(R::Fenster, "picKennlinie", OptSkinVonBis(0, 2));
        teil(R::Fenster, "picAudienceZone", {0, 1});
        alle(R::Fenster, {"checkTastaturLayout_Live"});
        // lines: the border in the window text colour
        teil(R::Fenster, "Line2", OptSkinVonBis(0, 15));
        // Of the pair, a line uses only the text colour. Line1 is left out of the table because
        // SkinnAktualisieren colours it row by row, as it does lblSpurSeite.
        alle(R::Fenster, {"Line3", "Line4", "Line5", "Line7", "Line8"});
        teil(R::Fenster, "Line6", {1});
        // check boxes
        alle(R::Check, {"checkExportAlleFigurenFiles", "checkZeigeAktuellenFrameInFigureditor",
                        "checkFortschrittImVordergrund", "checkPlaySchnellstart", "check_LoadDefaultLive",
                        "check_LoadDefaultFigureneditor", "checkZeigeAuswahlStartfenster", "Check3", "Check4",
                        "checkPruefeFigurenPfadEnde", "checkWriteUndos", "checkAutoMonitorSchwarz",
                        "checkAutoMonitorStandBy", "checkMausKeyboardAus", "check_Speedometer",
                        "checkCountdownDisplay", "CheckFrameBufferKontrolle", "CheckDMXThrou",
                        "checkIgnoreGroe\xDF" "e", "checkShowBlank"});
        teil(R::Check, "checkInvert", OptSkinVonBis(0, 2));
        teil(R::Check, "checkLinkXY", {0, 1});
        teil(R::Check, "checkTTL", OptSkinVonBis(0, 2));
        teil(R::Check, "checkAbs", {0, 1});
        teil(R::Check, "checkOptionenOptimierung", {0});
        teil(R::Check, "checkCountDownAusgabe", OptSkinVonBis(0, 15));
        teil(R::Check, "checkInitUlbor", {1});
        // Sixteen arrays of sixteen boxes each, 256 check boxes in all. The lower-case g and j in
        // two of the names must stay, since the lookup is case-sensitive.
        for (const char* seite : {"SpurAZuordnung", "SpurBZuordnung", "SpurCZuordnung", "SpurDZuordnung",
                                  "SpurEZuordnung", "SpurFZuordnung", "SpurgZuordnung", "SpurHZuordnung",
                                  "SpurIZuordnung", "SpurjZuordnung", "SpurKZuordnung", "SpurLZuordnung",
                                  "SpurMZuordnung", "SpurNZuordnung", "SpurOZuordnung", "SpurPZuordnung"})
            teil(R::Check, seite, OptSkinVonBis(0, 15));
        // option buttons
        teil(R::Option, "RGB_Order", {0, 1});
        teil(R::Option, "optFarbwahlArt", {0, 1});
        teil(R::Option, "OptLanguage", OptSkinVonBis(0, 9));
        teil(R::Option, "optNoPoint", OptSkinVonBis(0, 2));
        teil(R::Option, "optIntensitaet_Art", {0, 1});
        // These take the list pair, unlike the other opt arrays above, so the row carries the list
        // role.
        teil(R::Liste, "optDMX_Steuert", OptSkinVonBis(0, 2));
        // lists
        alle(R::Liste, {"LstZeit", "lstMin", "Drive1", "Dir1", "lblSkinFarbwechselElement"});
        teil(R::Liste, "comboDMXPort", {0, 1});
        teil(R::Liste, "ComboDeviceNr", OptSkinVonBis(0, 3));
        teil(R::Liste, "lstHardware", OptSkinVonBis(0, 15));
        // text boxes
        alle(R::Text, {"txtPlaylistPfadPrefix", "txtDMX_Offset", "SoundName", "ShowName", "FaktorDrehenSchieben",
                       "FaktorStauchen", "txtMaxZeichenZahl", "txtPfadTexte", "txtFramesProSekunde"});
        teil(R::Text, "txtOptionenMidi", OptSkinVonBis(0, 3));
        teil(R::Text, "txtOptionenDMX", {0});
        teil(R::Text, "txtDMXIntervall", {0, 1});
        teil(R::Text, "txtPfadBuchstaben", OptSkinVonBis(0, 2));
        teil(R::Text, "txtNoPoint", OptSkinVonBis(0, 3));
        teil(R::Text, "txtLage", OptSkinVonBis(0, 4));
        // buttons
        alle(R::Schliessen, {"Command1", "cmdClose"});
        // Index 2 is left out here just as in RahmenOptionen, so these buttons and the frames list
        // the same indexes.
        teil(R::Sonstige, "cmdOptionen", {0, 1, 3, 4, 5, 6, 7, 8, 9, 10});
        alle(R::Sonstige, {"cmdImportINI", "cmdExportINI", "cmdOpenPath", "cmdNewIni", "cmdResetFensterpositionen",
                           "cmdUebernehmen", "cmdLoadSkinn", "cmdSaveSkinn", "cmdPasswort", "cmdShowSoftwarePaths",
                           "cmdLoescheAutoloadDateiname", "cmdAutoLoad", "cmdDMXInputRouting",
                           "cmdMidiInputRouting", "Command2", "cmdFarbkoretkur", "cmdResetFarbkorektur",
                           "cmdNewAudio", "cmdSaveOptionenShow"});
        teil(R::Sonstige, "cmdResetSkinn", {0, 1});
        teil(R::Sonstige, "cmdstartpfad", OptSkinVonBis(0, 6));
        teil(R::Sonstige, "Command3", {0, 1});
        teil(R::Sonstige, "cmdCopySettings", OptSkinVonBis(0, 2));
        teil(R::Sonstige, "cmdSetHardwareName", OptSkinVonBis(0, 15));
        teil(R::Sonstige, "cmdSetFriendlyName", OptSkinVonBis(0, 15));
        return t;
    }();
    return tabelle;
}

// Background and text colour of one role. A line control ignores hinten and takes schrift for its
// border.
struct OptSkinPaar {
    int32_t hinten, schrift;
};

// Picks the pair out of the given colour set on each call, so the result follows the set's present
// values. The switch has no default, which lets a compiler warn when a role is added without a
// case.
OptSkinPaar OptSkinPaarDer(OptSkinRolle r, const SkinnFarbenSatz& s) {
    switch (r) {
    case OptSkinRolle::Fenster: return {s.SkinnFensterHintergrund, s.SkinnFensterSchrift};
    case OptSkinRolle::Text: return {s.SkinnTextHintergrund, s.SkinnTextSchrift};
    case OptSkinRolle::Liste: return {s.SkinnLstHintergrund, s.SkinnLstSchrift};
    case OptSkinRolle::Check: return {s.SkinnCheckHintergrund, s.SkinnCheckSchrift};
    case OptSkinRolle::Option: return {s.SkinnOptHintergrund, s.SkinnOptSchrift};
    case OptSkinRolle::Schliessen: return {s.SkinnCmdSchliessenHintergrund, s.SkinnCmdSchliessenSchrift};
    case OptSkinRolle::Sonstige: return {s.SkinnCmdSonstigeHintergrund, s.SkinnCmdSonstigeSchrift};
    }
    // Reached only by a value outside the enumeration; the window pair serves as the fallback.
    return {s.SkinnFensterHintergrund, s.SkinnFensterSchrift};
}

// A control of any kind the table names: back and fore colour, or a line's border colour.
void OptSkinFaerben(rt::Component& c, const OptSkinPaar& paar) {
    // The controls arrive as plain components, so the real type is found by casting. Styled is
    // tried first, and the picture box and line branches serve only what is not Styled. A
    // component of none of the three types is left unchanged without an error.
    if (auto* styled = dynamic_cast<rt::Styled*>(&c)) {
        SkinnFarbenSetzen(*styled, paar.hinten, paar.schrift);
    } else if (auto* bild = dynamic_cast<rt::PictureBox*>(&c)) {
        // A picture box is coloured in two separate calls, each with a small function that applies
        // the colour to this box.
        SkinnFarbeSetzen(c, paar.hinten, [bild](int32_t f) { bild->SetBackColor(f); });
        SkinnFarbeSetzen(c, paar.schrift, [bild](int32_t f) { bild->SetForeColor(f); });
    } else if (auto* linie = dynamic_cast<rt::LineControl*>(&c)) {
        // The background colour has no use on a line, so only the text colour is applied.
        SkinnFarbeSetzen(c, paar.schrift, [linie](int32_t f) { linie->SetBorderColor(f); });
    }
}

} // namespace

// Recolours the whole window from SkinnFarben: first the form itself, then the controls named in
// the table, then the matrix rows, and finally the colour table. It reads the colours anew on each
// call, so it can be run again after any change to them.
void FormOptionen::SkinnAktualisieren() {
    const SkinnFarbenSatz& s = SkinnFarben;
    // 1. The contrast colour of the even output rows, once per call.
    const int32_t kontrast = SkinnKontrastFarbe(s);

    // 2. The assignment table.
    SkinnFarbeSetzen(*this, s.SkinnFensterHintergrund, [this](int32_t f) { SetBackColor(f); });
    SkinnFarbeSetzen(*this, s.SkinnFensterSchrift, [this](int32_t f) { SetForeColor(f); });
    // The elements of a control array share one name, hence a list for each name. The map is built
    // anew on each call from the controls present now, and it spares a walk over all controls for
    // every table row.
    std::map<std::string, std::vector<rt::Component*>> nachName;
    for (rt::Component* c : Controls()) nachName[c->Name()].push_back(c);
    for (const OptSkinZeile& z : OptSkinTabelle()) {
        // Searching with find adds no entry for an unknown name, as the index operator would; the
        // row is simply skipped.
        const auto gefunden = nachName.find(z.name);
        if (gefunden == nachName.end()) continue;
        const OptSkinPaar paar = OptSkinPaarDer(z.rolle, s);
        for (rt::Component* c : gefunden->second) {
            // True from the start for an empty list, so every element passes. Otherwise one equal
            // index is enough: with the list {0, 2}, elements 0 and 2 are coloured and element 1
            // is not.
            bool genannt = z.elemente.empty();
            for (int i : z.elemente) genannt = genannt || c->Index() == i;
            if (genannt) OptSkinFaerben(*c, paar);
        }
    }

    // 3. The output rows of the routing matrix: odd rows in the window text colour, even ones
    //    in the contrast colour; the names on the window background.
    for (int i = 0; i <= 15; ++i) {
        const int32_t zeile = i % 2 == 1 ? s.SkinnFensterSchrift : kontrast;
        // Line and label are tested separately, because accessing an array element needs that
        // element to exist; a row with only one of the two still gets that one coloured.
        if (Line1.Exists(i)) {
            rt::LineControl& linie = Line1(i);
            // Style and width are set along with the colour, so the row looks the same whatever
            // the line was set to before.
            linie.SetBorderStyle(1);
            linie.SetBorderWidth(8);
            SkinnFarbeSetzen(linie, zeile, [&linie](int32_t f) { linie.SetBorderColor(f); });
        }
        // The name takes the same colour as its line, which ties the two together by eye.
        if (lblSpurSeite.Exists(i)) SkinnFarbenSetzen(lblSpurSeite(i), s.SkinnFensterHintergrund, zeile);
    }

    // 4. Last, the colour table.
    ErzeugeFarbauswahl();
}
