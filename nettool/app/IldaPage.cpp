// The ILDA page: animation slots ordered by ID, their settings and preview, the animation
// list file, and the animation image (setup file, SD-card files, the interface's flash and
// C source of a frame). The start-up hides the page; its handlers work all the same.
#include "nettool/app/Form1.h"

#include "nettool/driver/FrameOperations.h"
#include "nettool/driver/NetDevice.h"
#include "nettool/workshop/AnimationImage.h"
#include "nettool/workshop/AnimationSlots.h"
#include "platform/forms/App.h"
#include "platform/forms/Dialogs.h"
#include "platform/vb/Paths.h"
#include "platform/win/AtomicFile.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>

using namespace zellforn;

namespace {

// Lets the user manage animations in slots through an ordered list of IDs: a list position leads
// through AnimationIds to a slot, and the handlers work on that slot. Adding, deleting, moving and
// setting an animation end in ILDA_Refresh_Controls, which refills the controls from the slot and
// calls DrawFramePreview, which paints with DrawPath and can also send the frame out.
// IldaControlsUpdating keeps that refill from being stored back as user input.
// Init_ILDA_Animations selects entries that Design_ILDA_Page adds, so the design must run first.
// Layout is given in pixels and converted at 15 twips each.
void At(rt::Control& c, int x, int y, int w, int h) { c.SetBoundsTwips(x * 15.0, y * 15.0, w * 15.0, h * 15.0); }

// An open or save dialog; nullopt when cancelled. A save without extension gets `defaultExt`.
std::optional<std::string> AskFile(bool save, const std::string& title, const std::string& description,
                                   const std::string& pattern, const std::string& defaultExt = {}) {
    rt::FileDialogRequest r;
    r.kind = save ? rt::FileDialogRequest::Kind::Save : rt::FileDialogRequest::Kind::Open;
    r.title = title;
    r.filters = {{description, pattern}};
    r.defaultExt = defaultExt;
    const auto chosen = rt::detail::ShowFileDialog(r);
    // An empty name counts as a cancel, so callers have one case to test.
    if (!chosen || chosen->fileName.empty()) return std::nullopt;
    std::string name = chosen->fileName;
    // Any extension the user typed is kept: with "acf", "show" becomes "show.acf" but "show.v2"
    // stays as it is.
    if (save && !defaultExt.empty() && std::filesystem::path(name).extension().empty()) name += "." + defaultExt;
    return name;
}

// At most `limit` bytes of a file; nullopt when it cannot be opened. `whole` tells whether
// the file ended within the limit.
std::optional<std::vector<uint8_t>> ReadBytes(const std::string& path, size_t limit, bool& whole) {
    std::ifstream in(vb::NativePath(path), std::ios::binary);
    if (!in) return std::nullopt;
    // One byte more than the limit is asked for, to tell a file that just fits from one that is
    // too long. With a limit of 4, a 4-byte file reads 4 bytes and is whole; a 5-byte file reads
    // 5, is not whole and is cut back to 4.
    std::vector<uint8_t> bytes(limit + 1);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<size_t>(in.gcount()));
    whole = bytes.size() <= limit;
    if (!whole) bytes.resize(limit);
    return bytes;
}

bool WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    // The view carries the length explicitly, so zero bytes within the image do not end it early.
    return win::WriteFileAtomically(vb::NativePath(path),
                                    std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

void Error(const std::string& text) { rt::MsgBox(text, rt::vbOKOnly, "Error"); }

std::string Format(const char* pattern, long a, long b = 0) {
    // Longer text is cut to 127 characters. A pattern with one placeholder leaves b unused; a
    // placeholder must be %li, since both arguments are long.
    char buf[128];
    std::snprintf(buf, sizeof buf, pattern, a, b);
    return buf;
}

// Draws a frame path as the preview does: black ground, points of colour 0 as grey dots that
// break the path, every other point joined to the one before in its colour, and with
// "show points" two crossing marks per point.
void DrawPath(rt::PictureBox& image, const std::vector<NetPoint>& points, size_t count, bool showPoints) {
    const int w = image.PixelWidth(), h = image.PixelHeight();
    image.Line(0, 0, w, h, 0x000000, gfx::Box::BF);
    // The ground is already painted, so an empty path leaves a black picture; going on would read
    // points[0] of an empty vector.
    if (count == 0) return;
    // Scales a coordinate of 0 to 65535 to the picture's width, in 64 bits so that the product
    // cannot overflow. With a width of 300, 32768 gives 150 and 65535 gives 300.
    auto sx = [&](const NetPoint& p) { return static_cast<int>(static_cast<int64_t>(p.x) * w / 65535); };
    auto sy = [&](const NetPoint& p) { return static_cast<int>(static_cast<int64_t>(p.y) * h / 65535); };
    int px = sx(points[0]), py = sy(points[0]);
    image.SetCurrentX(px);
    image.SetCurrentY(py);
    for (size_t i = 0; i < count; ++i) {
        const int x = sx(points[i]), y = sy(points[i]);
        // Takes the high byte of each 16-bit colour and puts red lowest, as Windows colours are
        // laid out: red 0xFF00, green 0x8000 and blue 0 give 0x0080FF. A point whose three colours
        // are all below 256 comes out as 0 and is drawn as a blank one.
        int32_t colour = (points[i].red >> 8) + (points[i].green >> 8) * 256 + (points[i].blue >> 8) * 65536;
        if (colour == 0) {
            colour = 0x808080;
            image.Line(x + 1, y + 1, x, y, colour);
        } else {
            image.Line(image.CurrentX(), image.CurrentY(), x, y, colour);
        }
        if (showPoints) {
            image.Line(px - 1, py - 1, x + 1, y + 1, colour);
            image.Line(px - 1, py + 1, x + 1, y - 1, colour);
        }
        // The position moves on after blank points too, so the next lit segment starts at the
        // blank point and not at the last lit one. Setting it here also makes it independent of
        // where the marks above ended.
        image.SetCurrentX(x);
        image.SetCurrentY(y);
        px = x;
        py = y;
    }
}

} // namespace

// Connects the controls to their handlers. The lambdas hold the form's pointer, so the form must
// outlive any event of these controls.
void TForm1::Wire_ILDA_Page() {
    Button24.Click = [this] { Button24Click(); };
    Button_DeleteAnimation.Click = [this] { Button_DeleteAnimationClick(); };
    Button_MoveToPos.Click = [this] { Button_MoveToPosClick(); };
    ComboBox_Anim_ID.OnChange = [this] { ComboBox_Anim_IDChange(); };
    TrackBar_ILDA_ActFrame.OnChange = [this] { TrackBar_ILDA_ActFrameChange(); };
    // The five settings controls share one handler, which reads them all and stores them together,
    // so it need not know which one changed.
    for (rt::TrackBar* t : {&TrackBar_ILDA_Playback_Speed, &TrackBar_ILDA_Scanspeed})
        t->OnChange = [this] { TrackBar_ILDA_Playback_SpeedChange(); };
    for (rt::ComboBox* c : {&ComboBox_ILDA_Playback_Mode, &ComboBox_Compression_Mode, &ComboBox_ILDA_Load_Mode})
        c->OnChange = [this] { TrackBar_ILDA_Playback_SpeedChange(); };
    CheckBox_ILDA_Preview_out.Click = [this] { CheckBox_ILDA_Preview_outClick(); };
    Button28.Click = [this] { Button28Click(); };
    Button27.Click = [this] { Button27Click(); };
    Button21.Click = [this] { Button21Click(); };
    Button20.Click = [this] { Button20Click(); };
    Button35.Click = [this] { Button35Click(); };
    Button36.Click = [this] { Button36Click(); };
    Button23.Click = [this] { Button23Click(); };
    Button11.Click = [this] { Button11Click(); };
}

void TForm1::Design_ILDA_Page() {
    auto on = [this](rt::Control& c) { c.SetContainer(TabSheet_ILDA); };
    auto button = [&](rt::CommandButton& b, const char* caption, int x, int y) {
        on(b);
        b.SetCaption(caption);
        At(b, x, y, 110, 25);
    };
    // Builds a drop-down list the user can pick from but not type into. Callers rely on the order
    // of the items, because the handlers store and pass on the index and not the text.
    auto list = [&](rt::ComboBox& c, std::initializer_list<const char*> items, int x, int y, int w) {
        on(c);
        c.SetStyle(rt::vbComboDropdownList);
        for (const char* s : items) c.AddItem(s);
        At(c, x, y, w, 24);
    };
    on(Image1);
    // Scale mode 3 is pixels, the unit DrawPath computes in. With AutoRedraw the drawing is kept
    // and survives the window being covered.
    Image1.SetScaleMode(3);
    Image1.SetAutoRedraw(true);
    Image1.SetBackColor(0x000000);
    At(Image1, 8, 8, 300, 300);
    on(Memo_ILDA);
    Memo_ILDA.SetMultiLine(true);
    At(Memo_ILDA, 8, 316, 300, 116);

    button(Button24, "Load from ILDA", 320, 8);
    button(Button_DeleteAnimation, "delete", 440, 8);
    list(ComboBox_Anim_ID, {}, 560, 8, 50);
    button(Button_MoveToPos, "move to", 440, 40);
    list(ComboBox_Anim_Move_ID, {}, 560, 40, 50);
    // The index of the entry is handed to the ILDA loader as its palette mode, so the order of
    // these two must not change.
    list(ComboBox_ILDA_Load_Mode, {"Standard Palette", "Pangolin Palette"}, 560, 230, 120);
    on(Label_ILDA_Number_of_Frames);
    Label_ILDA_Number_of_Frames.SetCaption("Number of Frames:");
    At(Label_ILDA_Number_of_Frames, 320, 72, 200, 18);
    on(TrackBar_ILDA_ActFrame);
    At(TrackBar_ILDA_ActFrame, 320, 92, 340, 28);
    on(Label_ILDA_Playback_Speed);
    Label_ILDA_Playback_Speed.SetCaption("Time per Frame:");
    At(Label_ILDA_Playback_Speed, 320, 124, 200, 18);
    on(TrackBar_ILDA_Playback_Speed);
    TrackBar_ILDA_Playback_Speed.SetMin(1);
    TrackBar_ILDA_Playback_Speed.SetMax(100);
    At(TrackBar_ILDA_Playback_Speed, 320, 144, 340, 28);
    on(Label_ILDA_Scan_Speed);
    Label_ILDA_Scan_Speed.SetCaption("Scan Speed:");
    At(Label_ILDA_Scan_Speed, 320, 176, 200, 18);
    on(TrackBar_ILDA_Scanspeed);
    // The bar's range is in thousands of points per second and comes from the driver's limits, so
    // its position can be stored as scan_speed unchanged.
    TrackBar_ILDA_Scanspeed.SetMin(static_cast<int>(kMinScanSpeedKpps));
    TrackBar_ILDA_Scanspeed.SetMax(static_cast<int>(kMaxScanSpeedKpps));
    At(TrackBar_ILDA_Scanspeed, 320, 196, 340, 28);
    // The index of an entry in this list and the next goes straight into the animation's flags,
    // two bits for each list. Reordering the entries would change the meaning of flags already
    // saved.
    list(ComboBox_ILDA_Playback_Mode, {"Cycle", "PingPong"}, 320, 230, 110);
    list(ComboBox_Compression_Mode, {"12/24 bit", "8/24 bit", "12/8 bit", "8/8 bit"}, 440, 230, 110);
    on(CheckBox_ILDA_Preview_out);
    CheckBox_ILDA_Preview_out.SetCaption("Preview on ILDA output");
    At(CheckBox_ILDA_Preview_out, 320, 262, 170, 20);
    on(CheckBox_ILDA_ShowPoints);
    CheckBox_ILDA_ShowPoints.SetCaption("show points");
    At(CheckBox_ILDA_ShowPoints, 500, 262, 120, 20);

    button(Button21, "Save to file", 320, 292);
    button(Button20, "Load from file", 440, 292);
    button(Button35, "Save SD Card", 560, 292);
    button(Button36, "Load SD Card", 560, 322);
    button(Button23, "Write to device", 320, 322);
    button(Button22, "Read from device", 440, 322);
    button(Button28, "Save Config", 320, 352);
    button(Button27, "Load Config", 440, 352);
    button(Button25, "Write to ILDA", 560, 352);
    button(Button11, "Frame C Code", 320, 382);
    button(Button29, "Config C Code", 440, 382);
    button(Button37, "Convert", 560, 382);
    Timer_ILDA_Preview.SetEnabled(false);
}

void TForm1::Init_ILDA_Animations() {
    // Gives the settings lists a valid selection, so that their index is 0 and not -1 before any
    // animation is loaded.
    for (rt::ComboBox* c : {&ComboBox_ILDA_Load_Mode, &ComboBox_ILDA_Playback_Mode, &ComboBox_Compression_Mode})
        c->SetListIndex(0);
    ComboBox_Anim_ID.Clear();
    ComboBox_Anim_Move_ID.Clear();
    Reset_Animations();
}

void TForm1::Load_Animation(int slot, const std::string& path) {
    // The palette mode is whatever the list shows at this moment, with no selection (-1) taken as
    // 0. The loader gets a callback for its messages, which puts them in a message box here. Both
    // the ILDA button and the animation list reader load through this method.
    Load_Animation_File(slot, path, std::max(0, ComboBox_ILDA_Load_Mode.ListIndex()),
                        [](const std::string& text) { rt::MsgBox(text); });
}

void TForm1::ILDA_Refresh_Controls() {
    // While this is set, TrackBar_ILDA_Playback_SpeedChange returns at once. Otherwise a change
    // event from the first control filled below could store the other controls, still showing the
    // previous animation, in the new slot. An early return added to this method must clear the
    // flag.
    IldaControlsUpdating = true;
    const int n = Animation_Id_Count();
    // The selection is read before the lists are cleared. An index that is missing or past the end
    // becomes the last one: with index 3 selected and 3 animations left, s becomes 2. With no
    // animations it is -1 and is not used.
    int s = ComboBox_Anim_ID.ListIndex();
    if (s < 0 || s > n - 1) s = n - 1;
    ComboBox_Anim_ID.Clear();
    ComboBox_Anim_Move_ID.Clear();
    for (int k = 1; k <= n; ++k) {
        // The IDs shown count from 1, the list positions from 0.
        ComboBox_Anim_ID.AddItem(std::to_string(k));
        ComboBox_Anim_Move_ID.AddItem(std::to_string(k));
    }
    if (n == 0) {
        Image1.Line(0, 0, Image1.PixelWidth(), Image1.PixelHeight(), 0x000000, gfx::Box::BF);
        Memo_ILDA.SetText("");
    } else {
        ComboBox_Anim_ID.SetListIndex(s);
        ComboBox_Anim_Move_ID.SetListIndex(s);
        // The list position is not the slot number; AnimationIds translates one to the other.
        const int slot = AnimationIds[s];
        const AnimationSlot& a = AnimationSlots[slot];
        // A slot may hold no frames. The settings controls then stay as they were, and
        // DrawFramePreview below empties the picture and the text.
        if (a.frame_count > 0) {
            Label_ILDA_Number_of_Frames.SetCaption(Format("Number of Frames: %li", a.frame_count));
            // The bar counts frames from 1, so its maximum is the frame count itself; its handler
            // subtracts 1.
            TrackBar_ILDA_ActFrame.SetMax(static_cast<int>(a.frame_count));
            Label_ILDA_Playback_Speed.SetCaption(Format("Time per Frame: %lims", a.time_per_frame));
            TrackBar_ILDA_Playback_Speed.SetPosition(static_cast<int>(a.time_per_frame));
            Label_ILDA_Scan_Speed.SetCaption(Format("Scan Speed: %likpps", a.scan_speed));
            TrackBar_ILDA_Scanspeed.SetPosition(static_cast<int>(a.scan_speed));
            ComboBox_ILDA_Load_Mode.SetListIndex(AnimationLoadModes[slot]);
            // Bits 0 and 1 of the flags hold the playback mode, bits 2 and 3 the compression.
            // Flags of 9 (binary 1001) select entry 1, "PingPong", and entry 2, "12/8 bit".
            ComboBox_ILDA_Playback_Mode.SetListIndex(a.flags & 3);
            ComboBox_Compression_Mode.SetListIndex((a.flags >> 2) & 3);
        }
        // A refresh shows the first frame again, whichever frame was on view before.
        DrawFramePreview(slot, 0);
    }
    IldaControlsUpdating = false;
}

// Shows one frame, counted from 0, with its sizes, and sends it to the output if that is checked.
// A slot out of range changes nothing; a frame out of range gives an empty preview.
void TForm1::DrawFramePreview(int slot, int frame) {
    if (slot < 0 || slot >= kAnimationSlotCount) return;
    const AnimationSlot& a = AnimationSlots[slot];
    const bool hasFrame = a.frame_count > 0 && frame >= 0 && static_cast<uint32_t>(frame) < a.frame_count;
    const AnimationFrame* f = hasFrame ? &a.frames[frame] : nullptr;
    // A named empty vector lets the conditional below yield a reference, so the frame's points are
    // not copied at each redraw.
    static const std::vector<NetPoint> none;
    // point_count is kept apart from the vector, so the smaller of the two is used and drawing
    // cannot run past the stored points.
    DrawPath(Image1, f ? f->points : none, f ? std::min<size_t>(f->point_count, f->points.size()) : 0,
             CheckBox_ILDA_ShowPoints.Value() == rt::vbChecked);
    if (!f) {
        // The sizes of another animation must not stay beside an empty preview.
        Memo_ILDA.SetText("");
        // With no frame to show, the output is stopped so that it does not go on with the previous
        // one. The preview uses handle 1, whichever device is chosen in the list.
        if (CheckBox_ILDA_Preview_out.Value() == rt::vbChecked) ZF_Stop_Frame(1);
        return;
    }
    // The size of a point depends on the animation's flags, so the byte figures change when
    // another compression is chosen.
    const long bytes = static_cast<long>(Point_Bytes_Of(a.flags));
    std::string text = Format("Frame %li/%li\r\n", frame + 1, static_cast<long>(a.frame_count));
    text += Format("Frame Size: %li points, %li bytes\r\n", f->point_count, f->point_count * bytes);
    text += Format("Animation Size: %li points, %li bytes\r\n", a.total_points, a.total_points * bytes);
    text += Format("Animations Total Size: %li points, %li bytes\r\n", AnimationTotalPoints, AnimationTotalPoints * bytes);
    Memo_ILDA.SetText(text);
    // The point count is limited as for the drawing. The speed is stored in thousands and sent in
    // points per second: 30 becomes 30000.
    if (CheckBox_ILDA_Preview_out.Value() == rt::vbChecked)
        ZF_Send_Frame(1, f->points.data(), std::min<uint32_t>(f->point_count, static_cast<uint32_t>(f->points.size())),
                      a.scan_speed * 1000, 0);
}

// Draws the first frame of an SD-card image without touching the slots, so the next refresh
// replaces it with the selected animation. If the image cannot be parsed, the previous picture
// stays.
void TForm1::Frame_to_Points(const uint8_t* image, size_t length) {
    std::vector<NetPoint> points;
    if (!First_Image_Frame(image, length, points)) {
        Error("Damaged SD card file, nothing shown!");
        return;
    }
    DrawPath(Image1, points, points.size(), CheckBox_ILDA_ShowPoints.Value() == rt::vbChecked);
}

void TForm1::Button24Click() {
    // Tested before the dialog, so the user does not choose a file in vain, and before a free slot
    // is asked for.
    if (Animation_Id_Count() >= kAnimationSlotCount) {
        Error("No position for new animation left.");
        return;
    }
    const auto file = AskFile(false, "Choose ILDA file", "ILDA File", "*.ild");
    if (!file) return;
    const int slot = Free_Animation_Slot();
    Load_Animation(slot, *file);
    // The new animation takes the position of the selected ID, or the first one when nothing is
    // selected. The ID is entered after loading, so the refresh finds the slot filled.
    Insert_Animation_Id(std::max(0, ComboBox_Anim_ID.ListIndex()), slot);
    ILDA_Refresh_Controls();
}

void TForm1::Button_DeleteAnimationClick() {
    // The refresh corrects the selection afterwards: when the last ID is deleted, the one before
    // it becomes selected.
    Delete_Animation_Id(ComboBox_Anim_ID.ListIndex());
    ILDA_Refresh_Controls();
}

void TForm1::Button_MoveToPosClick() {
    // Both arguments are list positions counted from 0. The refresh keeps the selected position
    // and does not follow the animation that was moved.
    Move_Animation_Id(ComboBox_Anim_ID.ListIndex(), ComboBox_Anim_Move_ID.ListIndex());
    ILDA_Refresh_Controls();
}

void TForm1::ComboBox_Anim_IDChange() { ILDA_Refresh_Controls(); }

void TForm1::TrackBar_ILDA_ActFrameChange() {
    const int position = TrackBar_ILDA_ActFrame.Position();
    const int slot = Animation_Slot_Of(ComboBox_Anim_ID.ListIndex());
    // Position 0 stands for no frame, since frames count from 1 on this bar; without a selected
    // animation there is nothing to draw.
    if (position == 0 || slot < 0) return;
    DrawFramePreview(slot, position - 1);
}

// Stores all five settings in the selected slot. The load mode is just noted here: the frames
// already loaded are not read again with the other palette.
void TForm1::TrackBar_ILDA_Playback_SpeedChange() {
    if (IldaControlsUpdating) return;
    const int slot = Animation_Slot_Of(ComboBox_Anim_ID.ListIndex());
    if (slot < 0) return;
    AnimationSlot& a = AnimationSlots[slot];
    a.time_per_frame = static_cast<uint32_t>(TrackBar_ILDA_Playback_Speed.Position());
    a.scan_speed = static_cast<uint32_t>(TrackBar_ILDA_Scanspeed.Position());
    // Replaces the low four bits and keeps the rest. Flags of 0x13 with playback entry 0 and
    // compression entry 2 become 0x10 + 0 + 8 = 0x18. A list without a selection counts as entry
    // 0.
    a.flags = static_cast<uint16_t>((a.flags & ~0xF) | (std::max(0, ComboBox_ILDA_Playback_Mode.ListIndex()) & 3) |
                                    (std::max(0, ComboBox_Compression_Mode.ListIndex()) & 3) * 4);
    AnimationLoadModes[slot] = static_cast<uint16_t>(std::max(0, ComboBox_ILDA_Load_Mode.ListIndex()));
    // Brings the captions and byte sizes up to date and, if the output is checked, sends the frame
    // at the new speed.
    ILDA_Refresh_Controls();
}

void TForm1::CheckBox_ILDA_Preview_outClick() { ILDA_Refresh_Controls(); }

void TForm1::Button28Click() {
    const auto file = AskFile(true, "", "Animations Configuration File", "*.acf", "acf");
    if (!file) return;
    if (!Write_Animation_List(*file)) Error("Could not write the animation list!");
}

void TForm1::Button27Click() {
    const auto file = AskFile(false, "", "Animations Configuration File", "*.acf");
    if (!file) return;
    // The list reader calls back for each animation to be loaded, naming slot and file, and
    // reports its errors through Error. The page is refreshed once, after the whole list.
    Read_Animation_List(*file, [this](int slot, const std::string& name) { Load_Animation(slot, name); }, Error);
    ILDA_Refresh_Controls();
}

void TForm1::Button21Click() {
    const auto file = AskFile(true, "", "Setup File", "*.set");
    if (!file) return;
    std::vector<uint8_t> image;
    // An ID of -1 puts all animations in one image, where Button35Click passes a single position.
    // The limit is the one Button20Click reads with, so a file written here is not refused there
    // for its size.
    if (Build_Animation_Image(image, -1) > kSetupFileArea) {
        Error("The animations are too large for a setup file, nothing written!");
        return;
    }
    if (!WriteBytes(*file, image)) Error("Could not write the setup file!");
}

void TForm1::Button20Click() {
    const auto file = AskFile(false, "", "Setup File", "*.set");
    if (!file) return;
    bool whole = false;
    const auto bytes = ReadBytes(*file, kSetupFileArea, whole);
    if (!bytes) return;
    // Size is tested before parsing, because an image cut off at the limit must not be taken for a
    // complete one.
    if (!whole)
        Error("Setup file too large, nothing loaded!");
    else if (Read_Animation_Image(bytes->data(), bytes->size()) != 0)
        Error("Damaged setup file, nothing loaded!");
}

void TForm1::Button35Click() {
    const auto file = AskFile(true, "", "SD Card File", "*.*");
    if (!file) return;
    // Only the folder of the chosen name counts. The files get their names from their positions,
    // one file for each animation.
    const std::filesystem::path folder = std::filesystem::path(vb::NativePath(*file)).parent_path();
    const int n = Animation_Id_Count();
    for (int k = 0; k < n; ++k) {
        std::vector<uint8_t> image;
        Build_Animation_Image(image, k);
        WriteBytes((folder / Sd_Card_File_Name(k)).string(), image); // a file that cannot be made is skipped
    }
}

void TForm1::Button36Click() {
    const auto file = AskFile(false, "", "SD Card File", "*.*");
    if (!file) return;
    bool whole = false;
    // Whether the file was read whole does not matter here: only its first frame is shown, so a
    // longer file is previewed from its beginning.
    const auto bytes = ReadBytes(*file, kSdPreviewArea, whole);
    if (!bytes) return;
    Frame_to_Points(bytes->data(), bytes->size());
}

void TForm1::Button23Click() {
    // This slot is the device's index in the driver and not an animation slot.
    const int32_t slot = Get_Device_Index(Get_Device_Handle(ComboBox_SelectDevice.ListIndex()));
    if (slot == kNoDevice) return;
    std::vector<uint8_t> image;
    Build_Animation_Image(image, -1);
    // The check needs the size of the finished image, so the image is built first. An empty text
    // means that writing may go ahead; otherwise the text is the reason shown to the user.
    const std::string refusal = Animation_Write_Refusal(slot, image.size());
    if (!refusal.empty()) {
        Error(refusal);
        return;
    }
    Write_Animations_To_Device(slot, image.data(), image.size());
}

void TForm1::Button11Click() {
    const int slot = Animation_Slot_Of(ComboBox_Anim_ID.ListIndex());
    if (slot < 0 || AnimationSlots[slot].frame_count == 0) return;
    // Takes the first frame, whatever the frame bar shows. The source replaces the size text in
    // the memo until the next preview.
    Memo_ILDA.SetText(Frame_C_Source(AnimationSlots[slot].frames[0]));
    // Selecting the whole text leaves it marked for the user and makes SelText return all of it
    // for the clipboard.
    Memo_ILDA.SetSelStart(0);
    Memo_ILDA.SetSelLength(static_cast<long>(Memo_ILDA.Text().size()));
    rt::Clipboard.SetText(Memo_ILDA.SelText());
}
