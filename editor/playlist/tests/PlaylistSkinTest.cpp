// The skin on the playlist window: every control by its role, the alternating output rows and
// their contrast colour, the coloured apply buttons, and the controls that keep their design.
#include "PlaylistTestSupport.h"

#include "editor/options/OptionsLock.h"
#include "platform/forms/Constants.h"

namespace {

using playlisttest::PlaylistTest;

class PlaylistSkin : public PlaylistTest {
protected:
    void TearDown() override {
        SkinnFarben = StandardSkinn();
        PlaylistTest::TearDown();
    }
    // A skin whose every role has a colour of its own.
    static SkinnFarbenSatz Bunt() {
        SkinnFarbenSatz s;
        int32_t n = 0x010101;
        for (int32_t* f : {&s.SkinnFensterHintergrund, &s.SkinnFensterSchrift, &s.SkinnTextHintergrund, &s.SkinnTextSchrift,
                           &s.SkinnLstHintergrund, &s.SkinnLstSchrift, &s.SkinnCheckHintergrund, &s.SkinnCheckSchrift,
                           &s.SkinnOptHintergrund, &s.SkinnOptSchrift, &s.SkinnCmdSchliessenHintergrund,
                           &s.SkinnCmdSchliessenSchrift, &s.SkinnCmdSonstigeHintergrund, &s.SkinnCmdSonstigeSchrift})
            *f = (n += 0x0A0B0C);
        return s;
    }
};

// Rows 0, 2, … 14 of the output names and lines in the contrast colour, the odd rows in the
// window text colour: the default skin, a background equal to white minus half the text, and a
// coloured text.
TEST_F(PlaylistSkin, OutputRowsAlternate) {
    FrmPlayList& f = frmPlayList;
    struct Fall {
        const char* name;
        int32_t schrift, hintergrund, gerade;
    };
    const Fall faelle[] = {
        {"default", rt::RGB(220, 220, 220), rt::RGB(80, 80, 80), rt::RGB(145, 145, 145)},
        {"background is the half rule's", rt::RGB(220, 220, 220), rt::RGB(145, 145, 145), rt::RGB(200, 200, 200)},
        {"blue text", rt::RGB(9, 3, 165), rt::RGB(80, 80, 80), rt::RGB(122, 126, 173)},
        {"both rules give the background", 0, 16777215, 0},
    };
    for (const Fall& k : faelle) {
        SCOPED_TRACE(k.name);
        SkinnFarben = StandardSkinn();
        SkinnFarben.SkinnFensterSchrift = k.schrift;
        SkinnFarben.SkinnFensterHintergrund = k.hintergrund;
        f.SkinnAktualisieren();
        for (int i = 0; i <= 15; ++i) {
            const int32_t zeile = i % 2 == 1 ? k.schrift : k.gerade;
            EXPECT_EQ(f.lblHardware(i).ForeColor(), zeile) << i;
            EXPECT_EQ(f.lblHardware(i).BackColor(), k.hintergrund) << i;
            EXPECT_EQ(f.Line1(i).BorderColor(), zeile) << i;
            EXPECT_EQ(f.Line1(i).BorderStyle(), 1);
            EXPECT_EQ(f.Line1(i).BorderWidth(), 8);
        }
    }
}

// Every control of the role table takes its role's colours; the apply buttons are green with
// black text while coloured buttons are on and take the other buttons' colours when off; the
// transport and list commands, Line2 and the memo's label keep their design.
TEST_F(PlaylistSkin, ControlsTakeTheirRoles) {
    FrmPlayList& f = frmPlayList;
    SkinnFarben = StandardSkinn();
    f.Unload();
    f.Load();  // the design's colours, then the default skin
    // Array elements are made anew at each load: taken after it.
    std::vector<rt::Styled*> unveraendert{&f.cmdPlay, &f.cmdAnhalten, &f.cmdNext, &f.cmdPrev, &f.cmdAdd,
                                          &f.cmdLoeschen, &f.cmdUpdDown(0), &f.cmdUpdDown(1), &f.Label2};
    std::vector<std::pair<rt::Styled*, std::pair<int32_t, int32_t>>> entwurf;
    for (rt::Styled* c : unveraendert) entwurf.push_back({c, {c->BackColor(), c->ForeColor()}});
    std::vector<int32_t> linie2;
    for (int i = 0; i <= 15; ++i) linie2.push_back(f.Line2(i).BorderColor());

    const SkinnFarbenSatz s = Bunt();
    for (int16_t bunt : {int16_t{-1}, int16_t{0}}) {
        SCOPED_TRACE(bunt);
        SkinnFarben = s;
        SkinnFarben.SkinnCmdBuntAn = bunt;
        f.SkinnAktualisieren();
        const auto rolle = [](rt::Styled& c, int32_t hinten, int32_t schrift) {
            EXPECT_EQ(c.BackColor(), hinten) << c.Name() << " " << c.Index();
            EXPECT_EQ(c.ForeColor(), schrift) << c.Name() << " " << c.Index();
        };
        EXPECT_EQ(f.BackColor(), s.SkinnFensterHintergrund);
        EXPECT_EQ(f.ForeColor(), s.SkinnFensterSchrift);
        for (rt::Styled* c : std::initializer_list<rt::Styled*>{&f.frameAutoPlaylist, &f.frameShowRouting, &f.Label24, &f.Label1})
            rolle(*c, s.SkinnFensterHintergrund, s.SkinnFensterSchrift);
        rolle(f.cmdSchliessen, s.SkinnCmdSchliessenHintergrund, s.SkinnCmdSchliessenSchrift);
        for (rt::Styled* c : std::initializer_list<rt::Styled*>{&f.cmdNeu, &f.cmdLaden, &f.cmdSpeichern, &f.cmdPlaylisteFromFolder,
                                                                &f.cmdAlleWaehlen, &f.cmdMidiInfo, &f.cmdSuche,
                                                                &f.cmdAlleShowsInPlayliste, &f.cmdAbbrechen})
            rolle(*c, s.SkinnCmdSonstigeHintergrund, s.SkinnCmdSonstigeSchrift);
        for (rt::Styled* c : std::initializer_list<rt::Styled*>{&f.lstDrive, &f.lstDir, &f.lstPlayList})
            rolle(*c, s.SkinnLstHintergrund, s.SkinnLstSchrift);
        for (rt::Styled* c : std::initializer_list<rt::Styled*>{&f.txtPlaylistInfo, &f.txtPrefix, &f.txtPfad, &f.txtSuche})
            rolle(*c, s.SkinnTextHintergrund, s.SkinnTextSchrift);
        for (rt::Styled* c : std::initializer_list<rt::Styled*>{&f.checkPlayOhneMessages, &f.checkAutoLoop, &f.checkAutoNextShow,
                                                                &f.checkKlickShowstart, &f.checkPlayOnlySelected})
            rolle(*c, s.SkinnCheckHintergrund, s.SkinnCheckSchrift);
        for (int i = 0; i <= 15; ++i) {
            rolle(f.Label19(i), s.SkinnFensterHintergrund, s.SkinnFensterSchrift);
            rolle(f.txtPPS(i), s.SkinnTextHintergrund, s.SkinnTextSchrift);
            for (int seite = 0; seite <= 15; ++seite) rolle(f.SpurZuordnung(seite)(i), s.SkinnCheckHintergrund, s.SkinnCheckSchrift);
        }
        for (rt::Styled* c : std::initializer_list<rt::Styled*>{&f.cmdPPSUebernehmen, &f.cmdUebernehmen}) {
            if (bunt != 0) {
                rolle(*c, rt::RGB(0, 255, 0), rt::vbBlack);
            } else {
                rolle(*c, s.SkinnCmdSonstigeHintergrund, s.SkinnCmdSonstigeSchrift);
            }
        }
        for (const auto& [c, farben] : entwurf) {
            EXPECT_EQ(c->BackColor(), farben.first) << c->Name() << " " << c->Index();
            EXPECT_EQ(c->ForeColor(), farben.second) << c->Name() << " " << c->Index();
        }
        for (int i = 0; i <= 15; ++i) EXPECT_EQ(f.Line2(i).BorderColor(), linie2[static_cast<std::size_t>(i)]) << i;
    }
}

} // namespace
