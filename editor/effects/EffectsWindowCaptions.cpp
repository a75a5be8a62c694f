// The effects window's captions in the current language and its colours from the skin.
#include "editor/core/Globals.h"
#include "editor/effects/frmEffekts.h"
#include "editor/options/OptionsLock.h"
#include "platform/forms/ErrorTrap.h"

#include <functional>
#include <string>

namespace {

// Sprache is read on each call, so running the captions again after a language change picks up the
// new texts.
std::string T(int nummer) { return MessageTable(Sprache, nummer); }

// One caption; a failing one (a missing control or text) is skipped.
void Setze(const std::function<void()>& zuweisung) { rt::ResumeNext(zuweisung); }

} // namespace

// Each assignment runs in a Setze of its own, so one failure costs one caption and the rest still
// follow. Form_Load calls this after the design has created the control arrays, which replaces the
// captions set there.
void FrmEffekts::Beschrifte_EffektsFenster() {
    // The channel labels: label k + 1 beside channels 0 … 13, then the second rotations.
    for (int k = 0; k <= 13; ++k) Setze([&] { lblBeschriftung(k + 1).SetCaption(T(168 + k)); });
    // Labels 15, 0 and 16 belong to channels 14, 15 and 16, the order LabelVonKanal gives in the
    // design. They reuse text 169, which the loop above gives to channel 1 (168 + 1), and differ
    // from it by the suffix.
    Setze([&] { lblBeschriftung(15).SetCaption(T(169) + "2X"); });
    Setze([&] { lblBeschriftung(0).SetCaption(T(169) + "2Y"); });
    Setze([&] { lblBeschriftung(16).SetCaption(T(169) + "2Z"); });
    Setze([&] { SetCaption(T(1241)); });
    Setze([&] { Label.SetCaption(T(1092)); });
    // The indexes run against the columns: Label7(1) stands over the value sliders and Label7(0)
    // over the start sliders.
    Setze([&] { Label7(1).SetCaption(T(1093)); });
    Setze([&] { Label7(0).SetCaption(T(558)); });
    for (int k = 0; k <= 16; ++k) {
        // Texts 312 and 313 serve both the boxes in the rows and the column headings lblAbsolute
        // and lblAuto, so changing one of them changes both places.
        Setze([&] { checkAbsolute(k).SetCaption(T(312)); });
        Setze([&] { checkAuto(k).SetCaption(T(313)); });
        Setze([&] { cmdResetAuto(k).SetCaption(T(327)); });
    }
    Setze([&] { cmdResetBildkopie.SetCaption(T(327)); });
    Setze([&] { lblAbsolute.SetCaption(T(312)); });
    Setze([&] { lblAuto.SetCaption(T(313)); });
    Setze([&] { cmdHide.SetCaption(T(314)); });
    Setze([&] { Label8.SetCaption(T(315)); });
    Setze([&] { Label11.SetCaption(T(318)); });
    // Five consecutive texts, 319 to 323, in the order of the option index; that index is also the
    // value optDunkleHaelfte_Click stores.
    for (int i = 0; i <= 4; ++i) Setze([&] { optDunkleHaelfte(i).SetCaption(T(319 + i)); });
    Setze([&] { checkBegrenzung.SetCaption(T(324)); });
    Setze([&] { checkSoftColor.SetCaption(T(325)); });
    Setze([&] { checkOptimireEchtzeit.SetCaption(T(326)); });
    Setze([&] { cmdResetAll.SetCaption(T(328)); });
    Setze([&] { Label5.SetCaption(T(552)); });
    Setze([&] { Label3.SetCaption(T(553)); });
    Setze([&] { Label4.SetCaption(T(554)); });
    Setze([&] { Label9.SetCaption(T(556)); });
    Setze([&] { Label10.SetCaption(T(557)); });
    for (int i = 0; i <= 4; ++i) Setze([&] { Label1(i).SetCaption(T(559 + i)); });
    // The mirror boxes are indexed by the parameter they store, hence 185 and 186 instead of 0 and
    // 1.
    Setze([&] { checkSpiegeln(185).SetCaption(T(564)); });
    Setze([&] { checkSpiegeln(186).SetCaption(T(565)); });
    Setze([&] { Label2.SetCaption(T(566)); });
    Setze([&] { Label6.SetCaption(T(805)); });
}

// Unlike the captions, these calls run without a trap: an exception part way leaves the remaining
// controls in their former colours.
void FrmEffekts::SkinnAktualisieren() {
    const SkinnFarbenSatz& s = SkinnFarben;
    // The rows: all backgrounds of a row, then all its text colours.
    for (int k = 0; k <= 16; ++k) {
        // The label index is not the channel here either, but the loop covers all 17 labels, so no
        // mapping is needed.
        lblBeschriftung(k).SetBackColor(s.SkinnFensterHintergrund);
        checkAuto(k).SetBackColor(s.SkinnFensterHintergrund);
        checkVorzeichenPos(k).SetBackColor(s.SkinnFensterHintergrund);
        txtValue(k).SetBackColor(s.SkinnTextHintergrund);
        txtEffektGrenzeMin(k).SetBackColor(s.SkinnTextHintergrund);
        txtEffektGrenzeMax(k).SetBackColor(s.SkinnTextHintergrund);
        // These two boxes take the check colours, while checkAuto and checkVorzeichenPos above
        // take those of the window.
        checkAbsolute(k).SetBackColor(s.SkinnCheckHintergrund);
        checkFlipFlop(k).SetBackColor(s.SkinnCheckHintergrund);
        cmdResetAuto(k).SetBackColor(s.SkinnCmdSonstigeHintergrund);

        lblBeschriftung(k).SetForeColor(s.SkinnFensterSchrift);
        checkAuto(k).SetForeColor(s.SkinnFensterSchrift);
        checkVorzeichenPos(k).SetForeColor(s.SkinnFensterSchrift);
        txtValue(k).SetForeColor(s.SkinnTextSchrift);
        txtEffektGrenzeMin(k).SetForeColor(s.SkinnTextSchrift);
        txtEffektGrenzeMax(k).SetForeColor(s.SkinnTextSchrift);
        checkAbsolute(k).SetForeColor(s.SkinnCheckSchrift);
        checkFlipFlop(k).SetForeColor(s.SkinnCheckSchrift);
        cmdResetAuto(k).SetForeColor(s.SkinnCmdSonstigeSchrift);
    }
    // The window and its labels.
    SetBackColor(s.SkinnFensterHintergrund);
    SetForeColor(s.SkinnFensterSchrift);
    for (rt::Label* l : {&lblAuto, &Label, &Label7(0), &Label7(1), &Label9, &Label5, &lblAbsolute, &Label3, &Label4, &Label10,
                         &Label1(0), &Label1(1), &Label1(2), &Label1(3), &Label1(4), &Label6, &Label11, &Label8})
        SkinnPaarSetzen(*l, s.SkinnFensterHintergrund, s.SkinnFensterSchrift);
    // The shapes: Shape(0) keeps its own colours.
    for (int i = 1; i <= 18; ++i) {
        // Shapes 1 to 17 frame the channel rows and 18 the headings. Their border takes the
        // window's text colour, so it contrasts with the background as far as the text does.
        Shape(i).SetBackColor(s.SkinnFensterHintergrund);
        Shape(i).SetBorderColor(s.SkinnFensterSchrift);
    }
    // Buttons and frames.
    SkinnPaarSetzen(cmdHide, s.SkinnCmdSchliessenHintergrund, s.SkinnCmdSchliessenSchrift);
    // Both resets share the colour pair of the Reset buttons in the rows; only cmdHide has the
    // pair for closing buttons.
    SkinnPaarSetzen(cmdResetAll, s.SkinnCmdSonstigeHintergrund, s.SkinnCmdSonstigeSchrift);
    SkinnPaarSetzen(cmdResetBildkopie, s.SkinnCmdSonstigeHintergrund, s.SkinnCmdSonstigeSchrift);
    for (rt::Frame* f : {&frameBildKopien, &Frame3, &Frame2, &Frame}) SkinnPaarSetzen(*f, s.SkinnFensterHintergrund, s.SkinnFensterSchrift);
    // Option, text and check controls.
    for (int i = 0; i <= 4; ++i) SkinnPaarSetzen(optDunkleHaelfte(i), s.SkinnOptHintergrund, s.SkinnOptSchrift);
    // The copy boxes were added under their parameter numbers, 180 to 184, so a loop from 0 would
    // miss them.
    for (int i = 180; i <= 184; ++i) SkinnPaarSetzen(txtBildKopien(i), s.SkinnTextHintergrund, s.SkinnTextSchrift);
    SkinnPaarSetzen(txtPerspektive, s.SkinnTextHintergrund, s.SkinnTextSchrift);
    for (int i : {185, 186}) SkinnPaarSetzen(checkSpiegeln(i), s.SkinnCheckHintergrund, s.SkinnCheckSchrift);
    for (int i = 0; i <= 7; ++i) SkinnPaarSetzen(StrahlSchalter(i), s.SkinnCheckHintergrund, s.SkinnCheckSchrift);
    for (rt::CheckBox* c : {&checkBegrenzung, &checkSoftColor, &checkOptimireEchtzeit})
        SkinnPaarSetzen(*c, s.SkinnCheckHintergrund, s.SkinnCheckSchrift);
    // Border styles last.
    for (rt::Frame* f : {&frameBildKopien, &Frame3, &Frame2, &Frame}) f->SetBorderStyle(s.SkinnFrameBorderstyle);
    // This loop starts at 0: the box around the whole table keeps its colours but follows the
    // skin's border style.
    for (int i = 0; i <= 18; ++i) Shape(i).SetBorderStyle(s.SkinnFrameBorderstyle);
}
