// The two audience zones of the shown output on the colour page: spanned with the mouse on
// their pictures or moved edge by edge with the bars, always kept inside the zone range; the
// soft border; and the zone test that darkens both zones of every output.
#include "editor/options/formOptionen.h"

#include "editor/options/OptionsLabels.h"
#include "editor/options/ProjectorSettings.h"
#include "platform/forms/Constants.h"
#include "platform/forms/Dialogs.h"
#include "platform/vb/Numbers.h"

#include <utility>

namespace {

constexpr int32_t kZonenGruen = 0x00FF00;
constexpr int32_t kZonenTestRot = 0x0000FF;

AudienceZoneTabelle& ZoneDerNummer(int z) { return z == 0 ? AudienceZone0 : AudienceZone1; }

// Sets a flag for the lifetime of the object, also when an error leaves early.
class ZonenFlagHalten {
public:
    explicit ZonenFlagHalten(bool& flag) : flag_(flag) { flag_ = true; }
    ~ZonenFlagHalten() { flag_ = false; }
    ZonenFlagHalten(const ZonenFlagHalten&) = delete;
    ZonenFlagHalten& operator=(const ZonenFlagHalten&) = delete;

private:
    bool& flag_;
};

// Corner 0 gets the smaller X and the smaller Y of a zone.
void ZoneOrdnen(AudienceZoneTabelle& zone, int n) {
    for (long achse = 0; achse <= 1; ++achse)
        if (zone(n, 0, achse) > zone(n, 1, achse)) std::swap(zone(n, 0, achse), zone(n, 1, achse));
}

} // namespace

// ---- labels, pictures and bars from the tables ------------------------------------------------

void FormOptionen::Zohnen_Check() {
    for (long o = 0; o <= 15; ++o)
        for (AudienceZoneTabelle* zone : {&AudienceZone0, &AudienceZone1})
            for (long ecke = 0; ecke <= 1; ++ecke)
                for (long achse = 0; achse <= 1; ++achse) {
                    double& v = (*zone)(o, ecke, achse);
                    if (v < -32768) v = -32768;
                    if (v > 32767) v = 32767;
                }
}

void FormOptionen::ScrZohnen_Refresh() {
    const int n = HardwareNr;
    if (!AusgabewegGueltig(n)) return;
    // The bars' own events store nothing while they are set here.
    ZonenFlagHalten halten(ZohnenRefresh);
    for (int z = 0; z <= 1; ++z) {
        const AudienceZoneTabelle& zone = ZoneDerNummer(z);
        scrZohneHorizontal(2 * z).SetValue(vb::CInt(zone(n, 0, 0)));
        scrZohneHorizontal(2 * z + 1).SetValue(vb::CInt(zone(n, 1, 0)));
        scrZohneVertikal(2 * z + 1).SetValue(vb::CInt(zone(n, 0, 1)));
        scrZohneVertikal(2 * z).SetValue(vb::CInt(zone(n, 1, 1)));
    }
}

namespace {

// The zone's four labels: X of corner 0, X of corner 1, Y of corner 0, Y of corner 1, each
// taken down to a whole number.
void ZonenWerteZeigen(FormOptionen& f, int z, int n) {
    const AudienceZoneTabelle& zone = ZoneDerNummer(z);
    const double werte[] = {zone(n, 0, 0), zone(n, 1, 0), zone(n, 0, 1), zone(n, 1, 1)};
    for (int i = 0; i <= 3; ++i) f.lblWerte(4 * z + i).SetCaption(vb::CStr(vb::Int(werte[i])));
}

} // namespace

void FormOptionen::PicAudienceZohne_Refresh() {
    const int n = HardwareNr;
    if (!AusgabewegGueltig(n)) return;
    for (int z = 0; z <= 1; ++z) {
        const AudienceZoneTabelle& zone = ZoneDerNummer(z);
        picAudienceZone(z).Cls();
        picAudienceZone(z).Line(zone(n, 0, 0), zone(n, 0, 1), zone(n, 1, 0), zone(n, 1, 1), kZonenGruen, gfx::Box::BF);
        ZonenWerteZeigen(*this, z, n);
    }
}

// ---- the mouse on a zone picture (its scale is zone units, Y up) ---------------------------------

void FormOptionen::picAudienceZone_MouseDown(int Index, int Button, int /*Shift*/, float X, float Y) {
    if (OptionenRefreshAktiv || Button != rt::vbLeftButton || !AusgabeAusWahl()) return;
    AudienceZoneTabelle& zone = ZoneDerNummer(Index);
    zone(HardwareNr, 0, 0) = X;
    zone(HardwareNr, 0, 1) = Y;
    // Corner 1 stays until the mouse moves or is released.
    ZonenWerteZeigen(*this, Index, HardwareNr);
    picAudienceZone(Index).Cls();
    Zohnen_Check();
}

void FormOptionen::picAudienceZone_MouseMove(int Index, int Button, int /*Shift*/, float X, float Y) {
    if (OptionenRefreshAktiv || Button != rt::vbLeftButton) return;
    // A move arriving while the previous one redraws is dropped.
    if (zonenMausBesetzt_) return;
    ZonenFlagHalten halten(zonenMausBesetzt_);
    if (!AusgabeAusWahl()) return;
    AudienceZoneTabelle& zone = ZoneDerNummer(Index);
    zone(HardwareNr, 1, 0) = X;
    zone(HardwareNr, 1, 1) = Y;
    ZonenWerteZeigen(*this, Index, HardwareNr);
    // Past the picture's edge the mouse reports points beyond the range: clamp before the
    // bars, which take only -32768 … 32767.
    Zohnen_Check();
    ScrZohnen_Refresh();
    PicAudienceZohne_Refresh();
}

void FormOptionen::picAudienceZone_MouseUp(int Index, int Button, int /*Shift*/, float X, float Y) {
    if (OptionenRefreshAktiv || Button != rt::vbLeftButton || !AusgabeAusWahl()) return;
    AudienceZoneTabelle& zone = ZoneDerNummer(Index);
    zone(HardwareNr, 1, 0) = X;
    zone(HardwareNr, 1, 1) = Y;
    ZoneOrdnen(zone, HardwareNr);
    Zohnen_Check();
    ScrZohnen_Refresh();
    PicAudienceZohne_Refresh();
}

// ---- the edge bars -------------------------------------------------------------------------------

namespace {

// Bars 0 and 1 of a direction belong to zone 0, 2 and 3 to zone 1. Horizontal: the lower bar
// of a pair is X of corner 0. Vertical (larger values at the top): the upper bar of a pair is
// Y of corner 1.
void WaagrechteSpeichern(FormOptionen& f, int n) {
    for (int z = 0; z <= 1; ++z) {
        ZoneDerNummer(z)(n, 0, 0) = f.scrZohneHorizontal(2 * z).Value();
        ZoneDerNummer(z)(n, 1, 0) = f.scrZohneHorizontal(2 * z + 1).Value();
    }
}

void SenkrechteSpeichern(FormOptionen& f, int n) {
    for (int z = 0; z <= 1; ++z) {
        ZoneDerNummer(z)(n, 0, 1) = f.scrZohneVertikal(2 * z + 1).Value();
        ZoneDerNummer(z)(n, 1, 1) = f.scrZohneVertikal(2 * z).Value();
    }
}

} // namespace

void FormOptionen::scrZohneHorizontal_Change(int /*Index*/) {
    if (ZohnenRefresh || !AusgabewegGueltig(HardwareNr)) return;
    WaagrechteSpeichern(*this, HardwareNr);
    for (int z = 0; z <= 1; ++z) ZoneOrdnen(ZoneDerNummer(z), HardwareNr);
    Zohnen_Check();
    ScrZohnen_Refresh();
    PicAudienceZohne_Refresh();
}

void FormOptionen::scrZohneVertikal_Change(int /*Index*/) {
    if (ZohnenRefresh || !AusgabewegGueltig(HardwareNr)) return;
    SenkrechteSpeichern(*this, HardwareNr);
    for (int z = 0; z <= 1; ++z) ZoneOrdnen(ZoneDerNummer(z), HardwareNr);
    Zohnen_Check();
    ScrZohnen_Refresh();
    PicAudienceZohne_Refresh();
}

// While a thumb is dragged: store and redraw only; the release puts the pair in order.
void FormOptionen::scrZohneHorizontal_Scroll(int /*Index*/) {
    if (ZohnenRefresh || !AusgabewegGueltig(HardwareNr)) return;
    WaagrechteSpeichern(*this, HardwareNr);
    PicAudienceZohne_Refresh();
}

void FormOptionen::scrZohneVertikal_Scroll(int /*Index*/) {
    if (!AusgabewegGueltig(HardwareNr)) {
        rt::MsgBox("Please select OutputPath");
        return;
    }
    if (ZohnenRefresh) return;
    SenkrechteSpeichern(*this, HardwareNr);
    PicAudienceZohne_Refresh();
}

void FormOptionen::scrÜbergangsbreite_Change() {
    if (OptionenRefreshAktiv || !AusgabewegGueltig(HardwareNr)) return;
    UebergangsBreite(HardwareNr) = scrÜbergangsbreite.Value();
    lblSoftBorder.SetCaption(optionen_labels::SoftBorder(scrÜbergangsbreite.Value()));
}

// ---- the zone test -------------------------------------------------------------------------------

void FormOptionen::cmdTestAudienceZohnen_Click() {
    // Setting the button back up raises this click again: the flag turns it away.
    if (zonenTestBesetzt_) return;
    ZonenFlagHalten halten(zonenTestBesetzt_);
    if (!AudienceZoneTestAktiv) {
        AudienceZoneTestAktiv = true;
        cmdTestAudienceZohnen.SetBackColor(kZonenTestRot);
        for (long o = 0; o <= 15; ++o) {
            AudienceHelligkeitGesichert0(o) = AudienceHelligkeit0(o);
            AudienceHelligkeitGesichert1(o) = AudienceHelligkeit1(o);
            AudienceHelligkeit0(o) = 0;
            AudienceHelligkeit1(o) = 0;
        }
    } else {
        AudienceZoneTestAktiv = false;
        cmdTestAudienceZohnen.SetBackColor(rt::vbButtonFace);
        for (long o = 0; o <= 15; ++o) {
            AudienceHelligkeit0(o) = AudienceHelligkeitGesichert0(o);
            AudienceHelligkeit1(o) = AudienceHelligkeitGesichert1(o);
        }
    }
    cmdTestAudienceZohnen.SetValue(rt::vbUnchecked);
}
