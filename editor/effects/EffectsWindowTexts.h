#pragma once
// How the effects window turns a channel's stored values into the texts of its boxes and
// the texts the user types back into stored values. Channel k as in the window: 0 size, 1
// rotation, 2 and 3 squeeze, 4 … 6 intensity, 7 … 12 centres and shifts, 13 frame timing,
// 14 … 16 the second rotations. "Whole" numbers round halves to even and raise overflow (6)
// beyond 16 bits, as the window runtime's integer conversion does.
#include <cstdint>
#include <optional>
#include <string>

namespace EffektTexte {

// The value box after the value slider of channel k moved to v.
std::string NachWertRegler(int k, double v);
// The value box after the start slider moved to v; the frame channel leaves it (nullopt).
std::optional<std::string> NachStartRegler(int k, double v);
// The value copy (parameter 140 + k) for the whole number n typed into the value box;
// nullopt when n lies outside the channel's range.
std::optional<double> WertKopieAusEingabe(int k, int16_t n);
// The stored limit for the leading number x of a limit box; nullopt stores nothing (the frame
// channel, or a checked channel beyond ±100).
std::optional<double> GrenzeAusText(int k, double x);
// Whether channel k's limit entry is range-checked (squeeze, centres and shifts): beyond the
// range the entry is dropped without a reload.
bool GrenzeGeprueft(int k);

// A refresh of the window: limit v of channel k as the limit boxes show it.
std::string GrenzeAnzeige(int k, double v);
// A refresh: value v of channel k; the centres and shifts (7 … 12) show `vEditiert`, the
// value of the figure on the edited track.
std::string WertAnzeige(int k, double v, double vEditiert);

} // namespace EffektTexte
