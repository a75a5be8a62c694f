/*
 * Builds the live window, binds its events to handlers and carries out the actions that change
 * what a key holds. The constructor attaches the handlers, and Design creates the controls, using
 * the key code as index of the key pictures and F buttons, so a mouse press on a key picture or
 * its frame can go through KeyDown and KeyUp like a typed key. Dropping and deleting a figure
 * address KeyFigur by slot, which is bank times 250 plus key code, then write the key list and
 * refresh the display. A new show resets LiveKeys, is written to disk and is then loaded back, so
 * the window ends up with what the file holds.
 */
#include "editor/live/frmLive.h"

#include "editor/core/Modul_Global.h"
#include "editor/live/KeyBanks.h"
#include "editor/live/LiveKeys.h"
#include "editor/live/frmDMXZuordnung.h"
#include "editor/live/frmMIDIZuordnung.h"
#include "editor/options/formOptionen.h"
#include "editor/core/Globals.h"
#include "editor/core/MessageTexts.h"
#include "editor/library/frmIcons.h"
#include "editor/shell/KeyNames.h"
#include "editor/shell/frmHaupt.h"
#include "platform/forms/Dialogs.h"
#include "platform/gfx/Color.h"
#include "platform/forms/Placement.h"
#include "platform/forms/ErrorTrap.h"
#include "platform/forms/EventLoop.h"
#include "platform/vb/Numbers.h"
#include "platform/vb/Strings.h"

#include <array>
#include <vector>

FrmLive frmLive;
double BPMTapZeiten[kBpmTapsMax] = {};
// The design colours from the start, so that coloured buttons stay readable even when the
// window's load ended before it kept them.
int32_t ButtonFarben[19] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                            gfx::RGB(128, 255, 255), gfx::RGB(192, 255, 255), gfx::RGB(128, 255, 255),
                            gfx::RGB(192, 255, 255), gfx::RGB(255, 255, 192), gfx::RGB(255, 255, 128), 0};

// The list is built on the first call and then kept, so the key filter is asked once per code and
// the returned reference stays valid for the rest of the run. Space is put in front by hand; the
// other codes follow in rising order as the filter admits them.
const std::vector<int>& LiveTastenCodes() {
    static const std::vector<int> codes = [] {
        std::vector<int> c{32};
        for (int k = 1; k <= 226; ++k)
            if (Modul_Global::TasteZulaessig(static_cast<int16_t>(k))) c.push_back(k);
        return c;
    }();
    return codes;
}

// Space and F1 to F12 (112 to 123) are accepted without asking the filter. For other codes the
// range test has to come before the cast to 16 bits: 65601 would otherwise wrap to 65 and pass for
// the letter A.
bool IstLiveTaste(int KeyCode) {
    if (KeyCode == 32 || (KeyCode >= 112 && KeyCode <= 123)) return true;
    return KeyCode > 0 && KeyCode <= 255 && Modul_Global::TasteZulaessig(static_cast<int16_t>(KeyCode));
}

// Handlers of control arrays are bound once to the whole array and receive the element's index, so
// the elements that Design adds later need no binding of their own. The lambdas hold this window's
// address, so the window must outlive its controls' events.
FrmLive::FrmLive() : Form("frmLive") {
    cmdLiveShowOeffnen.Click = [this] { cmdLiveShowOeffnen_Click(); };
    cmdLiveShowSpeichern.Click = [this] { cmdLiveShowSpeichern_Click(); };
    // Menu entry and button share one handler, so whatever guards the handler against a second run
    // covers both ways in. Opening a show is bound in the same way.
    mnuLiveShowspeichern.Click = [this] { cmdLiveShowSpeichern_Click(); };
    mnuNeueLiveShow.Click = [this] { mnuNeueLiveShow_Click(); };
    mnuLiveShowLasen.Click = [this] { cmdLiveShowOeffnen_Click(); };
    mnuDefineDefaultLiveShow.Click = [] { formOptionen.cmdDefineDefaultLiveShow_Click(); };
    mnuLoadDefaultLiveShow.Click = [this] { DefaultLiveShowLaden(); };
    // Shown modally, this call returns only after the routing window has been closed; the MIDI
    // routing window below is modeless and leaves the live window usable beside it.
    mnuDMXZuordnung.Click = [] { frmDMXZuordnung.Show(rt::vbModal); };
    mnuMidiZuordnung.Click = [] { frmMIDIZuordnung.Show(); };
    mnuZuordnungLoeschen.Click = [this] { mnuZuordnungLoeschen_Click(); };
    mnuChangeKeyCodeZuordnung.Click = [this] { mnuChangeKeyCodeZuordnung_Click(); };
    mnuResetKeyCode2TastenCode.Click = [this] { mnuResetKeyCode2TastenCode_Click(); };
    PicTaste.DragDrop = [this](int i, rt::Control& q, float x, float y) { PicTaste_DragDrop(i, q, x, y); };
    picRahmen.MouseDown = [this](int i, int b, int s, float x, float y) { picRahmen_MouseDown(i, b, s, x, y); };
    picRahmen.MouseUp = [this](int i, int b, int s, float x, float y) { picRahmen_MouseUp(i, b, s, x, y); };
    cmdPlay.Click = [this] { cmdPlay_Click(); };
    cmdStop.Click = [this] { cmdStop_Click(); };
    cmdAutomatikFenster.Click = [this] { cmdAutomatikFenster_Click(); };
    checkFensterImVordergrund.Click = [this] { checkFensterImVordergrund_Click(); };
    checkTasteLoesen.Click = [this] { checkTasteLoesen_Click(); };
    cmdMapAlleTasten2DMX.Click = [this] { cmdMapAlleTasten2DMX_Click(); };
    Command1.Click = [this] { Command1_Click(); };
    checkSchalteUnbenutzeSpurenAb.Click = [this] { checkSchalteUnbenutzeSpurenAb_Click(); };
    cmdBPM.Click = [this] { cmdBPM_Click(); };
    cmdBPM.MouseUp = [this](int b, int s, float x, float y) { cmdBPM_MouseUp(b, s, x, y); };
    tmrBPM_TabCount.OnTimer = [this] { tmrBPM_TabCount_Timer(); };
    checkStrAltContr.MouseDown = [this](int i, int b, int s, float x, float y) { checkStrAltContr_MouseDown(i, b, s, x, y); };
    checkStrAltContr.MouseUp = [this](int i, int b, int s, float x, float y) { checkStrAltContr_MouseUp(i, b, s, x, y); };
    checkStrAltContr.Click = [this](int i) { checkStrAltContr_Click(i); };
    PicTaste.MouseDown = [this](int i, int b, int s, float x, float y) { PicTaste_MouseDown(i, b, s, x, y); };
    PicTaste.MouseUp = [this](int i, int b, int s, float x, float y) { PicTaste_MouseUp(i, b, s, x, y); };
    PicTaste.MouseMove = [this](int i, int b, int s, float x, float y) { PicTaste_MouseMove(i, b, s, x, y); };
    frmTastatur.MouseMove = [this](int b, int s, float x, float y) { frmTastatur_MouseMove(b, s, x, y); };
    tmrFrameChange.OnTimer = [this] { tmrFrameChange_Timer(); };
    lblShowname.Click = [this] { lblShowname_Click(); };
    NoShow_Warnung.OnTimer = [this] { NoShow_Warnung_Timer(); };
    // The effect lists store their choice on every change, scroll and click alike.
    lstEffekt.Click = [this](int i) { lstEffekt_Click(i); };
    lstEffekt.Change = [this](int i) { lstEffekt_Click(i); };
    lstEffekt.Scroll = [this](int i) { lstEffekt_Click(i); };
    PicEffekt.MouseDown = [this](int i, int b, int s, float x, float y) { PicEffekt_MouseDown(i, b, s, x, y); };
    PicEffekt.MouseMove = [this](int i, int b, int s, float x, float y) { PicEffekt_MouseMove(i, b, s, x, y); };
    // A held left button drags the knob as a press does.
    PicMaster.MouseDown = [this](int b, int s, float x, float y) { PicMaster_MouseDown(b, s, x, y); };
    PicMaster.MouseMove = [this](int b, int s, float x, float y) { PicMaster_MouseDown(b, s, x, y); };
    picAnimationSpeed.MouseDown = [this](int b, int s, float x, float y) { picAnimationSpeed_MouseDown(b, s, x, y); };
    picAnimationSpeed.MouseMove = [this](int b, int s, float x, float y) { picAnimationSpeed_MouseDown(b, s, x, y); };
    picHSV.MouseDown = [this](int b, int s, float x, float y) { picHSV_MouseDown(b, s, x, y); };
    picHSV.MouseMove = [this](int b, int s, float x, float y) { picHSV_MouseDown(b, s, x, y); };
    lstAusgabeAuf.ItemCheck = [this](int i) { lstAusgabeAuf_ItemCheck(i); };
    optBPMTeiler.Click = [this](int i) { optBPMTeiler_Click(i); };
    txtBPMRate.KeyUp = [this](int& k, int s) { txtBPMRate_KeyUp(k, s); };
    // Scroll reports the bar while its thumb is being dragged and Change reports the settled
    // value; binding both lets the display follow the drag.
    scrDMXStartValue.Change = [this] { scrDMXStartValue_Change(); };
    scrDMXStartValue.Scroll = [this] { scrDMXStartValue_Change(); };
    scrDMXEndValue.Change = [this] { scrDMXEndValue_Change(); };
    scrDMXEndValue.Scroll = [this] { scrDMXEndValue_Change(); };
    scrMidiValue.Change = [this] { scrMidiValue_Change(); };
    cmdUebernehmen.Click = [this] { cmdUebernehmen_Click(); };
    cmdUebernehmenMidi.Click = [this] { cmdUebernehmenMidi_Click(); };
    // Keys typed into the BPM text belong to it, not to the live keyboard.
    txtBPMRate.GotFocus = [this] { FokusTxtBPMrate = true; };
    txtBPMRate.LostFocus = [this] { FokusTxtBPMrate = false; };
}

namespace {

} // namespace

// Top: the options panel (show options, key options, the live sliders) with the six effect
// sliders to its right; below it the F buttons, then the keyboard.
void FrmLive::Design() {
    SetCaption("Live");
    // With key preview the form sees keystrokes before the focused control does. That is why the
    // focus flag of the BPM text is needed: without it, digits typed as a tempo would also count
    // as live keys.
    SetKeyPreview(true);
    SetWidth(19500);
    SetHeight(11400);
    mnuDatei.SetCaption("Datei");
    mnuNeueLiveShow.SetParentMenu(mnuDatei);
    mnuNeueLiveShow.SetCaption("Neue Live Show");
    mnuLiveShowLasen.SetParentMenu(mnuDatei);
    mnuLiveShowLasen.SetCaption("Live Show laden");
    mnuLiveShowspeichern.SetParentMenu(mnuDatei);
    mnuLiveShowspeichern.SetCaption("Live Show speichern");
    mnuTrennzeile.SetParentMenu(mnuDatei);
    // A menu caption of a single hyphen is drawn as a separator line.
    mnuTrennzeile.SetCaption("-");
    mnuDefineDefaultLiveShow.SetParentMenu(mnuDatei);
    mnuDefineDefaultLiveShow.SetCaption("Define Default Live Show");
    mnuLoadDefaultLiveShow.SetParentMenu(mnuDatei);
    mnuLoadDefaultLiveShow.SetCaption("Load Default Live Show");
    mnuKontroler.SetCaption("Kontroler");
    mnuDMX.SetParentMenu(mnuKontroler);
    mnuDMX.SetCaption("DMX");
    mnuDMXZuordnung.SetParentMenu(mnuDMX);
    mnuDMXZuordnung.SetCaption("DMX Zuordnung");
    mnuMidi.SetParentMenu(mnuKontroler);
    mnuMidi.SetCaption("MIDI");
    mnuMidiZuordnung.SetParentMenu(mnuMidi);
    mnuMidiZuordnung.SetCaption("MIDI Zuordnung");
    mnuZuordnung.SetCaption("Zuordnung");
    mnuZuordnungLoeschen.SetParentMenu(mnuZuordnung);
    mnuZuordnungLoeschen.SetCaption("Zuordnung Loeschen");
    mnuChangeKeyCodeZuordnung.SetParentMenu(mnuZuordnung);
    mnuChangeKeyCodeZuordnung.SetCaption("Change KeyCode assignement");
    mnuResetKeyCode2TastenCode.SetParentMenu(mnuZuordnung);
    mnuResetKeyCode2TastenCode.SetCaption("Reset KeyCode AsciiCode assigment");

    // Positions are twips relative to the container given as second argument, here the form
    // itself. Moving a frame therefore carries its contents along, while the numbers inside it
    // stay unchanged.
    rt::PlaceControl(frmOptionen, nullptr, 0, 0, 14175, 3375);
    rt::PlaceControl(frmLiveShow, &frmOptionen, 120, 120, 4200, 3120);
    rt::PlaceControl(lblShowname, &frmLiveShow, 120, 240, 3960, 285);
    rt::PlaceControl(cmdLiveShowOeffnen, &frmLiveShow, 120, 600, 1920, 375);
    cmdLiveShowOeffnen.SetStyle(rt::vbButtonGraphical);
    cmdLiveShowOeffnen.SetCaption("Live Show laden");
    rt::PlaceControl(cmdLiveShowSpeichern, &frmLiveShow, 2160, 600, 1920, 375);
    cmdLiveShowSpeichern.SetStyle(rt::vbButtonGraphical);
    cmdLiveShowSpeichern.SetCaption("Live Show speichern");
    rt::PlaceControl(cmdPlay, &frmLiveShow, 120, 1080, 1920, 495);
    cmdPlay.SetStyle(rt::vbButtonGraphical);
    cmdPlay.SetCaption("Laser An");
    // Takes exactly the rectangle of cmdPlay and starts hidden, so the two act as one button with
    // two states. Changing the place or size of one means changing the other as well.
    rt::PlaceControl(cmdStop, &frmLiveShow, 120, 1080, 1920, 495);
    cmdStop.SetStyle(rt::vbButtonGraphical);
    cmdStop.SetCaption("Laser Aus");
    cmdStop.SetVisible(false);
    rt::PlaceControl(cmdAutomatikFenster, &frmLiveShow, 2160, 1080, 1920, 495);
    cmdAutomatikFenster.SetStyle(rt::vbButtonGraphical);
    // The literal is split after the escape because the next letters, ff, are hex digits too and
    // would be read as part of the character code. The same holds for the captions beginning with
    // \xDC further down.
    cmdAutomatikFenster.SetCaption("Automatik \xF6" "ffnen");
    rt::PlaceControl(checkFensterImVordergrund, &frmLiveShow, 120, 1680, 3960, 285);
    checkFensterImVordergrund.SetCaption("Fenster im Vordergrund");
    rt::PlaceControl(Frame3, &frmLiveShow, 120, 2000, 3960, 1020);
    Frame3.SetCaption("BPM");
    rt::PlaceControl(txtBPMRate, &Frame3, 120, 240, 900, 315);
    txtBPMRate.SetText("140");
    rt::PlaceControl(cmdBPM, &Frame3, 1080, 240, 900, 315);
    cmdBPM.SetCaption("Tab 4x");
    // The position in this table is the index of the option button, and the click handler receives
    // only that index. Reordering the captions would therefore change what a choice means.
    static constexpr std::array<const char*, 10> kTeiler = {"OFF", "16", "8", "4", "2", "1", "1/2", "1/4", "1/8", "1/16"};
    for (int i = 0; i < 10; ++i) {
        rt::OptionButton& o = optBPMTeiler.Add(i);
        // Ten buttons in two rows of five: button 7 falls in column 2 of row 1, so its left edge
        // is 120 + 2 * 760 = 1640 and its top 600 + 200 = 800.
        rt::PlaceControl(o, &Frame3, 120 + (i % 5) * 760, 600 + (i / 5) * 200, 740, 195);
        o.SetCaption(kTeiler[static_cast<std::size_t>(i)]);
    }
    tmrBPM_TabCount.SetInterval(4000);
    tmrBPM_TabCount.SetEnabled(true);

    rt::PlaceControl(frmTastenOptionen, &frmOptionen, 4440, 120, 6600, 3120);
    rt::PlaceControl(lstAusgabeAuf, &frmTastenOptionen, 120, 240, 2400, 2760);
    // Style 1 gives each entry a check box, which is what the ItemCheck handler bound in the
    // constructor depends on.
    lstAusgabeAuf.SetStyle(1);
    rt::PlaceControl(checkTasteLoesen, &frmTastenOptionen, 2640, 240, 3840, 285);
    checkTasteLoesen.SetCaption("Taste L\xF6sen verwenden (Flash)");
    rt::PlaceControl(checkSchalteUnbenutzeSpurenAb, &frmTastenOptionen, 2640, 560, 3840, 285);
    checkSchalteUnbenutzeSpurenAb.SetCaption("Schalte unbenutze Spuren ab ");
    // The DMX strip in its frame: start and stop value, the strip, the two buttons.
    rt::PlaceControl(Frame1, &frmTastenOptionen, 2640, 850, 3840, 1040);
    rt::PlaceControl(Label1.Add(0), &Frame1, 80, 240, 480, 240);
    rt::PlaceControl(lblDMXStartValue, &Frame1, 560, 240, 360, 240);
    rt::PlaceControl(scrDMXStartValue, &Frame1, 920, 240, 900, 240);
    rt::PlaceControl(Label1.Add(1), &Frame1, 1900, 240, 480, 240);
    rt::PlaceControl(lblDMXEndValue, &Frame1, 2380, 240, 360, 240);
    rt::PlaceControl(scrDMXEndValue, &Frame1, 2740, 240, 1020, 240);
    // The limits 0 and 255 keep both ends of the range within one DMX channel byte; the note bar
    // further down stops at 127, the highest MIDI note.
    rt::SetScrollRange(scrDMXStartValue, 0, 255, 0, 1, 10);
    rt::SetScrollRange(scrDMXEndValue, 0, 255, 0, 1, 10);
    rt::PlaceControl(picDMX, &Frame1, 80, 510, 3680, 180);
    rt::PlaceControl(cmdMapAlleTasten2DMX, &Frame1, 80, 720, 2400, 285);
    cmdMapAlleTasten2DMX.SetCaption("Automatisch DMX mappen");
    rt::PlaceControl(cmdUebernehmen, &Frame1, 2560, 720, 1200, 285);
    cmdUebernehmen.SetCaption("\xDC" "bernehmen");
    Label1(0).SetCaption("Start");
    Label1(1).SetCaption("Stopp");
    // The MIDI note in its frame: the note, the strip, the two buttons.
    rt::PlaceControl(Frame2, &frmTastenOptionen, 2640, 1920, 3840, 1120);
    rt::PlaceControl(lblMidiValue, &Frame2, 80, 240, 480, 240);
    rt::PlaceControl(scrMidiValue, &Frame2, 560, 240, 3200, 240);
    rt::SetScrollRange(scrMidiValue, 0, 127, 0, 1, 10);
    for (rt::Label* l : {&lblDMXStartValue, &lblDMXEndValue, &lblMidiValue}) l->SetCaption("0");
    rt::PlaceControl(picMidi, &Frame2, 80, 510, 3680, 180);
    rt::PlaceControl(Command1, &Frame2, 80, 760, 2400, 285);
    Command1.SetCaption("Automatisch MIDI mappen");
    rt::PlaceControl(cmdUebernehmenMidi, &Frame2, 2560, 760, 1200, 285);
    cmdUebernehmenMidi.SetCaption("\xDC" "bernehmen");
    // The design colours of the mapping, load and save buttons (kept for coloured buttons).
    for (auto [b, farbe] : {std::pair{&cmdMapAlleTasten2DMX, gfx::RGB(128, 255, 255)},
                            {&cmdUebernehmen, gfx::RGB(192, 255, 255)},
                            {&Command1, gfx::RGB(128, 255, 255)},
                            {&cmdUebernehmenMidi, gfx::RGB(192, 255, 255)}}) {
        // A command button shows its back colour only in the graphical style, so without this line
        // the colour set next would stay invisible.
        b->SetStyle(rt::vbButtonGraphical);
        b->SetBackColor(farbe);
    }
    // Together with the four colours in the loop above, this one and the next stand in the same
    // order as elements 12 to 17 of ButtonFarben. A changed colour has to be changed in both
    // places.
    cmdLiveShowSpeichern.SetBackColor(gfx::RGB(255, 255, 192));
    cmdLiveShowOeffnen.SetBackColor(gfx::RGB(255, 255, 128));
    for (rt::PictureBox* p : {&picDMX, &picMidi}) p->SetBackColor(gfx::RGB(0, 0, 0));

    for (auto [p, l] : {std::pair{&PicMaster, 11160.0}, {&picAnimationSpeed, 12120.0}, {&picHSV, 13080.0}}) {
        rt::PlaceControl(*p, &frmOptionen, l, 480, 840, 2760);
        // With AutoRedraw the drawing goes into a persistent image, so the slider survives being
        // covered and uncovered without being painted again.
        p->SetAutoRedraw(true);
        p->SetBackColor(gfx::RGB(0, 0, 0));
    }
    for (int i = 0; i < 6; ++i) {
        rt::PictureBox& p = PicEffekt.Add(i);
        // The effect sliders sit on the form, right of the options panel, which ends at 14175. The
        // last one, i = 5, starts at 18280 and ends at 19000, inside the form's width of 19500.
        rt::PlaceControl(p, nullptr, 14280 + i * 800, 600, 720, 2640);
        p.SetAutoRedraw(true);
        p.SetBackColor(gfx::RGB(0, 0, 0));
        rt::ComboBox& c = lstEffekt.Add(i);
        c.SetStyle(rt::vbComboDropdownList);
        rt::PlaceControl(c, nullptr, 14280 + i * 800, 120, 720, 315);
    }
    // Each caption is 1040 wide and starts 100 to the left of its 840 wide slider, so both share
    // one centre: 11060 + 520 and 11160 + 420 are both 11580. Alignment 2 centres the text, which
    // keeps it over the slider as the percentage changes length.
    for (auto [l, x] : {std::pair{&Label2, 11060.0}, {&Label3, 12020.0}, {&lblHSV, 12980.0}}) {
        rt::PlaceControl(*l, &frmOptionen, x, 180, 1040, 270);
        l->SetAlignment(2);
        // "Anim. Speed 100 %" must fit between its neighbours.
        l->SetFontSize(5.5);
    }
    // Never meant to be seen in its own place: the control only holds the knob picture that is
    // drawn into the sliders.
    imgSchieberegler.SetVisible(false);
    imgSchieberegler.SetPicture(LiveReglerKnopfBild());

    rt::PlaceControl(frmFTasten, nullptr, 0, 3480, 19080, 600);
    // The index is the key code itself, so a click can be passed on without a lookup table. Code
    // 115 gets the caption F4 and the left edge 120 + 3 * 1560 = 4800.
    for (int k = 112; k <= 123; ++k) {
        rt::CheckBox& f = checkStrAltContr.Add(k);
        f.SetStyle(rt::vbButtonGraphical);
        f.SetCaption("F" + std::to_string(k - 111));
        rt::PlaceControl(f, &frmFTasten, 120 + (k - 112) * 1560, 120, 1440, 420);
    }

    // The keys in rows of twelve until the layout places them for the window's size.
    rt::PlaceControl(frmTastatur, nullptr, 0, 4200, 19080, 6360);
    imgBelmora.SetVisible(false);
    imgBelmora.SetStretch(true);
    imgBelmora.SetPicture(LiveLogoBild());
    rt::PlaceControl(imgBelmora, &frmTastatur, 0, 0, 2800, 700);
    // Index 0 is free for the template because no on-screen key has the code 0.
    picRahmen.Add(0).SetVisible(false);
    picRahmen(0).SetBackColor(gfx::RGB(0, 0, 0));
    rt::PlaceControl(picRahmen(0), &frmTastatur, 0, 0, 1500, 1200);
    int n = 0;
    for (int k : LiveTastenCodes()) {
        rt::PictureBox& t = PicTaste.Add(k);
        t.SetBorderStyle(0);
        t.SetBackColor(gfx::RGB(64, 64, 64));
        // Space has its own wide place below the rows. Leaving the loop early also keeps n from
        // advancing, so the space bar, first in the list, leaves no gap at the start of the grid.
        if (k == 32) {
            rt::PlaceControl(t, &frmTastatur, 4680, 5280, 9000, 720);
            continue;
        }
        // n counts the placed keys, twelve to a row: n = 13 is column 1 of row 1, at left 1800 and
        // top 1500. With 47 keys the last row ends at 5040, just above the space bar at 5280.
        rt::PlaceControl(t, &frmTastatur, 240 + (n % 12) * 1560, 240 + (n / 12) * 1260, 1380, 1020);
        ++n;
    }
    // Receives a show part's icon before it is painted into a key. Its pixels must be the
    // icon's 41 x 41, or the icon's rows would land skewed: borderless, 615 twips.
    rt::PlaceControl(picTemp, nullptr, 0, 0, 615, 615);
    picTemp.SetBorderStyle(0);
    picTemp.SetVisible(false);
    picTemp.SetAutoRedraw(true);
    tmrFrameChange.SetInterval(100);
    tmrFrameChange.SetEnabled(false);
    NoShow_Warnung.SetInterval(1000);
    NoShow_Warnung.SetEnabled(false);
}

// A code without a picture is ignored, and an error raised by SetFocus is swallowed, so a key that
// cannot take the focus at the moment does not interrupt the caller.
void FrmLive::PicTaste_SetFocus(int Index) {
    if (PicTaste.Exists(Index)) rt::ResumeNext([&] { PicTaste(Index).SetFocus(); });
}

// Index is the key code, so the press takes the same path as a typed key, with Shift passed as 0.
// This happens for every mouse button, the right one included.
void FrmLive::PicTaste_MouseDown(int Index, int Button, int, float, float) {
    KeyDown(static_cast<int16_t>(Index));
    // The key is the current and the pressed key by now: the menu acts on it.
    if (Button == rt::vbRightButton) PopupMenu(mnuZuordnung);
}

void FrmLive::PicTaste_MouseUp(int Index, int, int, float, float) { KeyUp(static_cast<int16_t>(Index)); }

// The frame reaches out from behind its picture; handling it here makes a press on that edge play
// the key too. Unlike the picture, it opens no menu.
void FrmLive::picRahmen_MouseDown(int Index, int, int, float, float) { KeyDown(static_cast<int16_t>(Index)); }

void FrmLive::picRahmen_MouseUp(int Index, int, int, float, float) { KeyUp(static_cast<int16_t>(Index)); }

// Assigns the dragged icon to the key in the current bank. Saving, repainting and the final icon
// selection also run after the user answered No, and then simply work with the old assignment. The
// trap handles errors from the whole sequence, so a failing step also skips those after it.
void FrmLive::PicTaste_DragDrop(int Index, rt::Control& Source, float, float) {
    rt::ErrorTrap trap("PicTaste_DragDrop", "frmLive");
    trap.Run([&] {
        // Each bank owns 250 consecutive slots: key 65 in bank 2 is slot 565. Key codes end at
        // 226, so a key can never reach into the next bank.
        const long slot = static_cast<long>(LiveBank) * 250 + Index;
        // If the table has not been created or is too short, the drop ends here, before a question
        // is asked or a file written.
        if (!LiveFeldIndex(KeyFigur, slot)) return;
        bool setzen = true;
        // A slot value of 0 means no assignment, so an empty key is filled without asking.
        if (KeyFigur(slot) != 0) setzen = rt::MsgBox(MessageTable(Sprache, 580), rt::vbYesNo) == rt::vbYes;
        if (setzen) {
            // The dragged control carries its entry number as text in its tag; Val yields 0 for
            // text that does not start with a number, which leaves the key unassigned.
            KeyFigur(slot) = vb::CInt(vb::Val(Source.Tag()));
            // The call stands first on purpose: it has to run for whichever key received the drop,
            // while the panel is refreshed only if that key is the one shown there. Swapping the
            // two conditions would skip the call for the other keys.
            if (LiveTasteSpurVorgeben(slot) && Index == AktuelleTaste) Refresh_Optionen(AktuelleTaste, LiveBank);
        }
        frmHaupt.cmdSaveKeyList.Click();
        Refresh_picTaste(Index);
        // Giving the frame the picture's own back colour makes it blend in, so a highlight left on
        // this key disappears.
        if (PicTaste.Exists(Index)) Refresh_picRahmen(Index, PicTaste(Index).BackColor());
        // Read again from the table rather than taken from the tag, so after a No the entry passed
        // on is the one the key still has.
        int16_t eintrag = KeyFigur(slot);
        frmIcons.picIcon_Pseudo_Click(eintrag);
    });
}

// ---- a new live show ---------------------------------------------------------------------------

void FrmLive::mnuNeueLiveShow_Click() {
    dlgDatei.SetInitDir(frmHaupt.lstDir.Path());
    // A cancelled dialog leaves the file name as it was. Clearing it first is what lets the empty
    // test below recognise a cancel; a name from an earlier use would look like a new choice.
    dlgDatei.SetFileName("");
    dlgDatei.SetFilter("*.live (LiveShow)|*.live");
    dlgDatei.SetDialogTitle("Create New Live Show");
    dlgDatei.ShowSave();
    const std::string pfad = dlgDatei.FileName();
    // Up to this point nothing has been changed, so cancelling keeps the running show as it is.
    if (pfad.empty()) return;
    // The chosen file is not deleted here: the writer puts the new show in its place only
    // once it is complete, so a later failure keeps the old show.
    rt::DoEvents();
    Modul_Global::ZuletztGeoeffneteEintragen(pfad);
    AktuelleTaste = 32;
    // The loop runs over the whole table, so the keys of all banks are reset and not just those of
    // the bank on display.
    if (LiveKeys.Slots.IsDimensioned())
        for (LiveKeySlot& slot : LiveKeys.Slots) {
            NeueLiveTasteWerte(slot);
            slot[56] = 0;
        }
    if (Dmx2Tasten.IsDimensioned()) Dmx2Tasten.Clear();
    const std::size_t trenner = pfad.find_last_of("\\/");
    std::string name = trenner == std::string::npos ? pfad : pfad.substr(trenner + 1);
    LiveKeys.Ordner = trenner == std::string::npos ? std::string() : pfad.substr(0, trenner + 1);
    // ".live" anywhere in the name cuts its last five characters, as stated.
    if (name.find(".live") != std::string::npos && name.size() >= 5) name.resize(name.size() - 5);
    LiveKeys.Name = rt::InputBox(MessageTable(Sprache, 1054), "", name);
    // A copy is needed because loading the file below overwrites LiveKeys.Name.
    const std::string benannt = LiveKeys.Name;
    LiveShowSpeichern(pfad);
    // Both ways to save are enabled together, since a show with a file now exists.
    mnuLiveShowspeichern.SetEnabled(true);
    cmdLiveShowSpeichern.SetEnabled(true);
    rt::DoEvents();
    Modul_Global::Warte(500);
    // The load calls a show after its file; the name just given to the new one stays.
    if (LiveShowladen(pfad)) {
        LiveKeys.Name = benannt;
        LiveShowNameZeigen();
    }
}

// ---- the key menu ---------------------------------------------------------------------------

void FrmLive::ZuordnungDerTasteLoeschen(int16_t Tastennummer) {
    // Expects the full slot number, bank included, not the bare key code. The range test must come
    // first, because the second half of the condition reads the table at that index.
    if (LiveFeldIndex(KeyFigur, Tastennummer) && KeyFigur(Tastennummer) == frmHaupt.lstFiguren.ListIndex())
        KeyFigur(Tastennummer) = 0;
    frmHaupt.cmdSaveKeyList.Click();
    Form_Resize();
}

void FrmLive::mnuZuordnungLoeschen_Click() {
    // Uses the key being held. After a right click on a key that is the clicked one, because
    // PicTaste_MouseDown presses it before opening the menu. Key 70 in bank 3 gives slot 820, and
    // with 13 banks the number stays far within 16 bits.
    ZuordnungDerTasteLoeschen(static_cast<int16_t>(LiveBank * 250 + LiveKeyGedrueckt));
}

void FrmLive::mnuChangeKeyCodeZuordnung_Click() {
    // Working on a copy keeps the question, the stored label and the file entry on the same key,
    // even if another one becomes current while the box is open.
    const int k = AktuelleTaste;
    if (!LiveFeldIndex(TastenNamen, k)) return;
    // Code 0 stands for no key, and the space bar is excluded from relabelling, so both only bring
    // up the request to select a key.
    if (k == 0 || k == 32) {
        rt::MsgBox("Please select the key wich should be changed");
    } else {
        const std::string neu = rt::InputBox("Enter Letter for Key", "Key Label", "");
        // Cancelling the box also returns an empty text, so an empty answer keeps the old label.
        if (!neu.empty()) TastenNamen(k) = neu;
    }
    // Quoted as the general settings write it, so blanks and quotes at its ends read back.
    TastenNameSchreiben(k, IniQuellDatei);
    Form_Resize();
}

void FrmLive::mnuResetKeyCode2TastenCode_Click() {
    // The labels have to be reset before the settings are saved, or the file would keep the old
    // ones and bring them back at the next start.
    TastenNamenStandard();
    frmHaupt.Speichere_AllgemeineEinstellungen();
    Form_Resize();
}

