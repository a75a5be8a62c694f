// Selecting a library entry through the icon window, and the window caption it writes.
#include "editor/core/Globals.h"
#include "editor/core/Freigabe.h"
#include "editor/core/ShowData.h"
#include "editor/library/frmIcons.h"
#include "editor/live/KeyBanks.h"
#include "editor/output/DeviceTable.h"
#include "editor/shell/frmHaupt.h"
#include "editor/shell/frmStartFenster.h"
#include "platform/forms/ErrorTrap.h"
#include "platform/forms/EventLoop.h"
#include "platform/vb/Numbers.h"

namespace {

constexpr int32_t kRot = gfx::RGB(255, 0, 0);
constexpr long kTastenProBank = 250;
constexpr int kLetzteBank = 12;
// The DMX values a key's range is searched in.
constexpr long kErsterDmxWert = 1, kLetzterDmxWert = 250;

// The first key slot holding `eintrag`, or -1.
long ErsterSlot(int16_t eintrag) {
    for (long s = KeyFigur.LBound(); s <= KeyFigur.UBound(); ++s)
        if (KeyFigur(s) == eintrag) return s;
    return -1;
}

// The DMX values of bank `bank` that play key code `taste`: the first value, and " => " and
// the first later value that plays another key; "" when no value plays it.
std::string DmxBereich(long bank, long taste) {
    if (bank < 0 || bank > kLetzteBank) return {};
    for (long v = kErsterDmxWert; v <= kLetzterDmxWert; ++v) {
        if (Dmx2Tasten(bank, v) != taste) continue;
        std::string text = vb::CStr(static_cast<int32_t>(v));
        for (long w = v; w <= kLetzterDmxWert; ++w)
            if (Dmx2Tasten(bank, w) != Dmx2Tasten(bank, v)) return text + " => " + vb::CStr(static_cast<int32_t>(w));
        return text;
    }
    return {};
}

} // namespace

std::string FrmIcons::Fenstertitel(int16_t Index, const std::string& Text) {
    std::string titel = "F-" + vb::CStr(FTastenBank) + "| " + Text;
    const long s = ErsterSlot(Index);
    if (s <= 0) return titel;
    const long bank = s / kTastenProBank;
    const long taste = s - kTastenProBank * bank;
    std::string bereich;
    if (DmxEingabeGeraet > 0) bereich = DmxBereich(bank, taste);
    const std::string ende = DmxEingabeGeraet != 0 ? "* DMX " + bereich : "*";
    if (s > kTastenProBank)
        return titel + " *" + TastenNamen(taste) + Modul_Global::FTastenAnhang(static_cast<int16_t>(bank)) + ende;
    return titel + " *" + TastenNamen(s) + ende;
}

void FrmIcons::picIcon_Pseudo_Click(int16_t& Index) {
    IconClick = true;
    Freigabe klickEnde(IconClick);

    rt::ErrorTrap trap("picIcon_Pseudo_Click", "frmIcons");
    trap.Short(" in formIcons").QuietOn({vb::ErrControlArrayElementMissing}).Before([] {
        frmStartFenster.HideForMessage();
    });

    const int16_t eintrag = Index;
    if (!trap.Step([&] {
            LetztesIcon = eintrag;
            for (rt::Timer* t : {&tmrPopupAn, &tmrFrameChangeAn, &tmrFrameChange, &tmrAllOff}) t->SetEnabled(false);
        }))
        return;
    // Ends a hover animation on the icon: it shows its icon frame again.
    if (!trap.Step([&] { Refresch_Icon(eintrag, 0); })) return;
    if (!trap.Step([&] { tmrPopupAn.SetEnabled(false); })) return;
    if (eintrag < 0) return;

    if (!trap.Step([&] {
            rt::ListBox& liste = frmHaupt.lstFiguren;
            if (liste.ListIndex() != eintrag) {
                liste.SetListIndex(eintrag);
            } else if (!IconMenueAktiv && liste.Click) {
                liste.Click();
            }
        }))
        return;
    if (!trap.Step([&] {
            for (rt::PictureBox& icon : picIcon) {
                if (icon.Index() == eintrag) continue;
                icon.SetAutoRedraw(false);
                icon.Cls();
                icon.SetBorderStyle(1);
            }
            picIcon(eintrag).SetBorderStyle(0);
        }))
        return;
    if (!trap.Step([&] { SetCaption(Fenstertitel(eintrag, frmHaupt.lstFiguren.List(eintrag))); })) return;
    if (!trap.Step([&] {
            rt::PictureBox& icon = picIcon(eintrag);
            icon.SetAutoRedraw(false);
            icon.Line(32767, -32768, -32768, 32767, kRot, gfx::Box::B);
        }))
        return;
    rt::DoEvents();
}
