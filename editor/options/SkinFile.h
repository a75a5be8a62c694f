#pragma once
// The skin as a ".Skin" file, and setting skin colours on controls.
//
// A skin file is the 60 bytes of SkinnFarben, little-endian, no header:
//   0 … 52  the fourteen colours as int32, in the order of SkinnFarbenSatz
//   56      SkinnFrameBorderstyle (int16)
//   58      SkinnCmdBuntAn (int16: -1 True, 0 False)
#include "editor/options/OptionsLock.h"
#include "platform/forms/Control.h"
#include "platform/vb/Records.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

inline constexpr std::size_t kSkinDateiGroesse = 60;

// The record layout of a skin file over a SkinnFarbenSatz.
struct SkinDateiSatz {
    SkinnFarbenSatz* s;
    template <class A>
    void Fields(A& a) {
        a(s->SkinnFensterHintergrund)(s->SkinnFensterSchrift)(s->SkinnTextHintergrund)(s->SkinnTextSchrift);
        a(s->SkinnLstHintergrund)(s->SkinnLstSchrift)(s->SkinnCheckHintergrund)(s->SkinnCheckSchrift);
        a(s->SkinnOptHintergrund)(s->SkinnOptSchrift)(s->SkinnCmdSchliessenHintergrund)(s->SkinnCmdSchliessenSchrift);
        a(s->SkinnCmdSonstigeHintergrund)(s->SkinnCmdSonstigeSchrift)(s->SkinnFrameBorderstyle)(s->SkinnCmdBuntAn);
    }
};

// The 60 bytes of a skin.
std::string SkinDateiBytes(const SkinnFarbenSatz& s);
// A skin from the first 60 bytes of a file; false (s unchanged) for fewer bytes.
bool SkinDateiLesen(std::string_view Bytes, SkinnFarbenSatz& s);

// Sets one skin colour through `Setzen`; a colour the control refuses (error 380: neither
// 0 … &HFFFFFF nor a system colour) leaves that control as it was and is logged.
void SkinnFarbeSetzen(const rt::Object& Ziel, int32_t Farbe, const std::function<void(int32_t)>& Setzen);
// Back and fore colour of a control, each as above.
void SkinnFarbenSetzen(rt::Styled& Ziel, int32_t Hintergrund, int32_t Schrift);
