// Editing the skin on page 10: the colour table and its pick, the preview of the skin, skin
// files, the reset to the built-in skin; beside them the figure editor's colour picker kind
// and the intensity mode of the shown output.
#include "editor/core/Globals.h"
#include "editor/core/MessageTexts.h"
#include "editor/core/Modul_Global.h"
#include "editor/options/OptionsLock.h"
#include "editor/options/ProjectorSettings.h"
#include "editor/options/SkinFile.h"
#include "editor/options/formOptionen.h"
#include "editor/shell/frmHaupt.h"
#include "platform/diag/DebugLog.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/ErrorTrap.h"
#include "platform/forms/EventLoop.h"
#include "platform/vb/Files.h"
#include "platform/vb/Paths.h"
#include "platform/win/AtomicFile.h"

#include <cmath>
#include <cstdint>

namespace {

// A colour property takes 0 … &HFFFFFF or a system colour (&H80000000 … &H80000018); anything
// else is refused with error 380, as the window system refuses it.
bool SkinFarbeGueltig(int32_t Farbe) {
    const auto u = static_cast<uint32_t>(Farbe);
    return u <= 0xFFFFFFu || (u >= 0x80000000u && u <= 0x80000018u);
}

void SkinEditKnopfHoch(rt::CheckBox& Knopf) { Knopf.SetValue(rt::vbUnchecked); }

// Page 4 and back to page 10, with events after each: page 10 is drawn anew in the skin.
void SkinSeiteNeuZeigen(FormOptionen& f) {
    f.cmdOptionen_Click(4);
    rt::DoEvents();
    f.cmdOptionen_Click(10);
    rt::DoEvents();
}

// The skin field behind an element code of the preview (nullptr: no such code).
int32_t* SkinFeldZumElement(SkinnFarbenSatz& s, int Element) {
    switch (Element) {
    case 10: return &s.SkinnFensterHintergrund;
    case 11: return &s.SkinnLstHintergrund;
    case 12: return &s.SkinnTextHintergrund;
    case 13: return &s.SkinnCheckHintergrund;
    case 14: return &s.SkinnOptHintergrund;
    case 15: return &s.SkinnCmdSchliessenHintergrund;
    case 16: return &s.SkinnCmdSonstigeHintergrund;
    case 20: return &s.SkinnFensterSchrift;
    case 21: return &s.SkinnLstSchrift;
    case 22: return &s.SkinnTextSchrift;
    case 23: return &s.SkinnCheckSchrift;
    case 24: return &s.SkinnOptSchrift;
    case 25: return &s.SkinnCmdSchliessenSchrift;
    case 26: return &s.SkinnCmdSonstigeSchrift;
    default: return nullptr;
    }
}

std::string SkinDateiText(int Nummer) { return MessageTable(Sprache, Nummer); }

} // namespace

// ---- colours a control may refuse ---------------------------------------------------------

void SkinnFarbeSetzen(const rt::Object& Ziel, int32_t Farbe, const std::function<void(int32_t)>& Setzen) {
    const auto fehler = rt::Guard([&] {
        if (!SkinFarbeGueltig(Farbe)) throw vb::VbError(380);
        Setzen(Farbe);
    });
    if (!fehler) return;
    // A refused colour leaves that control as it was; the others still take theirs.
    const rt::Object& form = Ziel.OwnerForm();
    std::string wer = form.Name();
    if (&form != &Ziel) wer += "." + Ziel.Name();
    if (Ziel.Index() >= 0) wer += "(" + std::to_string(Ziel.Index()) + ")";
    diag::Log("Skin: " + wer + " refused the colour " + std::to_string(Farbe) + " (error " +
              std::to_string(fehler->Number()) + ")");
}

void SkinnFarbenSetzen(rt::Styled& Ziel, int32_t Hintergrund, int32_t Schrift) {
    SkinnFarbeSetzen(Ziel, Hintergrund, [&](int32_t c) { Ziel.SetBackColor(c); });
    SkinnFarbeSetzen(Ziel, Schrift, [&](int32_t c) { Ziel.SetForeColor(c); });
}

// ---- skin files -----------------------------------------------------------------------------

std::string SkinDateiBytes(const SkinnFarbenSatz& s) {
    SkinnFarbenSatz kopie = s;
    return vb::ToBytes(SkinDateiSatz{&kopie});
}

bool SkinDateiLesen(std::string_view Bytes, SkinnFarbenSatz& s) {
    if (Bytes.size() < kSkinDateiGroesse) return false;
    SkinnFarbenSatz neu;
    SkinDateiSatz satz{&neu};
    vb::FromBytes(Bytes.substr(0, kSkinDateiGroesse), satz);
    s = neu;
    return true;
}

// ---- the window's handlers -----------------------------------------------------------------

void FormOptionen::SkinSeiteVerdrahten() {
    picFarbauswahl.MouseUp = [this](int Button, int Shift, float X, float Y) { picFarbauswahl_MouseUp(Button, Shift, X, Y); };
    optFarbwahlArt.Click = [this](int Index) { optFarbwahlArt_Click(Index); };
    optIntensitaet_Art.Click = [this](int Index) { optIntensitaet_Art_Click(Index); };
    cmdLoadSkinn.Click = [this] { cmdLoadSkinn_Click(); };
    cmdSaveSkinn.Click = [this] { cmdSaveSkinn_Click(); };
    cmdResetSkinn.Click = [this](int Index) { cmdResetSkinn_Click(Index); };
}

void FormOptionen::ZuordnungsLinienAnlegen() {
    // One line per output row of the routing matrix, through the middle of its boxes (rows
    // 360 twips apart from 600, the boxes 255 high from 30 below the row's top; the 16 box
    // columns 420 apart from 3900), clear of the output's name and device.
    for (int i = 0; i <= 15; ++i) {
        rt::LineControl& linie = Line1.Add(i);
        linie.SetContainer(Zuordnung);
        const double y = 600 + i * 360 + 30 + 255 / 2.0;
        linie.SetX1(3900 - 60);
        linie.SetX2(3900 + 16 * 420);
        linie.SetY1(y);
        linie.SetY2(y);
    }
}

void FormOptionen::ErzeugeFarbauswahl() {
    rt::PictureBox& p = picFarbauswahl;
    // Off and cleared, then on and cleared: the table goes into the persistent image.
    p.SetAutoRedraw(false);
    p.Cls();
    p.SetAutoRedraw(true);
    p.Cls();
    p.Scale(0, 0, 37, 12);

    // [row][channel][column]
    uint8_t tabelle[12][3][37] = {};
    // Row 7: six runs of six columns around the colour circle, one channel moving by 51.
    struct Lauf {
        int kanal;      // the moving channel
        bool steigend;  // 0 → 255 or 255 → 0
        uint8_t fest[3];
    };
    const Lauf laeufe[6] = {{1, true, {255, 0, 0}},  {0, false, {0, 255, 0}}, {2, true, {0, 255, 0}},
                            {1, false, {0, 0, 255}}, {0, true, {0, 0, 255}},  {2, false, {255, 0, 0}}};
    for (int l = 0; l < 6; ++l)
        for (int i = 0; i < 6; ++i) {
            const int spalte = l * 6 + i;
            for (int k = 0; k < 3; ++k) tabelle[7][k][spalte] = laeufe[l].fest[k];
            tabelle[7][laeufe[l].kanal][spalte] = static_cast<uint8_t>(laeufe[l].steigend ? 51 * i : 255 - 51 * i);
        }
    for (int k = 0; k < 3; ++k) tabelle[7][k][36] = 153;

    // Rows 1 … 6 towards white, 8 … 11 towards black; the added or taken part rounds half to
    // even (nearbyint in the default rounding mode).
    for (int t = 6; t >= 1; --t)
        for (int c = 0; c <= 36; ++c)
            for (int k = 0; k < 3; ++k) {
                const double basis = tabelle[7][k][c];
                tabelle[7 - t][k][c] = static_cast<uint8_t>(basis + std::nearbyint((255.0 - basis) / 6.0 * (t - 1)));
            }
    for (int j = 8; j <= 11; ++j)
        for (int c = 0; c <= 36; ++c)
            for (int k = 0; k < 3; ++k) {
                const double basis = tabelle[7][k][c];
                tabelle[j][k][c] = static_cast<uint8_t>(basis - std::nearbyint(basis / 4.0 * (j - 7)));
            }
    for (int c = 0; c <= 36; ++c)
        for (int k = 0; k < 3; ++k) tabelle[0][k][c] = 255;

    for (int j = 1; j <= 12; ++j)
        for (int c = 0; c <= 36; ++c) {
            const int32_t farbe = tabelle[j - 1][0][c] + 256 * tabelle[j - 1][1][c] + 65536 * tabelle[j - 1][2][c];
            p.Line(c, j, c + 1, j - 1, farbe, gfx::Box::BF);
            p.Line(c, j, c + 1, j - 1, 10 + 256 * 10 + 65536 * 10, gfx::Box::B);
        }
}

void FormOptionen::picFarbauswahl_MouseUp(int /*Button*/, int /*Shift*/, float X, float Y) {
    const int32_t farbe = picFarbauswahl.Point(X, Y);
    if (int32_t* feld = SkinFeldZumElement(SkinnFarben, SkinnFarbwechselelement)) *feld = farbe < 0 ? 0 : farbe;
    RefreschOptionenSkinneinstellung();
}

void FormOptionen::optFarbwahlArt_Click(int /*Index*/) {
    // Option 0 decides, whichever option was clicked.
    const bool wuerfel = optFarbwahlArt(0).Value();
    frmHaupt.frmFarbkreisColor.SetVisible(!wuerfel);
    frmHaupt.frmColor.SetVisible(wuerfel);
    for (int i = 0; i <= 2; ++i) frmHaupt.OptFarbAchse(i).SetVisible(wuerfel);
}

void FormOptionen::optIntensitaet_Art_Click(int Index) {
    // With no output chosen (HardwareNr -1) there is nothing to set.
    if (HardwareNr < 0 || HardwareNr > kLetzterAusgabeWeg) return;
    IntensitaetGleichHellsteFarbe(HardwareNr) = Index == 0;
}

void FormOptionen::RefreschOptionenSkinneinstellung() {
    const SkinnFarbenSatz& s = SkinnFarben;
    refreshSkinneinstellungenBesetzt = true;
    SkinnFarbeSetzen(Picture1, s.SkinnFensterHintergrund, [&](int32_t c) { Picture1.SetBackColor(c); });
    SkinnFarbenSetzen(label26, s.SkinnFensterHintergrund, s.SkinnFensterSchrift);
    SkinnFarbenSetzen(List, s.SkinnLstHintergrund, s.SkinnLstSchrift);
    SkinnFarbenSetzen(Text1, s.SkinnTextHintergrund, s.SkinnTextSchrift);
    SkinnFarbenSetzen(Check2, s.SkinnCheckHintergrund, s.SkinnCheckSchrift);
    SkinnFarbenSetzen(Option1, s.SkinnOptHintergrund, s.SkinnOptSchrift);
    SkinnFarbenSetzen(Command5, s.SkinnCmdSchliessenHintergrund, s.SkinnCmdSchliessenSchrift);
    SkinnFarbenSetzen(Command4, s.SkinnCmdSonstigeHintergrund, s.SkinnCmdSonstigeSchrift);
    SkinnFarbenSetzen(Frame17, s.SkinnFensterHintergrund, s.SkinnFensterSchrift);
    // A border style other than none or single (from a damaged skin file) shows as single.
    Frame17.SetBorderStyle(s.SkinnFrameBorderstyle == 0 ? 0 : 1);
    Check4.SetValue(s.SkinnCmdBuntAn != 0 ? rt::vbChecked : rt::vbUnchecked);
    Check3.SetValue(s.SkinnFrameBorderstyle == 0 ? rt::vbUnchecked : rt::vbChecked);
    SkinnFarbenSetzen(Label29, s.SkinnFensterHintergrund, s.SkinnFensterSchrift);
    SkinnFarbenSetzen(CloseDevicesIfOutputIsOFf, s.SkinnFensterHintergrund, s.SkinnFensterSchrift);
    refreshSkinneinstellungenBesetzt = false;
}

namespace {

// The dialog of both skin-file buttons; the chosen name ("" on Cancel).
std::string SkinDateiWaehlen(FormOptionen& f, bool Speichern) {
    f.dlgDatei.SetFileName("");
    f.dlgDatei.SetInitDir(UserDataPfad + "Skinn_s\\");
    f.dlgDatei.SetFilter("*.Skin|*.Skin");
    f.dlgDatei.SetDialogTitle(MessageTable(Sprache, 1720));
    if (Speichern)
        f.dlgDatei.ShowSave();
    else
        f.dlgDatei.ShowOpen();
    return f.dlgDatei.FileName();
}

// Holds the button's flag over the short wait, then sets the button up again.
bool SkinKnopfEntprellen(bool& Flag, rt::CheckBox& Knopf) {
    if (Flag) return false;
    Flag = true;
    Modul_Global::Warte(200);
    SkinEditKnopfHoch(Knopf);
    Flag = false;
    return true;
}

} // namespace

void FormOptionen::cmdLoadSkinn_Click() {
    if (!SkinKnopfEntprellen(loadSkinnBesetzt_, cmdLoadSkinn)) return;
    const std::string datei = SkinDateiWaehlen(*this, false);
    if (datei.empty()) return;
    std::string bytes;
    if (const auto fehler = rt::Guard([&] { bytes = vb::ReadWholeFile(datei); })) {
        rt::MsgBox(SkinDateiText(1893) + datei, rt::vbExclamation);
        return;
    }
    // A short file would leave fields of the old skin beside new ones: it is refused whole.
    if (!SkinDateiLesen(bytes, SkinnFarben)) {
        rt::MsgBox(SkinDateiText(1887) + datei, rt::vbExclamation);
        return;
    }
    rt::DoEvents();
    Modul_Global::SkinnAlleAktualisieren();
    RefreschOptionenSkinneinstellung();
    SkinSeiteNeuZeigen(*this);
}

void FormOptionen::cmdSaveSkinn_Click() {
    if (!SkinKnopfEntprellen(saveSkinnBesetzt_, cmdSaveSkinn)) return;
    const std::string datei = SkinDateiWaehlen(*this, true);
    if (datei.empty()) return;
    // The name as chosen, no extension added; a new file renamed over the old one, so a
    // failed save keeps the old skin file.
    bool gespeichert = false;
    const auto fehler =
        rt::Guard([&] { gespeichert = win::WriteFileAtomically(vb::NativePath(datei), SkinDateiBytes(SkinnFarben)); });
    if (fehler) gespeichert = false;
    if (!gespeichert) rt::MsgBox(SkinDateiText(1892) + datei, rt::vbExclamation);
}

void FormOptionen::cmdResetSkinn_Click(int Index) {
    if (resetSkinnBesetzt_) return;
    resetSkinnBesetzt_ = true;
    SkinnFarben = StandardSkinn();
    SkinnFarben.SkinnFrameBorderstyle = 1;
    SkinnFarben.SkinnCmdBuntAn = 0;
    Modul_Global::SkinnAlleAktualisieren();
    RefreschOptionenSkinneinstellung();
    SkinSeiteNeuZeigen(*this);
    if (rt::MsgBox(MessageTable(Sprache, 1721), rt::vbYesNo) == rt::vbYes) cmdClose_Click();
    if (cmdResetSkinn.Exists(Index)) SkinEditKnopfHoch(cmdResetSkinn(Index));
    resetSkinnBesetzt_ = false;
}
