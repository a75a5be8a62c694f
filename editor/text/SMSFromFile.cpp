// Text messages from files: another program drops "*.sms" files into a folder; while polling
// runs, each tick reads them into grid rows (sender, time, free text, message text as
// delimited fields), removes them (deleted, or kept as "._ms") and asks for the laser.
#include "editor/core/Globals.h"
#include "editor/playback/OutputSwitching.h"
#include "editor/shell/frmHaupt.h"
#include "editor/text/frmSMS.h"
#include "platform/forms/Constants.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/ErrorTrap.h"
#include "platform/forms/EventLoop.h"
#include "platform/vb/FileSystem.h"
#include "platform/vb/Files.h"
#include "platform/vb/Numbers.h"
#include "platform/vb/Strings.h"
#include "platform/vb/VbError.h"

#include <cmath>
#include <filesystem>
#include <string>

namespace {

constexpr int kTextDateiKeineAusgabe = 1008;
// The most the runtime's timer takes.
constexpr double kDateiIntervallGrenze = 65535;
// The files one tick takes; the rest wait for the next one.
constexpr long kDateienJeTick = 100;

// Deletes exactly the file `pfad`: a name holding "*" or "?" is no pattern of other files.
void DateiLoeschen(const std::string& pfad) {
    if (pfad.find_first_of("*?") == std::string::npos) {
        vb::Kill(pfad);
        return;
    }
    std::error_code fehler;
    if (!std::filesystem::remove(vb::ExistingPath(pfad), fehler)) vb::Raise(vb::ErrFileNotFound);
}

} // namespace

void FrmSMS::cmdStart_Click() {
    if (optOutput(0).Value()) {
        rt::MsgBox(MessageTable(Sprache, kTextDateiKeineAusgabe));
        return;
    }
    cmdStart.SetEnabled(false);
    tmrSMSfromFile_Timer();
    rt::DoEvents();
    tmrSMSfromFile.SetEnabled(true);
    cmdStop.SetEnabled(true);
}

void FrmSMS::cmdStop_Click() {
    tmrSMSfromFile.SetEnabled(false);
    cmdStart.SetEnabled(true);
    cmdStop.SetEnabled(false);
    if (ausgabe::Aus()) frmHaupt.LaserAnAus();
}

void FrmSMS::textIntervall_Change() {
    // The box counts in units of 10 s; the timer takes 0 to 65535 ms.
    const std::string text = textIntervall.Text();
    double ms;
    try {
        ms = vb::Val(text) * 10000;
    } catch (const vb::VbError&) {
        // Beyond any number: as far as the timer goes, in the number's direction.
        ms = vb::Trim(text).rfind('-', 0) == 0 ? 0 : kDateiIntervallGrenze;
    }
    if (!(ms > 0)) ms = 0;
    if (ms > kDateiIntervallGrenze) ms = kDateiIntervallGrenze;
    tmrSMSfromFile.SetInterval(static_cast<int>(vb::Round(ms)));
}

void FrmSMS::lstDrive_Change() {
    // A drive that cannot be read leaves the folder where it was.
    rt::ResumeNext([&] { lstDir.SetPath(lstDrive.DriveRoot()); });
}

void FrmSMS::tmrSMSfromFile_Timer() {
    tmrSMSfromFile.SetEnabled(false);
    SMSDateiAnzahl = 0;
    std::string ordner = lstDir.Path();
    if (ordner.empty() || (ordner.back() != '/' && ordner.back() != '\\')) ordner += "/";
    // The first 100 in listing order; the rest are listed again by the next tick.
    rt::ResumeNext([&] {
        for (std::string name = vb::Dir(ordner + "*.sms"); !name.empty() && SMSDateiAnzahl < kDateienJeTick;
             name = vb::Dir())
            SMSDateien[static_cast<std::size_t>(++SMSDateiAnzahl)] = ordner + name;
    });
    std::array<bool, 101> gelesen{};
    bool zeileNeu = false;
    for (long i = 1; i <= SMSDateiAnzahl; ++i) {
        gelesen[static_cast<std::size_t>(i)] = SMSFromTextFile_Verarbeiten(SMSDateien[static_cast<std::size_t>(i)]);
        zeileNeu = zeileNeu || gelesen[static_cast<std::size_t>(i)];
    }
    for (long i = 1; i <= SMSDateiAnzahl; ++i) {
        // A file that could not be read stays for the next tick.
        if (!gelesen[static_cast<std::size_t>(i)]) continue;
        const std::string& pfad = SMSDateien[static_cast<std::size_t>(i)];
        rt::ResumeNext([&] {
            // Kept as "._ms" unless deleting was chosen; a copy that fails deletes nothing.
            if (checkLoeschen.Value() != rt::vbChecked) vb::FileCopy(pfad, pfad.substr(0, pfad.size() - 3) + "_ms");
            DateiLoeschen(pfad);
        });
    }
    if (zeileNeu) SMS_AnLaseruebergeben("");
    // Stop chosen during this tick (its question waits for the operator) keeps polling off.
    if (cmdStop.Enabled()) tmrSMSfromFile.SetEnabled(true);
}

bool FrmSMS::SMSFromTextFile_Verarbeiten(const std::string& Pfad) {
    std::string feld[4];
    {
        vb::File datei;
        try {
            datei.Open(Pfad, vb::OpenMode::Input);
        } catch (const vb::VbError&) {
            return false;
        }
        // A file of fewer fields leaves the missing ones empty.
        try {
            for (std::string& f : feld) datei.InputField(f);
        } catch (const vb::VbError&) {
        }
        datei.Close();
    }
    NeueSMSZeile(feld[0], feld[1], feld[3], "SMS From File: " + feld[0] + " " + feld[1] + " " + feld[2]);
    return true;
}
