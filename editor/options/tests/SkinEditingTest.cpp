// Skin editing on page 10 as the user meets it: the colour table read back by pixel, picks
// into the chosen skin field, the preview, skin files against bytes laid out by hand, the
// reset, and beside them the picker kind and the intensity mode.
#include "editor/core/EditorTestSupport.h"
#include "editor/core/Globals.h"
#include "editor/core/INI_Schreiben_Lesen.h"
#include "editor/core/Modul_Global.h"
#include "editor/options/OptionsLock.h"
#include "editor/options/ProjectorSettings.h"
#include "editor/options/SkinFile.h"
#include "editor/options/formOptionen.h"
#include "editor/output/DeviceTable.h"
#include "editor/settings/SettingsFile.h"
#include "editor/shell/frmHaupt.h"
#include "platform/diag/DebugLog.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Input.h"
#include "platform/win/AtomicFile.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

namespace {

// Packs a colour as the forms use it, with red in the lowest byte, then green, then blue: (255,
// 153, 0) gives 255 + 256 * 153 = 39423, which is 0x0099FF. Each part must lie in 0 to 255, or it
// carries into the next channel.
constexpr int32_t SkinEdRgb(int r, int g, int b) { return r + 256 * g + 65536 * b; }

// Every field of a skin, for comparing two skins field by field.
std::vector<int32_t> Felder(const SkinnFarbenSatz& s) {
    // The order is that of the skin file: fourteen colours at indices 0 to 13, the border at 14,
    // the button switch at 15. VonHandGelegt picks its fields by these indices, so reordering the
    // list moves bytes there. A field missing here would drop out of the comparisons without any
    // test failing.
    return {s.SkinnFensterHintergrund, s.SkinnFensterSchrift,  s.SkinnTextHintergrund,
            s.SkinnTextSchrift,        s.SkinnLstHintergrund,  s.SkinnLstSchrift,
            s.SkinnCheckHintergrund,   s.SkinnCheckSchrift,    s.SkinnOptHintergrund,
            s.SkinnOptSchrift,         s.SkinnCmdSchliessenHintergrund, s.SkinnCmdSchliessenSchrift,
            s.SkinnCmdSonstigeHintergrund, s.SkinnCmdSonstigeSchrift, s.SkinnFrameBorderstyle,
            s.SkinnCmdBuntAn};
}

// A skin whose every field differs from the others and from the built-in skin, with bytes
// above 0x7F in every position so that a wrong width or order shows.
SkinnFarbenSatz BunterSkin() {
    SkinnFarbenSatz s;
    // The same order as in Felder, so farben[i] is the colour that lies at byte 4 * i of a skin
    // file.
    int32_t* farben[] = {&s.SkinnFensterHintergrund, &s.SkinnFensterSchrift, &s.SkinnTextHintergrund,
                         &s.SkinnTextSchrift, &s.SkinnLstHintergrund, &s.SkinnLstSchrift,
                         &s.SkinnCheckHintergrund, &s.SkinnCheckSchrift, &s.SkinnOptHintergrund,
                         &s.SkinnOptSchrift, &s.SkinnCmdSchliessenHintergrund, &s.SkinnCmdSchliessenSchrift,
                         &s.SkinnCmdSonstigeHintergrund, &s.SkinnCmdSonstigeSchrift};
    // Red runs from 81 to 8E, green from 92 to 9F and blue from A3 to B0 (hex). The ranges do not
    // overlap, so a wrong byte in a failed comparison tells both its field and its channel: 0x94
    // can only be the green of field 2.
    for (int i = 0; i < 14; ++i) *farben[i] = SkinEdRgb(0x81 + i, 0x92 + i, 0xA3 + i);
    s.SkinnFrameBorderstyle = 1;
    s.SkinnCmdBuntAn = -1;
    return s;
}

// The file as the layout gives it: fourteen int32 at 0, 4 … 52, the border at 56, the
// button switch at 58, little-endian.
std::string VonHandGelegt(const SkinnFarbenSatz& s) {
    const std::vector<int32_t> f = Felder(s);
    // The filler shows up in a comparison if a byte were left unwritten. The two loops cover 14 *
    // 4 + 2 * 2 = 60 bytes, so none of it remains.
    std::string b(60, '\xEE');
    for (int i = 0; i < 14; ++i) {
        // Shifting the unsigned value keeps the sign out of it. Field 0 of BunterSkin, 0x00A39281,
        // becomes the bytes 81 92 A3 00.
        const auto u = static_cast<uint32_t>(f[i]);
        for (int k = 0; k < 4; ++k) b[4 * i + k] = static_cast<char>((u >> (8 * k)) & 0xFF);
    }
    for (int i = 0; i < 2; ++i) {
        // The last two fields are only two bytes wide in the file although the skin holds them as
        // int32. Narrowing keeps the low half, so -1 becomes FF FF.
        const auto u = static_cast<uint16_t>(f[14 + i]);
        b[56 + 2 * i] = static_cast<char>(u & 0xFF);
        b[57 + 2 * i] = static_cast<char>(u >> 8);
    }
    return b;
}

// Gives each test the built-in skin, no chosen skin field and an existing skin folder. The form
// and the skin are globals that outlive a test, so SetUp sets the state the tests rely on and
// TearDown puts it back; a test that changes further global state, such as a click handler, has to
// restore that itself.
class SkinEditing : public editortest::EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        StartCoreServices();
        LoadShippedTexts();
        ResetDeviceTable();
        frmHaupt.cmdPlay.SetCaption(MessageTable(Sprache, 61));
        OptionenPasswort = kKeinOptionenPasswort;
        frmHaupt.IniFileReset = false;
        SkinnFarben = StandardSkinn();
        // 0 is a code that belongs to no skin field, so a pick changes nothing until a test
        // chooses an element.
        formOptionen.SkinnFarbwechselelement = 0;
        // Saving does not create a missing folder but reports a failure, so the folder has to be
        // there before the save tests run.
        std::filesystem::create_directories(SkinOrdner());
        diag::SetLogSink([this](const std::string& zeile) {
            // rfind with position 0 matches only at the start of the line, so this keeps the skin
            // messages and drops other log lines; tests can then count log_ exactly.
            if (zeile.rfind("Skin:", 0) == 0) log_.push_back(zeile);
        });
    }
    void TearDown() override {
        // The sink captures this fixture, so it has to be gone before the fixture is destroyed;
        // otherwise a later log line would write into a dead object.
        diag::SetLogSink({});
        formOptionen.Unload();
        formOptionen.SkinnFarbwechselelement = 0;
        SkinnFarben = StandardSkinn();
        EditorTest::TearDown();
    }
    // UserDataPfad is joined without a separator and so has to end with one. The result ends with
    // a slash too, and file names are appended directly.
    static std::string SkinOrdner() { return UserDataPfad + "Skinn_s/"; }
    // The colour drawn in cell (column, row) of the colour table, read at the cell's middle.
    static int32_t Zelle(int spalte, int zeile) {
        // One scale unit is one cell, and whole numbers fall on the outlines. The added half
        // reaches the fill: cell (3, 7) is read at (3.5, 7.5).
        return formOptionen.picFarbauswahl.Point(spalte + 0.5, zeile + 0.5);
    }
    // A mouse release at (x, y) of the table in its scale.
    static void Waehle(float x, float y) {
        // A failed ASSERT here leaves only this helper, not the test that called it; the test goes
        // on and its own checks then fail as well.
        ASSERT_TRUE(rt::input::MouseUp(formOptionen.picFarbauswahl, rt::vbLeftButton, 0, x, y));
    }
    std::vector<std::string> log_;
};

// The skin page shown, with its colour table drawn.
void SkinSeiteZeigen() {
    formOptionen.Show();
    formOptionen.cmdOptionen_Click(10);
    formOptionen.ErzeugeFarbauswahl();
}

// ---- the colour table ---------------------------------------------------------------------------

TEST_F(SkinEditing, ColourTableByPixel) {
    formOptionen.Load();
    formOptionen.ErzeugeFarbauswahl();
    // Columns 0 to 35 go round the colour circle and column 36 is the grey one. Rows 1 to 6 step
    // from the base colour towards white by 5/6 down to 0/6, which is why row 6 equals the base
    // row 7.
    for (int c = 0; c <= 36; ++c) {
        SCOPED_TRACE(c);
        EXPECT_EQ(Zelle(c, 6), Zelle(c, 7)) << "row 6 repeats the base colour";
        EXPECT_EQ(Zelle(c, 0), SkinEdRgb(255, 255, 255));
        EXPECT_EQ(Zelle(c, 11), SkinEdRgb(0, 0, 0));
    }
    // The grey column from white to black.
    const struct {
        int zeile, grau;
    } grau[] = {{1, 238}, {7, 153}, {8, 115}, {9, 77}, {10, 38}};
    // The base grey is 153. Row 1 adds 5/6 of the missing 102, giving 153 + 85 = 238. Rows 8 to 10
    // take away a quarter, a half and three quarters, each rounded first: 153 - 38 = 115, 153 - 76
    // = 77, 153 - 115 = 38.
    for (const auto& g : grau) EXPECT_EQ(Zelle(36, g.zeile), SkinEdRgb(g.grau, g.grau, g.grau)) << "row " << g.zeile;
    // 5/6 of the way to white from 0 is 212.5: halves go to the even 212.
    EXPECT_EQ(Zelle(0, 1), SkinEdRgb(255, 212, 212));
    // Base colours along the circle: one per run, and the shared ends of the runs.
    const struct {
        int spalte;
        int32_t farbe;
    } basis[] = {{0, SkinEdRgb(255, 0, 0)},    {3, SkinEdRgb(255, 153, 0)}, {5, SkinEdRgb(255, 255, 0)}, {6, SkinEdRgb(255, 255, 0)},
                 {8, SkinEdRgb(153, 255, 0)},  {14, SkinEdRgb(0, 255, 102)}, {20, SkinEdRgb(0, 153, 255)}, {24, SkinEdRgb(0, 0, 255)},
                 {27, SkinEdRgb(153, 0, 255)}, {33, SkinEdRgb(255, 0, 102)}, {35, SkinEdRgb(255, 0, 0)}};
    // Six runs of six columns, one channel moving by 51 per column: column 3 has green 3 * 51 =
    // 153, column 8 is two steps into the second run with red 255 - 102 = 153. A run ends where
    // the next begins, so columns 5 and 6 are both yellow.
    for (const auto& b : basis) EXPECT_EQ(Zelle(b.spalte, 7), b.farbe) << "column " << b.spalte;
    // Half of a base colour, the taken half rounded to even: 255 → 127 (127.5 → 128 taken),
    // 153 → 77 (76.5 → 76 taken).
    EXPECT_EQ(Zelle(3, 9), SkinEdRgb(127, 77, 0));
    // Every cell is one colour inside its outline, and the outline is RGB(10, 10, 10).
    EXPECT_EQ(formOptionen.picFarbauswahl.Point(5.0, 3.5), SkinEdRgb(10, 10, 10));
    // Two points near opposite corners of the cell must match its middle, so the fill reaches
    // close to the outline on all sides.
    EXPECT_EQ(formOptionen.picFarbauswahl.Point(5.2, 3.2), Zelle(5, 3));
    EXPECT_EQ(formOptionen.picFarbauswahl.Point(5.8, 3.8), Zelle(5, 3));
    // Drawn into the persistent image: a second draw gives the same picture.
    const int32_t vorher = Zelle(17, 4);
    formOptionen.ErzeugeFarbauswahl();
    EXPECT_EQ(Zelle(17, 4), vorher);
    EXPECT_TRUE(formOptionen.picFarbauswahl.AutoRedraw());
}

// A pick takes whatever colour the picture has at the point, including the outline, and black
// beyond the last column. SkinnFarbwechselelement selects the target field; codes without a field,
// such as 0 and 17, leave the skin alone. The expected colours follow from the table: (3.5, 7.5)
// is column 3, row 7, hence (255, 153, 0).
TEST_F(SkinEditing, APickStoresThePixelIntoTheChosenFieldOnly) {
    SkinSeiteZeigen();
    const struct {
        const char* fall;
        int16_t element;
        float x, y;
        // A pointer to member lets each row name its field, so the same loop can build the
        // expected skin.
        int32_t SkinnFarbenSatz::*feld;  // nullptr: no field changes
        int32_t erwartet;
    } faelle[] = {
        {"cell into the window background", 10, 3.5f, 7.5f, &SkinnFarbenSatz::SkinnFensterHintergrund, SkinEdRgb(255, 153, 0)},
        {"cell into the other buttons' text", 26, 36.5f, 8.5f, &SkinnFarbenSatz::SkinnCmdSonstigeSchrift, SkinEdRgb(115, 115, 115)},
        {"outline into the list background", 11, 5.0f, 3.5f, &SkinnFarbenSatz::SkinnLstHintergrund, SkinEdRgb(10, 10, 10)},
        {"outside into the close button text", 25, 40.0f, 5.0f, &SkinnFarbenSatz::SkinnCmdSchliessenSchrift, 0},
        {"before any element nothing", 0, 3.5f, 7.5f, nullptr, 0},
        {"a code between the two ranges nothing", 17, 3.5f, 7.5f, nullptr, 0},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.fall);
        // Starting from the built-in skin in each round keeps the previous pick from showing up as
        // a second changed field.
        SkinnFarben = StandardSkinn();
        SkinnFarbenSatz erwartet = SkinnFarben;
        if (f.feld) erwartet.*f.feld = f.erwartet;
        formOptionen.SkinnFarbwechselelement = f.element;
        // The preview is painted in any case.
        formOptionen.Picture1.SetBackColor(SkinEdRgb(1, 2, 3));
        Waehle(f.x, f.y);
        EXPECT_EQ(Felder(SkinnFarben), Felder(erwartet));
        // The marker colour (1, 2, 3) set above is in neither expected skin, so a match proves
        // that the preview was repainted, also in the rounds where no field changes.
        EXPECT_EQ(formOptionen.Picture1.BackColor(), SkinnFarben.SkinnFensterHintergrund);
        EXPECT_EQ(formOptionen.SkinnFarbwechselelement, f.element) << "several picks change the same field";
    }
}

// A pick writes to the global SkinnFarben at once; what waits for Apply is the painting of the
// windows. Any other full repaint before Apply would therefore show the picked colour too.
TEST_F(SkinEditing, APickChangesThePreviewOnlyUntilApply) {
    SkinSeiteZeigen();
    const int32_t alt = frmHaupt.BackColor();
    formOptionen.SkinnFarbwechselelement = 10;
    Waehle(14.5f, 7.5f);
    const int32_t gruen = SkinEdRgb(0, 255, 102);
    // Column 14, row 7 is two steps of 51 past pure green, so blue is 102. This is an ASSERT
    // because the checks below compare against that colour.
    ASSERT_EQ(SkinnFarben.SkinnFensterHintergrund, gruen);
    EXPECT_EQ(formOptionen.Picture1.BackColor(), gruen);
    EXPECT_EQ(formOptionen.label26.BackColor(), gruen);
    EXPECT_EQ(formOptionen.Frame17.BackColor(), gruen);
    EXPECT_EQ(frmHaupt.BackColor(), alt) << "the other windows wait for Apply";
    EXPECT_NE(formOptionen.BackColor(), gruen);

    ASSERT_TRUE(rt::input::Click(formOptionen.cmdUebernehmen));
    EXPECT_EQ(frmHaupt.BackColor(), gruen);
    EXPECT_EQ(formOptionen.BackColor(), gruen);
    EXPECT_EQ(formOptionen.SichtbareSeite(), 10);
}

// ---- the preview ----------------------------------------------------------------------------------

TEST_F(SkinEditing, ThePreviewPaintsEachSampleWithItsPairAndSetsTheTwoBoxes) {
    formOptionen.Load();
    SkinnFarben = BunterSkin();
    // A reference, so s follows the global skin; the table below copies the numbers when it is
    // built.
    const SkinnFarbenSatz& s = SkinnFarben;
    formOptionen.RefreschOptionenSkinneinstellung();
    FormOptionen& f = formOptionen;
    const struct {
        rt::Styled* probe;
        int32_t back, fore;
    } proben[] = {{&f.label26, s.SkinnFensterHintergrund, s.SkinnFensterSchrift},
                  {&f.List, s.SkinnLstHintergrund, s.SkinnLstSchrift},
                  {&f.Text1, s.SkinnTextHintergrund, s.SkinnTextSchrift},
                  {&f.Check2, s.SkinnCheckHintergrund, s.SkinnCheckSchrift},
                  {&f.Option1, s.SkinnOptHintergrund, s.SkinnOptSchrift},
                  {&f.Command5, s.SkinnCmdSchliessenHintergrund, s.SkinnCmdSchliessenSchrift},
                  {&f.Command4, s.SkinnCmdSonstigeHintergrund, s.SkinnCmdSonstigeSchrift},
                  {&f.Frame17, s.SkinnFensterHintergrund, s.SkinnFensterSchrift},
                  {&f.Label29, s.SkinnFensterHintergrund, s.SkinnFensterSchrift},
                  {&f.CloseDevicesIfOutputIsOFf, s.SkinnFensterHintergrund, s.SkinnFensterSchrift}};
    for (const auto& p : proben) {
        EXPECT_EQ(p.probe->BackColor(), p.back) << p.probe->Name();
        EXPECT_EQ(p.probe->ForeColor(), p.fore) << p.probe->Name();
    }
    EXPECT_EQ(f.Picture1.BackColor(), s.SkinnFensterHintergrund);
    EXPECT_EQ(f.Frame17.BorderStyle(), 1);
    EXPECT_EQ(f.Check3.Value(), rt::vbChecked);
    EXPECT_EQ(f.Check4.Value(), rt::vbChecked);
    EXPECT_FALSE(f.refreshSkinneinstellungenBesetzt);

    SkinnFarben.SkinnFrameBorderstyle = 0;
    SkinnFarben.SkinnCmdBuntAn = 0;
    // The boxes are set while the flag is held: their click handlers see it.
    std::vector<bool> besetztBeimKlick;
    const auto eigenerKlick = f.Check3.Click;
    // The handler captures a local vector by reference while the form outlives the test, so the
    // form's own handler has to be put back before the vector goes out of scope.
    f.Check3.Click = [&] { besetztBeimKlick.push_back(f.refreshSkinneinstellungenBesetzt); };
    f.RefreschOptionenSkinneinstellung();
    EXPECT_EQ(f.Frame17.BorderStyle(), 0);
    EXPECT_EQ(f.Check3.Value(), rt::vbUnchecked);
    EXPECT_EQ(f.Check4.Value(), rt::vbUnchecked);
    // Exactly one entry: the change from checked to unchecked runs the click handler once, and the
    // flag is true at that moment. An empty vector would mean that no click came, a false one that
    // the flag was set too late or dropped too early.
    EXPECT_EQ(besetztBeimKlick, std::vector<bool>{true});
    f.Check3.Click = eigenerKlick;
}

TEST_F(SkinEditing, AColourAControlRefusesIsSkippedForItAndLogged) {
    formOptionen.Load();
    // A first refresh with valid colours gives the list a known background, which the refused
    // colour must leave in place.
    formOptionen.RefreschOptionenSkinneinstellung();
    const int32_t listeVorher = formOptionen.List.BackColor();
    SkinnFarben.SkinnLstHintergrund = 0x7F000000;  // neither a colour nor a system colour
    SkinnFarben.SkinnTextHintergrund = SkinEdRgb(1, 2, 3);
    formOptionen.RefreschOptionenSkinneinstellung();
    EXPECT_EQ(formOptionen.List.BackColor(), listeVorher);
    EXPECT_EQ(formOptionen.List.ForeColor(), SkinnFarben.SkinnLstSchrift) << "its other colour is set";
    EXPECT_EQ(formOptionen.Text1.BackColor(), SkinEdRgb(1, 2, 3)) << "the other controls go on";
    ASSERT_EQ(log_.size(), 1u);
    EXPECT_NE(log_[0].find("formOptionen.List"), std::string::npos) << log_[0];
    // The log names the refused value in decimal, here 2130706432.
    EXPECT_NE(log_[0].find(std::to_string(0x7F000000)), std::string::npos) << log_[0];
    // A system colour is a colour.
    SkinnFarben.SkinnLstHintergrund = static_cast<int32_t>(0x80000005u);
    formOptionen.RefreschOptionenSkinneinstellung();
    EXPECT_EQ(formOptionen.List.BackColor(), static_cast<int32_t>(0x80000005u));
    // Still the one line from before: the refresh with the system colour logged nothing.
    EXPECT_EQ(log_.size(), 1u);
}

// ---- skin files -------------------------------------------------------------------------------------

TEST_F(SkinEditing, SkinFileIsTheSixtyBytesOfTheLayout) {
    const SkinnFarbenSatz s = BunterSkin();
    const std::string bytes = SkinDateiBytes(s);
    EXPECT_EQ(bytes, VonHandGelegt(s));
    EXPECT_EQ(bytes.substr(58, 2), std::string("\xFF\xFF", 2)) << "True is -1";
    SkinnFarbenSatz zurueck;
    // Reading starts from the bytes laid out by hand and not from the writer's output. A mistake
    // shared by writer and reader would survive a round trip between the two, but not this.
    ASSERT_TRUE(SkinDateiLesen(VonHandGelegt(s), zurueck));
    EXPECT_EQ(Felder(zurueck), Felder(s));
}

TEST_F(SkinEditing, SavedUnderANameWithoutEndingAndLoadedBackAllSixteenFieldsReturn) {
    formOptionen.Show();
    formOptionen.cmdOptionen_Click(10);
    SkinnFarben = BunterSkin();
    // The dialog gives a name without the filter's ending that ending, as desktop dialogs do;
    // a dot inside the name is no ending of a skin file.
    const std::string typed = SkinOrdner() + "Nachtblau.dunkel";
    const std::string name = typed + ".Skin";
    // Answers are queued before the click, since the dialog opens and is answered while the click
    // is still running.
    rt::Dialogs::respond(rt::Answer::File(typed));
    ASSERT_TRUE(rt::input::Click(formOptionen.cmdSaveSkinn));
    EXPECT_EQ(formOptionen.cmdSaveSkinn.Value(), rt::vbUnchecked);
    EXPECT_EQ(editortest::ReadFile(name), VonHandGelegt(BunterSkin())) << "exactly that name, exactly 60 bytes";
    EXPECT_FALSE(std::filesystem::exists(typed));
    const auto& gezeigt = rt::Dialogs::Shown();
    ASSERT_FALSE(gezeigt.empty());
    EXPECT_EQ(gezeigt.back().text, "Skin File");

    // Skin and windows go back to the built-in colours first, so the checks after loading can only
    // pass through what the file holds.
    SkinnFarben = StandardSkinn();
    frmHaupt.SkinnAktualisieren();
    rt::Dialogs::respond(rt::Answer::File(name));
    ASSERT_TRUE(rt::input::Click(formOptionen.cmdLoadSkinn));
    EXPECT_EQ(Felder(SkinnFarben), Felder(BunterSkin()));
    EXPECT_EQ(frmHaupt.BackColor(), BunterSkin().SkinnFensterHintergrund) << "loading applies to all windows";
    EXPECT_EQ(formOptionen.Picture1.BackColor(), BunterSkin().SkinnFensterHintergrund);
    EXPECT_EQ(formOptionen.SichtbareSeite(), 10);
    EXPECT_TRUE(rt::Dialogs::AllAnswered());
}

TEST_F(SkinEditing, AShortFileIsRefusedNamingItALongerOneGivesItsFirstSixtyBytes) {
    formOptionen.Show();
    const std::string bytes = VonHandGelegt(BunterSkin());
    const struct {
        const char* fall;
        std::string inhalt;
        bool geladen;
    } faelle[] = {{"59 bytes", bytes.substr(0, 59), false},
                  {"empty", std::string(), false},
                  {"60 bytes", bytes, true},
                  {"61 bytes", bytes + "\x7F", true}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.fall);
        SkinnFarben = StandardSkinn();
        const std::string name = SkinOrdner() + "probe.Skin";
        editortest::WriteFile(name, f.inhalt);
        rt::Dialogs::respond(rt::Answer::File(name));
        // Only a refused file brings up a second dialog, the message ending in the file's name.
        // The answer is queued just for those rounds, as AllAnswered below would otherwise find
        // one left over.
        if (!f.geladen) rt::Dialogs::respond(rt::vbOK, MessageTable(Sprache, 1887) + name);
        formOptionen.cmdLoadSkinn_Click();
        EXPECT_TRUE(rt::Dialogs::AllAnswered());
        EXPECT_EQ(Felder(SkinnFarben), Felder(f.geladen ? BunterSkin() : StandardSkinn()));
    }
    // A file that is not there: a message, the skin unchanged.
    SkinnFarben = StandardSkinn();
    rt::Dialogs::respond(rt::Answer::File(SkinOrdner() + "fehlt.Skin"));
    rt::Dialogs::respond(rt::vbOK, MessageTable(Sprache, 1893) + SkinOrdner() + "fehlt.Skin");
    formOptionen.cmdLoadSkinn_Click();
    EXPECT_TRUE(rt::Dialogs::AllAnswered());
    EXPECT_EQ(Felder(SkinnFarben), Felder(StandardSkinn()));
    // Cancel changes nothing and asks nothing more.
    rt::Dialogs::respond(rt::Answer::Cancel());
    formOptionen.cmdLoadSkinn_Click();
    EXPECT_EQ(Felder(SkinnFarben), Felder(StandardSkinn()));
}

TEST_F(SkinEditing, AFailedSaveIsReportedAndKeepsTheOldFile) {
    formOptionen.Load();
    const std::string name = SkinOrdner() + "alt.Skin";
    editortest::WriteFile(name, "alter Inhalt");
    SkinnFarben = BunterSkin();
    {
        // The injected failure lasts to the end of this block, so the reads and saves after it
        // work normally. It strikes at the rename, when the old file must still be untouched.
        win::ScopedAtomicWriteFailure fehler(win::AtomicWriteStep::Rename);
        editortest::SaveDialogAnswer(name);
        rt::Dialogs::respond(rt::vbOK, MessageTable(Sprache, 1892) + name);
        formOptionen.cmdSaveSkinn_Click();
        EXPECT_TRUE(rt::Dialogs::AllAnswered());
    }
    EXPECT_EQ(editortest::ReadFile(name), "alter Inhalt");
    // A folder that does not exist: reported too.
    const std::string nirgends = SkinOrdner() + "fehlt/neu.Skin";
    rt::Dialogs::respond(rt::Answer::File(nirgends));
    rt::Dialogs::respond(rt::vbOK, MessageTable(Sprache, 1892) + nirgends);
    formOptionen.cmdSaveSkinn_Click();
    EXPECT_TRUE(rt::Dialogs::AllAnswered());
    // And a save that works replaces the old file.
    editortest::SaveDialogAnswer(name);
    formOptionen.cmdSaveSkinn_Click();
    EXPECT_EQ(editortest::ReadFile(name), VonHandGelegt(BunterSkin()));
}

// ---- reset --------------------------------------------------------------------------------------------

TEST_F(SkinEditing, ResetGivesTheBuiltInSkinWithABorderAndSavesOnlyOnYes) {
    // Each of the two reset buttons is pressed on its own page, index 0 on page 9 and index 1 on
    // page 10, once with each answer.
    for (int index : {0, 1}) {
        for (bool ja : {false, true}) {
            SCOPED_TRACE(std::to_string(index) + (ja ? " Yes" : " No"));
            formOptionen.Show();
            formOptionen.cmdOptionen_Click(index == 0 ? 9 : 10);
            SkinnFarben = BunterSkin();
            // Every window loaded before the file is taken: their loads write settings of their own.
            Modul_Global::SkinnAlleAktualisieren();
            // Puts a known entry into the settings file, so the comparison after No has real
            // content to hold against.
            INI_Schreiben_Lesen::IniWriteString("Vorher", "Wert", "1");
            const std::string vorher = editortest::ReadFile(IniDatei);
            rt::Dialogs::respond(ja ? rt::vbYes : rt::vbNo, "Save Settings now?");
            ASSERT_TRUE(rt::input::Click(formOptionen.cmdResetSkinn(index)));
            EXPECT_TRUE(rt::Dialogs::AllAnswered());
            SkinnFarbenSatz erwartet = StandardSkinn();
            // The reset is not the plain built-in skin: the border is set to 1 and the button
            // switch to 0, and these are also the values that Yes writes to the settings file.
            erwartet.SkinnFrameBorderstyle = 1;
            erwartet.SkinnCmdBuntAn = 0;
            EXPECT_EQ(Felder(SkinnFarben), Felder(erwartet));
            EXPECT_EQ(frmHaupt.BackColor(), SkinEdRgb(80, 80, 80)) << "the windows take the reset skin";
            EXPECT_EQ(formOptionen.Frame17.BorderStyle(), 1);
            EXPECT_EQ(formOptionen.cmdResetSkinn(index).Value(), rt::vbUnchecked);
            if (ja) {
                EXPECT_FALSE(formOptionen.Visible()) << "saved and closed";
                EXPECT_EQ(INI_Schreiben_Lesen::IniGetString("Skinn", "Skinn.FrameBorderstyle", "", IniDatei), "1");
                EXPECT_EQ(INI_Schreiben_Lesen::IniGetString("Skinn", "Skinn.CmdBuntAn", "", IniDatei), "0");
            } else {
                EXPECT_EQ(editortest::ReadFile(IniDatei), vorher) << "No leaves the settings file as it was";
                EXPECT_TRUE(formOptionen.Visible());
            }
            formOptionen.Unload();
        }
    }
}

// The switch has three forms: the 5 in the settings file is read as -1, written back as 1, and
// stored in a skin file as FF FF.
TEST_F(SkinEditing, SettingsFileKeepsOneForTrueTheSkinKeepsMinusOne) {
    editortest::WriteFile(IniDatei, "[Skinn]\r\nSkinn.CmdBuntAn=5\r\n");
    SkinnLesen();
    EXPECT_EQ(SkinnFarben.SkinnCmdBuntAn, -1);
    std::string geschrieben;
    SkinnSchreiben([&](const char*, const char* schluessel, int32_t wert) {
        if (std::string(schluessel) == "Skinn.CmdBuntAn") geschrieben = std::to_string(wert);
    });
    EXPECT_EQ(geschrieben, "1");
    EXPECT_EQ(SkinDateiBytes(SkinnFarben).substr(58), std::string("\xFF\xFF", 2));
}

// ---- picker kind and intensity mode ---------------------------------------------------------------

TEST_F(SkinEditing, TheWheelHidesTheCubeAndItsAxesTheCubeShowsThem) {
    formOptionen.Show();
    formOptionen.cmdOptionen_Click(4);
    // Wheel, cube, wheel: whichever kind is set at the start, both directions of the change are
    // clicked at least once.
    for (int wahl : {1, 0, 1}) {
        SCOPED_TRACE(wahl);
        ASSERT_TRUE(rt::input::Click(formOptionen.optFarbwahlArt(wahl)));
        const bool wuerfel = wahl == 0;
        EXPECT_EQ(frmHaupt.frmColor.Visible(), wuerfel);
        EXPECT_EQ(frmHaupt.frmFarbkreisColor.Visible(), !wuerfel);
        for (int i = 0; i <= 2; ++i) EXPECT_EQ(frmHaupt.OptFarbAchse(i).Visible(), wuerfel) << i;
    }
}

TEST_F(SkinEditing, IntensityModeGoesToTheShownOutputOnly) {
    formOptionen.Show();
    formOptionen.cmdOptionen_Click(8);
    // All outputs start as true, so the one that button 1 turns to false stands out, and a write
    // to a wrong output would show as well.
    for (long o = 0; o <= 15; ++o) IntensitaetGleichHellsteFarbe(o) = true;
    formOptionen.HardwareNr = 3;
    ASSERT_TRUE(rt::input::Click(formOptionen.optIntensitaet_Art(1)));
    for (long o = 0; o <= 15; ++o) EXPECT_EQ(IntensitaetGleichHellsteFarbe(o), o != 3) << o;
    ASSERT_TRUE(rt::input::Click(formOptionen.optIntensitaet_Art(0)));
    EXPECT_TRUE(IntensitaetGleichHellsteFarbe(3));
    // No output chosen: nothing to set, no error.
    formOptionen.HardwareNr = -1;
    ASSERT_TRUE(rt::input::Click(formOptionen.optIntensitaet_Art(1)));
    // Output 3 was set back to true above, so with no output chosen a single false here would mean
    // that the click wrote somewhere.
    for (long o = 0; o <= 15; ++o) EXPECT_TRUE(IntensitaetGleichHellsteFarbe(o)) << o;
}

TEST_F(SkinEditing, LoadingTheSettingsKeepsEachOutputsIntensityMode) {
    formOptionen.Load();
    formOptionen.HardwareNr = 2;
    // Output 2 brightest channel, output 15 grey: the last output must not overwrite output 2.
    std::string ini = "[Optionen_Optimierung]\r\n";
    // Outputs 7 and 15 get 0 and the others -10000, which has to load as true just like any other
    // nonzero value the test could use.
    for (int o = 0; o <= 15; ++o)
        ini += "Intensitaet_gleich_HellsteFarbe(" + std::to_string(o) + ")=" + (o == 15 || o == 7 ? "0" : "-10000") + "\r\n";
    editortest::WriteFile(IniDatei, ini);
    // The file was written directly and not through the profile functions, so values they may
    // still hold are dropped before loading.
    win::ClearProfileCache();
    Einstellungsdatei::OptimierungLaden();
    for (long o = 0; o <= 15; ++o) EXPECT_EQ(IntensitaetGleichHellsteFarbe(o), o != 15 && o != 7) << o;
    EXPECT_TRUE(formOptionen.optIntensitaet_Art(0).Value()) << "the buttons show output 2";
}

} // namespace
