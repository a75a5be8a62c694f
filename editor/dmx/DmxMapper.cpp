// The DMX mapper: edits which output channels each desk channel feeds (DmxRouting) and stores
// the matrix as the default map or any map file.
#include "editor/core/Globals.h"
#include "editor/core/Modul_Global.h"
#include "editor/dmx/DmxDeskButton.h"
#include "editor/dmx/DmxRouting.h"
#include "editor/dmx/frmDMX.h"
#include "editor/options/formOptionen.h"
#include "editor/output/DeviceTable.h"
#include "editor/shell/frmStartFenster.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/ErrorTrap.h"
#include "platform/forms/EventLoop.h"
#include "platform/vb/Numbers.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

constexpr int kMapperKanaele = 512;

// The channels the list and the resets cover: 1 … DmxKanalzahl, never past the matrix.
int MapperKanalzahl() {
    const double n = DmxKanalzahl;
    if (!(n >= 1)) return 0;
    return n >= kMapperKanaele ? kMapperKanaele : static_cast<int>(n);
}

bool MapperKanalGueltig(double k) { return k >= 1 && k <= kMapperKanaele; }

// An answer's leading number to the nearest whole number, a half to the even neighbour; the
// default rounding mode of the floating-point environment does exactly that.
double MapperGerundet(const std::string& text) { return std::nearbyint(vb::Val(text)); }

// The map file dialog: ".map" proposed, map files only, the dialog's own title, the map folder.
void MapperDialogVorbereiten(rt::CommonDialog& d) {
    d.SetFileName(".map");
    d.SetFilter("*.map(QD DMX Map)|*.map");
    d.SetDialogTitle("");
    d.SetInitDir(StartPfad(6));
    d.SetCancelError(true);
}

// Writes the matrix; a failed write is told (the old file is kept) and gives false.
bool MapperSpeichern(std::string pfad) {
    const auto fehler = rt::Guard([&] { Modul_Global::DMXmap_Speichern(pfad); });
    if (!fehler) return true;
    frmStartFenster.HideForMessage();
    rt::MsgBox("Fehler # " + vb::CStr(static_cast<double>(fehler->Number())) +
                   " 75. frmDMX,  DMX Mapper          Fehler bei Zugriff auf Datei: " + pfad,
               rt::vbOKOnly);
    return false;
}

} // namespace

void FrmDMX::DmxMapFuellen() {
    lstDMXMap.Clear();
    const int s = AktuellerSchieberegler;
    if (!MapperKanalGueltig(s)) return;
    const int n = MapperKanalzahl();
    for (int t = 1; t <= n; ++t)
        if (DmxRouting(s, t) == -1)
            lstDMXMap.AddItem(MessageTable(Sprache, 1249) + std::to_string(s) + MessageTable(Sprache, 1250) +
                              std::to_string(t));
}

// The desk can mark channels past the matrix (banks 10 and 11 reach 600): the mapper then works
// on its last channel.
void FrmDMX::DmxMapKanalZeigen() {
    AktuellerSchieberegler = static_cast<int16_t>(std::clamp<int>(AktuellerSchieberegler, 1, kMapperKanaele));
    DmxMapFuellen();
    scrKanal.SetValue(AktuellerSchieberegler);
    lblKanal.SetCaption(MessageTable(Sprache, 1651) + " " + std::to_string(AktuellerSchieberegler));
}

// Back to the simple view, then the mapper on the current channel.
void FrmDMX::cmdDMXMapper_Click() {
    dmxdesk::Befehl(cmdDMXMapperGesperrt_, cmdDMXMapper, [this] {
        cmdIntelligentDMX.SetCaption(MessageTable(Sprache, 447));
        mnuIntelligentDMX.SetChecked(false);
        mnuEinfacheDMXRegler.SetChecked(true);
        frameDMXscrS.SetVisible(true);
        frmIntelligentDMX.SetVisible(false);
        frmAddDMXGeraet.SetVisible(false);
        frmDMXmap.SetVisible(false);
        DmxMapKanalZeigen();
        frmDMXmap.SetVisible(true);
    });
}

// Labels of channels past the matrix open nothing.
void FrmDMX::lblNummer_DblClick(int Index) {
    const int kanal = 50 * scrMulti.Value() + Index;
    if (!MapperKanalGueltig(kanal)) return;
    AktuellerSchieberegler = static_cast<int16_t>(kanal);
    DmxMapKanalZeigen();
    frmDMXmap.SetVisible(true);
}

void FrmDMX::scrKanal_Change() {
    AktuellerSchieberegler = static_cast<int16_t>(scrKanal.Value());
    DmxMapKanalZeigen();
}

// An answer outside 1 … DmxKanalzahl, or none, changes nothing.
void FrmDMX::cmdHinzufuegen_Click() {
    dmxdesk::Befehl(cmdHinzufuegenGesperrt_, cmdHinzufuegen, [this] {
        const int s = AktuellerSchieberegler;
        if (!MapperKanalGueltig(s)) return;
        const double t = MapperGerundet(rt::InputBox(MessageTable(Sprache, 582), "", std::to_string(s)));
        if (!(t >= 1 && t <= MapperKanalzahl())) return;
        DmxRouting(s, static_cast<long>(t)) = -1;
        DmxMapFuellen();
    });
}

// The target is the number after the entry's last colon; an entry without one, or with a
// number outside the matrix, is left alone.
void FrmDMX::cmdLoeschen_Click() {
    dmxdesk::Befehl(cmdLoeschenGesperrt_, cmdLoeschen, [this] {
        const std::string eintrag = lstDMXMap.Text();
        const int s = AktuellerSchieberegler;
        if (eintrag.empty() || !MapperKanalGueltig(s)) return;
        const auto doppelpunkt = eintrag.rfind(':');
        if (doppelpunkt == std::string::npos) return;
        const double t = MapperGerundet(eintrag.substr(doppelpunkt + 1));
        if (!MapperKanalGueltig(t)) return;
        DmxRouting(s, static_cast<long>(t)) = 0;
        DmxMapFuellen();
    });
}

void FrmDMX::cmdReset_Click() {
    dmxdesk::Befehl(cmdResetGesperrt_, cmdReset, [this] {
        const int s = AktuellerSchieberegler;
        if (!MapperKanalGueltig(s)) return;
        const int n = MapperKanalzahl();
        for (int t = 1; t <= n; ++t) DmxRouting(s, t) = t == s ? -1 : 0;
        DmxMapFuellen();
    });
}

// Channels above DmxKanalzahl keep their routing.
void FrmDMX::cmdResetAlle_Click() {
    dmxdesk::Befehl(cmdResetAlleGesperrt_, cmdResetAlle, [this] {
        const int n = MapperKanalzahl();
        for (int s = 1; s <= n; ++s)
            for (int t = 1; t <= n; ++t) DmxRouting(s, t) = s == t ? -1 : 0;
        DmxMapFuellen();
    });
}

void FrmDMX::cmdLaden_Click() {
    dmxdesk::Befehl(cmdLadenGesperrt_, cmdLaden, [this] {
        MapperDialogVorbereiten(dlgDatei);
        if (rt::Guard([&] { dlgDatei.ShowOpen(); })) return;  // cancelled: nothing read
        DMXDateiname = dlgDatei.FileName();
        std::string pfad = DMXDateiname;
        Modul_Global::DMXmap_Laden(pfad);
        DmxMapFuellen();
    });
}

// The map goes into a new file renamed over the old one (DMXmap_Speichern): a failed write
// keeps the old map, which deleting it first would lose.
void FrmDMX::cmdSpeichernUnter_Click() {
    dmxdesk::Befehl(cmdSpeichernUnterGesperrt_, cmdSpeichernUnter, [this] {
        MapperDialogVorbereiten(dlgDatei);
        if (rt::Guard([&] { dlgDatei.ShowSave(); })) return;  // cancelled: nothing written
        rt::DoEvents();
        DMXDateiname = dlgDatei.FileName();
        MapperSpeichern(DMXDateiname);
    });
}

// Stores the matrix as the default map that start-up loads, and hides the panel; a map that
// could not be written keeps the panel open.
void FrmDMX::cmdSchliessen_Click() {
    dmxdesk::Befehl(cmdSchliessenGesperrt_, cmdSchliessen, [this] {
        if (MapperSpeichern("")) frmDMXmap.SetVisible(false);
    });
}
