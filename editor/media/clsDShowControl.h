#pragma once
// The show's media player: one instance, ShowMedienPlayer, created at start-up. Only what the
// library and the play loop use so far; playing, seeking and the video window come with the
// media player.
class clsDShowControl {
public:
    // Stops the media and sets its position to 0.
    void DS_Stop();
    // The media position and length in seconds (0 without open media).
    double DS_GetPosition();
    double DS_GetDuration();

    // Until the player exists, the position and length are the values set here (tests
    // drive the show clock with them).
    void PositionSetzen(double Sekunden) { position_ = Sekunden; }
    void DauerSetzen(double Sekunden) { dauer_ = Sekunden; }

    // The start-up creates the player once; a reset (tests) takes it back.
    void Erstellen() { erstellt_ = true; }
    bool Erstellt() const { return erstellt_; }
    void Zuruecksetzen() { *this = clsDShowControl{}; }

private:
    double position_ = 0;
    double dauer_ = 0;
    bool erstellt_ = false;
};

extern clsDShowControl ShowMedienPlayer;
