// The DMX settings: what DMX input drives, the DMX window's master and crossfade bars, and the
// DMX options (channel count, start channel, the size-channel switch, the poll intervals).
// Count and start channel are taken as stored; whatever indexes the DMX frame by them keeps
// inside its 512 channels itself.
#include "editor/settings/SettingsFile.h"
#include "editor/settings/SettingsPass.h"

#include "editor/core/DebugLog.h"
#include "editor/dmx/DmxMacros.h"
#include "editor/dmx/frmDMX.h"
#include "editor/live/LiveValues.h"
#include "editor/options/formOptionen.h"
#include "editor/output/DeviceTable.h"
#include "platform/vb/Numbers.h"

namespace Einstellungsdatei {
namespace {

constexpr const char* kSteuert = "DMX_Steuert";
constexpr const char* kFensterDmx = "Optionen_4_frmdmx";
constexpr const char* kOptionenDmx = "Optionen_DMX";
// "formOptionen.checkIgnoreGroeße.Value" as the file spells it (Windows-1252).
constexpr const char* kIgnoreGroesse = "formOptionen.checkIgnoreGroe\xDF" "e.Value";
constexpr const char* kOffset = "formoptionen.txtDMX_Offset.Text";

std::string DmxBalkenSchluessel(int i) { return "frmDMX.scrdmxeffect" + Index(i) + ".value"; }
std::string IntervallSchluessel(int i) { return "formOptionen.txtDMXIntervall" + Index(i) + ".Text"; }
const std::string kKanalzahlSchluessel = "formOptionen.txtOptionenDMX(0).Text";

} // namespace

void DmxSteuertLaden() {
    // A member beyond 0 … 2 does not exist: the load's error path.
    Anweisung([] { formOptionen.optDMX_Steuert(vb::CInt(LeseZahl(kSteuert, "IndexNummer", 2))).SetValue(true); });
}

void DmxSteuertSpeichern() {
    for (int i = 0; i <= 2; ++i)
        if (formOptionen.optDMX_Steuert(i).Value()) SchreibeZahl(kSteuert, "IndexNummer", i);
}

void DmxFensterEinstellungenLaden() {
    Anweisung([] { DmxMaster = LeseZahl("Allgemein", "DMXMaster", DmxMaster); });
    // A change runs the bar's handler: the master follows the bar, is stored and sent again.
    Anweisung([] { frmDMX.scrMaster.SetValue(vb::CInt(DmxMaster * 100)); });
    for (int i = 0; i <= 1; ++i)
        Anweisung([i] {
            rt::HScrollBar& bar = frmDMX.scrDMXEffect(i);
            bar.SetValue(vb::CInt(LeseZahl(kFensterDmx, DmxBalkenSchluessel(i), bar.Value())));
        });
}

void DmxOptionenLaden() {
    Anweisung([] {
        rt::TextBox& box = formOptionen.txtOptionenDMX(0);
        box.SetText(LeseText(kOptionenDmx, kKanalzahlSchluessel, box.Text()));
    });
    Anweisung([] {
        formOptionen.txtDMX_Offset.SetText(LeseText(kFensterDmx, kOffset, "1"));
        DmxEingangOffset = vb::CInt(vb::Val(formOptionen.txtDMX_Offset.Text()) - 1);
    });
    Anweisung([] {
        rt::CheckBox& box = formOptionen.checkIgnoreGroeße;
        box.SetValue(vb::CInt(LeseZahl(kOptionenDmx, kIgnoreGroesse, box.Value())));
    });
    for (int i = 0; i <= 1; ++i)
        Anweisung([i] {
            rt::TextBox& box = formOptionen.txtDMXIntervall(i);
            box.SetText(LeseText(kOptionenDmx, IntervallSchluessel(i), box.Text()));
        });
    for (int i = 0; i <= 1; ++i)
        Anweisung([i] { DmxAbfrageIntervall(i) = vb::CLng(vb::Val(formOptionen.txtDMXIntervall(i).Text())); });
    Anweisung([] { DmxKanalzahl = vb::Val(formOptionen.txtOptionenDMX(0).Text()); });
    // The bank bar shows 50 channels per bank.
    Anweisung([] {
        frmDMX.scrMulti.SetMax(vb::CInt(vb::Int(DmxKanalzahl / 50) + 1));
        frmDMX.scrMulti_Change();
    });
}

void DmxOptionenSpeichern() {
    SchreibeText(kOptionenDmx, kKanalzahlSchluessel, formOptionen.txtOptionenDMX(0).Text());
    SchreibeZahl(kOptionenDmx, kIgnoreGroesse, formOptionen.checkIgnoreGroeße.Value());
    for (int i = 0; i <= 1; ++i) SchreibeText(kOptionenDmx, IntervallSchluessel(i), formOptionen.txtDMXIntervall(i).Text());
}

void DmxFensterEinstellungenSpeichern() {
    for (int i = 0; i <= 1; ++i) SchreibeZahl(kFensterDmx, DmxBalkenSchluessel(i), frmDMX.scrDMXEffect(i).Value());
    SchreibeText(kFensterDmx, kOffset, formOptionen.txtDMX_Offset.Text());
}

} // namespace Einstellungsdatei
