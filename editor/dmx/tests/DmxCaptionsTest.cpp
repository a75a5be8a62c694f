// The DMX window's captions in both languages and its skin, with and without coloured buttons.
#include "editor/dmx/tests/DmxFixture.h"
#include "editor/options/OptionsLock.h"
#include "editor/options/formOptionen.h"
#include "platform/forms/Input.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using namespace dmxtest;

// Every text the captioning uses, but 443 (the fixture's stopped output) and 444.
std::vector<int> DmxBeschriftungsTexte() {
    // The loop adds 407 to 483 without six numbers, which makes 71, so with these five the list
    // has 76 entries. These five are also the ones above 1000, which the missing-text test relies
    // on.
    std::vector<int> v = {1245, 1246, 1247, 1251, 1253};
    for (int n = 407; n <= 483; ++n)
        if (n != 438 && n != 443 && n != 444 && n != 448 && n != 468 && n != 469) v.push_back(n);
    return v;
}

class DmxCaptions : public DmxPlayback {
protected:
    // Gives each listed text a value made of language and number, such as "de407" and "en407", so
    // a caption taken from the wrong entry or language shows up in the comparison. The table is
    // filled before Load because loading already captions the view button from text 447.
    void SetUp() override {
        DmxPlayback::SetUp();
        for (int n : DmxBeschriftungsTexte()) {
            MessageTable.Set(0, n, "de" + std::to_string(n));
            MessageTable.Set(1, n, "en" + std::to_string(n));
        }
        frmDMX.Load();
    }
};

TEST_F(DmxCaptions, EveryGroupTakesItsTextsInTheCurrentLanguage) {
    FrmDMX& f = frmDMX;
    // The caption is held as a function, not a string, because the table is built before
    // BeschrifteDMX runs and has to be read again after each language change. ziel just names the
    // control in a failure message.
    struct Zeile {
        rt::Object* ziel;
        std::function<std::string()> caption;
        int text;
    };
    // The controls have different types, so each gets its own closure, which std::function then
    // hides behind one signature. The closure refers to the control and does not copy it.
    auto von = [](auto& c) { return [&c] { return c.Caption(); }; };
    // Two controls may share a text: 408 serves both the menu entry and cmdNeu. The last row
    // belongs to the options window, which the same BeschrifteDMX call has to caption too.
    const Zeile tabelle[] = {
        {&f.mnuZuordnung, von(f.mnuZuordnung), 1245},
        {&f.mnuDatei, von(f.mnuDatei), 407},
        {&f.mnuNeuesMakroErstellen, von(f.mnuNeuesMakroErstellen), 408},
        {&f.mnuFensterSchliessen, von(f.mnuFensterSchliessen), 412},
        {&f.mnuBetriebsart, von(f.mnuBetriebsart), 421},
        {&f.mnuZuordnungListeAnzeigen, von(f.mnuZuordnungListeAnzeigen), 1247},
        {&f.Label1(0), von(f.Label1(0)), 428},
        {&f.Frame5, von(f.Frame5), 431},
        {&f.Frame2, von(f.Frame2), 433},
        {&f.cmdNeu, von(f.cmdNeu), 408},
        {&f.checkValuesByDMX, von(f.checkValuesByDMX), 439},
        {&f.cmdDMXMapper, von(f.cmdDMXMapper), 446},
        {&f.cmdKey, von(f.cmdKey), 450},
        {&f.cmdHide, von(f.cmdHide), 470},
        {&f.frmDMXmap, von(f.frmDMXmap), 454},
        {&f.cmdSpeichernUnter, von(f.cmdSpeichernUnter), 459},
        {&f.cmdLaden, von(f.cmdLaden), 460},
        {&f.cmdSchliessen, von(f.cmdSchliessen), 461},
        {&f.frmDMXGeraete, von(f.frmDMXGeraete), 462},
        {&f.cmdClearGeraeteliste, von(f.cmdClearGeraeteliste), 467},
        {&f.Label3(7), von(f.Label3(7)), 451},
        {&f.Label3(9), von(f.Label3(9)), 476},
        {&f.Label3(0), von(f.Label3(0)), 477},
        {&f.Label3(6), von(f.Label3(6)), 483},
        {&f.cmdDMXGeraetBearbeiten_Schliessen, von(f.cmdDMXGeraetBearbeiten_Schliessen), 471},
        {&f.cmdIconWaehlen, von(f.cmdIconWaehlen), 475},
        {&f.lblXY, von(f.lblXY), 1251},
        {&f.cmdUebernehmen, von(f.cmdUebernehmen), 1253},
        {&formOptionen.frameDMXDevice, von(formOptionen.frameDMXDevice), 434},
    };
    // These three get recognisable values first, so that the checks at the end can tell an
    // untouched caption from one that was overwritten.
    f.lblKey.SetCaption("Key = A");
    f.lblFTaste.SetCaption("   F-3");
    f.lblKanal.SetCaption("Aktueller Kanal 9");
    // The second pass runs on controls that already carry the "de" captions, so it also shows that
    // a language change replaces earlier captions: mnuDatei goes from "de407" to "en407".
    for (int sprache : {0, 1}) {
        Sprache = sprache;
        f.BeschrifteDMX();
        const std::string vorsatz = sprache == 0 ? "de" : "en";
        for (const Zeile& z : tabelle) EXPECT_EQ(z.caption(), vorsatz + std::to_string(z.text)) << z.ziel->Name();
    }
    EXPECT_FALSE(formOptionen.Visible()) << "captioned while hidden";
    // Filled at run time or kept from the design.
    EXPECT_EQ(f.lblKey.Caption(), "Key = A");
    EXPECT_EQ(f.lblFTaste.Caption(), "   F-3");
    EXPECT_EQ(f.lblKanal.Caption(), "Aktueller Kanal 9");
    EXPECT_EQ(f.cmdSaveKeyList.Caption(), "SaveKeyList");
    EXPECT_EQ(f.lblRaster.Caption(), "Raster");
    EXPECT_EQ(f.CheckFrameRepeat.Caption(), "Loop");
}

TEST_F(DmxCaptions, CaptioningShowsOutputStoppedAndTheSimpleView) {
    frmDMX.Show();
    rt::input::SetWindowState(frmDMX, rt::vbNormal);
    // Output has to be running before the captioning, and the assertion below confirms it;
    // otherwise the stopped caption checked later could simply be the one from before.
    Starten();
    ASSERT_EQ(frmDMX.cmdPlay.Caption(), kLaeuft);
    // Loading has already set this caption from text 447. The marker makes sure that the text
    // found afterwards was written by BeschrifteDMX.
    frmDMX.cmdIntelligentDMX.SetCaption("fixture view");
    frmDMX.BeschrifteDMX();
    EXPECT_EQ(frmDMX.cmdPlay.Caption(), kGestoppt);
    EXPECT_EQ(frmDMX.cmdIntelligentDMX.Caption(), MessageTable(Sprache, 447));
    // The output button now reads the caption as stopped: its click starts output again.
    frmDMX.cmdPlay.SetValue(rt::vbChecked);
    EXPECT_EQ(frmDMX.cmdPlay.Caption(), kLaeuft);
}

TEST_F(DmxCaptions, AMissingTextSkipsOnlyItsCaption) {
    // Texts above 1000 are missing from the table.
    MessageTable.ReDim(1, 1000);
    // ReDim without Preserve drops the old contents, so the numbers that still fit are written
    // again, for the current language alone. The new prefix "t" also tells these texts from the
    // "de" and "en" ones set before.
    for (int n : DmxBeschriftungsTexte())
        if (n <= 1000) MessageTable.Set(Sprache, n, "t" + std::to_string(n));
    // The three controls belong to texts 1251, 1253 and 1245, all beyond the new upper bound of
    // 1000. Their markers must survive, which shows that a failed lookup neither empties a caption
    // nor ends the captioning.
    frmDMX.lblXY.SetCaption("pad");
    frmDMX.cmdUebernehmen.SetCaption("apply");
    frmDMX.mnuZuordnung.SetCaption("menu");
    frmDMX.BeschrifteDMX();
    EXPECT_EQ(frmDMX.mnuZuordnung.Caption(), "menu");
    EXPECT_EQ(frmDMX.lblXY.Caption(), "pad");
    EXPECT_EQ(frmDMX.cmdUebernehmen.Caption(), "apply");
    // The captions after the failing ones were made.
    EXPECT_EQ(frmDMX.mnuDatei.Caption(), "t407");
    // 407 and 483 are the two ends of the run of numbers, so these two checks span it.
    EXPECT_EQ(frmDMX.Label3(6).Caption(), "t483");
}

// ---- skin ---------------------------------------------------------------------------------

class DmxSkin : public DmxPlayback {
protected:
    // Each colour gets its own red value from 1 to 12, so a control that takes the wrong entry, or
    // swaps background and text, is noticed. The colours are set after Load, which leaves it to
    // the tests to apply them through SkinnAktualisieren. The coloured buttons start switched off.
    void SetUp() override {
        DmxPlayback::SetUp();
        frmDMX.Load();
        SkinnFarbenSatz& s = SkinnFarben;
        s.SkinnFensterHintergrund = gfx::RGB(1, 0, 0);
        s.SkinnFensterSchrift = gfx::RGB(2, 0, 0);
        s.SkinnTextHintergrund = gfx::RGB(3, 0, 0);
        s.SkinnTextSchrift = gfx::RGB(4, 0, 0);
        s.SkinnLstHintergrund = gfx::RGB(5, 0, 0);
        s.SkinnLstSchrift = gfx::RGB(6, 0, 0);
        s.SkinnCheckHintergrund = gfx::RGB(7, 0, 0);
        s.SkinnCheckSchrift = gfx::RGB(8, 0, 0);
        s.SkinnCmdSchliessenHintergrund = gfx::RGB(9, 0, 0);
        s.SkinnCmdSchliessenSchrift = gfx::RGB(10, 0, 0);
        s.SkinnCmdSonstigeHintergrund = gfx::RGB(11, 0, 0);
        s.SkinnCmdSonstigeSchrift = gfx::RGB(12, 0, 0);
        s.SkinnFrameBorderstyle = 1;
        s.SkinnCmdBuntAn = 0;
    }
    // These eleven buttons take the colours for other buttons whether SkinnCmdBuntAn is 0 or -1,
    // so both skin tests go through the list. The pointers refer to controls of frmDMX, which has
    // to stay loaded while they are used.
    std::vector<rt::CheckBox*> AndereKnoepfe() {
        FrmDMX& f = frmDMX;
        return {&f.cmdAdDmxGeraet, &f.cmdGeraetelisteSpeichern, &f.cmdGeraetelisteLaden, &f.cmdClearGeraeteliste,
                &f.cmdHinzufuegen, &f.cmdLoeschen, &f.cmdReset, &f.cmdResetAlle, &f.cmdSpeichernUnter, &f.cmdLaden,
                &f.cmdSaveKeyList};
    }
};

TEST_F(DmxSkin, ColoursBordersAndButtonsFollowTheSkin) {
    FrmDMX& f = frmDMX;
    // The design values must be read before the skin is applied, as they are the reference for the
    // controls that the skin has to leave alone.
    const int32_t lblValueVorher = f.lblValue(1).BackColor();
    const int32_t verwendenVorher = f.cmdVerwenden.BackColor();
    const int mapRandVorher = f.frmDMXmap.BorderStyle();
    f.SkinnAktualisieren();
    const SkinnFarbenSatz& s = SkinnFarben;
    EXPECT_EQ(f.BackColor(), s.SkinnFensterHintergrund);
    EXPECT_EQ(f.ForeColor(), s.SkinnFensterSchrift);
    struct Paar {
        rt::Object* c;
        int32_t hinten, schrift, istHinten, istSchrift;
    };
    // Reads the actual colours at the moment of the call, while the control's type is still known.
    // The table below must therefore be built after SkinnAktualisieren; built earlier, it would
    // hold the old colours.
    auto p = [](auto& c, int32_t h, int32_t v) { return Paar{&c, h, v, c.BackColor(), c.ForeColor()}; };
    const Paar paare[] = {
        p(f.frameDMXscrS, s.SkinnFensterHintergrund, s.SkinnFensterSchrift),
        p(f.Frame4, s.SkinnFensterHintergrund, s.SkinnFensterSchrift),
        p(f.frmSteuerung, s.SkinnFensterHintergrund, s.SkinnFensterSchrift),
        p(f.lblKanal, s.SkinnFensterHintergrund, s.SkinnFensterSchrift),
        p(f.Label3(8), s.SkinnFensterHintergrund, s.SkinnFensterSchrift),
        p(f.lblName2(0), s.SkinnFensterHintergrund, s.SkinnFensterSchrift),
        p(f.lstDMXMap, s.SkinnLstHintergrund, s.SkinnLstSchrift),
        p(f.picDMXIcon, s.SkinnLstHintergrund, s.SkinnLstSchrift),
        p(f.checkValuesByDMX, s.SkinnCheckHintergrund, s.SkinnCheckSchrift),
        p(f.txtBeschriftung, s.SkinnTextHintergrund, s.SkinnTextSchrift),
        p(f.txtYKanalLow, s.SkinnTextHintergrund, s.SkinnTextSchrift),
        p(f.gridDMXBeschriftung, s.SkinnTextHintergrund, s.SkinnTextSchrift),
        p(f.cmdHide, s.SkinnCmdSchliessenHintergrund, s.SkinnCmdSchliessenSchrift),
        p(f.cmdSchliessen, s.SkinnCmdSchliessenHintergrund, s.SkinnCmdSchliessenSchrift),
        p(f.cmdUebernehmen, s.SkinnCmdSonstigeHintergrund, s.SkinnCmdSonstigeSchrift),
        p(f.cmdPlay, s.SkinnCmdSonstigeHintergrund, s.SkinnCmdSonstigeSchrift),
    };
    for (const Paar& x : paare) {
        EXPECT_EQ(x.istHinten, x.hinten) << x.c->Name();
        EXPECT_EQ(x.istSchrift, x.schrift) << x.c->Name();
    }
    for (rt::CheckBox* k : AndereKnoepfe()) EXPECT_EQ(k->BackColor(), s.SkinnCmdSonstigeHintergrund) << k->Name();
    // The grid mixes two sets: its own background and text follow the text boxes, as checked in
    // the table above, while its cell colours follow the lists.
    EXPECT_EQ(f.gridDMXBeschriftung.CellBackColor(), s.SkinnLstHintergrund);
    EXPECT_EQ(f.gridDMXBeschriftung.CellForeColor(), s.SkinnLstSchrift);
    // Borders: exactly the seven panels; the slider bank none, the others as designed.
    for (rt::Frame* r : {&f.Frame3, &f.Frame5, &f.Frame1(1), &f.Frame7, &f.Frame2, &f.frameDMXMakro, &f.Frame9})
        EXPECT_EQ(r->BorderStyle(), 1) << r->Name();
    EXPECT_EQ(f.frameDMXscrS.BorderStyle(), 0);
    EXPECT_EQ(f.frmDMXmap.BorderStyle(), mapRandVorher);
    // Left as designed.
    EXPECT_EQ(f.lblValue(1).BackColor(), lblValueVorher);
    EXPECT_EQ(f.cmdVerwenden.BackColor(), verwendenVorher);
    // The bank's labels and lines: member 1 now, the created members copy it.
    EXPECT_EQ(f.lblNummer(1).BackColor(), s.SkinnFensterHintergrund);
    EXPECT_EQ(f.Line1(1).BorderColor(), s.SkinnFensterSchrift);
    EXPECT_EQ(f.Line2(1).BorderColor(), s.SkinnFensterSchrift);
    // Until here the slider bank has just member 1. Showing the window in its normal state creates
    // the others, 50 in all, and these start with the colours member 1 has by then.
    f.Show();
    rt::input::SetWindowState(f, rt::vbNormal);
    ASSERT_EQ(f.scrDMX.Count(), 50);
    // The colours must differ from the first pass. With the same ones, the created members would
    // pass through what they copied from member 1, even if SkinnAktualisieren did not reach them.
    SkinnFarben.SkinnFensterHintergrund = gfx::RGB(1, 1, 0);
    SkinnFarben.SkinnFensterSchrift = gfx::RGB(2, 2, 0);
    f.SkinnAktualisieren();
    // 2 and 50 are the first and the last of the created members.
    for (int i : {2, 50}) {
        EXPECT_EQ(f.lblNummer(i).ForeColor(), s.SkinnFensterSchrift) << i;
        EXPECT_EQ(f.Line2(i).BorderColor(), s.SkinnFensterSchrift) << i;
    }
    EXPECT_EQ(f.lblValue(2).BackColor(), lblValueVorher);
}

TEST_F(DmxSkin, ColouredButtonsTakeTheirDesignColoursWithBlackText) {
    FrmDMX& f = frmDMX;
    SkinnFarben.SkinnCmdBuntAn = -1;
    f.SkinnAktualisieren();
    const auto knoepfe = f.GrundfarbenKnoepfe();
    // The two lists are matched by index, so a button added to or moved in GrundfarbenKnoepfe
    // needs the same change in ButtonGrundfarben. As the loop compares with the table the form
    // itself holds, it cannot notice a wrong colour in there; the written-out values below do
    // that.
    for (std::size_t k = 0; k < knoepfe.size(); ++k) {
        EXPECT_EQ(knoepfe[k]->BackColor(), f.ButtonGrundfarben[k]) << knoepfe[k]->Name();
        EXPECT_EQ(knoepfe[k]->ForeColor(), rt::vbBlack) << knoepfe[k]->Name();
    }
    // Design colours by hand: the first, the one without its own colour, both closing buttons.
    EXPECT_EQ(f.cmdUebernehmen.BackColor(), gfx::RGB(192, 255, 192));
    EXPECT_EQ(f.cmdDMXGeraetBearbeiten.BackColor(), rt::vbButtonFace);
    EXPECT_EQ(f.cmdHide.BackColor(), gfx::RGB(255, 255, 128));
    EXPECT_EQ(f.cmdSchliessen.BackColor(), gfx::RGB(255, 255, 192));
    EXPECT_EQ(f.cmdIntelligentDMX.BackColor(), gfx::RGB(192, 0, 192));
    // Coloured mode leaves these buttons on the skin: their background is still the one with red
    // 11 and their text the one with red 12, not black.
    for (rt::CheckBox* k : AndereKnoepfe()) {
        EXPECT_EQ(k->BackColor(), SkinnFarben.SkinnCmdSonstigeHintergrund) << k->Name();
        EXPECT_EQ(k->ForeColor(), SkinnFarben.SkinnCmdSonstigeSchrift) << k->Name();
    }
}

} // namespace
