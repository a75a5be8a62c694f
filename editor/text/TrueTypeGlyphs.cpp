#include "editor/text/TTF_mdGlyphOutline.h"
#include "editor/text/frmZeichensatz.h"
#include "platform/vb/VbError.h"

void FrmZeichensatz::TTF_Umriss(const std::string& Zeichen) {
    UmrissPunkte.assign(1, UmrissPunkt{});
    // Asc of an empty text is an invalid call, which goes to the calling text builder.
    if (Zeichen.empty()) vb::Raise(vb::ErrInvalidCall, "TTF_Umriss");
    const auto code = static_cast<unsigned char>(Zeichen.front());
    // The first two entries are never read as installed fonts: the third is taken instead
    // (its click handling runs).
    if (List1.ListIndex() < 2) List1.SetListIndex(2);
    Picture1.Cls();
    Picture1.SetFontName(List1.List(List1.ListIndex()));
    Picture1.SetFontSize(300);
    Picture1.SetDrawWidth(1);
    const gfx::Mat2 matrix = TTF_mdGlyphOutline::EinheitsMatrix();
    gfx::GlyphMetrics metrik;
    const int32_t size = TTF_mdGlyphOutline::GlyphDatenHolen(GlyphPuffer, Picture1, code,
                                                            TTF_mdGlyphOutline::GGO_NATIVE, metrik, matrix);
    if (size >= 1) TTF_mdGlyphOutline::PolygoneAuslesen(GlyphPuffer, 100, 300);
}
