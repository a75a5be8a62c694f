// The routing matrix of the options window: 16 × 16 check boxes, one column per track side,
// one row per output, and the procedure that copies the boxes into SideRouting.
#include "editor/options/formOptionen.h"

#include "editor/core/Globals.h"
#include "editor/options/ProjectorSettings.h"
#include "editor/options/SideRoutingBoxes.h"
#include "editor/output/DeviceTable.h"
#include "editor/shell/frmHaupt.h"
#include "platform/forms/ErrorTrap.h"

namespace {

// Twips: columns 420 apart, rows 360 apart; each row begins with the output's name and device.
constexpr double kSpalte = 420, kZeile = 360, kBox = 255;
constexpr double kNameLinks = 120, kNameBreite = 1200, kGeraetLinks = 1380, kGeraetBreite = 2400;
constexpr double kErsteSpalte = 3900, kKopf = 240, kErsteZeile = 600;

} // namespace

rt::ControlArray<rt::CheckBox>& FormOptionen::SpurZuordnung(int Seite) { return SeitenSpalte(*this, Seite); }

void FormOptionen::ZuordnungsMatrixAnlegen() {
    // Heading text 204 ("Ausgabepfad Routing" at design).
    const std::string ueberschrift = MessageTable(Sprache, 204);
    Zuordnung.SetCaption(ueberschrift.empty() ? "Ausgabepfad Routing" : ueberschrift);
    Zuordnung.Move(120, 120, kErsteSpalte + 16 * kSpalte + 120, kErsteZeile + 16 * kZeile + 120);
    for (int s = 0; s <= 15; ++s) {
        rt::Label& kopf = lblZuordnungSeite.Add(s);
        kopf.SetContainer(Zuordnung);
        kopf.SetCaption(std::string(1, static_cast<char>('A' + s)));
        kopf.Move(kErsteSpalte + s * kSpalte + 30, kKopf, kSpalte - 60, 255);
    }
    for (int o = 0; o <= 15; ++o) {
        const double y = kErsteZeile + o * kZeile;
        rt::Label& name = lblZuordnungAusgabe.Add(o);
        name.SetContainer(Zuordnung);
        name.SetCaption(std::string(1, static_cast<char>('A' + o)));
        name.Move(kNameLinks, y + 30, kNameBreite, 255);
        rt::ComboBox& geraet = lstHardware(o);
        geraet.SetContainer(Zuordnung);
        geraet.Move(kGeraetLinks, y, kGeraetBreite, 315);
        for (int s = 0; s <= 15; ++s) {
            rt::CheckBox& box = SpurZuordnung(s).Add(o);
            box.SetContainer(Zuordnung);
            box.Move(kErsteSpalte + s * kSpalte, y + 30, kBox, kBox);
        }
    }
}

void FormOptionen::SpurseitenZuordnung() {
    if (frmHaupt.Init) return;
    // Retry goes on with the next box, so a box that failed keeps its element as it was.
    rt::ErrorTrap trap("SpurseitenZuordnung", "formOptionen");
    trap.Short(" in formOptionen, SpurseitenZuordnung");
    for (int s = 0; s <= 15; ++s)
        for (int o = 0; o <= 15; ++o)
            trap.Step([&] { SideRouting(o, s) = SpurZuordnung(s)(o).Value() != rt::vbUnchecked; });
}

void FormOptionen::SpurZuordnung_Click(int /*Index*/) { SpurseitenZuordnung(); }
