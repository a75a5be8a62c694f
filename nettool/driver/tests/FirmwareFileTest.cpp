// Firmware containers: size limit, magic, header rules, the version-2 masks and the boot
// loader compatibility rule; one container built byte by byte from the layout table.
#include "nettool/driver/FirmwareFile.h"
#include "nettool/driver/PacketCipher.h"
#include "nettool/driver/ProtocolConstants.h"
#include "nettool/driver/WireFormat.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <random>

using namespace zellforn;
namespace fs = std::filesystem;

namespace {

class FirmwareFile : public ::testing::Test {
protected:
    void SetUp() override {
        Set_Protocol_Constants(Default_Protocol_Constants());
        std::random_device rd;
        // The random number and the process id keep the directories of test runs in parallel
        // apart.
        dir_ = fs::temp_directory_path() / ("zellforn-lff-" + std::to_string(rd()) + "-" + std::to_string(::getpid()));
        fs::create_directories(dir_);
        boxes_.clear();
        // Takes the place of the message box and records it as "title: text", so a test can check
        // both that a box was shown and that none was.
        FirmwareMessageBox = [this](const std::string& text, const std::string& title) { boxes_.push_back(title + ": " + text); };
    }
    void TearDown() override {
        // The handler captures this fixture, so it must be gone before the fixture is destroyed.
        FirmwareMessageBox = nullptr;
        fs::remove_all(dir_);
    }
    std::string Write(const std::vector<uint8_t>& bytes) {
        const fs::path p = dir_ / ("f" + std::to_string(++files_) + ".lff");
        // The temporary stream closes at the end of the statement, so the file is complete before
        // its path is handed to the reader.
        std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return p.string();
    }
    uint32_t Read(const std::vector<uint8_t>& bytes, size_t* offset = nullptr, uint32_t* load = nullptr) {
        // The reader refuses a buffer smaller than kFirmwareFileMax, and the 0xFF fill shows which
        // bytes it left alone.
        buffer_.assign(kFirmwareFileMax, 0xFF);
        return Read_Firmware_File(Write(bytes), buffer_, offset, load);
    }
    fs::path dir_;
    int files_ = 0;
    std::vector<std::string> boxes_;
    std::vector<uint8_t> buffer_;
};

std::vector<uint8_t> Image(size_t n) {
    std::vector<uint8_t> image(n);
    // The pattern repeats only every 256 bytes, so an image copied from a slightly wrong offset
    // does not compare equal.
    for (size_t i = 0; i < n; ++i) image[i] = static_cast<uint8_t>(i * 7 + 1);
    return image;
}

TEST_F(FirmwareFile, ReadsAContainerBuiltFromTheLayoutTable) {
    // Version 1: magic, then enciphered from byte 8: format 1, reserved 0, length, load address, image.
    std::vector<uint8_t> plain(16 + 200);
    // Offsets in plain are 8 less than in the file, since the magic is put in front later: the
    // image starts at 16 here and at 24 in the file.
    Put32(plain.data(), 1);
    Put32(plain.data() + 4, 0);
    Put32(plain.data() + 8, 200);
    Put32(plain.data() + 12, 0x08010000);
    const std::vector<uint8_t> image = Image(200);
    std::copy(image.begin(), image.end(), plain.begin() + 16);
    std::vector<uint8_t> file = {'T', 'V', 'F', 'F', '0', '0', '0', '1'};
    // Enciphers in place, so all fields must be written by now. The 216 bytes are 27 whole blocks
    // of 8 and need no padding; the magic stays readable.
    Xtea_Encipher(plain.data(), nullptr, Protocol_Constants().container_key, static_cast<int32_t>(plain.size()));
    file.insert(file.end(), plain.begin(), plain.end());
    size_t offset = 0;
    uint32_t load = 0;
    ASSERT_EQ(Read(file, &offset, &load), 200u);
    EXPECT_EQ(offset, 24u);
    EXPECT_EQ(load, 0x08010000u);
    EXPECT_TRUE(std::equal(image.begin(), image.end(), buffer_.begin() + 24));
    EXPECT_EQ(buffer_[24 + 200], 0xFF) << "beyond the file the buffer keeps its fill";
    EXPECT_EQ(Build_Firmware_Container(1, image, 0x08010000), file) << "our builder agrees with the table";
    EXPECT_TRUE(boxes_.empty());
}

TEST_F(FirmwareFile, BuildsAVersion2ContainerAsTheLayoutTableHasIt) {
    // Enciphered from byte 8: the OR mask and the AND mask, each word XORed with its index, the
    // header, the image, and 0xFF up to a whole block.
    std::array<uint8_t, kMaskBytes> or_mask{}, and_mask{};
    for (size_t i = 0; i < kMaskBytes; ++i) {
        or_mask[i] = static_cast<uint8_t>(i * 5);
        and_mask[i] = static_cast<uint8_t>(~(i * 3));
    }
    const std::vector<uint8_t> image = Image(203);
    // The 5 extra bytes complete the last block: 16 + 203 + 5 = 224, which is 28 blocks of 8. The
    // masks are whole blocks already, and the 0xFF fill supplies the padding.
    std::vector<uint8_t> plain(2 * kMaskBytes + 16 + image.size() + 5, 0xFF);
    for (uint32_t w = 0; w < kMaskBytes / 4; ++w) {
        Put32(plain.data() + 4 * w, Get32(or_mask.data() + 4 * w) ^ w);
        Put32(plain.data() + kMaskBytes + 4 * w, Get32(and_mask.data() + 4 * w) ^ w);
    }
    uint8_t* header = plain.data() + 2 * kMaskBytes;
    Put32(header, 1);
    Put32(header + 4, 0);
    Put32(header + 8, 203);
    Put32(header + 12, 0x08020000);
    std::copy(image.begin(), image.end(), header + 16);
    Xtea_Encipher(plain.data(), nullptr, Protocol_Constants().container_key, static_cast<int32_t>(plain.size()));
    std::vector<uint8_t> file = {'T', 'V', 'F', 'F', '0', '0', '0', '2'};
    file.insert(file.end(), plain.begin(), plain.end());
    EXPECT_EQ(Build_Firmware_Container(2, image, 0x08020000, &or_mask, &and_mask), file);
}

TEST_F(FirmwareFile, SizeMagicAndHeaderRules) {
    // The largest file is read; one byte more is refused without a box.
    const std::vector<uint8_t> largest = Build_Firmware_Container(1, Image(kFirmwareFileMax - 24), 0, nullptr, nullptr, 500000);
    // 8 bytes of magic and 16 of header bring the image of kFirmwareFileMax - 24 bytes exactly to
    // the limit.
    ASSERT_EQ(largest.size(), kFirmwareFileMax);
    // The result is the length declared in the header, here set apart from the size of the image.
    EXPECT_EQ(Read(largest), 500000u);
    std::vector<uint8_t> longer = largest;
    longer.push_back(0);
    EXPECT_EQ(Read(longer), 0u);
    EXPECT_TRUE(boxes_.empty());
    // A buffer smaller than the largest file refuses every file.
    std::vector<uint8_t> small(1000, 0xFF);
    EXPECT_EQ(Read_Firmware_File(Write(Build_Firmware_Container(1, Image(200), 0)), small), 0u);

    std::vector<uint8_t> wrong = Build_Firmware_Container(1, Image(200), 0);
    // Changes the last character of the magic, giving "TVFF0003". Unlike a file that is too long,
    // this one is reported with a box.
    wrong[7] = '3';
    EXPECT_EQ(Read(wrong), 0u);
    EXPECT_EQ(boxes_, (std::vector<std::string>{"Error: Wrong file format!"}));
    EXPECT_EQ(Read({'T', 'V', 'F'}), 0u) << "shorter than the magic";

    struct Case {
        uint32_t declared;
        uint32_t result;
    };
    // The declared length is accepted from 101 to 1,048,575; the cases sit on both sides of each
    // limit.
    for (const Case c : {Case{100, 0}, Case{101, 101}, Case{1'048'575, 1'048'575}, Case{1'048'576, 0}})
        EXPECT_EQ(Read(Build_Firmware_Container(2, Image(300), 0, nullptr, nullptr, c.declared)), c.result) << c.declared;
    EXPECT_EQ(Read_Firmware_File((dir_ / "missing.lff").string(), buffer_), 0u);
}

TEST_F(FirmwareFile, VersionTwoMasksAreStoredXoredWithTheirWordIndex) {
    // Masks 0 and 0xFFFFFFFF, stored as each word's index and its complement: pass-through.
    std::array<uint8_t, kMaskBytes> or_mask{}, and_mask{};
    // ORing with 0 and ANDing with 0xFF leave a byte as it is, so this pair changes nothing in an
    // image.
    and_mask.fill(0xFF);
    ASSERT_EQ(Read(Build_Firmware_Container(2, Image(200), 0, &or_mask, &and_mask)), 200u);
    EXPECT_EQ(FirmwareOrMask, or_mask);
    EXPECT_EQ(FirmwareAndMask, and_mask);
    // The stored words of that file are the word indexes (OR) and their complements (AND).
    std::vector<uint8_t> file = Build_Firmware_Container(2, Image(200), 0, &or_mask, &and_mask);
    // Deciphering starts at byte 8, after the plain magic, with the same key and length as the
    // enciphering.
    Xtea_Decipher(file.data() + 8, nullptr, Protocol_Constants().container_key, static_cast<int32_t>(file.size() - 8));
    EXPECT_EQ(Get32(file.data() + 8 + 4 * 5), 5u);
    // The AND mask starts at 8 + 2048 = 2056. Its last word, 511, is stored as 0xFFFFFFFF ^ 511,
    // which is ~511.
    EXPECT_EQ(Get32(file.data() + 2056 + 4 * 511), ~511u);
    EXPECT_EQ(Get32(file.data() + 4104), 1u) << "the header follows the masks";

    // Other masks are taken; a version-1 file read later resets them to pass-through.
    or_mask[70] = 0x10;
    // Both bytes differ from their pass-through values 0 and 0xFF, so the later reset can be seen
    // in them.
    and_mask[71] = 0x0F;
    ASSERT_EQ(Read(Build_Firmware_Container(2, Image(200), 0, &or_mask, &and_mask)), 200u);
    EXPECT_EQ(FirmwareOrMask[70], 0x10);
    EXPECT_EQ(FirmwareAndMask[71], 0x0F);
    // Refused containers (a bad header; a version-2 file that ends inside its masks) leave
    // the masks of the container read before.
    const auto or_before = FirmwareOrMask, and_before = FirmwareAndMask;
    std::array<uint8_t, kMaskBytes> other{};
    other.fill(0x5A);
    // The declared 100 is just below the accepted range. The masks come before the header in the
    // file, so they may only be taken over once the header has passed.
    EXPECT_EQ(Read(Build_Firmware_Container(2, Image(200), 0, &other, &other, 100)), 0u);
    EXPECT_EQ(Read(Build_Firmware_Container(1, Image(200), 0, nullptr, nullptr, 100)), 0u);
    std::vector<uint8_t> cut = Build_Firmware_Container(2, Image(200), 0, &other, &other);
    // The cut falls inside the OR mask, and the 992 bytes after the magic are still 124 whole
    // blocks, so the missing data is the reason for the refusal and not a broken block.
    cut.resize(1000);
    EXPECT_EQ(Read(cut), 0u);
    EXPECT_EQ(FirmwareOrMask, or_before);
    EXPECT_EQ(FirmwareAndMask, and_before);
    ASSERT_EQ(Read(Build_Firmware_Container(1, Image(200), 0)), 200u);
    EXPECT_EQ(FirmwareOrMask[70], 0x00);
    EXPECT_EQ(FirmwareAndMask[71], 0xFF);
}

TEST(FirmwareCompatibility, OldBootLoadersTakeOnlyNumbersEndingInTwo) {
    struct Case {
        uint32_t bootloader, firmware;
        bool suits;
    };
    // The last two digits of the firmware number decide. 2016081100 takes a number ending in 02
    // and refuses 01; 2012091600 does the opposite; 2019010100 also takes one ending in 03.
    const Case cases[] = {
        {2016081100, 2019112902, true},  {2016081100, 2019112901, false}, {2015052200, 2020010102, true},
        {2018100100, 2020010100, false}, {2012091600, 2019112902, false}, {2012091600, 2019112901, true},
        {2019010100, 2020010103, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Firmware_Suits_Bootloader(c.firmware, c.bootloader), c.suits) << c.bootloader << " " << c.firmware;
    std::vector<uint8_t> image(400, 0);
    Put32(image.data() + 392, 2019112902);
    EXPECT_EQ(Image_Firmware_Number(image.data(), image.size()), 2019112902u);
    // The number occupies bytes 392 to 395, so an image needs at least 396 bytes; with 395 the
    // result is 0.
    EXPECT_EQ(Image_Firmware_Number(image.data(), 395), 0u);
}

} // namespace
