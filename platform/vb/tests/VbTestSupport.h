#pragma once
// What the language-service tests share: the error number an action raises, and a fixture
// with a fresh folder per test that closes every file number and removes the folder after.
#include "platform/testing/ErrorOf.h"
#include "platform/testing/TempFolder.h"
#include "platform/vb/Files.h"
#include "platform/vb/VbError.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

namespace vbtest {

namespace fs = std::filesystem;

using testing_support::ErrorOf;

class TempFolder : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = std::make_unique<testing_support::TempFolder>("vbtest");
        dir_ = folder_->Dir();
    }
    void TearDown() override {
        vb::Close();
        folder_.reset();
    }
    std::string Path(const std::string& name) const { return (dir_ / name).string(); }
    // The same path as a Windows program would spell it.
    std::string WinPath(const std::string& name) const {
        std::string p = Path(name);
        for (char& c : p)
            if (c == '/') c = '\\';
        return p;
    }
    std::string Slurp(const std::string& name) const {
        std::ifstream in(Path(name), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    void Spit(const std::string& name, const std::string& bytes) const {
        std::ofstream(Path(name), std::ios::binary) << bytes;
    }

    fs::path dir_;

private:
    std::unique_ptr<testing_support::TempFolder> folder_;
};

} // namespace vbtest
