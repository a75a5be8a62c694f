// Received text messages: the modem's new-message notice, the delayed read, "Read ALL SMS",
// the parsers of the read answer, the row filler with deleting from the storage, and the
// answer message to the sender.
#include "editor/core/Globals.h"
#include "editor/core/Modul_Global.h"
#include "editor/text/frmSMS.h"
#include "platform/forms/Constants.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/EventLoop.h"
#include "platform/vb/Numbers.h"

#include <string>

namespace {

constexpr int kTextAntwortGesendet = 615;
constexpr std::int32_t kEmpfangGelb = 0x00FFFF;  // RGB(255, 255, 0)
constexpr int kEmpfangLabel = 5;

bool NurZiffern(const std::string& text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
}

// The header of a read answer after "+CMGR: " up to its CR (or the end of a cut answer);
// false when there is no "+CMGR:".
bool LeseKopf(const std::string& antwort, std::string& kopf) {
    static const std::string kMarke = "+CMGR:";
    const std::size_t p = antwort.find(kMarke);
    if (p == std::string::npos) return false;
    const std::size_t start = std::min(antwort.size(), p + kMarke.size() + 1);
    const std::size_t cr = antwort.find('\r', start);
    kopf = antwort.substr(start, cr == std::string::npos ? std::string::npos : cr - start);
    return true;
}

// Where the empty name field's ",," stands in the header; npos when the header has none (a
// name filled in from the phone book, a damaged answer).
std::size_t LeereNamensStelle(const std::string& kopf) { return kopf.find(",,"); }

// The sender field as the modem gave it, first character included ("" when the layout fails).
std::string AbsenderFeld(const std::string& antwort) {
    std::string kopf;
    if (!LeseKopf(antwort, kopf)) return {};
    const std::size_t q = LeereNamensStelle(kopf);
    // Up to the number's closing quote, then from after the comma and opening quote.
    if (q == std::string::npos || q < 1) return {};
    const std::string vorne = kopf.substr(0, q - 1);
    const std::size_t k = vorne.find(',');
    if (k == std::string::npos || k + 2 > vorne.size()) return {};
    return vorne.substr(k + 2);
}

} // namespace

// ---- the notice and the delayed read ------------------------------------------------------------

void FrmSMS::NeueSMSPruefen(const std::string& Puffer) {
    static const std::string kNotiz = "+CMTI:";
    const std::size_t p = Puffer.find(kNotiz);
    if (p == std::string::npos) return;
    // The index stands after the storage name's comma, up to the notice's CR.
    const std::size_t cr = Puffer.find('\r', p);
    const std::size_t komma = Puffer.find(',', p);
    if (komma == std::string::npos || (cr != std::string::npos && komma > cr)) return;
    const std::string index =
        Puffer.substr(komma + 1, cr == std::string::npos ? std::string::npos : cr - komma - 1);
    // Only a storage index: 0 would read the whole storage, anything else is no notice of ours.
    if (!NurZiffern(index) || index.size() > 3) return;
    const int n = std::stoi(index);
    if (n < 1 || n > 255) return;
    rt::Label& l = lblstatus(kEmpfangLabel);
    l.SetVisible(true);
    l.SetBackColor(kEmpfangGelb);
    l.SetCaption("Receiving SMS");
    SMSSpeicherIndex = std::to_string(n);
    tmrSMSVerarbeiten.SetEnabled(true);
}

void FrmSMS::tmrSMSVerarbeiten_Timer() {
    // Due during a command's wait: it would take that command's answer. It stays armed and
    // reads at its next tick.
    if (WarteAufAntwort || BefehleUnterwegs > 0) return;
    tmrSMSVerarbeiten.SetEnabled(false);
    SendText("AT", 2000);
    EmpfangsWartezeit = 1000;
    struct Zurueck {
        FrmSMS& f;
        ~Zurueck() { f.EmpfangsWartezeit = 100; }
    } zurueck{*this};
    SMS_Verarbeiten(static_cast<uint8_t>(vb::Val(SMSSpeicherIndex)));
    lblstatus(kEmpfangLabel).SetVisible(false);
}

// ---- the reader ----------------------------------------------------------------------------------

void FrmSMS::Command1_Click() { SMS_Verarbeiten(0); }

void FrmSMS::SMS_Verarbeiten(uint8_t Index) {
    // The status poll stays off while the reader runs, so its commands do not come between.
    const bool pollAn = tmrStatus.Enabled();
    tmrStatus.SetEnabled(false);
    struct PollZurueck {
        rt::Timer& t;
        bool an;
        ~PollZurueck() { t.SetEnabled(an); }
    } pollZurueck{tmrStatus, pollAn};
    auto enthaelt = [](const std::string& text, const char* teil) { return text.find(teil) != std::string::npos; };
    if (Index != 0) {
        const std::string antwort = SendText("AT+CMGR=" + std::to_string(Index), 0);
        if (enthaelt(antwort, "REC")) SMSZeileAusAntwort(Index, antwort);
    } else {
        for (int i = 1; i <= 100; ++i) {
            rt::DoEvents();
            rt::DoEvents();
            const std::string antwort = SendText("AT+CMGR=" + std::to_string(i), 0);
            if (enthaelt(antwort, "REC"))
                SMSZeileAusAntwort(i, antwort);
            else if (enthaelt(antwort, "ERROR"))
                break;
        }
    }
    SMS_AnLaseruebergeben(vb::CStr(static_cast<int32_t>(gridSMS.Rows() - 1)));
}

int FrmSMS::SMSZeileAusAntwort(int Index, const std::string& Antwort) {
    // Every cell by its row and column: a click on the grid during a wait moves nothing.
    const int zeile = NeueSMSZeile(TrenneAbsender(Antwort), TrenneZeit(Antwort), TrenneSMSText(Antwort), Antwort);
    if (optDelSMS.Value() == rt::vbChecked) SendText("AT+CMGD=" + std::to_string(Index), 0);
    if (checkAntwortSMS.Value() == rt::vbChecked) SendfrmSMS_AntwortSMS(zeile);
    return zeile;
}

// ---- the parsers ---------------------------------------------------------------------------------

std::string FrmSMS::TrenneAbsender(const std::string& Antwort) {
    // Without the number's first character (normally the "+" of the international form).
    const std::string feld = AbsenderFeld(Antwort);
    return feld.empty() ? feld : feld.substr(1);
}

std::string FrmSMS::TrenneZeit(const std::string& Antwort) {
    std::string kopf;
    if (!LeseKopf(Antwort, kopf)) return {};
    const std::size_t q = LeereNamensStelle(kopf);
    if (q == std::string::npos) return {};
    // After ",," and the opening quote; a time stamp needs its CR (the header ended at one).
    const std::size_t kopfStart = Antwort.find("+CMGR:");
    const std::size_t kopfEnde = Antwort.find('\r', kopfStart);
    if (kopfEnde == std::string::npos) return {};
    const std::size_t start = q + 3;
    // Without the closing quote.
    if (start + 1 > kopf.size()) return {};
    return kopf.substr(start, kopf.size() - start - 1);
}

std::string FrmSMS::TrenneSMSText(const std::string& Antwort) {
    // The line after the header: the text, only its first line.
    const std::size_t p = Antwort.find("+CMGR:");
    if (p == std::string::npos) return {};
    const std::size_t zeilenEnde = Antwort.find("\r\n", p);
    if (zeilenEnde == std::string::npos) return {};
    const std::size_t start = zeilenEnde + 2;
    const std::size_t cr = Antwort.find('\r', start);
    std::string text = Antwort.substr(start, cr == std::string::npos ? std::string::npos : cr - start);
    // The modem's character set sends the at sign as character 0.
    for (char& c : text)
        if (c == '\0') c = '@';
    return text;
}

// ---- the answer message --------------------------------------------------------------------------

void FrmSMS::SendfrmSMS_AntwortSMS() { SendfrmSMS_AntwortSMS(gridSMS.Row()); }

void FrmSMS::SendfrmSMS_AntwortSMS(int Zeile) {
    if (Zeile < gridSMS.FixedRows() || Zeile >= gridSMS.Rows()) return;
    gridSMS.SetCol(1);
    const std::string nummer = gridSMS.TextMatrix(Zeile, 1);
    // Only to the sender the modem named, in international form: a number without "+" would
    // be answered less its first digit (a stranger's), and the number goes into a command.
    if (!NurZiffern(nummer) || AbsenderFeld(gridSMS.TextMatrix(Zeile, 4)) != "+" + nummer) return;
    const std::string antwort = SendText("AT+CMGS=\"+" + nummer + "\"", 0);
    Modul_Global::Warte(300);
    if (antwort.find('>') == std::string::npos) return;
    SendText(txtAntwort.Text(), 0);
    SendText(std::string(1, '\x1A'), 0);
    rt::MsgBox(MessageTable(Sprache, kTextAntwortGesendet));
}
