// The end of the start-up: how the user meets the program (first-start questions, the
// start-function window) and the notice of undo files rescued from a crashed run.
#include "editor/core/Globals.h"
#include "editor/core/INI_Schreiben_Lesen.h"
#include "editor/core/Modul_Global.h"
#include "editor/options/OptionsLock.h"
#include "editor/options/formOptionen.h"
#include "editor/shell/Startup.h"
#include "editor/shell/frmAuswahlStartfunktion.h"
#include "editor/shell/frmHaupt.h"
#include "editor/shell/frmStartFenster.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/EventLoop.h"

#include <string>

namespace {

// The options page a first start opens: the hardware.
constexpr int kErststartSeite = 5;

// The start-function window's handle while it is loaded; 0 leaves its z-order alone.
int64_t StartfensterHandle() {
    return frmAuswahlStartfunktion.IsLoaded() ? frmAuswahlStartfunktion.hWnd() : 0;
}

} // namespace

void FrmHaupt::ErsterStartUndStartfenster() {
    if (!StartSchritt([] { frmStartFenster.HideForMessage(); })) return;
    if (formOptionen.checkZeigeAuswahlStartfenster.Value() != 1) return;
    if (!IniDateiVorhanden) {
        // How the start-function window opens the figure editor and the live show.
        if (!StartSchritt([&] { Antwortdbl = rt::MsgBox(MessageTable(Sprache, 1280), rt::vbYesNo); })) return;
        if (!StartSchritt([&] { formOptionen.check_LoadDefaultFigureneditor.SetValue(Antwortdbl == rt::vbYes ? 1 : 0); }))
            return;
        if (!StartSchritt([&] { Antwortdbl = rt::MsgBox(MessageTable(Sprache, 1238), rt::vbYesNo); })) return;
        if (!StartSchritt([&] { formOptionen.check_LoadDefaultLive.SetValue(Antwortdbl == rt::vbYes ? 1 : 0); })) return;
        if (!StartSchritt([] {
                INI_Schreiben_Lesen::IniWriteSingle("StartFensterAuswahl", "formOptionen.check_LoadDefaultLive.Value",
                                                    static_cast<float>(formOptionen.check_LoadDefaultLive.Value()),
                                                    IniQuellDatei);
            }))
            return;
        if (!StartSchritt([] {
                INI_Schreiben_Lesen::IniWriteSingle("StartFensterAuswahl",
                                                    "formOptionen.check_LoadDefaultFigureneditor.Value",
                                                    static_cast<float>(formOptionen.check_LoadDefaultFigureneditor.Value()),
                                                    IniQuellDatei);
            }))
            return;
    }
    if (!StartSchritt([&] { SetWindowState(rt::vbMinimized); })) return;
    if (!StartSchritt([] { frmAuswahlStartfunktion.Show(); })) return;
    if (!StartSchritt(rt::DoEvents)) return;
    if (!StartSchritt([] { Modul_Global::FensterImVordergrund(StartfensterHandle(), false); })) return;
    // A first start opens the options on the hardware page, in front of the chooser: the
    // outputs want their devices before anything plays.
    if (IniDateiVorhanden) return;
    StartSchritt([] {
        if (!OptionenSperreOeffnen()) return;
        formOptionen.cmdOptionen_Click(kErststartSeite);
        formOptionen.Show();
    });
}

std::string FrmHaupt::UndoHinweisText(const std::string& Text818, const std::string& Text819, const std::string& Ordner) {
    static const std::string platzhalter = "\\xxx\\";
    const std::size_t p = Text819.find(platzhalter);
    // A language file without the placeholder: its text whole, the folder on a line below.
    if (p == std::string::npos) return Text818 + "\n" + Text819 + "\n==>" + Ordner;
    return Text818 + "\n" + Text819.substr(0, p) + "==>" + Ordner + "\n" + Text819.substr(p + platzhalter.size());
}

void FrmHaupt::GeretteteUndoDateienMelden() {
    if (!StartSchritt([] { frmStartFenster.HideForMessage(); })) return;
    if (!StartSchritt([&] { SetWindowState(rt::vbNormal); })) return;
    if (!StartSchritt([] { Modul_Global::FensterImVordergrund(StartfensterHandle(), false); })) return;
    // The notice names the folder the rescue really wrote to.
    if (!StartSchritt([] {
            rt::MsgBox(UndoHinweisText(MessageTable(Sprache, 818), MessageTable(Sprache, 819),
                                       UserDataPfad + "UndoFiles_Restore/"),
                       rt::vbOKOnly);
        }))
        return;
    if (!StartSchritt([&] { UndoDateienGerettet = false; })) return;
    StartSchritt([] { frmAuswahlStartfunktion.Show(); });
}
