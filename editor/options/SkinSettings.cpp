// The skin's settings section.
#include "editor/core/INI_Schreiben_Lesen.h"
#include "editor/options/OptionsLock.h"

namespace {
constexpr const char* kSkinn = "Skinn";
}

void SkinnLesen(const std::string& Datei) {
    using INI_Schreiben_Lesen::IniGetLong;
    SkinnFarbenSatz& s = SkinnFarben;
    struct Farbe {
        const char* key;
        int32_t* wert;
    };
    const Farbe farben[] = {
        {"Skinn.FensterHintergrund.RGBWert", &s.SkinnFensterHintergrund},
        {"Skinn.TextHintergrund.RGBWert", &s.SkinnTextHintergrund},
        {"Skinn.lstHintergrund.RGBWert", &s.SkinnLstHintergrund},
        {"Skinn.CheckHintergrund.RGBWert", &s.SkinnCheckHintergrund},
        {"Skinn.OptHintergrund.RGBWert", &s.SkinnOptHintergrund},
        {"Skinn.cmdSchlie\xDF" "enHintergrund.RGBWert", &s.SkinnCmdSchliessenHintergrund},
        {"Skinn.cmdSonstigeHintergrund.RGBWert", &s.SkinnCmdSonstigeHintergrund},
        {"Skinn.CmdSonstigeSchrift.RGBWert", &s.SkinnCmdSonstigeSchrift},
        {"Skinn.FensterSchrift.RGBWert", &s.SkinnFensterSchrift},
        {"Skinn.TextSchrift.RGBWert", &s.SkinnTextSchrift},
        {"Skinn.lstSchrift.RGBWert", &s.SkinnLstSchrift},
        {"Skinn.CheckSchrift.RGBWert", &s.SkinnCheckSchrift},
        {"Skinn.OptSchrift.RGBWert", &s.SkinnOptSchrift},
        {"Skinn.cmdSchlie\xDF" "enSchrift.RGBWert", &s.SkinnCmdSchliessenSchrift},
    };
    for (const Farbe& f : farben) *f.wert = IniGetLong(kSkinn, f.key, *f.wert, Datei);
    s.SkinnFrameBorderstyle = static_cast<int16_t>(IniGetLong(kSkinn, "Skinn.FrameBorderstyle", s.SkinnFrameBorderstyle, Datei));
    s.SkinnCmdBuntAn = IniGetLong(kSkinn, "Skinn.CmdBuntAn", s.SkinnCmdBuntAn, Datei) != 0 ? 1 : 0;
}
