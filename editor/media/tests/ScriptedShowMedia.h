#pragma once
// The show's music in tests: a scripted player on "show.wav", put behind the show's player and
// opened on first use (its length and position are what a test sets).
#include "editor/media/clsDShowControl.h"
#include "platform/media/ScriptedPlayer.h"

#include <memory>

namespace editortest {

inline media::ScriptedPlayer& ScriptedShowMedia() {
    auto* player = dynamic_cast<media::ScriptedPlayer*>(ShowMedienPlayer.Backend());
    if (!player) {
        auto neu = std::make_unique<media::ScriptedPlayer>();
        player = neu.get();
        ShowMedienPlayer.BackendSetzen(std::move(neu));
    }
    if (!player->IsOpen()) {
        player->AddMedia("show.wav", {});
        ShowMedienPlayer.DS_OpenFile("show.wav", 0, 0, 0, 0, 0);
    }
    return *player;
}

} // namespace editortest
