#include "editor/core/DebugLog.h"
#include "editor/core/Globals.h"
#include "editor/core/INI_Schreiben_Lesen.h"
#include "editor/core/Modul_Global.h"
#include "editor/core/TextLines.h"
#include "editor/shell/frmStartFenster.h"
#include "platform/forms/App.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/ErrorTrap.h"
#include "platform/forms/EventLoop.h"
#include "platform/vb/FileSystem.h"
#include "platform/vb/Files.h"
#include "platform/vb/Strings.h"
#include "platform/win/Folders.h"
#include "platform/win/ProfileFile.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <string_view>

namespace Modul_Global {
namespace {

constexpr int kMaxComponents = 100;
constexpr const char* kVersionSection = "Programmverison";
constexpr const char* kVersionKey = "ProgrammVersionString";
constexpr const char* kCopyNotice = "Copy new Testfiles and Signs";

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

std::string WithSeparator(std::string path) {
    if (path.empty() || !IsSeparator(path.back())) path += '/';
    return path;
}

std::string ProgramFolder() { return WithSeparator(rt::App.Path()); }

// The Linux folder standing in for a Windows one, made when missing (the Windows folders
// always exist); "" when it cannot be had, as an empty environment variable was on Windows.
std::string Available(const std::function<std::string()>& folder) {
    std::string result;
    if (!rt::ResumeNext([&] { result = folder(); })) return {};
    return !result.empty() && win::EnsureFolder(result) ? result : std::string();
}

std::string TempBase() { return Available(win::TempFolder); }
std::string ProgramDataBase() { return Available(win::ProgramDataFolder); }
// The settings folder takes the place of the Windows folder.
std::string WindowsBase() { return Available(win::ConfigFolder); }

// What an error of these procedures shows before the next statement runs.
void Report(const std::string& text) {
    frmStartFenster.HideForMessage();
    rt::MsgBox(text);
}

void CopySample(const SampleFolder& folder, bool onlyMissing) {
    const std::string source = ProgramFolder() + folder.name;
    const std::string target = (folder.userData ? UserDataPfad : ProgrammDataPfad) + folder.name;
    if (folder.filesWithSubFolder) {
        // The folder's own files travel with its sub-folder.
        if (!OrdnerExistiert(target)) CheckPfad_MakePfad(target);
        for (const char* sub : folder.subFolders) {
            if (onlyMissing && OrdnerExistiert(target + sub)) continue;
            CheckPfad_MakePfad(target + sub);
            OrdnerDateienKopieren(source, target);
            OrdnerDateienKopieren(source + sub, target + sub);
        }
        return;
    }
    if (!onlyMissing || !OrdnerExistiert(target)) {
        CheckPfad_MakePfad(target);
        OrdnerDateienKopieren(source, target);
    }
    for (const char* sub : folder.subFolders) {
        if (onlyMissing && OrdnerExistiert(target + sub)) continue;
        CheckPfad_MakePfad(target + sub);
        OrdnerDateienKopieren(source + sub, target + sub);
    }
}

} // namespace

const std::vector<SampleFolder>& SampleFolders() {
    static const std::vector<SampleFolder> folders = {
        {"Buchstaben_Normal/", false, "BuchstabenNormal kopieren", {}, false},
        {"Buchstaben_3DShaddow_Arial/", false, "Buchstaben 3D Shaddow Arial kopieren", {}, false},
        {"Buchstaben_3DShaddow_BankGothic/", false, "Buchstaben 3D BankGothic kopieren", {}, false},
        {"TestBilder/", false, "Testbilder kopieren", {}, false},
        {"QD_s_TestBilder/", true, "QDs Testbilder kopieren", {}, false},
        {"FixFiguren/", true, "Fix Figuren kopieren", {}, false},
        {"Wave_Generator_Settings/", true, "WaveGeneratorSettings kopieren", {"WellenVonTorbin/"}, true},
        {"Skinn_s/", true, "Skinns kopieren", {}, false},
        {"LiveMidiMapping/", true, "LiveMidiMappings kopieren", {"AKAI _APC_Mini/", "M-Audio_Oxygen_49_3rd/"}, false},
        {kBeispielShowOrdner, true, "Beispielshow kopieren", {}, false},
    };
    return folders;
}

void ProgrammNamenSetzen() {
    ProgrammVersion = "Belmora Korvandale 7.1.Q vom 07.12.2022";
    ProgrammName = "Korvandale 7";
    ProgrammOrdnerName = "Korvandale_V7";
    ShowDateiKopf = "Belmora Korvandale Show  DateiVersion 3.0";
    SupportAdresse = win::GetPrivateProfileString("Identitaet", "SupportAdresse", kSupportAdresseStandard, 500,
                                                  ProgramFolder() + kSiteDatei);
}

void PfadeSetzen() {
    const std::string program = ProgramFolder();
    auto step = [](const char* activity, const std::function<void()>& body) {
        if (auto error = rt::Guard(body))
            Report(std::string("Fehler # fehler im Sub PfadeSetzen, Modul Global. Aktuelle Aktivit\xE4t war ") +
                   activity);
    };

    // The temporary folder comes first from the user's private temporary folder.
    step("Tempordner", [&] {
        if (const std::string temp = TempBase(); !temp.empty())
            TempPfad = temp + "/" + ProgrammOrdnerName + "/Temp/";
        else if (const std::string data = ProgramDataBase(); !data.empty())
            TempPfad = data + "/" + ProgrammOrdnerName + "/Temp/";
        else
            TempPfad = program + "Temp/";
        CheckPfad_MakePfad(TempPfad);
    });
    step("WindowsPfad", [&] {
        const std::string windows = WindowsBase();
        WindowsPfad = windows.empty() ? program : windows + "/";
    });
    step("ProgrammDataPfad und IniStandardPfad", [&] {
        if (const std::string data = ProgramDataBase(); !data.empty()) {
            IniStandardPfad = data + "/" + ProgrammOrdnerName + "/";
            ProgrammDataPfad = IniStandardPfad;
            CheckPfad_MakePfad(ProgrammDataPfad);
        } else {
            IniStandardPfad = WindowsPfad;
            ProgrammDataPfad = program;
        }
    });
    step("UserDataPfad", [&] {
        if (const std::string documents = SpezialOrdnerPfad(5); !documents.empty()) {
            UserDataPfad = documents + "/" + ProgrammOrdnerName + "/";
            CheckPfad_MakePfad(UserDataPfad);
        } else {
            UserDataPfad = program;
        }
    });
    for (const SampleFolder& folder : SampleFolders())
        step(folder.activity, [&] { CopySample(folder, true); });
    // Only a missing default: "Als Standard speichern" overwrites the copy, and neither this
    // nor a new version's sample copy may take the user's default away.
    step("Standard.info kopieren", [&] {
        const std::string target = ProgrammDataPfad + kStandardShowInfo;
        if (DateiExistiert(target) || !DateiExistiert(program + kStandardShowInfo)) return;
        if (target == program + kStandardShowInfo) return;
        vb::FileCopy(program + kStandardShowInfo, target);
    });
    // The default live show comes with the folder of figures it plays, again only while its
    // file is missing, and never over a file of that folder: the user's keys and figures stay.
    // The live show goes last, so a copy cut short is completed at the next start.
    step("DefaultLiveShow kopieren", [&] {
        const std::string source = program + kDefaultLiveShowOrdner;
        const std::string target = UserDataPfad + kDefaultLiveShowOrdner;
        if (target == source || DateiExistiert(target + kDefaultLiveShowDatei) ||
            !DateiExistiert(source + kDefaultLiveShowDatei))
            return;
        CheckPfad_MakePfad(target);
        std::vector<std::string> names;
        for (std::string name = vb::Dir(source, vb::vbNormal); !name.empty(); name = vb::Dir()) names.push_back(name);
        std::stable_partition(names.begin(), names.end(), [](const std::string& n) { return n != kDefaultLiveShowDatei; });
        for (const std::string& name : names)
            if (!DateiExistiert(target + name)) vb::FileCopy(source + name, target + name);
    });
}

void NeueTestdateienKopieren() {
    frmStartFenster.lblInfo.SetCaption(kCopyNotice);
    WriteLogLine(std::string(52, '*'));
    WriteTimedLogLine(kCopyNotice, 19);
    WriteLogLine(std::string(52, '*'));
    Warte(500);
    const std::string recorded =
        INI_Schreiben_Lesen::IniGetString(kVersionSection, kVersionKey, "kein Ini String", IniQuellDatei);
    if (recorded == ProgrammVersion) return;
    INI_Schreiben_Lesen::IniWriteString(kVersionSection, kVersionKey, ProgrammVersion, IniQuellDatei);
    for (const SampleFolder& folder : SampleFolders()) CopySample(folder, false);
}

void CheckPfad_MakePfad(const std::string& Pfad) {
    std::string activity;
    auto report = [&] {
        Report(std::string("Fehler # fehler im Sub CheckPfad_MakePfad, Modul Global. Fehler beim \xDC") +
               "berpr\xFC" "fen oder Erzeugen von Pfad: " + activity);
    };
    if (OrdnerExistiert(Pfad)) return;

    activity = "Untersucher Pfad war: " + Pfad;
    std::string built;
    size_t pos = 0;
    // Cuts the next component (with its separator) from pos; "" when none is left.
    auto nextComponent = [&]() -> std::string {
        size_t i = pos;
        while (i < Pfad.size() && !IsSeparator(Pfad[i])) ++i;
        if (i >= Pfad.size()) return {};
        std::string component = Pfad.substr(pos, i - pos + 1);
        pos = i + 1;
        return component;
    };
    if (Pfad.size() >= 2 && IsSeparator(Pfad[0]) && IsSeparator(Pfad[1])) {
        // A network path: server and share belong to the start.
        built = Pfad.substr(0, 2);
        pos = 2;
        for (int i = 0; i < 2; ++i) built += nextComponent();
    }
    std::vector<std::string> components;
    for (std::string c = nextComponent(); !c.empty() && components.size() < kMaxComponents; c = nextComponent())
        components.push_back(c);

    for (const std::string& component : components) {
        built += component;
        if (OrdnerExistiert(built)) continue;
        activity = "Befehl war: MkDir " + built;
        // Made meanwhile by another program (a copy started at the same moment): what was wanted.
        if (rt::Guard([&] { vb::MkDir(built); }) && !OrdnerExistiert(built)) report();
        rt::DoEvents();
        if (!OrdnerExistiert(built)) rt::MsgBox(MessageTable(Sprache, 1261) + " " + built);
    }
}

void OrdnerDateienKopieren(const std::string& Quelle, const std::string& Ziel) {
    std::vector<std::string> names;
    rt::ResumeNext([&] {
        for (std::string name = vb::Dir(Quelle, vb::vbNormal); !name.empty(); name = vb::Dir()) names.push_back(name);
    });
    for (const std::string& name : names) {
        rt::ResumeNext([&] {
            if (!DateiExistiert(Quelle + name)) return;
            // The laser on and off macros are the user's once they exist.
            if ((name == "LaserAn.dmx" || name == "LaserAus.dmx") && DateiExistiert(Ziel + name)) return;
            if (Ziel + name == Quelle + name) return;
            vb::FileCopy(Quelle + name, Ziel + name);
        });
    }
}

std::string SpezialOrdnerPfad(int32_t Nummer) {
    switch (Nummer) {
    case 5: return Available(win::DocumentsFolder);        // personal documents
    case 26:                                                // application data
    case 28: return Available(win::DataFolder);            // local application data
    case 35: return Available(win::ProgramDataFolder);     // data shared by all users
    default: return {};
    }
}

bool DateiExistiert(const std::string& Pfad) {
    if (Pfad.empty()) return false;
    int attributes = 0;
    if (!rt::ResumeNext([&] { attributes = vb::GetAttr(Pfad); })) return false;
    return (attributes & (vb::vbDirectory | vb::vbVolume)) == 0;
}

bool OrdnerExistiert(const std::string& Pfad) {
    if (Pfad.empty()) return false;
    int attributes = 0;
    if (!rt::ResumeNext([&] { attributes = vb::GetAttr(Pfad); })) return false;
    return (attributes & vb::vbDirectory) != 0;
}

namespace {

bool PfadImProgrammordner(const std::string& Pfad) {
    const std::string program = rt::App.Path();
    return !program.empty() && vb::InStr(Pfad, program) > 0;
}

// The bytes spelled out by Ausbuchstabiert, as a table: path lists are read line by line,
// thousands of lines a list, and one look-up a byte is the cheapest test.
constexpr std::array<unsigned char, 7> kUmlaute = {0xE4, 0xF6, 0xFC, 0xC4, 0xD6, 0xDC, 0xDF};
constexpr std::array<bool, 256> kUmlautBytes = [] {
    std::array<bool, 256> t{};
    for (const unsigned char c : kUmlaute) t[c] = true;
    return t;
}();

bool HatUmlaut(std::string_view Pfad) {
    bool gefunden = false;
    for (const char c : Pfad) gefunden |= kUmlautBytes[static_cast<unsigned char>(c)];
    return gefunden;
}

// The same for a whole text, searched once for each umlaut (most path lists hold none, and
// then no line needs looking at).
bool TextHatUmlaut(std::string_view Text) {
    for (const unsigned char c : kUmlaute)
        if (std::memchr(Text.data(), c, Text.size())) return true;
    return false;
}

// The path with umlauts spelled out, in one pass; the spellings hold no umlaut, so this is
// the same as replacing each umlaut in turn.
std::string Ausbuchstabiert(std::string_view Pfad) {
    auto spelled = [](char c) -> const char* {
        switch (static_cast<unsigned char>(c)) {
        case 0xE4: return "ae";
        case 0xF6: return "oe";
        case 0xFC: return "ue";
        case 0xC4: return "Ae";
        case 0xD6: return "Oe";
        case 0xDC: return "Ue";
        case 0xDF: return "ss";
        default: return nullptr;
        }
    };
    std::string result;
    result.reserve(Pfad.size());
    for (const char c : Pfad) {
        if (const char* s = spelled(c)) result += s;
        else result += c;
    }
    return result;
}

} // namespace

std::string DateiImProgrammordner(const std::string& Name) {
    std::string pfad = rt::App.Path();
    if (!pfad.empty() && pfad.back() != '/') pfad += '/';
    return pfad + Name;
}

std::string PfadPruefen(const std::string& Pfad) {
    if (PfadImProgrammordner(Pfad)) rt::MsgBox(MessageTable(Sprache, 1004) + " : " + rt::App.Path());
    return Ausbuchstabiert(Pfad);
}

bool PfadListeLesen(const std::string& Datei, long Letzte, const std::string& Fehlt,
                    const std::function<void(long, long, std::string_view)>& Zeilen) {
    // The file in one piece, taken apart as Line Input would; key lists have thousands of
    // lines, and the lines past the file's end are all the same. Each line gets what
    // PfadPruefen does to it: the warning when it holds the program folder, the umlauts
    // spelled out (so a line with one must be written again).
    const int nr = vb::FreeFile();
    vb::Open(nr, Datei, vb::OpenMode::Input);
    std::string text;
    try {
        text = vb::FileOf(nr).InputAll();
        vb::Close(nr);
    } catch (...) {
        vb::CloseAbandon(nr);
        throw;
    }
    const std::string program = rt::App.Path();
    const bool umlaute = TextHatUmlaut(text);
    std::string ausbuchstabiert;
    bool gewarnt = false;  // the line last looked at holds the program folder
    // The line as PfadPruefen returns it: the file's own bytes unless an umlaut is spelled out
    // (looked for in the line only when its text may hold one).
    auto pruefen = [&](std::string_view roh, bool kannUmlautHaben, bool& neuSchreiben) -> std::string_view {
        // InStr's test, looked for only in lines long enough to hold the folder.
        gewarnt = !program.empty() && roh.size() >= program.size() && roh.find(program) != std::string_view::npos;
        if (gewarnt) rt::MsgBox(MessageTable(Sprache, 1004) + " : " + program);
        if (!kannUmlautHaben || !HatUmlaut(roh)) return roh;
        neuSchreiben = true;
        ausbuchstabiert = Ausbuchstabiert(roh);
        return ausbuchstabiert;
    };
    bool neuSchreiben = false;
    TextLines zeilen(text);
    long z = 0;
    for (; z <= Letzte && !zeilen.AtEnd(); ++z) {
        const std::string_view zeile = pruefen(zeilen.Next(), umlaute, neuSchreiben);
        // The same line repeated reads the same and is handed on as one run, unless it warns,
        // which it does for every line.
        const long bis = gewarnt ? z : z + static_cast<long>(zeilen.SkipRepeats(static_cast<std::size_t>(Letzte - z)));
        Zeilen(z, bis, zeile);
        z = bis;
    }
    if (z > Letzte) return neuSchreiben;
    // Past the end every line reads as Fehlt: checked once and handed on as one run, unless
    // the check warns, which it then does for every line.
    const bool warnt = !program.empty() && vb::InStr(Fehlt, program) > 0;
    const std::string_view fehlt = pruefen(Fehlt, true, neuSchreiben);
    if (!warnt) {
        Zeilen(z, Letzte, fehlt);
        return neuSchreiben;
    }
    const std::string zeile(fehlt);
    Zeilen(z, z, zeile);
    for (++z; z <= Letzte; ++z) {
        pruefen(Fehlt, true, neuSchreiben);
        Zeilen(z, z, zeile);
    }
    return neuSchreiben;
}

} // namespace Modul_Global
