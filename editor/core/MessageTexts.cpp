#include "editor/core/MessageTexts.h"

#include "editor/core/DebugLog.h"
#include "editor/core/Globals.h"

void MessageTexts::ReDim(long lastLanguage, long lastNumber) {
    texts_.ReDim(lastLanguage, lastNumber);
    ++changes_;
    loaded_ = false;
    noted_.assign(texts_.Count(), false);
    missing_.clear();
}

void MessageTexts::ForgetMissing() {
    noted_.assign(texts_.Count(), false);
    missing_.clear();
}

const std::string& MessageTexts::operator()(long language, long number) const {
    const std::string& text = texts_(language, number);
    // Language 9 stays empty on purpose; a table never loaded has nothing to compare with.
    if (!text.empty() || !loaded_ || language == 9) return text;
    const std::size_t slot = static_cast<std::size_t>(number) * texts_.Count(1) + static_cast<std::size_t>(language);
    if (slot >= noted_.size() || noted_[slot]) return text;
    noted_[slot] = true;
    missing_.emplace_back(static_cast<int>(language), static_cast<int>(number));
    if (LogDateiNr != 0) {
        try {
            WriteLogLine("MessageTable: Text " + std::to_string(number) + " fehlt in Sprache " + std::to_string(language));
        } catch (...) {
            // The log is only a witness: a full disk must not cost the caption.
        }
    }
    return text;
}
