#pragma once
// The show's media player: one instance, ShowMedienPlayer, created at start-up (phase 13) and
// kept until the program ends. Its position in seconds × 1000 is the show clock of the play
// loop, the position timer and the recorders.
//
// It plays one file at a time through a backend of the media layer (media::Player). The
// references of the platform's graph are kept as marks: an open that worked holds all of
// them; without them every read gives 0 and every write does nothing (DS_Play and DS_Stop
// only set DS_Playing). An open that fails keeps none (so the show's length reads 0 without
// a message: a media file that does not open is no error) and logs the backend's reason.
//
// Where a method clamps or cuts an argument, the changed value is written back into the
// caller's variable. DS_Play, DS_Pause, DS_Seek, DS_GetRate, DS_SetRate, DS_GetPosition and
// DS_SetPosition pass a failing backend call on as error kMedienFehler; the other methods
// handle their failures themselves.
#include "platform/media/Player.h"

#include <cstdint>
#include <memory>
#include <string>

class clsDShowControl {
public:
    // The error number of a failing backend call (the platform's "unspecified failure").
    static constexpr int kMedienFehler = -2147467259;

    clsDShowControl();
    ~clsDShowControl();

    std::string MediaFile;      // the file last passed to DS_OpenFile
    bool IsAudioOnly = false;   // the open file shows no pictures, or the open failed
    bool DS_Playing = false;    // after DS_Play; cleared by DS_Pause and a DS_Stop that worked
    int32_t orgmheight = 0;     // native picture size read at open (0: sound only)
    int32_t orgmwidth = 0;

    void DS_Remove();
    // Places the picture as large as fits into the target area with its own aspect, centred.
    void DS_CorrectAspect(int16_t& TargetWidth, int16_t& TargetHeight);
    void DS_UpdateMovie();
    void DS_FullScreenMovie();
    void DS_StretchMovie(int16_t& TargetWidth, int16_t& TargetHeight);
    // rect*: the picture's rectangle inside the owner window hWndTarget (a runtime window
    // handle), in pixels.
    void DS_OpenFile(const std::string& File, int16_t rectTop, int16_t rectLeft, int16_t rectWidth, int16_t rectHeight,
                     int64_t hWndTarget);
    void DS_Play();
    void DS_Pause();
    void DS_Stop();
    // Moves by Amount seconds (may be negative), within 0 .. the length.
    void DS_Seek(double& Amount);
    // True while the media has not reached its end within msTimeout ms.
    bool DS_StillPlaying(int32_t& msTimeout);
    double DS_GetRate();
    void DS_SetRate(double newRate);
    double DS_GetDuration();
    double DS_GetPosition();
    void DS_SetPosition(double& newPosition);
    // Volume 0 .. 100 on the platform's attenuation (volume × 100 - 10000, hundredths of dB).
    int32_t DS_GetVolume();
    void DS_SetVolume(int32_t& newVolume);
    // -10000 (left) .. 10000 (right).
    int32_t DS_GetBalance();
    void DS_SetBalance(int32_t& newBalance);
    // "hh:mm:ss" of NewSec (cut to whole seconds, written back); from 24 hours on "24:59:59".
    std::string SecToTime(double& NewSec);

    // ---- lifetime ----------------------------------------------------------------------
    // The start-up creates the player once (the backend the start chose, media::CreatePlayer).
    void Erstellen();
    bool Erstellt() const { return player_ != nullptr; }
    // Back to a player not yet created, fields cleared (tests).
    void Zuruecksetzen();
    // Puts `backend` in place of the created one, closed (tests script it).
    void BackendSetzen(std::unique_ptr<media::Player> backend);
    media::Player* Backend() { return player_.get(); }

private:
    [[noreturn]] void Fehler(const char* Aufruf);
    bool Steuerung() const { return steuerung_ && player_; }
    bool Position() const { return position_ && player_; }

    std::unique_ptr<media::Player> player_;
    // The graph's references: control, position, audio, video window, event.
    bool steuerung_ = false, position_ = false, audio_ = false, video_ = false, ereignis_ = false;
};

extern clsDShowControl ShowMedienPlayer;
