/*
 * Reads and builds firmware containers: a clear 8-byte magic, then an enciphered body holding two
 * masks (version 2 only), a four-word header and the image. Read_Firmware_File wraps
 * Read_Firmware_Container, which deciphers in the caller's buffer and reports where the image lies
 * instead of copying it. A successful read also replaces the two global masks, so they belong to
 * the container last accepted. Build_Firmware_Container writes the same layout, and the two must
 * change together.
 */
#include "nettool/driver/FirmwareFile.h"

#include "nettool/driver/PacketCipher.h"
#include "nettool/driver/ProtocolConstants.h"
#include "nettool/driver/WireFormat.h"

#include <cstring>
#include <fstream>

namespace zellforn {

// Starts at the neutral value, as Reset_Firmware_Masks sets it again: zero bits change nothing
// under OR, and the one bits of the mask below change nothing under AND.
std::array<uint8_t, kMaskBytes> FirmwareOrMask = [] {
    std::array<uint8_t, kMaskBytes> m;
    m.fill(0x00);
    return m;
}();
std::array<uint8_t, kMaskBytes> FirmwareAndMask = [] {
    std::array<uint8_t, kMaskBytes> m;
    m.fill(0xFF);
    return m;
}();
// May stay empty; it is called only for a wrong magic, so the other refusals show only as a
// returned 0.
std::function<void(const std::string&, const std::string&)> FirmwareMessageBox;

namespace {
constexpr const char* kMagic1 = "TVFF0001";
constexpr const char* kMagic2 = "TVFF0002";
constexpr size_t kMagicBytes = 8;
constexpr size_t kHeaderBytes = 16;

// Mask words are stored XORed with their word index.
void Unmask(const uint8_t* stored, std::array<uint8_t, kMaskBytes>& out) {
    // XOR with the index undoes itself, so the builder applies the same step: a word 0 at index 3
    // is stored as 3.
    for (uint32_t w = 0; w < kMaskBytes / 4; ++w) Put32(out.data() + 4 * w, Get32(stored + 4 * w) ^ w);
}
} // namespace

void Reset_Firmware_Masks() {
    FirmwareOrMask.fill(0x00);
    FirmwareAndMask.fill(0xFF);
}

Firmware_Container Read_Firmware_Container(const std::string& path, std::vector<uint8_t>& buffer) {
    Firmware_Container c;
    std::ifstream in(path, std::ios::binary);
    if (!in) return c;
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    if (size < 0) return c;
    // The buffer must have the full maximum size even for a small file, since it is never resized
    // here.
    if (static_cast<uint64_t>(size) > kFirmwareFileMax || buffer.size() < kFirmwareFileMax) {
        c.status = Firmware_Read_Status::TooLarge;
        return c;
    }
    in.seekg(0);
    // An empty file skips the read and is then refused as WrongMagic, being shorter than the
    // magic.
    if (size > 0 && !in.read(reinterpret_cast<char*>(buffer.data()), size)) return c;
    const size_t n = static_cast<size_t>(size);
    if (n < kMagicBytes) {
        c.status = Firmware_Read_Status::WrongMagic;
        return c;
    }
    if (std::memcmp(buffer.data(), kMagic1, kMagicBytes) == 0) c.version = 1;
    else if (std::memcmp(buffer.data(), kMagic2, kMagicBytes) == 0) c.version = 2;
    else {
        c.status = Firmware_Read_Status::WrongMagic;
        return c;
    }
    // Whole blocks; a short last block is completed from the buffer's fill bytes.
    const size_t blocks = (n - kMagicBytes + 7) / 8;
    // Works in place, so the buffer is altered even if the header is refused below. With n = 28,
    // 20 bytes follow the magic, giving 3 blocks or 24 bytes, the last 4 from the caller's fill.
    if (blocks) Xtea_Decipher(buffer.data() + kMagicBytes, nullptr, Protocol_Constants().container_key,
                              static_cast<int32_t>(blocks * 8));
    size_t header = kMagicBytes;
    if (c.version == 2) header += 2 * kMaskBytes;
    const uint8_t* h = buffer.data() + header;
    const uint32_t length = Get32(h + 8);
    // The lower length bound is inclusive, the upper one exclusive.
    if (Get32(h) != 1 || Get32(h + 4) != 0 || length < kFirmwareImageMin || length >= kFirmwareImageLimit) {
        c.status = Firmware_Read_Status::BadHeader;
        return c;
    }
    // Only a container that is read replaces the masks: a refused one leaves those of the
    // container read before it for the data sets still to be carried over.
    Reset_Firmware_Masks();
    if (c.version == 2) {
        Unmask(buffer.data() + kMagicBytes, FirmwareOrMask);
        Unmask(buffer.data() + kMagicBytes + kMaskBytes, FirmwareAndMask);
    }
    c.status = Firmware_Read_Status::Ok;
    c.image_offset = header + kHeaderBytes;
    c.load_address = Get32(h + 12);
    c.image_length = length;
    return c;
}

// Returns the image length, or 0 on failure, when both outputs are left untouched.
uint32_t Read_Firmware_File(const std::string& path, std::vector<uint8_t>& buffer, size_t* image_offset,
                            uint32_t* load_address) {
    const Firmware_Container c = Read_Firmware_Container(path, buffer);
    if (c.status == Firmware_Read_Status::WrongMagic && FirmwareMessageBox) FirmwareMessageBox("Wrong file format!", "Error");
    if (c.status != Firmware_Read_Status::Ok) return 0;
    if (image_offset) *image_offset = c.image_offset;
    if (load_address) *load_address = c.load_address;
    return c.image_length;
}

uint32_t Image_Firmware_Number(const uint8_t* image, size_t length) {
    return image && length >= kFirmwareNumberOffset + 4 ? Get32(image + kFirmwareNumberOffset) : 0;
}

// Numbers ending in 02 go only with the three listed bootloaders, other numbers only with the
// rest: 1202 % 100 is 2, 1203 % 100 is 3.
bool Firmware_Suits_Bootloader(uint32_t firmware_number, uint32_t bootloader_number) {
    const bool old_loader = bootloader_number == 2015052200u || bootloader_number == 2016081100u ||
                            bootloader_number == 2018100100u;
    return old_loader == (firmware_number % 100 == 2);
}

std::vector<uint8_t> Build_Firmware_Container(int version, const std::vector<uint8_t>& image, uint32_t load_address,
                                              const std::array<uint8_t, kMaskBytes>* or_mask,
                                              const std::array<uint8_t, kMaskBytes>* and_mask,
                                              uint32_t declared_length) {
    // Magic, masks (version 2), header and image, in one buffer of the final size.
    const size_t header = kMagicBytes + (version == 2 ? 2 * kMaskBytes : 0);
    const size_t body = header + kHeaderBytes + image.size();
    std::vector<uint8_t> out;
    // Reserves the padded size: a version 1 image of 20 bytes makes body 44, so 36 bytes after the
    // magic round up to 40, 48 in all.
    out.reserve(kMagicBytes + (body - kMagicBytes + 7) / 8 * 8);
    out.resize(header + kHeaderBytes);
    std::memcpy(out.data(), version == 2 ? kMagic2 : kMagic1, kMagicBytes);
    if (version == 2) {
        for (int m = 0; m < 2; ++m) {
            const auto* mask = m == 0 ? or_mask : and_mask;
            uint8_t* to = out.data() + kMagicBytes + static_cast<size_t>(m) * kMaskBytes;
            for (uint32_t w = 0; w < kMaskBytes / 4; ++w) {
                // A missing mask is written as its neutral value, matching Reset_Firmware_Masks.
                const uint32_t value = mask ? Get32(mask->data() + 4 * w) : (m == 0 ? 0u : 0xFFFFFFFFu);
                Put32(to + 4 * w, value ^ w);
            }
        }
    }
    uint8_t* h = out.data() + header;
    Put32(h, 1);
    Put32(h + 4, 0);
    // A nonzero declared_length is written as given, even if it differs from the image's size.
    Put32(h + 8, declared_length ? declared_length : static_cast<uint32_t>(image.size()));
    Put32(h + 12, load_address);
    out.insert(out.end(), image.begin(), image.end());
    // Whole blocks: a short tail is padded with 0xFF, the erased value the reader's buffer
    // holds beyond the file's end.
    out.resize(kMagicBytes + (out.size() - kMagicBytes + 7) / 8 * 8, 0xFF);
    // The magic stays clear because the reader compares it before deciphering.
    if (out.size() > kMagicBytes)
        Xtea_Encipher(out.data() + kMagicBytes, nullptr, Protocol_Constants().container_key,
                      static_cast<int32_t>(out.size() - kMagicBytes));
    return out;
}

} // namespace zellforn
