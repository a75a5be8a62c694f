#include "editor/options/OptionsLock.h"

std::string OptionenPasswort = kKeinOptionenPasswort;
SkinnFarbenSatz SkinnFarben;

namespace {
constexpr int32_t Rgb(int32_t r, int32_t g, int32_t b) { return r + 256 * g + 65536 * b; }
} // namespace

SkinnFarbenSatz StandardSkinn() {
    SkinnFarbenSatz s;
    s.SkinnFensterHintergrund = s.SkinnTextHintergrund = s.SkinnLstHintergrund = Rgb(80, 80, 80);
    s.SkinnCheckHintergrund = s.SkinnOptHintergrund = Rgb(80, 80, 80);
    s.SkinnCmdSchliessenHintergrund = Rgb(219, 210, 211);
    s.SkinnCmdBuntAn = 0;
    s.SkinnCmdSonstigeHintergrund = Rgb(50, 50, 50);
    s.SkinnCmdSonstigeSchrift = Rgb(200, 200, 200);
    s.SkinnFensterSchrift = s.SkinnTextSchrift = Rgb(220, 220, 220);
    s.SkinnLstSchrift = s.SkinnCheckSchrift = s.SkinnOptSchrift = Rgb(200, 200, 200);
    s.SkinnCmdSchliessenSchrift = Rgb(9, 3, 165);
    s.SkinnFrameBorderstyle = 0;
    return s;
}
