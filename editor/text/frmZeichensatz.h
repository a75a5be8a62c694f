#pragma once
// The sign-font text window. Only the members other subsystems use so far.
#include "platform/forms/Controls.h"
#include "platform/vb/VBArray.h"

#include <string>
#include <vector>

// The index of the font last chosen in the window's font list (kept across openings).
extern int16_t SchriftListenIndex;

// Font quality and size of the text builder (settings section "Optionen_Text_SMS").
extern int16_t SchriftartQualitaet;
extern std::string SchriftartGroesse;

// The running text's window: left, bottom, right, top in canvas units, as text.
extern vb::VBFixedArray<std::string, 0, 3> LaufschriftTextfenster;

class FrmZeichensatz : public rt::Form {
public:
    FrmZeichensatz();
    void Design() override;

    // The running text's scroll speed (negative: to the left).
    int16_t ScrollSpeed = -30;

    // The font list.
    rt::ListBox List1{*this, "List1"};
    // The preview of the typed text in an installed font (white, pixel scale); its font is the
    // one glyph outlines are read in.
    rt::PictureBox Picture1{*this, "Picture1"};

    // The native outline of the last character read (32-bit words).
    vb::VBArray<int32_t> GlyphPuffer;

    // The outline of the first character of `Zeichen` in the installed font selected in the
    // font list (an index below 2 is raised to 2 first), read at 300 points, into UmrissPunkte:
    // row 0 only when the character has no outline. No error handling of its own.
    void TTF_Umriss(const std::string& Zeichen);

    // Captions of the window.
    void Zeichensatz_Beschriften();
    // Builds `Text` as laser figures into the figure the track holds, from the track's
    // current frame on, with the chosen font and the given shifts (all passed as text).
    void TextErstellen(const std::string& Text, const std::string& VerschiebungX, const std::string& VerschiebungY,
                       const std::string& Spur);

    // The calls TextErstellen received, as they arrived. Until the text builder exists the
    // calls are only recorded here, so their callers can be checked.
    struct TextAuftrag {
        std::string Text, VerschiebungX, VerschiebungY, Spur;
        bool operator==(const TextAuftrag&) const = default;
    };
    std::vector<TextAuftrag> TextAuftraege;
};

extern FrmZeichensatz frmZeichensatz;
