// The Info menu, "Hilfe" and the logo pictures: the version and credits boxes, the imprint
// window and the maker's web pages. The addresses and the imprint are the site file's
// (section "Identitaet" of kSiteDatei in the program folder), with defaults of our own.
#include "editor/core/Globals.h"
#include "editor/core/Modul_Global.h"
#include "editor/shell/frmHaupt.h"
#include "editor/shell/frmImpressum.h"
#include "platform/diag/DebugLog.h"
#include "platform/forms/App.h"
#include "platform/forms/Dialogs.h"
#include "platform/win/ProfileFile.h"
#include "platform/win/Shell.h"

#include <cctype>
#include <string>
#include <utility>
#include <vector>

namespace {

std::string InfoSiteWert(const char* schluessel, const std::string& standard) {
    std::string ordner = rt::App.Path();
    if (!ordner.empty() && ordner.back() != '/') ordner += '/';
    return win::GetPrivateProfileString("Identitaet", schluessel, standard, 500, ordner + kSiteDatei);
}

bool InfoBeginntMit(const std::string& text, const char* anfang) {
    std::size_t i = 0;
    for (; anfang[i] != '\0'; ++i)
        if (i >= text.size() || std::tolower(static_cast<unsigned char>(text[i])) != anfang[i]) return false;
    return true;
}

// Hands a web page to the desktop's browser. The address comes from a file anybody can edit,
// so only http and https go out; anything else (a local program, a file) is logged instead.
void InfoWebseiteOeffnen(const std::string& adresse) {
    if (!InfoBeginntMit(adresse, "http://") && !InfoBeginntMit(adresse, "https://")) {
        diag::Log("Web address not opened, only http and https are: " + adresse);
        return;
    }
    win::OpenDocument(adresse);  // its result is not looked at
}

} // namespace

void FrmHaupt::mnuVersion_Click() {
    Antwortdbl = rt::MsgBox("Info: " + ProgrammVersion + "\r" + " " + SupportAdresse, rt::vbOKOnly);
}

void FrmHaupt::mnu_Impressumg_Click() {
    Modul_Global::FensterImVordergrund(FigurenFensterHandle, false);
    // Windows-1252 like every text a window shows.
    const std::vector<std::pair<const char*, std::string>> zeilen = {
        {"ImpressumFirma", "Example Laser Works GmbH"},
        {"ImpressumStrasse", "Musterstra\xDF" "e 1"},
        {"ImpressumOrt", "12345 Musterstadt, Deutschland"},
        {"ImpressumSitz", "Sitz der Gesellschaft: Musterstadt"},
        {"ImpressumRegister", "Handelsregister: Amtsgericht Musterstadt, HRB 00000"},
        {"ImpressumGeschaeftsfuehrer", "Gesch\xE4" "ftsf\xFC" "hrer: N. N."},
        {"ImpressumSteuernummer", "Steuernummer: 000/000/00000"},
        {"ImpressumUStId", "USt-IdNr.: DE000000000"},
        {"ImpressumUnternehmensnummer", "Unternehmensnummer: 0000000000"},
        {"ImpressumWEEE", "WEEE-Reg.-Nr.: DE 00000000"},
        {nullptr, ""},
        {"ImpressumTelefon", "Tel.: +49 000 0000000"},
        {nullptr, ""},
        {"ImpressumFax", "Fax: +49 000 0000001"},
        {nullptr, ""},
        {"ImpressumEMail", "E-Mail: info@example.invalid"},
        {nullptr, ""},
        {nullptr, ""},
        {"ImpressumWeb", "Web: https://example.invalid/"},
    };
    std::string text;
    for (std::size_t i = 0; i < zeilen.size(); ++i) {
        if (i > 0) text += "\r\n";
        text += zeilen[i].first ? InfoSiteWert(zeilen[i].first, zeilen[i].second) : std::string();
    }
    frmImpressum.Text1.SetText(text);
    frmImpressum.Show();
}

void FrmHaupt::mnuHistory_Click() { InfoWebseiteOeffnen(InfoSiteWert("HistoryAdresse", "https://example.invalid/history")); }

void FrmHaupt::mnuCredits_Click() {
    const std::string neu = "\r\n";
    Antwortdbl = rt::MsgBox("Credits: " + MessageTable(Sprache, 1869) + neu + " " + neu + MessageTable(Sprache, 1870) +
                                neu + " " + neu + MessageTable(Sprache, 1875),
                            rt::vbOKOnly);
}

void FrmHaupt::mnuUpdateHomepage_Click() { InfoWebseiteOeffnen(HomepageAdresse); }

void FrmHaupt::mnu_link_Click() { InfoWebseiteOeffnen("http://" + mnu_link.Caption()); }

void FrmHaupt::mnu_link_Forum_Click() { InfoWebseiteOeffnen(InfoSiteWert("ForumAdresse", "https://forum.example.invalid/")); }

void FrmHaupt::mnuHelp_Click() { InfoWebseiteOeffnen(InfoSiteWert("HilfeAdresse", "https://example.invalid/help")); }

void FrmHaupt::imgVantrel_Click() { InfoWebseiteOeffnen(HomepageAdresse); }
void FrmHaupt::imgBelmora_Click() { InfoWebseiteOeffnen(HomepageAdresse); }
void FrmHaupt::imgMarvento_QD_Click() { InfoWebseiteOeffnen(HomepageAdresse); }

// The offline picture is only a sign; the start-up hides it.
void FrmHaupt::imgOffline_Click() {}
