#pragma once
// The show's media player: one instance, ShowMedienPlayer. Only what the play loop reads so
// far; playing, seeking and the video window come with the media player.
class clsDShowControl {
public:
    // The media position and length in seconds (0 without open media).
    double DS_GetPosition();
    double DS_GetDuration();

    // Until the player exists, the position and length are the values set here (tests
    // drive the show clock with them).
    void PositionSetzen(double Sekunden) { position_ = Sekunden; }
    void DauerSetzen(double Sekunden) { dauer_ = Sekunden; }

private:
    double position_ = 0;
    double dauer_ = 0;
};

extern clsDShowControl ShowMedienPlayer;
