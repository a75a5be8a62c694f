// The layout of the pages' controls as designed: captions, ranges, initial positions and items.
// Behaviour is wired elsewhere; positions are pixels of each control's container.
#include "nettool/app/Form1.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

// Converts pixels to twips at 15 twips per pixel, the ratio at 96 dpi, so a width of 250 becomes
// 3750. It leaves the container alone, so controls laid out through this call directly keep the
// parent they already have.
void At(rt::Control& c, int x, int y, int w, int h) { c.SetBoundsTwips(x * 15.0, y * 15.0, w * 15.0, h * 15.0); }

// Sets the container before the bounds because x and y are meant as offsets inside it. A control
// moved to another page or frame therefore needs new coordinates too.
void Put(rt::Control& c, rt::Control& in, int x, int y, int w, int h) {
    c.SetContainer(in);
    At(c, x, y, w, h);
}

// Max before Min, so a range below the default one is taken whole; the position last.
void Bar(rt::TrackBar& t, rt::Control& in, int min, int max, int position, int x, int y, int w, int h = 28) {
    Put(t, in, x, y, w, h);
    t.SetMax(max);
    t.SetMin(min);
    t.SetPosition(position);
    // Integer division: 0 to 255 gives a tick every 25 steps, -50 to 50 every 10. A span of 20 or
    // less, such as 2 to 10 nodes, gets a tick at each step, which also keeps the frequency from
    // falling to 0 on spans below ten.
    t.SetFrequency(max - min > 20 ? (max - min) / 10 : 1); // about ten ticks on wide ranges
}

// Turns the bar upright before Bar applies the bounds, so the width and height given here are set
// on a bar that is already vertical.
void VBar(rt::TrackBar& t, rt::Control& in, int min, int max, int position, int x, int y, int w, int h) {
    t.SetVertical(true);
    Bar(t, in, min, max, position, x, y, w, h);
    // Must follow Bar, which has just set its own tick spacing. For 0 to 255 that was 25, and this
    // replaces it with 255.
    t.SetFrequency(max - min); // narrow bars: ticks at the ends only
}

// The default height of 16 holds one line of text. Callers with longer captions pass 32 or more
// and switch word wrap on themselves.
void Text(rt::Label& l, rt::Control& in, const std::string& caption, int x, int y, int w, int h = 16) {
    Put(l, in, x, y, w, h);
    l.SetCaption(caption);
}

// With checked left false the value is not touched, so this sets a tick but does not clear one
// that is already there.
void Check(rt::CheckBox& c, rt::Control& in, const std::string& caption, int x, int y, int w, bool checked = false) {
    Put(c, in, x, y, w, 20);
    c.SetCaption(caption);
    if (checked) c.SetValue(rt::vbChecked);
}

void Push(rt::CommandButton& b, rt::Control& in, const std::string& caption, int x, int y, int w, int h = 25) {
    Put(b, in, x, y, w, h);
    b.SetCaption(caption);
}

// Empties the list before filling it, so items are not doubled if the control already had some. No
// entry is selected here; a caller that wants an initial choice sets the list index afterwards.
// The order of the items fixes their indices, counted from 0, so a new entry in the middle shifts
// those behind it.
void Choices(rt::ComboBox& c, rt::Control& in, std::initializer_list<const char*> items, int x, int y, int w) {
    Put(c, in, x, y, w, 24);
    c.SetStyle(rt::vbComboDropdownList);
    c.Clear();
    for (const char* s : items) c.AddItem(s);
}

// The box stays editable. Callers that use it purely to show output lock it afterwards.
void Memo(rt::TextBox& m, rt::Control& in, int x, int y, int w, int h) {
    Put(m, in, x, y, w, h);
    m.SetMultiLine(true);
    m.SetScrollBars(rt::vbVertical);
}

// Without a border the full width and height passed in are left for drawing, so the sizes given by
// the callers are the sizes of the pictures themselves.
void Surface(rt::PictureBox& p, rt::Control& in, int x, int y, int w, int h) {
    Put(p, in, x, y, w, h);
    p.SetBorderStyle(0);
    p.SetBackColor(rt::vbBlack);
}

// The format must hold exactly one conversion for an int, since n is the single argument passed.
// "Ch%d: 0.00" with 1 gives "Ch1: 0.00", and "%03d" with 0 gives "000". Text beyond 31 characters
// is cut off, not written past the buffer.
std::string Numbered(const char* format, int n) {
    char buf[32];
    std::snprintf(buf, sizeof buf, format, n);
    return buf;
}

} // namespace

// Each page has its own block, so short names such as p, rows and y can be reused without
// clashing. Most captions are fixed text that already shows the value for the bar's initial
// position. Whoever changes a position in a table must change the caption next to it as well. Loop
// bounds written as numbers must also follow the size of their table.
void TForm1::DesignPages() {
    // ---- Manual Control ----
    {
        rt::TabSheet& p = TabSheet_ManualControl;
        // Only the bounds are set for these two bars; their container and range are not touched
        // here.
        At(TrackBar_X, 8, 22, 250, 28);
        At(TrackBar_Y, 8, 66, 250, 28);
        // Holds references, so the helpers act on the form's own controls. There is no minimum
        // because the loop passes 0 for each row.
        struct Row {
            rt::TrackBar& bar;
            rt::Label& label;
            const char* caption;
            int max, position;
        };
        Row rows[] = {{TrackBar_R, Label_ManR, "Red: 0", 255, 0},         {TrackBar_G, Label_ManG, "Green: 0", 255, 0},
                      {TrackBar_B, Label_ManB, "Blue: 0", 255, 0},        {TrackBar_I, Label_ManI, "Intensity: 0", 255, 0},
                      {TrackBar_U1, Label_ManU1, "UserColor1: 0", 255, 0}, {TrackBar_U2, Label_ManU2, "UserColor2: 0", 255, 0}};
        Text(Label_ManX, p, "ScannerX: 0", 12, 6, 200);
        Text(Label_ManY, p, "ScannerY: 0", 12, 50, 200);
        // The rows are 44 pixels apart, 16 for the label and 28 for the bar below it. Six rows
        // starting at 96 put the last label at 316 and its bar at 332.
        int y = 96;
        for (Row& r : rows) {
            Text(r.label, p, r.caption, 12, y, 200);
            Bar(r.bar, p, 0, r.max, r.position, 8, y + 16, 250);
            y += 44;
        }
        Bar(TrackBar9, p, 0, 513, 500, 8, y, 250, 24);

        Put(GroupBox_DmxOut, p, 268, 4, 406, 250);
        GroupBox_DmxOut.SetCaption("DMX 512 out");
        rt::Frame& g = GroupBox_DmxOut;
        Text(Label_ManBaseCh, g, "Base Channel: 1", 10, 18, 200);
        Put(TrackBar_ManDmxBase, g, 6, 34, 394, 28);
        // Matches the "Base Channel: 1" caption above. The range of this bar is not set here, so
        // it has to admit 1 already.
        TrackBar_ManDmxBase.SetPosition(1);
        // The three arrays run in parallel: index k picks the bar, the channel label and the value
        // label of one column, so their order must stay the same.
        rt::TrackBar* dmx[] = {&TrackBar_DMX1, &TrackBar_DMX2, &TrackBar_DMX3, &TrackBar_DMX4, &TrackBar_DMX5,
                               &TrackBar_DMX6, &TrackBar_DMX7, &TrackBar_DMX8, &TrackBar_DMX9, &TrackBar_DMX10};
        rt::Label* cha[] = {&Label_ManCha1, &Label_ManCha2, &Label_ManCha3, &Label_ManCha4, &Label_ManCha5,
                            &Label_ManCha6, &Label_ManCha7, &Label_ManCha8, &Label_ManCha9, &Label_ManCha10};
        rt::Label* val[] = {&Label_ManVal1, &Label_ManVal2, &Label_ManVal3, &Label_ManVal4, &Label_ManVal5,
                            &Label_ManVal6, &Label_ManVal7, &Label_ManVal8, &Label_ManVal9, &Label_ManVal10};
        for (int k = 0; k < 10; ++k) {
            // Columns are 39 pixels apart. The last one, k = 9, starts at 361 and its labels end
            // at 397, inside the frame's width of 406.
            const int x = 10 + k * 39;
            Text(*cha[k], g, "C" + std::to_string(k + 1), x, 68, 36);
            // The bar starts at its maximum of 255 while the label below shows 0, so position and
            // displayed value run in opposite directions on these upright bars.
            VBar(*dmx[k], g, 0, 255, 255, x, 84, 34, 136);
            Text(*val[k], g, "0", x, 224, 36);
        }

        Put(GroupBox_DmxIn, p, 268, 258, 406, 156);
        GroupBox_DmxIn.SetCaption("DMX 512 in");
        Memo(Memo_DMX_in, GroupBox_DmxIn, 8, 18, 300, 130);
        // Locked because the box displays incoming data and is not meant for typing. The
        // fixed-width font set next keeps columns of figures aligned.
        Memo_DMX_in.SetLocked(true);
        Memo_DMX_in.SetFontName("DejaVu Sans Mono");
        Memo_DMX_in.SetFontSize(7);
        Check(CheckBox2, GroupBox_DmxIn, "DMX active", 314, 20, 88, true);

        Push(Button_SwitchToDMX, p, "Set Mode:", 8, 390, 80);
        Choices(ComboBox_SwitchToMode, p,
                {"DIP-Switch", "DMX", "ILDA Bridge Transmitter", "ILDA Bridge Receiver", "Expert", "Sound-to-Light",
                 "Demo", "ILDA THRU"},
                94, 391, 166);
        // Selects "DIP-Switch". This has to come after Choices, which clears the list first.
        ComboBox_SwitchToMode.SetListIndex(0);
        At(CheckBox_Shutter, 8, 362, 100, 20);
        At(Button_Identify, 170, 358, 90, 25);

        // The size of 100 by 100 is only a placeholder, as client alignment makes the panel fill
        // the page. It starts hidden, and the button placed inside it is hidden along with it.
        Put(Panel_DMX_Mode, p, 0, 0, 100, 100);
        Panel_DMX_Mode.SetAlign(rt::Panel::Align::Client);
        Panel_DMX_Mode.SetVisible(false);
        Push(Button_SwitchToNetwork, Panel_DMX_Mode, "Switch to Network Mode", 240, 260, 200, 30);
    }

    // ---- Player ----
    {
        rt::TabSheet& p = TabSheet_Player;
        Put(Edit_Player_AudioFile, p, 8, 40, 400, 22);
        Edit_Player_AudioFile.SetLocked(true);
        Put(Edit_Player_FrameFile, p, 8, 68, 400, 22);
        Edit_Player_FrameFile.SetLocked(true);
        Push(Button_PlayerPlay, p, ">", 8, 100, 50);
        // Play, Stop and the position bar start disabled, as no file is loaded yet. The page's
        // other controls can be used at once.
        Button_PlayerPlay.SetEnabled(false);
        Push(Button_PlayerStop, p, "[]", 64, 100, 50);
        Button_PlayerStop.SetEnabled(false);
        Check(CheckBox_PlayerLoop, p, "Loop", 124, 102, 80);
        Text(Label_PlayerTime, p, "0:00 / 0:00", 210, 104, 200);
        Bar(TrackBar_PlayerPosition, p, 0, 999, 0, 8, 130, 400);
        TrackBar_PlayerPosition.SetEnabled(false);
        // Here y is the top of the bar, and the caption goes 16 pixels above it. The table of the
        // Safety page counts the other way, from the label.
        struct Captioned {
            rt::TrackBar& bar;
            const char* caption;
            int min, max, position, x, y;
        };
        // The tick spacing follows from each range: 99 for volume, 9 for frames per second, 9900
        // for scan speed and 200 for offset.
        Captioned bars[] = {{TrackBar_Player_Volume, "Volume", 1, 1000, 200, 8, 176},
                            {TrackBar_Player_FPS, "Frames per second", 5, 100, 25, 212, 176},
                            {TrackBar_Player_ScanSpeed, "Scan speed", 1000, 100000, 30000, 8, 226},
                            {TrackBar_Player_Offset, "Offset", -1000, 1000, 0, 212, 226}};
        // The captions are elements 0 to 3 of a control array, in table order. The first row's
        // captions land at y = 160, just clear of the position bar, which ends at 158.
        for (int i = 0; i < 4; ++i) {
            Text(Label_Player_Caption.Add(i), p, bars[i].caption, bars[i].x + 4, bars[i].y - 16, 190);
            Bar(bars[i].bar, p, bars[i].min, bars[i].max, bars[i].position, bars[i].x, bars[i].y, 196);
        }

        Memo(Memo_Network_Stats, p, 420, 8, 254, 300);
        Memo_Network_Stats.SetLocked(true);
        Push(Button19, p, "Reset Statistic", 420, 314, 124);
        Push(Button39, p, "clear stat", 550, 314, 124);
        Text(Label_Force_TX_Err, p, "0", 420, 340, 254);
        // The range is that of an unsigned 16-bit number, and the label above starts with the
        // matching 0.
        Bar(TrackBar_Force_TX_Err, p, 0, 65535, 0, 420, 356, 254);
        Text(Label_Force_RX_Err, p, "0", 420, 386, 254);
        Bar(TrackBar_Force_RX_Err, p, 0, 65535, 0, 420, 402, 254);
    }

    // ---- Debug ----
    {
        rt::TabSheet& p = TabSheet_Debug;
        struct B {
            rt::CommandButton& b;
            const char* caption;
        };
        B row[] = {{Button1, "Enumerate Devs"}, {Button2, "Open"},       {Button3, "Close"},
                   {Button6, "Benchmark"},      {Button26, "Stop Audio"}, {Button12, "Start DMX in"}};
        // A step of 98 leaves 8 pixels between buttons 90 wide, so the six start at 8, 106, 204,
        // 302, 400 and 498. The row below is placed by hand on the same columns.
        int x = 8;
        for (B& b : row) {
            Push(b.b, p, b.caption, x, 40, 90);
            x += 98;
        }
        Push(Button32, p, "ShutterOn", 8, 72, 90);
        Push(Button33, p, "ShutterOff", 106, 72, 90);
        Push(Button38, p, "USB Enum", 204, 72, 90);
        Choices(ComboBox_HandleNr, p, {"1", "2", "3", "4", "5", "6", "7", "8"}, 302, 73, 60);
        // Index 0 shows "1", so the displayed number is one more than the list index.
        ComboBox_HandleNr.SetListIndex(0);
    }

    // ---- Sampler ----
    {
        rt::TabSheet& p = TabSheet_Sampler;
        Put(ComboBox_ADC_Path, p, 8, 6, 600, 24);
        ComboBox_ADC_Path.SetPlaceholder("show filename");
        Push(Button_SamplerShowFile, p, "...", 614, 5, 60);
        // Hides the parent entry, which serves as the holder of the three items attached below.
        PopupMenu_File_IO.SetVisible(false);
        // The first entry spells out the pair type, from which the type of the whole list is
        // deduced. Each pair holds a pointer, so copying it in the loop still changes the form's
        // own menu item.
        for (auto [item, caption] : {std::pair<rt::Menu*, const char*>{&ReloadShow1, "reload show"},
                                     {&saveshowfile1, "save showfile"},
                                     {&externaleditor1, "external editor"}}) {
            item->SetParentMenu(PopupMenu_File_IO);
            item->SetCaption(caption);
        }

        rt::TabSheet& pl = TabSheet_ADC_Player;
        At(CheckListBox_OutputDevices, 8, 24, 250, 150);
        Text(Label_DAC_Volume, pl, "Volume: 100%", 8, 284, 250);
        Put(CheckListBox_SampleStreams, pl, 266, 24, 250, 150);
        Check(CheckBox_ADC_AutoPlay, pl, "AutoPlay", 526, 24, 100);
        Check(CheckBox_DAC_Loop, pl, "Loop", 526, 48, 100);
        Check(CheckBox_DAC_Blackout, pl, "Blackout", 526, 72, 100);
        Push(Button_DAC_Audio_File, pl, "...", 466, 184, 50, 24);
        Put(Edit_DAC_Audio_File, pl, 8, 185, 452, 22);
        Push(Button_Sampleplayer_Play, pl, "PLAY", 8, 216, 80, 30);
        Button_Sampleplayer_Play.SetEnabled(false);
        Push(Button_Sampleplayer_Stop, pl, "STOP", 94, 216, 80, 30);
        Button_Sampleplayer_Stop.SetEnabled(false);
        Text(Label42, pl, "0:00.0 / 0:00.0", 184, 224, 200);
        Bar(TrackBar_DAC_Player_Position, pl, 0, 999, 0, 8, 252, 508);
        // Starts at its maximum, in line with the "Volume: 100%" caption. The bar on the Player
        // page has the same range but starts at 200.
        Bar(TrackBar_DAC_Player_Volume, pl, 1, 1000, 1000, 8, 300, 250);
        Text(Label_DAC_Pause_Len, pl, "Pause length", 266, 284, 250);
        Bar(TrackBar_DAC_Pause_Len, pl, 1, 30, 5, 266, 300, 250);
        Text(Label_DAC_Offset, pl, "Audio Offset: 0.000s", 8, 332, 250);
        Bar(TrackBar_DAC_Player_Offset, pl, -2000, 2000, 0, 8, 348, 508);
        Text(Label_Glb_Master_Lev, pl, "Master Brightness: 1.00", 530, 104, 140, 32);
        Label_Glb_Master_Lev.SetWordWrap(true);
        // Position 0 goes with the caption "Master Brightness: 1.00", so, as with the upright DMX
        // bars, the low end of the range stands for the full value.
        VBar(TrackBar_Glb_Master_Lev, pl, 0, 100, 0, 580, 140, 34, 220);

        rt::TabSheet& rec = TabSheet_ADC_Recorder;
        At(CheckListBox_Active_Samplers, 8, 8, 200, 120);
        At(CheckListBox_Sampler_Monitor, 8, 136, 200, 120);
        Push(Button_Sampler_Rec, rec, "REC", 8, 266, 64, 30);
        Push(Button_Sampler_Stop, rec, "STOP", 78, 266, 64, 30);
        // Stop starts disabled while REC stays usable, since no recording is running at first.
        Button_Sampler_Stop.SetEnabled(false);
        Check(CheckBox_Sampler_AutoTrig, rec, "AutoTrig", 150, 272, 80, true);
        At(ComboBox_Sampler_PreviewMode, 8, 306, 200, 24);
        Surface(Image_Sampler, rec, 218, 8, 250, 250);
        Memo(Memo_Sampler, rec, 476, 8, 196, 250);
        Memo_Sampler.SetLocked(true);
    }

    // ---- Geometry ----
    {
        rt::TabSheet& p = TabSheet_Geometry;
        Text(Label_GeoSizeX, p, "size x: 1.00", 12, 44, 200);
        Text(Label_GeoSizeY, p, "size y: 1.00", 12, 104, 200);
        Text(Label_GeoPosX, p, "shift x: 0.00", 12, 184, 200);
        Text(Label_GeoPosY, p, "shift y: 0.00", 12, 244, 200);
        Check(CheckBox_GeoInvertX, p, "invert X", 320, 64, 100);
        Check(CheckBox_GeoInvertY, p, "invert Y", 320, 124, 100);
        Check(CheckBox_GeoLinkSize, p, "Link", 430, 94, 80, true);
    }

    // ---- Color Mapping ----
    {
        rt::TabSheet& p = TabSheet_ColorMapping;
        Choices(ComboBox_ColorCorMode, p, {"disabled", "Standard Mapping", "HSV Transformation"}, 156, 8, 160);
        ComboBox_ColorCorMode.SetListIndex(0);
        // Unlike the upright master bar of the sampler, position 0 here means 0.00, as the caption
        // beside it shows.
        Bar(TrackBar_Prj_Master_Lev, p, 0, 100, 0, 326, 6, 200);
        Text(Label_Prj_Master_Lev, p, "Master Level: 0.00", 530, 12, 140);

        rt::TabSheet& sm = TabSheet_StandardMapping;
        Text(Label_color_mixing_mode, sm, "mixing mode:", 8, 12, 90);
        Put(ComboBox_color_mixing_mode, sm, 100, 8, 140, 24);
        // Bars and labels are paired by index, so both arrays must keep the same order. The
        // captions count from 1 where the index counts from 0.
        rt::TrackBar* ch[] = {&TrackBar_CS_Ch1, &TrackBar_CS_Ch2, &TrackBar_CS_Ch3,
                              &TrackBar_CS_Ch4, &TrackBar_CS_Ch5, &TrackBar_CS_Ch6};
        rt::Label* chl[] = {&Label_CS_Ch1, &Label_CS_Ch2, &Label_CS_Ch3, &Label_CS_Ch4, &Label_CS_Ch5, &Label_CS_Ch6};
        for (int i = 0; i < 6; ++i) {
            Text(*chl[i], sm, Numbered("Ch%d: 0.00", i + 1), 12, 44 + i * 50, 200);
            Bar(*ch[i], sm, 0, 100, 0, 8, 60 + i * 50, 400);
        }

        rt::TabSheet& hsv = TabSheet_HsvTransform;
        Surface(Image_HSV_Graph, hsv, 4, 4, 536, 193);
        Text(Label_HSV_NumOfPoints, hsv, "number of nodes: 2", 548, 4, 126);
        // The count cannot go below two nodes, which is also the initial value shown in the label.
        // The colour curve's bar has the same lower limit but ends at 8.
        Bar(TrackBar_HSV_NumOfPoints, hsv, 2, 10, 2, 544, 20, 130);
        Text(Label_HSV_SatDamp, hsv, "saturation damping: 1.00", 548, 60, 126, 32);
        Label_HSV_SatDamp.SetWordWrap(true);
        // Position 100 is shown as 1.00 and is the upper end, so the damping starts at its
        // maximum.
        Bar(TrackBar_HSV_SatDamp, hsv, 0, 100, 100, 544, 92, 130);
        struct T {
            rt::TrackBar& bar;
            rt::Label& label;
            const char* caption;
        };
        T test[] = {{TrackBar_HSV_R, Label_HSV_R, "R: 0.00"}, {TrackBar_HSV_G, Label_HSV_G, "G: 0.00"},
                    {TrackBar_HSV_B, Label_HSV_B, "B: 0.00"}};
        for (int i = 0; i < 3; ++i) {
            Text(test[i].label, hsv, test[i].caption, 12, 212 + i * 46, 120);
            Bar(test[i].bar, hsv, 0, 255, 0, 8, 228 + i * 46, 400);
        }

        rt::TabSheet& cur = TabSheet_ColorCurve;
        Surface(Image_ColorCurve, cur, 4, 4, 313, 301);
        Text(Label_ColorCurveNumPoints, cur, "number of nodes: 2", 330, 8, 200);
        Bar(TrackBar_ColorCurveNumPoints, cur, 2, 8, 2, 326, 24, 200);
    }

    // ---- Color Correction ----
    {
        rt::TabSheet& p = TabSheet_ColorCorrection;
        At(ComboBox_SelAdjColor, 8, 8, 140, 24);
        struct R {
            rt::TrackBar& bar;
            rt::Label& label;
            const char* caption;
            int min, max, position;
        };
        // The last figure must agree with the caption: 100 is shown as "1.00" for the original
        // factor, and 400, the top of its range, as "80.0%" for the limit. In the shift captions
        // \xb5 is the Latin-1 micro sign. The escape ends there only because "s" is not a hex
        // digit; a letter from a to f in its place would be read as part of it.
        R rows[] = {{TrackBar_ColorTRise, Label_ColorTRise, "rise time: 0.0044", 0, 200, 20},
                    {TrackBar_ColorFactorFix, Label_ColorFactorFix, "original factor: 1.00", 0, 200, 100},
                    {TrackBar_ColorFactorCor, Label_ColorFactorCor, "correction factor: 0.00", -200, 200, 0},
                    {TrackBar_ColorLimit, Label_ColorLimit, "limit: 80.0%", 1, 400, 400},
                    {TrackBar_ColorShiftOn, Label_ColorShiftOn, "shift on: 0\xb5s", -50, 50, 0},
                    {TrackBar_ColorShiftOff, Label_ColorShiftOff, "shift off: 0\xb5s", -50, 50, 0},
                    {TrackBar_ColorShiftFilter, Label_ColorShiftFilter, "shift decay: 0.00", 0, 100, 0}};
        // Seven rows 54 pixels apart run from 40 to 364, so the last bar ends at 408, about level
        // with the lowest picture on the right, which ends at 410.
        int y = 40;
        for (R& r : rows) {
            Text(r.label, p, r.caption, 12, y, 200);
            Bar(r.bar, p, r.min, r.max, r.position, 8, y + 16, 300);
            y += 54;
        }
        Surface(Image_ColorInput, p, 330, 8, 340, 130);
        Surface(Image_ColorFilter, p, 330, 144, 340, 130);
        Surface(Image_ColorOutput, p, 330, 280, 340, 130);
    }

    // ---- Safety ----
    {
        rt::TabSheet& p = TabSheet_Safety;
        At(ComboBox_SafetyAction, 8, 8, 320, 24);
        At(ComboBox_OverloadAction, 340, 8, 330, 24);
        // Carries its own x and y because the rows are split over two columns. Here y is the top
        // of the label, and the bar goes 16 pixels below it.
        struct R {
            rt::TrackBar& bar;
            rt::Label& label;
            const char* caption;
            int min, max, position, x, y;
        };
        // Equal positions need not mean equal values: 50 of 200 is shown as 0.25 for the point
        // decrement but as 0.0625, the square of that, for the overload factor. Some numbers are
        // padded to four characters so that the text keeps its width up to 1000.
        R rows[] = {{TrackBar_SafetyMinimumSpeed, Label_SafetyMinimumSpeed, "minimum speed: 1000sru/s", 0, 1000, 1000, 8, 40},
                    {TrackBar_SafetyIncrementLimit, Label_SafetyIncrementLimit, "increment limit:    0", 0, 1000, 0, 8, 92},
                    {TrackBar_SafetyPointIncrement, Label_SafetyPointIncrement, "point increment: 100", -100, 100, 100, 8, 144},
                    {TrackBar_SafetyPointDecrement, Label_SafetyPointDecrement, "point decrement: 0.25", 0, 200, 50, 8, 196},
                    {TrackBar_OverloadFactor, Label_OverloadFactor, "overload factor: 0.0625", 0, 200, 50, 340, 40},
                    {TrackBar_OverloadLimit, Label_OverloadLimit, "overload limit:   50sru/s", 0, 1000, 50, 340, 92}};
        for (R& r : rows) {
            Text(r.label, p, r.caption, r.x + 4, r.y, 300);
            Bar(r.bar, p, r.min, r.max, r.position, r.x, r.y + 16, 320);
        }
        Surface(Image_SafetySpeed, p, 8, 256, 320, 150);
        Surface(Image_GalvoLoad, p, 340, 256, 330, 150);
    }

    // ---- ArtNet ----
    {
        rt::TabSheet& p = TabSheet_ArtNet;
        Check(CheckBox_ArtNetScan, p, "Scan for ArtNet", 8, 8, 140);
        Check(CheckBox_ArtNet_PollReply, p, "ArtPollReply", 156, 8, 120, true);
        Text(Label_ArtNet_Found, p, "senders found: 0", 8, 36, 200);
        Put(ComboBox_ArtNet_Found_IP, p, 8, 54, 260, 24);
        ComboBox_ArtNet_Found_IP.SetStyle(rt::vbComboDropdownList);
        Put(CheckListBox_ArtNet_FoundUniverse, p, 8, 84, 260, 150);

        // Creates the label at index i of the control array, so each call needs an index of its
        // own; 0 to 7 are used below. The container is a parameter because the first two labels
        // sit on the page and the others in the player frame.
        auto caption = [&](int i, const char* text, rt::Control& in, int x, int y, int w) {
            rt::Label& l = Label_ArtNet_Caption.Add(i);
            Text(l, in, text, x, y, w);
        };
        caption(0, "destination IP:", p, 8, 246, 110);
        Put(Edit_ArtNet_DestIP, p, 120, 242, 148, 22);
        Edit_ArtNet_DestIP.SetText("0.0.0.0");
        caption(1, "recording file:", p, 8, 274, 110);
        Put(Edit_ArtNet_RecFileName, p, 120, 270, 148, 22);
        Push(Button_ArtNet_RecSelName, p, "...", 272, 269, 40, 24);
        Check(CheckBox_ArtNet_Record, p, "Record", 8, 302, 80);
        Check(CheckBox_ArtNet_RecordDMX, p, "Record DMX", 96, 302, 110);
        Push(Button17, p, "Play", 212, 299, 60);
        Text(Label_ArtNet_Recorder_Status, p, "0 packets,    0.000 MB", 8, 332, 300);

        Put(GroupBox_ArtNet_Player, p, 330, 4, 344, 300);
        GroupBox_ArtNet_Player.SetCaption("ArtNet Player");
        // From here on coordinates count from the frame, not the page: x = 124 lies at 330 + 124 =
        // 454 on the page.
        rt::Frame& g = GroupBox_ArtNet_Player;
        Check(CheckBox_ArtNet_WebInterface, g, "Web Interface", 10, 20, 200);
        Check(CheckBox_ArtNet_AP_Suspend, g, "AutoPlay suspend", 10, 44, 200);
        Check(CheckBox_ArtNet_AP_Resume, g, "AutoPlay resume", 10, 68, 200);
        caption(2, "output:", g, 10, 100, 110);
        Choices(ComboBox_ArtNet_Output, g, {"local only", "ArtNet & DMX connector", "both"}, 124, 96, 210);
        caption(3, "data source:", g, 10, 130, 110);
        Choices(ComboBox_ArtNet_DataSource, g, {"Local (SD Card)", "Extern"}, 124, 126, 210);
        caption(4, "play mode:", g, 10, 160, 110);
        Choices(ComboBox_ArtNet_PlayMode, g, {"Single", "Continuous"}, 124, 156, 210);
        caption(5, "AutoStart index:", g, 10, 190, 110);
        Put(ComboBox_ArtNet_AutoStartIndex, g, 124, 186, 100, 24);
        caption(6, "WS2811 universe:", g, 10, 220, 110);
        Put(Edit_ArtNet_WS2811_Universe, g, 124, 216, 100, 22);
        caption(7, "stripe length:", g, 10, 250, 110);
        Put(Edit_ArtNet_StripeLength, g, 124, 246, 100, 22);
    }

    // ---- Setup Mode ----
    {
        rt::TabSheet& dm = TabSheet_ManualDmx;
        struct Channel {
            rt::TrackBar& bar;
            const char* caption;
        };
        // The order matters: entry i owns the caption and value labels with index i + 1, so moving
        // an entry also changes the index of its labels.
        Channel channels[] = {{TrackBar_PM_Brightness, "Brightness"}, {TrackBar_PM_Animation, "Animation"},
                              {TrackBar_PM_FrameRate, "Frame Rate"},  {TrackBar_PM_ShiftX, "Shift X"},
                              {TrackBar_PM_ShiftXfine, "Shift X fine"}, {TrackBar_PM_ShiftY, "Shift Y"},
                              {TrackBar_PM_ShiftYfine, "Shift Y fine"}, {TrackBar_PM_Rotation, "Rotation"},
                              {TrackBar_PM_RotationFine, "Rotation Fine"}, {TrackBar_PM_SizeX, "Size X"},
                              {TrackBar_PM_SizeY, "Size Y"},          {TrackBar_PM_Invert, "Size Invert"},
                              {TrackBar_PM_Color, "Color"},           {TrackBar_PM_ColorR, "Color R"},
                              {TrackBar_PM_ColorG, "Color G"},        {TrackBar_PM_ColorB, "Color B"},
                              {TrackBar_PM_Strobe, "Strobe"},         {TrackBar_PM_PPS, "Scan Speed"},
                              {TrackBar_PM_SafetyZone, "Safety Zone"}, {TrackBar_PM_SafetyLimit, "Safety Intensity"},
                              {TrackBar_PM_BalanceR, "Balance R"},    {TrackBar_PM_BalanceG, "Balance G"},
                              {TrackBar_PM_BalanceB, "Balance B"}};
        for (int i = 0; i < 23; ++i) {
            // Fills columns of eight from top to bottom. Entry 22, the last, falls in column 2,
            // row 6, at x = 448 and y = 186. The column step of 222 is exactly the 196 pixels
            // before the value label plus its width of 26.
            const int x = 4 + (i / 8) * 222, y = 6 + (i % 8) * 30;
            Text(Label_PM_Caption.Add(i + 1), dm, channels[i].caption, x, y + 6, 90);
            Bar(channels[i].bar, dm, 0, 255, 0, x + 90, y, 104, 26);
            Text(Label_PM_Value.Add(i + 1), dm, "000", x + 196, y + 6, 26);
        }
        Text(Label_PM_Caution, dm, "CAUTION:", 8, 256, 200);
        Label_PM_Caution.SetFontBold(true);
        Label_PM_Caution.SetForeColor(rt::vbRed);
        Text(Label_PM_FullPower, dm, "Full power laser emission!", 8, 274, 300);
        Label_PM_FullPower.SetFontBold(true);
        Label_PM_FullPower.SetForeColor(rt::vbRed);
        // The two literals are joined into one string, so the space at the end of the first must
        // stay. A height of 48 leaves room for three lines of 16.
        Text(Label_PM_Note, dm,
             "Laser will flash regularly to indicate it is in setup mode. The Animation slider selects the "
             "patterns on the SD card; a test pattern is recommended for adjusting.",
             8, 296, 440, 48);
        Label_PM_Note.SetWordWrap(true);
        Push(Button40, dm, "Enable Output", 470, 262, 180, 30);
        Button40.SetHint("animation #1 at maximum brightness, move to center position");

        rt::TabSheet& sv = TabSheet_SetupValues;
        // The initial value feeds both the bar and its number label, so the two cannot drift apart
        // when the table is edited.
        struct Value {
            rt::TrackBar& bar;
            rt::Label& value;
            const char* caption;
            int initial;
        };
        // Shift, pincushion and trapezoid start at 128, the middle of 0 to 255, leaving room to
        // move either way. The remaining channels start at 0.
        Value values[] = {{TrackBar_SM_Rotation, Label_SM_Rotation, "Rotation", 0},
                          {TrackBar_SM_RotationFine, Label_SM_RotationFine, "Rotation Fine", 0},
                          {TrackBar_SM_ShiftX, Label_SM_ShiftX, "Shift X", 128},
                          {TrackBar_SM_ShiftY, Label_SM_ShiftY, "Shift Y", 128},
                          {TrackBar_SM_SizeX, Label_SM_SizeX, "Size X", 0},
                          {TrackBar_SM_SizeY, Label_SM_SizeY, "Size Y", 0},
                          {TrackBar_SM_PincX, Label_SM_PincX, "Pincushion X", 128},
                          {TrackBar_SM_PincY, Label_SM_PincY, "Pincushion Y", 128},
                          {TrackBar_SM_TrapezX, Label_SM_TrapezX, "Trapezoid X", 128},
                          {TrackBar_SM_TrapezY, Label_SM_TrapezY, "Trapezoid Y", 128},
                          {TrackBar_SM_BalanceR, Label_SM_BalanceR, "Balance R", 0},
                          {TrackBar_SM_BalanceG, Label_SM_BalanceG, "Balance G", 0},
                          {TrackBar_SM_BalanceB, Label_SM_BalanceB, "Balance B", 0},
                          {TrackBar_SM_SafetyZone, Label_SM_SafetyZone, "Safety Zone", 0},
                          {TrackBar_SM_SafetyLimit, Label_SM_SafetyLimit, "Safety Intensity", 0},
                          {TrackBar_SM_Invert, Label_SM_Invert, "Size Invert", 0}};
        // Each bar is 24 high and the rows are 24 apart, so the bars touch without overlapping,
        // and the sixteenth ends at 388.
        for (int i = 0; i < 16; ++i) {
            const int y = 4 + i * 24;
            // These captions are indexed from 0, whereas those of the manual DMX page start at 1.
            Text(Label_SM_Caption.Add(i), sv, values[i].caption, 8, y + 5, 110);
            Bar(values[i].bar, sv, 0, 255, values[i].initial, 120, y, 260, 24);
            Text(values[i].value, sv, Numbered("%03d", values[i].initial), 386, y + 5, 32);
        }
        Surface(Image2, sv, 440, 4, 228, 228);
        Push(Button31, sv, "Save", 440, 240, 108);
        Push(Button34, sv, "Reset", 560, 240, 108);
        Text(Label_SM_Hint, sv, "Double click on a label to reset individual channels", 440, 276, 228, 34);
        Label_SM_Hint.SetWordWrap(true);
    }

    // ---- About ----
    Text(Label_About_Version, TabSheet_About, "Version 1.39 (Jan  6 2021)", 8, 32, 400);
    Text(Label_About_Note, TabSheet_About, "Network interface administration, firmware and show tool.", 8, 56, 500);
}
