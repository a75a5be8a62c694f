/*
 * Gathers small helpers for windows, text, input checks, colour numbers, angles and bytes, and
 * keeps the recent-file list. That list is shared state of ten slots, 0 to 9, in which a single
 * space marks an empty slot. Adding or removing a path shifts the slots, writes all ten to the INI
 * file and then rebuilds the menus, which also closes gaps in the list. The other helpers keep no
 * state of their own.
 */
#include "editor/core/Globals.h"
#include "editor/core/FarbWuerfel.h"
#include "editor/core/Modul_Global.h"
#include "editor/core/Winkelfunktionen.h"
#include "editor/core/ZerlegeIn_Bytes.h"
#include "editor/core/INI_Schreiben_Lesen.h"
#include "editor/sequencer/frmSequenzer.h"
#include "editor/shell/frmHaupt.h"
#include "platform/diag/Pending.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/ErrorTrap.h"
#include "platform/forms/Form.h"
#include "platform/forms/TextControls.h"
#include "platform/vb/Numbers.h"
#include "platform/vb/Strings.h"

#include <cmath>

namespace Modul_Global {
namespace {

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

// The text after the last separator (the whole text when it has none).
std::string FileNameOf(const std::string& path) {
    // The index runs one ahead of the character tested, since an unsigned counter cannot go below
    // 0 to end the loop.
    for (size_t i = path.size(); i > 0; --i)
        if (IsSeparator(path[i - 1])) return path.substr(i);
    return path;
}

// Fills one recent-file menu from the table; each entry moves down to the next free slot,
// and the slot it leaves becomes empty, so no file is listed twice.
void FillRecentMenu(rt::ControlArray<rt::Menu>& menu) {
    for (int i = menu.UBound(); i >= 1; --i)
        if (menu.Exists(i)) rt::Unload(menu, i);
    // The last filled position never passes slot, so no unread entry is overwritten. With "A", "
    // ", "B" in slots 0 to 2, A stays in 0, B moves to 1 and slot 2 becomes " ".
    int n = -1;
    for (long slot = 0; slot <= 9; ++slot) {
        const std::string entry = ZuletztGeoeffneteDateien(slot);
        if (entry == " ") continue;
        ++n;
        if (!menu.Exists(n)) {
            rt::Load(menu, n);
            menu(n).SetVisible(true);
        }
        ZuletztGeoeffneteDateien(n) = entry;
        // An entry already in its place must not be blanked.
        if (slot != n) ZuletztGeoeffneteDateien(slot) = " ";
        menu(n).SetCaption(FileNameOf(entry));
        menu(n).SetVisible(true);
    }
    // Item 0 stays loaded; with no file it is not shown.
    if (n < 0 && menu.Exists(0)) menu(0).SetVisible(false);
}

} // namespace

void FensterImVordergrund(int64_t hWnd, bool ImVordergrund) {
    if (hWnd == 0) return;
    for (rt::Form* form : rt::Forms()) {
        // IsLoaded comes first so that an unloaded form is not asked for its handle.
        if (form->IsLoaded() && form->hWnd() == hWnd) {
            form->SetTopmost(ImVordergrund);
            return;
        }
    }
}

// Cuts out the first occurrence only. A Text without Teil gives an empty string, not Text itself.
// Taking "cd" from "abcde" finds p = 3 and joins "ab" with the last 5 - 3 - 2 + 1 = 1 character,
// giving "abe".
std::string AbschnittEntfernen(const std::string& Text, const std::string& Teil) {
    std::string result;
    if (auto error = rt::Guard([&] {
            const long p = vb::InStr(Text, Teil);
            if (p == 0) return;
            result = vb::Left(Text, p - 1) + vb::Right(Text, vb::Len(Text) - p - vb::Len(Teil) + 1);
        })) {
        rt::MsgBox("Fehler in Function AbschnittEntfernen, String war: " + Text);
        return {};
    }
    return result;
}

double FarbNummerAusRGB(double r, double g, double b) {
    // Whole channel values 0 … 255 (every caller's usual case) go through the table.
    auto byte = [](double v) {
        // The range test must precede the cast, because converting an out-of-range double to int
        // is undefined. NaN fails the comparisons, and signbit turns away -0.0.
        return v >= 0 && v <= 255 && !std::signbit(v) && v == static_cast<double>(static_cast<int>(v));
    };
    if (byte(r) && byte(g) && byte(b))
        return FarbNummerAusBytes(static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b));
    // Each channel shrinks to a step of 17 and fills one hexadecimal digit: 254.5, 127.5 and 20.5
    // become 14, 7 and 1, so 3584 + 112 + 1 = 3697.
    return 256 * vb::Int(r / 17) + 16 * vb::Int(g / 17) + vb::Int(b / 17);
}

// True means the input was rejected and the user has been told; false means it is a number from
// Min to Max, both included.
bool GanzzahlEingabePruefen(rt::TextBox& Textfeld, int16_t Min, int16_t Max) {
    const std::string text = Textfeld.Text();
    int16_t v = 0;
    if (!rt::Guard([&] { v = vb::CInt(text); }) && Min <= v && v <= Max) return false;
    rt::MsgBox(text + " ist keine gueltige Eingabe.\r\nGeben Sie eine Ganzzahl zwischen " + vb::CStr(Min) + " und " +
                   vb::CStr(Max) + " ein.",
               rt::vbExclamation);
    // Selecting the whole text lets the next keystroke replace the rejected input.
    Textfeld.SetSelStart(0);
    Textfeld.SetSelLength(vb::Len(text));
    Textfeld.SetFocus();
    return true;
}

// The result keeps its closing separator, so a file name can be appended directly; a path without
// a separator gives an empty string.
std::string OrdnerVonPfad(const std::string& Pfad) {
    for (size_t i = Pfad.size(); i > 0; --i)
        if (IsSeparator(Pfad[i - 1])) return Pfad.substr(0, i);
    return {};
}

void ZuletztGeoeffneteAktualisieren() {
    // The timeline window fills its own menu when it loads.
    if (frmSequenzer.IsLoaded()) FillRecentMenu(frmSequenzer.mnuZuletztGeoeffnete);
    // If the timeline menu was filled first, the list is already compact and this pass moves
    // nothing.
    FillRecentMenu(frmHaupt.mnuZuletztGeoeffnete);
}

namespace {
void WriteRecentFiles() {
    // Empty slots are written too, so that they replace older entries in the INI file.
    for (long i = 0; i <= 9; ++i)
        INI_Schreiben_Lesen::IniWriteString("LastFiles", "LastFile(" + std::to_string(i) + ")", ZuletztGeoeffneteDateien(i),
                                            IniQuellDatei);
    ZuletztGeoeffneteAktualisieren();
}
} // namespace

// A path already listed, compared character by character, keeps its place, and nothing is written.
bool ZuletztGeoeffneteEintragen(const std::string& Pfad) {
    auto& liste = ZuletztGeoeffneteDateien;
    for (long i = 0; i <= 9; ++i)
        if (liste(i) == Pfad) return false;
    // Runs from the end down so that each slot is copied before it is overwritten; the entry in
    // slot 9 drops out.
    for (long i = 9; i >= 1; --i) liste(i) = liste(i - 1);
    liste(0) = Pfad;
    WriteRecentFiles();
    return true;
}

void ZuletztGeoeffneteEntfernen(int Index) {
    auto& liste = ZuletztGeoeffneteDateien;
    (void)liste(Index);  // error 9 for an index outside the list, before anything moves
    // Runs upwards, as entries move down: for Index 3, slots 4 to 9 move to 3 to 8.
    for (long i = Index; i <= 8; ++i) liste(i) = liste(i + 1);
    liste(9) = " ";
    WriteRecentFiles();
}

} // namespace Modul_Global

namespace Winkelfunktionen {

double GradInRad(double Grad) { return Grad * (3.14159265358979 / 180); }

double LinienWinkel(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    if (x1 == x2 && (y2 > y1 || y1 == y2)) return 0;
    if (x1 == x2) return 180;
    if (y1 == y2) return x2 > x1 ? 90 : 270;
    // Widened before subtracting, since the difference of two int32_t values can overflow.
    const double dx = static_cast<double>(x2) - x1;
    const double dy = static_cast<double>(y2) - y1;
    // dy is not 0 here. The arctangent lies between -90 and 90 and cannot tell opposite directions
    // apart, so the signs choose the offset: (10, 10) gives 45, (10, -10) 135, (-10, -10) 225 and
    // (-10, 10) 315.
    const double a = std::atan(dx / dy) * (180 / 3.14159265358979);
    if (dy > 0) return dx > 0 ? a : a + 360;
    return a + 180;
}

} // namespace Winkelfunktionen

namespace ZerlegeIn_Bytes {

void LongZerlegen(int32_t Wert, vb::VBArray<uint8_t>& Bytes) {
    // Both ends first, so a short array raises error 9 before anything is written.
    (void)Bytes(0);
    (void)Bytes(3);
    // Unsigned, so the shifts bring in zeros: 258 gives 2, 1, 0, 0 and -2 gives 254, 255, 255,
    // 255.
    const auto bits = static_cast<uint32_t>(Wert);
    for (long i = 0; i < 4; ++i) Bytes(i) = static_cast<uint8_t>(bits >> (8 * i));
}

} // namespace ZerlegeIn_Bytes
