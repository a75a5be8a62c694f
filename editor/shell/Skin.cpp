// The skin on the main window: window, frames and labels in the window colours, text and
// list boxes in theirs, and the tool-bar buttons either in the skin's button colours or in
// their own design colours.
#include "editor/options/OptionsLock.h"
#include "editor/shell/frmHaupt.h"

#include "platform/forms/Constants.h"

#include <initializer_list>

// Applies SkinnFarben to the controls one by one, so a control added to the window keeps its own
// colours until it is entered here. The method can run again after a change of skin: the design
// colours come from ButtonFarben, not from the buttons, which may carry skin colours by then.
void FrmHaupt::SkinnAktualisieren() {
    const SkinnFarbenSatz& s = SkinnFarben;
    // Shared by the background and the text colour pass, so a frame entered here gets both. The
    // border pass has its own, shorter list.
    const std::initializer_list<rt::Frame*> rahmen = {&Frame4, &Frame1, &Frame5, &Frame3, &FrameSonstiges, &Frame9, &Frame7,
                                                      &Frame6, &Frame2, &frmColor, &frmFarbkreisColor, &frmFarbe,
                                                      &FrameVerschieberahmen};
    // 1. backgrounds in the window colour
    SetBackColor(s.SkinnFensterHintergrund);
    Label.SetBackColor(s.SkinnFensterHintergrund);
    SetForeColor(s.SkinnFensterSchrift);
    frmHauptInfo.SetBackColor(s.SkinnFensterHintergrund);
    for (rt::Frame* f : rahmen) f->SetBackColor(s.SkinnFensterHintergrund);
    FigurenOnTop.SetBackColor(s.SkinnFensterHintergrund);
    Label2.SetBackColor(s.SkinnFensterHintergrund);
    // 2. and 3. text, list and check boxes
    txtFarbNr(1).SetBackColor(s.SkinnTextHintergrund);
    txtRaster.SetBackColor(s.SkinnTextHintergrund);
    ComboDeviceNr.SetBackColor(s.SkinnLstHintergrund);
    lstDrive.SetBackColor(s.SkinnLstHintergrund);
    lstDir.SetBackColor(s.SkinnLstHintergrund);
    checkZeigeAktuellenFrameInFigureditor2.SetBackColor(s.SkinnCheckHintergrund);
    for (int i = 0; i <= 2; ++i) OptFarbAchse(i).SetBackColor(s.SkinnCheckHintergrund);
    // 4. text colours; the colour-axis buttons show their colour only
    SetForeColor(s.SkinnFensterSchrift);
    Label.SetForeColor(s.SkinnFensterSchrift);
    frmHauptInfo.SetForeColor(s.SkinnFensterSchrift);
    for (rt::Frame* f : rahmen) f->SetForeColor(s.SkinnFensterSchrift);
    FigurenOnTop.SetForeColor(s.SkinnFensterSchrift);
    Label2.SetForeColor(s.SkinnFensterSchrift);
    txtFarbNr(1).SetForeColor(s.SkinnTextSchrift);
    txtRaster.SetForeColor(s.SkinnTextSchrift);
    ComboDeviceNr.SetForeColor(s.SkinnLstSchrift);
    lstDrive.SetForeColor(s.SkinnLstSchrift);
    lstDir.SetForeColor(s.SkinnLstSchrift);
    checkZeigeAktuellenFrameInFigureditor2.SetForeColor(s.SkinnCheckSchrift);
    // Text in the background colour on purpose: it equals the background set in the second pass,
    // so a caption would not stand out.
    for (int i = 0; i <= 2; ++i) OptFarbAchse(i).SetForeColor(s.SkinnCheckHintergrund);
    // 5. borders
    frmHauptInfo.SetBorderStyle(s.SkinnFrameBorderstyle);
    // Eight of the thirteen frames follow the skin's border. frmColor and frmFarbkreisColor are
    // set to 0 below, and Frame2, frmFarbe and FrameVerschieberahmen keep the border they have.
    for (rt::Frame* f : {&Frame4, &Frame1, &Frame5, &Frame3, &Frame6, &Frame7, &Frame9, &FrameSonstiges})
        f->SetBorderStyle(s.SkinnFrameBorderstyle);
    txtFarbNr(1).SetBorderStyle(s.SkinnFrameBorderstyle);
    Label2.SetBorderStyle(0);
    frmColor.SetBorderStyle(0);
    frmFarbkreisColor.SetBorderStyle(0);
    Label1.SetBackColor(s.SkinnFensterHintergrund);
    Label1.SetForeColor(s.SkinnFensterSchrift);
    // 6. the tool-bar buttons
    const auto knoepfe = FarbKnoepfe();
    // Any value other than 0 selects the design colours, so a -1 for True counts as well as a 1.
    if (s.SkinnCmdBuntAn != 0) {
        for (std::size_t i = 0; i < knoepfe.size(); ++i) {
            // Index i means the same button as when GlobaleDatenAnlegen stored the colours, as
            // long as FarbKnoepfe returns the same order.
            knoepfe[i]->SetBackColor(ButtonFarben(static_cast<int>(i)));
            knoepfe[i]->SetForeColor(rt::vbBlack);
        }
        // cmdStop borrows the stored colour of the sixth button in FarbKnoepfe. A change to that
        // order would give it another button's colour.
        cmdStop.SetBackColor(ButtonFarben(5));
        cmdStop.SetForeColor(rt::vbBlack);
        cmdNeu.SetBackColor(rt::vbWhite);
        cmdNeu.SetForeColor(rt::vbBlack);
        for (rt::CheckBox* k : {&cmdUndo, &cmdRedo}) {
            k->SetBackColor(rt::vbWhite);
            k->SetForeColor(rt::vbBlack);
        }
    } else {
        for (rt::CheckBox* k : knoepfe) {
            k->SetBackColor(s.SkinnCmdSonstigeHintergrund);
            k->SetForeColor(s.SkinnCmdSonstigeSchrift);
        }
        // The explicit list type turns each address into a pointer to the common base Styled, so
        // controls of different classes can share one loop.
        for (rt::Styled* k : std::initializer_list<rt::Styled*>{&cmdStop, &cmdNeu, &cmdUndo, &cmdRedo}) {
            k->SetBackColor(s.SkinnCmdSonstigeHintergrund);
            k->SetForeColor(s.SkinnCmdSonstigeSchrift);
        }
    }
    // 7. colour pickers, colour table, repaint
    PicFarbwahl_Ausmalen(0);
    FarbpaletteLaden();
    // Comes last so that the repaint is asked for once, after the colours are set.
    Refresh();
}
