#pragma once
// What the media tests share: the editor fixture with the shipped texts loaded, and the show's
// player on a scripted backend.
#include "editor/core/EditorTestSupport.h"
#include "editor/media/MediaData.h"
#include "editor/media/clsDShowControl.h"
#include "platform/media/ScriptedPlayer.h"

#include <memory>
#include <string>

namespace mediatest {

class MediaTest : public editortest::EditorTest {
protected:
    void SetUp() override {
        editortest::EditorTest::SetUp();
        LoadShippedTexts();
        // Data folders, settings file and debug log (the settings routines log every read).
        StartCoreServices();
    }
    void TearDown() override {
        ShowMedienPlayer.Zuruecksetzen();
        editortest::EditorTest::TearDown();
    }

    // The show's player on a scripted backend (owned by the player).
    media::ScriptedPlayer& Scripted() {
        auto backend = std::make_unique<media::ScriptedPlayer>();
        media::ScriptedPlayer& player = *backend;
        ShowMedienPlayer.BackendSetzen(std::move(backend));
        return player;
    }
    static std::string Text(int n) { return MessageTable(Sprache, n); }
};

} // namespace mediatest
