/*
 * Gives tests a shown options form and the means to act on it and compare the result. A test
 * usually writes settings, picks the output through Choose, which also arms the empty-pass counts,
 * acts on a control, and then compares a new SettingsSnapshot with an earlier one and looks at
 * MessageBoxes. Settings, device table and guard flags are globals shared by the tests, so the
 * fixture resets them around each test.
 */
#pragma once
// The options window open on the pages of one output, for the tests of those pages: outputs
// named A … P, output C on the virtual device, settings at their defaults, the shipped texts.
#include "editor/core/EditorTestSupport.h"
#include "editor/options/ProjectorSettings.h"
#include "editor/options/formOptionen.h"
#include "editor/output/ColourCurves.h"
#include "editor/output/DeviceTable.h"
#include "editor/playback/FrameSending.h"
#include "editor/playlist/PlaylistData.h"
#include "editor/shell/frmHaupt.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/FileLists.h"
#include "platform/forms/Input.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace optionentest {

// Every per-output setting, the corner offsets and the colour curves, as one text.
inline std::string SettingsSnapshot() {
    // The text has one line per output, A first, each closed by a newline, so a caller can cut out
    // a single output's settings at the line ends.
    std::ostringstream o;
    for (long n = 0; n <= 15; ++n) {
        const ProjektorGeometrie& g = Geometriekorrektur(n);
        o << int(g.SpiegelnX) << int(g.SpiegelnY) << int(g.SwapXY) << ' ' << g.VerschiebenX << ' ' << g.VerschiebenY
          << ' ' << g.Drehung << ' ' << g.GlobalGroesseX << ' ' << g.GlobalGroesseY << ' ' << g.ShowGroeseX << ' '
          << g.ShowGroeseY << ' ' << g.TrapezX << ' ' << g.TrapezY << ' ' << g.TrapezLWAbstand << ' ' << g.DeckenHoehe
          << '|';
        const EckVerschiebung& e = VerzerrungsVerschiebung(n);
        o << e.UL_x << ' ' << e.UL_y << ' ' << e.UR_x << ' ' << e.UR_y << ' ' << e.OR_x << ' ' << e.OR_y << ' '
          << e.OL_x << ' ' << e.OL_y << '|';
        // These settings share one type, which lets a single loop print them through pointers. A
        // new setting has to be added here by hand, or the comparisons will not notice a change in
        // it.
        for (const ProAusgabe* a : {&OldPointColorCount, &NewPointColorCount, &MaxStreckenLaenge, &AdCornerPoints,
                                    &MaxStreckenLaengeGeblankt, &MaxSoftColorAbstand, &MaxTextAbstand,
                                    &MinimumFrameStartPunkte, &MinimumFrameEndPunkte, &AudienceHelligkeit0,
                                    &AudienceHelligkeit1, &BeamHelligkeit, &UebergangsBreite})
            o << (*a)(n) << ' ';
        o << PPS(n) << GoMitte(n) << int(NoPointStyle(n)) << IntensitaetGleichHellsteFarbe(n) << MaximalCYMPower(n)
          << ZeigeGeblankteLinien(n) << '|';
        for (long k = 0; k <= 3; ++k) o << NoPointValue(n, k) << ' ';
        for (long c = 0; c <= 2; ++c)
            o << Blankshift(n, c) << ' ' << Steigung(n, c) << ' ' << Offset(n, c) << ' ' << TTL_Gesetzt(n, c) << ' ';
        // A byte would enter the stream as a character, so int() turns it into a number first.
        for (const ProAusgabeByte* b :
             {&R_Min_Farbkorrektur, &G_Min_Farbkorrektur, &B_Min_Farbkorrektur, &R_Max_Farbkorrektur,
              &G_Max_Farbkorrektur, &B_Max_Farbkorrektur, &R_Mid_Position, &G_Mid_Position, &B_Mid_Position,
              &R_mid_Farbkorrektur, &G_mid_Farbkorrektur, &B_mid_Farbkorrektur})
            o << int((*b)(n)) << ' ';
        for (long e2 = 0; e2 <= 1; ++e2)
            for (long a = 0; a <= 1; ++a) o << AudienceZone0(n, e2, a) << ' ' << AudienceZone1(n, e2, a) << ' ';
        for (long x = 0; x <= 255; ++x) o << int(KennlinieR(n, x)) << int(KennlinieG(n, x)) << int(KennlinieB(n, x));
        o << '\n';
    }
    return o.str();
}

inline std::vector<std::string> MessageBoxes() {
    std::vector<std::string> out;
    for (const auto& d : rt::Dialogs::Shown())
        if (d.kind == rt::DialogRecord::Kind::MsgBox) out.push_back(d.text);
    return out;
}

class ProjectorPage : public editortest::EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        StartCoreServices();
        LoadShippedTexts();
        ResetDeviceTable();
        ResetProjectorSettings();
        ResetColourCurves();
        PlayListPfadPrefix.clear();
        rt::SetDriveTable({});
        // This flag belongs to another form, so unloading the options form does not clear it.
        // TearDown frees it again, together with OptionenRefreshAktiv, in case a test ended while
        // holding one.
        frmHaupt.ScrOutputBesetzt = false;
        for (long j = 0; j <= 15; ++j) HardwareBezeichnung(j) = std::string(1, static_cast<char>('A' + j));
        OutputDevice(2) = 1;
        formOptionen.Show();
        formOptionen.AusgabeListenNeuFuellen();
    }
    void TearDown() override {
        formOptionen.Unload();
        ResetProjectorSettings();
        ResetDeviceTable();
        frmHaupt.ScrOutputBesetzt = false;
        OptionenRefreshAktiv = false;
        EditorTest::TearDown();
    }
    // The user opens a page and picks the output in its chooser; the pages then show it. Every
    // output's empty-pass count is then put at 30, so a reset shows.
    static void Choose(int output, int seite = 6) {
        // Page 7 uses chooser 1 and page 8 chooser 2; other pages use chooser 0.
        const int chooser = seite == 7 ? 1 : seite == 8 ? 2 : 0;
        formOptionen.cmdOptionen_Click(seite);
        // Emptied first so that picking the output already shown loads it again. Tests rely on
        // this to bring the controls back to the stored settings.
        formOptionen.ComboDeviceNr(chooser).SetListIndex(-1);
        ASSERT_TRUE(rt::input::SelectItem(formOptionen.ComboDeviceNr(chooser), output));
        // This comes after the pick, so nothing that loading does to the counts is mistaken for an
        // effect of the tested input.
        for (long o = 0; o <= 15; ++o) LeerDurchlaeufe(o) = 30;
    }
    // The output chooser emptied: no output chosen.
    static void ChooseNone() {
        // The choosers move together, so all four are emptied before the refresh runs.
        for (int k = 0; k <= 3; ++k) formOptionen.ComboDeviceNr(k).SetListIndex(-1);
        formOptionen.RefreshFormOptionen(0);
    }
};

} // namespace optionentest
