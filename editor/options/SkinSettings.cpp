// The skin's settings section.
#include "editor/core/INI_Schreiben_Lesen.h"
#include "editor/options/OptionsLock.h"

namespace {
constexpr const char* kSkinn = "Skinn";

// Pairs a settings key with its record field. The pointer to member lets reading and writing walk
// one table, so a further colour needs one new row and no change in either loop.
struct SkinnFarbSchluessel {
    // Windows-1252 bytes, with \xDF for ß. Those literals are split after the escape because the
    // following e is a hex digit and would be taken into it.
    const char* key;
    int32_t SkinnFarbenSatz::*wert;
};

// The fourteen colours in the order the section keeps them.
constexpr SkinnFarbSchluessel kSkinnFarbSchluessel[] = {
    {"Skinn.FensterHintergrund.RGBWert", &SkinnFarbenSatz::SkinnFensterHintergrund},
    {"Skinn.TextHintergrund.RGBWert", &SkinnFarbenSatz::SkinnTextHintergrund},
    {"Skinn.lstHintergrund.RGBWert", &SkinnFarbenSatz::SkinnLstHintergrund},
    {"Skinn.CheckHintergrund.RGBWert", &SkinnFarbenSatz::SkinnCheckHintergrund},
    {"Skinn.OptHintergrund.RGBWert", &SkinnFarbenSatz::SkinnOptHintergrund},
    {"Skinn.cmdSchlie\xDF" "enHintergrund.RGBWert", &SkinnFarbenSatz::SkinnCmdSchliessenHintergrund},
    {"Skinn.cmdSonstigeHintergrund.RGBWert", &SkinnFarbenSatz::SkinnCmdSonstigeHintergrund},
    {"Skinn.CmdSonstigeSchrift.RGBWert", &SkinnFarbenSatz::SkinnCmdSonstigeSchrift},
    {"Skinn.FensterSchrift.RGBWert", &SkinnFarbenSatz::SkinnFensterSchrift},
    {"Skinn.TextSchrift.RGBWert", &SkinnFarbenSatz::SkinnTextSchrift},
    {"Skinn.lstSchrift.RGBWert", &SkinnFarbenSatz::SkinnLstSchrift},
    {"Skinn.CheckSchrift.RGBWert", &SkinnFarbenSatz::SkinnCheckSchrift},
    {"Skinn.OptSchrift.RGBWert", &SkinnFarbenSatz::SkinnOptSchrift},
    {"Skinn.cmdSchlie\xDF" "enSchrift.RGBWert", &SkinnFarbenSatz::SkinnCmdSchliessenSchrift},
};
constexpr const char* kSkinnRahmen = "Skinn.FrameBorderstyle";
constexpr const char* kSkinnBunt = "Skinn.CmdBuntAn";
} // namespace

void SkinnLesen(const std::string& Datei) {
    using INI_Schreiben_Lesen::IniGetLong;
    SkinnFarbenSatz& s = SkinnFarben;
    // The field's present value goes in with its key, so this reads the record as well as filling
    // it.
    for (const SkinnFarbSchluessel& f : kSkinnFarbSchluessel) s.*f.wert = IniGetLong(kSkinn, f.key, s.*f.wert, Datei);
    s.SkinnFrameBorderstyle = static_cast<int16_t>(IniGetLong(kSkinn, kSkinnRahmen, s.SkinnFrameBorderstyle, Datei));
    // Any non-zero number becomes -1, the True of VB: a stored 1 is read as -1, and SkinnSchreiben
    // turns it back into 1.
    s.SkinnCmdBuntAn = IniGetLong(kSkinn, kSkinnBunt, s.SkinnCmdBuntAn, Datei) != 0 ? -1 : 0;
}

// Hands out section, key and value in sixteen calls, the colours first; where they are stored is
// up to Schreibe.
void SkinnSchreiben(const std::function<void(const char* Abschnitt, const char* Schluessel, int32_t Wert)>& Schreibe) {
    const SkinnFarbenSatz& s = SkinnFarben;
    for (const SkinnFarbSchluessel& f : kSkinnFarbSchluessel) Schreibe(kSkinn, f.key, s.*f.wert);
    Schreibe(kSkinn, kSkinnRahmen, s.SkinnFrameBorderstyle);
    Schreibe(kSkinn, kSkinnBunt, s.SkinnCmdBuntAn != 0 ? 1 : 0);
}
