// The skin on the playlist window: every control by its role, the output rows of the routing
// matrix alternating between the window text colour and its contrast colour.
#include "editor/playlist/frmPlayList.h"

#include "editor/options/OptionsLock.h"
#include "platform/forms/Constants.h"

void FrmPlayList::SkinnAktualisieren() {
    const SkinnFarbenSatz& s = SkinnFarben;
    // Once per call, before anything is coloured.
    const int32_t kontrast = SkinnKontrastFarbe(s);
    const int32_t fh = s.SkinnFensterHintergrund, fs = s.SkinnFensterSchrift;

    SetBackColor(fh);
    SetForeColor(fs);
    for (rt::Styled* c : std::initializer_list<rt::Styled*>{&frameAutoPlaylist, &frameShowRouting, &Label24, &Label1})
        SkinnPaarSetzen(*c, fh, fs);
    for (int i = 0; i <= 15; ++i) SkinnPaarSetzen(Label19(i), fh, fs);
    SkinnPaarSetzen(cmdSchliessen, s.SkinnCmdSchliessenHintergrund, s.SkinnCmdSchliessenSchrift);
    for (rt::Styled* c : std::initializer_list<rt::Styled*>{&cmdNeu, &cmdLaden, &cmdSpeichern, &cmdPlaylisteFromFolder,
                                                            &cmdAlleWaehlen, &cmdMidiInfo, &cmdSuche,
                                                            &cmdAlleShowsInPlayliste, &cmdAbbrechen})
        SkinnPaarSetzen(*c, s.SkinnCmdSonstigeHintergrund, s.SkinnCmdSonstigeSchrift);
    for (rt::Styled* c : std::initializer_list<rt::Styled*>{&lstDrive, &lstDir, &lstPlayList})
        SkinnPaarSetzen(*c, s.SkinnLstHintergrund, s.SkinnLstSchrift);
    for (rt::Styled* c : std::initializer_list<rt::Styled*>{&txtPlaylistInfo, &txtPrefix, &txtPfad, &txtSuche})
        SkinnPaarSetzen(*c, s.SkinnTextHintergrund, s.SkinnTextSchrift);
    for (int i = 0; i <= 15; ++i) SkinnPaarSetzen(txtPPS(i), s.SkinnTextHintergrund, s.SkinnTextSchrift);
    for (rt::Styled* c : std::initializer_list<rt::Styled*>{&checkPlayOhneMessages, &checkAutoLoop, &checkAutoNextShow,
                                                            &checkKlickShowstart, &checkPlayOnlySelected})
        SkinnPaarSetzen(*c, s.SkinnCheckHintergrund, s.SkinnCheckSchrift);
    for (int seite = 0; seite <= 15; ++seite)
        for (int o = 0; o <= 15; ++o) SkinnPaarSetzen(SpurZuordnung(seite)(o), s.SkinnCheckHintergrund, s.SkinnCheckSchrift);

    // The output rows: odd rows in the window text colour, even rows in its contrast colour.
    for (int i = 0; i <= 15; ++i) {
        const int32_t zeile = i % 2 == 1 ? fs : kontrast;
        lblHardware(i).SetBackColor(fh);
        lblHardware(i).SetForeColor(zeile);
        Line1(i).SetBorderStyle(1);
        Line1(i).SetBorderWidth(8);
        Line1(i).SetBorderColor(zeile);
    }

    // The apply buttons: green with black text while coloured buttons are on.
    for (rt::Styled* c : std::initializer_list<rt::Styled*>{&cmdPPSUebernehmen, &cmdUebernehmen}) {
        if (s.SkinnCmdBuntAn != 0)
            SkinnPaarSetzen(*c, rt::RGB(0, 255, 0), rt::vbBlack);
        else
            SkinnPaarSetzen(*c, s.SkinnCmdSonstigeHintergrund, s.SkinnCmdSonstigeSchrift);
    }
}
