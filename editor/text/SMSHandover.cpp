// Text messages to the laser: requests only note the row; the frame advance delivers when the
// text on the laser has played through, so a running text is never cut off. The delivery
// stops output, marks the row, builds its text in the text window and arms the restart; the
// output kind, the order and the rotation timer decide which row comes next.
#include "editor/core/Globals.h"
#include "editor/playback/OutputSwitching.h"
#include "editor/shell/frmHaupt.h"
#include "editor/text/frmSMS.h"
#include "editor/text/frmZeichensatz.h"
#include "platform/forms/Constants.h"
#include "platform/forms/EventLoop.h"
#include "platform/gfx/Color.h"
#include "platform/vb/Numbers.h"
#include "platform/vb/VbError.h"

#include <algorithm>
#include <cmath>

bool SMSAusgabeAktiv = false;
bool SMSUebergabeAnstehend = false;
bool SMSTextErstellenAktiv = false;

namespace {

// A typed number: its leading number (point as separator), 0 when none or beyond any value.
double SmsZahl(const std::string& text) {
    try {
        return vb::Val(text);
    } catch (const vb::VbError&) {
        return 0;
    }
}

// A row number from arithmetic on typed numbers, rounded half to even; far outside any grid
// it is only kept outside.
long SmsZeile(double v) {
    if (!std::isfinite(v)) return -1;
    return static_cast<long>(vb::Round(std::clamp(v, -1e9, 1e9)));
}

bool SmsLaserLaeuft() { return ausgabe::Laeuft(); }

} // namespace

void FrmSMS::SMS_AnLaseruebergeben(const std::string& Zeile) {
    AngefragteZeile = Zeile;
    SMSUebergabeAnstehend = true;
}

void FrmSMS::SMS_EndlichAnLaserÜbergeben() {
    const bool abwechselnd = optAusgabeReihenfolge(1).Value();
    const long letzte = gridSMS.Rows() - 1;
    // The row: the one asked for, or by the order rule.
    if (!AngefragteZeile.empty()) {
        AktuelleZeile = SmsZeile(SmsZahl(AngefragteZeile));
    } else {
        tmrSMSWechselTimer.SetEnabled(false);
        if (!abwechselnd) {
            AktuelleZeile = letzte;
        } else {
            // Up to the newest, then back by the count; fewer rows than the count start at 1.
            double naechste = static_cast<double>(AktuelleZeile) + 1;
            if (naechste > letzte) naechste -= SmsZahl(txtAnzahl.Text());
            if (naechste < 1) naechste = 1;
            AktuelleZeile = SmsZeile(naechste);
        }
    }
    if (AktuelleZeile < 1 || AktuelleZeile > letzte) return;

    frmHaupt.tmrLaserausgabeStart.SetEnabled(false);
    tmrSMSWechselTimer.SetEnabled(false);
    if (SmsLaserLaeuft()) frmHaupt.LaserAnAus();
    if (!optOutput(0).Value()) {
        int art = -1;  // the text window's mode: 1 morphing, 0 running text
        if (optOutput(1).Value()) art = 1;
        if (optOutput(2).Value()) art = 0;
        if (art < 0) {
            if (abwechselnd) tmrSMSWechselTimer.SetEnabled(true);
            return;
        }
        const int zeile = static_cast<int>(AktuelleZeile);
        for (int r = 1; r <= letzte; ++r) {
            gridSMS.SetRow(r);
            gridSMS.SetCol(3);
            gridSMS.SetCellBackColor(gfx::RGB(255, 255, 255));
        }
        gridSMS.SetRow(zeile);
        gridSMS.SetCol(3);
        gridSMS.SetCellBackColor(gfx::RGB(0, 255, 0));

        const std::string text = gridSMS.TextMatrix(zeile, 3);
        SMSTextErstellenAktiv = true;
        {
            // Cleared however the build ends: a later build of the user's must ask again.
            struct Frei {
                ~Frei() { SMSTextErstellenAktiv = false; }
            } frei;
            frmZeichensatz.txtEingabe.SetText(text);
            txtInhalt.SetText(text);
            frmZeichensatz.optLaufschrift(art).SetValue(true);
            frmZeichensatz.TextErstellen("", "", "", "");
            rt::DoEvents();
        }
        frmHaupt.tmrLaserausgabeStart.SetEnabled(true);
        tmrSMSWechselTimer.SetEnabled(abwechselnd);
    }
    if (abwechselnd) tmrSMSWechselTimer.SetEnabled(true);
}

void FrmSMS::optOutput_Click(int Index) {
    const bool abwechselnd = optAusgabeReihenfolge(1).Value();
    if (Index == 1 || Index == 2) {
        SMSAusgabeAktiv = true;
        // Output that runs already is not started a second time (a play loop inside the
        // running one).
        if (!SmsLaserLaeuft()) frmHaupt.tmrLaserausgabeStart.SetEnabled(true);
        tmrSMSWechselTimer.SetEnabled(abwechselnd);
        if (gridSMS.Rows() > 1) SMS_AnLaseruebergeben(vb::CStr(static_cast<int32_t>(gridSMS.Rows() - 1)));
    } else {
        SMSAusgabeAktiv = false;
        frmHaupt.tmrLaserausgabeStart.SetEnabled(false);
        tmrSMSWechselTimer.SetEnabled(false);
        if (SmsLaserLaeuft()) frmHaupt.LaserAnAus();
    }
}

void FrmSMS::optAusgabeReihenfolge_Click(int Index) {
    const bool abwechselnd = Index == 1;
    for (rt::Control* c : std::initializer_list<rt::Control*>{&txtIntervall, &txtAnzahl, &Label1, &Label2})
        c->SetEnabled(abwechselnd);
    tmrSMSWechselTimer.SetEnabled(abwechselnd && !optOutput(0).Value());
}

void FrmSMS::tmrSMSWechselTimer_Timer() {
    ++WechselZaehler;
    // Six ticks of 10 s make a minute.
    if (static_cast<double>(WechselZaehler) > SmsZahl(txtIntervall.Text()) * 6) {
        WechselZaehler = 1;
        SMS_AnLaseruebergeben("");
    }
}
