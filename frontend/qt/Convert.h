#pragma once
// Conversions at the Qt boundary: Windows-1252 strings, colour values, fonts, pixels, cursors
// and modifier bits.
#include "platform/gfx/Font.h"
#include "platform/gfx/Image.h"

#include <QColor>
#include <QCursor>
#include <QFont>
#include <QImage>
#include <QString>

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qtfe {

QString ToQt(std::string_view cp1252);
std::string FromQt(const QString& text);

// A colour value (&H00BBGGRR, system colours resolved through the runtime's table).
QColor ToQColor(std::int32_t vbColor);
std::int32_t FromQColor(const QColor& color);

// `fore` made readable on `back`: on a dark background a text colour lighter than a third of
// the way to white is lifted towards white until it stands out clearly; otherwise unchanged.
QColor ReadableOn(const QColor& fore, const QColor& back);
// `a` mixed with `b` (share 0: all `a`, 1: all `b`).
QColor Blend(const QColor& a, const QColor& b, double share);

// Twips to pixels, rounded as the runtime rounds.
inline int Px(double twips) { return static_cast<int>(std::lround(twips / 15.0)); }

// The font the runtime measures text with, at its pixel size (text in widgets then has the
// extents the windows' code computes with TextWidth).
QFont ToQFont(const gfx::FontSpec& fontSpec);

// A view of the image's pixels (no copy): valid while the image is unchanged.
QImage WrapImage(const gfx::Image& image);

// The cursor of a MousePointer value; nullopt for vbDefault (the widget's own).
std::optional<QCursor> CursorFor(int mousePointer);

// Shift/Ctrl/Alt as the language's Shift argument bits.
int ShiftBits(Qt::KeyboardModifiers modifiers);
// Mouse buttons as the language's Button bits (left 1, right 2, middle 4).
int ButtonBits(Qt::MouseButtons buttons);

} // namespace qtfe
