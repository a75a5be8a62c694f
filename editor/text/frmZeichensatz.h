#pragma once
// The sign-font text window. Only the members other subsystems use so far.
#include "platform/forms/Controls.h"
#include "platform/vb/VBArray.h"

#include <string>
#include <vector>

// The index of the font last chosen in the window's font list (kept across openings).
extern int16_t SchriftartIndex;

// Font quality and size of the text builder (settings section "Optionen_Text_SMS").
extern int16_t SchriftartQualitaet;
extern std::string SchriftartGroesse;

// The running text's window: left, bottom, right, top in canvas units, as text.
extern vb::VBFixedArray<std::string, 0, 3> LaufschriftTextfenster;

// The letter spacing of the text builder, 0 … 5000 glyph units (the spacing bar).
extern int16_t SchriftAbstand;

// True when the text window builds running text, False for morphing text.
extern bool Merkerlaufschrift;

class FrmZeichensatz : public rt::Form {
public:
    FrmZeichensatz();
    void Design() override;

    // The running text's scroll speed (negative: to the left).
    int16_t ScrollSpeed = -30;

    // The font list.
    rt::ListBox List1{*this, "List1"};
    // The text to build; running text (0) or morphing text (1, the design choice).
    rt::TextBox txtEingabe{*this, "txtEingabe"};
    rt::ControlArray<rt::OptionButton> optLaufschrift{*this, "optLaufschrift"};
    // The running text's window X1, Y1, X2, Y2 and its step per frame.
    rt::ControlArray<rt::TextBox> txtFenster{*this, "txtFenster"};
    rt::TextBox txtScrollSpeed{*this, "txtScrollSpeed"};
    // The letter size's label.
    rt::Label Label14{*this, "Label14"};
    // Letter size in per cent and the spacing bar (0 … 5000).
    rt::TextBox txtSize{*this, "txtSize"};
    rt::HScrollBar scrAbstand{*this, "scrAbstand"};
    // The font quality bar (1 … 10, SchriftartQualitaet).
    rt::HScrollBar HScroll1{*this, "HScroll1"};

    // The pen of the text being built: element 0 for morphing text.
    vb::VBArray<int32_t> TextStiftX, TextStiftY;
    // The advance of every character position 1 … 32676 of the text, before the letter size.
    vb::VBArray<double> ZeichenVorschub;
    void Form_Load() override;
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
    // Builds a text as a laser figure. Window mode (empty `Text`): the typed text replaces the
    // working figure 0, which goes on the edited track; the window closes. Caller mode: the
    // glyphs are appended to the current frame of the figure on track `Spur` (empty: the
    // edited track) from pen (VerschiebungX, VerschiebungY). Morphing text gives each line a
    // frame and its hold copy; running text scrolls the lines through the window txtFenster.
    void TextErstellen(const std::string& Text, const std::string& VerschiebungX, const std::string& VerschiebungY,
                       const std::string& Spur);
    // The typed text wrapped into lines of at most formOptionen.txtMaxZeichenZahl characters,
    // each ended by CR LF; txtEingabe then holds the wrapped text too.
    std::string TextZerlegen();
    // True while a text is being built (a second call meanwhile returns at once).
    bool TextWirdErstellt = false;

    // The calls TextErstellen received, as they arrived (callers' tests read them).
    struct TextAuftrag {
        std::string Text, VerschiebungX, VerschiebungY, Spur;
        bool operator==(const TextAuftrag&) const = default;
    };
    std::vector<TextAuftrag> TextAuftraege;
};

extern FrmZeichensatz frmZeichensatz;
