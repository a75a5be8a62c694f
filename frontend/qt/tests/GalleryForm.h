/*
 * Builds two forms with fixed contents for the gallery tests to show, capture and probe. The
 * controls are data members constructed with the form, while their captions, values and positions
 * are set in Design, which runs on loading. GalleryForm switches its scale to pixels and places
 * most controls through At; PageGalleryForm keeps twips and multiplies pixel figures by 15.
 * Several positions and colours are repeated in the tests as expected pixels, so a change here may
 * need one there.
 */
#pragma once
// A form with one control of every kind (and the variants the front-end shows differently).
#include "platform/forms/Controls.h"

#include <string>

namespace qtfetest {

// The tests go through its controls and expect each to lie inside the client area and to differ
// visibly from the form's grey, so an added control needs a free place and something to draw.
class GalleryForm : public rt::Form {
public:
    GalleryForm() : Form("frmGallery") {}

    rt::Label lbl{*this, "lbl"};
    rt::TextBox txt{*this, "txt"};
    rt::TextBox txtMulti{*this, "txtMulti"};
    rt::TextBox txtPassword{*this, "txtPassword"};
    rt::CommandButton cmd{*this, "cmd"};
    rt::CheckBox chk{*this, "chk"};
    rt::CheckBox chkPush{*this, "chkPush"};
    rt::OptionButton opt{*this, "opt"};
    rt::OptionButton optPush{*this, "optPush"};
    rt::Frame fra{*this, "fra"};
    rt::OptionButton optInner{*this, "optInner"};
    rt::Frame fraPlain{*this, "fraPlain"};
    rt::ListBox lst{*this, "lst"};
    rt::ListBox lstChecks{*this, "lstChecks"};
    rt::ComboBox cbo{*this, "cbo"};
    rt::FlexGrid grd{*this, "grd"};
    rt::HScrollBar hsb{*this, "hsb"};
    rt::VScrollBar vsb{*this, "vsb"};
    rt::PictureBox pic{*this, "pic"};
    rt::ImageControl img{*this, "img"};
    rt::Shape shp{*this, "shp"};
    rt::LineControl lin{*this, "lin"};
    rt::DriveListBox drv{*this, "drv"};
    rt::DirListBox dir{*this, "dir"};
    rt::FileListBox fil{*this, "fil"};
    rt::Timer tmr{*this, "tmr"};
    rt::Menu mnuFile{*this, "mnuFile"};
    rt::Menu mnuOpen{*this, "mnuOpen"};
    rt::Menu mnuSep{*this, "mnuSep"};
    rt::Menu mnuExit{*this, "mnuExit"};

    std::string folder; // what the folder and file lists show (set before loading)

protected:
    // The form's scale is pixels; a frame has no scale of its own (twips).
    static void At(rt::Control& c, int x, int y, int w, int h) {
        // The container decides the unit, so SetContainer has to come before At. For optInner, x =
        // 12 becomes 180 twips inside the frame; placed before it had its container, it would get
        // a plain 12.
        const double u = c.Container() ? 15.0 : 1.0;
        c.Move(x * u, y * u, w * u, h * u);
    }

    void Design() override {
        SetCaption("Gallery");
        // The form's own size is in twips: 648 x 521 pixels make 9720 x 7815.
        Move(0, 0, (640 + 8) * 15.0, (470 + 8 + 23 + 20) * 15.0);
        SetAutoRedraw(true);
        // Has to precede the line and the At calls below, whose figures are pixels.
        SetScaleMode(rt::vbPixels);
        Line(8, 462, 630, 462, rt::vbBlue);

        lbl.SetCaption("Label1");
        At(lbl, 8, 8, 120, 20);
        txt.SetText("Text1");
        At(txt, 136, 8, 120, 22);
        cmd.SetCaption("Command1");
        At(cmd, 264, 8, 96, 28);
        chk.SetCaption("Check1");
        chk.SetValue(rt::vbGrayed);
        At(chk, 368, 8, 100, 22);
        chkPush.SetCaption("Toggle");
        chkPush.SetStyle(rt::vbButtonGraphical);
        At(chkPush, 476, 8, 96, 28);

        opt.SetCaption("Option1");
        opt.SetValue(true);
        At(opt, 8, 44, 100, 22);
        optPush.SetCaption("Mode");
        optPush.SetStyle(rt::vbButtonGraphical);
        At(optPush, 116, 44, 96, 28);
        fra.SetCaption("Frame1");
        At(fra, 220, 44, 180, 90);
        optInner.SetContainer(fra);
        optInner.SetCaption("Inner");
        At(optInner, 12, 24, 120, 22);
        // With no border, the frame shows up against the form only through its own back colour.
        fraPlain.SetBorderStyle(0);
        fraPlain.SetBackColor(rt::RGB(255, 255, 192));
        At(fraPlain, 576, 44, 56, 56);
        txtMulti.SetMultiLine(true);
        txtMulti.SetScrollBars(rt::vbVertical);
        txtMulti.SetText("line one\r\nline two");
        At(txtMulti, 408, 44, 160, 60);

        for (const char* s : {"Alpha", "Beta", "Gamma", "Delta"}) lst.AddItem(s);
        // The rows must exist before one is selected by its zero-based index; 1 is "Beta".
        lst.SetListIndex(1);
        At(lst, 8, 144, 120, 90);
        lstChecks.SetStyle(rt::vbListBoxCheckbox);
        for (const char* s : {"Laser", "DMX", "MIDI"}) lstChecks.AddItem(s);
        lstChecks.SetSelected(0, true);
        At(lstChecks, 136, 144, 120, 90);
        for (const char* s : {"One", "Two", "Three"}) cbo.AddItem(s);
        cbo.SetListIndex(0);
        At(cbo, 264, 144, 120, 24);
        // The grid gets its size before its cells are filled, from "R0C0" to "R3C2".
        grd.SetRows(4);
        grd.SetCols(3);
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 3; ++c) grd.SetTextMatrix(r, c, "R" + std::to_string(r) + "C" + std::to_string(c));
        At(grd, 392, 144, 200, 90);

        hsb.SetMax(100);
        hsb.SetValue(30);
        At(hsb, 8, 244, 200, 17);
        // Min is the larger end, so 50 still lies halfway; the test expects the widget to report
        // 50 too.
        vsb.SetMin(100); // reversed
        vsb.SetMax(0);
        vsb.SetValue(50);
        At(vsb, 216, 244, 17, 100);
        At(pic, 240, 244, 124, 104); // a 120 x 100 client area inside the border
        pic.SetAutoRedraw(true);
        pic.SetBackColor(rt::vbWhite);
        pic.SetScaleMode(rt::vbPixels);
        // A filled box from 10 to 60 in client pixels. The test reads its red at 30, 30, adding 2
        // each way for the border.
        pic.Line(10, 10, 60, 60, rt::vbRed, gfx::Box::BF);
        img.SetPicture(gfx::Image(48, 48, 0x00C000));
        // Only a position is given, in the form's pixels; the 48 x 48 picture ends at x = 420,
        // short of the circle at 428.
        img.Move(372, 244);
        shp.SetShapeKind(rt::vbShapeCircle);
        shp.SetFillStyle(rt::vbFSSolid);
        shp.SetFillColor(rt::vbYellow);
        At(shp, 428, 244, 60, 60);
        lin.SetX1(496);
        lin.SetY1(244);
        lin.SetX2(600);
        lin.SetY2(300);
        lin.SetBorderWidth(2);

        At(drv, 8, 352, 120, 24);
        At(dir, 136, 352, 160, 100);
        At(fil, 304, 352, 160, 100);
        // With no folder given, both lists keep the path they start with.
        if (!folder.empty()) {
            dir.SetPath(folder);
            fil.SetPath(folder);
        }
        txtPassword.SetPasswordChar("*");
        txtPassword.SetText("secret");
        At(txtPassword, 472, 352, 100, 22);

        tmr.SetInterval(0);
        mnuFile.SetCaption("&File");
        mnuOpen.SetParentMenu(mnuFile);
        mnuOpen.SetCaption("&Open...");
        mnuOpen.SetShortcut(rt::vbKeyO, rt::vbCtrlMask);
        mnuSep.SetParentMenu(mnuFile);
        mnuSep.SetCaption("-");
        mnuExit.SetParentMenu(mnuFile);
        mnuExit.SetCaption("E&xit");
    }
};

} // namespace qtfetest

namespace qtfetest {

// The page-style kinds: track bars, a page control with a nested one, a check list, a panel.
class PageGalleryForm : public rt::Form {
public:
    PageGalleryForm() : Form("frmPageGallery") {}
    rt::TrackBar trk{*this, "trk"};
    rt::TrackBar trkV{*this, "trkV"};
    rt::PageControl pages{*this, "pages"};
    // The sheets take pages as a constructor argument, so it must be declared above them.
    rt::TabSheet tabList{*this, "tabList", pages};
    rt::TabSheet tabPanel{*this, "tabPanel", pages};
    rt::TabSheet tabHidden{*this, "tabHidden", pages};
    rt::CheckListBox clb{*this, "clb"};
    rt::Panel pnl{*this, "pnl"};
    rt::PictureBox img{*this, "img"}; // drawn with the pen-and-brush canvas
    // Refers to img, which must therefore be declared first.
    rt::ImageCanvas canvas{img};
    rt::CommandButton cmdMenu{*this, "cmdMenu"}; // gets a pop-up menu at run time
    rt::Menu mnuPop{*this, "mnuPop"};
    rt::Menu mnuReload{*this, "mnuReload"};
    rt::Menu mnuSave{*this, "mnuSave"};

protected:
    void Design() override {
        SetCaption("Pages");
        Move(0, 0, (560 + 8) * 15.0, (300 + 8 + 23) * 15.0);
        trk.SetMax(10);
        trk.SetPosition(3);
        trk.Move(8 * 15, 8 * 15, 200 * 15, 30 * 15);
        trkV.SetVertical(true);
        // The range is widened before the position is set, so that 25 falls within it.
        trkV.SetMax(100);
        trkV.SetPosition(25);
        trkV.Move(360 * 15, 8 * 15, 30 * 15, 280 * 15);
        pages.Move(8 * 15, 48 * 15, 340 * 15, 240 * 15);
        tabList.SetCaption("List");
        tabPanel.SetCaption("Panel");
        tabHidden.SetCaption("Hidden");
        // Leaves two of the three tabs on show, the count the test expects.
        tabHidden.SetTabVisible(false);
        clb.SetContainer(tabList);
        clb.Move(8 * 15, 8 * 15, 200 * 15, 120 * 15);
        for (const char* s : {"1@127.0.0.2", "2:Lab @127.0.0.3"}) clb.Add(s);
        // Row 1 is ticked and row 0 disabled, so the test can compare the text darkness of an
        // enabled and a disabled row.
        clb.SetChecked(1, true);
        clb.SetItemEnabled(0, false);
        clb.SetColor(rt::RGB(255, 255, 192));
        pnl.SetContainer(tabPanel);
        pnl.SetCaption("No interface");
        // Takes its size from the page, so it needs no Move; the test compares the two sizes.
        pnl.SetAlign(rt::Panel::Align::Client);
        img.Move(400 * 15, 8 * 15, 150 * 15, 120 * 15);
        // Without a border, canvas coordinates match widget pixels, and the test reads the
        // ellipse's centre at 40, 35 with no offset.
        img.SetBorderStyle(0);
        cmdMenu.SetCaption("...");
        cmdMenu.Move(400 * 15, 140 * 15, 100 * 15, 28 * 15);
        // The menu itself stays hidden; a test hands it to cmdMenu, then picks the second entry,
        // "save showfile", by its index.
        mnuPop.SetVisible(false);
        mnuReload.SetParentMenu(mnuPop);
        mnuReload.SetCaption("reload show");
        mnuSave.SetParentMenu(mnuPop);
        mnuSave.SetCaption("save showfile");
    }
};

} // namespace qtfetest
