// The text window: design, captions, load and close, the font choice and preview, the settings
// its boxes and bars mirror, the glyph editor (template, help grid, points, undo, save) and the
// options button.
#include "editor/text/frmZeichensatz.h"

#include "editor/core/DebugLog.h"
#include "editor/core/Globals.h"
#include "editor/options/OptionsLock.h"
#include "editor/options/formOptionen.h"
#include "editor/shell/Fensterposition_Setzen.h"
#include "editor/shell/frmHaupt.h"
#include "editor/shell/frmStartFenster.h"
#include "editor/text/TTF_mdGlyphOutline.h"
#include "platform/forms/Constants.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/ErrorTrap.h"
#include "platform/forms/EventLoop.h"
#include "platform/forms/Placement.h"
#include "platform/gfx/Color.h"
#include "platform/vb/Numbers.h"
#include "platform/vb/VbError.h"

#include <algorithm>
#include <cmath>
#include <string>

FrmZeichensatz frmZeichensatz;
bool Merkerlaufschrift = false;
int16_t SchriftartIndex = 0;
int16_t SchriftartQualitaet = 1;
std::string SchriftartGroesse = "50";
vb::VBFixedArray<std::string, 0, 3> LaufschriftTextfenster;

void ResetTextWindowSettings() {
    Merkerlaufschrift = false;
    SchriftartIndex = 0;
    SchriftartQualitaet = 1;
    SchriftartGroesse = "50";
    SchriftAbstand = 0;
    for (std::string& t : LaufschriftTextfenster) t.clear();
    frmZeichensatz.TextEingabeZuletzt.clear();
}

namespace {

namespace Z = Zeichensatzdateien;

// Own texts: the notices of a full glyph.
constexpr int kTextPunktAbgelehnt = 1854, kTextSchlusspunktAbgelehnt = 1855;
// The hint the text box shows until something is typed, and the notice when it is built.
constexpr int kTextHinweis = 336, kTextErstEingeben = 1480;
constexpr long kZeichensatzVorschubPlaetze = 32676;
// The smallest placement the window keeps; a smaller one is replaced at the top left.
constexpr double kMindestBreite = 11700, kMindestHoehe = 11520;
// The template's text position: 1.2 times the box height above its bottom edge.
constexpr double kVorlageOben = 14400;
constexpr double kBoxSeite = 12000;
constexpr double kSchlusspunktHoehe = 4500;

// The hint in any of the languages (after a change of language the box may still show the
// old one).
bool ZeichensatzHinweis(const std::string& text) {
    for (uint8_t sprache = 0; sprache <= MessageTexts::kLastLanguage; ++sprache) {
        const std::string& hinweis = MessageTable(sprache, kTextHinweis);
        if (!hinweis.empty() && text == hinweis) return true;
    }
    return false;
}

void ZeichensatzLog(const std::string& text) {
    if (LogDateiNr != 0) WriteTimedLogLine(text, 19);
}

// A number typed in the user's locale: its decimal separator read as the point, then the
// leading number.
double ZeichensatzLocaleZahl(std::string text) {
    const char sep = vb::DecimalSeparator();
    if (sep != '.')
        for (char& c : text)
            if (c == sep) c = '.';
    return vb::Val(text);
}

// The typed text as the preview shows it: every line broken at its last blank before the
// box's right edge (a word wider than the box at the edge itself), so that nothing of it is
// cut off there; the lines typed stay lines.
std::string ZeichensatzVorschauZeilen(const rt::PictureBox& box, const std::string& text) {
    const double breite = box.ScaleWidth();
    auto passt = [&](const std::string& zeile) { return box.TextWidth(zeile) <= breite; };
    std::string ergebnis;
    std::size_t pos = 0;
    while (true) {
        const std::size_t ende = text.find_first_of("\r\n", pos);
        std::string rest = text.substr(pos, ende == std::string::npos ? std::string::npos : ende - pos);
        while (!rest.empty()) {
            // The longest start of the rest that fits, at least one character.
            std::size_t n = 1;
            while (n < rest.size() && passt(rest.substr(0, n + 1))) ++n;
            if (n == rest.size()) break;
            std::size_t schnitt = n;
            const std::size_t blank = rest.rfind(' ', n);
            if (blank != std::string::npos && blank > 0) schnitt = blank;
            ergebnis += rest.substr(0, schnitt) + "\r\n";
            rest.erase(0, schnitt);
            if (!rest.empty() && rest.front() == ' ') rest.erase(0, 1);
        }
        ergebnis += rest;
        if (ende == std::string::npos) break;
        ergebnis += "\r\n";
        pos = ende + 1;
        if (text[ende] == '\r' && pos < text.size() && text[pos] == '\n') ++pos;
    }
    return ergebnis;
}

// The help grid: vertical lines every g units from 0 to 12000, then horizontal ones.
void ZeichensatzRaster(rt::PictureBox& box, double g, int32_t farbe) {
    if (!(g > 0)) return;
    for (double x = 0; x <= kBoxSeite; x += g) box.Line(x, 0, x, kBoxSeite, farbe);
    for (double y = 0; y <= kBoxSeite; y += g) box.Line(0, y, kBoxSeite, y, farbe);
}

} // namespace

FrmZeichensatz::FrmZeichensatz() : Form("frmZeichensatz") {
    cmdErstellen.Click = [this] { cmdErstellen_Click(); };
    cmdOK.Click = [this] { Unload(); };
    cmdOpt.Click = [this] { cmdOpt_Click(); };
    optLaufschrift.Click = [this](int Index) { optLaufschrift_Click(Index); };
    txtEingabe.Change = [this] { txtEingabe_Change(); };
    txtFenster.Change = [this](int Index) { txtFenster_Change(Index); };
    txtScrollSpeed.Change = [this] { txtScrollSpeed_Change(); };
    txtSize.Change = [this] { SchriftartGroesse = txtSize.Text(); };
    HScroll1.Change = [this] { SchriftartQualitaet = static_cast<int16_t>(HScroll1.Value()); };
    scrAbstand.Change = [this] { SchriftAbstand = static_cast<int16_t>(scrAbstand.Value()); };
    List1.Click = [this] { List1_Click(); };
    Text1.Change = [this] { Text1_Change(); };
    scrFontSize.Change = [this] { scrFontSize_Change(); };
    scrPositionX.Change = [this] { scrPositionX_Change(); };
    scrPosition.Change = [this] { scrPosition_Change(); };
    scrRasterHelligkeit.Change = [this] { Text1_Change(); };
    txtRaster.Change = [this] { txtRaster_Change(); };
    pic.MouseDown = [this](int Button, int Shift, float X, float Y) { pic_MouseDown(Button, Shift, X, Y); };
    cmdSave.Click = [this] { cmdSave_Click(); };
    cmdUndo.Click = [this] { cmdUndo_Click(); };
    // Entering a box selects its whole text.
    auto alles = [](rt::TextBox& box) {
        box.SetSelStart(0);
        box.SetSelLength(static_cast<long>(box.Text().size()));
    };
    txtEingabe.GotFocus = [this, alles] { alles(txtEingabe); };
    txtScrollSpeed.GotFocus = [this, alles] { alles(txtScrollSpeed); };
    txtFenster.GotFocus = [this, alles](int Index) { alles(txtFenster(Index)); };
}

void FrmZeichensatz::Design() {
    SetCaption(kTitel);
    SetBorderStyle(rt::vbFixedDialog);
    SetMinButton(false);
    SetMaxButton(false);
    SetShowInTaskbar(false);
    Move(Left(), Top(), 15690, 11100);

    // Left: the text and the font. Everything fits the smallest placement the load keeps.
    rt::PlaceControl(fraTextErstellen, nullptr, 120, 120, 5175, 5895);
    fraTextErstellen.SetCaption("Text erstellen");
    rt::PlaceControl(cmdErstellen, &fraTextErstellen, 120, 300, 2415, 615);
    cmdErstellen.SetCaption("Text Erstellen");
    rt::PlaceControl(optLaufschrift.Add(0), &fraTextErstellen, 2640, 300, 2415, 285);
    optLaufschrift(0).SetCaption("Laufschrift");
    rt::PlaceControl(optLaufschrift.Add(1), &fraTextErstellen, 2640, 630, 2415, 285);
    optLaufschrift(1).SetCaption("Morphschrift");
    optLaufschrift(1).SetValue(true);
    rt::PlaceControl(txtEingabe, &fraTextErstellen, 120, 1020, 4935, 2535);
    txtEingabe.SetMultiLine(true);
    txtEingabe.SetScrollBars(rt::vbVertical);
    txtEingabe.SetText("Hier den Text eingeben, der als Laserfigur erstellt werden soll.");
    rt::PlaceControl(fraPosition, &fraTextErstellen, 120, 3660, 4935, 2055);
    fraPosition.SetCaption("Position");
    const char* const fensterNamen[] = {"X1", "Y1", "X2", "Y2"};
    const char* const fenster[] = {"-8000", "-3000", "8000", "3000"};
    for (int i = 0; i <= 3; ++i) {
        rt::PlaceControl(lblFenster.Add(i), &fraPosition, 120 + i * 1200, 300, 1080, 255);
        lblFenster(i).SetCaption(fensterNamen[i]);
        rt::PlaceControl(txtFenster.Add(i), &fraPosition, 120 + i * 1200, 585, 1080, 315);
        txtFenster(i).SetText(fenster[i]);
    }
    rt::PlaceControl(Label3, &fraPosition, 120, 1080, 2295, 255);
    Label3.SetCaption("ScrollStep");
    rt::PlaceControl(txtScrollSpeed, &fraPosition, 120, 1365, 1080, 315);
    txtScrollSpeed.SetText("-30");

    rt::PlaceControl(fraSchriftart, nullptr, 120, 6120, 5175, 3975);
    fraSchriftart.SetCaption("Schriftart");
    rt::PlaceControl(List1, &fraSchriftart, 120, 300, 2895, 3480);
    List1.SetSorted(true);
    rt::PlaceControl(Label14, &fraSchriftart, 3120, 300, 1935, 255);
    Label14.SetCaption("% Buchst. Gr\xF6\xDF" "e");
    rt::PlaceControl(txtSize, &fraSchriftart, 3120, 585, 1095, 315);
    txtSize.SetText("60");
    rt::PlaceControl(Label2, &fraSchriftart, 3120, 1020, 1935, 255);
    Label2.SetCaption("Qualit\xE4t");
    rt::PlaceControl(HScroll1, &fraSchriftart, 3120, 1305, 1935, 255);
    rt::SetScrollRange(HScroll1, 1, 10, 1, 1, 1);
    rt::PlaceControl(lblAbstand, &fraSchriftart, 3120, 1680, 1935, 255);
    lblAbstand.SetCaption("Abstand");
    rt::PlaceControl(scrAbstand, &fraSchriftart, 3120, 1965, 1935, 255);
    rt::SetScrollRange(scrAbstand, 0, 5000, 0, 1, 100);

    rt::PlaceControl(cmdOpt, nullptr, 120, 10200, 2535, 615);
    cmdOpt.SetCaption("Optionen");
    rt::PlaceControl(cmdOK, nullptr, 2760, 10200, 2535, 615);
    cmdOK.SetCaption("Fenster schie\xDF" "en");

    // Right: the preview of an installed font, or the glyph editor of a sign font, in one place.
    rt::PlaceControl(Picture1, nullptr, 5400, 120, 6135, 10695);
    Picture1.SetBackColor(rt::vbWhite);
    Picture1.SetScaleMode(rt::vbPixels);
    rt::PlaceControl(fraZeichenErstellen, nullptr, 5400, 120, 6135, 10695);
    fraZeichenErstellen.SetCaption("Zeichen erstellen");
    rt::PlaceControl(pic, &fraZeichenErstellen, 120, 300, 5415, 5415);
    pic.SetAutoRedraw(true);
    pic.SetFontName("Arial");
    pic.SetFontSize(14.25);
    rt::PlaceControl(scrPosition, &fraZeichenErstellen, 5640, 300, 255, 5415);
    rt::SetScrollRange(scrPosition, 32767, -32767, 0, 100, 1000);
    rt::PlaceControl(lblYpos, &fraZeichenErstellen, 4320, 5790, 1575, 255);
    lblYpos.SetCaption("Y");
    rt::PlaceControl(lblSize, &fraZeichenErstellen, 120, 5790, 1935, 255);
    lblSize.SetCaption("Size");
    rt::PlaceControl(scrFontSize, &fraZeichenErstellen, 120, 6075, 5415, 255);
    rt::SetScrollRange(scrFontSize, 8, 74, 18, 1, 1);
    rt::PlaceControl(lblXpos, &fraZeichenErstellen, 120, 6450, 1935, 255);
    lblXpos.SetCaption("X Pos");
    rt::PlaceControl(scrPositionX, &fraZeichenErstellen, 120, 6735, 5415, 255);
    rt::SetScrollRange(scrPositionX, -32767, 32767, 0, 100, 1000);
    rt::PlaceControl(Label1, &fraZeichenErstellen, 120, 7260, 3495, 255);
    Label1.SetCaption("Zeichen zum Abklicken eintippen");
    rt::PlaceControl(Text1, &fraZeichenErstellen, 3720, 7170, 735, 435);
    Text1.SetFontName("Arial");
    Text1.SetFontSize(8.25);
    Text1.SetFontBold(true);
    rt::PlaceControl(Label5, &fraZeichenErstellen, 120, 7800, 1455, 255);
    Label5.SetCaption("HilfsRaster");
    rt::PlaceControl(txtRaster, &fraZeichenErstellen, 1680, 7740, 735, 315);
    txtRaster.SetText("5");
    rt::PlaceControl(scrRasterHelligkeit, &fraZeichenErstellen, 2520, 7770, 3015, 255);
    rt::SetScrollRange(scrRasterHelligkeit, 0, 255, 125, 1, 10);
    rt::PlaceControl(cmdSave, &fraZeichenErstellen, 120, 8280, 2655, 615);
    cmdSave.SetCaption("Save Zeichen");
    rt::PlaceControl(cmdUndo, &fraZeichenErstellen, 2880, 8280, 2655, 615);
    cmdUndo.SetCaption("Delete last Point");
}

void FrmZeichensatz::Zeichensatz_Beschriften() {
    auto T = [](int n) { return MessageTable(Sprache, n); };
    // In the order of the text numbers; a failing assignment is skipped.
    rt::ResumeNext([&] { cmdOK.SetCaption(T(314)); });
    rt::ResumeNext([&] { fraZeichenErstellen.SetCaption(T(329)); });
    rt::ResumeNext([&] { fraSchriftart.SetCaption(T(330)); });
    rt::ResumeNext([&] { Label14.SetCaption(T(331)); });
    rt::ResumeNext([&] { Label2.SetCaption(T(332)); });
    rt::ResumeNext([&] { fraTextErstellen.SetCaption(T(333)); });
    rt::ResumeNext([&] { cmdErstellen.SetCaption(T(334)); });
    rt::ResumeNext([&] { cmdOpt.SetCaption(T(335)); });
    // The hint, unless a text was typed: closing and opening the window keeps that text.
    rt::ResumeNext([&] { txtEingabe.SetText(TextEingabeZuletzt.empty() ? T(kTextHinweis) : TextEingabeZuletzt); });
    rt::ResumeNext([&] { lblAbstand.SetCaption(T(341)); });
    rt::ResumeNext([&] { optLaufschrift(0).SetCaption(T(546)); });
    rt::ResumeNext([&] { optLaufschrift(1).SetCaption(T(547)); });
    rt::ResumeNext([&] { cmdSave.SetCaption(T(1225)); });
    rt::ResumeNext([&] { fraPosition.SetCaption(T(1226)); });
    rt::ResumeNext([&] { Label3.SetCaption(T(1227)); });
    rt::ResumeNext([&] { Label1.SetCaption(T(1228)); });
    rt::ResumeNext([&] { cmdUndo.SetCaption(T(1229)); });
    rt::ResumeNext([&] { lblSize.SetCaption(T(1230)); });
    rt::ResumeNext([&] { lblXpos.SetCaption(T(1231)); });
    rt::ResumeNext([&] { Label5.SetCaption(T(1232)); });
}

// ---- load and close --------------------------------------------------------------------------

void FrmZeichensatz::Form_Load() {
    if (FensterpositionAktiv) return;
    Zeichensatz_Beschriften();
    ZeichensatzLog("frmZeichensatz " + std::string(61, '*') + "frm_Load Aufgerufen");
    Fensterposition_Setzen::FensterpositionLaden(*this, "frmZeichensatz");
    if (Width() < kMindestBreite || Height() < kMindestHoehe) Move(0, 0, kMindestBreite, kMindestHoehe);

    // From here every failing step shows the load's box and the load goes on.
    auto Schritt = [](auto&& schritt) {
        if (!rt::Guard(schritt)) return;
        frmStartFenster.HideForMessage();
        rt::MsgBox("Fehler # in Routiene Form_Load von frm Zeichensatz aufgetreten");
    };
    Schritt([] { rt::DoEvents(); });
    Schritt([] { UmrissPunkte.assign(1, UmrissPunkt{}); });
    Schritt([this] { Zeichensatz_Beschriften(); });
    Schritt([this] {
        List1.Clear();
        for (const char* zeichensatz :
             {"@@ QD Font Normal", "@@ QD Font 3D Shaddow BankGothic", "@@ QD Font 3D Shaddow Arial"})
            List1.AddItem(zeichensatz);
        for (int i = 0; i < rt::Screen.FontCount(); ++i) List1.AddItem(rt::Screen.Fonts(i));
    });
    Schritt([this] { txtScrollSpeed.SetText(vb::CStr(ScrollSpeed)); });
    Schritt([this] { List1.SetListIndex(0); });
    Schritt([this] { pic.Scale(0, kBoxSeite, kBoxSeite, 0); });
    Schritt([this] {
        ZeichenPunkte = Z::GlyphEntwurf{};
        ZeichenVorschub.ReDim(1, kZeichensatzVorschubPlaetze);
        TextStiftX.ReDim(0, 0);
        TextStiftY.ReDim(0, 0);
    });
    // A stored index beyond the list (fonts removed since) fails here; entry 0 stays chosen.
    Schritt([this] { List1.SetListIndex(SchriftartIndex); });
    Schritt([this] { txtSize.SetText(SchriftartGroesse); });
    Schritt([this] { HScroll1.SetValue(SchriftartQualitaet); });
    Schritt([this] { scrAbstand.SetValue(SchriftAbstand); });
    Schritt([this] { optLaufschrift(Merkerlaufschrift ? 0 : 1).SetValue(true); });
    Schritt([this] {
        formLoadBesetzt = true;
        struct Frei {
            bool& flag;
            ~Frei() { flag = false; }
        } frei{formLoadBesetzt};
        for (int i = 0; i <= 3; ++i) txtFenster(i).SetText(LaufschriftTextfenster(i));
    });
    Schritt([] { rt::DoEvents(); });
    Schritt([] { ZeichensatzLog("frmZeichensatz  " + std::string(61, '-') + " frm_Load Ausgefuehrt"); });
    Schritt([] { rt::DoEvents(); });
    Schritt([this] {
        if (VorlageGroesse == 0) VorlageGroesse = 20;
    });
    Schritt([this] { scrFontSize.SetValue(VorlageGroesse); });
    Schritt([this] { scrPosition.SetValue(VorlageY); });
    Schritt([this] { scrPositionX.SetValue(VorlageX); });
}

void FrmZeichensatz::Form_Unload(int& /*Cancel*/) {
    if (!frmHaupt.IniFileReset) Fensterposition_Setzen::FensterpositionSpeichern(*this, "frmZeichensatz");
    SchriftartIndex = static_cast<int16_t>(List1.ListIndex());
    SchriftartGroesse = txtSize.Text();
}

// ---- the text side ---------------------------------------------------------------------------

void FrmZeichensatz::cmdErstellen_Click() {
    // The hint is no text to build: a laser figure of it is never what was meant.
    if (ZeichensatzHinweis(txtEingabe.Text())) {
        rt::MsgBox(MessageTable(Sprache, kTextErstEingeben), rt::vbInformation);
        rt::ResumeNext([this] { txtEingabe.SetFocus(); });
        return;
    }
    TextErstellen("", "", "", "");
}

void FrmZeichensatz::optLaufschrift_Click(int Index) { Merkerlaufschrift = Index == 0; }

void FrmZeichensatz::txtFenster_Change(int /*Index*/) {
    if (formLoadBesetzt) return;
    for (int i = 0; i <= 3; ++i) LaufschriftTextfenster(i) = txtFenster(i).Text();
}

void FrmZeichensatz::txtScrollSpeed_Change() {
    // The scroll step is a 16-bit number: a typed value beyond it is clamped, one beyond any
    // number leaves the step as it was.
    rt::ResumeNext([this] {
        const double v = vb::Round(vb::Val(txtScrollSpeed.Text()));
        ScrollSpeed = static_cast<int16_t>(std::clamp(v, -32768.0, 32767.0));
    });
}

void FrmZeichensatz::List1_Click() {
    const int i = List1.ListIndex();
    if (i < 0) return;
    const std::string eintrag = List1.List(i);
    if (!Z::IstZeichensatzEintrag(eintrag)) {
        Picture1.SetVisible(true);
        fraZeichenErstellen.SetVisible(false);
        VorschauDrucken(eintrag);
        // The template is drawn in the installed face chosen last.
        pic.SetFontName(eintrag);
    } else {
        BuchstabenOrdnerIndex = Z::OrdnerNummerVonEintrag(eintrag);
        Picture1.SetVisible(false);
        fraZeichenErstellen.SetVisible(true);
    }
}

void FrmZeichensatz::txtEingabe_Change() {
    if (!ZeichensatzHinweis(txtEingabe.Text())) TextEingabeZuletzt = txtEingabe.Text();
    VorschauZeigen();
    Text1_Change();
}

void FrmZeichensatz::VorschauZeigen() {
    const int i = List1.ListIndex();
    if (i > 0 && !Z::IstZeichensatzEintrag(List1.List(i))) {
        Picture1.SetVisible(true);
        VorschauDrucken(List1.List(i));
    } else {
        Picture1.SetVisible(false);
    }
}

void FrmZeichensatz::VorschauDrucken(const std::string& Schrift) {
    Picture1.Cls();
    Picture1.SetFontName(Schrift);
    Picture1.SetFontSize(15);
    Picture1.SetFontBold(false);
    Picture1.SetFontItalic(false);
    Picture1.SetDrawWidth(1);
    Picture1.Print(ZeichensatzVorschauZeilen(Picture1, txtEingabe.Text()));
}

void FrmZeichensatz::TitelUndVorschauZurueck() {
    SetCaption(kTitel);
    VorschauZeigen();
}

void FrmZeichensatz::cmdOpt_Click() {
    // The shared lock: a digest compare, the typed answer is not kept.
    if (!OptionenSperreOeffnen()) return;
    formOptionen.cmdOptionen_Click(0);
    // Already on screen (opened from elsewhere) it cannot be shown modally: only to the front.
    if (formOptionen.Visible()) {
        formOptionen.ZOrder(rt::vbBringToFront);
        formOptionen.Show();
        return;
    }
    formOptionen.Show(rt::vbModal);
}

// ---- the glyph editor ------------------------------------------------------------------------

double FrmZeichensatz::RasterSchritt() { return ZeichensatzLocaleZahl(txtRaster.Text()) * 100; }

void FrmZeichensatz::Text1_Change() {
    // Every error of the drawing is ignored, statement by statement.
    if (Text1.Text().empty()) {
        rt::ResumeNext([this] { pic.Cls(); });
        return;
    }
    if (Text1.Text().size() > 1) rt::ResumeNext([this] { Text1.SetText(Text1.Text().substr(Text1.Text().size() - 1)); });
    rt::ResumeNext([this] { pic.Cls(); });
    ZeichenPunkte.Punkte.clear();
    rt::ResumeNext([this] { pic.SetFontSize(10.0 * VorlageGroesse); });
    rt::ResumeNext([this] {
        pic.SetCurrentX(VorlageX);
        pic.SetCurrentY(kVorlageOben + VorlageY);
        pic.Print(Text1.Text());
    });
    rt::ResumeNext([this] {
        if (ZeichensatzLocaleZahl(txtRaster.Text()) > 1) {
            const int h = scrRasterHelligkeit.Value();
            ZeichensatzRaster(pic, RasterSchritt(), gfx::RGB(h, h, h));
        }
    });
    ZeichenPunkte.ZeichenMaxX = 0;
    ZeichenPunkte.ZeichenMinX = kBoxSeite;
}

void FrmZeichensatz::scrFontSize_Change() {
    VorlageGroesse = static_cast<int16_t>(scrFontSize.Value());
    lblSize.SetCaption("Size:" + vb::CStr(VorlageGroesse));
    Text1_Change();
}

void FrmZeichensatz::scrPositionX_Change() {
    VorlageX = static_cast<int16_t>(scrPositionX.Value());
    lblXpos.SetCaption("X Pos:" + vb::CStr(VorlageX));
    Text1_Change();
}

void FrmZeichensatz::scrPosition_Change() {
    VorlageY = static_cast<int16_t>(scrPosition.Value());
    lblYpos.SetCaption("y:" + vb::CStr(VorlageY));
    Text1_Change();
}

void FrmZeichensatz::txtRaster_Change() {
    // The leading number (a point only), written back in the locale: writing raises this
    // handler again, so a decimal comma written back is read as far as the comma.
    std::string neu;
    try {
        neu = vb::CStr(vb::Val(txtRaster.Text()));
    } catch (const vb::VbError&) {
        // A number beyond any value: the smallest grid instead of an error out of a key press.
        neu = "1";
    }
    txtRaster.SetText(neu);
    if (ZeichensatzLocaleZahl(txtRaster.Text()) < 1) txtRaster.SetText("1");
}

namespace {

// Marks a point of the glyph: red when lit, white when dark.
void ZeichensatzMarke(rt::PictureBox& box, const Z::GlyphPunkt& p) {
    box.Circle(p.X, p.Y, 0.05 * box.ScaleWidth(), p.Hell ? rt::vbRed : rt::vbWhite);
}

} // namespace

void FrmZeichensatz::pic_MouseDown(int Button, int /*Shift*/, float X, float Y) {
    // The table holds 100 points, the closing point included: the 100th click has no room.
    if (ZeichenPunkte.Punkte.size() >= kGlyphPunkteMax - 1) {
        rt::MsgBox(MessageTable(Sprache, kTextPunktAbgelehnt), rt::vbExclamation);
        return;
    }
    rt::ErrorTrap trap("pic_MouseDown", "frmZeichensatz");
    trap.QuietOn({vb::ErrFileNotFound});
    trap.Run([&] {
        ZeichenPunkte.PunktHinzufuegen(X, Y, Button == rt::vbLeftButton, RasterSchritt());
        ZeichensatzMarke(pic, ZeichenPunkte.Punkte.back());
        SetCaption("Punktzahl= " + std::to_string(ZeichenPunkte.Punkte.size()));
    });
}

void FrmZeichensatz::cmdSave_Click() {
    if (ZeichenPunkte.Punkte.size() >= kGlyphPunkteMax) {
        // Saves repeated with an empty character box: the closing point finds no room.
        rt::MsgBox(MessageTable(Sprache, kTextSchlusspunktAbgelehnt), rt::vbExclamation);
        return;
    }
    const std::string zeichen = Text1.Text();
    rt::ErrorTrap trap("cmdSave", "frmZeichensatz");
    trap.QuietOn({vb::ErrFileNotFound}).OnAccessError([zeichen] {
        const std::string code = zeichen.empty() ? "" : std::to_string(static_cast<unsigned char>(zeichen.front()));
        return " 75. frmZeichensatz,  sub cmdSave_Click          Fehler bei Zugriff auf Datei: " + code + ".sgn";
    });
    trap.Run([&] {
        const std::size_t vorher = ZeichenPunkte.Punkte.size();
        auto gezaehlt = [&] {
            if (ZeichenPunkte.Punkte.size() <= vorher) return;
            ZeichensatzMarke(pic, ZeichenPunkte.Punkte.back());
            SetCaption("Punktzahl= " + std::to_string(ZeichenPunkte.Punkte.size()));
        };
        if (zeichen.empty()) {
            // The closing point is added all the same; nothing is written.
            ZeichenPunkte.PunktHinzufuegen(ZeichenPunkte.ZeichenMaxX, kSchlusspunktHoehe, false, RasterSchritt());
            gezaehlt();
            rt::ResumeNext([this] { Text1.SetFocus(); });
            return;
        }
        const std::optional<std::string> datei = Z::GlyphDateiName(Z::BuchstabenOrdner(), zeichen);
        if (!datei) vb::Raise(vb::ErrFileNotFound);
        // The writer appends the closing point itself; it is marked and counted here.
        const std::optional<vb::VbError> fehler =
            rt::Guard([&] { Z::GlyphSpeichern(*datei, ZeichenPunkte, RasterSchritt()); });
        gezaehlt();
        if (fehler) throw *fehler;
        Text1.SetText("");
    });
}

void FrmZeichensatz::cmdUndo_Click() {
    rt::ErrorTrap trap("cmdUndo_Click", "frmZeichensatz");
    trap.QuietOn({vb::ErrFileNotFound});
    trap.Run([&] {
        pic.Cls();
        pic.SetFontSize(300);
        pic.SetCurrentX(0);
        pic.SetCurrentY(kVorlageOben);
        pic.Print(Text1.Text());
        if (ZeichenPunkte.Punkte.empty()) return;
        ZeichenPunkte.Punkte.pop_back();
        for (const Z::GlyphPunkt& p : ZeichenPunkte.Punkte) ZeichensatzMarke(pic, p);
        ZeichensatzRaster(pic, RasterSchritt(), rt::vbWhite);
    });
}
