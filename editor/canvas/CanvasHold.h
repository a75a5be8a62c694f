#pragma once
// Holds the canvas redraw while a command takes the edited figure through steps that each
// redraw it, when the command ends with a redraw of its own: New selects the working figure
// (a redraw of its old content, twice) just before it empties it. While a hold lives,
// BildMalen does nothing.
class LeinwandHalten {
public:
    LeinwandHalten() noexcept { ++tiefe_; }
    ~LeinwandHalten() { --tiefe_; }
    LeinwandHalten(const LeinwandHalten&) = delete;
    LeinwandHalten& operator=(const LeinwandHalten&) = delete;

    static bool Aktiv() noexcept { return tiefe_ > 0; }

private:
    static inline int tiefe_ = 0;
};
