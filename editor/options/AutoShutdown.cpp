// The automatic shutdown of the "Reset Settings" page: an hour chosen in LstZeit arms a
// timer that blinks the label once a second and, at the chosen hour and minute, closes the
// main window, which ends the program the normal way.
#include "editor/options/formOptionen.h"

#include "editor/core/Globals.h"
#include "editor/core/MessageTexts.h"
#include "editor/shell/frmHaupt.h"
#include "platform/forms/Constants.h"
#include "platform/vb/DateTime.h"

#include <cmath>
#include <optional>
#include <string>

namespace {

constexpr int32_t kAbschaltGelb = rt::RGB(255, 255, 0);
constexpr int32_t kAbschaltGruen = rt::RGB(0, 255, 0);

// A list entry as a whole number of one or two digits; anything else is no time at all, so
// an empty or foreign entry never matches the clock.
std::optional<int> AbschaltZahl(const std::string& text, int groesste) {
    if (text.empty() || text.size() > 2) return std::nullopt;
    int n = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        n = n * 10 + (c - '0');
    }
    if (n > groesste) return std::nullopt;
    return n;
}

} // namespace

void FormOptionen::LstZeit_Click() {
    lstMin.SetEnabled(LstZeit.ListIndex() != 0);
    // Choosing "Never" leaves timer and label alone: the next tick switches them off.
    if (LstZeit.ListIndex() > 0) {
        tmrAbschaltAutomatik.SetEnabled(true);
        lblTimerAktiev.SetVisible(true);
    }
}

void FormOptionen::tmrAbschaltAutomatik_Timer() {
    lblTimerAktiev.SetBackColor(lblTimerAktiev.BackColor() == kAbschaltGelb ? kAbschaltGruen : kAbschaltGelb);
    tmrAbschaltAutomatik.SetEnabled(false);
    lblTimerAktiev.SetVisible(false);
    const std::string stunde = LstZeit.Text();
    if (stunde.empty() || stunde == "Never") return;

    const long sekunden = std::lround(vb::Time() * 86400.0) % 86400;
    const int h = static_cast<int>(sekunden / 3600), m = static_cast<int>(sekunden % 3600 / 60);
    const std::optional<int> gewaehltH = AbschaltZahl(stunde, 23), gewaehltM = AbschaltZahl(lstMin.Text(), 59);
    if (gewaehltH && gewaehltM && *gewaehltH == h && *gewaehltM == m) {
        frmHaupt.Unload();
        return;
    }
    tmrAbschaltAutomatik.SetEnabled(true);
    lblTimerAktiev.SetVisible(true);
    lblTimerAktiev.SetCaption(MessageTable(Sprache, 1716) + " " + std::to_string(h) + " : " + std::to_string(m));
}
