#pragma once
// The show's media player: music or video played in step with the timeline.
class ClsDShowControl {
public:
    // Stops the media and sets its position to 0.
    void DS_Stop();
};

// The one player of the show.
extern ClsDShowControl ShowMedienPlayer;
