#pragma once
// The message table: texts by language (0 … 9) and number (0 … 2000).
//
// Reading a text (`MessageTable(Sprache, 61)`) is what every caption and message box does; a
// text read empty in a language the table was loaded for is noted once: in the debug log
// while it is open, and in Missing() for tests, so a missing text shows up at the first look
// instead of as a blank box. Language 9 is empty by design and never noted. Writing goes
// through Set() or Entry() (the loader, tests).
#include "platform/vb/VBArray.h"

#include <string>
#include <utility>
#include <vector>

class MessageTexts {
public:
    // The table's extent: languages 0 … kLastLanguage, numbers 0 … kLastNumber.
    static constexpr long kLastLanguage = 9, kLastNumber = 2000;

    MessageTexts(long lastLanguage, long lastNumber) { ReDim(lastLanguage, lastNumber); }

    // Every text empty, nothing noted, not loaded.
    void ReDim(long lastLanguage, long lastNumber);

    // The text as the table holds it (error 9 outside the table).
    const std::string& operator()(long language, long number) const;
    // The same without noting an empty text (the loader's own passes).
    const std::string& Peek(long language, long number) const { return texts_(language, number); }
    std::string& Entry(long language, long number) {
        ++changes_;
        return texts_(language, number);
    }
    void Set(long language, long number, std::string text) {
        ++changes_;
        texts_(language, number) = std::move(text);
    }
    // The whole table, for saving and putting back a state in one go (the fuzz targets).
    const vb::VBArray2<std::string>& Table() const { return texts_; }
    vb::VBArray2<std::string>& Table() {
        ++changes_;
        return texts_;
    }
    // Counts the ways to change texts taken (Entry, Set, the table, ReDim): while it stands
    // still no text changed, so a state put back need not be compared text by text.
    unsigned long long Changes() const { return changes_; }

    // Set by the language-file loader: from then on empty texts are noted.
    void MarkLoaded() { loaded_ = true; }
    bool Loaded() const { return loaded_; }
    // (language, number) of each text read empty since loading, in the order first read.
    const std::vector<std::pair<int, int>>& Missing() const { return missing_; }
    void ForgetMissing();

private:
    vb::VBArray2<std::string> texts_;
    bool loaded_ = false;
    unsigned long long changes_ = 0;
    mutable std::vector<bool> noted_;
    mutable std::vector<std::pair<int, int>> missing_;
};
